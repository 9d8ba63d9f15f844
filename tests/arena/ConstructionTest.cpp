/*
 * Plays out how the three races put up buildings: who is tied to the site, when the price is taken
 * and what remains when the work is broken off. A test sets up a Scenario, calls refresh() before
 * the first command, gives a build order and steps the world until structureOf() finds the
 * building. as(0) makes side 0 the one the unit accessors answer for, so it comes before the
 * commands and reads. Where a building takes over an existing unit, the checks compare addresses,
 * because the handle stays while its type changes.
 */
#include <Scenario.h>
#include <gtest/gtest.h>

namespace
{
using namespace Arena;
using namespace BWAPI;

// The structure of the type that side 0 has, if any.
ArenaUnit* structureOf(Scenario& s, UnitType type)
{
    // Goes by state() and not by the accessors, whose answers depend on the active side. With
    // several of the type, the first in world order is returned.
    for (ArenaUnit* u : s.world().units())
        if (u->state().alive && u->state().owner == 0 && u->state().type == type) return u;
    return nullptr;
}

// Steps until the structure appears; the frames stepped.
int stepUntilPlaced(Scenario& s, UnitType type)
{
    // The step comes before the look, so a hit gives 1 to 500, even for a structure that already
    // stood. Callers assert a value above 0, which turns the -1 of a timeout into a failure.
    for (int i = 1; i <= 500; ++i)
    {
        s.step();
        if (structureOf(s, type)) return i;
    }
    return -1;
}

TEST(Construction, an_scv_builds_until_done_and_a_halted_building_resumes_with_another)
{
    Scenario s(64, 64);
    s.place(0, UnitTypes::Terran_Command_Center, {30, 30});
    ArenaUnit& scv = s.placeAt(0, UnitTypes::Terran_SCV, {200, 200});
    ArenaUnit& other = s.placeAt(0, UnitTypes::Terran_SCV, {600, 200});
    s.setMinerals(0, 100);
    s.refresh();
    Game& game = s.as(0);
    ASSERT_TRUE(scv.build(UnitTypes::Terran_Supply_Depot, {8, 8}));
    s.step(5);
    EXPECT_TRUE(scv.isConstructing());
    EXPECT_EQ(game.self()->minerals(), 100);   // paid when the building appears
    ASSERT_GT(stepUntilPlaced(s, UnitTypes::Terran_Supply_Depot), 0);
    ArenaUnit& depot = *structureOf(s, UnitTypes::Terran_Supply_Depot);
    EXPECT_EQ(game.self()->minerals(), 0);
    EXPECT_EQ(depot.getBuildUnit(), &scv);
    EXPECT_EQ(scv.getOrder(), Orders::ConstructingBuilding);
    EXPECT_TRUE(depot.isBeingConstructed());
    s.step(100);
    // Taken just before the builder dies: 50 frames without a worker must leave both values
    // exactly as they are here.
    const int hp = depot.getHitPoints(), left = depot.getRemainingBuildTime();
    EXPECT_GT(hp, UnitTypes::Terran_Supply_Depot.maxHitPoints() / 10);

    s.kill(scv);
    s.step(50);
    EXPECT_EQ(depot.getBuildUnit(), nullptr);
    EXPECT_FALSE(depot.isBeingConstructed());
    EXPECT_EQ(depot.getRemainingBuildTime(), left);
    EXPECT_EQ(depot.getHitPoints(), hp);

    ASSERT_TRUE(other.rightClick(&depot));
    s.step(200);
    EXPECT_EQ(depot.getBuildUnit(), &other);
    EXPECT_LT(depot.getRemainingBuildTime(), left);
    // The second SCV has already worked off part of the time, so stepping the whole of the old
    // remainder is enough to finish.
    s.step(left);
    EXPECT_TRUE(depot.isCompleted());
    EXPECT_EQ(depot.getHitPoints(), UnitTypes::Terran_Supply_Depot.maxHitPoints());
    EXPECT_TRUE(other.isIdle());
    // BWAPI counts supply doubled: the Command Center's 10 is 20 and the depot's 8 is 16, so 36 in
    // all.
    EXPECT_EQ(game.self()->supplyTotal(), 20 + 16);
}

TEST(Construction, a_probe_is_free_once_the_warp_in_starts)
{
    Scenario s(64, 64);
    s.setRace(0, Races::Protoss);
    s.place(0, UnitTypes::Protoss_Nexus, {30, 30});
    ArenaUnit& probe = s.placeAt(0, UnitTypes::Protoss_Probe, {200, 200});
    s.setMinerals(0, 100);
    s.refresh();
    s.as(0);
    ASSERT_TRUE(probe.build(UnitTypes::Protoss_Pylon, {10, 10}));
    ASSERT_GT(stepUntilPlaced(s, UnitTypes::Protoss_Pylon), 0);
    ArenaUnit& pylon = *structureOf(s, UnitTypes::Protoss_Pylon);
    EXPECT_TRUE(probe.isConstructing());
    EXPECT_EQ(probe.getOrder(), Orders::CreateProtossBuilding);
    // Unlike the SCV, the probe is not tied to its building, even in the frame where the pylon
    // appears and the probe still shows its build order.
    EXPECT_EQ(pylon.getBuildUnit(), nullptr);
    EXPECT_EQ(pylon.getOrder(), Orders::IncompleteWarping);
    s.step();
    EXPECT_TRUE(probe.isIdle());
    EXPECT_FALSE(probe.isConstructing());
    // One frame of the warp-in went by in the step above, so buildTime() - 1 more brings the total
    // to exactly the build time.
    s.step(UnitTypes::Protoss_Pylon.buildTime() - 1);
    EXPECT_TRUE(pylon.isCompleted());
    EXPECT_EQ(pylon.getShields(), UnitTypes::Protoss_Pylon.maxShields());
}

TEST(Construction, a_drone_becomes_the_building_and_comes_back_when_it_is_cancelled)
{
    Scenario s(64, 64);
    s.setRace(0, Races::Zerg);
    s.place(0, UnitTypes::Zerg_Hatchery, {20, 20});
    ArenaUnit& drone = s.placeAt(0, UnitTypes::Zerg_Drone, {700, 780});
    s.setMinerals(0, 200);
    s.refresh();
    Game& game = s.as(0);
    ASSERT_TRUE(drone.build(UnitTypes::Zerg_Spawning_Pool, {26, 20}));
    EXPECT_EQ(drone.getOrder(), Orders::DroneStartBuild);
    // Read while the drone is still a drone. It takes 1 supply, counted as 2, which is freed by
    // the morph and taken again after the cancel.
    const int used = game.self()->supplyUsed();
    ASSERT_GT(stepUntilPlaced(s, UnitTypes::Zerg_Spawning_Pool), 0);
    // The drone itself turns into the pool, so its handle must now carry the building's type; no
    // second unit appears.
    EXPECT_EQ(structureOf(s, UnitTypes::Zerg_Spawning_Pool), &drone);
    EXPECT_TRUE(drone.isMorphing());
    EXPECT_TRUE(drone.isConstructing());
    EXPECT_EQ(drone.getTilePosition(), TilePosition(26, 20));
    EXPECT_EQ(drone.getBuildType(), UnitTypes::Zerg_Spawning_Pool);
    EXPECT_EQ(game.self()->supplyUsed(), used - 2);
    EXPECT_EQ(game.self()->minerals(), 0);
    ASSERT_TRUE(drone.cancelConstruction());
    s.step();
    EXPECT_EQ(drone.getType(), UnitTypes::Zerg_Drone);
    EXPECT_TRUE(drone.isCompleted());
    EXPECT_EQ(game.self()->minerals(), 150);   // three quarters of 200
    EXPECT_EQ(game.self()->supplyUsed(), used);
}

struct RefineryCase
{
    Race race;
    UnitType worker, refinery;
};

TEST(Construction, a_refinery_takes_the_geysers_handle_and_gives_it_back_when_destroyed)
{
    // A row holds a race with its worker and its gas building, and one loop body serves them all.
    const RefineryCase cases[] = {{Races::Terran, UnitTypes::Terran_SCV, UnitTypes::Terran_Refinery},
                                  {Races::Protoss, UnitTypes::Protoss_Probe, UnitTypes::Protoss_Assimilator},
                                  {Races::Zerg, UnitTypes::Zerg_Drone, UnitTypes::Zerg_Extractor}};
    for (const RefineryCase& c : cases)
    {
        // Adds the race's name to a failure message. A failed ASSERT leaves the whole test, so the
        // races after it are not run.
        SCOPED_TRACE(c.race.getName());
        Scenario s(64, 64);
        s.setRace(0, c.race);
        s.place(0, c.race.getResourceDepot(), {20, 20});
        ArenaUnit& geyser = s.placeResource(UnitTypes::Resource_Vespene_Geyser, {20, 14}, 5000);
        ArenaUnit& worker = s.placeAt(0, c.worker, {700, 780});
        s.setMinerals(0, 100);
        s.refresh();
        Game& game = s.as(0);
        ASSERT_TRUE(worker.build(c.refinery, {20, 14}));
        ASSERT_GT(stepUntilPlaced(s, c.refinery), 0);
        // Same idea as with the drone: the geyser's own unit changes type and owner, and keeps its
        // 5000 gas.
        EXPECT_EQ(structureOf(s, c.refinery), &geyser);
        EXPECT_EQ(geyser.getPlayer(), game.self());
        EXPECT_EQ(geyser.getResources(), 5000);
        EXPECT_EQ(worker.exists(), c.race != Races::Zerg);   // the drone is used up
        EXPECT_TRUE(game.getGeysers().empty());
        // The Terran build time is used for all three races, so the other two gas buildings must
        // be done within it too.
        s.step(UnitTypes::Terran_Refinery.buildTime());
        EXPECT_TRUE(geyser.isCompleted());

        s.kill(geyser);
        s.step();
        EXPECT_TRUE(geyser.exists());
        EXPECT_EQ(geyser.getType(), UnitTypes::Resource_Vespene_Geyser);
        EXPECT_EQ(geyser.getPlayer(), game.neutral());
        EXPECT_TRUE(game.getGeysers().contains(&geyser));
        // The death is counted under the gas building's type, although the handle lives on as a
        // neutral geyser.
        EXPECT_EQ(game.self()->deadUnitCount(c.refinery), 1);
    }
}

TEST(Construction, a_building_that_cannot_be_placed_on_arrival_is_not_paid)
{
    Scenario s(64, 64);
    s.place(0, UnitTypes::Terran_Command_Center, {30, 30});
    ArenaUnit& scv = s.placeAt(0, UnitTypes::Terran_SCV, {200, 200});
    s.setMinerals(0, 100);
    s.refresh();
    s.as(0);
    ASSERT_TRUE(scv.build(UnitTypes::Terran_Supply_Depot, {8, 8}));
    // Placed after the build command was accepted, so the refusal has to come on arrival. The
    // depot covers tiles 8 to 10 across and the pylon 9 to 10, so they overlap.
    s.place(1, UnitTypes::Protoss_Pylon, {9, 8});   // the site is taken meanwhile
    s.step(200);
    EXPECT_EQ(structureOf(s, UnitTypes::Terran_Supply_Depot), nullptr);
    EXPECT_EQ(s.world().player(0).mineralCount, 100);
    EXPECT_TRUE(scv.isIdle());
}
}
