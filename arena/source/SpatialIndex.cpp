/*
 * Keeps one list of units for each build tile, row by row: on a map 128 tiles wide, tile (3, 2) is
 * bucket 2 * 128 + 3 = 259. The index does not follow a unit, so a move takes a remove and an
 * insert.
 */
#include "SpatialIndex.h"

namespace Arena
{
SpatialIndex::SpatialIndex(int width, int height)
    : _width(width), _height(height), _buckets(std::size_t(width * height))
{
}

// Both edges are included and nothing is clipped, so the rectangle must lie within the map.
void SpatialIndex::insert(ArenaUnit* unit, TileRect r)
{
    for (int y = r.top; y <= r.bottom; ++y)
        for (int x = r.left; x <= r.right; ++x) _buckets[std::size_t(y * _width + x)].push_back(unit);
}

// Needs the rectangle given to insert, or the pointer stays behind in the tiles left out.
void SpatialIndex::remove(ArenaUnit* unit, TileRect r)
{
    for (int y = r.top; y <= r.bottom; ++y)
        for (int x = r.left; x <= r.right; ++x)
        {
            auto& bucket = _buckets[std::size_t(y * _width + x)];
            bucket.erase(std::remove(bucket.begin(), bucket.end(), unit), bucket.end());
        }
}

std::vector<ArenaUnit*> SpatialIndex::inRect(TileRect r) const
{
    std::vector<ArenaUnit*> found;
    const int left = std::max(r.left, 0), top = std::max(r.top, 0);
    const int right = std::min(r.right, _width - 1), bottom = std::min(r.bottom, _height - 1);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
        {
            const auto& bucket = _buckets[std::size_t(y * _width + x)];
            found.insert(found.end(), bucket.begin(), bucket.end());
        }
    std::sort(found.begin(), found.end());
    // unique drops only neighbouring duplicates, hence the sort before it.
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}
}
