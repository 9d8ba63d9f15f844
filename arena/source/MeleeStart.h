#pragma once
// The start of a melee game: the map's neutral units, then for each side a resource depot on its
// start location, four workers beside it and 50 minerals (Zerg also an Overlord and three larvae).
// With more start locations than sides the sides' locations, and a Random side's race, are drawn
// from the world's generator, seeded with the game's seed.
#include <BWAPI/Position.h>
#include <BWAPI/Race.h>
#include <array>
#include <cstdint>
#include <string>

namespace Arena
{
class World;

namespace MeleeStart
{
struct Side
{
    std::string name;
    BWAPI::Race race;   // Random is resolved from the seed
};

// Places the map's neutral units (mineral fields and geysers with their amounts, critters).
void placeNeutrals(World& world);
// Throws std::runtime_error when the map has fewer start locations than sides.
void setUp(World& world, const std::array<Side, 2>& sides, std::uint64_t seed);
// One side's depot, workers (and Zerg units) on the given start location.
void placeStartingUnits(World& world, int side, BWAPI::TilePosition start);
}
}
