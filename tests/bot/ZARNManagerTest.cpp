// The build-order search bridge on hand-made games: the time slice taken from the frame budget,
// goal conversion, the finished search's status and build order, and a goal that cannot be
// searched. Also the prices production pays for upgrades.
#include "BotScenario.h"
#include "SearchGame.h"
#include "Config.h"
#include "ProductionManager.h"
#include "ZARNManager.h"

#include <search/source/ActionType.h>
#include <search/source/ActionTypeData.h>

#include <gtest/gtest.h>

using namespace BWAPI;

namespace
{
// The scenario is a member and so exists before SetUp prepares it for searching. The bridge is a
// reference to the one shared instance, not a fresh object for each test.
struct ZARNManagerTest : ::testing::Test
{
    BotScenario game{Races::Protoss, Races::Terran};
    ZARNManager& bridge = ZARNManager::Instance();

    void SetUp() override
    {
        setUpSearchGame(game);
    }

    // Goal counts are totals to own, not units to add: with four Probes on the map, probes(6) asks
    // for two more.
    static MacroActCounts probes(int count) { return {{MacroAct(UnitTypes::Protoss_Probe), count}}; }
};
}

TEST(ZARNSlice, the_slice_is_what_the_budget_leaves_after_the_later_steps_and_none_when_it_is_spent)
{
    const double allowance = ZARNManager::AfterSearchAllowanceMs;
    // The slice is the budget less the allowance and not below zero: 0.25 ms over the allowance
    // leaves 0.25 ms, while a budget equal to it, or a negative one, leaves none. Most rows use
    // the constant itself, so they follow it if it changes.
    const std::pair<double, double> cases[] = {{35.0, 35.0 - allowance}, {12.7, 12.7 - allowance},
                                               {allowance + 0.25, 0.25},  {allowance, 0.0},
                                               {0.999, 0.0},              {0.0, 0.0},
                                               {-5.0, 0.0}};
    for (const auto& [budget, slice] : cases)
    {
        EXPECT_DOUBLE_EQ(ZARNManager::sliceLimitMs(budget), slice) << budget;
    }
}

TEST_F(ZARNManagerTest, goal_counts_are_clamped_to_the_library_range_and_a_later_entry_wins)
{
    const ZARN::ActionType probe(UnitTypes::Protoss_Probe);
    const ZARN::ActionType zealot(UnitTypes::Protoss_Zealot);
    const ZARN::ActionType dragoon(UnitTypes::Protoss_Dragoon);
    // Counts are held in the range 0 to 65535. Stored unchecked in 16 bits, -3 would turn into
    // 65533 and 70000 into 4464. The two Dragoon entries are not added up: the second replaces 4
    // with 2.
    const ZARN::BuildOrderSearchGoal goal = bridge.toSearchGoal({{MacroAct(UnitTypes::Protoss_Probe), -3},
                                                                 {MacroAct(UnitTypes::Protoss_Zealot), 70000},
                                                                 {MacroAct(UnitTypes::Protoss_Dragoon), 4},
                                                                 {MacroAct(UnitTypes::Protoss_Dragoon), 2}});
    EXPECT_EQ(goal.getGoal(probe), 0);
    EXPECT_EQ(goal.getGoal(zealot), 65535);
    EXPECT_EQ(goal.getGoal(dragoon), 2);
}

TEST_F(ZARNManagerTest, a_goal_already_met_ends_solved_without_solution_and_leaves_nothing_to_load)
{
    // Three Probes are fewer than we own. The search still starts, and it is the first update that
    // finds nothing to do and ends it.
    bridge.beginSearch(probes(3));
    ASSERT_TRUE(bridge.isSearching());
    bridge.update(35.0);
    EXPECT_FALSE(bridge.isSearching());
    // Compared byte for byte, with the control characters that are part of the status text. Any
    // change to the wording or the line break has to be made here as well.
    EXPECT_EQ(bridge.getStatus(), "\x03ZARN Solve NoSolution\n\x03NZARN Solution");
    EXPECT_TRUE(bridge.resultBuildOrder().empty());
}

TEST_F(ZARNManagerTest, a_solved_search_leaves_its_build_order_until_the_results_are_cleared)
{
    bridge.beginSearch(probes(6));
    // Up to ten slices for a small search, all on the same game frame, since the scenario is not
    // stepped. The limit keeps a search that does not end from hanging the test.
    for (int frame = 0; frame < 10 && bridge.isSearching(); ++frame)
    {
        bridge.update(35.0);
    }
    ASSERT_FALSE(bridge.isSearching());
    EXPECT_EQ(bridge.getStatus(), "\x07ZARN Solve Solution\n");
    const BuildOrder order = bridge.resultBuildOrder();
    // The goal of six less the four Probes owned leaves two to build.
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order.getRace(), Races::Protoss);
    EXPECT_EQ(order[0].getUnitType(), UnitTypes::Protoss_Probe);
    EXPECT_EQ(order[1].getUnitType(), UnitTypes::Protoss_Probe);
    // A finished result stays readable until it is cleared. The order checked above is a local
    // value, so clearing affects just what the bridge holds.
    bridge.clearResults();
    EXPECT_TRUE(bridge.resultBuildOrder().empty());
}

TEST_F(ZARNManagerTest, a_search_past_the_frame_limit_ends_with_a_usable_build_order)
{
    // With a limit of 0 the search is overdue as soon as one frame has passed. It starts on frame
    // 0 and has to finish on frame 1.
    Config::Macro::ZARNFrameLimit = 0;
    bridge.beginSearch({{MacroAct(UnitTypes::Protoss_Zealot), 12}, {MacroAct(UnitTypes::Protoss_Dragoon), 12},
                        {MacroAct(UnitTypes::Protoss_Probe), 30}});
    ASSERT_TRUE(bridge.isSearching());
    game.scenario.step(1);
    // After each step the game is set to player 0's side again before the bridge is called, as the
    // bridge reads the game through BWAPI's current player.
    game.scenario.as(0);
    bridge.update(1.0);
    EXPECT_FALSE(bridge.isSearching());
    EXPECT_EQ(bridge.getSearchFinishFrame(), 1);
    // The goal is far too large for the time given, yet production must still be left with
    // something to build when the search is cut off.
    EXPECT_FALSE(bridge.resultBuildOrder().empty());
}

TEST_F(ZARNManagerTest, an_unsolved_search_ends_on_the_first_frame_past_the_limit_with_the_naive_order)
{
    Config::Macro::ZARNFrameLimit = 160;
    bridge.beginSearch({{MacroAct(UnitTypes::Protoss_Zealot), 12}, {MacroAct(UnitTypes::Protoss_Dragoon), 12},
                        {MacroAct(UnitTypes::Protoss_Probe), 30}});
    ASSERT_TRUE(bridge.isSearching());
    // A spent budget leaves no slice, so nothing is found before the limit.
    game.scenario.step(160);
    game.scenario.as(0);
    bridge.update(0.0);
    EXPECT_TRUE(bridge.isSearching()) << "160 frames are not past a limit of 160";
    game.scenario.step(1);
    game.scenario.as(0);
    bridge.update(0.0);
    ASSERT_FALSE(bridge.isSearching());
    EXPECT_EQ(bridge.getSearchFinishFrame(), 161);
    EXPECT_EQ(bridge.getStatus(), "\x02ZARN Timeout\n\x03NZARN Solution");
    EXPECT_FALSE(bridge.resultBuildOrder().empty());
}

TEST_F(ZARNManagerTest, a_goal_with_a_macro_command_is_not_searched_nor_retried_every_frame)
{
    // Scouting is a command without a unit, upgrade or technology behind it, so it has no
    // counterpart among the search library's actions.
    const MacroActCounts goal = {{MacroAct(MacroCommandType::Scout), 1}};
    bridge.beginSearch(goal);
    EXPECT_FALSE(bridge.isSearching());
    EXPECT_TRUE(game.reported("Should have found a valid type here"));
    EXPECT_TRUE(game.said("Exception in ZARN::GameState constructor or search goal, will try again in 24 frames"));

    game.clearMessages();
    // The failed attempt is remembered with its frame. Asking again on the same frame returns
    // without a message; otherwise a goal that stays in place would repeat the complaint each
    // frame.
    bridge.beginSearch(goal);
    EXPECT_TRUE(game.messages().empty()) << "tried again on the same frame";

    // Once the whole delay has passed the same goal is tried again, and it fails in the same way
    // because nothing about it has changed.
    game.scenario.step(ZARNManager::RetryDelayFrames);
    game.scenario.as(0);
    bridge.beginSearch(goal);
    EXPECT_TRUE(game.reported("Should have found a valid type here"));
}

TEST_F(ZARNManagerTest, without_workers_no_search_starts_and_the_status_says_why)
{
    // A second scenario beside the fixture's own, which has workers. Calling as(0) on it makes it
    // the game that the bridge looks at.
    BotScenario empty{Races::Terran, Races::Zerg};
    empty.scenario.place(0, UnitTypes::Terran_Command_Center, TilePosition(10, 10));
    empty.scenario.as(0);
    bridge.beginSearch({{MacroAct(UnitTypes::Terran_Marine), 2}});
    EXPECT_FALSE(bridge.isSearching());
    EXPECT_EQ(bridge.getStatus(), "\x08No Workers :(");
}

TEST_F(ZARNManagerTest, an_upgrade_is_priced_at_the_level_it_would_reach)
{
    const MacroAct weapons(UpgradeTypes::Protoss_Ground_Weapons);
    // The act names an upgrade but no level. The price comes from the level we have plus one:
    // level 1 at first, level 2 once level 1 is set as done.
    EXPECT_EQ(ProductionManager::mineralPriceOf(weapons), UpgradeTypes::Protoss_Ground_Weapons.mineralPrice(1));
    game.scenario.setUpgradeLevel(0, UpgradeTypes::Protoss_Ground_Weapons, 1);
    EXPECT_EQ(ProductionManager::mineralPriceOf(weapons), UpgradeTypes::Protoss_Ground_Weapons.mineralPrice(2));
    EXPECT_EQ(ProductionManager::gasPriceOf(weapons), UpgradeTypes::Protoss_Ground_Weapons.gasPrice(2));
    // Confirms that the two levels differ in price. If they cost the same, the checks above would
    // also pass with the wrong level.
    EXPECT_GT(UpgradeTypes::Protoss_Ground_Weapons.mineralPrice(2), UpgradeTypes::Protoss_Ground_Weapons.mineralPrice(1));
    const MacroAct zealot(UnitTypes::Protoss_Zealot);
    EXPECT_EQ(ProductionManager::mineralPriceOf(zealot), 100);
}

// A frame whose budget is spent gives the running search no slice: it goes on next frame.
TEST_F(ZARNManagerTest, a_spent_budget_advances_nothing_and_the_search_goes_on_next_frame)
{
    bridge.beginSearch({{MacroAct(UnitTypes::Protoss_Zealot), 12}, {MacroAct(UnitTypes::Protoss_Probe), 30}});
    ASSERT_TRUE(bridge.isSearching());
    // Half a millisecond is less than what is set aside for the later steps of the frame, so the
    // slice is zero and the search time stays at exactly 0.
    bridge.update(0.5);
    EXPECT_TRUE(bridge.isSearching());
    EXPECT_EQ(bridge.getSearchTime(), 0.0);
    // No new beginSearch is needed: the search that was passed over is still there and takes up
    // this slice.
    bridge.update(35.0);
    EXPECT_GT(bridge.getSearchTime(), 0.0);
}

// No search toward a goal that cannot be reached: with no worker that mines or will mine (the
// last three about to go into a refinery), or with only units that the supply cap leaves no room
// for; each is looked at again only after the retry delay, and neither makes a failed-check report.
TEST(ZARNReach, no_search_starts_toward_a_goal_out_of_reach_and_it_is_not_retried_every_frame)
{
    // This test has no fixture, so it fills the library's tables itself. The order matters: the
    // records come first, the links between them next, and the tables last.
    ZARN::ActionTypeData::createRecords();
    ZARN::ActionTypeData::linkBuilders();
    ZARN::ActionTypeData::linkPrerequisites();
    ZARN::ActionTypes::buildTables();
    ZARNManager& bridge = ZARNManager::Instance();
    struct Case
    {
        const char* name;
        Race race;
        MacroActCounts goal;
    };
    const Case cases[] = {
        {"every worker to gas", Races::Terran, {{MacroAct(UnitTypes::Terran_Barracks), 2}}},
        {"at the supply cap", Races::Protoss, {{MacroAct(UnitTypes::Protoss_Zealot), 20}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BotScenario state{c.race, Races::Zerg};
        state.scenario.place(0, c.race.getResourceDepot(), TilePosition(10, 10));
        // Ample minerals, so that a refusal to search cannot be put down to money.
        state.scenario.setMinerals(0, 5000);
        if (c.race == Races::Terran)
        {
            // Three SCVs and an unfinished Refinery: once it is done it takes all three, and
            // nobody is left to earn the minerals for two Barracks.
            for (int i = 0; i < 3; ++i) state.scenario.place(0, UnitTypes::Terran_SCV, TilePosition(10 + 2 * i, 16));
            state.scenario.place(0, UnitTypes::Terran_Refinery, TilePosition(20, 10), false);
        }
        else
        {
            // 199 of 200 supply: a Probe and 33 Carriers under 26 Pylons.
            state.scenario.place(0, UnitTypes::Protoss_Probe, TilePosition(10, 16));
            // 33 Carriers at 6 supply make 198, and the Probe makes 199. A Zealot needs 2, so even
            // one would go over the cap. The 26 Pylons and the Nexus would give 217, which the
            // game limits to 200.
            for (int i = 0; i < 33; ++i) state.scenario.place(0, UnitTypes::Protoss_Carrier, TilePosition(30 + i % 10, 30 + i / 10));
            for (int i = 0; i < 26; ++i) state.scenario.place(0, UnitTypes::Protoss_Pylon, TilePosition(2 + 2 * (i % 13), 40 + 2 * (i / 13)));
        }
        state.scenario.as(0);
        const int frame = Broodwar->getFrameCount();
        // Asks on each frame of the delay, as production would. It must stay quiet both on the
        // first call, which finds the goal out of reach, and on the later ones.
        for (int i = 0; i < ZARNManager::RetryDelayFrames; ++i)
        {
            bridge.beginSearch(c.goal);
            EXPECT_FALSE(bridge.isSearching());
            EXPECT_EQ(state.reportCount(), 0);
            state.scenario.step(1);
            state.scenario.as(0);
        }
        EXPECT_EQ(Broodwar->getFrameCount(), frame + ZARNManager::RetryDelayFrames);
        state.scenario.step(ZARNManager::RetryDelayFrames);
    }
}
