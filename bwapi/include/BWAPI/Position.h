#pragma once
// Points on the map in three scales: pixels (Position), walk tiles of 8 pixels (WalkPosition) and
// build tiles of 32 pixels (TilePosition). Converting between scales multiplies or divides by the
// ratio of the scales, dividing toward zero. A point is valid when it lies on the current map.
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <utility>

namespace BWAPI
{
int mapWidthInPixels();   // of the current game; the largest map (8192) when there is none
int mapHeightInPixels();

template <int Scale>
class Point
{
public:
    int x = 0;
    int y = 0;

    constexpr Point() = default;
    constexpr Point(int px, int py) : x(px), y(py) {}
    // Conversion between scales: a tile becomes its top-left pixel, a pixel the tile it lies in.
    template <int OtherScale>
    constexpr explicit Point(const Point<OtherScale>& p)
        : x(p.x * OtherScale / Scale), y(p.y * OtherScale / Scale)
    {
    }

    constexpr bool operator==(const Point&) const = default;
    // Ordered by x, then y, so that points can key ordered maps.
    constexpr bool operator<(const Point& p) const { return x < p.x || (x == p.x && y < p.y); }

    constexpr Point operator+(const Point& p) const { return {x + p.x, y + p.y}; }
    constexpr Point operator-(const Point& p) const { return {x - p.x, y - p.y}; }
    constexpr Point operator*(int f) const { return {x * f, y * f}; }
    constexpr Point operator/(int d) const { return {x / d, y / d}; }
    constexpr Point& operator+=(const Point& p) { x += p.x; y += p.y; return *this; }
    constexpr Point& operator-=(const Point& p) { x -= p.x; y -= p.y; return *this; }
    constexpr Point& operator*=(int f) { x *= f; y *= f; return *this; }
    constexpr Point& operator/=(int d) { x /= d; y /= d; return *this; }

    // On the current map: 0 <= x < map width and 0 <= y < map height, in this scale.
    bool isValid() const
    {
        return x >= 0 && y >= 0 && x < mapWidthInPixels() / Scale && y < mapHeightInPixels() / Scale;
    }
    // Clamps the point onto the current map.
    Point& makeValid()
    {
        const int w = mapWidthInPixels() / Scale, h = mapHeightInPixels() / Scale;
        x = x < 0 ? 0 : (x >= w ? w - 1 : x);
        y = y < 0 ? 0 : (y >= h ? h - 1 : y);
        return *this;
    }

    double getLength() const { return std::sqrt(double(x) * x + double(y) * y); }
    double getDistance(const Point& p) const { return (*this - p).getLength(); }

    // The game's fast integer approximation of the Euclidean distance (within a few per cent).
    int getApproxDistance(const Point& p) const
    {
        unsigned lo = unsigned(std::abs(x - p.x));
        unsigned hi = unsigned(std::abs(y - p.y));
        if (hi < lo) std::swap(lo, hi);
        if (lo < (hi >> 2)) return int(hi);
        const unsigned loPart = (3 * lo) >> 3;
        return int((loPart >> 5) + loPart + hi - (hi >> 4) - (hi >> 6));
    }
};

template <int Scale>
std::ostream& operator<<(std::ostream& out, const Point<Scale>& p)
{
    return out << '(' << p.x << ", " << p.y << ')';
}

using Position = Point<1>;
using WalkPosition = Point<8>;
using TilePosition = Point<32>;

constexpr int TILE_SIZE = 32;
constexpr int WALK_SIZE = 8;

// Special values: none of them is on any map.
namespace Positions
{
constexpr Position Invalid{32000, 32000};
constexpr Position None{32000, 32032};
constexpr Position Unknown{32000, 32064};
constexpr Position Origin{0, 0};
}
namespace WalkPositions
{
constexpr WalkPosition Invalid{4000, 4000};
constexpr WalkPosition None{4000, 4004};
constexpr WalkPosition Unknown{4000, 4008};
constexpr WalkPosition Origin{0, 0};
}
namespace TilePositions
{
constexpr TilePosition Invalid{1000, 1000};
constexpr TilePosition None{1000, 1001};
constexpr TilePosition Unknown{1000, 1002};
constexpr TilePosition Origin{0, 0};
}
}
