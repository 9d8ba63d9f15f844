/*
 * Copies the running game's map into one terrain record, builds an analysis from it and answers
 * map queries from that analysis. readMap has to run before analyze, which works on whatever the
 * record holds at that moment. Until an analysis exists, the queries give empty sets, null or
 * false. A later analyze replaces the analysis, so pointers from an earlier getAnalysis must not
 * be kept across it.
 */
#include <BWTA.h>
#include <BWAPI/Game.h>
#include <BWAPI/Unit.h>
#include <memory>

namespace BWTA
{
namespace
{
TerrainInput terrain;
std::unique_ptr<TerrainAnalysis> current;
const std::set<BaseLocation*> noBases;
const std::set<Region*> noRegions;
const std::set<Chokepoint*> noChokepoints;

void addUnits(const BWAPI::Unitset& units)
{
    for (BWAPI::Unit u : units)
    {
        const BWAPI::UnitType type = u->getInitialType();
        if (type.isMineralField() || type == BWAPI::UnitTypes::Resource_Vespene_Geyser || type.isBuilding())
            terrain.units.push_back({type, u->getInitialTilePosition(), u->getInitialResources(), u});
    }
}
}

void readMap()
{
    BWAPI::Game& game = *BWAPI::BroodwarPtr;
    // Starting from a fresh record keeps a second read from adding its units to those of the
    // previous map.
    terrain = TerrainInput::open(game.mapWidth(), game.mapHeight());
    // Cells are stored row by row: with 512 walk tiles to a row, (3, 2) lands at 2 * 512 + 3 =
    // 1027.
    for (int y = 0; y < terrain.walkHeight(); ++y)
        for (int x = 0; x < terrain.walkWidth(); ++x)
            terrain.walkable[std::size_t(y) * terrain.walkWidth() + x] = game.isWalkable(x, y);
    for (int y = 0; y < terrain.height; ++y)
        for (int x = 0; x < terrain.width; ++x)
        {
            terrain.buildable[std::size_t(y) * terrain.width + x] = game.isBuildable(x, y);
            terrain.groundHeight[std::size_t(y) * terrain.width + x] = std::uint8_t(game.getGroundHeight(x, y));
        }
    // Resources and neutral buildings as at game start (critters do not count).
    addUnits(game.getStaticNeutralUnits());
    terrain.startTiles = game.getStartLocations();
}

// The new analysis is complete before the old one is destroyed, so the old one stays if
// construction throws.
void analyze() { current = std::make_unique<TerrainAnalysis>(terrain); }

const TerrainAnalysis* getAnalysis() { return current.get(); }
const TerrainInput& getTerrain() { return terrain; }

const std::set<BaseLocation*>& getStartLocations() { return current ? current->getStartLocations() : noBases; }
const std::set<BaseLocation*>& getBaseLocations() { return current ? current->getBaseLocations() : noBases; }
const std::set<Region*>& getRegions() { return current ? current->getRegions() : noRegions; }
const std::set<Chokepoint*>& getChokepoints() { return current ? current->getChokepoints() : noChokepoints; }

BaseLocation* getStartLocation(BWAPI::Player player)
{
    return current && player ? current->getStartLocation(player->getStartLocation()) : nullptr;
}

// Plain coordinates are build tiles, as the tile overload passes its own on unchanged.
Region* getRegion(int x, int y) { return current ? current->getRegion(x, y) : nullptr; }
Region* getRegion(BWAPI::TilePosition tile) { return getRegion(tile.x, tile.y); }
Region* getRegion(BWAPI::Position position) { return current ? current->getRegion(position) : nullptr; }

bool isConnected(int x1, int y1, int x2, int y2) { return isConnected({x1, y1}, {x2, y2}); }
bool isConnected(BWAPI::TilePosition a, BWAPI::TilePosition b) { return current && current->isConnected(a, b); }
}
