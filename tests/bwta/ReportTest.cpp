// The analysis reports: the JSON report parses and lists what the analysis holds, and a PNG
// picture reads back as the exact picture.
#include "AnalysisReport.h"
#include "PngWriter.h"
#include <png.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <algorithm>
#include <sstream>

namespace
{
BWTA::TerrainInput twoRoomsWithABase()
{
    BWTA::TerrainInput t = BWTA::TerrainInput::open(48, 24);
    t.setTiles(0, 0, 48, 24, false);
    t.setTiles(2, 2, 18, 20, true);
    t.setTiles(28, 2, 18, 20, true);
    t.setTiles(20, 10, 8, 3, true);
    for (int y = 6; y < 14; ++y) t.units.push_back({BWAPI::UnitTypes::Resource_Mineral_Field, {3, y}, 1500});
    t.startTiles.push_back({8, 8});
    return t;
}

TEST(AnalysisReport, json_lists_every_base_region_and_chokepoint_with_its_links)
{
    const BWTA::TerrainAnalysis analysis(twoRoomsWithABase());
    std::ostringstream out;
    BWTA::writeJsonReport(out, "Two \"rooms\"", analysis);
    rapidjson::Document doc;
    ASSERT_FALSE(doc.Parse(out.str().c_str()).HasParseError()) << out.str();
    EXPECT_STREQ(doc["map"].GetString(), "Two \"rooms\"");
    ASSERT_EQ(doc["baseLocations"].Size(), 1u);
    const auto& base = doc["baseLocations"][0];
    EXPECT_EQ(base["tile"][0].GetInt(), 8);
    EXPECT_TRUE(base["start"].GetBool());
    EXPECT_TRUE(base["mineralOnly"].GetBool());
    EXPECT_EQ(base["minerals"].GetInt(), 8 * 1500);
    EXPECT_EQ(base["entrance"].GetInt(), 0) << "the start's room has one way out";
    EXPECT_EQ(doc["unplacedBases"].Size(), 0u);
    EXPECT_EQ(doc["startLocations"][0].GetInt(), 0);
    EXPECT_EQ(doc["regions"].Size(), 2u);
    ASSERT_EQ(doc["chokepoints"].Size(), 1u);
    EXPECT_EQ(doc["chokepoints"][0]["regions"][0].GetInt(), 0);
    EXPECT_EQ(doc["chokepoints"][0]["regions"][1].GetInt(), 1);
    EXPECT_EQ(doc["regions"][0]["chokepoints"][0].GetInt(), 0);
}

// Fields and a geyser on a strip of high ground too short for a depot: reported, not placed.
TEST(AnalysisReport, lists_resources_that_have_no_depot_site)
{
    BWTA::TerrainInput t = twoRoomsWithABase();
    t.setTiles(30, 4, 4, 10, true);
    t.setTiles(34, 4, 1, 10, false);   // a wall between the strip and the rest of the right room
    for (int y = 4; y < 14; ++y)
        for (int x = 30; x < 34; ++x) t.groundHeight[std::size_t(y) * t.width + x] = 4;
    for (int y = 6; y < 12; ++y) t.units.push_back({BWAPI::UnitTypes::Resource_Mineral_Field, {30, y}, 1500});
    t.units.push_back({BWAPI::UnitTypes::Resource_Vespene_Geyser, {30, 4}, 5000});
    const BWTA::TerrainAnalysis analysis(t);
    std::ostringstream text, json;
    BWTA::writeTextReport(text, "Strip", analysis);
    EXPECT_NE(text.str().find("  6 fields, 1 geysers, at tile (30, 6)"), std::string::npos) << text.str();
    BWTA::writeJsonReport(json, "Strip", analysis);
    rapidjson::Document doc;
    ASSERT_FALSE(doc.Parse(json.str().c_str()).HasParseError()) << json.str();
    ASSERT_EQ(doc["unplacedBases"].Size(), 1u);
    EXPECT_EQ(doc["unplacedBases"][0]["fields"].GetInt(), 6);
    EXPECT_EQ(doc["unplacedBases"][0]["geysers"].GetInt(), 1);
    EXPECT_EQ(doc["unplacedBases"][0]["tiles"].Size(), 7u);
}

// The pixels of a PNG file's bytes, read back by libpng; empty when they are not a PNG picture.
std::vector<std::uint8_t> decodePng(const std::vector<std::uint8_t>& bytes, int& width, int& height)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return {};
    png.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) return {};
    width = int(png.width);
    height = int(png.height);
    return pixels;
}

TEST(PngWriter, a_picture_reads_back_exactly_and_a_plain_one_is_compressed)
{
    BWTA::RgbImage busy(200, 120);
    for (int y = 0; y < busy.height; ++y)
        for (int x = 0; x < busy.width; ++x) busy.set(x, y, std::uint32_t(x * 7 + y * 131) & 0xFFFFFF);
    // A picture of a large map: mostly one ground colour with a few boxes.
    BWTA::RgbImage plain(1024, 1024);
    for (int y = 0; y < plain.height; ++y)
        for (int x = 0; x < plain.width; ++x) plain.set(x, y, (x / 64 + y / 64) % 7 == 0 ? 0xCC2020 : 0x506040);
    for (const BWTA::RgbImage* image : {&busy, &plain})
    {
        const std::vector<std::uint8_t> png = BWTA::encodePng(*image);
        ASSERT_GT(png.size(), 8u);
        EXPECT_EQ(std::vector<std::uint8_t>(png.begin(), png.begin() + 8),
                  (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
        int width = 0, height = 0;
        EXPECT_EQ(decodePng(png, width, height), image->pixels);
        EXPECT_EQ(width, image->width);
        EXPECT_EQ(height, image->height);
    }
    // 3 MB of pixels; stored without compression the file would be larger still.
    EXPECT_LT(BWTA::encodePng(plain).size(), 100'000u);
}
}
