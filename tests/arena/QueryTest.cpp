/*
 * Places units by hand on small arena maps and checks what the player's view of the game then
 * answers. The tests cover tile, radius and closest-unit searches, whether units, techs and
 * upgrades can be made, and per-player unit and supply counts. Each test builds a Scenario, places
 * units for side 0 (and side 1 as the enemy), and asks through the Game or Player of side 0. The
 * search and count tests call refresh() after placing and before asking, while the production
 * table asks straight away. Units stay in the scenario's world, so later kills and state changes
 * show through the same Game or Player.
 */
#include <Scenario.h>
#include <gtest/gtest.h>
#include <functional>

namespace
{
using namespace Arena;
using namespace BWAPI;

// Gives the expected sets a short form in which the order of the units does not matter. The call's
// parentheses also keep the commas of a braced list from splitting the arguments of EXPECT_EQ.
Unitset units(std::initializer_list<Unit> list) { return Unitset(list); }

TEST(UnitQueries, units_on_a_tile_are_those_whose_footprint_covers_it)
{
    Scenario s(32, 32);
    ArenaUnit& cc = s.place(0, UnitTypes::Terran_Command_Center, {10, 10});
    ArenaUnit& marine = s.placeAt(0, UnitTypes::Terran_Marine, {100, 100});
    // The middle of tile (13, 12), which is the bottom right tile of the command centre: 4 by 3
    // tiles from (10, 10) covers x 10 to 13 and y 10 to 12. Two units therefore share this tile,
    // while x = 14 is just outside.
    ArenaUnit& enemy = s.placeAt(1, UnitTypes::Protoss_Zealot, {13 * 32 + 16, 12 * 32 + 16});
    s.refresh();
    Game& g = s.as(0);
    EXPECT_EQ(g.getUnitsOnTile(10, 10), units({&cc}));
    EXPECT_EQ(g.getUnitsOnTile(13, 12), units({&cc, &enemy}));
    EXPECT_EQ(g.getUnitsOnTile(14, 12), Unitset());
    EXPECT_EQ(g.getUnitsOnTile(3, 3), units({&marine}));
    EXPECT_EQ(g.getUnitsOnTile(13, 12, Filter::IsEnemy), units({&enemy}));
    // Tiles off the 32 by 32 map, on either side, give an empty set.
    EXPECT_EQ(g.getUnitsOnTile(-1, 3), Unitset());
    EXPECT_EQ(g.getUnitsOnTile(40, 3), Unitset());
    // A lifted building still stands over the tiles under its box.
    s.world().setLifted(cc, true);
    EXPECT_TRUE(g.getUnitsOnTile(11, 11).contains(&cc));
    s.kill(marine);
    // No refresh() comes between the kill and this query, so a dead unit has to leave the tile at
    // once.
    EXPECT_EQ(g.getUnitsOnTile(3, 3), Unitset());
}

TEST(UnitQueries, radius_is_measured_from_the_edge_of_each_unit)
{
    Scenario s(64, 64);
    const Position centre{800, 800};
    // A marine's box reaches 8 pixels left of its centre and 9 up; the gap counts the pixels between.
    ArenaUnit& near = s.placeAt(1, UnitTypes::Terran_Marine, {800 + 101 + 8, 800});
    // The top of the box is at y = 902, so 101 pixels lie between it and the centre: outside
    // radius 100, inside 101.
    ArenaUnit& edge = s.placeAt(1, UnitTypes::Terran_Marine, {800, 800 + 102 + 9});
    // The left side is at x = 903, a gap of 102, one more than the second query's radius.
    ArenaUnit& far = s.placeAt(1, UnitTypes::Terran_Marine, {800 + 103 + 8, 800});
    // The gap is 850 - 8 - 800 - 1 = 41. This unit is found within 100 but not within 30, and the
    // enemy filter drops it from the wider searches.
    ArenaUnit& own = s.placeAt(0, UnitTypes::Terran_Marine, {800 + 50, 800});
    s.refresh();
    Game& g = s.as(0);
    EXPECT_EQ(g.getUnitsInRadius(centre, 100), units({&near, &own}));
    EXPECT_EQ(g.getUnitsInRadius(centre, 101, Filter::IsEnemy), units({&near, &edge}));
    EXPECT_EQ(g.getUnitsInRadius(centre, 200, Filter::IsEnemy), units({&near, &edge, &far}));
    EXPECT_EQ(g.getUnitsInRadius(centre, 30), Unitset());
}

TEST(UnitQueries, the_closest_unit_passes_the_filter_and_lies_within_the_radius)
{
    Scenario s(64, 64);
    // With the box reaching 8 pixels left, the gap from (500, 500) is 600 - 8 - 500 - 1 = 91. The
    // other marine's is 601 - 9 - 500 - 1 = 91 too, so the first lookup is a tie that the lower id
    // must win.
    ArenaUnit& ownMarine = s.placeAt(0, UnitTypes::Terran_Marine, {600, 500});
    ArenaUnit& otherMarine = s.placeAt(0, UnitTypes::Terran_Marine, {500, 601});   // as near, but a later id
    // Nearest to the point of all, so a search that picked the closest unit before filtering would
    // fail here.
    s.placeAt(0, UnitTypes::Terran_Firebat, {520, 500});
    ArenaUnit& tank = s.placeAt(1, UnitTypes::Terran_Siege_Tank_Siege_Mode, {540, 520});
    s.refresh();
    Game& g = s.as(0);
    const Position p{500, 500};
    const auto ownMarines = Filter::IsOwned && Filter::GetType == UnitTypes::Terran_Marine;
    EXPECT_EQ(g.getClosestUnit(p, ownMarines, 384), &ownMarine);
    // Both marines are 91 pixels away, so a radius of 50 leaves none and the answer is null.
    EXPECT_EQ(g.getClosestUnit(p, ownMarines, 50), nullptr);
    const auto siegedEnemies = Filter::IsEnemy && Filter::GetType == UnitTypes::Terran_Siege_Tank_Siege_Mode;
    EXPECT_EQ(g.getClosestUnit(p, siegedEnemies, 64), &tank);
    // The sieged tank is an enemy close by, but it is not a vulture; without a match the result is
    // null, not the nearest enemy.
    EXPECT_EQ(g.getClosestUnit(p, Filter::IsEnemy && Filter::GetType == UnitTypes::Terran_Vulture), nullptr);
    s.kill(ownMarine);
    // With the tie's winner dead, the equally near marine takes its place.
    EXPECT_EQ(g.getClosestUnit(p, ownMarines, 384), &otherMarine);
}

// One row of the table below. The check completes the setup of a scenario the loop has prepared,
// then returns the game's answer, which must equal expected.
struct ProductionCase
{
    const char* name;
    std::function<bool(Scenario&, Game&)> check;
    bool expected;
};

TEST(ProductionChecks, answer_as_the_game_does)
{
    const ProductionCase cases[] = {
        {"a marine from a barracks with the money",
         [](Scenario& s, Game& g) {
             s.place(0, UnitTypes::Terran_Barracks, {5, 5});
             return g.canMake(UnitTypes::Terran_Marine);
         },
         true},
        {"a marine without the money",
         [](Scenario& s, Game& g) {
             s.place(0, UnitTypes::Terran_Barracks, {5, 5});
             // One mineral short of the marine's price of 50.
             s.setMinerals(0, 49);
             return g.canMake(UnitTypes::Terran_Marine);
         },
         false},
        {"a marine without supply",
         [](Scenario& s, Game& g) {
             s.world().player(0).mineralCount = 1000;
             // The only unit the player has at this point is the depot placed by the loop, so this
             // takes away the supply. It must come before the barracks is placed, or the first
             // unit might be the wrong one. The raised minerals rule out money as the reason for
             // refusal.
             s.world().destroyUnit(*static_cast<ArenaUnit*>(*g.self()->getUnits().begin()));
             s.place(0, UnitTypes::Terran_Barracks, {5, 5});
             return g.canMake(UnitTypes::Terran_Marine);
         },
         false},
        {"a marine from an unfinished barracks",
         [](Scenario& s, Game& g) {
             s.place(0, UnitTypes::Terran_Barracks, {5, 5}, false);
             return g.canMake(UnitTypes::Terran_Marine);
         },
         false},
        {"a marine from the wrong builder",
         [](Scenario& s, Game& g) {
             s.place(0, UnitTypes::Terran_Barracks, {5, 5});
             // A finished barracks exists, so the refusal can only come from naming the factory as
             // the builder.
             return g.canMake(UnitTypes::Terran_Marine, &s.place(0, UnitTypes::Terran_Factory, {10, 5}));
         },
         false},
        {"a medic without an academy",
         [](Scenario& s, Game& g) {
             s.place(0, UnitTypes::Terran_Barracks, {5, 5});
             return g.canMake(UnitTypes::Terran_Medic);
         },
         false},
        {"a medic with an academy",
         [](Scenario& s, Game& g) {
             s.place(0, UnitTypes::Terran_Barracks, {5, 5});
             s.place(0, UnitTypes::Terran_Academy, {10, 5});
             return g.canMake(UnitTypes::Terran_Medic);
         },
         true},
        {"a siege tank from a factory without a machine shop",
         [](Scenario& s, Game& g) {
             s.place(0, UnitTypes::Terran_Factory, {5, 5});
             return g.canMake(UnitTypes::Terran_Siege_Tank_Tank_Mode);
         },
         false},
        {"a siege tank from a factory with a machine shop",
         [](Scenario& s, Game& g) {
             ArenaUnit& f = s.place(0, UnitTypes::Terran_Factory, {5, 5});
             // The link is set on the factory itself, which is then the builder asked about. The
             // shop's tile is the addon's usual place: 4 right and 1 down from (5, 5).
             f.state().addon = &s.place(0, UnitTypes::Terran_Machine_Shop, {9, 6});
             return g.canMake(UnitTypes::Terran_Siege_Tank_Tank_Mode, &f);
         },
         true},
        {"a zergling from a larva with a pool beside a Lair",
         [](Scenario& s, Game& g) {
             s.setRace(0, Races::Zerg);
             s.place(0, UnitTypes::Zerg_Lair, {5, 5});
             // Supply is kept per race, so the loop's Terran depot cannot feed a zergling.
             s.place(0, UnitTypes::Zerg_Overlord, {20, 20});
             s.place(0, UnitTypes::Zerg_Spawning_Pool, {10, 5});
             return g.canMake(UnitTypes::Zerg_Zergling, &s.place(0, UnitTypes::Zerg_Larva, {5, 9}));
         },
         true},
        {"a lurker without the aspect",
         [](Scenario& s, Game& g) {
             s.setGas(0, 500);
             s.place(0, UnitTypes::Zerg_Overlord, {20, 20});
             s.place(0, UnitTypes::Zerg_Hydralisk_Den, {10, 5});
             s.place(0, UnitTypes::Zerg_Lair, {5, 5});
             // Hydralisk, den, supply and gas are all there; the technology alone is lacking.
             return g.canMake(UnitTypes::Zerg_Lurker, &s.place(0, UnitTypes::Zerg_Hydralisk, {5, 9}));
         },
         false},
        {"stim packs at an academy",
         [](Scenario& s, Game& g) {
             s.setMinerals(0, 500);
             s.setGas(0, 500);
             return g.canResearch(TechTypes::Stim_Packs, &s.place(0, UnitTypes::Terran_Academy, {5, 5}));
         },
         true},
        {"stim packs once researched",
         [](Scenario& s, Game& g) {
             s.setMinerals(0, 500);
             s.setGas(0, 500);
             s.setResearched(0, TechTypes::Stim_Packs);
             return g.canResearch(TechTypes::Stim_Packs, &s.place(0, UnitTypes::Terran_Academy, {5, 5}));
         },
         false},
        {"stim packs while the academy is busy",
         [](Scenario& s, Game& g) {
             s.setMinerals(0, 500);
             s.setGas(0, 500);
             ArenaUnit& academy = s.place(0, UnitTypes::Terran_Academy, {5, 5});
             // An academy works on one thing at a time, so an upgrade in progress blocks research
             // too.
             academy.state().upgrade = UpgradeTypes::U_238_Shells;
             return g.canResearch(TechTypes::Stim_Packs, &academy);
         },
         false},
        {"infantry weapons at level 1",
         [](Scenario& s, Game& g) {
             s.setMinerals(0, 500);
             s.setGas(0, 500);
             return g.canUpgrade(UpgradeTypes::Terran_Infantry_Weapons, &s.place(0, UnitTypes::Terran_Engineering_Bay, {5, 5}));
         },
         true},
        {"infantry weapons level 2 needs an armory",
         [](Scenario& s, Game& g) {
             s.setMinerals(0, 500);
             s.setGas(0, 500);
             // Holding level 1 turns the question into one about level 2, with only a depot and an
             // engineering bay standing.
             s.setUpgradeLevel(0, UpgradeTypes::Terran_Infantry_Weapons, 1);
             return g.canUpgrade(UpgradeTypes::Terran_Infantry_Weapons, &s.place(0, UnitTypes::Terran_Engineering_Bay, {5, 5}));
         },
         false},
        {"an upgrade at its highest level",
         [](Scenario& s, Game& g) {
             s.setMinerals(0, 5000);
             s.setGas(0, 5000);
             // This upgrade has a single level, and 5000 of each resource excludes cost as the
             // cause.
             s.setUpgradeLevel(0, UpgradeTypes::U_238_Shells, 1);
             return g.canUpgrade(UpgradeTypes::U_238_Shells, &s.place(0, UnitTypes::Terran_Academy, {5, 5}));
         },
         false},
    };
    // Every row gets its own scenario, so none sees another's units. Resources and the depot come
    // before the check, which lets a row override them; the depot's corner is clear of the tiles
    // the rows use.
    for (const ProductionCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Scenario s(32, 32);
        s.setMinerals(0, 400);
        s.setGas(0, 200);
        s.place(0, UnitTypes::Terran_Supply_Depot, {25, 25});
        Game& g = s.as(0);
        EXPECT_EQ(c.check(s, g), c.expected);
    }
}

TEST(PlayerCounts, count_incomplete_units_and_supply_in_half_units)
{
    Scenario s(32, 32);
    s.setRace(0, Races::Zerg);
    s.place(0, UnitTypes::Zerg_Hatchery, {5, 5});
    s.place(0, UnitTypes::Zerg_Overlord, {20, 20});
    s.place(0, UnitTypes::Zerg_Overlord, {22, 20}, false);
    s.place(0, UnitTypes::Zerg_Drone, {10, 10});
    ArenaUnit& egg = s.place(0, UnitTypes::Zerg_Egg, {12, 12}, false);
    // The egg is counted as what it will hatch into, here a pair of zerglings, both in supply and
    // in the incomplete count.
    egg.state().buildType = UnitTypes::Zerg_Zergling;
    s.refresh();
    Player self = s.as(0).self();
    EXPECT_EQ(self->supplyTotal(), 2 + 16);   // the unfinished overlord gives nothing yet
    EXPECT_EQ(self->supplyUsed(), 2 + 2);     // a drone and an egg of two zerglings
    EXPECT_EQ(self->allUnitCount(UnitTypes::Zerg_Overlord), 2);
    EXPECT_EQ(self->completedUnitCount(UnitTypes::Zerg_Overlord), 1);
    EXPECT_EQ(self->incompleteUnitCount(UnitTypes::Zerg_Zergling), 2);
    // Buildings is a group type: the hatchery counts, the overlords, drone and egg do not.
    EXPECT_EQ(self->allUnitCount(UnitTypes::Buildings), 1);
    s.kill(s.place(0, UnitTypes::Zerg_Drone, {14, 14}));
    EXPECT_EQ(self->deadUnitCount(UnitTypes::Zerg_Drone), 1);
    // The drone killed above moves to the dead count, leaving only the first one here.
    EXPECT_EQ(self->allUnitCount(UnitTypes::Zerg_Drone), 1);
}
}
