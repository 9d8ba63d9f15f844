/*
 * Drives one frame of the bot from update() and relays unit events to the managers. A frame first
 * rebuilds the unit sets, then refreshes the information manager's records, then runs the managers
 * that act, and draws last. The valid and combat sets are made anew each frame, while the scout
 * flag and the surrender frame persist and steer later frames. A picked scout passes through the
 * scout set only briefly, as the combat step claims it in the same frame.
 */
#include "FrameCommander.h"

#include "BuildingManager.h"
#include "BuildingSiteFinder.h"
#include "Config.h"
#include "InformationManager.h"
#include "MapGrid.h"
#include "MapTools.h"
#include "ProductionManager.h"
#include "ScoutManager.h"
#include "StrategyManager.h"
#include "UnitUtil.h"
#include "WorkerManager.h"
#include "ZARNManager.h"

using namespace BWAPI;
using Timer = ModuleTimers::Timer;

namespace
{
// Frames between the surrender notice and leaving.
constexpr int SurrenderDelayFrames = 35;
// The build-order search gets what the frame has left of this.
constexpr double FrameBudgetMs = 35.0;

// BWAPI's special positions such as None and Unknown lie outside any map and fail here too. A map
// 128 tiles wide accepts x from 0 to 4095.
bool onMap(Position p)
{
    return p.x >= 0 && p.y >= 0 && p.x < Broodwar->mapWidth() * 32 && p.y < Broodwar->mapHeight() * 32;
}
}

FrameCommander& FrameCommander::Instance()
{
    static FrameCommander instance;
    return instance;
}

// The combat commander is built with us (by the first unit event or frame), so that it outlives us.
FrameCommander::FrameCommander() : _combatCommander(CombatCommander::Instance()) {}

void FrameCommander::update()
{
    _timers.start(Timer::Total);

    // The collecting steps only add or move units, so without clearing, those that died or became
    // unusable would stay in the sets.
    _validUnits.clear();
    _combatUnits.clear();
    collectValidUnits();
    // The scout must be picked while the combat set is still empty: collectCombatUnits puts every
    // usable worker there, and chooseScoutWorker refuses workers found in it.
    pickScout();
    collectCombatUnits();

    if (shouldSurrender())
    {
        _surrenderFrame = Broodwar->getFrameCount();
        Broodwar->printf("gg");
    }
    // A notice on frame 2400 leads to leaveGame from frame 2436 on, the first with a difference
    // above 35. Returning here keeps the managers below from running.
    if (_surrenderFrame != 0)
    {
        if (Broodwar->getFrameCount() - _surrenderFrame > SurrenderDelayFrames)
        {
            Broodwar->leaveGame();
        }
        return;
    }

    _timers.start(Timer::UnitInfo);
    // Records come first, because updateBaseKnowledge finds enemy buildings and occupied regions
    // in them.
    InformationManager::Instance().updateUnitRecords();
    InformationManager::Instance().updateBaseKnowledge();
    _timers.stop(Timer::UnitInfo);

    _timers.start(Timer::MapGrid);
    MapGrid::Instance().update();
    _timers.stop(Timer::MapGrid);

    _timers.start(Timer::Search);
    // Only the work up to here is taken off: after 6 ms the search gets 29. The steps below come
    // on top, and a late frame passes zero or a negative number.
    ZARNManager::Instance().update(FrameBudgetMs - _timers.elapsedMs(Timer::Total));
    _timers.stop(Timer::Search);

    _timers.start(Timer::Worker);
    WorkerManager::Instance().update();
    _timers.stop(Timer::Worker);

    _timers.start(Timer::Production);
    ProductionManager::Instance().update();
    _timers.stop(Timer::Production);

    _timers.start(Timer::Building);
    BuildingManager::Instance().update();
    _timers.stop(Timer::Building);

    _timers.clear(Timer::CombatSim);   // the squads' simulations add to it
    _timers.start(Timer::Combat);
    _combatCommander.update(_combatUnits);
    _timers.stop(Timer::Combat);

    _timers.start(Timer::Scout);
    ScoutManager::Instance().update();
    _timers.stop(Timer::Scout);

    _timers.stop(Timer::Total);

    drawDebugInterface();
}

void FrameCommander::collectValidUnits()
{
    for (Unit unit : Broodwar->self()->getUnits())
    {
        if (UnitUtil::IsUsableUnit(unit))
        {
            _validUnits.insert(unit);
        }
    }
}

void FrameCommander::pickScout()
{
    if (_scoutAssigned || !_scoutUnits.empty())
    {
        return;
    }
    // The enemy main is looked up afresh each frame, so a request made with setScoutIfNeeded
    // lapses by itself once the main is known.
    if (!_scoutNow && !(_scoutIfNeeded && !InformationManager::Instance().getEnemyMainBase()))
    {
        return;
    }
    const Unit worker = chooseScoutWorker();
    if (!worker)
    {
        return;   // the request stands; tried again next frame
    }
    ScoutManager::Instance().takeScoutWorker(worker);
    assignUnit(worker, _scoutUnits);
    // This flag is what prevents a second pick; the scout set cannot, since collectCombatUnits
    // empties it in this same frame.
    _scoutAssigned = true;
}

Unit FrameCommander::chooseScoutWorker() const
{
    // The first match in set order wins, not the nearest worker. Workers with a load are passed
    // over, so no minerals or gas leave with the scout.
    for (Unit unit : _validUnits)
    {
        if (unit->getType().isWorker() && WorkerManager::Instance().isAvailable(unit) &&
            !_combatUnits.contains(unit) && !_scoutUnits.contains(unit) && !unit->isCarryingMinerals() &&
            !unit->isCarryingGas())
        {
            return unit;
        }
    }
    return nullptr;
}

// Workers join the combat set whatever their job (the scout included: the scout manager keeps its
// own handle), so the set of scouts is empty again after this step.
void FrameCommander::collectCombatUnits()
{
    for (Unit unit : _validUnits)
    {
        const bool free = !_combatUnits.contains(unit) && !_scoutUnits.contains(unit);
        if ((free && UnitUtil::IsFightingUnit(unit)) || unit->getType().isWorker())
        {
            assignUnit(unit, _combatUnits);
        }
    }
}

// Erasing before the insert keeps a unit in at most one of the two sets. A unit already in the
// target ends up there again.
void FrameCommander::assignUnit(Unit unit, Unitset& target)
{
    if (_scoutUnits.contains(unit))
    {
        _scoutUnits.erase(unit);
    }
    else if (_combatUnits.contains(unit))
    {
        _combatUnits.erase(unit);
    }
    target.insert(unit);
}

// The cheap tests come first, so the unit loops run at most once in 120 frames and only when
// minerals are short. One usable unit that can attack, even a worker, is enough to play on.
bool FrameCommander::shouldSurrender() const
{
    if (Broodwar->getFrameCount() % 120 != 0 || Broodwar->self()->minerals() >= 50)
    {
        return false;
    }
    for (Unit unit : _validUnits)
    {
        if (unit->canAttack(true))
        {
            return false;
        }
    }
    for (Unit unit : Broodwar->enemy()->getUnits())
    {
        const UnitType type = unit->getType();
        // A Bunker, Carrier or Reaver has no ground weapon of its own type in BWAPI, since its
        // passengers, Interceptors or Scarabs do the damage, so the three are named.
        if (unit->isVisible() &&
            (type.groundWeapon() != WeaponTypes::None || type == UnitTypes::Terran_Bunker ||
             type == UnitTypes::Protoss_Carrier || type == UnitTypes::Protoss_Reaver))
        {
            return true;
        }
    }
    return false;
}

void FrameCommander::onUnitShow(Unit unit)
{
    InformationManager::Instance().recordUnit(unit);
    WorkerManager::Instance().onUnitShow(unit);
}

// Goes straight to the player's unit data instead of through recordUnit, so hiding a depot leaves
// its base's entry alone. Neutral units are dropped.
void FrameCommander::onUnitHide(Unit unit)
{
    const Player player = unit->getPlayer();
    if (player == Broodwar->self() || player == Broodwar->enemy())
    {
        InformationManager::Instance().unitData(player).updateUnit(unit);
    }
}

void FrameCommander::onUnitMorph(Unit unit)
{
    // A morph can make a depot, as when a Drone becomes a Hatchery; recordUnit then enters it at
    // its base as well.
    InformationManager::Instance().recordUnit(unit);
    WorkerManager::Instance().onUnitMorph(unit);
}

void FrameCommander::onUnitDestroy(Unit unit)
{
    ProductionManager::Instance().onUnitDestroy(unit);
    WorkerManager::Instance().onUnitDestroy(unit);
    // Last, so that the unit's record is still present while the other two managers respond.
    InformationManager::Instance().onUnitDestroy(unit);
}

// ---- Drawings ----

void FrameCommander::drawDebugInterface()
{
    InformationManager& info = InformationManager::Instance();
    info.drawUnitHealthBars();
    info.drawEnemyUnitInfo();
    if (Config::Debug::DrawBWTAInfo)
    {
        info.drawTerrainInfo();
    }
    info.drawBaseInfo();
    BuildingManager::Instance().drawTasks();
    if (Config::Debug::DrawReservedBuildingTiles)
    {
        BuildingSiteFinder::Instance().drawReservation();   // not built just to draw nothing
    }
    ProductionManager::Instance().drawQueueStatus();
    ZARNManager::Instance().drawSearchStatus();
    if (Config::Debug::DrawZARNStateInfo)
    {
        ZARNManager::Instance().drawStateText();
    }
    MapTools::Instance().drawDistances();
    _combatCommander.squadData().drawSquads();
    _timers.drawTimers();
    if (Config::Debug::DrawGameInfo)
    {
        drawGameInformation();
    }
    if (Config::Debug::DrawUnitOrders)
    {
        drawUnitOrders();
    }
    if (Config::Debug::DrawMouseCursorInfo)
    {
        drawMouseCursor();
    }
}

void FrameCommander::drawGameInformation() const
{
    const Player self = Broodwar->self();
    const Player enemy = Broodwar->enemy();
    Broodwar->drawTextScreen(4, 1, "\x04Players:");
    Broodwar->drawTextScreen(54, 1, "%c%s \x04vs. %c%s", self->getTextColor(), self->getName().c_str(),
                             enemy->getTextColor(), enemy->getName().c_str());

    const std::string& group = StrategyManager::Instance().currentOpeningGroup();
    const std::string openingGroup = group.empty() ? "" : " (" + group + ")";
    Broodwar->drawTextScreen(4, 13, "\x04Strategy:");
    Broodwar->drawTextScreen(54, 13, "\x03%s%s %s", Config::Strategy::ChosenStrategy.c_str(), openingGroup.c_str(),
                             Config::Strategy::EnemySpecificChosen ? "- enemy specific" : "");

    Broodwar->setTextSize();
    Broodwar->drawTextScreen(4, 25, "\x04Map:");
    Broodwar->drawTextScreen(54, 25, "\x03%s", Broodwar->mapFileName().c_str());

    Broodwar->setTextSize();
    const int frame = Broodwar->getFrameCount();
    Broodwar->drawTextScreen(4, 37, "\x04Time:");
    // At 23.8 frames a second a minute has 1428 frames. Frame 3000 gives 3000 / 1428 = 2 minutes
    // and 126 % 60 = 6 seconds.
    Broodwar->drawTextScreen(54, 37, "\x04%d %4dm %3ds", frame, int(frame / 1428.0), int(frame / 23.8) % 60);
}

void FrameCommander::drawUnitOrders() const
{
    for (Unit unit : Broodwar->getAllUnits())
    {
        const Position p = unit->getPosition();
        if (!onMap(p))
        {
            continue;
        }
        const UnitType type = unit->getType();
        std::string label;
        const bool becoming = type == UnitTypes::Zerg_Egg || type == UnitTypes::Zerg_Cocoon;
        // The branches stand in order of precedence and give at most one label; the unit's order
        // is drawn below it in any case.
        if (becoming || (type.isBuilding() && !unit->isCompleted()))
        {
            label = unit->getBuildType().getName();
        }
        else if (unit->isTraining() && !unit->getTrainingQueue().empty())
        {
            label = unit->getTrainingQueue().front().getName();
        }
        else if (type == UnitTypes::Terran_Siege_Tank_Tank_Mode || type == UnitTypes::Terran_Siege_Tank_Siege_Mode)
        {
            label = type.getName();
        }
        else if (unit->getOrder() == Orders::ResearchTech)
        {
            label = unit->getTech().getName();
        }
        else if (unit->isUpgrading())
        {
            label = unit->getUpgrade().getName();
        }

        const int x = p.x - 8;
        const int y = p.y - 2;
        if (!label.empty())
        {
            Broodwar->drawTextMap(x, y, "%c%s", Text::Yellow, label.c_str());
        }
        Broodwar->drawTextMap(x, y + 10, "%c%s", Text::Turquoise, unit->getOrder().getName().c_str());
    }
}

void FrameCommander::drawMouseCursor() const
{
    const Position p = Broodwar->getScreenPosition() + Broodwar->getMousePosition();
    Broodwar->drawTextMap(p.x + 20, p.y, " %d %d", p.x, p.y);
}
