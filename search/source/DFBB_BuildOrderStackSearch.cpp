#include "DFBB_BuildOrderStackSearch.h"
#include "Tools.h"
#include <algorithm>
#include <climits>
#include <cstdio>

namespace ZARN
{
namespace
{
const int TimeOut = 1;   // thrown when the call's time is up, caught by the search call
}

DFBB_BuildOrderStackSearch::DFBB_BuildOrderStackSearch(const DFBB_BuildOrderSearchParameters& p) : params(p)
{
    stack.reserve(StackLevels);
    stack.emplace_back();
}

void DFBB_BuildOrderStackSearch::restart(const DFBB_BuildOrderSearchParameters& p)
{
    params = p;
    results = SearchResults();
    depth = 0;
    firstSearch = true;
}

// Only the relevant actions' entries are read (the counts and the repetitions of the actions
// offered), so only those are filled, each from the goal race's action of its id; an action of
// another race is never offered.
void DFBB_BuildOrderStackSearch::readLimits()
{
    const RaceID race = params.goal.getRace();
    const std::size_t actions = race == Races::None ? 0 : ActionTypes::GetAllActionTypes(race).size();
    maxRepetitions = 1;
    for (std::uint32_t i = 0; i < params.relevantActions.size(); ++i)
    {
        const ActionType relevant = params.relevantActions[i];
        ActionLimits& l = limits[relevant.ID()];
        Offer& o = offers[i];
        l = ActionLimits();
        o = Offer{relevant};
        if (relevant.ID() >= actions) continue;
        const ActionType action(race, relevant.ID());
        l.goal = params.goal.getGoal(action);
        l.max = params.goal.getGoalMax(action);
        if (params.useRepetitions) l.repetitions = params.getRepetitions(action);
        if (params.useIncreasingRepetitions) l.threshold = params.getRepetitionThreshold(action);
        l.produced = action.numberProduced();
        maxRepetitions = std::max<std::size_t>(maxRepetitions, l.repetitions);
        o.offeredBelow = l.goal == 0 ? l.max : l.max == 0 ? l.goal : std::min(l.goal, l.max);
        o.produced = l.produced;
        o.buildTime = action.buildTime();
    }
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
        initialHistory = params.initialState.getActionsPerformed().size();
        readLimits();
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

// A level whose every action the bound cuts offers none: nothing is tried from it, so the bound
// cannot move while it is worked through, and which actions would have been offered does not
// matter. The landmark estimate cuts them all when it passes the bound, and so does the frame plus
// the shortest build time among the actions whose counts allow them.
void DFBB_BuildOrderStackSearch::expand(DFBB_StackFrame& frame)
{
    frame.nextIndex = 0;
    frame.landmarkEstimate = frame.state.getCurrentFrame() + Tools::landmarkLowerBound(frame.state, params.goal);
    frame.legalActions.clear();
    if (frame.landmarkEstimate > results.upperBound) return;
    collectLegalActions(frame.state, frame.legalActions, frame.startFrames);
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
            ++stack[depth].nextIndex;
            continue;
        }

        const ActionType action = frame.legalActions[frame.nextIndex];
        frame.action = action;
        // The bound: the level's landmark estimate and the action's finish if started at its
        // earliest. No start comes before the state's frame, so the start is worked out only when
        // the other two leave the action inside the bound.
        const int buildTime = action.buildTime();
        int& start = frame.startFrames[std::size_t(frame.nextIndex)];
        const bool outside = frame.landmarkEstimate > results.upperBound ||
                             frame.state.getCurrentFrame() + buildTime > results.upperBound;
        if (!outside && start == DFBB_StackFrame::UnknownStart) start = frame.state.earliestStartFrameOwn(action);
        if (outside || start + buildTime > results.upperBound)
        {
            ++frame.nextIndex;
            continue;
        }

        const std::uint16_t REPETITIONS = repetitionsFor(frame.state, action);
        ZARN_ASSERT(REPETITIONS > 0, "Can't have zero repetitions!");
        frame.repetitions = REPETITIONS;

        // The level below is made from this state the first time the search reaches it (room
        // for every level is reserved, so references to the levels stay valid); a step issues
        // at most maxRepetitions actions, so its history never grows past the room it gets.
        if (depth + 1 == int(stack.size()))
            stack.emplace_back(frame.state, initialHistory + std::size_t(depth + 1) * maxRepetitions);
        else stack[std::size_t(depth) + 1].state = frame.state;
        DFBB_StackFrame& child = stack[std::size_t(depth) + 1];
        frame.repetitionsDone = 0;
        // The first issue needs no test: the action was offered as legal in this very state, and
        // its start is known.
        while (frame.repetitionsDone < frame.repetitions &&
               (frame.repetitionsDone == 0 || child.state.isLegalOwn(action)))
        {
            child.state.issueLegalAction(action,
                                         frame.repetitionsDone == 0 ? start : child.state.earliestStartFrameOwn(action));
            ++frame.repetitionsDone;
        }

        // A state that meets the goal is a leaf, and so is one at the last level of the stack.
        const bool goalMet = params.goal.isMetBy(child.state);
        if (goalMet) recordSolution(child.state);
        if (goalMet || depth + 1 == StackLevels - 1)
        {
            ++frame.nextIndex;
            continue;
        }

        ++depth;
        countNode();
        expand(stack[depth]);
    }
}

void DFBB_BuildOrderStackSearch::collectLegalActions(const GameState& state, ActionSet& out,
                                                     std::array<int, ActionSet::Capacity>& starts) const
{
    const UnitData& units = state.getUnitData();
    // The counts first, cheaper than the legality test (both must pass), and without a branch on
    // them: they change from state to state. The candidates are kept as their places in the list.
    std::uint8_t counted[ActionSet::Capacity];
    std::uint32_t candidates = 0;
    int shortestBuild = INT_MAX;
    const std::uint32_t relevant = params.relevantActions.size();
    for (std::uint32_t i = 0; i < relevant; ++i)
    {
        const Offer& o = offers[i];
        const int n = units.getNumCompleted(o.action) + units.getNumInProgress(o.action) * o.produced;
        const bool offered = n < o.offeredBelow;
        counted[candidates] = std::uint8_t(i);
        candidates += offered ? 1 : 0;
        shortestBuild = std::min(shortestBuild, offered ? o.buildTime : INT_MAX);
    }
    out.clear();
    if (candidates == 0 || state.getCurrentFrame() + shortestBuild > results.upperBound) return;
    for (std::uint32_t i = 0; i < candidates; ++i)
    {
        const ActionType action = offers[counted[i]].action;
        if (!state.isLegalOwn(action)) continue;
        starts[out.size()] = DFBB_StackFrame::UnknownStart;
        out.push_back(action);
    }

    if (params.useSupplyBounding)
    {
        // Signed: with more supply used than there is (and coming), a provider stays on offer.
        const int free = units.getMaxSupply() - units.getCurrentSupply() + units.getSupplyInProgress();
        const ActionType provider = ActionTypes::SupplyProviderOf(state.getRace());
        const int limit = int(provider.supplyProvided() * params.supplyBoundingThreshold);
        if (free >= limit) out.remove(provider);
    }
    if (params.useAlwaysMakeWorkers) narrowToWorkerFirst(state, out, starts);
}

void DFBB_BuildOrderStackSearch::narrowToWorkerFirst(const GameState& state, ActionSet& out,
                                                     std::array<int, ActionSet::Capacity>& starts) const
{
    const ActionType worker = ActionTypes::WorkerOf(state.getRace());
    std::uint32_t workerIndex = 0;
    while (workerIndex < out.size() && out[workerIndex] != worker) ++workerIndex;
    if (workerIndex == out.size()) return;

    const int workerStart = state.earliestStartFrameOwn(worker);
    for (std::uint32_t i = 0; i < out.size(); ++i)
    {
        const int start = out[i] == worker ? workerStart : state.earliestStartFrameOwn(out[i]);
        starts[i] = start;
        if (start < workerStart)
        {
            // Something starts before the worker: the worker goes, the others stay with the
            // starts worked out so far.
            for (std::uint32_t j = workerIndex; j + 1 < out.size(); ++j) starts[j] = starts[j + 1];
            out.removeByShift(workerIndex);
            return;
        }
    }

    // Nothing starts before the worker: what starts with it stays beside it.
    std::uint32_t kept = 0;
    for (std::uint32_t i = 0; i < out.size(); ++i)
    {
        if (starts[i] != workerStart) continue;
        out[kept] = out[i];
        starts[kept++] = workerStart;
    }
    while (out.size() > kept) out.pop_back();
}

std::uint16_t DFBB_BuildOrderStackSearch::repetitionsFor(const GameState& state, ActionType action) const
{
    const ActionLimits& l = limits[action.ID()];
    std::uint16_t r = l.repetitions;
    const UnitData& units = state.getUnitData();
    const int total = units.getNumCompleted(action) + units.getNumInProgress(action) * l.produced;
    if (total < l.threshold) r = 1;

    const int cap = l.goal != 0 ? l.goal : l.max;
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
    // The path is the levels' actions, each as many times as its step issued it.
    results.buildOrder.clear();
    for (int level = 0; level <= depth; ++level)
        results.buildOrder.add(stack[level].action, stack[level].repetitionsDone);

    if (params.printTrace)
    {
        std::printf("%12d%14llu%12.2lf       ", results.upperBound,
                    static_cast<unsigned long long>(results.nodesExpanded), results.timeElapsed);
        results.buildOrder.print();
        std::printf("\n");
    }
}
}
