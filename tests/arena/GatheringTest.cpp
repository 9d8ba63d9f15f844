/*
 * Checks the round trip of gathering workers: the orders they show, the frames they spend, the
 * loads of 8 they bring home and the income that results. Base supplies the same small layout to
 * every test; a test adds workers, calls refresh() and as(0), and gives the gather command. From
 * then on stepUntilOrder() drives the world from one order to the next, and its frame count is
 * compared with the constants in Gathering. These waits build on each other, so their order
 * matters.
 */
#include <Gathering.h>
#include <Scenario.h>
#include <gtest/gtest.h>

namespace
{
using namespace Arena;
using namespace BWAPI;

// A base as the maps lay them out: a Command Center at (20, 20), mineral fields three tiles to its
// left and a geyser three tiles above it.
struct Base
{
    // Must stay the first member: members are initialised in the order of declaration, and the
    // references below are bound to units placed in this scenario.
    Scenario s{64, 64};
    ArenaUnit& depot = s.place(0, UnitTypes::Terran_Command_Center, {20, 20});
    // A field is two tiles wide and covers columns 15 and 16, which leaves 17 to 19 free before
    // the Command Center at 20.
    ArenaUnit& field = s.placeResource(UnitTypes::Resource_Mineral_Field, {15, 21}, 1500);
    ArenaUnit& geyser = s.placeResource(UnitTypes::Resource_Vespene_Geyser, {20, 15}, 5000);

    // Places a new SCV on every call, so keep the reference. The index shifts it by 24 pixels to
    // keep workers apart: scv(2) starts at x = 648.
    ArenaUnit& scv(int i = 0) { return s.placeAt(0, UnitTypes::Terran_SCV, {600 + 24 * i, 740}); }
    // The geyser's handle turned into a finished refinery of side 0.
    ArenaUnit& refinery()
    {
        // Owner and type change on the same unit, so the returned refinery and the member geyser
        // are one object.
        s.world().changeOwner(geyser, 0);
        s.world().morphUnit(geyser, UnitTypes::Terran_Refinery);
        return geyser;
    }
};

TEST(Gathering, a_worker_on_a_near_field_earns_the_game_rate)
{
    Base b;
    ArenaUnit& scv = b.scv();
    b.s.refresh();
    b.s.as(0);
    ASSERT_TRUE(scv.gather(&b.field));
    b.s.step(3000);
    const double rate = b.s.world().player(0).mineralsGathered / 3000.0;
    // 0.045 over 3000 frames is 135 minerals, and the tenth of tolerance allows 121.5 to 148.5. In
    // loads of 8 that means 16 to 18 trips.
    EXPECT_NEAR(rate, 0.045, 0.0045) << rate;
}

TEST(Gathering, three_workers_on_a_refinery_earn_the_game_rate)
{
    Base b;
    ArenaUnit& refinery = b.refinery();
    b.s.refresh();
    b.s.as(0);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(b.scv(i).gather(&refinery));
    b.s.step(3000);
    const double rate = b.s.world().player(0).gasGathered / 3000.0;
    // The target is 630 gas, give or take 63, so between 71 and 86 loads of 8 from the three
    // workers together.
    EXPECT_NEAR(rate, 0.21, 0.021) << rate;
}
}

namespace
{
// Steps until the unit shows the order; the frames stepped, -1 if it never does.
int stepUntilOrder(Scenario& s, ArenaUnit& unit, Order order, int limit = 400)
{
    // Steps before it looks, so an order the unit already shows is not counted as 0 frames.
    // Asserting a result above 0 catches the -1.
    for (int i = 1; i <= limit; ++i)
    {
        s.step();
        if (unit.getOrder() == order) return i;
    }
    return -1;
}

TEST(Gathering, a_miner_shows_the_games_orders_round_its_trip)
{
    Base b;
    ArenaUnit& scv = b.scv();
    b.s.refresh();
    Game& game = b.s.as(0);
    ASSERT_TRUE(scv.gather(&b.field));
    EXPECT_EQ(scv.getOrder(), Orders::MoveToMinerals);
    ASSERT_GT(stepUntilOrder(b.s, scv, Orders::MiningMinerals), 0);
    EXPECT_EQ(scv.getOrderTarget(), &b.field);
    EXPECT_TRUE(scv.isGatheringMinerals());
    EXPECT_FALSE(scv.isCarryingMinerals());
    // Counted from the first frame that shows MiningMinerals, which the wait above stopped at. A
    // step in between would make the count too short.
    EXPECT_EQ(stepUntilOrder(b.s, scv, Orders::ReturnMinerals), Gathering::MiningFrames);
    EXPECT_TRUE(scv.isCarryingMinerals());
    EXPECT_EQ(scv.getOrderTarget(), &b.depot);
    EXPECT_EQ(b.field.getResources(), 1492);
    ASSERT_GT(stepUntilOrder(b.s, scv, Orders::MoveToMinerals), 0);
    EXPECT_FALSE(scv.isCarryingMinerals());
    // The 8 minerals left the field when mining ended (1500 - 8 = 1492), but they reach the player
    // when the worker is back at the depot.
    EXPECT_EQ(game.self()->minerals(), 8);
    EXPECT_EQ(scv.getTarget(), &b.field);
}

TEST(Gathering, one_miner_per_field_the_next_waits_then_moves_to_a_free_field)
{
    Base b;
    ArenaUnit& near = b.s.placeResource(UnitTypes::Resource_Mineral_Field, {15, 22}, 1500);
    ArenaUnit& first = b.scv(0);
    ArenaUnit& second = b.scv(1);
    b.s.refresh();
    b.s.as(0);
    ASSERT_TRUE(first.gather(&b.field));
    // A head start of three frames, so that the first SCV gets to the field before the second.
    b.s.step(3);
    ASSERT_TRUE(second.gather(&b.field));
    ASSERT_GT(stepUntilOrder(b.s, first, Orders::MiningMinerals), 0);
    ASSERT_GT(stepUntilOrder(b.s, second, Orders::WaitForMinerals), 0);
    EXPECT_EQ(first.getOrder(), Orders::MiningMinerals);
    // The waiting worker gives up after exactly this many frames and picks the free field next to
    // it without a new command.
    EXPECT_EQ(stepUntilOrder(b.s, second, Orders::MoveToMinerals), Gathering::SwitchAfterFrames);
    EXPECT_EQ(second.getOrderTarget(), &near);
    EXPECT_GT(stepUntilOrder(b.s, second, Orders::MiningMinerals), 0);
}

TEST(Gathering, a_mined_out_field_disappears_and_its_miner_goes_to_the_next)
{
    Base b;
    // Exactly one load, so the first trip empties the field.
    b.field.state().resources = 8;
    ArenaUnit& next = b.s.placeResource(UnitTypes::Resource_Mineral_Field, {15, 23}, 1500);
    ArenaUnit& scv = b.scv();
    b.s.refresh();
    b.s.as(0);
    ASSERT_TRUE(scv.gather(&b.field));
    ASSERT_GT(stepUntilOrder(b.s, scv, Orders::ReturnMinerals), 0);
    EXPECT_FALSE(b.field.exists());
    bool destroyed = false;
    // Other events may share the list, so it is searched for the field's Destroy and not compared
    // as a whole.
    for (const GameEvent& e : b.s.events(0)) destroyed = destroyed || (e.kind == EventKind::Destroy && e.unit == &b.field);
    EXPECT_TRUE(destroyed);
    ASSERT_GT(stepUntilOrder(b.s, scv, Orders::MoveToMinerals), 0);
    EXPECT_EQ(scv.getOrderTarget(), &next);
}

TEST(Gathering, one_worker_at_a_time_inside_a_refinery)
{
    Base b;
    ArenaUnit& refinery = b.refinery();
    ArenaUnit& first = b.scv(0);
    ArenaUnit& second = b.scv(1);
    b.s.refresh();
    Game& game = b.s.as(0);
    ASSERT_TRUE(first.gather(&refinery));
    ASSERT_TRUE(second.gather(&refinery));
    ASSERT_GT(stepUntilOrder(b.s, first, Orders::HarvestGas), 0);
    EXPECT_EQ(second.getOrder(), Orders::WaitForGas);
    EXPECT_TRUE(second.isGatheringGas());
    EXPECT_EQ(stepUntilOrder(b.s, first, Orders::ReturnGas), Gathering::HarvestGasFrames);
    EXPECT_TRUE(first.isCarryingGas());
    // The second worker goes in on the very frame the first comes out, so the refinery does not
    // stand empty between them.
    EXPECT_EQ(second.getOrder(), Orders::HarvestGas);
    ASSERT_GT(stepUntilOrder(b.s, first, Orders::MoveToGas), 0);
    EXPECT_EQ(game.self()->gas(), 8);
    EXPECT_EQ(game.self()->gatheredGas(), 8);
}

TEST(Gathering, return_cargo_delivers_what_the_worker_carries)
{
    Base b;
    ArenaUnit& scv = b.scv();
    b.s.refresh();
    Game& game = b.s.as(0);
    ASSERT_TRUE(scv.gather(&b.field));
    ASSERT_GT(stepUntilOrder(b.s, scv, Orders::ReturnMinerals), 0);
    ASSERT_TRUE(scv.move({600, 900}));
    b.s.step(30);
    // Moving away ends the gathering but keeps the load, which is what gives returnCargo()
    // something to deliver.
    EXPECT_TRUE(scv.isCarryingMinerals());
    ASSERT_TRUE(scv.returnCargo());
    EXPECT_EQ(scv.getOrder(), Orders::ReturnMinerals);
    ASSERT_GT(stepUntilOrder(b.s, scv, Orders::PlayerGuard), 0);
    EXPECT_EQ(game.self()->minerals(), 8);   // delivered; the move dropped its field
}
}
