#include "ScriptedChoice.h"

#include <cstdlib>

namespace Clashmere::ScriptedChoice
{
int stepDirection(BWAPI::Position from, BWAPI::Position point, bool farthest)
{
    // The step e (left, right, down, up: 0 to 3) lands at a squared distance of
    // |v|^2 + 1 - 2 e.v from the point, v = point - from: the nearest step is the one along v's
    // larger component, the farthest the one against it. A tie between a horizontal and a
    // vertical step goes to the horizontal one, and a point at `from` itself to left.
    const long long x = (long long)point.x - from.x, y = (long long)point.y - from.y;
    if (std::llabs(x) >= std::llabs(y)) return (farthest ? x < 0 : x > 0) ? 1 : 0;
    return (farthest ? y < 0 : y > 0) ? 2 : 3;
}

int moveToward(const MoveList& moves, int row, const Unit& unit, BWAPI::Position point, bool farthest)
{
    const MoveList::Run steps = moves.steps(row);
    if (steps.first == steps.end) return -1;
    return steps.first + stepDirection(unit.position(), point, farthest);
}
}
