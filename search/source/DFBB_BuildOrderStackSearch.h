#pragma once
// The depth-first branch-and-bound build-order search: it finds the build order that reaches the
// goal from the start state in the fewest frames, trying the relevant actions of each state in
// their order and cutting every branch whose lower bound passes the best finish found so far. The
// first bound is the naive build order's finish + 1, so a build order as good as the naive one is
// still recorded.
//
// The search runs on an explicit stack of 100 levels, level i holding the state after the first i
// steps, so a call can stop at its time limit and the next call continue exactly where it stopped,
// with its bound, best build order and node count. A path has at most 99 steps: a state at the
// last level is tested against the goal but never expanded.
//
// The clock is read in one place, every NodesPerTimeCheck nodes. Inside the loop nothing is
// allocated but each level as the search first reaches it, made with room for the longest history
// a state at that level can hold.
#include "BuildOrder.h"
#include "DFBB_BuildOrderSearchParameters.h"
#include "DFBB_StackFrame.h"
#include "SearchResults.h"
#include "Stopwatch.h"
#include <array>
#include <cstdint>
#include <vector>

namespace ZARN
{
class DFBB_BuildOrderStackSearch
{
public:
    static constexpr int StackLevels = 100;
    // Often enough that a call ends within a small part of a millisecond past its limit.
    static constexpr std::uint64_t NodesPerTimeCheck = 16;

    explicit DFBB_BuildOrderStackSearch(const DFBB_BuildOrderSearchParameters& p);
    // Starts over with other parameters, as a new search would, keeping the stack's memory.
    void restart(const DFBB_BuildOrderSearchParameters& p);

    // One search call: starts the search, or continues it after a time-out; returns at once once
    // the space is exhausted. Only params.searchTimeLimit may change between calls. Failed checks
    // pass out as ZARNException and leave the search as it was at that moment.
    void search();

    DFBB_BuildOrderSearchParameters params;
    SearchResults results;

private:
    void runSearchLoop();
    // Counts a node and throws the integer 1 when the call's time is up.
    void countNode();
    bool outOfTime();
    // The legal actions of the level's state and its lower bound; the level starts at its first
    // action.
    void expand(DFBB_StackFrame& frame);
    void collectLegalActions(const GameState& state, ActionSet& out, std::array<int, ActionSet::Capacity>& starts) const;
    // The worker-first narrowing of the offered actions, which works out their start frames.
    void narrowToWorkerFirst(const GameState& state, ActionSet& out, std::array<int, ActionSet::Capacity>& starts) const;
    // The goal's and the parameters' figures of the relevant actions, read into one table by the
    // first call.
    void readLimits();
    std::uint16_t repetitionsFor(const GameState& state, ActionType action) const;
    void recordSolution(const GameState& state);

    // Per action id: its goal count and maximum, its repetitions (1 without repetitions), the
    // total from which it repeats (0 without increasing repetitions) and the units it produces.
    struct ActionLimits
    {
        std::uint16_t goal = 0;
        std::uint16_t max = 0;
        std::uint16_t repetitions = 1;
        std::uint16_t threshold = 0;
        std::uint16_t produced = 1;
    };
    // Per relevant action, in their order, what the counts test of every node reads: the total
    // below which it is offered (the smaller of goal and maximum that are set; 0 when neither is,
    // so that it is never offered), its units per step (for its total) and its build time (for the
    // bound of a level).
    struct Offer
    {
        ActionType action;
        std::uint16_t offeredBelow = 0;
        std::uint16_t produced = 1;
        int buildTime = 0;
    };

    Stopwatch timer;
    std::array<ActionLimits, ActionType::MaxActionsPerRace> limits;
    std::array<Offer, ActionSet::Capacity> offers;
    // Grows a level at a time as the search goes deeper, up to StackLevels (room for all of them
    // is reserved at once).
    std::vector<DFBB_StackFrame> stack;
    // The start state's history and the most actions one step issues: a state at level i holds at
    // most initialHistory + i * maxRepetitions history entries.
    std::size_t initialHistory = 0;
    std::size_t maxRepetitions = 1;
    int depth = 0;
    bool firstSearch = true;
};
}
