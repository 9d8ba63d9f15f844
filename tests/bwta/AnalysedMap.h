#pragma once
// A map loaded into the arena and analysed through the host interface, as the bot sees it at game
// start: the arena's world with the map's neutral units, our side's view of it as BWAPI::Broodwar,
// then BWTA::readMap and BWTA::analyze.
#include "ArenaGame.h"
#include "MapLoader.h"
#include "MeleeStart.h"
#include <BWTA.h>
#include <algorithm>
#include <cstdlib>
#include <string>

namespace BWTATest
{
class AnalysedMap
{
public:
    explicit AnalysedMap(const std::string& path) : world(Arena::MapLoader::load(path)), game(world, 0)
    {
        Arena::MeleeStart::placeNeutrals(world);
        world.markStartingUnits();
        game.activate();
        BWTA::readMap();
        BWTA::analyze();
    }

    Arena::World world;
    Arena::ArenaGame game;
};

// The gap in tiles between a depot site and a unit's footprint (0 when they touch or overlap).
inline int depotGap(BWAPI::TilePosition depot, BWAPI::Unit u)
{
    const BWAPI::TilePosition t = u->getInitialTilePosition();
    const int w = u->getInitialType().tileWidth(), h = u->getInitialType().tileHeight();
    const int gx = std::max({0, t.x - (depot.x + 4), depot.x - (t.x + w)});
    const int gy = std::max({0, t.y - (depot.y + 3), depot.y - (t.y + h)});
    return std::max(gx, gy);
}

// A main's natural: the nearest other base (through the air) that ground units can reach from it.
inline BWTA::BaseLocation* naturalOf(const BWTA::BaseLocation* main)
{
    BWTA::BaseLocation* natural = nullptr;
    for (BWTA::BaseLocation* b : BWTA::getBaseLocations())
        if (b != main && !b->isIsland() && b->getRegion() && b->getRegion()->isReachable(main->getRegion()) &&
            (!natural || main->getAirDistance(b) < main->getAirDistance(natural)))
            natural = b;
    return natural;
}

inline int tileDistance(BWAPI::TilePosition a, BWAPI::TilePosition b)
{
    return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
}
}
