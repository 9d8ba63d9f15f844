#pragma once
// Terrain analysis of the current map: regions of walkable ground, the chokepoints between them,
// base locations around the resources and the players' start locations. Call BWTA::readMap and
// then BWTA::analyze once at game start; every other function answers from that analysis. Before
// the analysis the sets are empty and the look-ups answer null or false.
//
// Handles (BaseLocation*, Region*, Chokepoint*) are owned by the library and valid for the whole
// game; compare them by identity and never free them. Sets iterate in the fixed order that
// BWTA/TerrainAnalysis.h describes.
#include <BWAPI/Player.h>
#include <BWAPI/Position.h>
#include <BWTA/BaseLocation.h>
#include <BWTA/Chokepoint.h>
#include <BWTA/Polygon.h>
#include <BWTA/Region.h>
#include <BWTA/TerrainAnalysis.h>
#include <set>

namespace BWTA
{
// Copies the terrain, the static resources and the start tiles out of BWAPI::Broodwar.
void readMap();
// Analyses the terrain that readMap copied; the new analysis replaces any earlier one.
void analyze();
// The current analysis, null before the first analyze, and the terrain it was computed from (for
// tools that report on it).
const TerrainAnalysis* getAnalysis();
const TerrainInput& getTerrain();

const std::set<BaseLocation*>& getStartLocations();
const std::set<BaseLocation*>& getBaseLocations();
const std::set<Region*>& getRegions();
const std::set<Chokepoint*>& getChokepoints();

// The base location at the player's start tile; null when the player has no known start.
BaseLocation* getStartLocation(BWAPI::Player player);
// The region at a build tile or a pixel position; null off the map.
Region* getRegion(int x, int y);
Region* getRegion(BWAPI::TilePosition tile);
Region* getRegion(BWAPI::Position position);
// Ground connectivity between two build tiles; false when either tile has no region.
bool isConnected(int x1, int y1, int x2, int y2);
bool isConnected(BWAPI::TilePosition a, BWAPI::TilePosition b);
}
