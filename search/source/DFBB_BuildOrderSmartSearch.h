#pragma once
// The entry point of the build-order search. The caller gives a goal that holds only goal counts
// and a start state; the smart search bounds the search from them (maxima for depots, refineries,
// workers, supply providers, prerequisites and production buildings; the relevant actions and
// their try order; repetitions for large counts; worker-first narrowing and supply bounding) and
// runs the stack search one time slice per call, resuming it after each time-out. After every call
// the stack search's results are copied into `_results`.
//
// Supported races are Protoss and Terran. For Zerg the set-up only caps five buildings (Spawning
// Pool, Extractor, Lair, Spire, Hydralisk Den) at 1 and never raises the Hatchery's maximum above
// what stands, so goals that need any other building or research are not searched for usefully;
// the bot plans Zerg production by its own rules.
#include "BuildOrderSearchGoal.h"
#include "DFBB_BuildOrderSearchParameters.h"
#include "DFBB_BuildOrderStackSearch.h"
#include "GameState.h"
#include "SearchResults.h"

namespace ZARN
{
class DFBB_BuildOrderSmartSearch
{
public:
    explicit DFBB_BuildOrderSmartSearch(RaceID race);

    // Milliseconds for each further call (0 = no limit).
    void setTimeLimit(double milliseconds) { _searchTimeLimit = milliseconds; }
    // One time slice: resumes the search after a call that timed out, otherwise starts it afresh
    // from `_goal` and `_initialState`. A start state that was never set is a failed check.
    void search();
    // The bounded goal and the start state, with the search switches on, as a fresh search would
    // use them (for the naive fallback).
    DFBB_BuildOrderSearchParameters& prepareParameters();

    const SearchResults& getResults() const { return _results; }

    // Written by the caller before the first call: the goal (counts only; the maxima are given
    // here) and the start state.
    BuildOrderSearchGoal _goal;
    GameState _initialState;

private:
    void configureGoalAndParameters();
    int refineryLimit() const;
    int supplyProviderLimit() const;
    void limitPrerequisiteCounts();
    void allowPrerequisitesOf(ActionType action);
    void collectRelevantActions();
    void assignRepetitions();
    void switchSearchOn();
    int total(ActionType action) const { return _initialState.getUnitData().getNumTotal(action); }
    // Calls f with each action of the race whose bit (1 << id) is set, in id order.
    template <class F>
    void forEachAction(std::uint64_t ids, F&& f) const;

    RaceID _race;
    DFBB_BuildOrderSearchParameters _params;
    ActionSet _relevantActions;
    double _searchTimeLimit = 30;
    DFBB_BuildOrderStackSearch _stackSearch;
    SearchResults _results;
};
}
