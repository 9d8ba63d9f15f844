// Planned buildings of each race on a shipped map: sites, one builder each, reserves held until
// the structure starts, tasks retired when finished; lost builders, cancelled tasks, a site taken
// under a builder's feet, and two refineries planned for one geyser.
#include "BuildingManager.h"
#include "BuildingSiteFinder.h"
#include "EconomyGame.h"
#include "InformationManager.h"
#include "MapTools.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace BWAPI;
using Job = WorkerRoster::Job;

namespace
{
using namespace EconomyMap;


// A game on Hollowmere with money and workers to spare, so a plan is held up by sites, builders or
// requirements and not by its price. Tests add tasks with plan and then advance with step, which
// checks the reserves after each frame, or with run, which does not.
struct Plans : EconomyGame
{
    BuildingManager& buildings = BuildingManager::Instance();
    // Accepted build commands per worker, and per type, over the whole game.
    std::map<UnitType, std::set<Unit>> buildersOf;
    // Filled by step alone: commands given during frames advanced with run are missing from both
    // maps.
    std::map<UnitType, int> buildCommands;

    Plans(Race race, int extraWorkers = 8) : EconomyGame(Hollowmere, race, Home, Away)
    {
        // Places the extra workers in rows of six, 24 pixels apart. With eight, the last (i = 7)
        // is second in the second row, at offset (88, 174) from Home.
        for (int i = 0; i < extraWorkers; ++i)
            scenario().placeAt(0, race.getWorker(), Position(Home) + Position(64 + 24 * (i % 6), 150 + 24 * (i / 6)));
        // Workers, minerals and gas are in place before start, so the bot's first frame already
        // sees them.
        scenario().setMinerals(0, 5000);
        scenario().setGas(0, 500);
        start();
    }
    // Returns the manager's own task, not a copy. Tests hold several of these references while
    // adding more tasks, so the manager's container must not move its elements. A reference must
    // not be read once its task is retired or cancelled; copy what is needed before that.
    Building& plan(UnitType type, PlacementHint hint = PlacementHint::Anywhere)
    {
        return buildings.addTask(MacroAct(type, hint), false, Home);
    }
    // The reserves equal the prices of the tasks whose structure has not started, save those that
    // wait for their next try after their site was refused.
    void expectReservesFollowTasks()
    {
        int minerals = 0, gas = 0;
        for (const Building& b : buildings.getTasks())
        {
            // A task without a builder whose next try lies ahead may have let go of its price, so
            // neither state is demanded of it.
            const bool waiting = b.status == BuildingStatus::NoBuilder && b.retryFrame > world().frame();
            if (b.status == BuildingStatus::Constructing)
            {
                // The game has taken the price by the time the structure stands. A reserve kept
                // longer would count the same money twice.
                EXPECT_FALSE(b.priceReserved) << b.type.getName();
            }
            else if (!waiting)
            {
                EXPECT_TRUE(b.priceReserved) << b.type.getName() << " frame " << world().frame();
            }
            // Adds what the tasks themselves say they hold, waiting ones included, so the
            // manager's totals must agree with its tasks in every state.
            if (b.priceReserved)
            {
                minerals += b.type.mineralPrice();
                gas += b.type.gasPrice();
            }
        }
        EXPECT_EQ(buildings.getPromisedMinerals(), minerals) << "frame " << world().frame();
        EXPECT_EQ(buildings.getPromisedGas(), gas) << "frame " << world().frame();
    }
    void step()
    {
        // One frame at a time, so that no frame's commands are missed and a reserve that is wrong
        // for a single frame is caught.
        run(1);
        for (const Arena::CommandRecord& c : commands())
            if (c.accepted && c.command.getType() == UnitCommandTypes::Build)
            {
                // The set shows how many different workers were sent and the counter how many
                // commands were accepted. A worker ordered twice raises just the counter.
                buildersOf[c.command.getUnitType()].insert(c.command.getUnit());
                ++buildCommands[c.command.getUnitType()];
            }
        expectReservesFollowTasks();
    }
    // Steps until no task is left (or the limit).
    void runUntilDone(int limit)
    {
        while (!buildings.getTasks().empty() && limit-- > 0) step();
    }
    // Includes structures still under construction, so tests check isCompleted separately.
    std::vector<Unit> ownOfType(UnitType type)
    {
        std::vector<Unit> out;
        for (Unit u : Broodwar->self()->getUnits())
            if (u->getType() == type) out.push_back(u);
        return out;
    }
    static TilePosition tileOf(const BWTA::BaseLocation* base) { return base ? base->getTilePosition() : TilePositions::None; }
};

// One race's buildings for the shared test below, which runs once for each row.
struct RacePlan
{
    Race race;
    UnitType supply;   // None for Zerg, whose supply comes from Overlords
    UnitType production;
    UnitType refinery;
    UnitType depot;
};

// Empty because the game needs the race from the parameter; the test body makes its own Plans.
struct EachRacePlans : ::testing::TestWithParam<RacePlan>
{
};
}

TEST_P(EachRacePlans, supply_production_refinery_and_two_depots_are_built_once_each_and_retired)
{
    const RacePlan p = GetParam();
    Plans game(p.race);
    if (p.supply != UnitTypes::None) game.plan(p.supply);
    game.plan(p.production);
    game.plan(p.refinery);
    Building& natural = game.plan(p.depot, PlacementHint::Natural);
    Building& expo = game.plan(p.depot, PlacementHint::Expo);
    // Prices must be reserved as soon as tasks are added, before any frame has run.
    game.expectReservesFollowTasks();

    // The sites are chosen (and claimed) once builders are found: the natural first, and the
    // expansion choice, which no longer sees the natural as free, picks the next base.
    game.step();
    const TilePosition naturalTile = Plans::tileOf(InformationManager::Instance().getNaturalBase());
    // The site and the builder mean something just from this state on, so the test stops if it is
    // not reached.
    ASSERT_EQ(natural.status, BuildingStatus::BuilderAssigned);
    EXPECT_EQ(natural.siteTile, naturalTile);
    ASSERT_EQ(expo.status, BuildingStatus::BuilderAssigned);
    // Copied now, because the task is gone once the depot is finished and the tile is compared
    // again at the end.
    const TilePosition expoTile = expo.siteTile;
    EXPECT_NE(expoTile, naturalTile);
    EXPECT_NE(expoTile, Home);
    EXPECT_NE(natural.builderUnit, expo.builderUnit);

    // runUntilDone returns quietly when its limit is reached, so the empty task list has to be
    // checked afterwards.
    game.runUntilDone(4000);
    EXPECT_TRUE(game.buildings.getTasks().empty());
    EXPECT_EQ(game.buildings.getPromisedMinerals(), 0);
    EXPECT_EQ(game.buildings.getPromisedGas(), 0);

    // The depots are checked apart, since three of them are expected: the starting one and two new
    // ones.
    std::vector<UnitType> types{p.production, p.refinery};
    if (p.supply != UnitTypes::None) types.push_back(p.supply);
    for (UnitType type : types)
    {
        const auto built = game.ownOfType(type);
        ASSERT_EQ(built.size(), 1u) << type.getName();
        EXPECT_TRUE(built[0]->isCompleted());
        EXPECT_EQ(game.buildCommands[type], 1) << type.getName();
        EXPECT_EQ(game.buildersOf[type].size(), 1u) << type.getName();
        // A refinery has to stand on its geyser beside a base. The other buildings must stay clear
        // of the tiles where a depot could go.
        if (!type.isRefinery())
        {
            EXPECT_FALSE(BuildingSiteFinder::Instance().touchesBaseSite(type, built[0]->getTilePosition().x,
                                                                        built[0]->getTilePosition().y));
        }
    }
    EXPECT_EQ(game.buildCommands[p.depot], 2);
    // Two commands from two different workers: neither depot was ordered twice, and no builder
    // served both.
    EXPECT_EQ(game.buildersOf[p.depot].size(), 2u);
    std::set<TilePosition> depotTiles;
    for (Unit d : game.ownOfType(p.depot))
    {
        EXPECT_TRUE(d->isCompleted());
        depotTiles.insert(d->getTilePosition());
    }
    EXPECT_EQ(depotTiles, (std::set<TilePosition>{Home, naturalTile, expoTile}));

    // Every worker left is back at work, the refinery staffed.
    game.run(60);
    const Unit refinery = game.ownOfType(p.refinery).at(0);
    // Three workers fill one refinery, and the next check shows that none is assigned to gas
    // elsewhere.
    EXPECT_EQ(game.roster().countAssigned(refinery), 3);
    EXPECT_EQ(game.roster().countGasWorkers(), 3);
    for (Unit w : game.ownWorkers())
    {
        const Job job = game.roster().jobOf(w);
        // A builder still marked for building after its task has ended would fail here. Drones
        // that became structures are no longer among the workers.
        EXPECT_TRUE(job == Job::Minerals || job == Job::Gas) << game.roster().jobLetter(w);
    }
}

// The function at the end names each run after its race, so a failure shows which race broke.
INSTANTIATE_TEST_SUITE_P(
    EachRace, EachRacePlans,
    ::testing::Values(RacePlan{Races::Protoss, UnitTypes::Protoss_Pylon, UnitTypes::Protoss_Gateway,
                               UnitTypes::Protoss_Assimilator, UnitTypes::Protoss_Nexus},
                      RacePlan{Races::Terran, UnitTypes::Terran_Supply_Depot, UnitTypes::Terran_Barracks,
                               UnitTypes::Terran_Refinery, UnitTypes::Terran_Command_Center},
                      RacePlan{Races::Zerg, UnitTypes::None, UnitTypes::Zerg_Spawning_Pool,
                               UnitTypes::Zerg_Extractor, UnitTypes::Zerg_Hatchery}),
    [](const auto& p) { return p.param.race.getName(); });

namespace
{
// Gets back the arena's object behind a BWAPI unit, as kill needs it.
Arena::ArenaUnit& arenaUnit(Unit unit) { return *static_cast<Arena::ArenaUnit*>(unit); }
}

TEST(LostBuilders, a_builder_killed_on_its_way_is_replaced_and_the_price_stays_reserved)
{
    Plans game(Races::Protoss);
    // The natural is far enough from Home that the probe is still walking after the 30 frames
    // below.
    Building& nexus = game.plan(UnitTypes::Protoss_Nexus, PlacementHint::Natural);
    game.step();
    ASSERT_EQ(nexus.status, BuildingStatus::BuilderAssigned);
    const Unit first = nexus.builderUnit;
    game.run(30);
    ASSERT_TRUE(first->isMoving());   // on its way to the site
    game.scenario().kill(arenaUnit(first));
    game.step();
    // The builder is dead but the Nexus is still planned, so its 400 minerals must not be offered
    // to other plans meanwhile.
    EXPECT_EQ(game.buildings.getPromisedMinerals(), 400);
    // The replacement may take a second frame: the first is for noticing the loss.
    game.step();
    ASSERT_EQ(nexus.status, BuildingStatus::BuilderAssigned);
    EXPECT_NE(nexus.builderUnit, first);
    // The task and the worker roster must agree on the new builder, or the roster could send it
    // back to mining.
    EXPECT_TRUE(game.roster().hasJob(nexus.builderUnit, Job::Build));
    game.runUntilDone(3000);
    EXPECT_TRUE(game.buildings.getTasks().empty());
    EXPECT_EQ(game.ownOfType(UnitTypes::Protoss_Nexus).size(), 2u);
}

TEST(LostBuilders, a_terran_builder_killed_while_building_is_replaced_by_one_that_resumes)
{
    Plans game(Races::Terran);
    Building& depot = game.plan(UnitTypes::Terran_Supply_Depot);
    // The bound keeps a failed start from looping for ever; the check after the loop tells the two
    // ways out apart.
    for (int i = 0; i < 400 && depot.status != BuildingStatus::Constructing; ++i) game.step();
    ASSERT_EQ(depot.status, BuildingStatus::Constructing);
    EXPECT_EQ(game.buildings.getPromisedMinerals(), 0);
    // Long enough to be well under way but not finished. A Terran structure stops growing without
    // its SCV, so the task needs a new builder.
    game.run(100);
    const Unit first = depot.builderUnit;
    const Unit structure = depot.buildingUnit;
    game.scenario().kill(arenaUnit(first));
    game.step();
    ASSERT_NE(depot.builderUnit, nullptr);
    EXPECT_NE(depot.builderUnit, first);
    // Work is taken up by a right click on the unfinished structure, not by a second build
    // command, and the click must not be repeated.
    EXPECT_EQ(game.commandsOf(depot.builderUnit, UnitCommandTypes::Right_Click_Unit).size(), 1u);
    game.runUntilDone(1000);
    EXPECT_TRUE(game.buildings.getTasks().empty());
    // The very structure the first SCV began is the one that gets finished.
    EXPECT_TRUE(structure->isCompleted());
    game.run(5);
    for (Unit w : game.ownWorkers()) EXPECT_TRUE(game.roster().hasJob(w, Job::Minerals)) << game.roster().jobLetter(w);
}

TEST(LostBuilders, a_terran_task_whose_structure_dies_gives_its_scv_back)
{
    Plans game(Races::Terran);
    Building& barracks = game.plan(UnitTypes::Terran_Barracks);
    for (int i = 0; i < 400 && barracks.status != BuildingStatus::Constructing; ++i) game.step();
    ASSERT_EQ(barracks.status, BuildingStatus::Constructing);
    const Unit scv = barracks.builderUnit;
    // The structure dies and its SCV lives. The task is dropped, not started again, and the SCV
    // must not be left with a building job that no task stands behind.
    game.scenario().kill(arenaUnit(barracks.buildingUnit));
    game.run(3);
    EXPECT_TRUE(game.buildings.getTasks().empty());
    EXPECT_TRUE(game.roster().hasJob(scv, Job::Minerals)) << game.roster().jobLetter(scv);
}

TEST(CancelledTasks, a_task_cancelled_before_its_start_frees_price_tiles_and_worker)
{
    Plans game(Races::Terran);
    Building& cc = game.plan(UnitTypes::Terran_Command_Center, PlacementHint::Natural);
    game.step();
    ASSERT_EQ(cc.status, BuildingStatus::BuilderAssigned);
    // The builder and the site are copied here, because cancelTask ends the task that cc refers
    // to.
    const Unit scv = cc.builderUnit;
    const TilePosition site = cc.siteTile;
    // The claim includes the two columns of the addon.
    EXPECT_TRUE(BuildingSiteFinder::Instance().isReserved(site.x + 5, site.y));
    game.buildings.cancelTask(cc);
    EXPECT_TRUE(game.buildings.getTasks().empty());
    EXPECT_EQ(game.buildings.getPromisedMinerals(), 0);
    // Covers the whole claim, four columns of the Command Center plus two for the addon and three
    // rows, so a release of the bare building size would fail.
    for (int x = site.x; x < site.x + 6; ++x)
        for (int y = site.y; y < site.y + 3; ++y) EXPECT_FALSE(BuildingSiteFinder::Instance().isReserved(x, y));
    game.run(3);
    EXPECT_TRUE(game.roster().hasJob(scv, Job::Minerals));
}

TEST(TakenSites, a_site_taken_before_the_build_goes_up_is_chosen_anew)
{
    Plans game(Races::Terran);
    Building& depot = game.plan(UnitTypes::Terran_Supply_Depot);
    game.step();
    ASSERT_EQ(depot.status, BuildingStatus::BuilderAssigned);
    const TilePosition first = depot.siteTile;
    // A building of ours appears on the site before the worker gets there.
    game.scenario().place(0, UnitTypes::Terran_Supply_Depot, first);
    game.runUntilDone(1500);
    EXPECT_TRUE(game.buildings.getTasks().empty());
    const auto depots = game.ownOfType(UnitTypes::Terran_Supply_Depot);
    // One depot was placed by the test and one was built by the bot on its new site.
    ASSERT_EQ(depots.size(), 2u);
    EXPECT_NE(depots[1]->getTilePosition(), first);
    EXPECT_EQ(game.buildings.getPromisedMinerals(), 0);
}

TEST(Refineries, two_planned_refineries_never_take_the_same_geyser)
{
    Plans game(Races::Protoss);
    Building& a = game.plan(UnitTypes::Protoss_Assimilator);
    Building& b = game.plan(UnitTypes::Protoss_Assimilator);
    game.step();
    EXPECT_EQ(a.status, BuildingStatus::BuilderAssigned);
    EXPECT_EQ(b.status, BuildingStatus::NoBuilder);   // the only geyser beside our depot is taken
    // Waits for the first Assimilator to start. The second task has no geyser to go to and never
    // retires, so runUntilDone then uses up its whole limit with step checking the reserves
    // throughout.
    for (int i = 0; i < 1000 && a.status != BuildingStatus::Constructing; ++i) game.step();
    game.runUntilDone(800);
    EXPECT_EQ(game.ownOfType(UnitTypes::Protoss_Assimilator).size(), 1u);
    EXPECT_EQ(game.buildCommands[UnitTypes::Protoss_Assimilator], 1);
    ASSERT_EQ(game.buildings.getTasks().size(), 1u);
    EXPECT_EQ(game.buildings.getTasks().front().status, BuildingStatus::NoBuilder);
    // The task still waiting keeps its price reserved, while the finished one holds nothing.
    EXPECT_EQ(game.buildings.getPromisedMinerals(), UnitTypes::Protoss_Assimilator.mineralPrice());
}

// A task with no room anywhere looks at one frame's share of candidate tiles per frame, waits once
// it has looked everywhere, and finds its site soon after room appears.
TEST(NoSite, a_search_without_room_goes_by_slices_waits_and_finds_room_later)
{
    Plans game(Races::Terran);
    BuildingSiteFinder& finder = BuildingSiteFinder::Instance();
    // Claims every tile of the map, so no candidate site can pass.
    finder.claimTiles(Broodwar->mapWidth(), Broodwar->mapHeight(), 0, 0);
    Building& barracks = game.plan(UnitTypes::Terran_Barracks);
    game.step();
    EXPECT_EQ(barracks.status, BuildingStatus::NoBuilder);
    // siteSearchNext is where the next frame's search goes on. After one frame it stands at
    // exactly one share of candidates.
    EXPECT_EQ(barracks.siteSearchNext, std::size_t(BuildingSiteFinder::SiteCandidatesPerFrame));
    // Starts at 1 because one step of the search has already run above.
    int frames = 1;
    // The search sets siteSearchNext back to 0 once it has gone through all candidates, which ends
    // the loop.
    for (; barracks.siteSearchNext != 0 && frames < 200; ++frames) game.step();
    ASSERT_EQ(barracks.siteSearchNext, 0u) << "the search never went through the map";
    // More than five frames shows that the work is really spread out and not done in one long
    // frame.
    EXPECT_GT(frames, 5);
    EXPECT_EQ(barracks.retryFrame, Broodwar->getFrameCount() + BuildingManager::NoSiteRetryFrames);

    finder.releaseTiles(Broodwar->mapWidth(), Broodwar->mapHeight(), 0, 0);
    const int retry = barracks.retryFrame;
    // There is room again from here on, yet the task must keep to its waiting time. The loop ends
    // one frame before the retry, and the next step is the retry itself.
    while (Broodwar->getFrameCount() < retry - 1)
    {
        game.step();
        ASSERT_EQ(barracks.status, BuildingStatus::NoBuilder) << "looked again before its time";
    }
    game.step();
    EXPECT_EQ(barracks.status, BuildingStatus::BuilderAssigned);
    game.runUntilDone(2000);
    EXPECT_EQ(game.ownOfType(UnitTypes::Terran_Barracks).size(), 1u);
}

// Units standing on the natural's depot site: the command is refused, the task lets go of its
// price and looks again only after a while, and the depot goes up once the units have left.
TEST(TakenSites, units_on_a_depot_site_hold_neither_the_money_nor_the_builder_for_ever)
{
    Plans game(Races::Terran);
    const TilePosition natural = Plans::tileOf(InformationManager::Instance().getNaturalBase());
    ASSERT_TRUE(natural.isValid());
    std::vector<Arena::ArenaUnit*> standing;
    // Four medics one tile apart, at x offsets 24, 56, 88 and 120 and y offset 48, stand across
    // the middle of the depot's 128 by 96 pixels.
    for (int i = 0; i < 4; ++i)
        standing.push_back(&game.scenario().placeAt(1, UnitTypes::Terran_Medic,
                                                    Position(natural) + Position(24 + 32 * i, 48)));
    Building& depot = game.plan(UnitTypes::Terran_Command_Center, PlacementHint::Natural);
    int refusals = 0, framesReserved = 0;
    const int frames = 1200;
    for (int i = 0; i < frames; ++i)
    {
        game.step();
        for (const Arena::CommandRecord& c : game.commands())
            if (!c.accepted && c.command.getType() == UnitCommandTypes::Build) ++refusals;
        framesReserved += game.buildings.getPromisedMinerals() > 0 ? 1 : 0;
    }
    EXPECT_GE(refusals, 1);
    // With one refused command per waiting time, the count cannot pass the number of waits that
    // fit into the frames, plus the first try.
    EXPECT_LE(refusals, frames / BuildingManager::NoSiteRetryFrames + 1);
    // The reserve may come back for each new try, but it must be free for more than half of the
    // time.
    EXPECT_LT(framesReserved, frames / 2) << "the price held while the site is refused";
    EXPECT_EQ(depot.status == BuildingStatus::Constructing, false);

    for (Arena::ArenaUnit* u : standing) game.scenario().kill(*u);
    game.runUntilDone(4000);
    const auto depots = game.ownOfType(UnitTypes::Terran_Command_Center);
    ASSERT_EQ(depots.size(), 2u);
    // The task returns to the natural once it is clear; the refusals must not have moved the depot
    // elsewhere.
    EXPECT_EQ(depots[1]->getTilePosition(), natural);
    EXPECT_EQ(game.buildings.getPromisedMinerals(), 0);
}

// The Robotics Facility dies while the Observatory's probe walks to its site: the refused command
// is not given again and again; the task is dropped with its price and the probe goes back.
TEST(LostRequirements, a_task_whose_required_building_died_is_dropped_after_one_refusal)
{
    Plans game(Races::Protoss);
    // The Robotics Facility needs a Pylon's power, so the Pylon comes first and close by.
    game.scenario().place(0, UnitTypes::Protoss_Pylon, {14, 8});
    Arena::ArenaUnit& robo = game.scenario().place(0, UnitTypes::Protoss_Robotics_Facility, {14, 11});
    game.run(2);
    Building& observatory = game.plan(UnitTypes::Protoss_Observatory);
    // Gives the site search up to 20 frames, since it may need more than one.
    for (int i = 0; i < 20 && observatory.status == BuildingStatus::NoBuilder; ++i) game.step();
    ASSERT_EQ(observatory.status, BuildingStatus::BuilderAssigned);
    // Kept apart from the task, which will be gone when the probe's job is checked.
    const Unit probe = observatory.builderUnit;
    game.scenario().kill(robo);
    int refusals = 0;
    for (int i = 0; i < 600 && !game.buildings.getTasks().empty(); ++i)
    {
        game.step();
        for (const Arena::CommandRecord& c : game.commands())
            if (!c.accepted && c.command.getType() == UnitCommandTypes::Build) ++refusals;
    }
    EXPECT_TRUE(game.buildings.getTasks().empty());
    // None is fine as well: the task may notice the loss before the probe arrives. A second
    // refusal would mean that it kept trying.
    EXPECT_LE(refusals, 1);
    EXPECT_EQ(game.buildings.getPromisedMinerals(), 0);
    game.run(3);
    EXPECT_TRUE(game.roster().hasJob(probe, Job::Minerals));
}
