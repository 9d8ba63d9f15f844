// Small maps drawn in code, each holding one trap of real maps: a blocker field beside the only
// depot site, resources on a ledge or in a pocket cut off from the ground beside them, two bases
// back to back across a wall, a centre base with a mineral line on either side, and a rock in
// front of a corridor's mouth.
#include "PassageChecks.h"
#include <BWTA/TerrainAnalysis.h>
#include <gtest/gtest.h>

namespace
{
using BWAPI::TilePosition;
using BWTA::TerrainAnalysis;
using BWTA::TerrainInput;

void addField(TerrainInput& t, int x, int y, int amount = 1500)
{
    t.units.push_back({BWAPI::UnitTypes::Resource_Mineral_Field, {x, y}, amount});
}
void addFieldColumn(TerrainInput& t, int x, int y0, int y1)
{
    for (int y = y0; y < y1; ++y) addField(t, x, y);
}
void addGeyser(TerrainInput& t, int x, int y) { t.units.push_back({BWAPI::UnitTypes::Resource_Vespene_Geyser, {x, y}, 5000}); }

TerrainInput walled(int w, int h)
{
    TerrainInput t = TerrainInput::open(w, h);
    t.setTiles(0, 0, w, h, false);
    return t;
}

// A pocket of 9 x 13 tiles: fields down its left side, a geyser at the top; the one row of depot
// sites has a one-mineral blocker field two tiles below it.
TEST(TerrainFixture, a_blocker_field_neither_makes_nor_keeps_away_a_base)
{
    TerrainInput t = walled(18, 18);
    t.setTiles(2, 2, 9, 13, true);
    addFieldColumn(t, 2, 4, 12);
    addGeyser(t, 7, 2);
    addField(t, 5, 12, 1);
    const TerrainAnalysis analysis(t);
    ASSERT_EQ(analysis.getBaseLocations().size(), 1u);
    const BWTA::BaseLocation* base = *analysis.getBaseLocations().begin();
    EXPECT_EQ(base->getTilePosition(), TilePosition(7, 7));
    EXPECT_EQ(base->minerals(), 8 * 1500) << "the blocker is no one's resource";
    EXPECT_TRUE(analysis.getUnplacedBases().empty());
}

// A strip of ground 4 tiles wide holds the resources; a wall one tile thick parts it from a wide
// room where a depot would fit. `ledgeRows` rows long; on high ground when `ledge`.
TerrainInput stripBesideARoom(int ledgeRows, bool ledge)
{
    TerrainInput t = walled(30, 24);
    t.setTiles(2, 2, 4, ledgeRows, true);
    if (ledge)
        for (int y = 2; y < 2 + ledgeRows; ++y)
            for (int x = 2; x < 6; ++x) t.groundHeight[std::size_t(y) * t.width + x] = 4;
    addFieldColumn(t, 2, 6, 14);
    addGeyser(t, 2, 2);
    t.setTiles(7, 2, 20, 20, true);
    return t;
}

TEST(TerrainFixture, a_depot_stands_on_its_resources_ground_level_and_is_reached_from_them_on_foot)
{
    for (const bool ledge : {true, false})
    {
        SCOPED_TRACE(ledge ? "a ledge of high ground" : "a pocket behind a wall");
        const TerrainAnalysis analysis(stripBesideARoom(20, ledge));
        ASSERT_EQ(analysis.getBaseLocations().size(), 1u);
        // Below the fields in the strip, not in the room across the wall.
        EXPECT_EQ((*analysis.getBaseLocations().begin())->getTilePosition(), TilePosition(2, 17));
    }
}

TEST(TerrainFixture, resources_without_a_depot_site_within_reach_are_reported_not_placed_elsewhere)
{
    const TerrainAnalysis analysis(stripBesideARoom(14, true));
    EXPECT_TRUE(analysis.getBaseLocations().empty());
    ASSERT_EQ(analysis.getUnplacedBases().size(), 1u);
    EXPECT_EQ(analysis.getUnplacedBases()[0].size(), 9u);   // 8 fields and the geyser
}

// Two rooms back to back across a wall two tiles thick, each with a mineral line against the wall
// and a geyser; the geysers are 6 tiles apart through the wall.
TEST(TerrainFixture, resources_on_either_side_of_a_wall_make_two_bases)
{
    TerrainInput t = walled(40, 24);
    t.setTiles(2, 2, 17, 20, true);
    t.setTiles(21, 2, 17, 20, true);
    addFieldColumn(t, 17, 8, 15);
    addGeyser(t, 15, 3);
    addFieldColumn(t, 21, 8, 15);
    addGeyser(t, 21, 18);
    const TerrainAnalysis analysis(t);
    ASSERT_EQ(analysis.getBaseLocations().size(), 2u);
    for (const BWTA::BaseLocation* b : analysis.getBaseLocations())
    {
        EXPECT_EQ(b->minerals(), 7 * 1500);
        EXPECT_EQ(b->gas(), 5000);
        // Each depot stands in the room of its own fields.
        EXPECT_EQ(b->getTilePosition().x < 20, b->getTilePosition().x + 4 <= 17) << b->getTilePosition();
    }
}

// A room 20 tiles wide with a mineral line on either side of the one column of depot sites.
TEST(TerrainFixture, two_mineral_lines_that_share_a_depot_site_are_one_base)
{
    TerrainInput t = walled(34, 28);
    t.setTiles(7, 2, 20, 24, true);
    addFieldColumn(t, 10, 10, 16);
    addGeyser(t, 8, 6);
    addFieldColumn(t, 22, 10, 16);
    addGeyser(t, 22, 6);
    const TerrainAnalysis analysis(t);
    ASSERT_EQ(analysis.getBaseLocations().size(), 1u);
    const BWTA::BaseLocation* base = *analysis.getBaseLocations().begin();
    EXPECT_EQ(base->getTilePosition().x, 15);
    EXPECT_EQ(base->minerals(), 12 * 1500);
    EXPECT_EQ(base->gas(), 2 * 5000);
}

// Two rooms joined by a corridor 6 tiles wide; a rock of 5 x 6 tiles stands two tiles in front of
// the corridor's mouth, so the ways around it are the narrowest places.
TEST(TerrainFixture, chokepoints_run_across_their_passage_between_walls_on_either_side)
{
    TerrainInput t = walled(56, 28);
    t.setTiles(2, 2, 18, 24, true);
    t.setTiles(32, 2, 22, 24, true);
    t.setTiles(20, 11, 12, 6, true);
    t.setTiles(34, 11, 5, 6, false);
    const TerrainAnalysis analysis(t);
    ASSERT_FALSE(analysis.getChokepoints().empty());
    for (const BWTA::Chokepoint* c : analysis.getChokepoints())
    {
        SCOPED_TRACE(testing::Message() << "chokepoint at " << c->getCenter());
        EXPECT_LE(c->getWidth(), 6 * 32) << "no wider than the corridor";
        EXPECT_EQ(BWTATest::blockedTilesAcross(t, *c), 0);
        EXPECT_LE(BWTATest::centreOffLine(*c), std::max(3 * 8.0, c->getWidth() / 8)) << "the line runs past the centre";
        for (const BWTA::Chokepoint* other : analysis.getChokepoints())
            EXPECT_TRUE(other == c || other->getSides() != c->getSides());
    }
}
}
