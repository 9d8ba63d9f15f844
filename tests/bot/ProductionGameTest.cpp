// Whole arena games against the passive opponent beyond the opening: Protoss and Terran refill
// their queue by search and keep producing without long supply blocks, a Zerg queue that runs dry
// is refilled by the Zerg planner and never by the search, and the worker scout finds the enemy
// main on maps of two, three and four start locations and steals gas when the opening says so.
#include "OpeningGame.h"

#include "BuildingManager.h"
#include "InformationManager.h"
#include "MapTools.h"
#include "ParseUtils.h"
#include "ScoutManager.h"
#include "WorkerManager.h"

#include <BWTA.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>

using namespace BWAPI;

namespace
{
std::string mapPath(const char* map) { return std::string(BRACKENFOLD_MAPS "/") + map; }

// Counts of our units, taken from side 0 after the game.
struct Counts
{
    int workers = 0, supplyProviders = 0, army = 0, supplyUsed = 0;
};

Counts countsOf(Arena::Match& match)
{
    Counts c;
    match.game(0).activate();
    const Player self = Broodwar->self();
    for (Unit unit : self->getUnits())
    {
        const UnitType type = unit->getType();
        if (type.isWorker())
        {
            ++c.workers;
        }
        else if (type.supplyProvided() > 0 && type.isBuilding())
        {
            ++c.supplyProviders;
        }
        else if (!type.isBuilding() && type.canAttack())
        {
            ++c.army;
        }
    }
    c.supplyUsed = self->supplyUsed();
    return c;
}

struct RefillCase
{
    Race race;
    const char* strategy;
    const char* groupAfter;   // the opening group once the goal rules have run
};

struct SearchRefillTest : ::testing::TestWithParam<RefillCase>
{
};

// The opening is over long before frame 15000; from then on the queue is refilled by search.
TEST_P(SearchRefillTest, keeps_producing_on_searched_plans_until_frame_15000)
{
    OpeningGame::Game game(mapPath("(2)Saltmarsh.txt"), GetParam().race, GetParam().strategy, 15000);
    Counts atOpeningEnd;
    bool counted = false;
    game.play([&] {
        if (!counted && game.watch.openingDone())
        {
            atOpeningEnd = countsOf(*game.match);
            counted = true;
        }
        return false;
    });
    ASSERT_EQ(game.result.framesPlayed, 15000);
    const OpeningGame::Watch& watch = game.watch;
    ASSERT_TRUE(watch.openingDone());
    EXPECT_GE(watch.plansLoaded, 3) << "searched plans loaded after the opening";

    const Counts atEnd = countsOf(*game.match);
    EXPECT_GE(atEnd.workers, atOpeningEnd.workers + 10);
    EXPECT_GE(atEnd.supplyProviders, atOpeningEnd.supplyProviders + 4);
    // A drop that lands fights on in the enemy main, and a Reaver's scarabs come out of the same
    // minerals as the army: the drop opening's army grows by less.
    const int armyGrowth = std::string(GetParam().strategy) == "ReaverDrop" ? 10 : 15;
    EXPECT_GE(atEnd.army, atOpeningEnd.army + armyGrowth);
    EXPECT_GE(atEnd.supplyUsed, 2 * atOpeningEnd.supplyUsed);
    EXPECT_LE(watch.longestSupplyBlockAfterOpening, 300);
    EXPECT_GT(watch.searchFrames, 0);
    EXPECT_EQ(StrategyManager::Instance().currentOpeningGroup(), GetParam().groupAfter);
}

INSTANTIATE_TEST_SUITE_P(Races, SearchRefillTest,
                         ::testing::Values(RefillCase{Races::Protoss, "ReaverDrop", "dragoons"},
                                           RefillCase{Races::Terran, "MarineMedic", "bio"}),
                         [](const auto& c) { return std::string(c.param.strategy); });

// An item that no producer of ours can make holds the queue until the jam rule gives the plan up;
// the searched plan that follows is worked on, not thrown away on its first frame.
TEST(JamRule, a_stuck_opening_is_given_up_and_the_plan_after_it_is_kept)
{
    auto opening = [] {
        BuildOrder order(Races::Protoss);
        order.add(MacroAct(UnitTypes::Protoss_Probe));
        order.add(MacroAct(UnitTypes::Protoss_Carrier));
        order.add(MacroAct(UnitTypes::Protoss_Probe));
        StrategyManager::Instance().registerStrategy("Stuck", StrategyRecord("Stuck", Races::Protoss, "zealots", order));
    };
    OpeningGame::Game game(mapPath("(2)Saltmarsh.txt"), Races::Protoss, "Stuck", 3000, opening);
    int loadFrame = -1;
    int sizeAtLoad = 0;
    int sizeAfterLoad = -1;
    game.play([&] {
        const BuildOrderQueue& queue = ProductionManager::Instance().queue();
        const int frame = Broodwar->getFrameCount();
        if (game.watch.abandonedFrame >= 0 && loadFrame < 0 && !queue.isEmpty())
        {
            loadFrame = frame;
            sizeAtLoad = queue.size();
        }
        else if (loadFrame >= 0 && frame == loadFrame + 1)
        {
            sizeAfterLoad = queue.size();
        }
        return sizeAfterLoad >= 0;
    });
    // No Stargate of ours or planned: the Probe in training is no progress toward the Carrier, so
    // the jam limit counts from the last item made.
    EXPECT_GT(game.watch.abandonedFrame, Config::Macro::ProductionJamFrameLimit);
    EXPECT_LT(game.watch.abandonedFrame, 2000);
    ASSERT_GE(loadFrame, 0) << "no plan after the jam";
    EXPECT_GE(sizeAfterLoad, sizeAtLoad - 1);
}

// An item that needs a building we neither have nor plan waits for nothing that is in production
// (here the Gateway going up): the jam rule gives the plan up once the limit has passed since the
// last item made, not only once everything in production is done.
TEST(JamRule, an_item_whose_requirement_is_missing_does_not_wait_for_what_is_in_production)
{
    auto opening = [] {
        BuildOrder order(Races::Protoss);
        order.add(MacroAct(UnitTypes::Protoss_Pylon));
        order.add(MacroAct(UnitTypes::Protoss_Gateway));
        order.add(MacroAct(UnitTypes::Protoss_Observatory));   // no Robotics Facility, none planned
        order.add(MacroAct(UnitTypes::Protoss_Probe));
        StrategyManager::Instance().registerStrategy("NoRobo", StrategyRecord("NoRobo", Races::Protoss, "zealots", order));
    };
    OpeningGame::Game game(mapPath("(2)Saltmarsh.txt"), Races::Protoss, "NoRobo", 4000, opening);
    game.play([&] { return game.watch.abandonedFrame >= 0; });
    const int gatewayTaken = game.watch.takenFrame[1];
    ASSERT_GE(gatewayTaken, 0);
    ASSERT_GE(game.watch.abandonedFrame, 0) << "the plan was never given up";
    EXPECT_LE(game.watch.abandonedFrame, gatewayTaken + Config::Macro::ProductionJamFrameLimit + 2);
    EXPECT_LT(game.watch.abandonedFrame, gatewayTaken + UnitTypes::Protoss_Gateway.buildTime());
}

// The trick with supply full: an extractor is started, one more drone is made in the slot it
// frees, the extractor is cancelled, and the queue goes on.
TEST(ExtractorTrick, frees_a_supply_slot_for_one_more_drone_and_gives_the_queue_back)
{
    auto opening = [] {
        BuildOrder order(Races::Zerg);
        for (int i = 0; i < 5; ++i)
        {
            order.add(MacroAct(UnitTypes::Zerg_Drone));
        }
        order.add(MacroAct(MacroCommandType::ExtractorTrick));
        order.add(MacroAct(UnitTypes::Zerg_Overlord));
        StrategyManager::Instance().registerStrategy("Trick", StrategyRecord("Trick", Races::Zerg, "zerglings", order));
    };
    OpeningGame::Game game(mapPath("(2)Saltmarsh.txt"), Races::Zerg, "Trick", 6000, opening);
    bool trickRan = false;
    int mostDrones = 0;
    game.play([&] {
        trickRan = trickRan || ProductionManager::Instance().getTrickState() != ExtractorTrickState::None;
        mostDrones = std::max(mostDrones, Broodwar->self()->allUnitCount(UnitTypes::Zerg_Drone));
        return game.watch.openingDone() && ProductionManager::Instance().getTrickState() == ExtractorTrickState::None &&
               Broodwar->self()->allUnitCount(UnitTypes::Zerg_Overlord) >= 2;
    });
    game.match->game(0).activate();
    EXPECT_TRUE(trickRan);
    EXPECT_TRUE(game.watch.openingDone());
    EXPECT_EQ(mostDrones, 10) << "nine drones fill the supply; the trick makes a tenth";
    EXPECT_EQ(Broodwar->self()->allUnitCount(UnitTypes::Zerg_Extractor), 0);
    EXPECT_GE(Broodwar->self()->allUnitCount(UnitTypes::Zerg_Overlord), 2);
    EXPECT_EQ(ProductionManager::Instance().getTrickState(), ExtractorTrickState::None);
}

TEST(ZergRefill, a_queue_that_runs_dry_is_refilled_by_the_planner_and_no_search_starts)
{
    OpeningGame::Game game(mapPath("(2)Saltmarsh.txt"), Races::Zerg, "9PoolSpeed", 7000);
    game.play();
    ASSERT_TRUE(game.watch.openingDone());
    game.match->game(0).activate();
    EXPECT_FALSE(ProductionManager::Instance().queue().isEmpty());
    EXPECT_GE(game.watch.plansLoaded, 1);
    EXPECT_TRUE(ProductionManager::Instance().hasLeftBook());
    EXPECT_EQ(ZARNManager::Instance().getStatus(), "No Searches");
}

// A short opening of our own that scouts at once (and, when asked, steals gas), registered after
// the module's start.
void registerScoutingOpening(Race race, bool stealGas)
{
    BuildOrder order(race);
    order.add(MacroAct(race.getWorker()));
    order.add(MacroAct(MacroCommandType::Scout));
    if (stealGas)
    {
        order.add(MacroAct(MacroCommandType::StealGas));
    }
    for (int i = 0; i < 4; ++i)
    {
        order.add(MacroAct(race.getWorker()));
    }
    StrategyManager::Instance().registerStrategy("ScoutTest", StrategyRecord("ScoutTest", race, "zealots", order));
}

BWTA::BaseLocation* enemyStart(Arena::Match& match)
{
    match.game(0).activate();
    const TilePosition tile = match.world().player(1).startLocation;
    for (BWTA::BaseLocation* base : BWTA::getStartLocations())
    {
        if (base->getTilePosition() == tile)
        {
            return base;
        }
    }
    return nullptr;
}

struct ScoutTest : ::testing::TestWithParam<const char*>
{
};

// The seed places the enemy on a start location that the scout has to find by exploring.
TEST_P(ScoutTest, the_scout_finds_the_enemy_main_and_circles_it)
{
    OpeningGame::Game game(mapPath(GetParam()), Races::Protoss, "ScoutTest", 8000,
                           [] { registerScoutingOpening(Races::Protoss, false); }, 3);
    int foundFrame = -1;
    bool insideEnemyMain = false;
    game.play([&] {
        game.match->game(0).activate();
        ScoutManager& scout = ScoutManager::Instance();
        if (foundFrame < 0 && InformationManager::Instance().getEnemyMainBase())
        {
            foundFrame = Broodwar->getFrameCount();
        }
        insideEnemyMain = insideEnemyMain || scout.getScoutState() == "Following perimeter" ||
                          scout.getScoutState() == "Harass enemy worker";
        return insideEnemyMain && !scout.getEnemyRegionVertices().empty();
    });
    game.match->game(0).activate();
    ASSERT_GE(foundFrame, 0) << "enemy main never known";
    EXPECT_EQ(InformationManager::Instance().getEnemyMainBase(), enemyStart(*game.match));
    EXPECT_TRUE(insideEnemyMain) << ScoutManager::Instance().getScoutState();
    EXPECT_GE(ScoutManager::Instance().getEnemyRegionVertices().size(), 8u);
}

INSTANTIATE_TEST_SUITE_P(ShippedMaps, ScoutTest,
                         ::testing::Values("(2)Saltmarsh.txt", "(3)Thornfield.txt", "(4)Hollowmere.txt"),
                         [](const auto& c) { return std::string(1, c.param[1]) + "_players"; });

struct GasStealTest : ::testing::TestWithParam<Race>
{
};

TEST_P(GasStealTest, the_scout_builds_our_refinery_on_the_enemy_main_geyser)
{
    const Race race = GetParam();
    OpeningGame::Game game(mapPath("(4)Hollowmere.txt"), race, "ScoutTest", 9000,
                           [race] { registerScoutingOpening(race, true); }, 3);
    Unit stolen = nullptr;
    game.play([&] {
        const BWTA::BaseLocation* enemyMain = enemyStart(*game.match);
        for (Unit unit : Broodwar->self()->getUnits())
        {
            if (unit->getType().isRefinery() && enemyMain && !enemyMain->getGeysers().empty() &&
                unit->getTilePosition() == (*enemyMain->getGeysers().begin())->getInitialTilePosition())
            {
                stolen = unit;
            }
        }
        // A probe or an SCV is let go once its refinery stands; a drone became the refinery.
        return stolen != nullptr && (race == Races::Zerg || stolen->isCompleted());
    });
    game.match->game(0).activate();
    EXPECT_EQ(ScoutManager::Instance().getGasStealState(), "Stealing gas");
    ASSERT_NE(stolen, nullptr) << "no refinery of ours on the enemy's geyser";
    EXPECT_EQ(stolen->getPlayer(), game.match->game(0).self());
    if (race != Races::Zerg)
    {
        // The builder goes back to scouting, not to the minerals.
        const Unit scout = ScoutManager::Instance().getScout();
        ASSERT_NE(scout, nullptr);
        EXPECT_TRUE(scout->exists());
        EXPECT_TRUE(WorkerManager::Instance().holdsAsScout(scout));
    }
}

INSTANTIATE_TEST_SUITE_P(Races, GasStealTest, ::testing::Values(Races::Protoss, Races::Terran, Races::Zerg),
                         [](const auto& c) { return c.param.getName(); });
// The enemy has its refinery on the geyser already: the steal is given up with no build command
// refused again and again and nothing reserved, and the scout goes on circling the enemy main.
TEST(GasSteal, a_taken_geyser_is_not_stolen_and_the_scout_goes_on_scouting)
{
    OpeningGame::Game game(mapPath("(4)Hollowmere.txt"), Races::Protoss, "ScoutTest", 9000,
                           [] { registerScoutingOpening(Races::Protoss, true); }, 3);
    int refused = 0;
    int circling = 0;
    bool taken = false;
    game.play([&] {
        if (!taken)
        {
            // On the first frame the enemy's geyser becomes its refinery.
            const TilePosition enemy = game.match->world().player(1).startLocation;
            for (Arena::ArenaUnit* u : game.match->world().units())
            {
                const TilePosition t = u->trueTilePosition();
                if (u->state().type == UnitTypes::Resource_Vespene_Geyser && std::abs(t.x - enemy.x) < 12 &&
                    std::abs(t.y - enemy.y) < 12)
                {
                    game.match->world().changeOwner(*u, 1);
                    game.match->world().morphUnit(*u, UnitTypes::Terran_Refinery);
                    taken = true;
                }
            }
        }
        for (const Arena::CommandRecord& c : game.match->world().record(0).at(Broodwar->getFrameCount()).commands)
            if (!c.accepted && c.command.getType() == UnitCommandTypes::Build) ++refused;
        const std::string state = ScoutManager::Instance().getScoutState();
        circling += state == "Following perimeter" || state == "Harass enemy worker" ? 1 : 0;
        return Broodwar->getFrameCount() >= 6000;
    });
    game.match->game(0).activate();
    ASSERT_TRUE(taken);
    EXPECT_LE(refused, 1);
    EXPECT_GT(circling, 1000) << ScoutManager::Instance().getScoutState();
    const Unit scout = ScoutManager::Instance().getScout();
    ASSERT_NE(scout, nullptr);
    EXPECT_TRUE(WorkerManager::Instance().holdsAsScout(scout));
    EXPECT_EQ(BuildingManager::Instance().getPromisedMinerals(), 0);
    EXPECT_NE(ScoutManager::Instance().getGasStealState(), "Stealing gas");
}

}

// A Terran opening: each building is made by the worker sent ahead to its site, with one accepted
// build command, on the site predicted for it; and a worker that waits at its spot is not told
// again and again to go there.
TEST(SentAhead, the_worker_sent_ahead_builds_on_the_predicted_site_with_one_command)
{
    OpeningGame::Game game(mapPath("(2)Saltmarsh.txt"), Races::Terran, "MarineMedic", 5000);
    std::map<TilePosition, int> commandsAt;
    int builds = 0, byMover = 0, nearPredicted = 0;
    std::map<Unit, Position> movers;   // workers sent ahead on the frame before, with their targets
    std::map<Unit, Position> lastMove;
    int repeatedMoves = 0;
    game.play([&] {
        const WorkerRoster& roster = WorkerManager::Instance().roster();
        std::map<Unit, Position> moves;
        for (const Arena::CommandRecord& c : game.match->world().record(0).at(Broodwar->getFrameCount()).commands)
        {
            const UnitCommand& command = c.command;
            if (!c.accepted)
                continue;
            const Unit unit = command.getUnit();
            if (command.getType() == UnitCommandTypes::Build)
            {
                ++builds;
                ++commandsAt[command.getTargetTilePosition()];
                if (const auto mover = movers.find(unit); mover != movers.end())
                {
                    ++byMover;
                    // The target is the middle of the predicted footprint.
                    const UnitType type = command.getUnitType();
                    const TilePosition predicted((mover->second.x - type.tileWidth() / 2 * 32) / 32,
                                                 (mover->second.y - type.tileHeight() / 2 * 32) / 32);
                    // A unit passing by (its box, now that units occupy space) may shift the site by
                    // up to two tiles, not by the worker's own place.
                    const TilePosition built = command.getTargetTilePosition();
                    if (std::abs(built.x - predicted.x) <= 2 && std::abs(built.y - predicted.y) <= 2) ++nearPredicted;
                }
            }
            if (command.getType() == UnitCommandTypes::Move)
            {
                moves[unit] = command.getTargetPosition();
                const auto before = lastMove.find(unit);
                if (before != lastMove.end() && before->second == command.getTargetPosition() &&
                    unit->getDistance(command.getTargetPosition()) < 32)
                    ++repeatedMoves;
            }
        }
        lastMove = moves;
        movers.clear();
        for (Unit w : roster.getWorkers())
            if (const WorkerMoveOrder* order = roster.moveOrderOf(w)) movers[w] = order->target;
        return false;
    });
    ASSERT_GE(builds, 5);
    for (const auto& [tile, count] : commandsAt)
        EXPECT_EQ(count, 1) << "build commands for the site at " << tile.x << "," << tile.y;
    EXPECT_GE(byMover, builds - 1) << "builds by the worker sent ahead, of " << builds;
    EXPECT_EQ(nearPredicted, byMover);
    EXPECT_EQ(repeatedMoves, 0);
}
