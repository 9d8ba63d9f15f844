#pragma once
// Everything one depth-first build-order search needs: the goal, the start state, and the switches
// that shape the search (repetitions, worker-first narrowing, supply bounding, the time limit of
// one call, the first bound and the actions that may be issued, in the order they are tried).
// A plain value; the smart search fills it and the stack search keeps its own copy.
#include "ActionType.h"
#include "Array.h"
#include "BuildOrderSearchGoal.h"
#include "GameState.h"
#include <cstdint>

namespace ZARN
{
class DFBB_BuildOrderSearchParameters
{
public:
    // The defaults: repetitions on (1 for every action), everything else off, no time limit, the
    // naive finish as the first bound, a goal of the race with nothing in it, the placeholder
    // state and no relevant actions.
    explicit DFBB_BuildOrderSearchParameters(RaceID race = Races::None);

    // How many times the action is issued in one search step, and from which total count on
    // (with increasing repetitions). Id and race checked.
    void setRepetitions(ActionType a, std::uint16_t repetitions);
    void setRepetitionThreshold(ActionType a, std::uint16_t threshold);
    std::uint16_t getRepetitions(ActionType a) const;
    std::uint16_t getRepetitionThreshold(ActionType a) const;

    RaceID race;
    bool useRepetitions = true;
    Vec<std::uint16_t, 64> repetitionValues = Vec<std::uint16_t, 64>(64, 1);
    // Repeat an action only once its total count has reached its threshold.
    bool useIncreasingRepetitions = false;
    Vec<std::uint16_t, 64> repetitionThresholds = Vec<std::uint16_t, 64>(64, 0);
    // Offer the worker alone when nothing can start before it, and not at all when something can.
    bool useAlwaysMakeWorkers = false;
    // Offer no supply provider while this many providers' worth of supply is free or coming.
    bool useSupplyBounding = false;
    double supplyBoundingThreshold = 1.0;
    double searchTimeLimit = 0;   // milliseconds per call; 0 = no limit
    // Write the search's trace (its first bound and each better solution) to standard output.
    bool printTrace = false;
    int initialUpperBound = 0;    // frames; 0 = the naive build order's finish
    BuildOrderSearchGoal goal;
    GameState initialState;
    ActionSet relevantActions;

private:
    void checkAction(ActionType a, const Vec<std::uint16_t, 64>& table, const char* idCondition) const;
};
}
