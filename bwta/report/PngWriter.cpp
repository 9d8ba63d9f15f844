/*
 * Encodes a picture in memory through libpng's simplified API, then writes the bytes to disk; an
 * empty result carries an encoding failure from one step to the next.
 */
#include "PngWriter.h"
#include <fstream>
#include <png.h>

namespace BWTA
{
std::vector<std::uint8_t> encodePng(const RgbImage& image)
{
    // The API requires the structure to be zeroed before its version is set.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.width);
    png.height = png_uint_32(image.height);
    png.format = PNG_FORMAT_RGB;
    // The first call measures, the second writes.
    png_alloc_size_t size = 0;
    // A row stride of 0 means tightly packed rows, as RgbImage stores them.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.pixels.data(), 0, nullptr)) return {};
    std::vector<std::uint8_t> bytes(size);
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, image.pixels.data(), 0, nullptr)) return {};
    bytes.resize(size);
    return bytes;
}

bool writePng(const RgbImage& image, const std::string& path)
{
    const std::vector<std::uint8_t> bytes = encodePng(image);
    if (bytes.empty()) return false;
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(file);
}
}
