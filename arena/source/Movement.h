#pragma once
// Walking and flying: a unit goes at its type's top speed along the waypoints of a ground path
// (flyers and lifted buildings straight) until its centre enters the goal box, which for a walk to
// a unit or a site is that box widened by the walker's own size (the two touch), and for a walk to
// a point is the point itself. A walk that cannot reach its goal ends at the nearest reachable
// point with the unit stuck.
// Ground units that occupy space (Collision) keep their paths their half size (up to 15 pixels)
// from blocked tiles where the way allows, and do not step aside onto them, so that no two of them
// pass a one-tile passage side by side; and they make way for each other. A walker whose next step
// would overlap another unit shoves that unit aside when it is an idle unit of its own side (or
// ahead, with those in its way), else heads for its next waypoint if the way there is clear, else
// steps aside, up to a right angle off its way (first to the side it took last; further, backing
// away, once it has waited a while), and then finds its path again; when it cannot move at all it
// waits. Kept off its way too long, a walker near its goal (CrowdReach: a crowd at the goal) ends
// its walk, not stuck (stuck stays for goals the ground does not reach); further away it looks for
// a path from where it stands and goes on trying. A walk to touch a ground unit from close by aims
// at the free place around it nearest to the walker, so that melee attackers spread around their
// target.
#include "ArenaUnit.h"
#include <vector>

namespace Arena
{
class Pathing;
class World;

class Movement
{
public:
    static constexpr int MaxBlockedFrames = 48;   // a walker kept off its way this long gives up
    static constexpr int YieldFrames = 8;         // and backs away from a jam after this long
    static constexpr int ShoveDepth = 8;          // idle units shoved on by one shoved into them
    static constexpr int SurroundReach = 128;     // the gap from which a walk to a unit aims beside it
    static constexpr int CrowdReach = 256;        // how near its goal a jam ends a walk
    static constexpr int MaxClearance = 15;       // pixels a path keeps from blocked tiles, at most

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
    // Where a frame's walk along the path ends, and the waypoint it then heads for.
    struct Step
    {
        double x, y;
        std::size_t pathStep;
    };
    Step follow(const UnitState& s, double budget) const;
    // Clears the step of other units: the way is clear (perhaps after a shove, or heading for the
    // next waypoint), the walker steps aside (the step changes), or it cannot move.
    enum class Way { Clear, Aside, Blocked };
    Way makeWay(ArenaUnit& unit, Step& step, double budget);
    static bool pushable(const ArenaUnit& other, const ArenaUnit& walker);
    // Shoves `other` out of the walker's way, and those in its way up to `depth` further.
    bool shove(ArenaUnit& other, const ArenaUnit& walker, double dirX, double dirY, double length, int depth);
    // Whether the unit may set its centre at `p`: its own tile, a passable one, or (`goal`) a tile
    // of its goal box.
    bool walkable(const UnitState& s, BWAPI::Position p, bool goal);
    // The room a walker's path keeps from blocked tiles: its own half size (none for those who
    // occupy no space).
    static int clearance(const ArenaUnit& unit);
    // The pixels of the unit's box, were it at `p`, on blocked tiles (not its own tile, nor with
    // `goal` its goal's).
    int wallOverlap(const UnitState& s, BWAPI::Position p, bool goal);
    // Whether the unit may step aside (or be shoved) to `p`: its centre on walkable ground, its box
    // no further onto blocked tiles.
    bool roomAt(const UnitState& s, BWAPI::Position p, bool goal);
    // After stepping aside: a new path when the way to the next waypoint is no longer clear.
    void rejoinPath(ArenaUnit& unit);
    BWAPI::Position placeBeside(const ArenaUnit& unit, const ArenaUnit& target, int left, int top, int right,
                                int bottom);

    World& _world;
    Pathing& _pathing;
    std::vector<ArenaUnit*> _near;   // scratch, kept between calls
};
}
