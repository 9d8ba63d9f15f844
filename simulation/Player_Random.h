#pragma once
// Picks a move of each row at random. The caller gives the seed, so that a fight can be replayed;
// the player keeps its own generator and leaves the C library's one alone.
#include "Player.h"

#include <climits>
#include <random>

namespace Clashmere
{
class Player_Random final : public Player
{
public:
    Player_Random(std::uint8_t side, std::uint32_t seed);
    void chooseMoves(const GameState& state, const MoveList& moves, std::vector<UnitMove>& chosen) override;
    std::uint8_t modelId() const override;
    std::uint32_t seed() const { return _seed; }

private:
    std::uint32_t _seed;
    int _rangeMin = 0;
    int _rangeMax = INT_MAX;
    std::minstd_rand _random;
};
}
