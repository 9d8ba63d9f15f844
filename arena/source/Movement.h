#pragma once
// Walking and flying: a unit goes at its type's top speed along the waypoints of a ground path
// (flyers and lifted buildings straight) until its centre enters the goal box, which for a walk to
// a unit or a site is that box widened by the walker's own size (the two touch), and for a walk to
// a point is the point itself. A walk that cannot reach its goal ends at the nearest reachable
// point with the unit stuck. No unit blocks another.
#include "ArenaUnit.h"

namespace Arena
{
class Pathing;
class World;

class Movement
{
public:
    Movement(World& world, Pathing& pathing);

    // A walk to a point, to touch a unit, or to touch a box of pixels (edges included).
    void walkTo(ArenaUnit& unit, BWAPI::Position point);
    void walkTo(ArenaUnit& unit, const ArenaUnit& target);
    void walkToBox(ArenaUnit& unit, BWAPI::Position aim, int left, int top, int right, int bottom);
    // One frame of the walk; true once it has ended (arrived, or stuck short of the goal).
    bool advance(ArenaUnit& unit);
    void stop(ArenaUnit& unit);
    // Whether the unit's centre is in its goal box.
    static bool arrived(const ArenaUnit& unit);
    // Whether the unit touches the target's box (within `reach` pixels).
    static bool touches(const ArenaUnit& unit, const ArenaUnit& target, int reach = 1);
    // Pixels per frame: the type's top speed, raised by the side's speed upgrades and by stim.
    double speed(const ArenaUnit& unit) const;

private:
    World& _world;
    Pathing& _pathing;
};
}
