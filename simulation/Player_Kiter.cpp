/*
 * Pairs the nearest-target rule with the kiting fallback: no RELOAD is preferred, so units in
 * range back off between attacks.
 */
#include "Player_Kiter.h"

#include "Enumerations.h"
#include "ScriptedChoice.h"

namespace Clashmere
{
void Player_Kiter::chooseMoves(const GameState& state, const MoveList& moves, std::vector<UnitMove>& chosen)
{
    ScriptedChoice::Closest rule;
    ScriptedChoice::choose(state, moves, chosen, _id, rule, {false, true});
}

std::uint8_t Player_Kiter::modelId() const { return PlayerModels::Kiter; }
}
