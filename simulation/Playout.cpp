#include "Playout.h"

#include "Enumerations.h"

namespace Clashmere
{
Playout::Playout(const GameState& initialState, std::shared_ptr<Player> playerOne, std::shared_ptr<Player> playerTwo,
                 int moveLimit)
    : _players{std::move(playerOne), std::move(playerTwo)}, _moveLimit(moveLimit), _state(initialState)
{
}

void Playout::play()
{
    for (int side = 0; side < 2; ++side) _chosenMoves[std::size_t(side)].reserve(std::size_t(_state.numUnits(side)));
    while (!_state.fightOver() && (_moveLimit == 0 || _turn < _moveLimit)) playTurn();
}

int Playout::chooseFor(int slot)
{
    Player& player = *_players[std::size_t(slot)];
    const int side = player.id();
    _state.generateMoves(_moveLists[std::size_t(side)], side);
    player.chooseMoves(_state, _moveLists[std::size_t(side)], _chosenMoves[std::size_t(side)]);
    return side;
}

void Playout::playTurn()
{
    // The players empty the lists they fill.
    const int toAct = _state.sideToAct();
    const int first = toAct == Players::Player_Two ? 1 : 0;
    const int side = chooseFor(first);
    // On a tie both sides choose from the same state, and the second side's moves take effect
    // first: a unit killed in this frame still carries out its own choice.
    if (toAct == Players::Player_Both) _state.makeMove(_chosenMoves[std::size_t(chooseFor(1 - first))]);
    _state.makeMove(_chosenMoves[std::size_t(side)]);

    _state.finishTurn();
    ++_turn;
}
}
