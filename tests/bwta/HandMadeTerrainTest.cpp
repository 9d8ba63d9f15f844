// The analysis on small maps drawn in code, where the right answer is known by construction.
#include <BWTA/TerrainAnalysis.h>
#include <gtest/gtest.h>

namespace
{
using BWAPI::Position;
using BWAPI::TilePosition;
using BWTA::TerrainAnalysis;
using BWTA::TerrainInput;

// A closed map with two rooms, 18 x 20 tiles each, joined by one corridor three tiles wide.
TerrainInput twoRooms()
{
    TerrainInput t = TerrainInput::open(48, 24);
    t.setTiles(0, 0, 48, 24, false);
    t.setTiles(2, 2, 18, 20, true);
    t.setTiles(28, 2, 18, 20, true);
    t.setTiles(20, 10, 8, 3, true);
    return t;
}

// A mineral line of `fields` fields two tiles wide, stacked downward from the tile given.
void addMineralLine(TerrainInput& t, int x, int y, int fields)
{
    for (int i = 0; i < fields; ++i) t.units.push_back({BWAPI::UnitTypes::Resource_Mineral_Field, {x, y + i}, 1500});
}

void addGeyser(TerrainInput& t, int x, int y) { t.units.push_back({BWAPI::UnitTypes::Resource_Vespene_Geyser, {x, y}, 5000}); }

TEST(HandMadeTerrain, two_rooms_and_a_corridor_give_two_regions_and_one_chokepoint_in_the_corridor)
{
    const TerrainAnalysis analysis(twoRooms());
    ASSERT_EQ(analysis.getRegions().size(), 2u);
    ASSERT_EQ(analysis.getChokepoints().size(), 1u);

    BWTA::Chokepoint* choke = *analysis.getChokepoints().begin();
    const Position c = choke->getCenter();
    EXPECT_GE(c.x, 20 * 32);
    EXPECT_LT(c.x, 28 * 32);
    EXPECT_GE(c.y, 10 * 32);
    EXPECT_LT(c.y, 13 * 32);
    // The sides lie on the corridor's two walls, three tiles apart.
    EXPECT_NEAR(choke->getWidth(), 3 * 32, 12);

    BWTA::Region* left = analysis.getRegion(10, 10);
    BWTA::Region* right = analysis.getRegion(36, 10);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_NE(left, right);
    const std::pair<BWTA::Region*, BWTA::Region*> joined{left, right};
    EXPECT_EQ(choke->getRegions(), joined);
    EXPECT_EQ(left->getChokepoints().count(choke), 1u);
    EXPECT_EQ(right->getChokepoints().count(choke), 1u);
    EXPECT_TRUE(analysis.isConnected({3, 3}, {44, 20}));
}

TEST(HandMadeTerrain, regions_cover_walkable_ground_only)
{
    const TerrainAnalysis analysis(twoRooms());
    EXPECT_EQ(analysis.getRegion(0, 0), nullptr);        // wall
    EXPECT_EQ(analysis.getRegion(24, 5), nullptr);       // wall between the rooms
    EXPECT_EQ(analysis.getRegion(-1, 5), nullptr);       // off the map
    EXPECT_EQ(analysis.getRegion(48, 5), nullptr);
    EXPECT_EQ(analysis.getRegion(Position{-3, 40}), nullptr);
    EXPECT_FALSE(analysis.isConnected({0, 0}, {10, 10}));
    for (BWTA::Region* r : analysis.getRegions())
    {
        EXPECT_EQ(analysis.getRegion(r->getCenter()), r) << "a region's centre lies inside it";
        EXPECT_GE(r->getPolygon().size(), 4u);
    }
    // The left room's outline encloses about its 18 x 20 tiles.
    EXPECT_NEAR(analysis.getRegion(10, 10)->getPolygon().getArea(), 18.0 * 20 * 32 * 32, 18.0 * 20 * 32 * 32 * 0.1);
}

TEST(HandMadeTerrain, a_room_without_ground_access_is_its_own_region_and_not_connected)
{
    TerrainInput t = twoRooms();
    t.setTiles(20, 10, 8, 3, false);   // wall the corridor up
    const TerrainAnalysis analysis(t);
    EXPECT_EQ(analysis.getRegions().size(), 2u);
    EXPECT_TRUE(analysis.getChokepoints().empty());
    EXPECT_FALSE(analysis.isConnected({10, 10}, {36, 10}));
    EXPECT_TRUE(analysis.isConnected({3, 3}, {19, 21}));
}

TEST(HandMadeTerrain, tiny_specks_of_walkable_ground_belong_to_no_region)
{
    TerrainInput t = twoRooms();
    t.setTiles(23, 4, 1, 1, true);   // one lone tile in the wall
    const TerrainAnalysis analysis(t);
    EXPECT_EQ(analysis.getRegions().size(), 2u);
    EXPECT_EQ(analysis.getRegion(23, 4), nullptr);
}

// Two rooms: the left one holds the start with a mineral line and a geyser, the right one (walled
// off) a mineral-only base.
TerrainInput startAndIsland()
{
    TerrainInput t = twoRooms();
    t.setTiles(20, 10, 8, 3, false);
    addMineralLine(t, 3, 6, 8);   // fields at x 3..4, y 6..13
    addGeyser(t, 9, 2);
    t.startTiles.push_back({9, 9});
    addMineralLine(t, 43, 8, 7);
    return t;
}

TEST(HandMadeTerrain, bases_take_the_nearest_legal_depot_tile_and_their_flags)
{
    const TerrainAnalysis analysis(startAndIsland());
    ASSERT_EQ(analysis.getBaseLocations().size(), 2u);
    ASSERT_EQ(analysis.getStartLocations().size(), 1u);

    BWTA::BaseLocation* start = *analysis.getStartLocations().begin();
    EXPECT_EQ(start->getTilePosition(), TilePosition(9, 9));
    EXPECT_EQ(start, analysis.getStartLocation({9, 9}));
    EXPECT_EQ(analysis.getStartLocation({10, 9}), nullptr);
    EXPECT_TRUE(start->isStartLocation());
    EXPECT_FALSE(start->isIsland());
    EXPECT_FALSE(start->isMineralOnly());
    EXPECT_EQ(start->minerals(), 8 * 1500);
    EXPECT_EQ(start->gas(), 5000);
    EXPECT_EQ(start->getRegion(), analysis.getRegion(10, 10));
    EXPECT_EQ(start->getPosition(), Position(9 * 32 + 64, 9 * 32 + 48));

    BWTA::BaseLocation* other = *analysis.getBaseLocations().rbegin();
    EXPECT_NE(other, start);
    EXPECT_TRUE(other->isIsland());
    EXPECT_TRUE(other->isMineralOnly());
    EXPECT_EQ(other->minerals(), 7 * 1500);
    // Fields at x 43..44: the depot's right edge keeps exactly three tiles away (x 39..42 free),
    // and it is centred on the line.
    EXPECT_EQ(other->getTilePosition().x + 4 + 3, 43);
    EXPECT_NEAR(other->getTilePosition().y, 10, 1);
    EXPECT_NEAR(start->getAirDistance(other), start->getPosition().getDistance(other->getPosition()), 1e-9);
    EXPECT_EQ(other->getRegion()->getBaseLocations().count(other), 1u);
}

TEST(HandMadeTerrain, blocking_fields_and_stray_fields_make_no_base)
{
    TerrainInput t = twoRooms();
    // A wall of empty fields across the corridor, and two lone fields in a room.
    for (int y = 10; y < 13; ++y) t.units.push_back({BWAPI::UnitTypes::Resource_Mineral_Field, {23, y}, 0});
    addMineralLine(t, 35, 5, 2);
    EXPECT_TRUE(TerrainAnalysis(t).getBaseLocations().empty());
}

TEST(HandMadeTerrain, a_start_tile_without_resources_is_a_base_of_its_own)
{
    TerrainInput t = twoRooms();
    t.startTiles = {{5, 5}, {35, 5}};
    const TerrainAnalysis analysis(t);
    ASSERT_EQ(analysis.getStartLocations().size(), 2u);
    EXPECT_EQ(analysis.getBaseLocations().size(), 2u);
    for (BWTA::BaseLocation* b : analysis.getStartLocations())
    {
        EXPECT_EQ(b->minerals(), 0);
        EXPECT_TRUE(b->getMinerals().empty());
        EXPECT_FALSE(b->isIsland());
    }
}
}
