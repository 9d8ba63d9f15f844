// The analysis of each map in maps/: counts, connectivity, depot sites, flags and the main's ramp.
#include "AnalysedMap.h"
#include <gtest/gtest.h>

namespace
{
using BWTATest::AnalysedMap;

// Runs the terrain analysis on three map files and compares the result with expected counts and
// with geometry known from the maps' corner layout. Each table row becomes one parameter of the
// fixture, so every test body runs once per map. A test first builds an AnalysedMap, which loads
// the map, makes its game the current Broodwar and runs the analysis; the BWTA and Broodwar calls
// after it read that shared global state. The map object therefore stays alive to the end of the
// test, even where its name is not used again.
struct ShippedMap
{
    const char* file;
    std::size_t starts;
    std::size_t bases;
    // Counted over all base locations, so an island base without a geyser counts here and in
    // mineralOnly as well.
    int islands;
    int mineralOnly;
};

// Each corner holds a main (or an expansion, or an island plateau), a natural, a base below the
// main and a mineral-only base; the middle holds an island.
const ShippedMap shippedMaps[] = {
    {"maps/(2)Saltmarsh.txt", 2, 17, 3, 4},
    {"maps/(3)Thornfield.txt", 3, 17, 1, 4},
    {"maps/(4)Hollowmere.txt", 4, 17, 1, 4},
};

class ShippedMapTest : public testing::TestWithParam<ShippedMap>
{
};

TEST_P(ShippedMapTest, has_its_start_and_base_locations_all_starts_connected)
{
    const AnalysedMap map(GetParam().file);
    EXPECT_EQ(BWTA::getStartLocations().size(), GetParam().starts);
    EXPECT_EQ(BWTA::getBaseLocations().size(), GetParam().bases);
    for (BWTA::BaseLocation* a : BWTA::getStartLocations())
        for (BWTA::BaseLocation* b : BWTA::getStartLocations())
            EXPECT_TRUE(BWTA::isConnected(a->getTilePosition(), b->getTilePosition()));
    // The lookup goes by depot tile, so the host's start tiles have to match those of the
    // analysis, not just their number.
    for (BWAPI::TilePosition start : BWAPI::Broodwar->getStartLocations())
        EXPECT_NE(BWTA::getAnalysis()->getStartLocation(start), nullptr) << start;
}

TEST_P(ShippedMapTest, every_depot_site_is_legal_and_as_close_to_its_resources_as_the_game_allows)
{
    const AnalysedMap map(GetParam().file);
    for (BWTA::BaseLocation* b : BWTA::getBaseLocations())
    {
        const BWAPI::TilePosition t = b->getTilePosition();
        EXPECT_TRUE(BWAPI::Broodwar->canBuildHere(t, BWAPI::UnitTypes::Terran_Command_Center)) << t;
        // Starts far above any expected gap, so a base with neither fields nor geysers fails the
        // check below instead of passing unnoticed.
        int nearest = 1000;
        for (BWAPI::Unit u : b->getStaticMinerals()) nearest = std::min(nearest, BWTATest::depotGap(t, u));
        for (BWAPI::Unit u : b->getGeysers()) nearest = std::min(nearest, BWTATest::depotGap(t, u));
        // The gap counts the free tiles between the footprints: a depot at x 10 covers 10..13, so
        // a field starting at x 17 in the same rows gives 17 - 14 = 3.
        EXPECT_EQ(nearest, 3) << "depot at " << t;
    }
}

TEST_P(ShippedMapTest, marks_its_island_and_mineral_only_bases)
{
    const AnalysedMap map(GetParam().file);
    int islands = 0, mineralOnly = 0;
    for (BWTA::BaseLocation* b : BWTA::getBaseLocations())
    {
        islands += b->isIsland();
        mineralOnly += b->isMineralOnly();
        EXPECT_EQ(b->isMineralOnly(), b->getGeysers().empty());
        if (b->isIsland()) { EXPECT_FALSE(b->isStartLocation()); }
    }
    EXPECT_EQ(islands, GetParam().islands);
    EXPECT_EQ(mineralOnly, GetParam().mineralOnly);
}

TEST_P(ShippedMapTest, a_chokepoint_parts_each_main_from_its_natural)
{
    const AnalysedMap map(GetParam().file);
    for (BWTA::BaseLocation* main : BWTA::getStartLocations())
    {
        BWTA::BaseLocation* natural = BWTATest::naturalOf(main);
        ASSERT_NE(natural, nullptr);
        // Must hold before the loop: each chokepoint of the main's region borders that region, so
        // with a shared region any of them would count as joining the two.
        ASSERT_NE(natural->getRegion(), main->getRegion());
        bool joined = false;
        for (BWTA::Chokepoint* c : main->getRegion()->getChokepoints())
        {
            // The natural's region may be either half of the pair, so both are compared.
            const auto [r1, r2] = c->getRegions();
            joined = joined || r1 == natural->getRegion() || r2 == natural->getRegion();
        }
        EXPECT_TRUE(joined) << "main at " << main->getTilePosition() << ", natural at " << natural->getTilePosition();
    }
}

// Whether the point lies in the box of tiles given for the top-left corner (inclusive), mirrored
// into the corner of the map where `corner` lies.
bool inCornerBox(BWAPI::Position p, BWAPI::TilePosition corner, int x0, int y0, int x1, int y1)
{
    // The width serves for both axes, so the mirroring holds for square maps only.
    const int size = BWAPI::Broodwar->mapWidth();
    const bool right = corner.x >= size / 2, bottom = corner.y >= size / 2;
    // On a map 128 tiles wide, tile 101 seen from a right-hand corner becomes 127 - 101 = 26,
    // which lies within 25..27.
    const int tx = right ? size - 1 - p.x / 32 : p.x / 32, ty = bottom ? size - 1 - p.y / 32 : p.y / 32;
    return tx >= x0 && tx <= x1 && ty >= y0 && ty <= y1;
}

// The main's entrance is its ramp (corner tiles 25..27, 13..16), the natural's the choke onto the
// low ground (33..38, 26..28).
TEST_P(ShippedMapTest, the_mains_ramp_and_the_naturals_choke_are_their_entrances)
{
    const AnalysedMap map(GetParam().file);
    for (BWTA::BaseLocation* main : BWTA::getStartLocations())
    {
        SCOPED_TRACE(testing::Message() << "main at " << main->getTilePosition());
        BWTA::BaseLocation* natural = BWTATest::naturalOf(main);
        ASSERT_NE(natural, nullptr);
        ASSERT_NE(main->getEntrance(), nullptr);
        ASSERT_NE(natural->getEntrance(), nullptr);
        EXPECT_TRUE(inCornerBox(main->getEntrance()->getCenter(), main->getTilePosition(), 25, 13, 27, 16))
            << main->getEntrance()->getCenter();
        // Mirrored by the main's tile, not the natural's, because the box is measured from the
        // corner that holds the main.
        EXPECT_TRUE(inCornerBox(natural->getEntrance()->getCenter(), main->getTilePosition(), 33, 26, 38, 28))
            << natural->getEntrance()->getCenter();
        const auto [r1, r2] = main->getEntrance()->getRegions();
        EXPECT_TRUE((r1 == main->getRegion() && r2 == natural->getRegion()) ||
                    (r2 == main->getRegion() && r1 == natural->getRegion()));
    }
}

// Out of sight a field counts its starting amount but is not a current patch; in sight it is.
TEST_P(ShippedMapTest, resources_follow_what_the_host_shows)
{
    // Not const, unlike in the other tests, because the world's visibility is changed below.
    AnalysedMap map(GetParam().file);
    BWTA::BaseLocation* island = nullptr;
    // Needs an island with a geyser, as the gas amount is checked too.
    for (BWTA::BaseLocation* b : BWTA::getBaseLocations())
        if (b->isIsland() && !b->isMineralOnly()) island = b;
    ASSERT_NE(island, nullptr);
    EXPECT_EQ(island->minerals(), int(island->getStaticMinerals().size()) * 1500);
    EXPECT_EQ(island->gas(), 5000);
    EXPECT_TRUE(island->getMinerals().empty());
    // The analysis is not run again, so the same base object has to pick up the change from the
    // host.
    map.world.setCompleteMapInformation(0, true);
    EXPECT_EQ(island->getMinerals(), island->getStaticMinerals());
    EXPECT_EQ(island->minerals(), int(island->getStaticMinerals().size()) * 1500);
}

// Test names come from the number of starts, such as 2_players, and must be unique within the
// suite, so a second map with the same number needs another naming scheme.
INSTANTIATE_TEST_SUITE_P(Maps, ShippedMapTest, testing::ValuesIn(shippedMaps),
                         [](const auto& p) { return std::to_string(p.param.starts) + "_players"; });
}
