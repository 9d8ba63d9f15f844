#include "NaiveBuildOrderSearch.h"
#include "Tools.h"
#include <bit>
#include <utility>

namespace ZARN
{
namespace
{
// Room reserved at once for the actions of an order and those put in front of them, so that the
// lists of a short order grow only once.
const std::size_t ReservedActions = 32;
}

NaiveBuildOrderSearch::NaiveBuildOrderSearch(const GameState& state, const BuildOrderSearchGoal& goal)
    : _state(state), _goal(goal)
{
}

int NaiveBuildOrderSearch::totalWith(const BuildOrder& order, ActionType action) const
{
    return order.getTypeCount(action) + _state.getUnitData().getNumTotal(action);
}

const BuildOrder& NaiveBuildOrderSearch::solve()
{
    if (_solved) return _naiveBuildOrder;
    if (_state.cannotProgress())
    {
        _naiveBuildOrder = BuildOrder();
        return _naiveBuildOrder;
    }

    const RaceID race = _state.getRace();
    const UnitData& units = _state.getUnitData();
    PrerequisiteSet wanted;
    for (const auto& [action, count] : _goal.goalEntries())
        if (units.getNumTotal(action) < count) wanted.push_back({action, 1});
    if (wanted.isEmpty()) return _naiveBuildOrder;
    addLostPrerequisites(wanted);

    PrerequisiteSet required;
    Tools::collectMissingPrerequisites(_state, wanted, required);
    BuildOrder order;
    order.reserve(ReservedActions);
    for (const ActionCount& entry : required) order.add(entry.type);
    for (const auto& [action, count] : _goal.goalEntries()) order.add(action, count - totalWith(order, action));
    if (race == Races::Zerg) addMorphSources(order);
    addWorkers(order);
    if (race == Races::Terran) addAddonHosts(order);
    order.orderPrerequisitesFirst();

    // The supply providers and workers that the issue puts in front come on top of the order.
    BuildOrder result;
    result.reserve(order.size() + ReservedActions);
    _state.reserveHistory(_state.getActionsPerformed().size() + order.size() + ReservedActions);
    for (std::size_t i = 0; i < order.size(); ++i) issue(order[i], result);
    _naiveBuildOrder = std::move(result);
    _solved = true;
    return _naiveBuildOrder;
}

// A wanted action that we already have may have lost a prerequisite since (a Reaver whose Robotics
// Support Bay died, a Dragoon whose Gateways are gone): the missing prerequisites are wanted too,
// or more of it could never be made. Prerequisites that are there add nothing.
void NaiveBuildOrderSearch::addLostPrerequisites(PrerequisiteSet& wanted) const
{
    const UnitData& units = _state.getUnitData();
    const std::uint32_t goalActions = wanted.size();
    for (std::uint32_t i = 0; i < goalActions; ++i)
    {
        if (units.getNumTotal(wanted[i].type) == 0) continue;
        for (const ActionCount& p : wanted[i].type.getPrerequisites())
            if (!wanted.contains(p.type) && !units.hasPrerequisites(PrerequisiteSet(1, p))) wanted.push_back({p.type, 1});
    }
}

// The state the build order was issued on is where applying it to the start state ends.
int NaiveBuildOrderSearch::finishFrame()
{
    solve();
    return _state.getUnitData().getActionsInProgress().lastFinishTime();
}

// The units and buildings that Zerg morphs use up: a Hydralisk for each Lurker, a Mutalisk for each
// Guardian or Devourer, a Creep Colony for each Sunken or Spore Colony.
void NaiveBuildOrderSearch::addMorphSources(BuildOrder& order) const
{
    static const std::vector<ActionType> morphs = [] {
        std::vector<ActionType> list;
        for (ActionType action : ActionTypes::GetAllActionTypes(Races::Zerg))
            if (action.isMorphed()) list.push_back(action);
        return list;
    }();
    for (int pass = 0; pass < 2; ++pass)
    {
        std::uint16_t missing[ActionType::MaxActionsPerRace] = {};
        std::uint64_t sources = 0;   // one bit per id with some missing
        for (ActionType morph : morphs)
        {
            const ActionType source = morph.whatBuilds();
            const int d = order.getTypeCount(morph) - totalWith(order, source);
            if (d <= 0) continue;
            missing[source.ID()] = std::uint16_t(missing[source.ID()] + d);
            sources |= std::uint64_t(1) << source.ID();
        }
        for (; sources != 0; sources &= sources - 1)
        {
            const ActionID id = ActionID(std::countr_zero(sources));
            order.add(ActionType(Races::Zerg, id), missing[id]);
        }
    }

    static const ActionType hydralisk = ActionTypes::FromName("Zerg_Hydralisk");
    static const ActionType lurker = ActionTypes::FromName("Zerg_Lurker");
    static const ActionType creepColony = ActionTypes::FromName("Zerg_Creep_Colony");
    static const ActionType sunkenColony = ActionTypes::FromName("Zerg_Sunken_Colony");
    static const ActionType sporeColony = ActionTypes::FromName("Zerg_Spore_Colony");
    static const ActionType mutalisk = ActionTypes::FromName("Zerg_Mutalisk");
    static const ActionType guardian = ActionTypes::FromName("Zerg_Guardian");
    static const ActionType devourer = ActionTypes::FromName("Zerg_Devourer");
    auto bo = [&](ActionType a) { return order.getTypeCount(a); };
    auto goal = [&](ActionType a) { return int(_goal.getGoal(a)); };

    if (goal(hydralisk) != 0) order.add(hydralisk, goal(hydralisk) - (totalWith(order, hydralisk) - bo(lurker)));
    if (goal(guardian) != 0 && goal(devourer) != 0)
        order.add(mutalisk, bo(guardian) + bo(devourer) - totalWith(order, mutalisk));
    if (goal(mutalisk) != 0)
        order.add(mutalisk, goal(mutalisk) - (totalWith(order, mutalisk) - bo(guardian) - bo(devourer)));
    if (goal(sunkenColony) != 0 && goal(sporeColony) != 0)
        order.add(creepColony, bo(sunkenColony) + bo(sporeColony) - totalWith(order, creepColony));
    if (goal(creepColony) != 0)
        order.add(creepColony,
                  goal(creepColony) - (totalWith(order, creepColony) - bo(sunkenColony) - bo(sporeColony)));
}

// The goal's workers, at least 3 for every refinery, and for Zerg one more for each drone that
// becomes a building.
void NaiveBuildOrderSearch::addWorkers(BuildOrder& order) const
{
    const RaceID race = _state.getRace();
    const ActionType worker = ActionTypes::WorkerOf(race);
    int target = std::max(int(_goal.getGoal(worker)),
                          UnitData::WorkersPerRefinery * totalWith(order, ActionTypes::RefineryOf(race)));
    if (race == Races::Zerg)
        for (std::size_t i = 0; i < order.size(); ++i)
            if (order[i].whatBuilds().isWorker() && !order[i].isMorphed()) ++target;
    order.add(worker, target - totalWith(order, worker));
}

// A host for every Terran addon that has none: the addons already standing or under way occupy
// hosts of their own, so they count against the hosts there are.
void NaiveBuildOrderSearch::addAddonHosts(BuildOrder& order) const
{
    static const ActionType commandCenter = ActionTypes::FromName("Terran_Command_Center");
    static const ActionType factory = ActionTypes::FromName("Terran_Factory");
    static const ActionType starport = ActionTypes::FromName("Terran_Starport");
    static const ActionType scienceFacility = ActionTypes::FromName("Terran_Science_Facility");
    static const ActionType comsatStation = ActionTypes::FromName("Terran_Comsat_Station");
    static const ActionType nuclearSilo = ActionTypes::FromName("Terran_Nuclear_Silo");
    static const ActionType machineShop = ActionTypes::FromName("Terran_Machine_Shop");
    static const ActionType controlTower = ActionTypes::FromName("Terran_Control_Tower");
    static const ActionType physicsLab = ActionTypes::FromName("Terran_Physics_Lab");
    static const ActionType covertOps = ActionTypes::FromName("Terran_Covert_Ops");
    auto all = [&](ActionType a) { return totalWith(order, a); };

    const int commandCenters = all(comsatStation) + all(nuclearSilo) - all(commandCenter);
    const int factories = all(machineShop) - all(factory);
    const int starports = all(controlTower) - all(starport);
    const int scienceFacilities = all(physicsLab) + all(covertOps) - all(scienceFacility);
    order.add(commandCenter, commandCenters);
    order.add(factory, factories);
    order.add(starport, starports);
    order.add(scienceFacility, scienceFacilities);
}

// A drone that becomes a building must leave one worker on the minerals besides the three that each
// refinery under way will take; otherwise the rest of the build order could never be paid for.
bool NaiveBuildOrderSearch::leavesNobodyMining(ActionType action) const
{
    if (_state.getRace() != Races::Zerg || !action.whatBuilds().isWorker() || action.isMorphed()) return false;
    const UnitData& units = _state.getUnitData();
    const int stay = UnitData::WorkersPerRefinery * units.getNumInProgress(ActionTypes::RefineryOf(Races::Zerg)) + 1;
    return units.getNumMineralWorkers() + units.getNumInProgress(ActionTypes::WorkerOf(Races::Zerg)) < stay + 1;
}

void NaiveBuildOrderSearch::issue(ActionType action, BuildOrder& result)
{
    const ActionType supplyProvider = ActionTypes::SupplyProviderOf(_state.getRace());
    const UnitData& units = _state.getUnitData();
    while (!action.isSupplyProvider() &&
           _state.supplyNeeded(action) > units.getMaxSupply() - units.getCurrentSupply() + units.getSupplyInProgress())
    {
        ZARN_ASSERT(_state.isLegal(supplyProvider), "Should be able to build more supply here. Max: %d",
                    units.getMaxSupply());
        result.add(supplyProvider);
        _state.issueAction(supplyProvider);
    }

    // Workers ordered one after another: each waits for its producer, so time moves on until the
    // earlier ones are out on the minerals.
    const ActionType worker = ActionTypes::WorkerOf(_state.getRace());
    while (_state.lacksWorkersFor(action) || leavesNobodyMining(action))
    {
        ZARN_ASSERT(_state.isLegal(worker), "Should be able to make a worker for the next action: %s",
                    action.getName().c_str());
        issue(worker, result);
    }

    const ActionType nextAction = action;
    ZARN_ASSERT(_state.isLegal(nextAction), "Should be able to build the next action now");
    result.add(nextAction);
    _state.issueLegalAction(nextAction, _state.earliestStartFrame(nextAction));
}
}
