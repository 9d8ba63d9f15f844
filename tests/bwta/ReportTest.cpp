// The analysis reports: the JSON report parses and lists what the analysis holds, and the PNG
// encoder's stored blocks give back the exact picture.
#include "AnalysisReport.h"
#include "PngWriter.h"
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
    EXPECT_EQ(doc["startLocations"][0].GetInt(), 0);
    EXPECT_EQ(doc["regions"].Size(), 2u);
    ASSERT_EQ(doc["chokepoints"].Size(), 1u);
    EXPECT_EQ(doc["chokepoints"][0]["regions"][0].GetInt(), 0);
    EXPECT_EQ(doc["chokepoints"][0]["regions"][1].GetInt(), 1);
    EXPECT_EQ(doc["regions"][0]["chokepoints"][0].GetInt(), 0);
}

std::uint32_t readBig32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 | std::uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// An image larger than one stored block (65535 bytes) so that the block split is exercised.
TEST(PngWriter, stored_blocks_hold_the_rows_of_the_picture_exactly)
{
    BWTA::RgbImage image(200, 120);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) image.set(x, y, std::uint32_t(x * 7 + y * 131) & 0xFFFFFF);
    const std::vector<std::uint8_t> png = BWTA::encodePng(image);
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(std::vector<std::uint8_t>(png.begin(), png.begin() + 8),
              (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
    EXPECT_EQ(readBig32(png, 16), 200u);
    EXPECT_EQ(readBig32(png, 20), 120u);

    // IDAT follows IHDR (8 + 4 + 4 + 13 + 4 bytes in); undo the zlib stored blocks.
    const std::size_t idat = 33;
    ASSERT_EQ(std::string(png.begin() + idat + 4, png.begin() + idat + 8), "IDAT");
    std::size_t at = idat + 8 + 2;
    std::vector<std::uint8_t> raw;
    for (bool last = false; !last;)
    {
        last = png[at] & 1;
        const std::size_t n = png[at + 1] | png[at + 2] << 8;
        EXPECT_EQ(n ^ 0xFFFF, std::size_t(png[at + 3] | png[at + 4] << 8));
        raw.insert(raw.end(), png.begin() + std::ptrdiff_t(at + 5), png.begin() + std::ptrdiff_t(at + 5 + n));
        at += 5 + n;
    }
    ASSERT_EQ(raw.size(), std::size_t(120) * (200 * 3 + 1));
    for (int y = 0; y < 120; ++y)
    {
        EXPECT_EQ(raw[std::size_t(y) * 601], 0);
        EXPECT_TRUE(std::equal(image.pixels.begin() + y * 600, image.pixels.begin() + (y + 1) * 600,
                               raw.begin() + std::ptrdiff_t(y * 601 + 1)));
    }
    EXPECT_EQ(std::string(png.end() - 8, png.end() - 4), "IEND");
}
}
