/*
 * Checks the rules for where a building may stand by asking the game about prepared sites. The
 * table test builds a fresh world for each case, lets the case add its obstacles, refreshes the
 * world and compares canBuildHere with the expected verdict. A second test looks at single tiles,
 * with and without the buildings on them. Most cases differ from a neighbour in one detail, so a
 * failure points at one rule.
 */
#include <Scenario.h>
#include <gtest/gtest.h>
#include <functional>

namespace
{
using namespace Arena;
using namespace BWAPI;

// One question to canBuildHere. The tile is the top left corner of the footprint, and a null
// builder asks about the site without a particular worker or host.
struct Site
{
    TilePosition tile;
    UnitType type;
    Unit builder = nullptr;
    bool checkExplored = false;
};

struct PlacementCase
{
    const char* name;
    // Takes the scenario by reference because the builder in the returned Site points to a unit
    // living in that same scenario.
    std::function<Site(Scenario&)> setUp;
    bool legal;
};

// Four tiles wide and three high: at (10, 10) it covers columns 10 to 13 and rows 10 to 12, or
// pixels 320 to 447 by 320 to 415. At (30, 30) it would reach column 33 of a map that ends at 31.
const UnitType Barracks = UnitTypes::Terran_Barracks;

TEST(Placement, sites_are_legal_as_the_game_rules_them)
{
    const PlacementCase cases[] = {
        {"open ground", [](Scenario&) { return Site{{10, 10}, Barracks}; }, true},
        {"partly off the map", [](Scenario&) { return Site{{30, 30}, Barracks}; }, false},
        {"one unbuildable tile",
         [](Scenario& s) {
             // Tile (13, 12) is the last corner of the footprint, so a check of the top left tile
             // alone would miss it. The world hands out its map as const, hence the cast.
             const_cast<Map&>(s.world().map()).setBuildable(13, 12, false);
             return Site{{10, 10}, Barracks};
         },
         false},
        {"an enemy marine on the site",
         [](Scenario& s) {
             // Pixel (360, 360) is in tile (11, 11), inside the footprint.
             s.placeAt(1, UnitTypes::Terran_Marine, {360, 360});
             return Site{{10, 10}, Barracks};
         },
         false},
        {"our own marine on the site, no builder",
         [](Scenario& s) {
             // Our own units block as well; the next case differs in that the unit standing there
             // is passed as the builder.
             s.placeAt(0, UnitTypes::Terran_Marine, {360, 360});
             return Site{{10, 10}, Barracks};
         },
         false},
        {"the builder itself on the site",
         [](Scenario& s) { return Site{{10, 10}, Barracks, &s.placeAt(0, UnitTypes::Terran_SCV, {360, 360})}; }, true},
        {"a marine just beside the footprint",
         [](Scenario& s) {
             // The marine's centre is at x = 308, 12 pixels left of the footprint's edge at 320.
             // That is more than half its width, so its box does not touch the site.
             s.placeAt(0, UnitTypes::Terran_Marine, {10 * 32 - 12, 360});
             return Site{{10, 10}, Barracks};
         },
         true},
        {"a flyer above the site",
         [](Scenario& s) {
             s.placeAt(1, UnitTypes::Terran_Wraith, {360, 360});
             return Site{{10, 10}, Barracks};
         },
         true},
        {"an overlapping building",
         [](Scenario& s) {
             // The depot covers columns 13 to 15 and rows 12 to 13 and shares only tile (13, 12)
             // with the site.
             s.place(0, UnitTypes::Terran_Supply_Depot, {13, 12});
             return Site{{10, 10}, Barracks};
         },
         false},
        {"an unfinished building overlapping",
         [](Scenario& s) {
             // The last argument places the depot unfinished. It covers columns 8 to 10 and rows 9
             // to 10, so it overlaps at tile (10, 10).
             s.place(0, UnitTypes::Terran_Supply_Depot, {8, 9}, false);
             return Site{{10, 10}, Barracks};
         },
         false},
        {"a Terran building on creep",
         [](Scenario& s) {
             // The Hatchery ends at column 7 and does not overlap the site; its creep alone makes
             // the ground illegal for Terran.
             s.place(1, UnitTypes::Zerg_Hatchery, {4, 10});
             return Site{{10, 10}, Barracks};
         },
         false},
        {"a Spawning Pool without creep", [](Scenario&) { return Site{{10, 10}, UnitTypes::Zerg_Spawning_Pool}; }, false},
        {"a Spawning Pool on a Hatchery's creep",
         [](Scenario& s) {
             // Column 8 stays free between the Hatchery and the pool, so the case depends on the
             // creep and not on contact.
             s.place(0, UnitTypes::Zerg_Hatchery, {4, 10});
             return Site{{9, 10}, UnitTypes::Zerg_Spawning_Pool};
         },
         true},
        {"a Spawning Pool on an unfinished Hatchery's creep",
         [](Scenario& s) {
             // Same layout as the case above, but an unfinished Hatchery has not spread creep yet.
             s.place(0, UnitTypes::Zerg_Hatchery, {4, 10}, false);
             return Site{{9, 10}, UnitTypes::Zerg_Spawning_Pool};
         },
         false},
        {"a Hatchery without creep", [](Scenario&) { return Site{{10, 10}, UnitTypes::Zerg_Hatchery}; }, true},
        {"a Gateway without power", [](Scenario&) { return Site{{10, 10}, UnitTypes::Protoss_Gateway}; }, false},
        {"a Gateway beside a pylon",
         [](Scenario& s) {
             // The pylon starts at column 15 and the Gateway ends at column 13, so they are close
             // without overlapping.
             s.place(0, UnitTypes::Protoss_Pylon, {15, 10});
             return Site{{10, 10}, UnitTypes::Protoss_Gateway};
         },
         true},
        {"a Gateway beside an unfinished pylon",
         [](Scenario& s) {
             s.place(0, UnitTypes::Protoss_Pylon, {15, 10}, false);
             return Site{{10, 10}, UnitTypes::Protoss_Gateway};
         },
         false},
        {"a Gateway beside the enemy's pylon",
         [](Scenario& s) {
             // Power counts for the owner of the pylon only, so side 0 gets none from side 1's.
             s.place(1, UnitTypes::Protoss_Pylon, {15, 10});
             return Site{{10, 10}, UnitTypes::Protoss_Gateway};
         },
         false},
        {"a Gateway far from a pylon",
         [](Scenario& s) {
             s.place(0, UnitTypes::Protoss_Pylon, {25, 25});
             return Site{{2, 2}, UnitTypes::Protoss_Gateway};
         },
         false},
        {"a Pylon needs no power", [](Scenario&) { return Site{{10, 10}, UnitTypes::Protoss_Pylon}; }, true},
        {"a refinery on a free geyser",
         [](Scenario& s) {
             s.placeResource(UnitTypes::Resource_Vespene_Geyser, {10, 10}, 5000);
             return Site{{10, 10}, UnitTypes::Terran_Refinery};
         },
         true},
        {"a refinery one tile off the geyser",
         [](Scenario& s) {
             // The refinery must sit on exactly the geyser's tile; one column to the right is
             // refused although most of it would overlap.
             s.placeResource(UnitTypes::Resource_Vespene_Geyser, {10, 10}, 5000);
             return Site{{11, 10}, UnitTypes::Terran_Refinery};
         },
         false},
        {"a refinery on open ground", [](Scenario&) { return Site{{10, 10}, UnitTypes::Terran_Refinery}; }, false},
        {"a refinery on a taken geyser",
         [](Scenario& s) {
             ArenaUnit& g = s.placeResource(UnitTypes::Resource_Vespene_Geyser, {10, 10}, 5000);
             // The geyser changes type in place, so the unit on that tile is no longer a geyser to
             // build on.
             s.world().morphUnit(g, UnitTypes::Protoss_Assimilator);
             return Site{{10, 10}, UnitTypes::Terran_Refinery};
         },
         false},
        {"a depot three tiles from the minerals",
         [](Scenario& s) {
             // The field covers columns 3 and 4, so a depot at column 8 leaves columns 5, 6 and 7
             // free. At column 7, in the next case, two remain and the site is refused.
             s.placeResource(UnitTypes::Resource_Mineral_Field, {3, 10}, 1500);
             return Site{{8, 10}, UnitTypes::Terran_Command_Center};
         },
         true},
        {"a depot two tiles from the minerals",
         [](Scenario& s) {
             s.placeResource(UnitTypes::Resource_Mineral_Field, {3, 10}, 1500);
             return Site{{7, 10}, UnitTypes::Terran_Command_Center};
         },
         false},
        {"a depot three tiles below a geyser",
         [](Scenario& s) {
             // The geyser is two tiles high and covers rows 3 and 4. A depot at row 8 leaves three
             // free rows; at row 7 it leaves two.
             s.placeResource(UnitTypes::Resource_Vespene_Geyser, {8, 3}, 5000);
             return Site{{8, 8}, UnitTypes::Terran_Command_Center};
         },
         true},
        {"a depot two tiles below a geyser",
         [](Scenario& s) {
             s.placeResource(UnitTypes::Resource_Vespene_Geyser, {8, 3}, 5000);
             return Site{{8, 7}, UnitTypes::Terran_Command_Center};
         },
         false},
        {"an addon with free room",
         [](Scenario& s) {
             // With a host the tile passed is the host's own. The addon's footprint lies four
             // columns right and one row down, at (14, 11), otherwise it would collide with the
             // factory itself.
             ArenaUnit& factory = s.place(0, UnitTypes::Terran_Factory, {10, 10});
             return Site{{10, 10}, UnitTypes::Terran_Machine_Shop, &factory};
         },
         true},
        {"an addon without a host, by position",
         [](Scenario&) { return Site{{10, 10}, UnitTypes::Terran_Machine_Shop}; }, true},
        {"an addon where a depot stands",
         [](Scenario& s) {
             ArenaUnit& factory = s.place(0, UnitTypes::Terran_Factory, {10, 10});
             // The addon would cover columns 14 to 15 and rows 11 to 12; the depot takes tile (15,
             // 12).
             s.place(0, UnitTypes::Terran_Supply_Depot, {15, 12});
             return Site{{10, 10}, UnitTypes::Terran_Machine_Shop, &factory};
         },
         false},
        {"an addon where a marine stands",
         [](Scenario& s) {
             ArenaUnit& factory = s.place(0, UnitTypes::Terran_Factory, {10, 10});
             // The marine stands on tile (15, 12), inside the addon's footprint. Unlike at an
             // ordinary site, a ground unit does not refuse it.
             s.placeAt(1, UnitTypes::Terran_Marine, {15 * 32, 12 * 32});
             return Site{{10, 10}, UnitTypes::Terran_Machine_Shop, &factory};
         },
         true},
        {"an addon for a building that has one",
         [](Scenario& s) {
             ArenaUnit& factory = s.place(0, UnitTypes::Terran_Factory, {10, 10});
             // The link is written straight into the host's state, so the case needs no build
             // order and no waiting.
             factory.state().addon = &s.place(0, UnitTypes::Terran_Machine_Shop, {14, 11});
             return Site{{10, 10}, UnitTypes::Terran_Machine_Shop, &factory};
         },
         false},
        {"an unexplored site when exploration counts",
         [](Scenario&) { return Site{{20, 20}, Barracks, nullptr, true}; }, false},
        {"an explored site when exploration counts",
         [](Scenario& s) {
             // The marine stands two rows above the site, near enough to see it without blocking
             // it.
             s.placeAt(0, UnitTypes::Terran_Marine, {20 * 32, 18 * 32});
             return Site{{19, 20}, Barracks, nullptr, true};
         },
         true},
        {"not a building", [](Scenario&) { return Site{{10, 10}, UnitTypes::Terran_Marine}; }, false},
        {"a builder of the wrong type",
         [](Scenario& s) { return Site{{10, 10}, Barracks, &s.placeAt(0, UnitTypes::Protoss_Probe, {100, 100})}; }, false},
    };
    for (const PlacementCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new world for each case keeps the units and map changes of one case out of the next.
        Scenario s(32, 32);
        const Site site = c.setUp(s);
        // The refresh has to follow the setup, so that the question is answered from the units
        // just placed.
        s.refresh();
        EXPECT_EQ(s.as(0).canBuildHere(site.tile, site.type, site.builder, site.checkExplored), c.legal);
    }
}

TEST(Placement, buildable_with_buildings_counts_unfinished_and_ignores_lifted_ones)
{
    Scenario s(32, 32);
    s.place(0, UnitTypes::Terran_Supply_Depot, {4, 4}, false);
    ArenaUnit& cc = s.place(0, UnitTypes::Terran_Command_Center, {10, 10});
    Game& g = s.as(0);
    // Without the third argument the question is about the terrain alone, so the depot does not
    // count. With it, even an unfinished building blocks its tiles.
    EXPECT_TRUE(g.isBuildable(4, 4));
    EXPECT_FALSE(g.isBuildable(4, 4, true));
    // Tile (13, 12) is the bottom right corner of the Command Center at (10, 10). Once lifted, the
    // building no longer occupies it.
    EXPECT_FALSE(g.isBuildable(13, 12, true));
    s.world().setLifted(cc, true);
    EXPECT_TRUE(g.isBuildable(13, 12, true));
    // Column 40 lies outside the 32 tile map and is answered with false.
    EXPECT_FALSE(g.isBuildable(40, 4));
}
}
