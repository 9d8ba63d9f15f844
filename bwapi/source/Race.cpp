/*
 * Maps a race id to the five unit types that fill its standard roles, and lets the getters pick
 * one role each. The choice lives in unitsOf alone, so adding or changing a race touches one
 * switch.
 */
#include <BWAPI/Race.h>
#include <BWAPI/UnitType.h>
#include "TypeNames.h"

namespace BWAPI
{
BWAPI_DEFINE_TYPE_NAMES(Race, Races, allRaces, BWAPI_RACE_LIST)

namespace
{
struct RaceUnits
{
    // The braced lists in unitsOf fill these by position, and all five share one type, so the
    // compiler would accept two swapped entries.
    UnitType worker, depot, refinery, transport, supplyProvider;
};

RaceUnits unitsOf(int race)
{
    using namespace UnitTypes;
    switch (race)
    {
    case Races::Enum::Zerg: return {Zerg_Drone, Zerg_Hatchery, Zerg_Extractor, Zerg_Overlord, Zerg_Overlord};
    case Races::Enum::Terran:
        return {Terran_SCV, Terran_Command_Center, Terran_Refinery, Terran_Dropship, Terran_Supply_Depot};
    case Races::Enum::Protoss:
        return {Protoss_Probe, Protoss_Nexus, Protoss_Assimilator, Protoss_Shuttle, Protoss_Pylon};
    // A race other than the three playable ones gets None in all roles.
    default: return {None, None, None, None, None};
    }
}
}

UnitType Race::getWorker() const { return unitsOf(_id).worker; }
UnitType Race::getResourceDepot() const { return unitsOf(_id).depot; }
UnitType Race::getRefinery() const { return unitsOf(_id).refinery; }
UnitType Race::getTransport() const { return unitsOf(_id).transport; }
UnitType Race::getSupplyProvider() const { return unitsOf(_id).supplyProvider; }
}
