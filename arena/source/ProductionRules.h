#pragma once
// Whether a side can make a unit type, research a tech or start an upgrade level now: the
// requirements completed (a Lair or Hive stands in for a Hatchery, a Hive for a Lair, a Greater
// Spire for a Spire), the resources and supply at hand, and a builder of the right type. canMake
// does not ask whether the builder is busy or lifted (commands do); canResearch and canUpgrade do
// when asked to check the command.
#include <BWAPI/TechType.h>
#include <BWAPI/UnitType.h>
#include <BWAPI/UpgradeType.h>

namespace Arena
{
class ArenaUnit;
class World;

namespace ProductionRules
{
bool canMake(const World& world, int side, BWAPI::UnitType type, const ArenaUnit* builder);
bool canResearch(const World& world, int side, BWAPI::TechType tech, const ArenaUnit* unit, bool checkCommand);
bool canUpgrade(const World& world, int side, BWAPI::UpgradeType upgrade, const ArenaUnit* unit, bool checkCommand);
// Whether a unit of type `have` fulfils a requirement for `need`.
bool fulfils(BWAPI::UnitType have, BWAPI::UnitType need);
// Whether the side has a completed unit that fulfils `need`.
bool hasCompleted(const World& world, int side, BWAPI::UnitType need);
}
}
