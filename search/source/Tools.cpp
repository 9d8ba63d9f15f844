#include "Tools.h"
#include "NaiveBuildOrderSearch.h"
#include <algorithm>

namespace ZARN
{
namespace Tools
{
namespace
{
// The Zerg morphs that stand for an action as a prerequisite.
Vec<ActionType, 2> zergStandIns(ActionType action)
{
    const ActionTypes::ZergMorphs& z = ActionTypes::zergMorphs;
    Vec<ActionType, 2> types;
    if (action == z.hatchery)
    {
        types.push_back(z.lair);
        types.push_back(z.hive);
    }
    else if (action == z.lair) types.push_back(z.hive);
    else if (action == z.spire) types.push_back(z.greaterSpire);
    return types;
}

// The actions on the chain so far are one bit each (1 << id): an action is on a chain at most once.
int chainFrom(const GameState& state, const PrerequisiteSet& list, int framesSoFar, std::uint64_t chain)
{
    const UnitData& units = state.getUnitData();
    const std::uint64_t finishedIds = units.finishedMask();
    const std::uint64_t underWayIds = units.getActionsInProgress().underWayMask();
    const bool zerg = state.getRace() == Races::Zerg;
    int longest = 0;
    for (const ActionCount& entry : list)
    {
        const std::uint64_t bit = std::uint64_t(1) << entry.type.ID();
        // Finished ends the chain at once.
        if (finishedIds & bit)
        {
            longest = std::max(longest, framesSoFar);
            continue;
        }
        bool finished = false;
        int firstFinish = -1;
        if (underWayIds & bit) firstFinish = units.getActionsInProgress().nextFinishTime(entry.type);
        if (zerg)
            for (ActionType type : zergStandIns(entry.type))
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
        else if (!finished && !(chain & bit))
        {
            // With every prerequisite finished the chain ends right after this action's build.
            const ActionType::Figures& f = entry.type.figures();
            if (f.prerequisiteIds != 0 && (f.prerequisiteIds & ~finishedIds) == 0) frames = framesSoFar + f.buildTime;
            else frames = chainFrom(state, *f.prerequisites, framesSoFar + f.buildTime, chain | bit);
        }
        longest = std::max(longest, frames);
    }
    return longest;
}
}

int naiveFinishFrame(const GameState& state, const BuildOrderSearchGoal& goal)
{
    NaiveBuildOrderSearch naive(state, goal);
    return naive.finishFrame();
}

int landmarkLowerBound(const GameState& state, const BuildOrderSearchGoal& goal)
{
    // An action with some finished adds no chain (0 frames), so only the others are followed.
    const UnitData& units = state.getUnitData();
    PrerequisiteSet unmet;
    for (const auto& [action, wanted] : goal.goalEntries())
    {
        const bool finished = units.finishedMask() & (std::uint64_t(1) << action.ID());
        if (!finished && units.getNumTotal(action) < wanted) unmet.push_back({action, 1});
    }
    if (unmet.isEmpty()) return 0;
    return longestPrerequisiteChain(state, unmet, 0);
}

int longestPrerequisiteChain(const GameState& state, const PrerequisiteSet& list, int framesSoFar)
{
    return chainFrom(state, list, framesSoFar, 0);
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
