/*
 * Answers where ground units may stand among each other, by comparing pixel boxes. occupiesSpace()
 * decides who takes part and overlaps() compares two boxes; blockerAt() and freeSpotNear() apply
 * both to the candidates that the world's tile index yields. Nothing is stored or moved here, so
 * an answer holds for the positions at the time of the call.
 */
#include "Collision.h"
#include "Gathering.h"
#include "World.h"
#include <climits>

namespace Arena
{
using namespace BWAPI;

namespace
{
TileRect boxTiles(UnitType type, Position at)
{
    return {(at.x - type.dimensionLeft()) / 32, (at.y - type.dimensionUp()) / 32, (at.x + type.dimensionRight()) / 32,
            (at.y + type.dimensionDown()) / 32};
}

long long distance2(Position a, Position b)
{
    const long long dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}
}

bool Collision::occupiesSpace(const ArenaUnit& unit)
{
    const UnitState& s = unit.state();
    const UnitType t = s.type;
    if (!s.alive || s.transport || s.inTraining || s.burrowed || unit.trueFlying()) return false;
    if (t.isBuilding() || t.isResourceContainer() || t.isSpell() || t.isPowerup() || t == UnitTypes::Zerg_Larva)
        return false;
    // A worker becomes solid again as soon as its order is no longer a gathering one, even if it
    // then stands on another unit.
    return !(t.isWorker() && Gathering::isGatherOrder(s.order));
}

bool Collision::overlaps(UnitType type, Position at, const ArenaUnit& other)
{
    return at.x - type.dimensionLeft() <= other.boxRight() && at.x + type.dimensionRight() >= other.boxLeft() &&
           at.y - type.dimensionUp() <= other.boxBottom() && at.y + type.dimensionDown() >= other.boxTop();
}

ArenaUnit* Collision::blockerAt(const World& world, const ArenaUnit& unit, Position to)
{
    const UnitType type = unit.state().type;
    const Position from = unit.state().position;
    ArenaUnit* found = nullptr;
    world.index().visit(boxTiles(type, to), [&](ArenaUnit* u) {
        // The visit runs on after a hit, so `found` keeps the first blocker and skips the rest.
        if (found || u == &unit || !occupiesSpace(*u) || !overlaps(type, to, *u)) return;
        if (overlaps(type, from, *u)) return;   // already on each other: they pass through until apart
        found = u;
    });
    return found;
}

Position Collision::freeSpotNear(const World& world, UnitType type, Position near, const ArenaUnit* ignore)
{
    const Map& map = world.map();
    auto fits = [&](Position p) {
        // The sign test must come before the division: -5 / 8 is 0 in C++ and would pass for the
        // first cell.
        if (p.x < 0 || p.y < 0 || !map.isWalkable(p.x / 8, p.y / 8)) return false;
        for (const ArenaUnit* u : world.index().onTile(p.x / 32, p.y / 32))
            if (World::blocksGround(*u)) return false;
        bool free = true;
        world.index().visit(boxTiles(type, p), [&](ArenaUnit* u) {
            if (free && u != ignore && occupiesSpace(*u) && overlaps(type, p, *u)) free = false;
        });
        return free;
    };
    if (fits(near)) return near;
    // Square rings of growing size; on each the fitting point nearest to `near`.
    for (int r = 8; r <= 256; r += 8)
    {
        Position best = Positions::None;
        long long bestDistance = LLONG_MAX;
        for (int i = -r; i <= r; i += 8)
            for (const Position p : {Position(near.x + i, near.y - r), Position(near.x + i, near.y + r),
                                     Position(near.x - r, near.y + i), Position(near.x + r, near.y + i)})
            {
                const long long d = distance2(p, near);
                // The cheap distance test spares the costlier fits(), and the strict comparison
                // keeps the first of equally near points.
                if (d < bestDistance && fits(p))
                {
                    best = p;
                    bestDistance = d;
                }
            }
        if (best != Positions::None) return best;
    }
    // The caller gets no sign of failure: this point did not fit.
    return near;
}
}
