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
    // Calls `visit` for every unit on every tile of the rectangle (clipped to the map): a unit on
    // several tiles is visited once per tile. Allocates nothing.
    template <class Visit>
    void visit(TileRect r, Visit&& visit) const
    {
        const int left = std::max(r.left, 0), top = std::max(r.top, 0);
        const int right = std::min(r.right, _width - 1), bottom = std::min(r.bottom, _height - 1);
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                for (ArenaUnit* u : _buckets[std::size_t(y * _width + x)]) visit(u);
    }

private:
    int _width;
    int _height;
    std::vector<std::vector<ArenaUnit*>> _buckets;
};
}
