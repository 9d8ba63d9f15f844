#pragma once
// One legal build order toward a goal, made without any search: what is missing (the goal actions
// and their missing prerequisites, also those of goal actions we already have, a refinery when gas
// is needed, the units that Zerg morphs use up, workers, Terran host buildings for addons) is
// listed, ordered prerequisites first, and then issued greedily on a copy of the start state, with
// a supply provider put in front of every action that would not fit and workers in front of a
// building that needs more of them.
//
// Its finish is the depth-first search's first bound, and its build order the fallback when the
// search found nothing. Built on the stack, solved once.
#include "BuildOrder.h"
#include "BuildOrderSearchGoal.h"
#include "GameState.h"

namespace ZARN
{
class NaiveBuildOrderSearch
{
public:
    NaiveBuildOrderSearch(const GameState& state, const BuildOrderSearchGoal& goal);

    // The build order (kept once made). Empty when the state cannot progress or already meets the
    // goal; those two cases are not remembered and a further call looks again. A needed action
    // that the state refuses even with supply and workers in front of it is a failed check.
    const BuildOrder& solve();
    // The frame at which everything is finished once that build order is issued from the start
    // state (solving it first): the latest finish under way, 0 when nothing is.
    int finishFrame();

private:
    // The totals of the start state plus the build order being assembled.
    int totalWith(const BuildOrder& order, ActionType action) const;
    void addLostPrerequisites(PrerequisiteSet& wanted) const;
    void addMorphSources(BuildOrder& order) const;
    void addWorkers(BuildOrder& order) const;
    void addAddonHosts(BuildOrder& order) const;
    bool leavesNobodyMining(ActionType action) const;
    // Issues the action on the state and appends it to the result, first issuing the supply
    // providers and workers that it waits for.
    void issue(ActionType action, BuildOrder& result);

    GameState _state;
    BuildOrderSearchGoal _goal;
    BuildOrder _naiveBuildOrder;
    bool _solved = false;
};
}
