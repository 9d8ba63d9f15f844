#pragma once
// Bounds on the finish of a build-order search and the prerequisite expansion under the naive
// build order.
#include "ActionType.h"
#include "BuildOrderSearchGoal.h"
#include "GameState.h"

namespace ZARN
{
namespace Tools
{
// One bit per id (1 << id) of the Zerg actions that others stand in for: the Hatchery (a Lair or
// Hive), the Lair (a Hive) and the Spire (a Greater Spire).
inline std::uint64_t zergActionsWithStandIns()
{
    const ActionTypes::ZergMorphs& z = ActionTypes::zergMorphs;
    auto bit = [](ActionType a) { return std::uint64_t(1) << a.ID(); };
    return bit(z.hatchery) | bit(z.lair) | bit(z.spire);
}

// The finish frame of the naive build order toward the goal from the state (an upper bound for the
// search). The state is not changed.
int naiveFinishFrame(const GameState& state, const BuildOrderSearchGoal& goal);

// Frames that must still pass before the goal can be met, as far as prerequisite chains show: the
// longest chain of build times through the unmet goal actions that do not exist yet and their
// missing prerequisites. An action already finished or under way ends its chain (for Zerg a Lair
// or Hive stands for a Hatchery, a Hive for a Lair, a Greater Spire for a Spire).
int landmarkLowerBound(const GameState& state, const BuildOrderSearchGoal& goal);

// Appends to `output` every needed action, and recursively every direct prerequisite, that the
// state has neither finished nor under way, each once and before its own prerequisites; the
// refinery comes along when something needed costs gas and no refinery is finished.
void collectMissingPrerequisites(const GameState& state, const PrerequisiteSet& needed, PrerequisiteSet& output);

// The recursive part of the lower bound: the longest chain from the listed actions, starting from
// `framesSoFar` frames. An action met again on its own chain (a worker and its depot when neither
// exists) ends the chain there.
int longestPrerequisiteChain(const GameState& state, const PrerequisiteSet& list, int framesSoFar);
}
}
