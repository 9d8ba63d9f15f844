// Ground distances on a small hand-made grid, checked by hand.
#include "MapTools.h"

#include <Scenario.h>

#include <gtest/gtest.h>

using namespace BWAPI;

namespace
{
// 7 x 5 tiles, '#' unwalkable. Column 5 is a wall; (6, 0) is a single-tile island and (6, 2..4)
// another one.
const char* const Grid[] = {
    "...#.#.",
    ".#.#.##",
    ".#...#.",
    ".###.#.",
    ".....#.",
};

// Distances from tile (0, 0), by hand (row by row, -1 unreached).
const int FromOrigin[5][7] = {
    {0, 1, 2, -1, 8, -1, -1},
    {1, -1, 3, -1, 7, -1, -1},
    {2, -1, 4, 5, 6, -1, -1},
    {3, -1, -1, -1, 7, -1, -1},
    {4, 5, 6, 7, 8, -1, -1},
};

Arena::Map handMadeMap()
{
    Arena::Map map(7, 5);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 7; ++c)
            if (Grid[r][c] == '#') map.setTileWalkable(c, r, false);
    return map;
}

Position centre(int x, int y) { return Position(x * 32 + 16, y * 32 + 16); }

struct MapToolsTest : ::testing::Test
{
    Arena::Scenario scenario{handMadeMap()};
    MapTools& tools = (scenario.as(0), MapTools::Instance());
};

struct Query
{
    Position from, to;
    int expected;
};

// Pairs whose answer must not depend on what the cache holds: walkable ends both ways, an
// unwalkable end on either side (a search enters its own start tile even when unwalkable), islands
// and positions off the map.
const std::vector<Query> Queries = {
    {centre(4, 0), centre(0, 0), 8},
    {centre(0, 0), centre(4, 0), 8},
    {centre(1, 1), centre(0, 0), -1},   // from a wall tile: the search from (0, 0) never enters it
    {centre(0, 0), centre(1, 1), 2},    // to a wall tile: its own search starts there
    {centre(3, 0), centre(4, 4), -1},   // the wall tile (3, 0) between two walkable tiles
    {centre(4, 4), centre(3, 0), 5},    // its own search steps right to (4, 0) and down
    {centre(6, 0), centre(0, 0), -1},   // islands
    {centre(6, 4), centre(6, 2), 2},
    {centre(6, 2), centre(0, 0), -1},
    {Position(3, 5), Position(30, 28), 0},   // one tile
    {Positions::None, centre(0, 0), -1},
    {centre(0, 0), Positions::Invalid, -1},
    {Positions::Unknown, Positions::Unknown, -1},
    {Position(-10, 16), centre(0, 0), -1},
    {centre(0, 0), Position(-40, -40), -1},
    {centre(0, 0), Position(7 * 32, 16), -1},
    {Position(16, 5 * 32), centre(0, 0), -1},
};
}

TEST_F(MapToolsTest, distances_from_one_tile_match_the_hand_count)
{
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 7; ++c)
            EXPECT_EQ(tools.groundTileDistance(centre(c, r), centre(0, 0)), FromOrigin[r][c]) << c << "," << r;
}

TEST_F(MapToolsTest, the_visit_order_starts_at_the_start_and_goes_up_down_left_right)
{
    const TileDistanceMap& map = tools.getDistanceMap(centre(0, 0));
    const std::vector<TilePosition> firstFive(map.getSortedTiles().begin(), map.getSortedTiles().begin() + 5);
    EXPECT_EQ(firstFive, (std::vector<TilePosition>{{0, 0}, {0, 1}, {1, 0}, {0, 2}, {2, 0}}));
    int reachable = 0;
    for (const auto& row : FromOrigin)
        for (int d : row) reachable += d >= 0;
    EXPECT_EQ(int(map.getSortedTiles().size()), reachable);
    int last = 0;
    for (TilePosition t : map.getSortedTiles())
    {
        EXPECT_GE(map.getDistance(t), last);
        last = map.getDistance(t);
    }
    EXPECT_EQ(map.getMoveDirection({0, 0}), 'X');
    EXPECT_EQ(map.getMoveDirection({0, 1}), 'U');
    EXPECT_EQ(map.getMoveDirection({1, 0}), 'L');
    EXPECT_EQ(map.getMoveDirection({4, 1}), 'D');   // reached from (4, 2) below
    EXPECT_EQ(map.getMoveDirection({3, 2}), 'L');
    EXPECT_EQ(map.getMoveDirection({1, 1}), 'X');   // a wall
}

TEST_F(MapToolsTest, answers_do_not_depend_on_the_cache_in_table_order)
{
    for (const Query& q : Queries)
        EXPECT_EQ(tools.groundTileDistance(q.from, q.to), q.expected) << q.from << " -> " << q.to;
}

TEST_F(MapToolsTest, answers_do_not_depend_on_the_cache_with_every_from_map_cached_first)
{
    for (const Query& q : Queries) tools.getDistanceMap(q.from);
    for (auto q = Queries.rbegin(); q != Queries.rend(); ++q)
        EXPECT_EQ(tools.groundTileDistance(q->from, q->to), q->expected) << q->from << " -> " << q->to;
    for (const Query& q : Queries)
        EXPECT_EQ(tools.groundTileDistance(q.from, q.to), q.expected) << q.from << " -> " << q.to;
}

TEST_F(MapToolsTest, off_map_queries_compute_and_cache_nothing)
{
    EXPECT_EQ(tools.groundTileDistance(Positions::None, Positions::Unknown), -1);
    EXPECT_EQ(tools.groundTileDistance(centre(0, 0), Positions::Invalid), -1);
    EXPECT_EQ(tools.cachedMapCount(), 0u);
    EXPECT_TRUE(tools.getDistanceMap(Positions::None).getSortedTiles().empty());
}

TEST_F(MapToolsTest, a_query_from_a_cached_position_reuses_its_map)
{
    EXPECT_EQ(tools.groundTileDistance(centre(0, 0), centre(4, 4)), 8);
    EXPECT_EQ(tools.cachedMapCount(), 1u);
    EXPECT_EQ(tools.groundTileDistance(centre(4, 4), centre(2, 0)), 6);
    EXPECT_EQ(tools.cachedMapCount(), 1u);
    EXPECT_EQ(tools.groundTileDistance(centre(2, 0), centre(4, 4)), 6);
    EXPECT_EQ(tools.cachedMapCount(), 1u);
}

TEST_F(MapToolsTest, the_cache_is_emptied_when_a_query_finds_more_than_twenty_maps)
{
    // 21 different start positions, all inside tile (0, 0) or its walkable neighbours.
    for (int i = 0; i < 21; ++i) tools.groundTileDistance(centre(0, 0), Position(i, 3));
    EXPECT_EQ(tools.cachedMapCount(), 21u);
    // Even a query that its cache could answer first empties the cache.
    EXPECT_EQ(tools.groundTileDistance(centre(0, 0), Position(0, 3)), 0);
    EXPECT_EQ(tools.cachedMapCount(), 1u);
}

TEST(MapToolsTile, a_tile_with_one_unwalkable_walk_tile_is_not_walkable)
{
    Arena::Map map(4, 1);
    map.setWalkable(2 * 4 + 3, 1, false);   // one walk tile of tile (2, 0)
    Arena::Scenario scenario(std::move(map));
    scenario.as(0);
    MapTools& tools = MapTools::Instance();
    EXPECT_FALSE(tools.isWalkable({2, 0}));
    EXPECT_TRUE(tools.isWalkable({1, 0}));
    EXPECT_EQ(tools.groundTileDistance(centre(3, 0), centre(0, 0)), -1);
    EXPECT_EQ(tools.groundTileDistance(centre(1, 0), centre(0, 0)), 1);
}
