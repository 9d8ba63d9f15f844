#pragma once
// Attacks as Player_NOKDPS and waits for its weapon while the nearest enemy is in range;
// when every target in range is already taken care of it steps away from the nearest enemy.
#include "Player.h"

namespace Clashmere
{
class Player_Kiter_NOKDPS final : public Player
{
public:
    using Player::Player;
    void chooseMoves(const GameState& state, const MoveList& moves, std::vector<UnitMove>& chosen) override;
    std::uint8_t modelId() const override;
};
}
