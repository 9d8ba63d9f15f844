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

// Whether a Zerg morph that stands for the action is finished; the earliest finish among those
// under way is folded into `firstFinish`. Out of line: only three actions have stand-ins.
[[gnu::noinline]] bool standInFinished(const UnitData& units, ActionType action, int& firstFinish)
{
    bool finished = false;
    for (ActionType type : zergStandIns(action))
    {
        if (units.getNumCompleted(type) > 0) finished = true;
        else if (units.getNumInProgress(type) > 0)
        {
            const int finish = units.getActionsInProgress().nextFinishTime(type);
            firstFinish = firstFinish < 0 ? finish : std::min(firstFinish, finish);
        }
    }
    return finished;
}

int chainFrom(const GameState& state, const PrerequisiteSet& list, int framesSoFar, std::uint64_t chain);

// The chain through one action that has none finished, from `framesSoFar` frames. The actions on
// the chain so far are one bit each (1 << id): an action is on a chain at most once. The action
// names a record for certain (a goal entry, a prerequisite, or checked by the caller).
int chainThrough(const GameState& state, ActionType action, int framesSoFar, std::uint64_t chain)
{
    const UnitData& units = state.getUnitData();
    const std::uint64_t bit = std::uint64_t(1) << action.ID();
    int firstFinish = -1;
    if (units.getActionsInProgress().underWayMask() & bit)
        firstFinish = units.getActionsInProgress().nextFinishTime(action);
    if (state.getRace() == Races::Zerg && (zergActionsWithStandIns() & bit) &&
        standInFinished(units, action, firstFinish))
        return framesSoFar;
    if (firstFinish >= 0) return framesSoFar + (firstFinish - state.getCurrentFrame());
    if (chain & bit) return framesSoFar;
    // With every prerequisite finished the chain ends right after this action's build.
    const ActionType::Figures& f = action.knownFigures();
    if (f.prerequisiteIds != 0 && (f.prerequisiteIds & ~units.finishedMask()) == 0) return framesSoFar + f.buildTime;
    return chainFrom(state, *f.prerequisites, framesSoFar + f.buildTime, chain | bit);
}

// The longest chain through the listed actions; a finished one ends its chain at once.
int chainFrom(const GameState& state, const PrerequisiteSet& list, int framesSoFar, std::uint64_t chain)
{
    const std::uint64_t finishedIds = state.getUnitData().finishedMask();
    int longest = 0;
    for (const ActionCount& entry : list)
    {
        const bool finished = finishedIds & (std::uint64_t(1) << entry.type.ID());
        longest = std::max(longest, finished ? framesSoFar : chainThrough(state, entry.type, framesSoFar, chain));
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
    int longest = 0;
    for (const auto& [action, wanted] : goal.goalEntries())
    {
        const bool finished = units.finishedMask() & (std::uint64_t(1) << action.ID());
        if (finished || units.getNumTotalOfKnown(action) >= wanted) continue;
        longest = std::max(longest, chainThrough(state, action, 0, 0));
    }
    return longest;
}

int longestPrerequisiteChain(const GameState& state, const PrerequisiteSet& list, int framesSoFar)
{
    for (const ActionCount& entry : list) entry.type.figures();   // each action checked once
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
