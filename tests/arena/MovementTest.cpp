/*
 * Plays single move orders in small simulated worlds and checks where the unit ends and after how
 * many frames. Each test places its units, selects side 0 with as(0), gives the order and then
 * steps frame by frame, because a command has no effect until frames are played.
 */
#include <Scenario.h>
#include <gtest/gtest.h>
#include <cmath>

namespace
{
using namespace Arena;
using namespace BWAPI;

// Steps until the unit stops moving; the frames stepped.
int stepUntilStopped(Scenario& s, ArenaUnit& unit, int limit = 1000)
{
    for (int i = 1; i <= limit; ++i)
    {
        s.step();
        // A fresh order is still pending during the latency frames, when the unit is not moving
        // yet. Without the pending check the loop would return on the first frame.
        if (!unit.isMoving() && unit.state().pendingCommands == 0) return i;
    }
    return -1;
}

TEST(Movement, a_flyer_goes_straight_at_top_speed_and_ends_idle)
{
    Scenario s(64, 64);
    s.setRace(0, Races::Zerg);
    s.place(0, UnitTypes::Zerg_Hatchery, {40, 40});
    ArenaUnit& overlord = s.placeAt(0, UnitTypes::Zerg_Overlord, {100, 100});
    s.as(0);
    ASSERT_TRUE(overlord.move({900, 700}));
    s.step(s.world().latency() + 1);
    EXPECT_TRUE(overlord.isMoving());
    EXPECT_EQ(overlord.getOrder(), Orders::Move);
    // From (100, 100) to (900, 700) is 1000 pixels. The latency + 1 steps above already include
    // the first moving frame, so frames - 2 more leave exactly one to go.
    const double distance = std::hypot(800.0, 600.0);
    const int frames = int(std::ceil(distance / UnitTypes::Zerg_Overlord.topSpeed()));
    s.step(frames - 2);
    EXPECT_TRUE(overlord.isMoving());
    s.step();
    EXPECT_FALSE(overlord.isMoving());
    EXPECT_EQ(overlord.getPosition(), Position(900, 700));
    EXPECT_EQ(overlord.getOrder(), Orders::PlayerGuard);
    EXPECT_TRUE(overlord.isIdle());
}

TEST(Movement, a_ground_unit_walks_around_buildings_and_through_the_gap_of_a_wall)
{
    Map map(64, 64);
    // The gap at row 40 lies about 31 rows below the straight line at y = 300, which is row 9.
    for (int y = 0; y < 64; ++y)
        if (y != 40) map.setTileWalkable(30, y, false);   // a wall with one gap
    Scenario s(map);
    s.place(0, UnitTypes::Terran_Command_Center, {10, 10});
    s.place(0, UnitTypes::Terran_Barracks, {18, 8});
    ArenaUnit& marine = s.placeAt(0, UnitTypes::Terran_Marine, {16 * 32, 300});
    s.as(0);
    const Position goal{40 * 32, 300};
    ASSERT_TRUE(marine.move(goal));
    const int frames = stepUntilStopped(s, marine, 2000);
    ASSERT_GT(frames, 0);
    EXPECT_EQ(marine.getPosition(), goal);
    EXPECT_FALSE(marine.isStuck());
    // The detour through the gap is much longer than the straight line.
    EXPECT_GT(frames, 2 * int((goal.x - 16 * 32) / UnitTypes::Terran_Marine.topSpeed()));
    EXPECT_TRUE(marine.isIdle());
}

TEST(Movement, a_walk_to_a_place_it_cannot_reach_ends_stuck_nearby)
{
    Map map(64, 64);
    // Four sides close a square ring around the goal tile (25, 25), so no path leads in. The
    // marine must halt left of column 20 but past column 17.
    for (int i = 20; i <= 30; ++i)
    {
        map.setTileWalkable(i, 20, false);
        map.setTileWalkable(i, 30, false);
        map.setTileWalkable(20, i, false);
        map.setTileWalkable(30, i, false);
    }
    Scenario s(map);
    s.place(0, UnitTypes::Terran_Command_Center, {2, 2});
    ArenaUnit& marine = s.placeAt(0, UnitTypes::Terran_Marine, {10 * 32, 25 * 32});
    s.as(0);
    ASSERT_TRUE(marine.move({25 * 32, 25 * 32}));
    ASSERT_GT(stepUntilStopped(s, marine), 0);
    EXPECT_TRUE(marine.isStuck());
    EXPECT_FALSE(marine.isMoving());
    EXPECT_LT(marine.getPosition().x, 20 * 32);
    EXPECT_GT(marine.getPosition().x, 17 * 32);
}

TEST(Movement, a_unit_holds_its_order_until_the_latency_has_passed)
{
    Scenario s(64, 64);
    s.place(0, UnitTypes::Terran_Command_Center, {2, 2});
    ArenaUnit& marine = s.placeAt(0, UnitTypes::Terran_Marine, {500, 500});
    s.as(0);
    ASSERT_TRUE(marine.move({800, 500}));
    // After exactly latency frames the unit still stands; the next frame is the first that moves
    // it.
    s.step(s.world().latency());
    EXPECT_EQ(marine.getPosition(), Position(500, 500));
    s.step();
    EXPECT_GT(marine.getPosition().x, 500);
}
}
