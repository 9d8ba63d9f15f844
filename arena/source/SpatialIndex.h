#pragma once
// A bucket grid over the build tiles: each tile lists the units that cover it, so that unit queries
// on a tile, a rectangle or a radius look only at the tiles they touch.
#include "ArenaUnit.h"
#include <algorithm>
#include <vector>

namespace Arena
{
class SpatialIndex
{
public:
    SpatialIndex(int width, int height);

    void insert(ArenaUnit* unit, TileRect rect);
    void remove(ArenaUnit* unit, TileRect rect);
    const std::vector<ArenaUnit*>& onTile(int x, int y) const { return _buckets[std::size_t(y * _width + x)]; }
    // The distinct units covering any tile of the rectangle (clipped to the map), in id order.
    std::vector<ArenaUnit*> inRect(TileRect rect) const;

private:
    int _width;
    int _height;
    std::vector<std::vector<ArenaUnit*>> _buckets;
};
}
