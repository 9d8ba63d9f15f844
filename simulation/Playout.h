#pragma once
// Plays a simulated fight to its end between two scripted players, from a copy of a state: turn
// after turn the side whose units act first (both on a tie) generates its moves, its player
// chooses and the moves are applied, until the fight is over or the turn limit is reached.
//
// A playout is large (two full move lists and a state) and lives for one simulation.
#include "GameState.h"
#include "MoveList.h"
#include "Player.h"

#include <array>
#include <memory>
#include <vector>

namespace Clashmere
{
class Playout
{
public:
    // `moveLimit` is the most turns to play; 0 plays until the fight is over.
    Playout(const GameState& initialState, std::shared_ptr<Player> playerOne, std::shared_ptr<Player> playerTwo,
            int moveLimit);

    void play();

    // The state of the fight: the end state after play.
    const GameState& state() const { return _state; }
    int turnsPlayed() const { return _turn; }

private:
    void playTurn();
    // The player in the slot generates and chooses the moves of its side; answers the side. Slot 0
    // chooses first unless side 1's first action is earlier.
    int chooseFor(int slot);

    std::array<std::shared_ptr<Player>, 2> _players;
    int _turn = 0;
    int _moveLimit;
    GameState _state;
    std::array<MoveList, 2> _moveLists;
    std::array<std::vector<UnitMove>, 2> _chosenMoves;
};
}
