#pragma once
// The library's own race numbers. They are dense (Protoss 0, Terran 1, Zerg 2) so that they can
// index the per-race tables directly; every race that is not one of the three is None.
#include <BWAPI/Race.h>
#include <cstdint>
#include <string>

namespace ZARN
{
using RaceID = std::uint8_t;

namespace Races
{
enum : RaceID
{
    Protoss = 0,
    Terran = 1,
    Zerg = 2,
    NUM_RACES = 3,
    None = 4
};

RaceID GetRaceID(BWAPI::Race race);
// "Protoss", "Terran", "Zerg", or "None" for any other number.
const std::string& GetRaceName(RaceID race);
}
}
