/*
 * Tracks a player's units as actions start and finish: finished counts with a bit mask beside
 * them, actions under way, supply, and workers split between minerals, gas and building. A
 * simulated action starts through addInProgress or morph and ends in finishNextActionInProgress,
 * which hands it to addCompleted. Buildings that already stand enter through addCompletedBuilding
 * or addMorphingBuilding. Prerequisite checks read either the counts or the mask, so both must
 * change together.
 */
#include "UnitData.h"
#include <algorithm>

namespace ZARN
{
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
    const ActionTypes::ZergMorphs& z = ActionTypes::zergMorphs;
    if (action == z.hatchery) total += getNumTotal(z.lair) + getNumTotal(z.hive);
    else if (action == z.lair) total += getNumTotal(z.hive);
    else if (action == z.spire) total += getNumTotal(z.greaterSpire);
    return total;
}

bool UnitData::hasPrerequisitesOf(const ActionType::Figures& action) const
{
    if (!action.prerequisitesByMask) return hasPrerequisites(*action.prerequisites);
    // A bit only tells that at least one exists, finished or under way; prerequisites that a mask
    // cannot settle took the counting path above.
    std::uint64_t present = _finished | _progress.underWayMask();
    if ((action.prerequisiteIds & ~present) == 0) return true;
    const ActionTypes::ZergMorphs& z = ActionTypes::zergMorphs;
    if (_race != Races::Zerg || (present & z.standInIds) == 0) return false;
    auto has = [present](ActionType a) { return (present >> a.ID()) & 1; };
    // The lambda holds a copy of the mask from before these lines, so their order does not matter.
    // A Hive alone sets both the Hatchery and the Lair bit.
    present |= (has(z.lair) | has(z.hive)) << z.hatchery.ID();
    present |= has(z.hive) << z.lair.ID();
    present |= has(z.greaterSpire) << z.spire.ID();
    return (action.prerequisiteIds & ~present) == 0;
}

void UnitData::addFinished(ActionType action, int count)
{
    std::uint16_t& n = _numUnits[action.ID()];
    n = std::uint16_t(n + count);
    const std::uint64_t bit = std::uint64_t(1) << action.ID();
    // The count may be negative: when morph takes the last unit, 1 - 1 = 0 clears the bit, while 2
    // - 1 = 1 keeps it.
    _finished = n > 0 ? _finished | bit : _finished & ~bit;
}

PrerequisiteSet UnitData::getPrerequisitesInProgress(ActionType action) const
{
    PrerequisiteSet inProgress;
    // A prerequisite with one already finished is left out even if another is under way, since
    // nothing has to wait for it.
    for (const ActionCount& entry : action.getPrerequisites())
        if (getNumInProgress(entry.type) > 0 && getNumCompleted(entry.type) == 0) inProgress.push_back({entry.type, 1});
    return inProgress;
}

void UnitData::addInProgress(ActionType action, const ActionType::Figures& f, int finishFrame, bool queueOnBuilding)
{
    _progress.add(action, f, f.finishDelayed ? finishFrame + BuildingDelay : finishFrame);
    _currentSupply += f.supplyOnAdd;
    if (queueOnBuilding && f.whatBuildsIsBuilding) _buildings.queueAction(action, f);
}

void UnitData::moveWorkersToGas()
{
    // With only 2 workers on minerals both go to gas and none stays; the minimum keeps the
    // unsigned count from wrapping.
    const std::uint16_t moved = std::min<std::uint16_t>(WorkersPerRefinery, _mineralWorkers);
    _mineralWorkers = std::uint16_t(_mineralWorkers - moved);
    _gasWorkers = std::uint16_t(_gasWorkers + moved);
}

void UnitData::addCompleted(ActionType action, const ActionType::Figures& f, bool simulated)
{
    addFinished(action, simulated ? f.numProduced : 1);
    // A simulated Lair or Hive was a Hatchery, which already provided its supply.
    _maxSupply += simulated ? f.supplyOnFinish : f.supplyProvided;
    if (!f.finishDoesMore) return;
    if (f.isWorker) ++_mineralWorkers;
    if (f.isRefinery) moveWorkersToGas();
    if (f.isBuilding && !f.isSupplyProvider && !f.isMorphed) _buildings.addBuilding(action);
    // Only a Hatchery adds a larva entry, so a simulated Lair or Hive goes on using the one its
    // Hatchery had.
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
    // The source is not added to the finished counts; only its supply, building entry and larva
    // are recorded.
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
    // The builder counts as neither mineral nor gas worker until finishNextActionInProgress
    // returns it.
    ++_buildingWorkers;
}

void UnitData::morph(ActionType from, ActionType to, const ActionType::Figures& target, int finishFrame)
{
    // Must hold before the count drops, as an unsigned 0 less one would become 65535.
    ZARN_ASSERT(getNumCompleted(from) > 0, "Must have the unit type to morph it");
    const ActionType::Figures& source = from.figures();
    if (source.isWorker) ZARN_ASSERT(_mineralWorkers > 0, "Need mineral worker");
    addFinished(from, -1);
    _currentSupply -= source.supplyRequired;
    if (source.isWorker) --_mineralWorkers;
    addInProgress(to, target, finishFrame, true);
    // The morph takes the target's supply in place of the source's (a Lurker 2, its Hydralisk 1).
    if (target.isMorphed) _currentSupply += target.supplyRequired;
}

ActionType UnitData::finishNextActionInProgress()
{
    const ActionType action = _progress.nextAction();
    const ActionType::Figures& f = action.knownFigures();
    // The builder comes back before a finished refinery draws its workers from the minerals.
    if (f.returnsBuilder && _buildingWorkers > 0)
    {
        --_buildingWorkers;
        ++_mineralWorkers;
    }
    addCompleted(action, f, true);
    _progress.popNextAction(f);
    return action;
}
}
