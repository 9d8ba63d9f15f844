/*
 * Answers ground distance queries from cached breadth-first searches and uses them to rank places
 * for a new depot. The constructor reads the terrain once into _walkable; each search then works
 * on that table and the shared _searchQueue, so two searches must not overlap. pickExpansionBase()
 * filters the base locations through isFreeBase(), scores the rest by distance and resources, and
 * may run a second time with mineral-only bases let in.
 */
#include "MapTools.h"

#include "AssertReporter.h"
#include "BuildingSiteFinder.h"
#include "Config.h"
#include "InformationManager.h"

#include <BWAPI.h>
#include <BWTA.h>

#include <algorithm>

using namespace BWAPI;

namespace
{
// Compared with >, so the cache can hold 21 maps until the next query clears it.
constexpr std::size_t MaxCachedMaps = 20;
}

MapTools& MapTools::Instance()
{
    static MapTools instance;
    return instance;
}

MapTools::MapTools() : _rows(Broodwar->mapHeight()), _cols(Broodwar->mapWidth())
{
    // A negative size would turn into a huge unsigned count in the allocations below, so it is
    // raised to 0, which leaves empty tables.
    if (!(_rows > 0 && _cols > 0))
    {
        AssertReporter::report("_rows > 0 && _cols > 0", __FILE__, __LINE__, "empty map");
        _rows = std::max(_rows, 0);
        _cols = std::max(_cols, 0);
    }
    _searchQueue.assign(std::size_t(_rows * _cols), 0);
    computeWalkable();
}

void MapTools::computeWalkable()
{
    _walkable.assign(std::size_t(_rows * _cols), false);
    for (int r = 0; r < _rows; ++r)
    {
        for (int c = 0; c < _cols; ++c)
        {
            // A build tile covers 4 by 4 walk tiles: column 3, row 2 reads walk columns 12 to 15
            // and rows 8 to 11. The loops stop at the first one that is blocked.
            bool walkable = true;
            for (int i = 0; i < 4 && walkable; ++i)
            {
                for (int j = 0; j < 4 && walkable; ++j)
                {
                    walkable = Broodwar->isWalkable(c * 4 + i, r * 4 + j);
                }
            }
            _walkable[std::size_t(r * _cols + c)] = walkable;
        }
    }
}

bool MapTools::isWalkable(TilePosition tile) const
{
    return tile.x >= 0 && tile.y >= 0 && tile.x < _cols && tile.y < _rows &&
           _walkable[std::size_t(tile.y * _cols + tile.x)];
}

bool MapTools::isOnMap(Position position) const
{
    return position.x >= 0 && position.y >= 0 && position.x < _cols * 32 && position.y < _rows * 32;
}

int MapTools::groundTileDistance(Position from, Position to)
{
    // Rejected before the cache is touched, so a bad position neither evicts maps nor adds one.
    if (!isOnMap(from) || !isOnMap(to))
    {
        return -1;
    }
    // Clearing has to come before the lookups, because it invalidates every iterator and reference
    // into the cache. Inserting into a std::map does not.
    if (_distanceCache.size() > MaxCachedMaps)
    {
        _distanceCache.clear();
    }
    const auto toMap = _distanceCache.find(to);
    if (toMap != _distanceCache.end())
    {
        return toMap->second.getDistance(from);
    }
    const auto fromMap = _distanceCache.find(from);
    // Reusing the map of `from` saves a whole search. With a blocked end the directions can
    // disagree, so that case falls through to a search from `to`.
    if (fromMap != _distanceCache.end() && isWalkable(TilePosition(from)) && isWalkable(TilePosition(to)))
    {
        return fromMap->second.getDistance(to);
    }
    return cachedMap(to).getDistance(from);
}

const TileDistanceMap& MapTools::getDistanceMap(Position to)
{
    if (_distanceCache.size() > MaxCachedMaps)
    {
        _distanceCache.clear();
    }
    return cachedMap(to);
}

TileDistanceMap& MapTools::cachedMap(Position to)
{
    // The key is the exact pixel position, so two positions inside one tile get separate maps.
    auto it = _distanceCache.find(to);
    if (it == _distanceCache.end())
    {
        it = _distanceCache.emplace(to, TileDistanceMap(_rows, _cols)).first;
        // An off-map start would index outside the arrays, so its map is cached without a search.
        if (isOnMap(to))
        {
            fillDistanceMap(it->second, to.y / 32, to.x / 32);
        }
    }
    return it->second;
}

void MapTools::fillDistanceMap(TileDistanceMap& map, int startRow, int startCol)
{
    std::fill(_searchQueue.begin(), _searchQueue.end(), 0);
    const int size = _rows * _cols;
    const int start = startRow * _cols + startCol;
    map._startRow = startRow;
    map._startCol = startCol;
    // The start gets its distance without a walkability test, so a search from a blocked tile
    // still spreads to its open neighbours.
    map._dist[std::size_t(start)] = 0;
    map._sortedTiles.push_back(TilePosition(startCol, startRow));

    std::size_t readIndex = 0;
    std::size_t writeIndex = 0;
    _searchQueue[writeIndex++] = start;

    // Neighbours in the order above, below, left, right; the step back is the opposite way.
    const auto visit = [&](int tile, int next, char backStep) {
        // A distance of -1 means not reached yet. It is set when a tile is queued, not when it is
        // read, so no tile is queued twice and a queue of rows times columns entries is enough. As
        // the queue is first in, first out, the first distance found is the shortest, and
        // _sortedTiles fills in order of rising distance.
        if (map._dist[std::size_t(next)] == -1 && _walkable[std::size_t(next)])
        {
            map._dist[std::size_t(next)] = map._dist[std::size_t(tile)] + 1;
            map._moveTo[std::size_t(next)] = backStep;
            map._sortedTiles.push_back(TilePosition(next % _cols, next / _cols));
            _searchQueue[writeIndex++] = next;
        }
    };
    while (readIndex < writeIndex)
    {
        const int tile = _searchQueue[readIndex++];
        if (tile >= _cols)
        {
            visit(tile, tile - _cols, 'D');
        }
        if (tile + _cols < size)
        {
            visit(tile, tile + _cols, 'U');
        }
        // The column tests stop a step from wrapping to another row: with 64 columns, tile 64
        // starts row 1, and tile - 1 would be the far end of row 0.
        if (tile % _cols != 0)
        {
            visit(tile, tile - 1, 'R');
        }
        if (tile % _cols != _cols - 1)
        {
            visit(tile, tile + 1, 'L');
        }
    }
}

void MapTools::drawDistances()
{
    if (!Config::Debug::DrawMapDistances)
    {
        return;
    }
    const Position home(Broodwar->self()->getStartLocation());
    for (int y = 0; y < _rows; ++y)
    {
        for (int x = 0; x < _cols; ++x)
        {
            // Passing home as the target lets one cached search serve every tile drawn.
            const Position tile(TilePosition(x, y));
            Broodwar->drawTextMap(tile.x + 16, tile.y + 16, "%d", groundTileDistance(tile, home));
        }
    }
}

// ---- Expansion choice ----

bool MapTools::depotSiteIsFree(TilePosition tile) const
{
    const UnitType depot = Broodwar->self()->getRace().getResourceDepot();
    const BuildingSiteFinder& sites = BuildingSiteFinder::Instance();
    for (int x = tile.x; x < tile.x + depot.tileWidth(); ++x)
    {
        for (int y = tile.y; y < tile.y + depot.tileHeight(); ++y)
        {
            if (sites.isReserved(x, y))
            {
                return false;
            }
            for (Unit unit : Broodwar->getUnitsOnTile(x, y))
            {
                // Units that can move away do not block the site, nor does a building in flight. A
                // landed building of any player does.
                if (unit->getType().isBuilding() && !unit->isLifted())
                {
                    return false;
                }
            }
        }
    }
    return true;
}

bool MapTools::isFreeBase(BWTA::BaseLocation* base)
{
    const BaseInfo& record = InformationManager::Instance().getBaseInfo(base);
    // The footprint scan comes last, so it is skipped for bases the table already rules out.
    return record._owner == Broodwar->neutral() && !record._reserved && depotSiteIsFree(base->getTilePosition());
}

BWTA::BaseLocation* MapTools::pickExpansionBase(bool hidden, bool mineralOnlyAllowed)
{
    InformationManager& info = InformationManager::Instance();
    BWTA::BaseLocation* ownMain = info.getOwnMainBase();
    if (!ownMain)
    {
        return nullptr;
    }
    const TilePosition home = ownMain->getTilePosition();
    BWTA::BaseLocation* enemyMain = info.getEnemyMainBase();

    BWTA::BaseLocation* best = nullptr;
    double bestScore = 0.0;
    for (BWTA::BaseLocation* base : BWTA::getBaseLocations())
    {
        if (!mineralOnlyAllowed && base->isMineralOnly())
        {
            continue;
        }
        if (!isFreeBase(base))
        {
            continue;
        }
        const TilePosition tile = base->getTilePosition();
        // With home as the target, one search from home normally serves all bases in the loop; the
        // enemy distance below works the same way.
        const int d = groundTileDistance(Position(tile), Position(home));
        if (!BWTA::isConnected(home, tile) || d < 0)
        {
            continue;
        }
        // Stays 0 when the enemy main is unknown or cannot be reached by ground, which takes the
        // enemy out of the score.
        double e = 0.0;
        if (enemyMain)
        {
            const TilePosition enemyTile = enemyMain->getTilePosition();
            e = groundTileDistance(Position(tile), Position(enemyTile));
            if (!BWTA::isConnected(enemyTile, tile) || e < 0)
            {
                e = 0.0;
            }
        }
        // For d = 40 and e = 100 a normal base scores 50 - 40 = 10 and a hidden one 20 + 100 =
        // 120. Below, each 1000 minerals add 10 and each 1000 gas add 20.
        double score = hidden ? 0.5 * d + e : 0.5 * e - d;
        score += 0.01 * base->minerals();
        // Gas is left out when mineral-only bases compete, so that a geyser gives no advantage
        // over them.
        if (!mineralOnlyAllowed)
        {
            score += 0.02 * base->gas();
        }
        if (info.regionHasEnemyBuilding(base->getRegion()))
        {
            score -= 100;
        }
        // Scores can be negative, for example -60 for d = 60 and e = 0, so the first candidate is
        // taken whatever it scores rather than compared with the initial 0.
        if (!best || score > bestScore)
        {
            best = base;
            bestScore = score;
        }
    }
    // The second call passes true, so this branch cannot be entered again and the recursion ends
    // after one step.
    if (!best && !mineralOnlyAllowed)
    {
        return pickExpansionBase(hidden, true);
    }
    return best;
}

TilePosition MapTools::pickExpansionTile(bool hidden, bool mineralOnlyAllowed)
{
    BWTA::BaseLocation* base = pickExpansionBase(hidden, mineralOnlyAllowed);
    return base ? base->getTilePosition() : TilePositions::None;
}
