#pragma once
// Attacks as Player_AttackDPS; between attacks kites as Player_Kiter.
#include "Player.h"

namespace Clashmere
{
class Player_KiterDPS final : public Player
{
public:
    using Player::Player;
    void chooseMoves(const GameState& state, const MoveList& moves, std::vector<UnitMove>& chosen) override;
    std::uint8_t modelId() const override;
};
}
