#pragma once
// The walk tiles that the region analysis works on. Row-major, one byte per walk tile.
//  - open: the host's walkable ground without 4-connected specks smaller than a 2 x 2 building;
//    regions and connectivity follow it.
//  - field: open ground plus small lakes (closed patches such as rocks and doodads that lie wholly
//    inside one piece of open ground). The altitude and the flood run on the field, so that a
//    passage beside a rock does not count as a chokepoint.
#include <cstdint>
#include <vector>

namespace BWTA
{
struct TerrainInput;
}

namespace BWTA::detail
{
struct WalkGrid
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> open;
    std::vector<std::uint8_t> field;
    std::vector<int> component;   // per walk tile: its 4-connected piece of open ground, -1 off it

    bool isOpen(int x, int y) const { return inside(x, y) && open[std::size_t(y) * width + x] != 0; }
    bool isField(int x, int y) const { return inside(x, y) && field[std::size_t(y) * width + x] != 0; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

WalkGrid makeWalkGrid(const TerrainInput& terrain);
}
