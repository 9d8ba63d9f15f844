#pragma once
// The two configuration panels as the arena records them: the black box, the title in the large
// text size, then the body lines in the default size, all in screen coordinates.
#include <Record.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace PanelExpectations
{
struct Line
{
    int y;
    std::string text;
};

inline std::vector<Line> notFoundLines(const std::string& bot, const std::string& file)
{
    return {
        {5, "\x08" + bot + " Config File Not Found"},
        {30, "\x04" + bot + " will not run without its configuration file"},
        {45, "\x04" "Check that the file below exists. Incomplete paths are relative to Starcraft directory"},
        {60, "\x04You can change this file location in Config::ConfigFile::ConfigFileLocation"},
        {75, "\x04" "File Not Found (or is empty): \x07 " + file},
    };
}

inline std::vector<Line> parseErrorLines(const std::string& bot, const std::string& file)
{
    return {
        {5, "\x08" + bot + " Config File Parse Error"},
        {30, "\x04" + bot + " will not run without a properly formatted configuration file"},
        {45, "\x04The configuration file was found, but could not be parsed. Check that it is valid JSON"},
        {60, "\x04" "File Not Parsed: \x07 " + file},
    };
}

// Checks that the drawings are exactly the panel with these lines.
inline void expectPanel(const std::vector<Arena::Drawing>& drawings, const std::vector<Line>& lines)
{
    using Arena::Drawing;
    ASSERT_EQ(drawings.size(), lines.size() + 1);
    const Drawing& box = drawings[0];
    EXPECT_EQ(box.shape, Drawing::Shape::Box);
    EXPECT_EQ(box.coordinates, BWAPI::CoordinateType::Screen);
    EXPECT_EQ(box.x1, 0);
    EXPECT_EQ(box.y1, 0);
    EXPECT_EQ(box.x2, 450);
    EXPECT_EQ(box.y2, 100);
    EXPECT_EQ(box.color, BWAPI::Colors::Black);
    EXPECT_TRUE(box.solid);
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        const Drawing& text = drawings[i + 1];
        EXPECT_EQ(text.shape, Drawing::Shape::Text) << i;
        EXPECT_EQ(text.coordinates, BWAPI::CoordinateType::Screen) << i;
        EXPECT_EQ(text.x1, 10) << i;
        EXPECT_EQ(text.y1, lines[i].y) << i;
        EXPECT_EQ(text.text, lines[i].text) << i;
        // The title in text size 3, the body lines back in size 1.
        EXPECT_EQ(text.textSize, i == 0 ? 3 : 1) << i;
    }
}
}
