#include "DFBB_BuildOrderSmartSearch.h"
#include <algorithm>
#include <bit>

namespace ZARN
{
DFBB_BuildOrderSmartSearch::DFBB_BuildOrderSmartSearch(RaceID race)
    : _goal(race), _race(race), _params(race), _stackSearch(DFBB_BuildOrderSearchParameters(race))
{
}

template <class F>
void DFBB_BuildOrderSmartSearch::forEachAction(std::uint64_t ids, F&& f) const
{
    for (; ids != 0; ids &= ids - 1) f(ActionType(_race, ActionID(std::countr_zero(ids))));
}

void DFBB_BuildOrderSmartSearch::search()
{
    ZARN_ASSERT(_initialState.getRace() != Races::None, "Must set initial state before performing search");

    if (_stackSearch.results.timedOut)
    {
        _stackSearch.params.searchTimeLimit = _searchTimeLimit;
    }
    else
    {
        switchSearchOn();
        _params.searchTimeLimit = _searchTimeLimit;
        _stackSearch.restart(_params);
    }

    _stackSearch.search();
    _results = _stackSearch.results;
}

DFBB_BuildOrderSearchParameters& DFBB_BuildOrderSmartSearch::prepareParameters()
{
    switchSearchOn();
    return _params;
}

void DFBB_BuildOrderSmartSearch::switchSearchOn()
{
    configureGoalAndParameters();
    _params.goal = _goal;
    _params.initialState = _initialState;
    _params.useRepetitions = true;
    _params.useIncreasingRepetitions = true;
    _params.useAlwaysMakeWorkers = true;
    _params.useSupplyBounding = true;
    _params.supplyBoundingThreshold = 1.5;
    _params.relevantActions = _relevantActions;
}

void DFBB_BuildOrderSmartSearch::configureGoalAndParameters()
{
    const ActionType worker = ActionTypes::WorkerOf(_race);
    const ActionType depot = ActionTypes::ResourceDepotOf(_race);
    _goal.setGoalMax(depot, std::uint16_t(total(depot)));
    _goal.setGoalMax(ActionTypes::RefineryOf(_race), std::uint16_t(std::min(refineryLimit(), 3)));
    _goal.setGoalMax(worker, std::uint16_t(std::min(total(worker) + 20, 100)));
    _goal.setGoalMax(ActionTypes::SupplyProviderOf(_race), std::uint16_t(supplyProviderLimit()));
    limitPrerequisiteCounts();
    collectRelevantActions();
    assignRepetitions();
    if (_goal.getGoal(worker) > 45) _goal.setGoal(worker, 45);
    if (_goal.getGoalMax(worker) > 45) _goal.setGoalMax(worker, 45);
}

// As many refineries as the goal asks for; without a refinery goal one per depot when the goal
// needs gas, none otherwise. A goal action needs gas when it costs gas or when one of its
// prerequisites does (a Vulture's Factory): the refinery is then among its recursive
// prerequisites.
int DFBB_BuildOrderSmartSearch::refineryLimit() const
{
    const ActionType refinery = ActionTypes::RefineryOf(_race);
    if (_goal.getGoal(refinery) != 0) return _goal.getGoal(refinery);
    for (const auto& [action, count] : _goal.goalEntries())
        if (action.gasPrice() > 0 || action.getRecursivePrerequisites().contains(refinery))
            return total(ActionTypes::ResourceDepotOf(_race));
    return 0;
}

// Enough providers for the most workers the search may make and the larger of goal and total of
// every action, beyond what the depots provide; half units throughout. Only the actions with a
// goal or some finished or under way add anything.
int DFBB_BuildOrderSmartSearch::supplyProviderLimit() const
{
    const ActionType worker = ActionTypes::WorkerOf(_race);
    const ActionType depot = ActionTypes::ResourceDepotOf(_race);
    const ActionType provider = ActionTypes::SupplyProviderOf(_race);
    const UnitData& units = _initialState.getUnitData();
    int need = _goal.getGoalMax(worker) * worker.supplyRequired();
    forEachAction(_goal.goalMask() | units.finishedMask() | units.getActionsInProgress().underWayMask(),
                  [&](ActionType action) {
                      need += std::max(int(_goal.getGoal(action)), total(action)) * action.supplyRequired();
                  });
    need -= total(depot) * depot.supplyProvided();
    if (need <= 0) return 0;
    return (need + provider.supplyProvided() - 1) / provider.supplyProvided();
}

void DFBB_BuildOrderSmartSearch::limitPrerequisiteCounts()
{
    if (_race == Races::Zerg)
    {
        static const ActionType cappedAtOne[] = {
            ActionTypes::FromName("Zerg_Spawning_Pool"), ActionTypes::FromName("Zerg_Extractor"),
            ActionTypes::FromName("Zerg_Lair"), ActionTypes::FromName("Zerg_Spire"),
            ActionTypes::FromName("Zerg_Hydralisk_Den")};
        for (ActionType building : cappedAtOne) _goal.setGoalMax(building, 1);
        return;
    }

    for (const auto& [action, goal] : _goal.goalEntries()) allowPrerequisitesOf(action);

    std::uint16_t demand[ActionType::MaxActionsPerRace] = {};
    std::uint64_t builders = 0;
    for (const auto& [action, goal] : _goal.goalEntries())
    {
        const ActionType builder = action.whatBuilds();
        demand[builder.ID()] = std::uint16_t(demand[builder.ID()] + goal);
        builders |= std::uint64_t(1) << builder.ID();
        _goal.setGoalMax(action, std::max(_goal.getGoalMax(action), goal));
    }

    // Production buildings near their demand, but never below their own goal count: a goal of two
    // Barracks with one standing and a demand of one must still be reachable.
    forEachAction(builders, [&](ActionType action) {
        if (!action.isBuilding() || action.isResourceDepot() || demand[action.ID()] == 0) return;
        const int capped = std::min(int(demand[action.ID()]), total(action) + 2);
        _goal.setGoalMax(action, std::uint16_t(std::max(capped, int(_goal.getGoal(action)))));
    });

    forEachAction(_goal.maxMask(), [&](ActionType addon) {
        if (!addon.isAddon()) return;
        const std::uint16_t hostMax = _goal.getGoalMax(addon.whatBuilds());
        if (hostMax > 0) _goal.setGoalMax(addon, hostMax);
    });
}

void DFBB_BuildOrderSmartSearch::allowPrerequisitesOf(ActionType action)
{
    auto isBasic = [](ActionType a) {
        return a.isResourceDepot() || a.isWorker() || a.isSupplyProvider() || a.isRefinery();
    };
    if (isBasic(action)) return;
    for (const ActionCount& p : action.getRecursivePrerequisites())
        if (!isBasic(p.type)) _goal.setGoalMax(p.type, std::max<std::uint16_t>(_goal.getGoalMax(p.type), 1));
}

void DFBB_BuildOrderSmartSearch::collectRelevantActions()
{
    _relevantActions.clear();
    forEachAction(_goal.goalMask() | _goal.maxMask(), [&](ActionType action) { _relevantActions.push_back(action); });
}

void DFBB_BuildOrderSmartSearch::assignRepetitions()
{
    for (const auto& [action, goal] : _goal.goalEntries())
    {
        if (action.isSupplyProvider() || goal < 5) continue;
        _params.setRepetitions(action, std::uint16_t(std::min(goal / 2, 4)));
        _params.setRepetitions(action.whatBuilds(), 2);
        _params.setRepetitionThreshold(action.whatBuilds(), 1);
    }
}
}
