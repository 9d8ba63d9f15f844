/*
 * Draws once per row from the player's own generator, so a replay needs the same seed and the same
 * sequence of rows.
 */
#include "Player_Random.h"

#include "Enumerations.h"

namespace Clashmere
{
Player_Random::Player_Random(std::uint8_t side, std::uint32_t seed) : Player(side), _seed(seed), _random(seed) {}

void Player_Random::chooseMoves(const GameState&, const MoveList& moves, std::vector<UnitMove>& chosen)
{
    chosen.clear();
    for (int row = 0; row < moves.numRows(); ++row)
    {
        const auto draw = (unsigned long long)(_random());
        // Every row needs at least one move; a draw of 48271 over 5 moves picks index 1.
        const auto pick = (_rangeMin + draw % (unsigned long long)(_rangeMax - _rangeMin)) % (unsigned long long)moves.numMoves(row);
        chosen.push_back(moves.move(row, int(pick)));
    }
}

std::uint8_t Player_Random::modelId() const { return PlayerModels::Random; }
}
