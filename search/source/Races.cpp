/*
 * Maps BWAPI races to dense numbers and numbers to names.
 */
#include "Races.h"

namespace ZARN::Races
{
RaceID GetRaceID(BWAPI::Race race)
{
    if (race == BWAPI::Races::Protoss) return Protoss;
    if (race == BWAPI::Races::Terran) return Terran;
    if (race == BWAPI::Races::Zerg) return Zerg;
    return None;
}

const std::string& GetRaceName(RaceID race)
{
    static const std::string names[] = {"Protoss", "Terran", "Zerg", "None"};
    // None is 4 but its name sits at index 3.
    return names[race < NUM_RACES ? race : RaceID(NUM_RACES)];
}
}
