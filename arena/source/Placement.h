#pragma once
// Where a building may stand, for one side, as the game rules it: the footprint lies on the map on
// buildable ground (explored, when asked); Zerg buildings other than the Hatchery and the Extractor
// need creep on every tile and other races' buildings may not touch creep; a building that needs
// psi lies in a completed pylon's field; no ground unit other than the builder stands on it (movable
// units do not block an addon); a refinery goes exactly on a free geyser; a resource depot keeps its
// distance from mineral fields and geysers. An addon's footprint is two by two tiles at (4, 1) from
// its host's top-left tile, which is the position given.
#include <BWAPI/Position.h>
#include <BWAPI/UnitType.h>

namespace Arena
{
class ArenaUnit;
class World;

namespace Placement
{
bool canBuildHere(const World& world, int side, BWAPI::TilePosition tile, BWAPI::UnitType type, const ArenaUnit* builder,
                  bool checkExplored);
// The top-left tile of the footprint that `tile` stands for (an addon's own tile for an addon).
BWAPI::TilePosition footprintOrigin(BWAPI::TilePosition tile, BWAPI::UnitType type);
}
}
