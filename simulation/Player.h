#pragma once
// A scripted player: for one side and one moment of a fight it picks, for every acting unit, one
// of the moves the state generated. Players read the state and never change it.
//
// Players are held by shared pointers made from their concrete class, which destroy them
// through that class; the base destructor is therefore protected and not virtual.
#include "GameState.h"
#include "MoveList.h"
#include "UnitMove.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Clashmere
{
class Player
{
public:
    explicit Player(std::uint8_t side) : _id(side) {}

    // Empties `chosen`, then appends exactly one move per row of `moves`, row 0 first, each one
    // of that row's moves.
    virtual void chooseMoves(const GameState& state, const MoveList& moves, std::vector<UnitMove>& chosen) = 0;
    // The player's PlayerModels id.
    virtual std::uint8_t modelId() const = 0;

    // The side whose units the player commands.
    std::uint8_t id() const { return _id; }

protected:
    ~Player() = default;
    Player(const Player&) = default;
    Player& operator=(const Player&) = default;

    std::uint8_t _id;
};

// A new player of the model for the side. AttackClosest, Kiter, Random, AttackWeakest, AttackDPS,
// KiterDPS, Kiter_NOKDPS and Cluster give their class; every other id gives NOKDPS. `seed` seeds
// the Random model, so that a fight with random players can be replayed.
std::shared_ptr<Player> makePlayer(int side, int model, std::uint32_t seed = 0);
}
