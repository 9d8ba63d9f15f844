#pragma once
// Attacks the enemy in range with the most damage per frame for each hit point it has left
// after the attacks already given this frame, and sends no attack to a target those attacks
// already kill; otherwise waits for its weapon when the nearest enemy is in range, or walks
// toward it. Units that are no detectors ignore undetected cloaked enemies when they pick the
// nearest one. The bot plays both sides of its simulations with this player.
#include "Player.h"

namespace Clashmere
{
class Player_NOKDPS final : public Player
{
public:
    using Player::Player;
    void chooseMoves(const GameState& state, const MoveList& moves, std::vector<UnitMove>& chosen) override;
    std::uint8_t modelId() const override;
};
}
