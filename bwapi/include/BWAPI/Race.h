#pragma once
// The races, with the unit types that play a fixed role for each of them.
#include <BWAPI/Type.h>

namespace BWAPI
{
class UnitType;

#define BWAPI_RACE_LIST(X) X(Zerg) X(Terran) X(Protoss) X(Other) X(Unused) X(Select) X(Random) X(None) X(Unknown)

namespace Races
{
BWAPI_DECLARE_TYPE_LIST(BWAPI_RACE_LIST)
}

class Race : public Type<Race, Races::Enum::None, Races::Enum::Unknown>
{
public:
    using Type::Type;
    const std::string& getName() const;
    const std::string& toString() const { return getName(); }

    // UnitTypes::None for the races that are not playable.
    UnitType getWorker() const;
    UnitType getResourceDepot() const;   // Nexus, Command Center, Hatchery
    UnitType getRefinery() const;
    UnitType getTransport() const;
    UnitType getSupplyProvider() const;
};

namespace Races
{
using TypeClass = Race;
BWAPI_DECLARE_TYPE_CONSTANTS(BWAPI_RACE_LIST)
const std::set<Race>& allRaces();
Race fromName(std::string_view name);
}
}
