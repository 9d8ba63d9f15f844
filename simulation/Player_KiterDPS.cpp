/*
 * Joins the damage-per-hit-point target rule to the kiting fallback, so a unit in range steps back
 * whenever it has no attack.
 */
#include "Player_KiterDPS.h"

#include "Enumerations.h"
#include "ScriptedChoice.h"

namespace Clashmere
{
void Player_KiterDPS::chooseMoves(const GameState& state, const MoveList& moves, std::vector<UnitMove>& chosen)
{
    ScriptedChoice::Dps rule;
    ScriptedChoice::choose(state, moves, chosen, _id, rule, {false, true});
}

std::uint8_t Player_KiterDPS::modelId() const { return PlayerModels::KiterDPS; }
}
