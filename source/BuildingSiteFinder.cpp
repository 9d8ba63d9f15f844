/*
 * Picks tiles for planned buildings and keeps the grid of tiles already promised to them.
 * findSiteNear walks the distance-sorted tiles around the wanted tile and hands each to
 * siteHasRoom, which asks siteIsLegal about the footprint and then checks the spacing tile by
 * tile. Both consult the grid, so a claim turns away other sites until it is released. Refineries
 * go through refineryTile instead, which needs neither spacing nor the candidate budget.
 */
#include "BuildingSiteFinder.h"

#include "Config.h"
#include "InformationManager.h"
#include "MapTools.h"

#include <BWTA.h>

#include <algorithm>

using namespace BWAPI;

BuildingSiteFinder& BuildingSiteFinder::Instance()
{
    static BuildingSiteFinder instance;
    return instance;
}

// The grid's initializer reads _width and _height, so both must stay declared before it in the
// class.
BuildingSiteFinder::BuildingSiteFinder()
    : _width(Broodwar->mapWidth()), _height(Broodwar->mapHeight()),
      _reservedTiles(std::size_t(std::max(_width, 0)), std::vector<bool>(std::size_t(std::max(_height, 0)), false))
{
    computeMineralArea();
}

// Runs once, from the constructor. Without a main base or mineral fields within 300 pixels of it,
// the box keeps its inverted start values and inMineralArea is false everywhere.
void BuildingSiteFinder::computeMineralArea()
{
    BWTA::BaseLocation* main = InformationManager::Instance().getOwnMainBase();
    if (!main)
    {
        return;
    }
    const Position home = main->getPosition();
    for (Unit unit : Broodwar->getAllUnits())
    {
        const UnitType type = unit->getType();
        if (!type.isMineralField() || unit->getDistance(home) >= 300)
        {
            continue;
        }
        const Position p = unit->getPosition();
        _mineralAreaLeft = std::min(_mineralAreaLeft, p.x - type.dimensionLeft());
        // The + 1 makes the right and bottom edges exclusive.
        _mineralAreaRight = std::max(_mineralAreaRight, p.x + type.dimensionRight() + 1);
        _mineralAreaTop = std::min(_mineralAreaTop, p.y - type.dimensionUp());
        _mineralAreaBottom = std::max(_mineralAreaBottom, p.y + type.dimensionDown() + 1);
    }
}

// A tile counts by its top-left pixel alone. With a box from 992 to 1056, columns 31 and 32 are
// inside (992 and 1024) and column 33 (1056) is not.
bool BuildingSiteFinder::inMineralArea(int x, int y) const
{
    return _mineralAreaLeft <= x * 32 && x * 32 < _mineralAreaRight && _mineralAreaTop <= y * 32 &&
           y * 32 < _mineralAreaBottom;
}

bool BuildingSiteFinder::hasAddonRoom(UnitType type)
{
    return type == UnitTypes::Terran_Command_Center || type == UnitTypes::Terran_Factory ||
           type == UnitTypes::Terran_Starport || type == UnitTypes::Terran_Science_Facility;
}

bool BuildingSiteFinder::isReserved(int x, int y) const
{
    return x >= 0 && y >= 0 && x < _width && y < _height && _reservedTiles[std::size_t(x)][std::size_t(y)];
}

// Tiles are marked, not counted: where two claims overlap, one release frees the tile for both.
void BuildingSiteFinder::claimTiles(int width, int height, int x, int y)
{
    for (int i = std::max(x, 0); i < std::min(x + width, _width); ++i)
    {
        for (int j = std::max(y, 0); j < std::min(y + height, _height); ++j)
        {
            _reservedTiles[std::size_t(i)][std::size_t(j)] = true;
        }
    }
}

void BuildingSiteFinder::releaseTiles(int width, int height, int x, int y)
{
    for (int i = std::max(x, 0); i < std::min(x + width, _width); ++i)
    {
        for (int j = std::max(y, 0); j < std::min(y + height, _height); ++j)
        {
            _reservedTiles[std::size_t(i)][std::size_t(j)] = false;
        }
    }
}

// A Factory of 4 by 3 tiles claims 6 by 3. releaseFootprint must get the same type and tile, or
// claimed tiles stay behind.
void BuildingSiteFinder::claimFootprint(UnitType type, TilePosition tile)
{
    claimTiles(type.tileWidth() + (hasAddonRoom(type) ? 2 : 0), type.tileHeight(), tile.x, tile.y);
}

void BuildingSiteFinder::releaseFootprint(UnitType type, TilePosition tile)
{
    releaseTiles(type.tileWidth() + (hasAddonRoom(type) ? 2 : 0), type.tileHeight(), tile.x, tile.y);
}

// Not a pure query: the first call in a new frame refills the budget, so it has to come before
// _candidatesLeft is lowered.
bool BuildingSiteFinder::hasCandidatesLeft()
{
    if (_candidatesFrame != Broodwar->getFrameCount())
    {
        _candidatesFrame = Broodwar->getFrameCount();
        _candidatesLeft = SiteCandidatesPerFrame;
    }
    return _candidatesLeft > 0;
}

TilePosition BuildingSiteFinder::findSiteNear(Building& task, int spacing, bool horizontalOnly)
{
    const Position from(task.wantedTile);
    const std::vector<TilePosition>& tiles = MapTools::Instance().getDistanceMap(from).getSortedTiles();
    std::size_t i = std::min(task.siteSearchNext, tiles.size());
    // i ends on the first tile not yet looked at: a fresh search that spends all 600 candidates in
    // vain covers tiles 0 to 599 and stores 600.
    for (; i < tiles.size() && hasCandidatesLeft(); ++i)
    {
        --_candidatesLeft;
        if (siteHasRoom(task, spacing, horizontalOnly, tiles[i].x, tiles[i].y))
        {
            task.siteSearchNext = 0;
            return tiles[i];
        }
    }
    task.siteSearchNext = i < tiles.size() ? i : 0;
    return TilePositions::None;
}

// The bare footprint must be legal, then the footprint with addon columns and d tiles of margin
// must be free and on the map. A Factory at 10, 20 with d = 1 needs columns 9 to 16 and rows 19 to
// 23; horizontalOnly leaves rows 20 to 22.
bool BuildingSiteFinder::siteHasRoom(const Building& task, int d, bool horizontalOnly, int x, int y) const
{
    if (!siteIsLegal(task, x, y))
    {
        return false;
    }
    const UnitType type = task.type;
    const int w = type.tileWidth() + (hasAddonRoom(type) ? 2 : 0);
    const int h = type.tileHeight();
    const int left = x - d;
    const int right = x + w + d;
    const int top = horizontalOnly ? y : y - d;
    const int bottom = horizontalOnly ? y + h : y + h + d;
    if (left < 0 || top < 0 || right > _width || bottom > _height)
    {
        return false;
    }
    const bool cannon = type == UnitTypes::Protoss_Photon_Cannon;
    for (int i = left; i < right; ++i)
    {
        for (int j = top; j < bottom; ++j)
        {
            if (!tileIsFree(task, i, j) || isReserved(i, j) || (!cannon && inMineralArea(i, j)))
            {
                return false;
            }
        }
    }
    return true;
}

bool BuildingSiteFinder::siteIsLegal(const Building& task, int x, int y) const
{
    // The grid first: it is cheaper to ask than the host.
    for (int i = x; i < x + task.type.tileWidth(); ++i)
    {
        for (int j = y; j < y + task.type.tileHeight(); ++j)
        {
            if (isReserved(i, j))
            {
                return false;
            }
        }
    }
    // The builder is passed along so that its own body does not block the site; the last argument
    // lets unexplored tiles pass.
    return Broodwar->canBuildHere(TilePosition(x, y), task.type, task.builderUnit, false) &&
           !touchesBaseSite(task.type, x, y);
}

// Equality counts as touching, so a building may not even stand flush against a base location.
// Beside a depot site at column 20, a building 3 tiles wide is turned away at x 17 and passes at x
// 16.
bool BuildingSiteFinder::touchesBaseSite(UnitType type, int x, int y) const
{
    if (type.isResourceDepot())
    {
        return false;
    }
    const int w = type.tileWidth();
    const int h = type.tileHeight();
    const UnitType depot = Broodwar->self()->getRace().getResourceDepot();
    const int dw = depot.tileWidth();
    const int dh = depot.tileHeight();
    for (BWTA::BaseLocation* base : BWTA::getBaseLocations())
    {
        const TilePosition b = base->getTilePosition();
        if (b.x <= x + w && x <= b.x + dw && b.y <= y + h && y <= b.y + dh)
        {
            return true;
        }
    }
    return false;
}

// Units on the tile matter only when the task has a builder, which is itself ignored. Without one,
// terrain, buildings and addon space decide.
bool BuildingSiteFinder::tileIsFree(const Building& task, int x, int y) const
{
    const TilePosition tile(x, y);
    if (!tile.isValid() || !Broodwar->isBuildable(x, y, true))
    {
        return false;
    }
    if (Broodwar->self()->getRace() == Races::Terran && addonSpaceTaken(x, y))
    {
        return false;
    }
    if (task.builderUnit)
    {
        for (Unit unit : Broodwar->getUnitsOnTile(x, y))
        {
            if (unit != task.builderUnit)
            {
                return false;
            }
        }
    }
    return true;
}

// Looks at the tile and the two to its left, since an addon stands to the right of its parent. A
// Factory over columns 10 to 13 thus takes columns 14 and 15 too, in each of its rows.
bool BuildingSiteFinder::addonSpaceTaken(int x, int y) const
{
    for (int dx = 0; dx <= 2; ++dx)
    {
        for (Unit unit : Broodwar->getUnitsOnTile(x - dx, y))
        {
            if (hasAddonRoom(unit->getType()))
            {
                return true;
            }
        }
    }
    return false;
}

TilePosition BuildingSiteFinder::refineryTile()
{
    TilePosition result = TilePositions::None;
    BWTA::BaseLocation* main = InformationManager::Instance().getOwnMainBase();
    if (!main)
    {
        return result;
    }
    const Position home = main->getPosition();
    double bestDistance = 100000;
    for (Unit geyser : Broodwar->getGeysers())
    {
        // A geyser already promised to another planned refinery is not free.
        const TilePosition tile = geyser->getInitialTilePosition();
        if (isReserved(tile.x, tile.y))
        {
            continue;
        }
        for (Unit unit : Broodwar->self()->getUnits())
        {
            if (!unit->getType().isResourceDepot() || geyser->getDistance(unit) >= 300)
            {
                continue;
            }
            // Geysers are ranked by distance to the main. A depot only has to be near enough, so
            // the first one that is ends the inner loop.
            const double distance = geyser->getDistance(home);
            if (distance < bestDistance)
            {
                bestDistance = distance;
                result = tile;
            }
            break;
        }
    }
    return result;
}

void BuildingSiteFinder::drawReservation() const
{
    if (!Config::Debug::DrawReservedBuildingTiles)
    {
        return;
    }
    for (int x = 0; x < _width; ++x)
    {
        for (int y = 0; y < _height; ++y)
        {
            if (_reservedTiles[std::size_t(x)][std::size_t(y)] || inMineralArea(x, y))
            {
                Broodwar->drawBoxMap(x * 32 + 8, y * 32 + 8, x * 32 + 24, y * 32 + 24, 135, false);
            }
        }
    }
}
