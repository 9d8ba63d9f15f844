// The frame loop on arena scenarios: the surrender rule, the scout pick, the combat set and the
// drawings of the loop itself.
#include "ArenaGameDriver.h"
#include "Config.h"
#include "InformationManager.h"
#include "StrategyManager.h"
#include "WaitingPlan.h"

#include <PerformanceCounter.h>

#include <gtest/gtest.h>

using namespace BWAPI;

namespace
{
// The shared base of the frame tests. The driver is declared before the commander reference, so it
// exists before the singleton is fetched, and the map is analysed before a test body places its
// first unit.
struct FrameCommanderTest : ::testing::Test
{
    ArenaGameDriver::Driver driver{Arena::Map(64, 64)};
    FrameCommander& commander = FrameCommander::Instance();

    FrameCommanderTest() { driver.analyze(); }

    // Player 0 is our side and player 1 the enemy. The returned reference stays with the test so
    // that it can teleport, kill or change the unit between frames.
    Arena::ArenaUnit& ours(UnitType type, Position p) { return driver.scenario.placeAt(0, type, p); }
    Arena::ArenaUnit& theirs(UnitType type, Position p) { return driver.scenario.placeAt(1, type, p); }
    // Runs frames up to and including `frame`; the loop runs on each.
    void runTo(int frame)
    {
        // The world advances before the loop runs, so the loop sees the new frame number: runTo(2)
        // from frame 0 runs it on 1 and 2. A frame already reached runs nothing.
        while (driver.world().frame() < frame)
        {
            driver.advance();
            driver.frame();
        }
    }
    const Arena::Record& record() { return driver.world().record(0); }
    const Arena::FrameRecord* recordOf(int frame) { return record().find(frame); }
    // The pointers lead into the driver's own record and keep the drawing order, which the panel
    // test relies on. Collect them again after running another frame.
    std::vector<const Arena::Drawing*> texts()
    {
        std::vector<const Arena::Drawing*> out;
        for (const Arena::Drawing& d : driver.record().drawings)
            if (d.shape == Arena::Drawing::Shape::Text) out.push_back(&d);
        return out;
    }
    // Matches the exact position and gives the first text drawn there. Null means that nothing was
    // written at that spot, so a test asserts on it before reading the text, or uses it to show
    // that a label is absent.
    const Arena::Drawing* textAt(int x, int y)
    {
        for (const Arena::Drawing* d : texts())
            if (d->x1 == x && d->y1 == y) return d;
        return nullptr;
    }
};

// A frame without a record counts as one without the message, so the lookup's result can be passed
// in unchecked.
bool saysGG(const Arena::FrameRecord* r)
{
    return r && std::find(r->messages.begin(), r->messages.end(), "gg") != r->messages.end();
}
}

// All conditions hold from the start, yet the surrender waits for a frame that is a multiple of
// 120, here 2400 = 20 * 120. The leave request follows 36 frames after the message, on 2436.
TEST_F(FrameCommanderTest, surrender_says_gg_on_frame_2400_and_leaves_on_2436_not_2435)
{
    ours(UnitTypes::Terran_Command_Center, {1000, 1000});
    theirs(UnitTypes::Protoss_Reaver, {1000, 1100});
    driver.scenario.setMinerals(0, 49);
    // The world moves on without the bot's loop here. Running it on the earlier multiples of 120
    // would meet the same conditions and surrender long before 2400.
    driver.advance(2398);
    runTo(2399);
    EXPECT_EQ(commander.getSurrenderFrame(), 0);
    EXPECT_FALSE(saysGG(recordOf(2399)));
    EXPECT_FALSE(recordOf(2399)->drawings.empty());   // the game-information panel

    runTo(2400);
    EXPECT_EQ(commander.getSurrenderFrame(), 2400);
    EXPECT_TRUE(saysGG(recordOf(2400)));
    // The surrender frame draws nothing, although the frame before it drew the panel: the loop
    // ends early once it has given up.
    EXPECT_TRUE(recordOf(2400)->drawings.empty());
    runTo(2435);
    // A value of -1 stands for no leave request so far.
    EXPECT_EQ(record().leaveRequestFrame, -1);
    runTo(2436);
    EXPECT_EQ(record().leaveRequestFrame, 2436);
    // The leaving frame may have no record at all. Both outcomes are accepted, as long as nothing
    // was drawn.
    EXPECT_TRUE(!recordOf(2436) || recordOf(2436)->drawings.empty());
}

// Each stage leaves a condition unmet and runs past a multiple of 120, so the check is made and
// refused for that reason. The last stage meets them all.
TEST_F(FrameCommanderTest, surrender_needs_a_visible_enemy_that_hurts_ground_no_attacker_and_few_minerals)
{
    ours(UnitTypes::Terran_Command_Center, {1000, 1000});
    Arena::ArenaUnit& reaver = theirs(UnitTypes::Protoss_Reaver, {1800, 1800});   // in the fog
    theirs(UnitTypes::Zerg_Overlord, {1000, 1150});                               // seen, harmless
    driver.scenario.setMinerals(0, 49);
    // This covers two checks, on 120 and 240. The reaver can hurt ground units but is not visible;
    // the overlord is visible but has no weapon.
    runTo(240);
    EXPECT_EQ(commander.getSurrenderFrame(), 0);

    // The reaver now stands beside the command center, in sight. From here the threat is present
    // and the remaining stages test our own side.
    driver.scenario.teleport(reaver, {1000, 1100});
    Arena::ArenaUnit& marine = ours(UnitTypes::Terran_Marine, {900, 1000});
    runTo(360);
    EXPECT_EQ(commander.getSurrenderFrame(), 0);   // the marine can attack
    driver.scenario.kill(marine);
    // Exactly 50 minerals still prevent the surrender at frame 480, and 49 allow it at 600, so the
    // limit is strict.
    driver.scenario.setMinerals(0, 50);
    runTo(480);
    EXPECT_EQ(commander.getSurrenderFrame(), 0);
    driver.scenario.setMinerals(0, 49);
    runTo(599);
    EXPECT_EQ(commander.getSurrenderFrame(), 0);   // not a multiple of 120
    runTo(600);
    EXPECT_EQ(commander.getSurrenderFrame(), 600);
}

// The bunker type has no ground weapon of its own, since the marines inside do the shooting. A
// test of the weapon alone would miss it, so it has to be counted separately.
TEST_F(FrameCommanderTest, a_visible_bunker_counts_as_a_ground_threat)
{
    ours(UnitTypes::Terran_Command_Center, {1000, 1000});
    theirs(UnitTypes::Terran_Bunker, {1000, 1100});
    driver.scenario.setMinerals(0, 0);
    runTo(120);
    EXPECT_EQ(commander.getSurrenderFrame(), 120);
}

// The valid set holds every completed unit of ours, buildings included; the combat set drops the
// buildings. Medic and dropship belong to it although neither has a weapon. The unfinished marine
// is in neither set, so it needs no variable.
TEST_F(FrameCommanderTest, workers_and_fighting_units_make_the_combat_set)
{
    Unit depot = &ours(UnitTypes::Terran_Command_Center, {1000, 1000});
    Unit scv = &ours(UnitTypes::Terran_SCV, {1000, 1100});
    Unit marine = &ours(UnitTypes::Terran_Marine, {1050, 1100});
    Unit medic = &ours(UnitTypes::Terran_Medic, {1080, 1100});
    Unit dropship = &ours(UnitTypes::Terran_Dropship, {1100, 1100});
    Unit barracks = &ours(UnitTypes::Terran_Barracks, {1200, 1100});
    driver.scenario.placeAt(0, UnitTypes::Terran_Marine, {1150, 1100}, false);   // in training
    driver.frame();
    EXPECT_EQ(commander.getValidUnits(), (Unitset{depot, scv, marine, medic, dropship, barracks}));
    EXPECT_EQ(commander.getCombatUnits(), (Unitset{scv, marine, medic, dropship}));
}

// Both workers are loaded by hand, one with each resource, so the pick has no candidate until a
// third worker appears.
TEST_F(FrameCommanderTest, a_worker_carrying_minerals_or_gas_is_never_the_scout)
{
    ours(UnitTypes::Terran_Command_Center, {1000, 1000});
    Arena::ArenaUnit& minerals = ours(UnitTypes::Terran_SCV, {950, 1100});
    Arena::ArenaUnit& gas = ours(UnitTypes::Terran_SCV, {975, 1100});
    minerals.state().carryingMinerals = true;
    gas.state().carryingGas = true;
    runTo(2);
    EXPECT_FALSE(commander.isScoutAssigned());   // nobody asked

    // The request is made once and never repeated below, so the later pick also shows that it
    // stays pending while no worker is suitable.
    commander.setScoutNow(true);
    runTo(4);
    EXPECT_FALSE(commander.isScoutAssigned());   // the request waits for a free worker

    // A new worker is enrolled on the frame it appears and is free once the worker manager has
    // given it a job, so it is picked on the next frame.
    Unit free = &ours(UnitTypes::Terran_SCV, {1000, 1100});
    runTo(5);
    EXPECT_FALSE(commander.isScoutAssigned());
    runTo(6);
    EXPECT_TRUE(commander.isScoutAssigned());
    // The scout stays in the combat set with every other worker, on this frame and later ones.
    EXPECT_EQ(commander.getCombatUnits(), (Unitset{&minerals, &gas, free}));
    runTo(7);
    EXPECT_EQ(commander.getCombatUnits(), (Unitset{&minerals, &gas, free}));
}

// This test and the next use the same start tiles and the same calls on different maps. What
// differs is whether the enemy main is known after the first frame.
TEST(FrameCommanderScoutIfNeeded, no_scout_when_the_enemy_main_is_already_inferred)
{
    ArenaGameDriver::Driver driver("maps/(2)Saltmarsh.txt");
    driver.startAt({7, 7}, {117, 118});
    driver.frame();
    // Without this check the test could pass for another reason than the known base. The request
    // comes after it, so the base is already known when the request is handled.
    ASSERT_NE(InformationManager::Instance().getEnemyMainBase(), nullptr);
    FrameCommander::Instance().setScoutIfNeeded(true);
    driver.advance();
    driver.frame();
    EXPECT_FALSE(FrameCommander::Instance().isScoutAssigned());
}

TEST(FrameCommanderScoutIfNeeded, a_scout_goes_while_the_enemy_main_is_unknown)
{
    ArenaGameDriver::Driver driver("maps/(4)Hollowmere.txt");
    driver.startAt({7, 7}, {117, 118});
    driver.frame();
    // The opposite precondition: with the base already known the request would be dropped and the
    // last check would fail misleadingly.
    ASSERT_EQ(InformationManager::Instance().getEnemyMainBase(), nullptr);
    FrameCommander::Instance().setScoutIfNeeded(true);
    driver.advance();
    driver.frame();
    EXPECT_TRUE(FrameCommander::Instance().isScoutAssigned());
}

// Labels stand at x = 4 and values at x = 54, with rows 12 pixels apart. The control bytes before
// the words are text colour codes of BWAPI.
TEST_F(FrameCommanderTest, the_game_information_panel)
{
    Config::Strategy::ChosenStrategy = "Mixed";
    Config::Debug::DrawProductionInfo = false;   // only this panel is drawn
    driver.world().player(0).name = "Us";
    driver.world().player(1).name = "Them";
    driver.advance(2999);
    runTo(3000);
    const char us = Broodwar->self()->getTextColor();
    const char them = Broodwar->enemy()->getTextColor();
    // At 42 ms a frame, the Fastest game speed, 3000 frames are 126 seconds, hence 2m 6s. The time
    // literal is split after its colour code because a hex escape swallows every hex digit that
    // follows, and the digits of 3000 would join it.
    const std::vector<std::pair<std::pair<int, int>, std::string>> expected = {
        {{4, 1}, "\x04Players:"},
        {{54, 1}, std::string(1, us) + "Us \x04vs. " + std::string(1, them) + "Them"},
        {{4, 13}, "\x04Strategy:"},
        {{54, 13}, "\x03Mixed "},
        {{4, 25}, "\x04Map:"},
        {{54, 25}, "\x03" + Broodwar->mapFileName()},
        {{4, 37}, "\x04Time:"},
        {{54, 37}, "\x04" "3000    2m   6s"},
    };
    const auto drawn = texts();
    // The size is asserted first because the loop below indexes the drawn texts by the expected
    // ones. Comparing by index also fixes the drawing order.
    ASSERT_EQ(drawn.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(std::make_pair(drawn[i]->x1, drawn[i]->y1), expected[i].first) << i;
        EXPECT_EQ(drawn[i]->text, expected[i].second) << i;
        EXPECT_EQ(drawn[i]->coordinates, CoordinateType::Screen);
        EXPECT_EQ(drawn[i]->textSize, Text::Size::Default);
    }

    // The strategy text is built from parts: the name and a blank, then the opening group in
    // brackets if one is set, then the enemy-specific suffix. With neither, the trailing blank
    // remains, as in the table above.
    Config::Strategy::EnemySpecificChosen = true;
    runTo(3001);
    EXPECT_EQ(textAt(54, 13)->text, "\x03Mixed - enemy specific");

    StrategyManager::Instance().currentOpeningGroup() = "dragoons";
    runTo(3002);
    EXPECT_EQ(textAt(54, 13)->text, "\x03Mixed (dragoons) - enemy specific");
}

namespace
{
// A clock that moves by a fixed step every time it is read.
std::int64_t clockNow = 0;
std::int64_t clockStep = 0;
// The step is added before the value is returned, so two readings in a row differ by exactly one
// step. The clock is not reset between tests; only differences matter to the timers.
std::int64_t tickingClock() { return clockNow += clockStep; }

struct TimerPanelTest : FrameCommanderTest
{
    // Other panels are switched off so that the timer panel's box is the first drawing and its
    // rows are not mixed with other texts.
    TimerPanelTest()
    {
        Config::Debug::DrawModuleTimers = true;
        Config::Debug::DrawGameInfo = false;
        Config::Debug::DrawProductionInfo = false;
        WaitingPlan::choose(Races::Terran);   // production stays quiet
    }
    // The clock source is global and outlives the fixture. Left in place, the ticking clock would
    // also drive the timers of later tests.
    ~TimerPanelTest() override { PerformanceCounter::setSource(nullptr, 0); }

    // The timers keep the frequency they read when they were made, so the fake clock runs at it.
    void useTickingClock(double msPerReading)
    {
        // With a frequency of 10,000,000 a step of 1 ms is 10,000 ticks; a fraction of a tick is
        // cut off. A second call within a test changes only the step, since the frequency is kept.
        const std::int64_t frequency = PerformanceCounter::frequency();
        clockStep = std::int64_t(msPerReading * double(frequency) / 1000.0);
        PerformanceCounter::setSource(tickingClock, frequency);
    }

    // Rows of the panel: the name, the bar's right edge and the value.
    void expectRow(int slot, const std::string& name, int barRight, const std::string& value)
    {
        // Slot 4 gives y = 262, and its bar runs from y 265 to 273. A failed ASSERT here leaves
        // only this helper, so the calling test goes on with its next row.
        const int y = 222 + 10 * slot;
        ASSERT_NE(textAt(490, y), nullptr) << name;
        EXPECT_EQ(textAt(490, y)->text, "\x04 " + name);
        ASSERT_NE(textAt(600, y), nullptr) << name;
        EXPECT_EQ(textAt(600, y)->text, value) << name;
        // The bar is found by its left and top edges alone. A wrong right edge is then reported
        // with its value instead of as a missing bar.
        bool bar = false;
        for (const Arena::Drawing& d : driver.record().drawings)
            if (d.shape == Arena::Drawing::Shape::Box && d.x1 == 550 && d.y1 == y + 3)
            {
                bar = true;
                EXPECT_EQ(d.x2, barRight) << name;
                EXPECT_EQ(d.y2, y + 11);
                EXPECT_EQ(d.color, 255);
                EXPECT_FALSE(d.solid);
            }
        EXPECT_TRUE(bar) << name;
    }
};
}

// A clock that stands still makes the total zero, which cannot serve as a divisor for the shares.
// The bars then end at 551, one pixel right of their start.
TEST_F(TimerPanelTest, with_every_timer_at_zero_the_bars_are_empty_and_nothing_is_reported)
{
    useTickingClock(0);
    runTo(1);
    // The background has to be drawn first or it would cover the rows. Its height of 110 pixels
    // holds ten rows of 10.
    const Arena::Drawing& box = driver.record().drawings.front();
    EXPECT_EQ(box.shape, Arena::Drawing::Shape::Box);
    EXPECT_EQ(std::make_tuple(box.x1, box.y1, box.x2, box.y2, box.color, box.solid),
              std::make_tuple(485, 220, 640, 330, 0, true));
    const char* names[] = {"Total", "Worker",   "Production", "Building", "Combat",
                           "Scout", "UnitInfo", "MapGrid",    "Search",   "CombatSim"};
    for (int i = 0; i < 10; ++i) expectRow(i, names[i], 551, "0.0000");
    EXPECT_TRUE(driver.record().messages.empty());
}

TEST_F(TimerPanelTest, bars_are_shares_of_the_total_and_slow_steps_are_reported)
{
    // One millisecond per reading: each step is one, the search step two (it also reads the
    // running total for its budget), the whole frame 18 readings.
    useTickingClock(1);
    runTo(1);
    // A bar is 40 pixels long for the whole frame, plus the one pixel of an empty bar. One reading
    // of 18 gives 40 / 18 = 2.2, cut to 2; the search step's two give 4.4, cut to 4.
    expectRow(0, "Total", 40 + 551, "18.0000");
    expectRow(1, "Worker", 2 + 551, "1.0000");
    expectRow(4, "Combat", 2 + 551, "1.0000");
    expectRow(7, "MapGrid", 2 + 551, "1.0000");
    expectRow(8, "Search", 4 + 551, "2.0000");
    // Even the total of 18 ms stays below the 55 ms limit for a report.
    EXPECT_TRUE(driver.record().messages.empty());

    useTickingClock(60);   // every timer is over 55 ms
    runTo(2);
    // The total is 18 * 60 = 1080 ms and a single step 60 ms. Nine of the ten rows are reported,
    // in the order of the panel.
    ASSERT_EQ(driver.record().messages.size(), 9u);
    EXPECT_EQ(driver.record().messages[0], "Timer Debug: Total 1080.000000");
    EXPECT_EQ(driver.record().messages[1], "Timer Debug: Worker 60.000000");
}

// Unit texts are placed 8 pixels left of the unit: the name 2 above its centre, the order 8 below
// it. The expected order is read from the unit after the frame, so the test does not depend on
// which order the squad gives.
TEST_F(FrameCommanderTest, unit_orders_and_the_cursor_position)
{
    Config::Debug::DrawGameInfo = false;
    Config::Debug::DrawUnitOrders = true;
    Config::Debug::DrawMouseCursorInfo = true;
    driver.scenario.as(0).setScreenPosition({100, 200});
    driver.scenario.as(0).setMousePosition({10, 20});
    const Arena::ArenaUnit& tank = ours(UnitTypes::Terran_Siege_Tank_Tank_Mode, {500, 600});
    const Arena::ArenaUnit& marine = ours(UnitTypes::Terran_Marine, {700, 600});
    runTo(1);
    ASSERT_NE(textAt(492, 598), nullptr);
    EXPECT_EQ(textAt(492, 598)->text, "\x03Terran_Siege_Tank_Tank_Mode");
    EXPECT_EQ(textAt(492, 608)->text, "\x1f" + tank.getOrder().getName());   // as its squad ordered
    EXPECT_EQ(textAt(692, 598), nullptr);   // no label for the marine
    EXPECT_EQ(textAt(692, 608)->text, "\x1f" + marine.getOrder().getName());   // as its squad ordered
    // The cursor's map position is the screen corner plus the mouse: 100 + 10 and 200 + 20. The
    // text is drawn 20 pixels right of that point.
    ASSERT_NE(textAt(130, 220), nullptr);
    EXPECT_EQ(textAt(130, 220)->text, " 110 220");
    EXPECT_EQ(textAt(130, 220)->coordinates, CoordinateType::Map);
}

TEST_F(FrameCommanderTest, the_squad_table_is_drawn_with_its_setting)
{
    Config::Debug::DrawGameInfo = false;
    ours(UnitTypes::Terran_Marine, {700, 600});
    runTo(1);
    EXPECT_EQ(textAt(200, 30), nullptr);
    Config::Debug::DrawSquadInfo = true;
    runTo(2);
    ASSERT_NE(textAt(200, 30), nullptr);
    EXPECT_EQ(textAt(200, 30)->text, "\x04Squads");
    // The standard squads in name order; the marine is in MainAttack.
    const char* rows[] = {"\x03 a Flying", "\x03 I Idle", "\x03 a MainAttack", "\x03 d ScoutDefense"};
    // Rows begin at y = 70 and are 10 apart, so MainAttack, the third, lies at y = 90. Its unit
    // count is read from that row below.
    for (int i = 0; i < 4; ++i)
    {
        ASSERT_NE(textAt(200, 70 + 10 * i), nullptr) << rows[i];
        EXPECT_EQ(textAt(200, 70 + 10 * i)->text, rows[i]);
    }
    // The literal is split because the digit would otherwise become part of the hex escape,
    // leaving a plain "1" without a colour code.
    EXPECT_EQ(textAt(350, 90)->text, "\x03" "1");
}
