#pragma once
// Ground distances in build tiles. A distance comes from a TileDistanceMap: a breadth-first search
// over the walkable build tiles (those whose 16 walk tiles are all walkable) from the tile of the
// `to` position. Up to 20 maps are cached by their start position; a query that finds more than 20
// empties the cache first.
//
// The answer for a pair of positions is always that of a map searched from `to`: the map of `from`
// is used instead only when both tiles are walkable, where the two searches agree. (A search
// enters its start tile even when that tile is not walkable, but never enters an unwalkable
// neighbour, so with an unwalkable end the two directions differ.) A position off the map has no
// ground distance: -1.
//
// The expansion choice picks a free base location for our next depot: normally one near our main
// by ground and far from the enemy's main, each tile toward the enemy counting half; a hidden one
// far from both, our main counting half. Minerals and gas add small amounts, and a base in a
// region with a known enemy building loses 100. A base is free when the base table names no owner
// and no reservation, no planned building claims its depot footprint and no landed building
// stands on it. Mineral-only bases are tried only when allowed, or when no other base is free.
#include "TileDistanceMap.h"

#include <BWAPI/Position.h>

namespace BWTA
{
class BaseLocation;
}

#include <map>
#include <vector>

class MapTools
{
public:
    static MapTools& Instance();

    // Tile steps between the tiles of the two pixel positions; -1 when no ground path joins them
    // or when either position is off the map.
    int groundTileDistance(BWAPI::Position from, BWAPI::Position to);

    // The map searched from the tile of `to`, computed and cached when missing (an off-map `to`
    // gives a map where nothing is reached). The reference stays valid until a later query empties
    // the cache.
    const TileDistanceMap& getDistanceMap(BWAPI::Position to);

    // The best free base location for a new depot; null when there is none.
    BWTA::BaseLocation* pickExpansionBase(bool hidden, bool mineralOnlyAllowed);
    // That base's tile, or TilePositions::None.
    BWAPI::TilePosition pickExpansionTile(bool hidden, bool mineralOnlyAllowed);
    // Nobody holds or reserves the base, no planned building claims its depot footprint and no
    // landed building stands on it.
    bool isFreeBase(BWTA::BaseLocation* base);

    // Whether all 16 walk tiles of the build tile are walkable; false off the map.
    bool isWalkable(BWAPI::TilePosition tile) const;
    std::size_t cachedMapCount() const { return _distanceCache.size(); }

    // Every tile's distance to our start location, in map coordinates; only with
    // Config::Debug::DrawMapDistances.
    void drawDistances();

private:
    MapTools();

    void computeWalkable();
    // Whether a depot of our race could go on the base's tile: no planned building claims the
    // footprint and no landed building stands on it.
    bool depotSiteIsFree(BWAPI::TilePosition tile) const;
    bool isOnMap(BWAPI::Position position) const;
    TileDistanceMap& cachedMap(BWAPI::Position to);
    void fillDistanceMap(TileDistanceMap& map, int startRow, int startCol);

    std::map<BWAPI::Position, TileDistanceMap> _distanceCache;
    std::vector<bool> _walkable;     // row-major, one per build tile
    std::vector<int> _searchQueue;   // the fringe of the search, reused
    int _rows;
    int _cols;
};
