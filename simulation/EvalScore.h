#pragma once
// The score of a simulated fight for one side.

namespace Clashmere
{
struct EvalScore
{
    int _value = 0;
    int _numMoves = 0;   // the side's MOVE count at the end of a playout evaluation, else 0
};
}
