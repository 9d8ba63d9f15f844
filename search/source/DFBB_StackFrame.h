#pragma once
// One level of the depth-first search's explicit stack: the state after the steps above it, the
// actions that may be tried from it and how far the trying has come.
#include "ActionType.h"
#include "GameState.h"
#include <array>
#include <cstddef>
#include <cstdint>

namespace ZARN
{
struct DFBB_StackFrame
{
    DFBB_StackFrame() = default;
    // A level made as the search first reaches it, from the state it is to hold, with room for
    // the longest history any state at this level can have.
    DFBB_StackFrame(const GameState& s, std::size_t historyRoom)
    {
        state.reserveHistory(historyRoom);
        state = s;
    }

    int nextIndex = 0;                // index into legalActions of the action tried now
    GameState state;
    ActionSet legalActions;           // in the order they are tried
    // The earliest start frame in `state` of each of legalActions, UnknownStart until worked out
    // (the worker-first narrowing works out some of them, the bound the rest as they are tried,
    // and the issue of the action starts from it).
    static constexpr int UnknownStart = -1;
    std::array<int, ActionSet::Capacity> startFrames;
    ActionType action = ActionTypes::None;
    std::uint16_t repetitions = 1;    // how many times `action` is to be issued in this step
    std::uint16_t repetitionsDone = 0;   // how many times it was issued on the next level's state
    // The state's frame plus its landmark lower bound, worked out once when the level is expanded
    // (it does not depend on the action tried).
    int landmarkEstimate = 0;
};
}
