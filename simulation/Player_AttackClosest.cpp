/*
 * Aims each unit at the nearest target in range through the shared choice loop; without one it
 * reloads or walks closer.
 */
#include "Player_AttackClosest.h"

#include "Enumerations.h"
#include "ScriptedChoice.h"

namespace Clashmere
{
void Player_AttackClosest::chooseMoves(const GameState& state, const MoveList& moves, std::vector<UnitMove>& chosen)
{
    ScriptedChoice::Closest rule;
    ScriptedChoice::choose(state, moves, chosen, _id, rule, {true, false});
}

std::uint8_t Player_AttackClosest::modelId() const { return PlayerModels::AttackClosest; }
}
