#pragma once
// Drawing colours are palette bytes; text is coloured by control bytes placed inside the text.
namespace BWAPI
{
class Color
{
public:
    constexpr Color(int paletteIndex = 0) : _index(paletteIndex) {}
    constexpr operator int() const { return _index; }
    constexpr int getID() const { return _index; }

private:
    int _index;
};

namespace Colors
{
constexpr Color Black{0};
constexpr Color Brown{19};
constexpr Color Grey{74};
constexpr Color Red{111};
constexpr Color Green{117};
constexpr Color Cyan{128};
constexpr Color Yellow{135};
constexpr Color Teal{159};
constexpr Color Purple{164};
constexpr Color Blue{165};
constexpr Color Orange{179};
constexpr Color White{255};
}

// Text colour control bytes, and the text sizes of setTextSize.
namespace Text
{
enum Enum : char {
    Previous = 1, Default = 2, Yellow = 3, White = 4, Grey = 5, Red = 6, Green = 7, BrightRed = 8,
    Invisible = 11, Blue = 14, Teal = 15, Purple = 16, Orange = 17, Align_Right = 18, Align_Center = 19,
    Invisible2 = 20, Brown = 21, PlayerWhite = 22, PlayerYellow = 23, DarkGreen = 24, LightYellow = 25,
    Cyan = 26, Tan = 27, GreyBlue = 28, GreyGreen = 29, GreyCyan = 30, Turquoise = 31
};
namespace Size
{
enum Enum { Small, Default, Large, Huge };
}
}

namespace CoordinateType
{
enum Enum { None, Screen, Map, Mouse };
}

// Host flags a module may enable.
namespace Flag
{
enum Enum { CompleteMapInformation = 0, UserInput = 1, Max };
}
}
