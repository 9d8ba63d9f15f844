#include "DFBB_BuildOrderStackSearch.h"
#include "Tools.h"
#include <algorithm>
#include <cstdio>

namespace ZARN
{
namespace
{
const int TimeOut = 1;   // thrown when the call's time is up, caught by the search call
}

DFBB_BuildOrderStackSearch::DFBB_BuildOrderStackSearch(const DFBB_BuildOrderSearchParameters& p)
    : params(p), stack(StackLevels)
{
}

void DFBB_BuildOrderStackSearch::search()
{
    timer.start();
    if (results.solved) return;

    if (firstSearch)
    {
        const int bound = params.initialUpperBound != 0 ? params.initialUpperBound
                                                         : Tools::naiveFinishFrame(params.initialState, params.goal);
        results.upperBound = bound + 1;
        stack[0].state = params.initialState;
        firstSearch = false;
        if (params.printTrace) std::printf("Upper bound is: %d\n", results.upperBound);
    }

    try
    {
        runSearchLoop();
        results.timedOut = false;
    }
    catch (int signal)
    {
        if (signal != TimeOut) throw;
        results.timedOut = true;
    }

    results.solved = !results.timedOut;
    results.timeElapsed = timer.getElapsedTimeInMilliSec();
}

void DFBB_BuildOrderStackSearch::countNode()
{
    ++results.nodesExpanded;
    if (outOfTime()) throw TimeOut;
}

bool DFBB_BuildOrderStackSearch::outOfTime()
{
    if (params.searchTimeLimit == 0) return false;
    if (results.nodesExpanded % NodesPerTimeCheck != 0) return false;
    return timer.getElapsedTimeInMilliSec() > params.searchTimeLimit;
}

void DFBB_BuildOrderStackSearch::expand(DFBB_StackFrame& frame)
{
    collectLegalActions(frame.state, frame.legalActions);
    frame.nextIndex = 0;
    frame.landmarkEstimate = frame.state.getCurrentFrame() + Tools::landmarkLowerBound(frame.state, params.goal);
}

void DFBB_BuildOrderStackSearch::undoStep(DFBB_StackFrame& frame)
{
    for (int i = 0; i < frame.repetitionsDone; ++i) buildOrder.removeLast();
}

// The levels are worked through in place: `depth` is the level being tried, the level below it
// receives the state after the step. Backtracking only moves `depth`.
void DFBB_BuildOrderStackSearch::runSearchLoop()
{
    countNode();
    expand(stack[depth]);

    while (true)
    {
        DFBB_StackFrame& frame = stack[depth];
        if (frame.nextIndex >= int(frame.legalActions.size()))
        {
            if (depth == 0) return;
            --depth;
            undoStep(stack[depth]);
            ++stack[depth].nextIndex;
            continue;
        }

        const ActionType action = frame.legalActions[frame.nextIndex];
        frame.action = action;
        const int estimate =
            std::max(frame.landmarkEstimate, frame.state.earliestStartFrame(action) + action.buildTime());
        if (estimate > results.upperBound)
        {
            ++frame.nextIndex;
            continue;
        }

        const std::uint16_t REPETITIONS = repetitionsFor(frame.state, action);
        ZARN_ASSERT(REPETITIONS > 0, "Can't have zero repetitions!");
        frame.repetitions = REPETITIONS;

        DFBB_StackFrame& child = stack[depth + 1];
        child.state = frame.state;
        frame.repetitionsDone = 0;
        // The first issue needs no test: the action was offered as legal in this very state.
        while (frame.repetitionsDone < frame.repetitions &&
               (frame.repetitionsDone == 0 || child.state.isLegal(action)))
        {
            buildOrder.add(action);
            child.state.issueAction(action);
            ++frame.repetitionsDone;
        }

        // A state that meets the goal is a leaf, and so is one at the last level of the stack.
        const bool goalMet = params.goal.isMetBy(child.state);
        if (goalMet) recordSolution(child.state);
        if (goalMet || depth + 1 == StackLevels - 1)
        {
            undoStep(frame);
            ++frame.nextIndex;
            continue;
        }

        ++depth;
        countNode();
        expand(stack[depth]);
    }
}

void DFBB_BuildOrderStackSearch::collectLegalActions(const GameState& state, ActionSet& out) const
{
    const UnitData& units = state.getUnitData();
    out.clear();
    for (ActionType action : params.relevantActions)
    {
        if (!state.isLegal(action)) continue;
        const int n = units.getNumTotal(action);
        const int g = params.goal.getGoal(action);
        const int m = params.goal.getGoalMax(action);
        if (g > 0 && n >= g) continue;
        if (g == 0 && m == 0) continue;
        if (m > 0 && n >= m) continue;
        out.push_back(action);
    }

    const RaceID race = state.getRace();
    if (params.useSupplyBounding)
    {
        // Signed: with more supply used than there is (and coming), a provider stays on offer.
        const int free = units.getMaxSupply() - units.getCurrentSupply() + units.getSupplyInProgress();
        const ActionType provider = ActionTypes::SupplyProviderOf(race);
        const int limit = int(provider.supplyProvided() * params.supplyBoundingThreshold);
        if (free >= limit) out.remove(provider);
    }

    const ActionType worker = ActionTypes::WorkerOf(race);
    if (params.useAlwaysMakeWorkers && out.contains(worker))
    {
        const int workerStart = state.earliestStartFrame(worker);
        ActionSet sameFrame;
        for (ActionType action : out)
        {
            const int start = action == worker ? workerStart : state.earliestStartFrame(action);
            if (start < workerStart)
            {
                out.remove(worker);
                return;
            }
            if (start == workerStart) sameFrame.push_back(action);
        }
        // Nothing starts before the worker: what starts with it stays beside it.
        out = sameFrame;
    }
}

std::uint16_t DFBB_BuildOrderStackSearch::repetitionsFor(const GameState& state, ActionType action) const
{
    std::uint16_t r = params.useRepetitions ? params.getRepetitions(action) : 1;
    const int total = state.getUnitData().getNumTotal(action);
    if (params.useIncreasingRepetitions && total < params.getRepetitionThreshold(action)) r = 1;

    const int goal = params.goal.getGoal(action);
    const int cap = goal != 0 ? goal : params.goal.getGoalMax(action);
    if (cap == 0) return r;
    return std::uint16_t(std::clamp(cap - total, 0, int(r)));
}

void DFBB_BuildOrderStackSearch::recordSolution(const GameState& state)
{
    const int finish = state.getUnitData().getActionsInProgress().lastFinishTime();
    if (finish >= results.upperBound) return;

    results.upperBound = finish;
    results.solutionFound = true;
    results.timeElapsed = timer.getElapsedTimeInMilliSec();
    results.finalState = state;
    results.buildOrder = buildOrder;

    if (params.printTrace)
    {
        std::printf("%12d%14llu%12.2lf       ", results.upperBound,
                    static_cast<unsigned long long>(results.nodesExpanded), results.timeElapsed);
        results.buildOrder.print();
        std::printf("\n");
    }
}
}
