#include "UnitData.h"
#include <algorithm>

namespace ZARN
{
namespace
{
struct ZergEquivalents
{
    ActionType hatchery = ActionTypes::FromName("Zerg_Hatchery");
    ActionType lair = ActionTypes::FromName("Zerg_Lair");
    ActionType hive = ActionTypes::FromName("Zerg_Hive");
    ActionType spire = ActionTypes::FromName("Zerg_Spire");
    ActionType greaterSpire = ActionTypes::FromName("Zerg_Greater_Spire");
};

const ZergEquivalents& zerg()
{
    static const ZergEquivalents types;
    return types;
}
}

UnitData::UnitData(RaceID race) : _race(race) {}

bool UnitData::hasPrerequisites(const PrerequisiteSet& required) const
{
    for (const ActionCount& entry : required)
        if (getNumTotalWithStandIns(entry.type) < entry.count) return false;
    return true;
}

int UnitData::getNumTotalWithZergStandIns(ActionType action) const
{
    int total = getNumTotal(action);
    const ZergEquivalents& z = zerg();
    if (action == z.hatchery) total += getNumTotal(z.lair) + getNumTotal(z.hive);
    else if (action == z.lair) total += getNumTotal(z.hive);
    else if (action == z.spire) total += getNumTotal(z.greaterSpire);
    return total;
}

bool UnitData::hasPrerequisitesOf(const ActionType::Figures& action) const
{
    if (!action.prerequisitesByMask) return hasPrerequisites(*action.prerequisites);
    std::uint64_t present = _finished | _progress.underWayMask();
    if (_race == Races::Zerg)
    {
        const ZergEquivalents& z = zerg();
        auto bit = [](ActionType a) { return std::uint64_t(1) << a.ID(); };
        if (present & (bit(z.lair) | bit(z.hive))) present |= bit(z.hatchery);
        if (present & bit(z.hive)) present |= bit(z.lair);
        if (present & bit(z.greaterSpire)) present |= bit(z.spire);
    }
    return (action.prerequisiteIds & ~present) == 0;
}

void UnitData::addFinished(ActionType action, int count)
{
    std::uint16_t& n = _numUnits[action.ID()];
    n = std::uint16_t(n + count);
    const std::uint64_t bit = std::uint64_t(1) << action.ID();
    _finished = n > 0 ? _finished | bit : _finished & ~bit;
}

PrerequisiteSet UnitData::getPrerequisitesInProgress(ActionType action) const
{
    PrerequisiteSet inProgress;
    for (const ActionCount& entry : action.getPrerequisites())
        if (getNumInProgress(entry.type) > 0 && getNumCompleted(entry.type) == 0) inProgress.push_back({entry.type, 1});
    return inProgress;
}

void UnitData::addActionInProgress(ActionType action, int finishFrame, bool queueOnBuilding)
{
    const ActionType::Figures& f = action.figures();
    const bool delayed = f.isBuilding && !f.isMorphed;
    _progress.add(action, delayed ? finishFrame + BuildingDelay : finishFrame);
    if (!f.isMorphed) _currentSupply += f.supplyRequired * f.numProduced;
    if (queueOnBuilding && f.whatBuildsIsBuilding) _buildings.queueAction(action);
}

void UnitData::moveWorkersToGas()
{
    const std::uint16_t moved = std::min<std::uint16_t>(WorkersPerRefinery, _mineralWorkers);
    _mineralWorkers = std::uint16_t(_mineralWorkers - moved);
    _gasWorkers = std::uint16_t(_gasWorkers + moved);
}

void UnitData::addCompletedAction(ActionType action, bool simulated)
{
    static const ActionType lair = ActionTypes::FromName("Zerg_Lair");
    static const ActionType hive = ActionTypes::FromName("Zerg_Hive");

    const ActionType::Figures& f = action.figures();
    addFinished(action, simulated ? f.numProduced : 1);
    // A simulated Lair or Hive was a Hatchery, which already provided its supply.
    if (!(simulated && (action == lair || action == hive))) _maxSupply += f.supplyProvided;
    if (f.isWorker) ++_mineralWorkers;
    if (f.isRefinery) moveWorkersToGas();
    if (f.isBuilding && !f.isSupplyProvider && !f.isMorphed) _buildings.addBuilding(action);
    if (f.unitType == BWAPI::UnitTypes::Zerg_Hatchery) _hatcheryData.addHatchery(simulated ? 1 : 3);
}

void UnitData::addCompletedBuilding(ActionType action, int timeUntilFree, ActionType constructing, ActionType addon,
                                    std::uint16_t numLarva)
{
    addFinished(action, action.numberProduced());
    addStandingBuilding(action, timeUntilFree, constructing, addon, numLarva);
}

void UnitData::addMorphingBuilding(ActionType source, ActionType target, int timeUntilFree, std::uint16_t numLarva)
{
    addStandingBuilding(source, timeUntilFree, target, ActionTypes::None, numLarva);
}

void UnitData::addStandingBuilding(ActionType action, int timeUntilFree, ActionType constructing, ActionType addon,
                                   std::uint16_t numLarva)
{
    _maxSupply += action.supplyProvided();
    if (action.isRefinery()) moveWorkersToGas();
    if (!action.isSupplyProvider()) _buildings.addBuilding(action, timeUntilFree, constructing, addon);
    if (_race == Races::Zerg && action.isResourceDepot()) _hatcheryData.addHatchery(numLarva);
}

void UnitData::setBuildingWorker()
{
    ZARN_ASSERT(_mineralWorkers > 0, "Tried to build without a worker");
    --_mineralWorkers;
    ++_buildingWorkers;
}

void UnitData::morphUnit(ActionType from, ActionType to, int finishFrame)
{
    ZARN_ASSERT(getNumCompleted(from) > 0, "Must have the unit type to morph it");
    const ActionType::Figures& source = from.figures();
    if (source.isWorker) ZARN_ASSERT(_mineralWorkers > 0, "Need mineral worker");
    addFinished(from, -1);
    _currentSupply -= source.supplyRequired;
    if (source.isWorker) --_mineralWorkers;
    addActionInProgress(to, finishFrame, true);
    // The morph takes the target's supply in place of the source's (a Lurker 2, its Hydralisk 1).
    const ActionType::Figures& target = to.figures();
    if (target.isMorphed) _currentSupply += target.supplyRequired;
}

ActionType UnitData::finishNextActionInProgress()
{
    const ActionType action = _progress.nextAction();
    const ActionType::Figures& f = action.figures();
    // The builder comes back before a finished refinery draws its workers from the minerals.
    if (_race == Races::Terran && f.isBuilding && !f.isAddon && _buildingWorkers > 0)
    {
        --_buildingWorkers;
        ++_mineralWorkers;
    }
    addCompletedAction(action, true);
    _progress.popNextAction();
    return action;
}
}
