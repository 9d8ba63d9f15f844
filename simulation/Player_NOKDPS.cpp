/*
 * Builds a fresh overkill rule per call, because the damage it has counted against each enemy
 * holds for this call's choices only.
 */
#include "Player_NOKDPS.h"

#include "Enumerations.h"
#include "ScriptedChoice.h"

namespace Clashmere
{
void Player_NOKDPS::chooseMoves(const GameState& state, const MoveList& moves, std::vector<UnitMove>& chosen)
{
    ScriptedChoice::NoOverkillDps rule(state, _id ^ 1);
    ScriptedChoice::choose(state, moves, chosen, _id, rule, {true, false}, true);
}

std::uint8_t Player_NOKDPS::modelId() const { return PlayerModels::NOKDPS; }
}
