#pragma once
// Never attacks: every acting unit steps toward the centre of its side's live units.
#include "Player.h"

namespace Clashmere
{
class Player_Cluster final : public Player
{
public:
    using Player::Player;
    void chooseMoves(const GameState& state, const MoveList& moves, std::vector<UnitMove>& chosen) override;
    std::uint8_t modelId() const override;
};
}
