#pragma once
// Ground units occupy space. A unit on the ground that is not a structure stands in a box (its
// type's dimensions) that no other such box may overlap. Left out, as in the game: flyers and lifted
// buildings (they stack), burrowed units, larvae, workers while they mine (their whole trip to the
// field and back), loaded units and units in training. Structures and terrain are the tile grid's
// business (Pathing); this is only about units among units.
#include "ArenaUnit.h"

namespace Arena
{
class World;

class Collision
{
public:
    static bool occupiesSpace(const ArenaUnit& unit);
    // Whether a unit of the type with its centre at `at` would overlap the other unit's box.
    static bool overlaps(BWAPI::UnitType type, BWAPI::Position at, const ArenaUnit& other);
    // The unit that keeps `unit` from standing at `to`, or null: a unit occupying space whose box the
    // unit's box there would overlap, unless the two overlap already (a worker that stops mining
    // among others, units unloaded on each other): those pass through each other until they are
    // apart, as in the game.
    static ArenaUnit* blockerAt(const World& world, const ArenaUnit& unit, BWAPI::Position to);
    // The place nearest to `near` (searched outwards up to 256 pixels; `near` itself when nothing is
    // found) where a ground unit of the type can stand: walkable ground with no structure on its tile
    // and no unit occupying space under its box (`ignore` left out).
    static BWAPI::Position freeSpotNear(const World& world, BWAPI::UnitType type, BWAPI::Position near,
                                        const ArenaUnit* ignore = nullptr);
};
}
