/*
 * Checks the position a melee game begins from, by loading a map into a Scenario, calling
 * startMelee with two races and a seed, and reading the result. `s.as(n)` gives the game as side n
 * sees it, while `s.world()` gives the true state, and several checks rest on the difference
 * between them. The seed decides start locations and random races, so a test either fixes it or
 * compares runs over several seeds.
 */
#include <MapLoader.h>
#include <MeleeStart.h>
#include <Scenario.h>
#include <gtest/gtest.h>
#include <filesystem>

namespace
{
using namespace Arena;
using namespace BWAPI;

int countOf(const Unitset& units, UnitType type)
{
    int n = 0;
    for (Unit u : units) n += u->getType() == type;
    return n;
}

TEST(MeleeStart, each_side_gets_a_depot_four_workers_and_50_minerals)
{
    Scenario s(MapLoader::load("tests/arena/maps/test.map"));
    s.startMelee(Races::Terran, Races::Zerg, 7);
    Game& terran = s.as(0);
    const Unitset& own = terran.self()->getUnits();
    EXPECT_EQ(own.size(), 5u);
    EXPECT_EQ(countOf(own, UnitTypes::Terran_Command_Center), 1);
    EXPECT_EQ(countOf(own, UnitTypes::Terran_SCV), 4);
    EXPECT_EQ(terran.self()->minerals(), 50);
    EXPECT_EQ(terran.self()->gas(), 0);
    // Supply is in half units: the depot's 10 become 20, and four SCVs at 2 take up 8.
    EXPECT_EQ(terran.self()->supplyTotal(), 20);
    EXPECT_EQ(terran.self()->supplyUsed(), 8);
    const TilePosition start = terran.self()->getStartLocation();
    EXPECT_TRUE(start == TilePosition(5, 2) || start == TilePosition(22, 17));
    EXPECT_TRUE(terran.isExplored(start));
    // The map has just two starts, yet the enemy's is not given away before it is seen.
    EXPECT_EQ(terran.enemy()->getStartLocation(), TilePositions::Unknown);
    for (Unit u : own)
    {
        EXPECT_TRUE(u->isCompleted());
        if (u->getType().isWorker()) { EXPECT_TRUE(u->isIdle()); }
        if (u->getType().isResourceDepot()) { EXPECT_EQ(u->getTilePosition(), start); }
    }

    Game& zerg = s.as(1);
    const Unitset& zergUnits = zerg.self()->getUnits();
    EXPECT_EQ(countOf(zergUnits, UnitTypes::Zerg_Hatchery), 1);
    EXPECT_EQ(countOf(zergUnits, UnitTypes::Zerg_Drone), 4);
    EXPECT_EQ(countOf(zergUnits, UnitTypes::Zerg_Overlord), 1);
    EXPECT_EQ(countOf(zergUnits, UnitTypes::Zerg_Larva), 3);
    // The hatchery gives 2 and the overlord 16; four drones use 8, and the larvae nothing.
    EXPECT_EQ(zerg.self()->supplyTotal(), 18);
    EXPECT_EQ(zerg.self()->supplyUsed(), 8);
    EXPECT_NE(zerg.self()->getStartLocation(), start);
    for (Unit u : zergUnits)
    {
        if (u->getType() == UnitTypes::Zerg_Hatchery) { EXPECT_EQ(u->getLarva().size(), 3u); }
    }
    // The neutral units came first, and every mineral field is on the map with its amount.
    EXPECT_EQ(zerg.getStaticMinerals().size(), 10u);
    for (Unit m : zerg.getStaticMinerals()) EXPECT_EQ(m->getInitialResources(), 1500);
}

TEST(MeleeStart, start_locations_and_random_races_come_from_the_seed)
{
    const char* folder = "../shared/reference/real-maps/Circuit-Breaker";
    if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << folder << " is absent";
    const Map map = MapLoader::load(folder);
    // Builds a fresh Scenario for each call, so two calls with one seed share no random state and
    // must still agree.
    auto startsFor = [&](std::uint64_t seed) {
        Scenario s(map);
        s.startMelee(Races::Random, Races::Protoss, seed);
        return std::tuple(s.world().player(0).startLocation, s.world().player(1).startLocation, s.world().player(0).race);
    };
    std::set<std::pair<int, int>> seen;
    for (std::uint64_t seed = 0; seed < 12; ++seed)
    {
        const auto first = startsFor(seed);
        EXPECT_EQ(first, startsFor(seed));
        EXPECT_NE(std::get<0>(first), std::get<1>(first));
        const Race r = std::get<2>(first);
        EXPECT_TRUE(r == Races::Zerg || r == Races::Terran || r == Races::Protoss);
        seen.insert({std::get<0>(first).x, std::get<0>(first).y});
    }
    EXPECT_GT(seen.size(), 1u);
}

TEST(MeleeStart, a_random_race_is_unknown_to_the_enemy_until_seen)
{
    Scenario s(MapLoader::load("tests/arena/maps/test.map"));
    s.startMelee(Races::Random, Races::Terran, 3);
    // Read from the true state, since the race drawn for this seed is not fixed by the test.
    const Race real = s.world().player(0).race;
    EXPECT_EQ(s.as(0).self()->getRace(), real);
    EXPECT_EQ(s.as(1).enemy()->getRace(), Races::Unknown);
    // Puts side 0's units 120 pixels below side 1's start, within sight of its depot. The step
    // that follows is needed for side 1's view to take them in; the race is revealed by then.
    for (ArenaUnit* u : s.world().units())
        if (u->state().owner == 0) s.teleport(*u, World::centreOnTile(u->state().type, s.world().player(1).startLocation) + Position(0, 120));
    s.step();
    EXPECT_EQ(s.as(1).enemy()->getRace(), real);
}

TEST(MeleeStart, a_map_with_one_start_location_cannot_hold_a_game)
{
    Map map(32, 32);
    // Two sides need two starts, so startMelee has to throw instead of placing both on one.
    map.addStartLocation({4, 4});
    Scenario s(std::move(map));
    EXPECT_THROW(s.startMelee(Races::Terran, Races::Terran), std::runtime_error);
}
}
