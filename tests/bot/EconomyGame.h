#pragma once
// A melee start on a shipped map, seen from side 0, with the economy's part of the frame loop run
// on every frame: the worker and building managers work as in a game, while production stays out
// (it would add workers and buildings of its own to what a test sets up). A test may change the
// loop. Each test builds its own game (the managers are never reset, and every test runs in its
// own process).
#include "ArenaGameDriver.h"
#include "BuildingManager.h"
#include "InformationManager.h"
#include "MapGrid.h"
#include "WorkerManager.h"

#include <Record.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The map the economy scenarios play on, with our start in one corner and the enemy's across.
namespace EconomyMap
{
inline const std::string Hollowmere = "maps/(4)Hollowmere.txt";
inline const BWAPI::TilePosition Home{7, 7};
inline const BWAPI::TilePosition Away{117, 118};
}

struct EconomyGame
{
    std::unique_ptr<ArenaGameDriver::Driver> driver;

    EconomyGame(const std::string& map, BWAPI::Race ours, BWAPI::TilePosition home, BWAPI::TilePosition away,
                BWAPI::Race theirs = BWAPI::Races::Terran)
    {
        driver = std::make_unique<ArenaGameDriver::Driver>(map);
        driver->scenario.setRace(0, ours);
        driver->scenario.setRace(1, theirs);
        driver->startAt(home, away);
    }

    Arena::World& world() { return driver->world(); }
    Arena::Scenario& scenario() { return driver->scenario; }
    WorkerRoster& roster() { return WorkerManager::Instance().roster(); }

    // The parts of the frame loop that keep workers on their jobs and carry planned buildings, in
    // the loop's order.
    static void economySteps()
    {
        InformationManager::Instance().updateUnitRecords();
        InformationManager::Instance().updateBaseKnowledge();
        MapGrid::Instance().update();
        WorkerManager::Instance().update();
        BuildingManager::Instance().update();
    }

    // What runs on each frame once its events are handed over.
    std::function<void()> loop = economySteps;

    // The loop on the current frame, then on each of the next `frames` frames.
    void start() { frame(); }
    void run(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            driver->advance();
            frame();
        }
    }
    void frame()
    {
        driver->deliverEvents();
        loop();
    }

    // Takes every worker of the enemy off the map, so that only the workers a test places are there.
    void removeEnemyWorkers()
    {
        std::vector<Arena::ArenaUnit*> theirs;
        for (Arena::ArenaUnit* u : world().units())
            if (u->state().type.isWorker() && u->state().owner == 1) theirs.push_back(u);
        for (Arena::ArenaUnit* u : theirs) scenario().kill(*u);
    }

    std::vector<BWAPI::Unit> ownWorkers()
    {
        std::vector<BWAPI::Unit> out;
        for (BWAPI::Unit u : BWAPI::Broodwar->self()->getUnits())
            if (u->getType().isWorker()) out.push_back(u);
        return out;
    }
    BWAPI::Unit ownDepot()
    {
        for (BWAPI::Unit u : BWAPI::Broodwar->self()->getUnits())
            if (u->getType().isResourceDepot()) return u;
        return nullptr;
    }
    // The commands the bot gave on the current frame.
    const std::vector<Arena::CommandRecord>& commands() { return driver->record().commands; }
    std::vector<BWAPI::UnitCommand> commandsOf(BWAPI::Unit unit, BWAPI::UnitCommandType type)
    {
        std::vector<BWAPI::UnitCommand> out;
        for (const Arena::CommandRecord& c : commands())
            if (c.command.getUnit() == unit && c.command.getType() == type) out.push_back(c.command);
        return out;
    }
};
