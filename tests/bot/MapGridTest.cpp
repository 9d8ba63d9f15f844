// The map grid: its cells, the units it finds near a point and the cell to explore next.
#include "ArenaGameDriver.h"
#include "MapGrid.h"

#include <gtest/gtest.h>

using namespace BWAPI;

namespace
{
struct Shape
{
    int widthTiles, heightTiles;
    int rows, cols;
    int lastCentreX, lastCentreY;
};
}

TEST(MapGridCells, rows_columns_and_the_centres_of_the_last_cells)
{
    const Shape shapes[] = {
        {128, 96, 10, 13, 4000, 3040},   // inside the map, unchanged
        {64, 64, 7, 7, 1984, 1984},      // 2080 would lie beyond the map: the middle of the cut cell
        {65, 64, 7, 7, 2030, 1984},      // exactly on the edge (2080): moved 50 pixels in
    };
    for (const Shape& s : shapes)
    {
        MapGrid grid(s.widthTiles * 32, s.heightTiles * 32, 320);
        EXPECT_EQ(grid.getRows(), s.rows) << s.widthTiles;
        EXPECT_EQ(grid.getCols(), s.cols) << s.widthTiles;
        EXPECT_EQ(grid.getCell(s.rows - 1, s.cols - 1)._center, Position(s.lastCentreX, s.lastCentreY)) << s.widthTiles;
        EXPECT_EQ(grid.getCell(0, 0)._center, Position(160, 160));
        EXPECT_EQ(grid.getCell(0, 0)._lastScanFrame, -240);
    }
}

TEST(MapGridCells, a_cell_size_of_zero_is_reported_and_replaced)
{
    MapGrid grid(64 * 32, 64 * 32, 0);
    EXPECT_EQ(grid.getCellSize(), 320);
    EXPECT_EQ(grid.getRows(), 7);
}

namespace
{
struct MapGridUnitsTest : ::testing::Test
{
    Arena::Scenario scenario{64, 64};
    MapGrid grid{64 * 32, 64 * 32, 320};

    void update()
    {
        scenario.refresh();
        scenario.as(0);
        grid.update();
    }
};
}

TEST_F(MapGridUnitsTest, units_near_a_point_include_the_circle_edge_and_only_seen_enemies)
{
    const Position centre(1000, 1000);
    Unit edge = &scenario.placeAt(0, UnitTypes::Terran_Marine, {1300, 1000});   // exactly 300 away
    Unit beyond = &scenario.placeAt(0, UnitTypes::Terran_Marine, {1000, 1301});
    Unit inside = &scenario.placeAt(0, UnitTypes::Terran_Marine, {790, 1100});   // another cell
    Unit seen = &scenario.placeAt(1, UnitTypes::Zerg_Zergling, {1100, 1050});
    scenario.placeAt(1, UnitTypes::Zerg_Zergling, {1000, 760});                  // in the fog
    scenario.placeAt(1, UnitTypes::Zerg_Zergling, {3000, 3000});
    update();

    Unitset ours;
    grid.collectUnitsNear(ours, centre, 300, true, false);
    EXPECT_EQ(ours, (Unitset{edge, inside}));
    Unitset both;
    grid.collectUnitsNear(both, centre, 300, true, true);
    grid.collectUnitsNear(both, centre, 300, true, true);
    EXPECT_EQ(both, (Unitset{edge, inside, seen}));
    // The set is added to, not emptied.
    Unitset theirs{beyond};
    grid.collectUnitsNear(theirs, centre, 300, false, true);
    EXPECT_EQ(theirs, (Unitset{beyond, seen}));
}

TEST_F(MapGridUnitsTest, cells_remember_the_last_frames_of_visits_and_enemies)
{
    Arena::ArenaUnit& marine = scenario.placeAt(0, UnitTypes::Terran_Marine, {1000, 1000});
    Arena::ArenaUnit& ling = scenario.placeAt(1, UnitTypes::Zerg_Zergling, {1050, 1000});
    scenario.step(5);
    update();
    MapGridCell& cell = grid.getCellByPosition({1000, 1000});
    EXPECT_EQ(cell._lastVisitFrame, 5);
    EXPECT_EQ(cell._lastEnemyFrame, 5);
    EXPECT_EQ(cell._ownUnits.size(), 1u);
    EXPECT_EQ(cell._enemyUnits.size(), 1u);

    scenario.kill(ling);
    scenario.teleport(marine, {2000, 2000});
    scenario.step(3);
    update();
    EXPECT_TRUE(cell._ownUnits.empty());
    EXPECT_TRUE(cell._enemyUnits.empty());
    EXPECT_EQ(cell._lastVisitFrame, 5);
    EXPECT_EQ(cell._lastEnemyFrame, 5);
    EXPECT_EQ(grid.getCellByPosition({2000, 2000})._lastVisitFrame, 8);
}

TEST(MapGridExplore, the_oldest_cell_is_the_farthest_reachable_one_never_visited)
{
    // 64 x 64 tiles with a walled-off corner: tiles 57..63 both ways are ground shut in by a wall.
    Arena::Map map(64, 64);
    for (int i = 56; i < 64; ++i)
    {
        map.setTileWalkable(56, i, false);
        map.setTileWalkable(i, 56, false);
        map.setBuildable(56, i, false);
        map.setBuildable(i, 56, false);
    }
    map.addStartLocation({2, 2});
    map.addStartLocation({40, 2});
    ArenaGameDriver::Driver driver(std::move(map));
    driver.startAt({2, 2}, {40, 2});
    driver.advance(10);
    driver.scenario.as(0);
    MapGrid& grid = MapGrid::Instance();
    grid.update();
    EXPECT_EQ(grid.getCell(0, 0)._lastVisitFrame, 10);
    // The bottom-right cell's centre (1984, 1984) lies in the shut-in corner; of the two next
    // farthest, equally far from the start, the one met first (rows outer) wins.
    EXPECT_EQ(grid.oldestVisitedCell(), Position(1984, 1760));
}
