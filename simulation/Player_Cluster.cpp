/*
 * Averages the positions of the side's units once per call, then steps every row toward that one
 * point.
 */
#include "Player_Cluster.h"

#include "Enumerations.h"
#include "ScriptedChoice.h"

namespace Clashmere
{
void Player_Cluster::chooseMoves(const GameState& state, const MoveList& moves, std::vector<UnitMove>& chosen)
{
    chosen.clear();

    BWAPI::Position centre;
    const int count = state.numUnits(_id);
    if (count > 0)
    {
        long long x = 0, y = 0;
        for (int u = 0; u < count; ++u)
        {
            x += state.getUnit(_id, u).position().x;
            y += state.getUnit(_id, u).position().y;
        }
        // Fractions are cut toward zero: x of 100 and 201 sum to 301, times 0.5 is 150.5, so the
        // centre is at 150.
        const float share = 1.0f / float(count);
        centre = BWAPI::Position(int(float(x) * share), int(float(y) * share));
    }

    for (int row = 0; row < moves.numRows(); ++row)
    {
        // A row without a MOVE answers -1 and falls back to its first move.
        const int move = ScriptedChoice::moveToward(moves, row, state.getUnit(_id, row), centre);
        chosen.push_back(moves.move(row, move < 0 ? 0 : move));
    }
}

std::uint8_t Player_Cluster::modelId() const { return PlayerModels::Cluster; }
}
