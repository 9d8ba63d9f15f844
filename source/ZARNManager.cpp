/*
 * Turns a goal of wanted counts into a build order by a search that is spread over many frames.
 * beginSearch converts the goal and the present game into the library's types and stores a ready
 * search; update then runs it in slices as long as _searching is set; finishSearch ends it and
 * takes the order found, the best one so far, or the naive search's. resultBuildOrder translates
 * the stored order back. Failures lead to waitAfterFailure, whose growing delay makes beginSearch
 * return early until _retryFrame.
 */
#include "ZARNManager.h"

#include "AssertReporter.h"
#include "BuildingManager.h"
#include "Config.h"
#include "UnitUtil.h"

#include <search/source/GameState.h>
#include <search/source/NaiveBuildOrderSearch.h>
#include <search/source/ZARNException.h>

#include <algorithm>
#include <cstdint>

using namespace BWAPI;

namespace
{
ZARN::GameState gameStateNow()
{
    return ZARN::GameState(Broodwar, Broodwar->self(), BuildingManager::Instance().pendingTypes());
}

// Minerals can still come in: a worker mines and stays on the minerals (each refinery under way
// takes three), or a worker is on its way, or an SCV is away building.
bool hasIncomeToCome(const ZARN::GameState& state)
{
    const ZARN::UnitData& units = state.getUnitData();
    const ZARN::RaceID race = state.getRace();
    const int toGas = ZARN::UnitData::WorkersPerRefinery * units.getNumInProgress(ZARN::ActionTypes::RefineryOf(race));
    // With one refinery in progress toGas is 3: four mineral workers pass, since one stays on the
    // minerals, while three pass only if a worker is in progress or away building.
    return state.getNumMineralWorkers() > toGas || units.getNumInProgress(ZARN::ActionTypes::WorkerOf(race)) > 0 ||
           state.getNumBuildingWorkers() > 0;
}

// The game's supply cap, half units: no supply provider is ever built beyond it.
constexpr int SupplyCap = 400;

// Goal counts cut, entry by entry in the goal's order, to what the free supply under the cap
// holds: a goal beyond the cap can never be reached. True when some count was cut.
bool fitUnderSupplyCap(ZARN::BuildOrderSearchGoal& goal, const ZARN::GameState& state)
{
    bool cut = false;
    int room = SupplyCap - state.getUnitData().getCurrentSupply();
    for (ZARN::ActionType action : ZARN::ActionTypes::GetAllActionTypes(state.getRace()))
    {
        const int perUnit = action.supplyRequired();
        const int total = state.getUnitData().getNumTotal(action);
        const int wanted = goal.getGoal(action);
        if (perUnit <= 0 || wanted <= total)
        {
            continue;
        }
        // With 396 supply in use, room is 4. For a type of 2 supply, 10 there and 15 wanted, extra
        // is min(5, 4 / 2) = 2: the goal drops to 12 and later types find room 0. The max keeps a
        // negative room from pushing a goal below what already exists.
        const int extra = std::min(wanted - total, std::max(room, 0) / perUnit);
        if (extra < wanted - total)
        {
            goal.setGoal(action, std::uint16_t(total + extra));
            cut = true;
        }
        room -= extra * perUnit;
    }
    return cut;
}
}

ZARNManager& ZARNManager::Instance()
{
    static ZARNManager instance;
    return instance;
}

// Replaces the stored search only after the last check has passed. Until the new search finishes,
// resultBuildOrder still gives the previous order, since _buildOrder is not touched here.
void ZARNManager::beginSearch(const MacroActCounts& goal)
{
    const int frame = Broodwar->getFrameCount();
    if (frame < _retryFrame)
    {
        return;
    }

    const Race race = Broodwar->self()->getRace();
    const int workers = UnitUtil::CountAllOwn(race.getWorker());
    const int depots = UnitUtil::CountAllOwn(UnitTypes::Zerg_Hive) + UnitUtil::CountAllOwn(UnitTypes::Zerg_Lair) +
                       UnitUtil::CountAllOwn(race.getResourceDepot());
    if (workers == 0)
    {
        _status = "\x08No Workers :(";
        return;
    }
    if (depots == 0)
    {
        _status = "\x08No Depots :(";
        return;
    }

    // Converted and built before anything changes, so that a refused goal or state leaves the
    // manager as it was.
    try
    {
        ZARN::BuildOrderSearchGoal searchGoal = toSearchGoal(goal);
        ZARN::GameState initialState = gameStateNow();
        if (!hasIncomeToCome(initialState))
        {
            // Nothing could be paid for: the search would only fail.
            _status = "\x08No Workers :(";
            waitAfterFailure();
            return;
        }
        // The cut comes first and changes searchGoal. Only a goal that was cut and is now already
        // met is given up; one that was cut but still lacks something is searched with its lower
        // counts.
        if (fitUnderSupplyCap(searchGoal, initialState) && searchGoal.isMetBy(initialState))
        {
            _status = "\x03Goal beyond the supply cap";
            waitAfterFailure();
            return;
        }
        auto search = std::make_shared<ZARN::DFBB_BuildOrderSmartSearch>(initialState.getRace());
        search->_goal = std::move(searchGoal);
        search->_initialState = std::move(initialState);
        _smartSearch = std::move(search);
    }
    catch (const ZARN::ZARNException&)
    {
        Broodwar->printf("Exception in ZARN::GameState constructor or search goal, will try again in %d frames",
                         waitAfterFailure());
        return;
    }

    _searching = true;
    _searchStartFrame = frame;
    _searchTime = 0;
    // Keeps the counts as asked, before the cut to the supply cap; drawSearchStatus lists them.
    _goal = goal;
}

int ZARNManager::waitAfterFailure()
{
    // With _failures at 0, 1 and 2 the delay is 1, 2 and 4 times RetryDelayFrames. Capping the
    // shift at MaxRetryDoublings stops the growth, however high _failures counts.
    const int delay = RetryDelayFrames << std::min(_failures, MaxRetryDoublings);
    ++_failures;
    _retryFrame = Broodwar->getFrameCount() + delay;
    return delay;
}

double ZARNManager::sliceLimitMs(double budgetMs)
{
    const double slice = budgetMs - AfterSearchAllowanceMs;
    return slice > 0 ? slice : 0;
}

void ZARNManager::update(double budgetMs)
{
    if (!_searching)
    {
        return;
    }
    _status.clear();

    const double slice = sliceLimitMs(budgetMs);
    // With a limit of 100 and a start at frame 1000, frame 1100 still searches and frame 1101 is
    // timed out.
    const bool timedOut = Broodwar->getFrameCount() > _searchStartFrame + Config::Macro::ZARNFrameLimit;
    // A timed-out search goes on even without budget; otherwise frames that are always short of
    // time would keep it from ever ending.
    if (slice <= 0 && !timedOut)
    {
        return;   // the frame's budget is spent; the search goes on next frame
    }

    bool exceptionThrown = false;
    try
    {
        // A search past its frame limit only ends (the library reads a limit of 0 as none).
        _smartSearch->setTimeLimit(slice > 0 ? slice : 0.001);
        _smartSearch->search();
    }
    catch (const ZARN::ZARNException& e)
    {
        AssertReporter::report("false", __FILE__, __LINE__, "ZARN SmartSearch Exception: %s", e.what());
        if (Config::Debug::DrawBuildOrderSearchInfo)
        {
            Broodwar->drawTextScreen(0, 0, "Previous search didn't find a solution, resorting to Naive Build Order");
        }
        _status = "ZARNExeption";
        exceptionThrown = true;
    }

    const ZARN::SearchResults& results = _smartSearch->getResults();
    if (!exceptionThrown)
    {
        _searchTime += results.timeElapsed;
    }

    if (!timedOut && !results.solved && !exceptionThrown)
    {
        return;   // resumed next frame
    }
    finishSearch(timedOut, exceptionThrown);
}

// Decides in steps: a solved search with a solution is taken even if its order is empty, any other
// search only if its order has entries, and whatever remains goes to the naive search.
void ZARNManager::finishSearch(bool timedOut, bool exceptionThrown)
{
    const ZARN::SearchResults& results = _smartSearch->getResults();
    const bool solved = results.solved;
    const bool found = solved && results.solutionFound;
    if (solved)
    {
        _status = found ? "\x07ZARN Solve Solution\n" : "\x03ZARN Solve NoSolution\n";
    }

    _searching = false;
    _searchFinishFrame = Broodwar->getFrameCount();
    if (exceptionThrown)
    {
        waitAfterFailure();   // a search that failed on the way waits, as a failed start does
    }
    _results = results;
    // A second copy for drawSearchStatus: clearResults empties _results, and the figures on screen
    // outlast it.
    _shownResults = _results;
    _buildOrder = _results.buildOrder;
    if (found || !_buildOrder.empty())
    {
        // Success resets the delay, but after an exception the count stays, so repeated exceptions
        // wait longer, up to the cap, even when an order came out of them.
        _failures = exceptionThrown ? _failures : 0;
        return;   // a solution, or the best order found before the time-out or the exception
    }

    try
    {
        const ZARN::DFBB_BuildOrderSearchParameters& params = _smartSearch->prepareParameters();
        ZARN::NaiveBuildOrderSearch naive(params.initialState, params.goal);
        // A search that was solved keeps its own status line; the others say why they ended.
        if (exceptionThrown)
        {
            _status = "\x02ZARN Exception\n";
        }
        else if (timedOut && !solved)
        {
            _status = "\x02ZARN Timeout\n";
        }
        _buildOrder = naive.solve();
        _status += "\x03NZARN Solution";
    }
    catch (const ZARN::ZARNException& e)
    {
        AssertReporter::report("false", __FILE__, __LINE__, "ZARN Timeout Naive Search Exception: %s", e.what());
        // An exception in the main search has already set its wait above; a second call would
        // count one failure twice and lengthen the delay again.
        if (!exceptionThrown)
        {
            waitAfterFailure();
        }
        _status += "\x08Naive Exception";
        if (Config::Debug::DrawBuildOrderSearchInfo)
        {
            Broodwar->drawTextScreen(0, 20, "No legal BuildOrder found, returning empty Build Order");
        }
        _buildOrder = ZARN::BuildOrder();
    }
}

BuildOrder ZARNManager::resultBuildOrder() const
{
    BuildOrder order(Broodwar->self()->getRace());
    for (const MacroAct& act : toMacroActs(_buildOrder))
    {
        order.add(act);
    }
    return order;
}

// Also abandons a search still running, as update does nothing once _searching is false. The retry
// wait and the failure count stay in force.
void ZARNManager::clearResults()
{
    _results = ZARN::SearchResults();
    _searching = false;
    _buildOrder = ZARN::BuildOrder();
}

ZARN::BuildOrderSearchGoal ZARNManager::toSearchGoal(const MacroActCounts& goal) const
{
    ZARN::BuildOrderSearchGoal searchGoal(ZARN::Races::GetRaceID(Broodwar->self()->getRace()));
    for (const MacroActCount& entry : goal)
    {
        ZARN::ActionType action = ZARN::ActionTypes::None;
        if (entry.act.isUnit())
        {
            action = ZARN::ActionType(entry.act.getUnitType());
        }
        else if (entry.act.isUpgrade())
        {
            action = ZARN::ActionType(entry.act.getUpgradeType());
        }
        else if (entry.act.isTech())
        {
            action = ZARN::ActionType(entry.act.getTechType());
        }
        else
        {
            AssertReporter::report("false", __FILE__, __LINE__, "Should have found a valid type here");
        }
        // setGoal takes 16 bits: without the clamp 70000 would wrap to 4464; with it the goal is
        // 65535. A negative count becomes 0.
        const int count = std::clamp(entry.count, 0, int(UINT16_MAX));
        searchGoal.setGoal(action, std::uint16_t(count));
        searchGoal.computeSupplyNeeded();
    }
    return searchGoal;
}

std::vector<MacroAct> ZARNManager::toMacroActs(const ZARN::BuildOrder& buildOrder) const
{
    std::vector<MacroAct> acts;
    for (std::size_t i = 0; i < buildOrder.size(); ++i)
    {
        acts.push_back(toMacroAct(buildOrder[i]));
    }
    return acts;
}

// The reverse of the choice in toSearchGoal. An action of none of the three kinds is reported and
// yields a default MacroAct, so toMacroActs still returns one act for each action.
MacroAct ZARNManager::toMacroAct(ZARN::ActionType action) const
{
    if (action.isUnit())
    {
        return MacroAct(action.getUnitType());
    }
    if (action.isUpgrade())
    {
        return MacroAct(action.getUpgradeType());
    }
    if (action.isTech())
    {
        return MacroAct(action.getTechType());
    }
    AssertReporter::report("false", __FILE__, __LINE__, "Should have found a valid type here");
    return MacroAct();
}

void ZARNManager::drawSearchStatus() const
{
    if (!Config::Debug::DrawBuildOrderSearchInfo)
    {
        return;
    }
    Broodwar->drawBoxScreen(485, 100, 645, 180, Colors::Black, true);
    Broodwar->drawTextScreen(495, 103, "%cBuildOrderSearch:", Text::White);
    Broodwar->drawTextScreen(495, 113, "%s", _status.c_str());
    // Each goal with a nonzero count moves y down by 10, and the lines below follow. Two such
    // goals leave y at 133 and put the time at 158, the nodes at 168 and the size at 178.
    int y = 113;
    for (const MacroActCount& entry : _goal)
    {
        if (entry.count != 0)
        {
            y += 10;
            Broodwar->drawTextScreen(495, y, "%d %s", entry.count, entry.act.getName().c_str());
        }
    }
    Broodwar->drawTextScreen(495, y + 25, "Time (ms): %.3lf", _searchTime);
    Broodwar->drawTextScreen(495, y + 35, "Nodes: %d", int(std::uint32_t(_shownResults.nodesExpanded)));
    Broodwar->drawTextScreen(495, y + 45, "BO Size: %d", int(_shownResults.buildOrder.size()));
}

// Draws a fresh state taken at this call, not the one the search started from, so the two can
// differ while a search runs.
void ZARNManager::drawStateText() const
{
    try
    {
        const ZARN::GameState state = gameStateNow();
        Broodwar->drawTextScreen(150, 30, "%c%s", Text::White, state.getUnitData().getBuildingData().toString().c_str());
        Broodwar->drawTextScreen(400, 0, "%c%s", Text::White, state.toString().c_str());
    }
    catch (const ZARN::ZARNException&)
    {
        // Nothing is drawn this frame.
    }
}
