#pragma once
// Attacks the enemy in range with the fewest hit points; otherwise waits for its weapon
// when the nearest enemy is in range, or walks toward it.
#include "Player.h"

namespace Clashmere
{
class Player_AttackWeakest final : public Player
{
public:
    using Player::Player;
    void chooseMoves(const GameState& state, const MoveList& moves, std::vector<UnitMove>& chosen) override;
    std::uint8_t modelId() const override;
};
}
