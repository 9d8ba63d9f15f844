/*
 * Pins down position arithmetic, conversion between pixel, walk and tile scales, distances and map
 * validity, mostly as tables of inputs and expected results. The tests that depend on map bounds
 * or unit boxes point BroodwarPtr at a local FakeGame and clear it at the end, so that no later
 * test follows a dangling pointer.
 */
#include <BWAPI.h>
#include <gtest/gtest.h>
#include <climits>
#include "Fakes.h"

using namespace BWAPI;

TEST(Positions, special_values_are_the_hosts_and_lie_off_every_map)
{
    struct Case { Position p; int x, y; };
    for (const Case& c : {Case{Positions::Invalid, 32000, 32000}, Case{Positions::None, 32000, 32032},
                          Case{Positions::Unknown, 32000, 32064}})
    {
        EXPECT_EQ(c.p, Position(c.x, c.y));
        EXPECT_FALSE(c.p.isValid());
    }
    EXPECT_EQ(TilePositions::Invalid, TilePosition(1000, 1000));
    EXPECT_EQ(TilePositions::None, TilePosition(1000, 1001));
    EXPECT_EQ(TilePositions::Unknown, TilePosition(1000, 1002));
    EXPECT_FALSE(TilePositions::None.isValid());
    // The special tiles and pixels correspond: None tile x 32 is the None pixel.
    EXPECT_EQ(Position(TilePositions::None), Positions::None);
    // Whole division by 32: 32000 / 32 = 1000 and 32064 / 32 = 1002.
    EXPECT_EQ(TilePosition(Positions::Unknown), TilePositions::Unknown);
}

TEST(Positions, arithmetic_scales_and_order)
{
    EXPECT_EQ(Position(3, 4) + Position(1, -2), Position(4, 2));
    EXPECT_EQ(Position(3, 4) - Position(1, -2), Position(2, 6));
    EXPECT_EQ(Position(3, 4) * 2, Position(6, 8));
    EXPECT_EQ(Position(7, -7) / 2, Position(3, -3));   // toward zero
    EXPECT_EQ(Position(TilePosition(2, 3)), Position(64, 96));
    // Converting to a coarser scale drops the remainder: 95 / 32 = 2 and 31 / 32 = 0. Walk
    // positions do the same with 8 pixels, so 17 / 8 = 2.
    EXPECT_EQ(TilePosition(Position(95, 31)), TilePosition(2, 0));
    EXPECT_EQ(WalkPosition(Position(17, 8)), WalkPosition(2, 1));
    EXPECT_EQ(Position(WalkPosition(2, 1)), Position(16, 8));
    // x decides first, although y is larger on the left; y only breaks ties.
    EXPECT_TRUE(Position(1, 9) < Position(2, 0));
    EXPECT_TRUE(Position(1, 2) < Position(1, 3));
    EXPECT_FALSE(Position(1, 3) < Position(1, 3));
}

TEST(Positions, exact_and_approximate_distances)
{
    EXPECT_DOUBLE_EQ(Position(0, 0).getDistance(Position(3, 4)), 5.0);
    struct Case { Position a, b; int approx; };
    for (const Case& c : {Case{{0, 0}, {100, 0}, 100}, Case{{0, 0}, {0, -100}, 100}, Case{{0, 0}, {100, 100}, 131},
                          Case{{0, 0}, {100, 10}, 100}, Case{{10, 10}, {10, 10}, 0}, Case{{0, 0}, {300, 400}, 484}})
    {
        // For (300, 400) the exact distance is 500 and the approximation 484, 16 short where the
        // check below allows 0.08 x 500 + 1 = 41. The added 1 leaves a nonzero tolerance when both
        // points coincide.
        EXPECT_EQ(c.a.getApproxDistance(c.b), c.approx) << c.a << " to " << c.b;
        EXPECT_EQ(c.b.getApproxDistance(c.a), c.approx);
        // The approximation stays within eight per cent of the exact distance (it is short on diagonals).
        EXPECT_NEAR(c.approx, c.a.getDistance(c.b), 0.08 * c.a.getDistance(c.b) + 1);
    }
}

TEST(Positions, validity_follows_the_current_map)
{
    Fakes::FakeGame game;   // 64 x 48 tiles
    BroodwarPtr = &game;
    struct Case { Position p; bool valid; };
    for (const Case& c : {Case{{0, 0}, true}, Case{{2047, 1535}, true}, Case{{2048, 100}, false},
                          Case{{100, 1536}, false}, Case{{-1, 0}, false}, Case{{0, -1}, false}})
        EXPECT_EQ(c.p.isValid(), c.valid) << c.p;
    EXPECT_TRUE(TilePosition(63, 47).isValid());
    EXPECT_FALSE(TilePosition(64, 47).isValid());
    // Each axis is clamped on its own: -5 rises to 0, and 4000 drops to the last pixel row, 48 x
    // 32 - 1 = 1535.
    EXPECT_EQ(Position(-5, 4000).makeValid(), Position(0, 1535));
    BroodwarPtr = nullptr;
}

TEST(Units, distance_is_edge_to_edge_and_missing_targets_are_infinitely_far)
{
    Fakes::FakeGame game;
    BroodwarPtr = &game;
    Fakes::FakeUnit a, b;
    a.type = b.type = UnitTypes::Terran_Marine;   // 8 left, 9 up, 8 right, 10 down
    a.position = {100, 100};
    b.position = {150, 100};
    // The left edge of b is 142 and the right edge of a is 108, which leaves 142 - 108 - 1 = 33
    // pixels strictly between them.
    EXPECT_EQ(a.getDistance(&b), 150 - 8 - (100 + 8) - 1);
    EXPECT_EQ(a.getDistance(Position(120, 100)), 120 - 108 - 1);
    EXPECT_EQ(a.getDistance(Position(100, 100)), 0);   // inside the box
    EXPECT_EQ(a.getDistance(&a), 0);
    EXPECT_EQ(a.getDistance(Unit(nullptr)), INT_MAX);
    EXPECT_EQ(a.getDistance(Positions::None), INT_MAX);
    BroodwarPtr = nullptr;
}
