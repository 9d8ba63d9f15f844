// The production planner's expansion test and urgent fixes on the shipped 4-player map: when a new
// base is due, when the queue's next unit is supply blocked, and the defences put on top of the
// queue once the enemy shows mobile cloaking.
#include "BuildOrderQueue.h"
#include "Config.h"
#include "EconomyGame.h"
#include "StrategyManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace BWAPI;
using namespace EconomyMap;

namespace
{
// The queue's unit types from the top down.
std::vector<UnitType> fromTop(const BuildOrderQueue& queue)
{
    // The queue keeps its top item at the back, so the walk runs in reverse: for a Marine with a
    // Supply Depot pushed on it later, the result is Depot, Marine.
    std::vector<UnitType> out;
    for (auto it = queue.queue.rbegin(); it != queue.queue.rend(); ++it)
    {
        // Research, upgrades and commands have no unit type. They go in as None instead of being
        // skipped, so the list keeps the queue's length and order.
        out.push_back(it->macroAct.isUnit() ? it->macroAct.getUnitType() : UnitTypes::None);
    }
    return out;
}

// A local queue of one item, separate from the one production works on. The tests hand it straight
// to StrategyManager and read what was done to it.
BuildOrderQueue queueOf(const MacroAct& top)
{
    BuildOrderQueue queue;
    queue.pushTop(top);
    return queue;
}

// Our own units placed near the main, out of the mineral line's way.
void placeOwn(EconomyGame& game, UnitType type, int count)
{
    for (int i = 0; i < count; ++i)
    {
        // Rows of 12, 24 pixels apart. Unit 0 stands at (160, 160) from the main's corner, unit 12
        // starts the second row at (160, 184), and 206 Marines fill 18 rows.
        game.scenario().placeAt(0, type, Position(Home) + Position(160 + 24 * (i % 12), 160 + 24 * (i / 12)));
    }
}
}

// ---- When a new base is due ----

struct ExpansionMoney : ::testing::TestWithParam<std::pair<int, bool>>
{
};

// The pair 600 and 601 pins the comparison as strict. The game is one frame old, so the clock
// cannot make the base due, and the bank is set after that frame so that mining does not shift the
// value.
TEST_P(ExpansionMoney, an_early_base_takes_more_than_600_minerals)
{
    EconomyGame game{Hollowmere, Races::Terran, Home, Away};
    game.start();
    game.run(1);
    game.scenario().setMinerals(0, GetParam().first);
    EXPECT_EQ(StrategyManager::Instance().timeToExpand(), GetParam().second) << GetParam().first;
}

INSTANTIATE_TEST_SUITE_P(Minerals, ExpansionMoney,
                         ::testing::Values(std::pair{300, false}, std::pair{600, false}, std::pair{601, true}));

TEST(ExpansionTime, one_base_expands_once_six_whole_minutes_have_begun)
{
    EconomyGame game{Hollowmere, Races::Terran, Home, Away};
    game.start();
    // Run takes a number of frames, not a target, hence the subtraction. At 24 frames a second a
    // minute is 1440 frames, so frame 8639 is the last one before six minutes are full.
    game.run(8639 - game.world().frame());
    ASSERT_EQ(Broodwar->getFrameCount(), 8639);
    // Four miners bring in far more than 600 minerals in six minutes, which would make a base due
    // by the money rule. Setting 300 leaves the clock to decide.
    game.scenario().setMinerals(0, 300);
    ASSERT_LT(WorkerManager::Instance().roster().countIdleWorkers(), 4);
    EXPECT_FALSE(StrategyManager::Instance().timeToExpand());
    game.run(1);
    // Set again because the extra frame may have brought in minerals. Between the two answers
    // nothing but frame 8639 turning into 8640 is meant to differ.
    game.scenario().setMinerals(0, 300);
    EXPECT_TRUE(StrategyManager::Instance().timeToExpand());
}

TEST(ExpansionTime, a_second_base_waits_for_ten_whole_minutes)
{
    EconomyGame game{Hollowmere, Races::Terran, Home, Away};
    // The second base stands before the first frame, so the bot counts two from the start. At
    // frame 8640, with the same 300 minerals, a single base would already be due.
    game.scenario().place(0, UnitTypes::Terran_Command_Center, TilePosition(34, 6));
    game.start();
    game.run(8640 - game.world().frame());
    game.scenario().setMinerals(0, 300);
    ASSERT_LT(WorkerManager::Instance().roster().countIdleWorkers(), 4);
    EXPECT_FALSE(StrategyManager::Instance().timeToExpand());
}

// ---- Supply blocks ----

struct SupplyCase
{
    // Becomes the end of the test's name, so it must be unique and made of letters, digits and
    // underscores, as googletest demands.
    const char* name;
    int marines;     // placed on top of the start's workers, 10 supply of our command center
    int depots;      // completed depots placed
    MacroAct top;    // the queue's next item
    bool blocked;
};

struct SupplyBlock : ::testing::TestWithParam<SupplyCase>
{
};

TEST_P(SupplyBlock, only_a_next_unit_without_room_blocks)
{
    const SupplyCase& c = GetParam();
    EconomyGame game{Hollowmere, Races::Terran, Home, Away};
    placeOwn(game, UnitTypes::Terran_Marine, c.marines);
    for (int i = 0; i < c.depots; ++i)
    {
        // A depot covers 3 by 2 tiles and the steps match that, so ten stand side by side in a row
        // without overlapping. The 25 depots of the largest case take three rows.
        game.scenario().place(0, UnitTypes::Terran_Supply_Depot, TilePosition(20 + 3 * (i % 10), 30 + 2 * (i / 10)));
    }
    game.start();
    // Asked straight after the start with no frame run, so the supply is what the case placed. A
    // failure prints used and total supply in half units.
    EXPECT_EQ(StrategyManager::Instance().supplyBlocked(queueOf(c.top)), c.blocked)
        << Broodwar->self()->supplyUsed() << "/" << Broodwar->self()->supplyTotal();
}

// A Marine takes 2 half units and a tank 4. Five Marines make 8 + 10 = 18 of 20: a Marine still
// fits exactly, a tank would need 22. Six make 20 of 20 and block. In the last case 206 Marines
// use 420 while the total stops at 400, where another depot could not help, so it does not count
// as a block.
const SupplyCase supplyCases[] = {
    // The start has 4 SCVs: 8 of 20 half units used.
    {"room_for_the_marine", 5, 0, MacroAct(UnitTypes::Terran_Marine), false},
    {"no_room_for_the_marine", 6, 0, MacroAct(UnitTypes::Terran_Marine), true},
    {"room_for_a_marine_but_not_for_a_tank", 5, 0, MacroAct(UnitTypes::Terran_Siege_Tank_Tank_Mode), true},
    {"a_building_needs_no_supply", 6, 0, MacroAct(UnitTypes::Terran_Barracks), false},
    {"research_needs_no_supply", 8, 0, MacroAct(TechTypes::Stim_Packs), false},
    {"over_the_cap_at_the_maximum", 206, 25, MacroAct(UnitTypes::Terran_Marine), false},
};

INSTANTIATE_TEST_SUITE_P(Cases, SupplyBlock, ::testing::ValuesIn(supplyCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(SupplyBlock, an_empty_queue_is_never_blocked)
{
    EconomyGame game{Hollowmere, Races::Terran, Home, Away};
    // Eight Marines put us at 24 of 20 half units, so the answer can come from the empty queue
    // alone and not from free supply.
    placeOwn(game, UnitTypes::Terran_Marine, 8);
    game.start();
    EXPECT_FALSE(StrategyManager::Instance().supplyBlocked(BuildOrderQueue{}));
}

struct SupplyMessage : ::testing::TestWithParam<bool>
{
};

TEST_P(SupplyMessage, the_provider_goes_on_top_with_the_message_only_when_search_info_is_drawn)
{
    const bool draw = GetParam();
    EconomyGame game{Hollowmere, Races::Terran, Home, Away};
    placeOwn(game, UnitTypes::Terran_Marine, 6);
    game.start();
    Config::Debug::DrawBuildOrderSearchInfo = draw;
    BuildOrderQueue queue = queueOf(MacroAct(UnitTypes::Terran_Marine));
    // Checked on frames 1, 25, 49, ... only.
    game.run(1);
    StrategyManager::Instance().fixUrgentNeeds(queue);
    // Six Marines fill the supply to 20 of 20, so the Marine in the queue is blocked. The depot is
    // pushed above it and the Marine keeps its place below, whether or not the message is drawn.
    EXPECT_EQ(fromTop(queue), (std::vector<UnitType>{UnitTypes::Terran_Supply_Depot, UnitTypes::Terran_Marine}));
    const std::vector<std::string>& messages = game.driver->record().messages;
    EXPECT_EQ(std::count(messages.begin(), messages.end(), std::string("Supply block, building supply!")), draw ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Drawn, SupplyMessage, ::testing::Bool());

// ---- Cloak defence ----

struct CloakCase
{
    const char* name;
    Race race;
    // Placed as finished buildings in the order listed, which puts the Pylon ahead of the Protoss
    // buildings that need its power.
    std::vector<std::pair<UnitType, int>> owned;
    std::vector<UnitType> added;   // from the top
};

struct CloakDefence : ::testing::TestWithParam<CloakCase>
{
};

TEST_P(CloakDefence, detection_goes_on_top_once_the_enemy_shows_cloaking)
{
    const CloakCase& c = GetParam();
    EconomyGame game{Hollowmere, c.race, Home, Away, Races::Protoss};
    // Counts on across the types, so that no two buildings share a place. They stand 4 tiles
    // apart, six to a row: a Pylon, a Forge and two cannons take x = 20, 24, 28 and 32.
    int slot = 0;
    for (const auto& [type, count] : c.owned)
    {
        for (int i = 0; i < count; ++i, ++slot)
        {
            game.scenario().place(0, type, TilePosition(20 + 4 * (slot % 6), 24 + 4 * (slot / 6)));
        }
    }
    game.start();
    game.run(2);
    // A worker takes 2 half units and the cases own nothing but buildings, so there is room for it
    // and the supply fix adds nothing that would blur the result.
    BuildOrderQueue queue = queueOf(MacroAct(c.race.getWorker()));
    // Nothing is added before the enemy shows cloaking.
    StrategyManager::Instance().fixUrgentNeeds(queue);
    // Shows that the later additions come from the Citadel: the same call with the same buildings
    // leaves the worker alone in the queue.
    ASSERT_EQ(queue.size(), 1);
    // An enemy Citadel of Adun in sight of our main.
    game.scenario().place(1, UnitTypes::Protoss_Citadel_of_Adun, TilePosition(Home) + TilePosition(6, 6));
    game.run(1);
    // The frame just run lets the bot see the Citadel and note it. Without this check a failure to
    // notice the building would look like a fault in the queue.
    ASSERT_TRUE(InformationManager::Instance().enemyShowsMobileCloak());
    StrategyManager::Instance().fixUrgentNeeds(queue);
    std::vector<UnitType> expected = c.added;
    expected.push_back(c.race.getWorker());
    EXPECT_EQ(fromTop(queue), expected);
    // Once queued, the defences are not added again.
    StrategyManager::Instance().fixUrgentNeeds(queue);
    EXPECT_EQ(fromTop(queue), expected);
}

// The defences are added as a full set, not topped up: one cannon owned still adds two, and two
// turrets still add three. Nothing is added from two cannons or three turrets on. A missing Forge
// or Engineering Bay goes above the defences, since they cannot be built before it.
const CloakCase cloakCases[] = {
    {"protoss_forge_then_two_cannons", Races::Protoss, {{UnitTypes::Protoss_Pylon, 1}},
     {UnitTypes::Protoss_Forge, UnitTypes::Protoss_Photon_Cannon, UnitTypes::Protoss_Photon_Cannon}},
    {"protoss_with_a_forge_and_one_cannon_two_cannons", Races::Protoss,
     {{UnitTypes::Protoss_Pylon, 1}, {UnitTypes::Protoss_Forge, 1}, {UnitTypes::Protoss_Photon_Cannon, 1}},
     {UnitTypes::Protoss_Photon_Cannon, UnitTypes::Protoss_Photon_Cannon}},
    {"protoss_with_two_cannons_nothing", Races::Protoss,
     {{UnitTypes::Protoss_Pylon, 1}, {UnitTypes::Protoss_Forge, 1}, {UnitTypes::Protoss_Photon_Cannon, 2}},
     {}},
    {"terran_bay_then_three_turrets", Races::Terran, {},
     {UnitTypes::Terran_Engineering_Bay, UnitTypes::Terran_Missile_Turret, UnitTypes::Terran_Missile_Turret,
      UnitTypes::Terran_Missile_Turret}},
    {"terran_with_a_bay_and_two_turrets_three_turrets", Races::Terran,
     {{UnitTypes::Terran_Engineering_Bay, 1}, {UnitTypes::Terran_Missile_Turret, 2}},
     {UnitTypes::Terran_Missile_Turret, UnitTypes::Terran_Missile_Turret, UnitTypes::Terran_Missile_Turret}},
    {"terran_with_three_turrets_nothing", Races::Terran,
     {{UnitTypes::Terran_Engineering_Bay, 1}, {UnitTypes::Terran_Missile_Turret, 3}}, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, CloakDefence, ::testing::ValuesIn(cloakCases),
                         [](const auto& p) { return std::string(p.param.name); });
