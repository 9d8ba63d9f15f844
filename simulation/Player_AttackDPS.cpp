/*
 * Ranks targets by damage per frame over current hit points; equal scores keep the target listed
 * first in the row.
 */
#include "Player_AttackDPS.h"

#include "Enumerations.h"
#include "ScriptedChoice.h"

namespace Clashmere
{
void Player_AttackDPS::chooseMoves(const GameState& state, const MoveList& moves, std::vector<UnitMove>& chosen)
{
    ScriptedChoice::Dps rule;
    ScriptedChoice::choose(state, moves, chosen, _id, rule, {true, false});
}

std::uint8_t Player_AttackDPS::modelId() const { return PlayerModels::AttackDPS; }
}
