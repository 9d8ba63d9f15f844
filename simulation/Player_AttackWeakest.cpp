/*
 * Scores a target by its negated hit points, so fewest wins, and lets the shared loop reload or
 * approach when nothing is attackable.
 */
#include "Player_AttackWeakest.h"

#include "Enumerations.h"
#include "ScriptedChoice.h"

namespace Clashmere
{
void Player_AttackWeakest::chooseMoves(const GameState& state, const MoveList& moves, std::vector<UnitMove>& chosen)
{
    ScriptedChoice::Weakest rule;
    ScriptedChoice::choose(state, moves, chosen, _id, rule, {true, false});
}

std::uint8_t Player_AttackWeakest::modelId() const { return PlayerModels::AttackWeakest; }
}
