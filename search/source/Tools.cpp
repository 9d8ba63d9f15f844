#include "Tools.h"
#include "NaiveBuildOrderSearch.h"
#include <algorithm>

namespace ZARN
{
namespace Tools
{
namespace
{
// The action itself and, for Zerg, the morphs that stand for it as a prerequisite.
Vec<ActionType, 3> standIns(ActionType action)
{
    static const ActionType hatchery = ActionTypes::FromName("Zerg_Hatchery");
    static const ActionType lair = ActionTypes::FromName("Zerg_Lair");
    static const ActionType hive = ActionTypes::FromName("Zerg_Hive");
    static const ActionType spire = ActionTypes::FromName("Zerg_Spire");
    static const ActionType greaterSpire = ActionTypes::FromName("Zerg_Greater_Spire");

    Vec<ActionType, 3> types;
    types.push_back(action);
    if (action == hatchery)
    {
        types.push_back(lair);
        types.push_back(hive);
    }
    else if (action == lair) types.push_back(hive);
    else if (action == spire) types.push_back(greaterSpire);
    return types;
}

int chainFrom(const GameState& state, const PrerequisiteSet& list, int framesSoFar, ActionSet& chain)
{
    const UnitData& units = state.getUnitData();
    int longest = 0;
    for (const ActionCount& entry : list)
    {
        bool finished = false;
        int firstFinish = -1;
        for (ActionType type : standIns(entry.type))
        {
            if (units.getNumCompleted(type) > 0) finished = true;
            else if (units.getNumInProgress(type) > 0)
            {
                const int finish = units.getActionsInProgress().nextFinishTime(type);
                firstFinish = firstFinish < 0 ? finish : std::min(firstFinish, finish);
            }
        }

        int frames = framesSoFar;
        if (!finished && firstFinish >= 0) frames = framesSoFar + (firstFinish - state.getCurrentFrame());
        else if (!finished && !chain.contains(entry.type))
        {
            chain.push_back(entry.type);
            frames = chainFrom(state, entry.type.getPrerequisites(), framesSoFar + entry.type.buildTime(), chain);
            chain.pop_back();
        }
        longest = std::max(longest, frames);
    }
    return longest;
}
}

int naiveFinishFrame(const GameState& state, const BuildOrderSearchGoal& goal)
{
    NaiveBuildOrderSearch naive(state, goal);
    return naive.solve().completionFrame(state);
}

int landmarkLowerBound(const GameState& state, const BuildOrderSearchGoal& goal)
{
    PrerequisiteSet unmet;
    for (ActionType action : ActionTypes::GetAllActionTypes(state.getRace()))
    {
        const int wanted = goal.getGoal(action);
        if (wanted > 0 && state.getUnitData().getNumTotal(action) < wanted) unmet.push_back({action, 1});
    }
    return longestPrerequisiteChain(state, unmet, 0);
}

int longestPrerequisiteChain(const GameState& state, const PrerequisiteSet& list, int framesSoFar)
{
    ActionSet chain;
    return chainFrom(state, list, framesSoFar, chain);
}

void collectMissingPrerequisites(const GameState& state, const PrerequisiteSet& needed, PrerequisiteSet& output)
{
    const UnitData& units = state.getUnitData();
    PrerequisiteSet wanted = needed;
    const ActionType refinery = ActionTypes::RefineryOf(state.getRace());
    if (!wanted.contains(refinery) && units.getNumCompleted(refinery) == 0 && !output.contains(refinery))
    {
        const bool needsGas =
            std::any_of(wanted.begin(), wanted.end(), [](const ActionCount& e) { return e.type.gasPrice() > 0; });
        if (needsGas) wanted.push_back({refinery, 1});
    }

    for (const ActionCount& entry : wanted)
    {
        if (output.contains(entry.type) || units.getNumCompleted(entry.type) > 0 ||
            units.getNumInProgress(entry.type) > 0)
            continue;
        output.push_back({entry.type, 1});
        collectMissingPrerequisites(state, entry.type.getPrerequisites(), output);
    }
}
}
}
