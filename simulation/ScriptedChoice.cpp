#include "ScriptedChoice.h"

#include "Tables.h"

namespace Clashmere::ScriptedChoice
{
int moveToward(const MoveList& moves, int row, const Unit& unit, BWAPI::Position point, bool farthest)
{
    int chosen = -1;
    long long best = 0;
    const MoveList::Run steps = moves.steps(row);
    for (int i = steps.first; i < steps.end; ++i)
    {
        const UnitMove& move = moves.move(row, i);
        const BWAPI::Position d = unit.position() + moveDirection(move.index()) - point;
        const long long distance = (long long)d.x * d.x + (long long)d.y * d.y;
        if (chosen < 0 || (farthest ? distance > best : distance < best))
        {
            chosen = i;
            best = distance;
        }
    }
    return chosen;
}

int reloadIndex(const MoveList& moves, int row)
{
    for (int i = 0; i < moves.numMoves(row); ++i)
        if (moves.move(row, i).kind() == ActionKinds::RELOAD) return i;
    return -1;
}
}
