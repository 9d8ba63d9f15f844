#pragma once
// Pictures as PNG files: 8-bit RGB, compressed by libpng.
#include <cstdint>
#include <string>
#include <vector>

namespace BWTA
{
struct RgbImage
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;   // row-major, three bytes (red, green, blue) per pixel

    RgbImage(int w, int h) : width(w), height(h), pixels(std::size_t(3) * w * h, 0) {}
    void set(int x, int y, std::uint32_t rgb)
    {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        std::uint8_t* p = &pixels[(std::size_t(y) * width + x) * 3];
        p[0] = std::uint8_t(rgb >> 16);
        p[1] = std::uint8_t(rgb >> 8);
        p[2] = std::uint8_t(rgb);
    }
};

// The PNG file's bytes; empty when the image cannot be encoded.
std::vector<std::uint8_t> encodePng(const RgbImage& image);
// Writes the PNG file; false when the file cannot be written.
bool writePng(const RgbImage& image, const std::string& path);
}
