#pragma once
// The terrain that the analysis works on, as plain data: what BWTA::readMap copies out of the host,
// and what a test or a tool can fill by hand. Grids are row-major; the walk grid has 4 x 4 walk
// tiles per build tile.
#include <BWAPI/Position.h>
#include <BWAPI/UnitType.h>
#include <BWAPI/Unitset.h>
#include <cstdint>
#include <vector>

namespace BWTA
{
struct TerrainInput
{
    // A mineral field, a geyser or another neutral building that stands on the map from the start.
    struct StaticUnit
    {
        BWAPI::UnitType type;
        BWAPI::TilePosition tile;   // top-left tile of the footprint
        int amount = 0;             // resources at game start
        BWAPI::Unit unit = nullptr; // the host's handle, when there is a host
    };

    int width = 0;    // in build tiles
    int height = 0;
    std::vector<std::uint8_t> walkable;      // (4 x width) x (4 x height), 1 walkable
    std::vector<std::uint8_t> buildable;     // width x height, 1 buildable
    std::vector<std::uint8_t> groundHeight;  // width x height, 0 (low) to 5
    std::vector<StaticUnit> units;           // resources and neutral buildings
    std::vector<BWAPI::TilePosition> startTiles;

    // An open map of the given size: everything walkable and buildable at height 0.
    static TerrainInput open(int width, int height);

    int walkWidth() const { return 4 * width; }
    int walkHeight() const { return 4 * height; }
    bool isWalkable(int walkX, int walkY) const
    {
        return walkX >= 0 && walkY >= 0 && walkX < walkWidth() && walkY < walkHeight() &&
               walkable[std::size_t(walkY) * walkWidth() + walkX] != 0;
    }
    bool isBuildable(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < width && y < height && buildable[std::size_t(y) * width + x] != 0;
    }
    // Marks a rectangle of build tiles (walk and build grids both) as open ground or as a wall.
    void setTiles(int x, int y, int w, int h, bool open);
};
}
