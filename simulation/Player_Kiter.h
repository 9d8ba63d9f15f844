#pragma once
// Attacks the nearest enemy in range; between attacks steps away from the nearest enemy
// while it is in range, and walks toward it otherwise.
#include "Player.h"

namespace Clashmere
{
class Player_Kiter final : public Player
{
public:
    using Player::Player;
    void chooseMoves(const GameState& state, const MoveList& moves, std::vector<UnitMove>& chosen) override;
    std::uint8_t modelId() const override;
};
}
