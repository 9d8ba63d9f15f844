// The production manager's own rules on a melee start of the shipped 4-player map: a Comsat
// Station that no Command Center can take is dropped and the next item made on the same frame,
// "go gas until" stops the gas once the bank would hold its amount, and losing a unit gives the
// plan up, except for the scout, the enemy's units and a Zerg's losses.
#include "BuildOrder.h"
#include "EconomyGame.h"
#include "ProductionManager.h"
#include "ScoutManager.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

using namespace BWAPI;
using namespace EconomyMap;

namespace
{
BuildOrder orderOf(Race race, std::initializer_list<MacroAct> acts)
{
    BuildOrder order(race);
    for (const MacroAct& act : acts) order.add(act);
    return order;
}

MacroAct topOf(const BuildOrderQueue& queue) { return queue.topItem().macroAct; }

bool sameItem(const MacroAct& a, const MacroAct& b) { return a.getName() == b.getName(); }

Arena::ArenaUnit& arenaUnit(Unit unit) { return *static_cast<Arena::ArenaUnit*>(unit); }
}

// ---- A Comsat Station without a Command Center to take it ----

enum class CommandCenter
{
    Free,
    Training,    // an SCV
    HasComsat,   // its addon stands already
};

struct ComsatCase
{
    const char* name;
    MacroAct top;
    CommandCenter commandCenter;
    bool topMade;      // the top item is made (one production per frame: the Marine waits)
    bool marineMade;   // the top item is dropped and the Marine behind it made on the same frame
};

struct ComsatDrop : ::testing::TestWithParam<ComsatCase>
{
};

TEST_P(ComsatDrop, only_a_comsat_station_without_a_producer_is_dropped_and_the_next_item_made_on_the_same_frame)
{
    const ComsatCase& c = GetParam();
    EconomyGame game{Hollowmere, Races::Terran, Home, Away};
    Arena::ArenaUnit& barracks = game.scenario().place(0, UnitTypes::Terran_Barracks, TilePosition(16, 14));
    game.scenario().place(0, UnitTypes::Terran_Academy, TilePosition(16, 18));
    game.start();
    Arena::ArenaUnit& commandCenter = arenaUnit(game.ownDepot());
    if (c.commandCenter == CommandCenter::HasComsat)
    {
        const TilePosition at = commandCenter.trueTilePosition() + TilePosition(4, 1);
        commandCenter.state().addon = &game.scenario().place(0, UnitTypes::Terran_Comsat_Station, at);
    }
    game.scenario().setMinerals(0, 300);
    if (c.commandCenter == CommandCenter::Training)
    {
        ASSERT_TRUE(game.ownDepot()->train(UnitTypes::Terran_SCV));
    }
    game.run(2);
    game.scenario().setMinerals(0, 300);
    game.scenario().setGas(0, 100);   // everything is affordable
    ASSERT_EQ(game.ownDepot()->isTraining(), c.commandCenter == CommandCenter::Training);
    ASSERT_EQ(game.ownDepot()->getAddon() != nullptr, c.commandCenter == CommandCenter::HasComsat);

    ProductionManager& production = ProductionManager::Instance();
    production.loadBuildOrder(orderOf(Races::Terran, {c.top, MacroAct(UnitTypes::Terran_Marine)}));
    production.update();

    const BuildOrderQueue& queue = production.queue();
    EXPECT_EQ(game.commandsOf(&commandCenter, UnitCommandTypes::Build_Addon).size(), c.topMade ? 1u : 0u);
    EXPECT_EQ(game.commandsOf(&barracks, UnitCommandTypes::Train).size(), c.marineMade ? 1u : 0u);
    if (c.marineMade)
    {
        EXPECT_TRUE(queue.isEmpty());
    }
    else if (c.topMade)
    {
        ASSERT_EQ(queue.size(), 1);
        EXPECT_TRUE(sameItem(topOf(queue), MacroAct(UnitTypes::Terran_Marine)));
    }
    else
    {
        ASSERT_EQ(queue.size(), 2);
        EXPECT_TRUE(sameItem(topOf(queue), c.top)) << topOf(queue).getName();
    }
}

const ComsatCase comsatCases[] = {
    {"a_comsat_station_while_the_command_center_trains", MacroAct(UnitTypes::Terran_Comsat_Station),
     CommandCenter::Training, false, true},
    {"a_comsat_station_when_the_command_center_has_one", MacroAct(UnitTypes::Terran_Comsat_Station),
     CommandCenter::HasComsat, false, true},
    {"a_comsat_station_with_a_free_command_center", MacroAct(UnitTypes::Terran_Comsat_Station), CommandCenter::Free,
     true, false},
    // Any other item without a producer waits at the top (for the jam rule).
    {"a_machine_shop_without_a_factory", MacroAct(UnitTypes::Terran_Machine_Shop), CommandCenter::Free, false, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, ComsatDrop, ::testing::ValuesIn(comsatCases),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- "go gas until" ----

struct GasCase
{
    const char* name;
    int amount, bank, gathered;
    int goal;   // the gathered gas at which collection stops
};

struct GasUntil : ::testing::TestWithParam<GasCase>
{
};

TEST_P(GasUntil, collection_stops_once_the_gas_gathered_reaches_what_the_bank_would_hold_unspent)
{
    const GasCase& c = GetParam();
    EconomyGame game{Hollowmere, Races::Terran, Home, Away};
    game.start();
    Arena::ArenaPlayer& us = game.world().player(0);
    game.scenario().setGas(0, c.bank);
    us.gasGathered = c.gathered;
    WorkerManager::Instance().setCollectGas(false);

    // The Marine behind the command waits for a Barracks, so the queue is never empty.
    ProductionManager& production = ProductionManager::Instance();
    production.loadBuildOrder(orderOf(Races::Terran, {MacroAct(MacroCommandType::GasUntil, c.amount),
                                                      MacroAct(UnitTypes::Terran_Marine)}));
    production.update();
    EXPECT_EQ(production.getGasGoal(), c.goal);
    EXPECT_TRUE(WorkerManager::Instance().isCollectingGas());

    us.gasGathered = c.goal - 1;
    production.update();
    EXPECT_TRUE(WorkerManager::Instance().isCollectingGas());
    EXPECT_EQ(production.getGasGoal(), c.goal);

    us.gasGathered = c.goal;
    production.update();
    EXPECT_FALSE(WorkerManager::Instance().isCollectingGas());
    EXPECT_EQ(production.getGasGoal(), 0);
}

const GasCase gasCases[] = {
    {"twenty_in_the_bank_of_three_hundred_gathered", 100, 20, 300, 380},
    {"nothing_gathered_yet", 100, 0, 0, 100},
    {"some_gas_spent_and_the_bank_already_over_the_amount", 50, 80, 200, 170},
};

INSTANTIATE_TEST_SUITE_P(Cases, GasUntil, ::testing::ValuesIn(gasCases),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- Losses ----

enum class Lost
{
    Scout,
    MiningWorker,
    Building,
    EnemyWorker,
};

struct LossCase
{
    const char* name;
    Race race;
    Lost lost;
    bool planGivenUp;
};

struct LossRule : ::testing::TestWithParam<LossCase>
{
};

TEST_P(LossRule, a_lost_worker_or_building_gives_the_plan_up_unless_it_is_the_scout_or_we_are_zerg)
{
    const LossCase& c = GetParam();
    EconomyGame game{Hollowmere, c.race, Home, Away};
    const UnitType buildingType = c.race == Races::Zerg ? UnitTypes::Zerg_Spawning_Pool : c.race.getSupplyProvider();
    Arena::ArenaUnit& building = game.scenario().place(0, buildingType, TilePosition(16, 14));
    // An enemy worker in sight of our main, so that its death reaches us.
    Arena::ArenaUnit& enemyWorker = game.scenario().placeAt(1, UnitTypes::Terran_SCV, Position(Home) + Position(200, 160));
    game.start();
    game.run(2);
    const std::vector<Unit> workers = game.ownWorkers();
    ASSERT_GE(workers.size(), 2u);
    ScoutManager::Instance().takeScoutWorker(workers[0]);
    ASSERT_TRUE(WorkerManager::Instance().holdsAsScout(workers[0]));

    Arena::ArenaUnit* victim = nullptr;   // set by every case
    switch (c.lost)
    {
    case Lost::Scout: victim = &arenaUnit(workers[0]); break;
    case Lost::MiningWorker: victim = &arenaUnit(workers[1]); break;
    case Lost::Building: victim = &building; break;
    case Lost::EnemyWorker:
        victim = &enemyWorker;
        ASSERT_TRUE(Unit(victim)->isVisible());
        break;
    }

    // A unit far beyond our means waits at the top, so the plan does not move on by itself.
    ProductionManager& production = ProductionManager::Instance();
    const UnitType waiting = c.race == Races::Zerg    ? UnitTypes::Zerg_Ultralisk
                             : c.race == Races::Terran ? UnitTypes::Terran_Battlecruiser
                                                       : UnitTypes::Protoss_Carrier;
    production.loadBuildOrder(orderOf(c.race, {MacroAct(waiting), MacroAct(waiting)}));
    ASSERT_FALSE(production.hasLeftBook());

    game.scenario().kill(*victim);
    game.run(1);   // the destroy event reaches the module
    EXPECT_EQ(production.hasLeftBook(), c.planGivenUp);
    EXPECT_EQ(production.queue().size(), c.planGivenUp ? 0 : 2);
}

const LossCase lossCases[] = {
    {"terran_scout", Races::Terran, Lost::Scout, false},
    {"terran_mining_worker", Races::Terran, Lost::MiningWorker, true},
    {"terran_building", Races::Terran, Lost::Building, true},
    {"protoss_mining_worker", Races::Protoss, Lost::MiningWorker, true},
    {"protoss_scout", Races::Protoss, Lost::Scout, false},
    {"an_enemy_worker", Races::Terran, Lost::EnemyWorker, false},
    {"zerg_mining_worker", Races::Zerg, Lost::MiningWorker, false},
    {"zerg_building", Races::Zerg, Lost::Building, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, LossRule, ::testing::ValuesIn(lossCases),
                         [](const auto& p) { return std::string(p.param.name); });
