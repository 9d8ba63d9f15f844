// The ring around the enemy main: detours that come back close to where they left are cut.
#include "ScoutManager.h"

#include <gtest/gtest.h>

using namespace BWAPI;

namespace
{
// Points 200 pixels apart on a line: no two are within 100 of each other.
std::vector<Position> line(int count)
{
    std::vector<Position> points;
    for (int i = 0; i < count; ++i)
    {
        points.emplace_back(100 + 200 * i, 500);
    }
    return points;
}
}

TEST(ScoutRing, a_detour_of_six_points_that_returns_near_its_start_is_cut_in_one_go)
{
    std::vector<Position> ring = line(20);
    ring[9] = Position(ring[3].x + 50, ring[3].y + 50);   // point 9 lies within 100 of point 3
    const std::vector<Position> cut = ScoutManager::smoothRing(ring);
    ASSERT_EQ(cut.size(), 14u);
    EXPECT_EQ(cut.front(), ring[9]);   // the ring resumes at the point it came back to
    EXPECT_EQ(cut[10], ring[19]);
    EXPECT_EQ(cut.back(), ring[2]);
}

TEST(ScoutRing, short_detours_and_rings_without_detours_stay_as_they_are)
{
    std::vector<Position> ring = line(20);
    ring[6] = Position(ring[3].x + 50, ring[3].y);   // a detour of three points only
    EXPECT_EQ(ScoutManager::smoothRing(ring), ring);
    EXPECT_EQ(ScoutManager::smoothRing(line(20)), line(20));
    EXPECT_TRUE(ScoutManager::smoothRing({}).empty());
}
