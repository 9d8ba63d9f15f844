// Workers on a shipped map: every worker gets a job and keeps it, depots fill to their
// saturation, cargo goes home first, miners stand up to a lone enemy worker, SCVs repair, and the
// counts stay right when a depot or a mineral patch disappears.
#include "Config.h"
#include "EconomyGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace BWAPI;
using Job = WorkerRoster::Job;

namespace
{
using namespace EconomyMap;

// The orders a miner passes through on its round between patch and depot. A test that samples at
// an arbitrary frame may meet one or another of them, so each counts as mining.
bool isMiningOrder(Order o)
{
    return o == Orders::MoveToMinerals || o == Orders::WaitForMinerals || o == Orders::MiningMinerals ||
           o == Orders::ReturnMinerals;
}

// Asks the roster about each worker of ours anew instead of reading a stored total, so the tests
// can compare it with the counts the roster keeps itself.
int countJob(EconomyGame& game, Job job)
{
    const auto workers = game.ownWorkers();
    return int(std::count_if(workers.begin(), workers.end(), [&](Unit w) { return game.roster().hasJob(w, job); }));
}

// Gives access to the simulated unit's raw state, which the BWAPI interface does not let a test
// change. The cast is unchecked: pass a non-null unit that comes from the arena.
Arena::ArenaUnit& arenaUnit(Unit unit) { return *static_cast<Arena::ArenaUnit*>(unit); }

struct StartingWorkers : ::testing::TestWithParam<Race>
{
};
}

TEST_P(StartingWorkers, all_mine_within_two_frames_and_keep_mining)
{
    EconomyGame game(Hollowmere, GetParam(), Home, Away);
    game.start();
    // Two frames are the whole allowance for all the workers to be given a job and to have their
    // mining order under way.
    game.run(2);
    ASSERT_EQ(game.ownWorkers().size(), 4u);
    for (Unit w : game.ownWorkers())
    {
        EXPECT_TRUE(game.roster().hasJob(w, Job::Minerals)) << game.roster().jobLetter(w);
        EXPECT_TRUE(isMiningOrder(w->getOrder())) << w->getOrder().getName();
    }
    // Four workers on four different patches.
    std::set<Unit> patches;
    for (Unit w : game.ownWorkers()) patches.insert(game.roster().resourceOf(w));
    EXPECT_EQ(patches.size(), 4u);

    // Twelve samples 50 frames apart cover 600 frames, several rounds of each miner, so a worker
    // that drops its job on the way to or from the depot has many chances to be caught.
    for (int i = 0; i < 12; ++i)
    {
        game.run(50);
        for (Unit w : game.ownWorkers())
        {
            EXPECT_TRUE(game.roster().hasJob(w, Job::Minerals)) << "frame " << game.world().frame();
            EXPECT_TRUE(isMiningOrder(w->getOrder())) << w->getOrder().getName();
        }
    }
    // The 50 are the starting minerals. Four miners at 0.045 a frame bring 108 in 600 frames; four
    // fifths of that is 86.4, so the bank must reach 137.
    EXPECT_GE(Broodwar->self()->minerals(), 50 + 0.8 * 4 * 0.045 * 600);   // near the game's rate
}

INSTANTIATE_TEST_SUITE_P(EachRace, StartingWorkers, ::testing::Values(Races::Protoss, Races::Terran, Races::Zerg),
                         [](const auto& p) { return p.param.getName(); });

TEST(WorkerSaturation, a_depot_takes_patches_times_workers_per_patch_spread_evenly_and_the_rest_wait)
{
    Config::Macro::WorkersPerPatch = 1.5;
    EconomyGame game(Hollowmere, Races::Protoss, Home, Away);
    // With the four starting Probes this makes 20 workers, more than the depot may take. They
    // stand in two rows of eight below the Nexus.
    for (int i = 0; i < 16; ++i)
        game.scenario().placeAt(0, UnitTypes::Protoss_Probe, Position(Home) + Position(64 + 20 * (i % 8), 140 + 20 * (i / 8)));
    game.start();
    game.run(3);
    const Unit depot = game.ownDepot();
    const int patches = game.roster().countPatchesNear(depot);
    ASSERT_EQ(patches, 8);
    // Rounded to the nearest whole number: int(8 x 1.5 + 0.5) = 12. The other 8 of the 20 Probes
    // stay idle.
    const int saturation = int(patches * 1.5 + 0.5);
    EXPECT_EQ(game.roster().countAssigned(depot), saturation);
    EXPECT_EQ(countJob(game, Job::Minerals), saturation);
    EXPECT_EQ(countJob(game, Job::Idle), 20 - saturation);

    // The load is counted afresh from the workers' own assignments, so the roster's count per
    // patch can be checked against it.
    std::map<Unit, int> load;
    for (Unit w : game.ownWorkers())
        if (game.roster().hasJob(w, Job::Minerals)) ++load[game.roster().resourceOf(w)];
    // Goes over the patches, not over the map's entries: a patch without miners then reads as 0
    // and fails. Twelve workers on 8 patches spread evenly means one or two on each.
    for (Unit patch : game.roster().patchesNearDepot(depot))
    {
        EXPECT_GE(load[patch], 1);
        EXPECT_LE(load[patch], 2);
        EXPECT_EQ(game.roster().countOnPatch(patch), load[patch]);
    }
    // A later look makes sure the waiting workers are not slipped in over the limit as the miners
    // come and go.
    game.run(200);
    EXPECT_EQ(game.roster().countAssigned(depot), saturation);
    EXPECT_EQ(countJob(game, Job::Idle), 20 - saturation);
}

TEST(WorkerCargo, an_idle_worker_with_cargo_brings_it_home_before_it_mines_again)
{
    EconomyGame game(Hollowmere, Races::Terran, Home, Away);
    game.start();
    game.run(3);
    const Unit w = game.ownWorkers().front();
    // The cargo is written into the simulated unit directly, so the test need not wait for a miner
    // to finish digging. The flag and the amount are set together, and 8 is a full mineral load.
    arenaUnit(w).state().carryingMinerals = true;
    arenaUnit(w).state().cargo = 8;
    // Takes the mining job away, so that the next frame has to choose a new job for a worker that
    // is already loaded.
    WorkerManager::Instance().returnToPool(w);
    const int before = Broodwar->self()->minerals();
    game.run(1);
    EXPECT_TRUE(game.roster().hasJob(w, Job::ReturnCargo));
    EXPECT_EQ(game.commandsOf(w, UnitCommandTypes::Return_Cargo).size(), 1u);
    // Waits until the cargo job ends, for 200 frames at most. If it does not end, the loop still
    // stops and the next check fails instead of the test hanging.
    for (int i = 0; i < 200 && game.roster().hasJob(w, Job::ReturnCargo); ++i) game.run(1);
    EXPECT_TRUE(game.roster().hasJob(w, Job::Minerals));
    // At least 8 more, not exactly 8, because the other three miners deliver meanwhile.
    EXPECT_GE(Broodwar->self()->minerals(), before + 8);
}

struct WorkerDefence : ::testing::TestWithParam<int>
{
};

// A miner attacks a standing enemy worker at 64 pixels but not at 65.
TEST_P(WorkerDefence, a_miner_attacks_a_standing_enemy_worker_only_within_64)
{
    const int gap = GetParam();
    EconomyGame game(Hollowmere, Races::Protoss, Home, Away);
    game.start();
    Unit miner = nullptr;
    // Waits for a Probe that is digging with more than 20 frames left, so that it stays at its
    // patch while the enemy is put in place and the deciding frame runs.
    for (int i = 0; i < 300 && !miner; ++i)
    {
        game.run(1);
        for (Unit w : game.ownWorkers())
            if (w->getOrder() == Orders::MiningMinerals && arenaUnit(w).state().orderTimer > 20) miner = w;
    }
    ASSERT_NE(miner, nullptr);
    // Combat has no effect in the arena yet: the command is what is checked.
    Arena::ArenaUnit& enemy = game.scenario().placeAt(1, UnitTypes::Zerg_Drone, miner->getPosition() + Position(60, 0));
    game.scenario().refresh();
    // The distance between units is measured edge to edge, so the offset between their centres
    // that gives a gap of 64 or 65 is searched for, one pixel at a time. Each move is followed by
    // a refresh before the distance is read again.
    for (int dx = 40; dx < 120 && miner->getDistance(&enemy) != gap; ++dx)
    {
        game.scenario().teleport(enemy, miner->getPosition() + Position(dx, 0));
        game.scenario().refresh();
    }
    // If no offset gave the wanted gap, the test stops here instead of judging the miner at
    // another distance.
    ASSERT_EQ(miner->getDistance(&enemy), gap);
    game.run(1);
    const auto attacks = game.commandsOf(miner, UnitCommandTypes::Attack_Unit);
    if (gap == 64)
    {
        ASSERT_EQ(attacks.size(), 1u);
        EXPECT_EQ(attacks[0].getTarget(), &enemy);
        // Hitting back is a command, not a change of job: the miner stays on the roster as a
        // mineral worker, and the depot and patch counts are untouched.
        EXPECT_TRUE(game.roster().hasJob(miner, Job::Minerals));
    }
    else
    {
        EXPECT_TRUE(attacks.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(AtTheEdge, WorkerDefence, ::testing::Values(64, 65));

TEST(WorkerRepair, an_scv_repairs_a_damaged_finished_building_but_not_one_under_construction)
{
    EconomyGame game(Hollowmere, Races::Terran, Home, Away);
    // The last argument leaves the Barracks unfinished. Its hit points are below the maximum while
    // it is being built, which must not pass for damage.
    game.scenario().place(0, UnitTypes::Terran_Barracks, {14, 14}, false);
    game.start();
    game.run(5);
    EXPECT_EQ(countJob(game, Job::Repair), 0);   // the unfinished Barracks has growing hit points

    Arena::ArenaUnit& depot = game.scenario().place(0, UnitTypes::Terran_Supply_Depot, {14, 4});
    // A Supply Depot has 500 hit points at most, so 200 makes a finished building plainly damaged.
    depot.state().hitPoints = 200;
    game.run(1);
    // One repairer, not all four SCVs: the single damaged building takes one worker from the
    // minerals.
    ASSERT_EQ(countJob(game, Job::Repair), 1);
    Unit repairer = nullptr;
    for (Unit w : game.ownWorkers())
        if (game.roster().hasJob(w, Job::Repair)) repairer = w;
    EXPECT_EQ(game.roster().repairTargetOf(repairer), &depot);
    // The commands looked at are those of the latest frame, which is why the same question after
    // one more frame can come out empty.
    ASSERT_EQ(game.commandsOf(repairer, UnitCommandTypes::Repair).size(), 1u);
    // Repeated each frame, the command is not given again.
    game.run(1);
    EXPECT_TRUE(game.commandsOf(repairer, UnitCommandTypes::Repair).empty());
}

TEST(WorkerCounts, losing_a_depot_sends_its_miners_to_another_and_leaves_no_count_behind)
{
    EconomyGame game(Hollowmere, Races::Protoss, Home, Away);
    // A second Nexus at the base below ours, with its own patches.
    const TilePosition other{7, 40};
    game.scenario().place(0, UnitTypes::Protoss_Nexus, other);
    game.start();
    game.run(3);
    const Unit main = game.ownDepot();   // the starting Nexus, made first
    ASSERT_NE(main, nullptr);
    // All four Probes belong to the first Nexus before it is lost. The four found at the second
    // one at the end must therefore have been moved there.
    ASSERT_EQ(game.roster().countAssigned(main), 4);
    Unit second = nullptr;
    for (Unit u : Broodwar->self()->getUnits())
        if (u->getType().isResourceDepot() && u != main) second = u;
    ASSERT_NE(second, nullptr);

    // The depot goes while its miners still refer to it. They need a new depot and a new patch,
    // and their old assignment has to be given up first or they would be counted twice.
    game.scenario().kill(arenaUnit(main));
    game.run(2);
    for (Unit w : game.ownWorkers())
    {
        EXPECT_TRUE(game.roster().hasJob(w, Job::Minerals));
        EXPECT_EQ(game.roster().depotOf(w), second);
    }
    EXPECT_EQ(game.roster().countAssigned(second), 4);
}

TEST(WorkerCounts, a_vanished_patch_frees_its_miners_and_its_load)
{
    EconomyGame game(Hollowmere, Races::Zerg, Home, Away);
    game.start();
    game.run(3);
    const Unit w = game.ownWorkers().front();
    const Unit patch = game.roster().resourceOf(w);
    ASSERT_NE(patch, nullptr);
    // Knowing that exactly one miner worked the patch before it vanished makes it certain that a
    // worker has to be moved.
    ASSERT_EQ(game.roster().countOnPatch(patch), 1);
    game.scenario().kill(arenaUnit(patch));
    game.run(2);
    int total = 0;
    // The loads of the remaining patches must add up to the number of mineral workers. A miner
    // moved without being counted, or counted on two patches, would make the sums differ.
    for (Unit p : game.roster().patchesNearDepot(game.ownDepot())) total += game.roster().countOnPatch(p);
    EXPECT_EQ(total, countJob(game, Job::Minerals));
    EXPECT_EQ(countJob(game, Job::Minerals), 4);
    for (Unit worker : game.ownWorkers()) EXPECT_NE(game.roster().resourceOf(worker), patch);
}

TEST(WorkerCounts, a_repeated_show_or_a_stray_release_changes_no_count)
{
    EconomyGame game(Hollowmere, Races::Terran, Home, Away);
    game.start();
    game.run(3);
    const Unit depot = game.ownDepot();
    const Unit w = game.ownWorkers().front();
    const Unit patch = game.roster().resourceOf(w);
    // A unit can be shown again after it was out of sight. Enrolling the worker a second time
    // would raise the depot's count to 5 and the patch's to 2.
    WorkerManager::Instance().onUnitShow(w);
    WorkerManager::Instance().onUnitShow(depot);
    EXPECT_TRUE(game.roster().hasJob(w, Job::Minerals));
    EXPECT_EQ(game.roster().countAssigned(depot), 4);
    EXPECT_EQ(game.roster().countOnPatch(patch), 1);
    // A unit the roster never enrolled (a mineral patch) has no job to release.
    game.roster().releaseJob(patch);
    game.roster().dropWorker(patch);
    EXPECT_EQ(game.roster().countAssigned(depot), 4);
    EXPECT_FALSE(WorkerManager::Instance().isAvailable(patch));
    // Three more frames let the manager work on the roster as it now is, so that damage which
    // shows up only in a later update is caught too.
    game.run(3);
    EXPECT_EQ(game.roster().countAssigned(depot), 4);
    EXPECT_EQ(countJob(game, Job::Minerals), 4);
}

TEST(WorkerPatches, fields_of_the_two_other_mineral_types_are_patches_too)
{
    EconomyGame game(Hollowmere, Races::Terran, Home, Away);
    // Every mineral field of the map replaced by one of the two other field types, in turn.
    std::vector<Arena::ArenaUnit*> fields;
    // The fields are gathered first and replaced afterwards, so the world's list of units is not
    // being walked while kill and placeAt change it.
    for (Arena::ArenaUnit* u : game.world().units())
        if (u->state().type == UnitTypes::Resource_Mineral_Field) fields.push_back(u);
    ASSERT_FALSE(fields.empty());
    const UnitType others[] = {UnitTypes::Resource_Mineral_Field_Type_2, UnitTypes::Resource_Mineral_Field_Type_3};
    for (std::size_t i = 0; i < fields.size(); ++i)
    {
        // A copy, not a reference: the position and the resources are needed after the field has
        // been killed.
        const Arena::UnitState old = fields[i]->state();
        game.scenario().kill(*fields[i]);
        Arena::ArenaUnit& field = game.scenario().placeAt(Arena::ArenaPlayer::NeutralIndex, others[i % 2], old.position);
        field.state().resources = field.state().initialResources = old.resources;
    }
    game.start();
    game.run(2);
    const Unit depot = game.ownDepot();
    EXPECT_EQ(game.roster().countPatchesNear(depot), 8);
    EXPECT_EQ(countJob(game, Job::Minerals), 4);
    EXPECT_EQ(game.roster().countAssigned(depot), 4);
    game.run(600);
    // The bound is 86.4 cut to 86. It uses minerals gathered, not minerals in the bank, so
    // anything production spends does not lower the figure.
    EXPECT_GE(Broodwar->self()->gatheredMinerals(), int(0.8 * 4 * 0.045 * 600));
}

// The money a walk brings in and the number of workers aimed at, with the figures of the rules:
// 0.045 minerals per miner and frame over the walk (distance / speed) plus 50 frames, and
// int(patches x WorkersPerPatch + refineries x WorkersPerRefinery + 0.5) + 1 workers.
TEST(WorkerFigures, a_walk_is_paid_for_by_the_miners_meanwhile_and_the_target_follows_the_patches)
{
    Config::Macro::WorkersPerPatch = 3.0;
    Config::Macro::WorkersPerRefinery = 3;
    EconomyGame game(Hollowmere, Races::Protoss, Home, Away);
    // Six Probes and the four at the start make the ten miners of the figures below. At 3 workers
    // a patch the 8 patches take up to 24, so none is left idle.
    for (int i = 0; i < 6; ++i)
        game.scenario().placeAt(0, UnitTypes::Protoss_Probe, Position(Home) + Position(64 + 20 * i, 140));
    game.start();
    game.run(3);
    ASSERT_EQ(game.roster().countMineralWorkers(), 10);
    WorkerManager& workers = WorkerManager::Instance();
    // 500 pixels at 4.92 a frame: 151.6 frames; 10 miners bring 68.2, 15 bring 102.3.
    ASSERT_DOUBLE_EQ(UnitTypes::Protoss_Probe.topSpeed(), 4.92);
    EXPECT_FALSE(workers.canAffordOnArrival(100, 0, 500));
    EXPECT_TRUE(workers.canAffordOnArrival(68, 0, 500));
    EXPECT_TRUE(workers.canAffordOnArrival(0, 0, 500));
    EXPECT_FALSE(workers.canAffordOnArrival(0, 1, 500)) << "no gas workers, no gas";
    // Five more Probes raise the miners to 15. The same walk now pays for 100 minerals, which ten
    // miners could not, but not yet for 103.
    for (int i = 0; i < 5; ++i)
        game.scenario().placeAt(0, UnitTypes::Protoss_Probe, Position(Home) + Position(64 + 20 * i, 170));
    game.run(3);
    ASSERT_EQ(game.roster().countMineralWorkers(), 15);
    EXPECT_TRUE(workers.canAffordOnArrival(100, 0, 500));
    EXPECT_FALSE(workers.canAffordOnArrival(103, 0, 500));

    // Our main's 8 patches and no refinery: int(8 x 3.0 + 0.5) + 1.
    EXPECT_EQ(workers.workerTarget(), 25);
    // The setting is read at each call, so the new value counts at once: int(8 x 2.5 + 0.5) + 1 =
    // 21.
    Config::Macro::WorkersPerPatch = 2.5;
    EXPECT_EQ(workers.workerTarget(), 21);
}

namespace
{
// The geyser nearest to the tile becomes our completed refinery.
Unit refineryOnGeyserNear(EconomyGame& game, TilePosition tile)
{
    // Compares tile distances and keeps the first geyser found when two are equally near. The
    // geyser itself changes owner and type, so the returned unit is the same object as before. The
    // map must still have a geyser left; one turned into a refinery earlier is no longer matched.
    Arena::ArenaUnit* geyser = nullptr;
    for (Arena::ArenaUnit* u : game.world().units())
    {
        if (u->state().type == UnitTypes::Resource_Vespene_Geyser &&
            (!geyser || u->trueTilePosition().getApproxDistance(tile) < geyser->trueTilePosition().getApproxDistance(tile)))
        {
            geyser = u;
        }
    }
    game.world().changeOwner(*geyser, 0);
    game.world().morphUnit(*geyser, UnitTypes::Terran_Refinery);
    return geyser;
}

void placeMoreScvs(EconomyGame& game, int count)
{
    for (int i = 0; i < count; ++i)
        game.scenario().placeAt(0, UnitTypes::Terran_SCV, Position(Home) + Position(64 + 20 * (i % 8), 140 + 20 * (i / 8)));
}

struct RefineryStaff : ::testing::TestWithParam<int>
{
};
}

TEST_P(RefineryStaff, a_refinery_near_a_depot_takes_workers_per_refinery_from_the_miners)
{
    Config::Macro::WorkersPerRefinery = GetParam();
    EconomyGame game(Hollowmere, Races::Terran, Home, Away);
    // Makes 12 SCVs with the starting four, so taking one or three for gas leaves 11 or 9 on
    // minerals.
    placeMoreScvs(game, 8);
    game.start();
    const Unit refinery = refineryOnGeyserNear(game, Home);
    game.run(60);
    EXPECT_EQ(game.roster().countAssigned(refinery), GetParam());
    EXPECT_EQ(countJob(game, Job::Gas), GetParam());
    EXPECT_EQ(countJob(game, Job::Minerals), 12 - GetParam());
    // A gas worker inside the refinery is out of sight for a while. The count must hold through
    // many such trips, without a substitute being sent or the worker being lost from the roster.
    game.run(300);
    EXPECT_EQ(countJob(game, Job::Gas), GetParam());
    EXPECT_GT(Broodwar->self()->gas(), 0);
}

INSTANTIATE_TEST_SUITE_P(PerRefinery, RefineryStaff, ::testing::Values(1, 3));

TEST(RefineryStaffing, with_gas_collection_off_the_gas_workers_go_back_to_minerals_as_they_come_out)
{
    Config::Macro::WorkersPerRefinery = 3;
    EconomyGame game(Hollowmere, Races::Terran, Home, Away);
    placeMoreScvs(game, 8);
    game.start();
    const Unit refinery = refineryOnGeyserNear(game, Home);
    game.run(200);
    ASSERT_EQ(countJob(game, Job::Gas), 3);
    WorkerManager::Instance().setCollectGas(false);
    // The workers return as they come out, so the switch takes time to show. 200 frames give all
    // three the time to leave the refinery and go back to the patches.
    game.run(200);
    EXPECT_EQ(countJob(game, Job::Gas), 0);
    EXPECT_EQ(game.roster().countAssigned(refinery), 0);
    EXPECT_EQ(countJob(game, Job::Minerals), 12);
    const int gas = Broodwar->self()->gas();
    // The gas must stand still for another 200 frames. This would reveal a worker that still
    // collects although the roster lists it as a miner.
    game.run(200);
    EXPECT_EQ(Broodwar->self()->gas(), gas);
}

TEST(RefineryStaffing, a_refinery_far_from_every_depot_gets_no_workers)
{
    EconomyGame game(Hollowmere, Races::Terran, Home, Away);
    placeMoreScvs(game, 8);
    game.start();
    // The natural's geyser, far from our only depot.
    const Unit refinery = refineryOnGeyserNear(game, TilePosition(34, 6));
    // Makes sure the geyser picked is really distant. Were it close to the depot, the zero counts
    // below would say nothing about the distance rule.
    ASSERT_GE(refinery->getDistance(game.ownDepot()), 600);
    // Longer than the 60 frames in which a refinery beside the depot is fully staffed, so the lack
    // of workers is not just a matter of waiting.
    game.run(100);
    EXPECT_EQ(countJob(game, Job::Gas), 0);
    EXPECT_EQ(game.roster().countAssigned(refinery), 0);
}
