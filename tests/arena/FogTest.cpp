/*
 * Checks what a side may know: which tiles it sees or has explored, what an enemy unit answers in
 * and out of sight, and which events reach whom. Units are placed or teleported, a step brings
 * sight up to date, and then the side chosen with as() is asked. The same ArenaUnit gives
 * different answers to different sides, so the reads of a unit depend on the last as() call. Tiles
 * are 32 pixels wide, and an offset of 16 puts a unit in the middle of one.
 */
#include <Scenario.h>
#include <gtest/gtest.h>

namespace
{
using namespace Arena;
using namespace BWAPI;

using Events = std::vector<std::pair<EventKind, ArenaUnit*>>;

// Keeps the kind and the unit of an event, in order, so that a whole list can be compared with ==.
// A missing, extra or swapped event fails the check.
Events kinds(const std::vector<GameEvent>& events)
{
    Events out;
    for (const GameEvent& e : events) out.emplace_back(e.kind, e.unit);
    return out;
}

TEST(FogOfWar, tiles_are_visible_in_sight_range_and_stay_explored)
{
    Scenario s(64, 64);
    // A marine sees 224 pixels: 7 tiles.
    ArenaUnit& marine = s.placeAt(0, UnitTypes::Terran_Marine, {10 * 32 + 16, 10 * 32 + 16});
    s.step();
    Game& g = s.as(0);
    EXPECT_TRUE(g.isVisible(10, 10));
    // The tile centre is 7 * 32 = 224 pixels away, exactly the sight range, so the limit is
    // inclusive; tile 18 is at 256.
    EXPECT_TRUE(g.isVisible(17, 10));
    EXPECT_FALSE(g.isVisible(18, 10));
    // The distance here is about 205 pixels, below 224; the tile in the next check is at about
    // 226.
    EXPECT_TRUE(g.isVisible(14, 15));    // 128 and 160 px away: inside the circle
    EXPECT_FALSE(g.isVisible(15, 15));   // 160 px each way: outside
    EXPECT_FALSE(g.isExplored(40, 40));
    s.teleport(marine, {40 * 32 + 16, 40 * 32 + 16});
    s.step();
    EXPECT_FALSE(g.isVisible(10, 10));
    EXPECT_TRUE(g.isExplored(10, 10));
    EXPECT_TRUE(g.isVisible(40, 40));
    EXPECT_FALSE(s.as(1).isExplored(40, 40));   // the other side saw nothing
    // A position off the map must answer false like any unseen tile.
    EXPECT_FALSE(g.isVisible(TilePosition(Positions::Unknown)));
}

TEST(FogOfWar, ground_units_do_not_see_higher_ground_but_flyers_do)
{
    Map map(32, 32);
    // The right half, columns 16 to 31, is raised to height 2, so the cliff edge lies between
    // columns 15 and 16.
    for (int y = 0; y < 32; ++y)
        for (int x = 16; x < 32; ++x) map.setGroundHeight(x, y, 2);
    Scenario s(std::move(map));
    ArenaUnit& marine = s.placeAt(0, UnitTypes::Terran_Marine, {14 * 32 + 16, 10 * 32 + 16});
    s.placeAt(1, UnitTypes::Terran_Wraith, {14 * 32 + 16, 20 * 32 + 16});
    s.step();
    EXPECT_TRUE(s.as(0).isVisible(15, 10));
    // Tile 16 is 64 pixels from the marine, well within range, so height alone hides it. The
    // Wraith stands in the same column and sees past the edge.
    EXPECT_FALSE(s.as(0).isVisible(16, 10));
    EXPECT_TRUE(s.as(1).isVisible(16, 20));
    // From the high ground the low ground is in sight.
    s.teleport(marine, {17 * 32 + 16, 10 * 32 + 16});
    s.step();
    EXPECT_TRUE(s.as(0).isVisible(12, 10));
}

TEST(FogOfWar, an_enemy_in_the_fog_is_not_accessible_and_reports_nothing)
{
    Scenario s(64, 64);
    s.placeAt(0, UnitTypes::Terran_Marine, {100, 100});
    ArenaUnit& zealot = s.placeAt(1, UnitTypes::Protoss_Zealot, {1500, 1500});
    s.step();
    Game& g = s.as(0);
    EXPECT_FALSE(zealot.exists());
    EXPECT_EQ(zealot.getType(), UnitTypes::Unknown);
    EXPECT_EQ(zealot.getPosition(), Positions::Unknown);
    EXPECT_EQ(zealot.getTilePosition(), TilePositions::Unknown);
    // An inaccessible unit reports the neutral player and not null, so callers can use the result
    // without a check.
    EXPECT_EQ(zealot.getPlayer(), g.neutral());
    EXPECT_EQ(zealot.getHitPoints(), 0);
    EXPECT_FALSE(zealot.isVisible());
    EXPECT_FALSE(g.getAllUnits().contains(&zealot));
    EXPECT_TRUE(g.enemy()->getUnits().empty());
    // The id stays readable in the fog. It is 1 here because the marine was placed first.
    EXPECT_EQ(zealot.getID(), 1);

    s.teleport(zealot, {200, 100});
    s.step();
    EXPECT_TRUE(zealot.exists());
    EXPECT_TRUE(zealot.isVisible());
    EXPECT_EQ(zealot.getType(), UnitTypes::Protoss_Zealot);
    EXPECT_EQ(zealot.getPlayer(), g.enemy());
    EXPECT_EQ(g.enemy()->getUnits(), Unitset({&zealot}));
    EXPECT_EQ(g.getUnitsInRadius({200, 100}, 10, Filter::IsEnemy), Unitset({&zealot}));
}

TEST(FogOfWar, complete_map_information_gives_access_without_sight)
{
    Scenario s(64, 64);
    s.placeAt(0, UnitTypes::Terran_Marine, {100, 100});
    ArenaUnit& zealot = s.placeAt(1, UnitTypes::Protoss_Zealot, {1500, 1500});
    s.world().setCompleteMapInformation(0, true);
    s.step();
    Game& g = s.as(0);
    EXPECT_TRUE(zealot.exists());
    // Access and sight are separate: the unit exists and has a type for side 0, yet it is not
    // visible, and its tile, 1500 / 32 = 46, stays dark.
    EXPECT_FALSE(zealot.isVisible());
    EXPECT_EQ(zealot.getType(), UnitTypes::Protoss_Zealot);
    EXPECT_EQ(g.enemy()->getUnits(), Unitset({&zealot}));
    EXPECT_FALSE(g.isVisible(1500 / 32, 1500 / 32));
    // The setting was made for side 0 alone, so seen from side 1 the marine is still missing from
    // its owner's units.
    s.as(1);
    EXPECT_EQ(s.world().player(0).getUnits().size(), 0u);   // the other side still sees only its own
}

TEST(FogOfWar, a_cloaked_enemy_in_sight_is_visible_but_detected_only_by_a_detector)
{
    Scenario s(64, 64);
    s.placeAt(0, UnitTypes::Terran_Marine, {100, 100});
    ArenaUnit& templar = s.placeAt(1, UnitTypes::Protoss_Dark_Templar, {200, 100});
    templar.state().cloaked = true;
    s.step();
    s.as(0);
    EXPECT_TRUE(templar.isVisible());
    EXPECT_FALSE(templar.isDetected());
    s.placeAt(0, UnitTypes::Terran_Missile_Turret, {160, 200});
    s.step();
    // Still read as side 0: stepping does not change the active side. The new turret's detection
    // counts after the step.
    EXPECT_TRUE(templar.isDetected());
}

TEST(FogOfWar, show_and_hide_follow_sight_and_deaths_reach_only_who_saw_them)
{
    Scenario s(64, 64);
    ArenaUnit& marine = s.placeAt(0, UnitTypes::Terran_Marine, {100, 100});
    ArenaUnit& zealot = s.placeAt(1, UnitTypes::Protoss_Zealot, {1500, 1500});
    ArenaUnit& probe = s.placeAt(1, UnitTypes::Protoss_Probe, {1600, 1600});
    s.step();
    using K = EventKind;
    EXPECT_EQ(kinds(s.events(0)), (Events{{K::Show, &marine}, {K::Create, &marine}}));
    // All the Show events come before the Create events, and within a kind the units keep the
    // order they were placed in.
    EXPECT_EQ(kinds(s.events(1)), (Events{{K::Show, &zealot}, {K::Show, &probe}, {K::Create, &zealot},
                                                         {K::Create, &probe}}));
    s.teleport(zealot, {150, 100});
    s.step();
    EXPECT_EQ(kinds(s.events(0)), (Events{{K::Show, &zealot}}));
    EXPECT_EQ(kinds(s.events(1)), (Events{{K::Show, &marine}}));
    s.teleport(zealot, {1500, 1500});
    s.step();
    EXPECT_EQ(kinds(s.events(0)), (Events{{K::Hide, &zealot}}));
    EXPECT_EQ(kinds(s.events(1)), (Events{{K::Hide, &marine}}));
    // The probe dies in the fog: only its owner hears of it.
    s.kill(probe);
    s.step();
    EXPECT_TRUE(s.events(0).empty());
    EXPECT_EQ(kinds(s.events(1)), (Events{{K::Destroy, &probe}}));
    s.teleport(zealot, {150, 100});
    s.step();
    // The zealot's Show is not what is tested here, so the result is dropped.
    s.events(0);
    s.kill(zealot);
    s.step();
    // A death in plain sight gives Destroy alone, with no Hide before or after it.
    EXPECT_EQ(kinds(s.events(0)), (Events{{K::Destroy, &zealot}}));
    s.as(0);
    EXPECT_FALSE(zealot.exists());
    EXPECT_EQ(zealot.getType(), UnitTypes::Unknown);
}

TEST(FogOfWar, a_unit_stays_readable_during_its_own_event)
{
    Scenario s(64, 64);
    ArenaUnit& zealot = s.placeAt(1, UnitTypes::Protoss_Zealot, {1500, 1500});
    s.step();
    s.as(0);
    // While a unit is the event unit, its type and real owner can be read even in the fog, but
    // exists() stays false. Setting null ends this at once.
    s.world().setEventUnit(&zealot);
    EXPECT_EQ(zealot.getType(), UnitTypes::Protoss_Zealot);
    EXPECT_EQ(zealot.getPlayer(), &s.world().player(1));
    EXPECT_FALSE(zealot.exists());
    s.world().setEventUnit(nullptr);
    EXPECT_EQ(zealot.getType(), UnitTypes::Unknown);
}
}
