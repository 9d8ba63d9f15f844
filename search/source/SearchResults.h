#pragma once
// What a build-order search call leaves behind: the best build order found so far and the state it
// reaches, whether the search space is exhausted or the call stopped at its time limit, the bound,
// the nodes counted over all calls and the duration of the last call.
//
// `solved` and `solutionFound` are independent: a search that ran to its end without finding
// anything better than its first bound is solved without a solution.
#include "BuildOrder.h"
#include "GameState.h"
#include <cstdint>

namespace ZARN
{
struct SearchResults
{
    BuildOrder buildOrder;
    bool solved = false;          // the last call ran to the end of the search space
    bool timedOut = false;        // the last call stopped at its time limit; the search can go on
    bool solutionFound = false;   // some build order reaching the goal was recorded
    int upperBound = 0;           // finish frame of the best build order, or the first bound before one
    std::uint64_t nodesExpanded = 0;
    double timeElapsed = 0;       // milliseconds of the last call (during a call: up to its last solution)
    GameState finalState;         // the state at the end of `buildOrder`
};
}
