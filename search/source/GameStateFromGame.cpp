// The search state built from the running game: the only part of the library that reads the live
// game through the host.
#include "GameState.h"
#include <BWAPI/Game.h>
#include <BWAPI/Player.h>
#include <BWAPI/Unit.h>
#include <algorithm>
#include <vector>

namespace ZARN
{
namespace
{
bool isEggOrCocoon(BWAPI::UnitType type)
{
    return type == BWAPI::UnitTypes::Zerg_Egg || type == BWAPI::UnitTypes::Zerg_Lurker_Egg ||
           type == BWAPI::UnitTypes::Zerg_Cocoon;
}

std::uint16_t larvaOf(BWAPI::Unit unit) { return std::uint16_t(unit->getLarva().size()); }
}

GameState::GameState(BWAPI::Game*, BWAPI::Player self, const std::vector<BWAPI::UnitType>& plannedBuildings)
    : _units(Races::GetRaceID(self->getRace())), _race(Races::GetRaceID(self->getRace()))
{
    const int now = BWAPI::Broodwar->getFrameCount();
    _currentFrame = now;
    _minerals = self->minerals() * 1000;
    _gas = self->gas() * 1000;

    // An addon left standing without its host (the host died or lifted off) serves nothing: it
    // is not counted, or a unit that needs it would seem possible with no host to make it.
    std::vector<BWAPI::Unit> attachedAddons;
    for (BWAPI::Unit unit : self->getUnits())
        if (unit->getAddon() != nullptr) attachedAddons.push_back(unit->getAddon());
    const auto orphanAddon = [&](BWAPI::Unit unit) {
        return unit->getType().isAddon() && unit->isCompleted() &&
               std::find(attachedAddons.begin(), attachedAddons.end(), unit) == attachedAddons.end();
    };

    // Finished refineries come last, so that the workers they draw from the minerals are all
    // counted, whatever the host's order of units.
    std::vector<BWAPI::Unit> refineries;
    for (BWAPI::Unit unit : self->getUnits())
    {
        if (unit->isCompleted() && unit->getType().isRefinery())
            refineries.push_back(unit);
        else if (!orphanAddon(unit))
            readUnit(unit, now);
    }
    for (BWAPI::Unit unit : refineries) readUnit(unit, now);

    // A planned Zerg building uses up its drone, as one issued in the search does; read after our
    // units, so that the drone is there to take.
    const ActionType drone = ActionTypes::WorkerOf(Races::Zerg);
    for (BWAPI::UnitType type : plannedBuildings)
    {
        const ActionType planned(type);
        if (_race == Races::Zerg && planned.whatBuilds() == drone && _units.getNumCompleted(drone) > 0 &&
            _units.getNumMineralWorkers() > 0)
            _units.morphUnit(drone, planned, now + type.buildTime());
        else
            _units.addActionInProgress(planned, now + type.buildTime(), false);
    }

    for (BWAPI::UpgradeType upgrade : BWAPI::UpgradeTypes::allUpgradeTypes())
        if (ActionTypes::UpgradeTypeExists(upgrade) && self->getUpgradeLevel(upgrade) > 0)
            _units.addCompletedAction(ActionType(upgrade), true);
    for (BWAPI::TechType tech : BWAPI::TechTypes::allTechTypes())
        if (ActionTypes::TechTypeExists(tech) && self->hasResearched(tech)) _units.addCompletedAction(ActionType(tech), true);
}

void GameState::readUnit(BWAPI::Unit unit, int now)
{
    BWAPI::UnitType type = unit->getType();
    if (isEggOrCocoon(type))
    {
        // An egg holds the unit it will hatch; a Lurker egg or cocoon holds a morph, which already
        // takes its supply.
        const ActionType hatching(unit->getBuildType());
        _units.addActionInProgress(hatching, now + unit->getRemainingBuildTime(), false);
        if (hatching.isMorphed()) _units.addCurrentSupply(hatching.supplyRequired());
        return;
    }
    if (type == BWAPI::UnitTypes::Zerg_Larva) return;   // counted through their hatcheries
    if (type == BWAPI::UnitTypes::Terran_Siege_Tank_Siege_Mode) type = BWAPI::UnitTypes::Terran_Siege_Tank_Tank_Mode;
    if (!ActionTypes::UnitTypeExists(type)) return;

    const ActionType action(type);
    if (unit->isCompleted() && type.isBuilding())
    {
        readFinishedBuilding(unit, action, now);
        return;
    }
    if (unit->isCompleted())
    {
        _units.addCompletedAction(action, false);
        _units.addCurrentSupply(action.supplyRequired());
        // An SCV that is putting up a building is away from the minerals until it is done.
        if (_race == Races::Terran && action.isWorker() && unit->isConstructing()) _units.setBuildingWorker();
        return;
    }
    // An addon under construction is entered through its host building.
    const int remaining = unit->getRemainingBuildTime();
    if (remaining <= 0 || type.isAddon()) return;
    if (action.isBuilding() && action.isMorphed())
    {
        // The old building still stands and works until it has become the new one.
        _units.addMorphingBuilding(action.whatBuilds(), action, remaining, larvaOf(unit));
    }
    _units.addActionInProgress(action, now + remaining, false);
}

void GameState::readFinishedBuilding(BWAPI::Unit unit, ActionType type, int now)
{
    ActionType constructing = ActionTypes::None;
    ActionType addon = ActionTypes::None;
    const bool zergDepot = _race == Races::Zerg && type.isResourceDepot();
    const int trainTime = unit->getRemainingTrainTime();
    const int researchTime = unit->getRemainingResearchTime();
    const int upgradeTime = unit->getRemainingUpgradeTime();
    // A hatchery's train time is its larva timer, not work.
    int timeUntilFree = upgradeTime + researchTime + (zergDepot ? 0 : trainTime);

    const BWAPI::Unit addonUnit = unit->getAddon();
    if (addonUnit != nullptr && addonUnit->isBeingConstructed())
    {
        // The host is busy until its addon is done; the addon itself is under way.
        constructing = ActionType(addonUnit->getType());
        timeUntilFree = addonUnit->getRemainingBuildTime();
        _units.addActionInProgress(constructing, now + timeUntilFree, false);
    }
    else
    {
        if (!zergDepot && trainTime > 0)
        {
            constructing = findTrainedUnit(unit, now, timeUntilFree);
        }
        else if (researchTime > 0)
        {
            constructing = ActionType(unit->getTech());
            _units.addActionInProgress(constructing, now + researchTime, false);
        }
        else if (upgradeTime > 0)
        {
            constructing = ActionType(unit->getUpgrade());
            _units.addActionInProgress(constructing, now + upgradeTime, false);
        }
        if (addonUnit != nullptr) addon = ActionType(addonUnit->getType());
    }
    _units.addCompletedBuilding(type, timeUntilFree, constructing, addon, larvaOf(unit));
}

// What a training building is making. The unit object usually stands next to it already; a Train
// command younger than twice the latency has not made it yet; otherwise the training queue names
// it. Only when nothing names it is the building taken as free.
ActionType GameState::findTrainedUnit(BWAPI::Unit building, int now, int& timeUntilFree)
{
    for (BWAPI::Unit other : building->getPlayer()->getUnits())
        if (other->getRemainingBuildTime() > 0 && other->getPosition().getDistance(building->getPosition()) < 16 &&
            ActionTypes::UnitTypeExists(other->getType()))
            return ActionType(other->getType());

    const BWAPI::UnitCommand command = building->getLastCommand();
    if (command.getType() == BWAPI::UnitCommandTypes::Train &&
        now - building->getLastCommandFrame() < 2 * BWAPI::Broodwar->getLatencyFrames())
    {
        const ActionType ordered(command.getUnitType());
        _units.addActionInProgress(ordered, now + ordered.buildTime(), false);
        return ordered;
    }

    const std::list<BWAPI::UnitType> queue = building->getTrainingQueue();
    if (!queue.empty() && ActionTypes::UnitTypeExists(queue.front()))
    {
        const ActionType queued(queue.front());
        _units.addActionInProgress(queued, now + building->getRemainingTrainTime(), false);
        return queued;
    }

    BWAPI::Broodwar->printf("Couldn't find training unit for %s %s %d %d", building->getType().getName().c_str(),
                            building->getBuildType().getName().c_str(), int(queue.size()),
                            building->getRemainingTrainTime());
    timeUntilFree = 0;
    return ActionTypes::None;
}
}
