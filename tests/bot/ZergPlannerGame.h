#pragma once
// Our Zerg melee start on a shipped map, with the economy's part of the frame loop running, for the
// Zerg planner's rules: units, eggs, buildings and the extractor are placed by hand in our main,
// the enemy's units are placed where we see them, and the planner is called on a queue of the
// test's own (or on production's queue where a rule restarts it).
#include "EconomyGame.h"
#include "ProductionManager.h"
#include "StrategyZoveZerg.h"

#include <BWTA.h>

#include <string>
#include <vector>

struct ZergPlannerGame : EconomyGame
{
    int placed = 0;

    explicit ZergPlannerGame(BWAPI::Race enemy = BWAPI::Races::Terran)
        : EconomyGame(EconomyMap::Hollowmere, BWAPI::Races::Zerg, EconomyMap::Home, EconomyMap::Away, enemy)
    {
        start();
    }

    static StrategyZoveZerg& zerg() { return StrategyZoveZerg::Instance(); }
    static BuildOrderQueue& productionQueue() { return ProductionManager::Instance().queue(); }

    // A unit or building of ours in our main, each on a spot of its own.
    Arena::ArenaUnit& add(BWAPI::UnitType type, bool completed = true)
    {
        const int n = placed++;
        if (type.isBuilding())
        {
            return scenario().place(0, type, BWAPI::TilePosition(14 + 5 * (n % 3), 14 + 4 * (n / 3 % 3)), completed);
        }
        return scenario().placeAt(0, type, BWAPI::Position(EconomyMap::Home) + BWAPI::Position(96 + 8 * (n % 8), 160 + 8 * (n / 8 % 8)),
                                  completed);
    }
    void add(BWAPI::UnitType type, int count)
    {
        for (int i = 0; i < count; ++i) add(type);
    }
    // An egg of ours becoming the type.
    Arena::ArenaUnit& egg(BWAPI::UnitType making)
    {
        Arena::ArenaUnit& e = add(BWAPI::UnitTypes::Zerg_Egg);
        e.state().buildType = making;
        e.state().previousType = BWAPI::UnitTypes::Zerg_Larva;
        e.state().morphing = true;
        e.state().completed = false;
        e.state().remainingBuildTime = making.buildTime();
        return e;
    }
    // Enemy units seen in our main from the next frame on, some way from our drones (which would
    // fight them) and watched by an overlord of ours. They are placed still in the making, so that
    // they stand where they are and fight nobody.
    void enemySeen(BWAPI::UnitType type, int count = 1)
    {
        const BWAPI::Position spot = BWAPI::Position(EconomyMap::Home) + BWAPI::Position(480, 480);
        for (int i = 0; i < count; ++i)
        {
            const int n = placed++;
            Arena::ArenaUnit& unit =
                type.isBuilding()
                    ? scenario().place(1, type, BWAPI::TilePosition(spot) + BWAPI::TilePosition(4 * (n % 3), 3 * (n / 3 % 3)), false)
                    : scenario().placeAt(1, type, spot + BWAPI::Position(8 * (n % 8), 8 * (n / 8 % 8)), false);
            unit.state().remainingBuildTime = 1000000;
        }
        scenario().placeAt(0, BWAPI::UnitTypes::Zerg_Overlord, spot + BWAPI::Position(64, 48));
        run(1);
    }
    // Exactly this many larvae of ours.
    void larvae(int count)
    {
        removeAll(BWAPI::UnitTypes::Zerg_Larva);
        add(BWAPI::UnitTypes::Zerg_Larva, count);
    }
    // Our main's geyser becomes a finished extractor of ours.
    void extractor()
    {
        for (BWAPI::Unit geyser : InformationManager::Instance().getOwnMainBase()->getGeysers())
        {
            auto* unit = static_cast<Arena::ArenaUnit*>(geyser);
            world().changeOwner(*unit, 0);
            world().morphUnit(*unit, BWAPI::UnitTypes::Zerg_Extractor);
            world().completeUnit(*unit);
        }
    }
    // Our starting drones, larvae or any units of the type go.
    void removeAll(BWAPI::UnitType type)
    {
        for (BWAPI::Unit u : BWAPI::Broodwar->self()->getUnits())
            if (u->getType() == type) world().destroyUnit(*static_cast<Arena::ArenaUnit*>(u), false);
    }

    // The next frame: its events and the economy's steps, then a fresh snapshot.
    void refresh()
    {
        run(1);
        zerg().refreshState();
    }
    // Steps until the frame number has the residue modulo 32 (a fresh snapshot on it).
    void refreshOnCycleFrame(int residue)
    {
        do run(1);
        while (BWAPI::Broodwar->getFrameCount() % 32 != residue);
        zerg().refreshState();
    }

    // The queue's items, top first.
    static std::vector<std::string> items(const BuildOrderQueue& queue)
    {
        std::vector<std::string> out;
        for (auto it = queue.queue.rbegin(); it != queue.queue.rend(); ++it) out.push_back(it->macroAct.getName());
        return out;
    }
    static std::vector<std::string> items(const BuildOrder& order)
    {
        std::vector<std::string> out;
        for (const MacroAct& act : order.items()) out.push_back(act.getName());
        return out;
    }
    // The units the bot ordered to cancel on this frame.
    std::vector<BWAPI::Unit> cancelled()
    {
        std::vector<BWAPI::Unit> out;
        for (const Arena::CommandRecord& c : commands())
            if (c.command.getType() == BWAPI::UnitCommandTypes::Cancel_Morph) out.push_back(c.command.getUnit());
        return out;
    }
};
