// The combat commander on shipped maps with the whole frame loop running (production held by a
// waiting opening): base defence per region with its counts, static defence and worker pulls, the
// scout chaser, bunkers, scans, doomed buildings, and where aggression sends the attack squads.
#include "CombatCommander.h"
#include "Config.h"
#include "EconomyGame.h"
#include "FrameCommander.h"
#include "InformationManager.h"
#include "ProductionManager.h"
#include "WaitingPlan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace BWAPI;
using Job = WorkerRoster::Job;

namespace
{
using namespace EconomyMap;
const std::string Saltmarsh = "maps/(2)Saltmarsh.txt";

Arena::ArenaUnit& arenaUnit(Unit unit) { return *static_cast<Arena::ArenaUnit*>(unit); }

struct CombatGame : EconomyGame
{
    CombatGame(Race ours, Race theirs, const std::string& map = Hollowmere, TilePosition home = Home,
               TilePosition away = Away)
        : EconomyGame(map, ours, home, away, theirs)
    {
        Config::Macro::ProductionJamFrameLimit = 1000000;
        WaitingPlan::choose(ours);
        loop = [] { FrameCommander::Instance().update(); };
    }

    CombatCommander& commander() { return CombatCommander::Instance(); }
    SquadData& squads() { return commander().squadData(); }
    const Unitset& members(const std::string& name) { return squads().getSquad(name).getUnits(); }
    static std::string defenseName(BWTA::Region* region)
    {
        return "Base Defense " + std::to_string(region->getCenter().x) + " " + std::to_string(region->getCenter().y);
    }
    // The frames up to and including the next one on which squads are filled (remainder 1 of 8).
    void runToPass()
    {
        do
        {
            run(1);
        } while (world().frame() % 8 != 1);
    }
    Arena::ArenaUnit& ours(UnitType type, Position at) { return scenario().placeAt(0, type, at); }
    Arena::ArenaUnit& theirs(UnitType type, Position at) { return scenario().placeAt(1, type, at); }
    std::vector<Unit> army(UnitType type, int count, Position at)
    {
        std::vector<Unit> out;
        for (int i = 0; i < count; ++i) out.push_back(&ours(type, at + Position(24 * (i % 4), 24 * (i / 4))));
        return out;
    }
    Unit naturalPylon()
    {
        const TilePosition natural = InformationManager::Instance().getNaturalBase()->getTilePosition();
        return &scenario().place(0, UnitTypes::Protoss_Pylon, natural + TilePosition(0, 5));
    }
};

BWTA::Region* regionAt(Position p) { return BWTA::getRegion(TilePosition(p)); }
}

// ---- Base defence ----

struct DefenceCase
{
    const char* name;
    UnitType enemy;
    int enemies;
    bool cannon;
    int zealotsTaken;
    int dragoonsTaken;
};
void PrintTo(const DefenceCase& c, std::ostream* out) { *out << c.name; }

struct BaseDefenceCounts : ::testing::TestWithParam<DefenceCase>
{
};

// Our natural holds a pylon (so the region is ours) and, in some cases, a powered cannon. Two
// defenders answer each enemy; a cannon stands for three air or four ground defenders; only units
// that can hit the enemy are taken, the nearest first.
TEST_P(BaseDefenceCounts, two_defenders_per_enemy_less_the_static_defence)
{
    const DefenceCase c = GetParam();
    CombatGame game(Races::Protoss, Races::Zerg);
    const Unit pylon = game.naturalPylon();
    if (c.cannon) game.scenario().place(0, UnitTypes::Protoss_Photon_Cannon, pylon->getTilePosition() + TilePosition(3, 0));
    const Position front = pylon->getPosition() + Position(0, 96);
    for (int i = 0; i < c.enemies; ++i) game.theirs(c.enemy, front + Position(20 * i, 0));
    game.army(UnitTypes::Protoss_Zealot, 8, Position(Home) + Position(300, 200));
    game.army(UnitTypes::Protoss_Dragoon, 8, Position(Home) + Position(100, 300));   // farther off
    game.start();
    game.runToPass();

    const std::string name = CombatGame::defenseName(regionAt(pylon->getPosition()));
    const bool staffed = c.zealotsTaken + c.dragoonsTaken > 0;
    ASSERT_EQ(game.squads().squadExists(name), true);
    const Squad& squad = game.squads().getSquad(name);
    EXPECT_EQ(squad.getPriority(), 3u);
    EXPECT_EQ(squad.getSquadOrder().getStatus(), "Defend region");
    const Unitset& taken = squad.getUnits();
    EXPECT_EQ(std::count_if(taken.begin(), taken.end(), [](Unit u) { return u->getType() == UnitTypes::Protoss_Zealot; }),
              c.zealotsTaken);
    EXPECT_EQ(std::count_if(taken.begin(), taken.end(), [](Unit u) { return u->getType() == UnitTypes::Protoss_Dragoon; }),
              c.dragoonsTaken);
    // The rest went to the attack squad.
    EXPECT_EQ(game.members("MainAttack").size(), 16u - taken.size());
    if (!staffed) return;

    // Once the region is clear the squad is emptied and its units attack again.
    for (Unit enemy : Broodwar->enemy()->getUnits())
        if (!enemy->getType().isBuilding() && !enemy->getType().isWorker()) game.scenario().kill(arenaUnit(enemy));
    game.runToPass();
    EXPECT_TRUE(game.members(name).empty());
    EXPECT_EQ(game.members("MainAttack").size(), 16u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BaseDefenceCounts,
    ::testing::Values(DefenceCase{"three_zerglings", UnitTypes::Zerg_Zergling, 3, false, 6, 0},
                      DefenceCase{"three_zerglings_and_a_cannon", UnitTypes::Zerg_Zergling, 3, true, 2, 0},
                      DefenceCase{"two_mutalisks", UnitTypes::Zerg_Mutalisk, 2, false, 0, 4},
                      DefenceCase{"two_mutalisks_and_a_cannon", UnitTypes::Zerg_Mutalisk, 2, true, 0, 1},
                      DefenceCase{"one_mutalisk_and_a_cannon", UnitTypes::Zerg_Mutalisk, 1, true, 0, 0}),
    [](const auto& p) { return std::string(p.param.name); });

// Each own region with enemies gets its own squad; a lone worker among them does not count.
TEST(BaseDefence, one_squad_per_attacked_region_and_a_lone_worker_is_left_out)
{
    CombatGame game(Races::Protoss, Races::Zerg);
    const Unit pylon = game.naturalPylon();
    game.theirs(UnitTypes::Zerg_Zergling, pylon->getPosition() + Position(0, 96));
    game.theirs(UnitTypes::Zerg_Drone, pylon->getPosition() + Position(40, 96));
    const Position mainSpot = Position(Home) + Position(200, 250);
    game.theirs(UnitTypes::Zerg_Zergling, mainSpot);
    game.theirs(UnitTypes::Zerg_Zergling, mainSpot + Position(20, 0));
    game.army(UnitTypes::Protoss_Zealot, 8, Position(Home) + Position(300, 150));
    game.start();
    game.runToPass();

    EXPECT_EQ(game.members(CombatGame::defenseName(regionAt(pylon->getPosition()))).size(), 2u);
    EXPECT_EQ(game.members(CombatGame::defenseName(regionAt(mainSpot))).size(), 4u);
}

// An enemy inside a large region but beyond 800 of its centre: the squad made for it keeps its
// defenders from pass to pass, and its order reaches the enemy.
TEST(BaseDefence, a_large_region_is_defended_beyond_the_standard_radius)
{
    CombatGame game(Races::Protoss, Races::Zerg);
    // Our pylon at the base on the west edge of the big middle region.
    const Unit pylon = &game.scenario().place(0, UnitTypes::Protoss_Pylon, TilePosition(11, 41));
    BWTA::Region* region = regionAt(pylon->getPosition());
    const Position enemyAt = pylon->getPosition() + Position(0, -80);
    ASSERT_EQ(regionAt(enemyAt), region);
    ASSERT_GT(enemyAt.getDistance(region->getCenter()), 800);
    game.theirs(UnitTypes::Zerg_Zergling, enemyAt);
    game.army(UnitTypes::Protoss_Zealot, 4, Position(Home) + Position(300, 150));
    game.start();
    game.runToPass();

    const std::string name = CombatGame::defenseName(region);
    EXPECT_EQ(game.members(name).size(), 2u);
    const SquadDirective& order = game.squads().getSquad(name).getSquadOrder();
    EXPECT_EQ(order.getPosition(), region->getCenter());
    EXPECT_GT(order.getRadius(), int(enemyAt.getDistance(region->getCenter())));
    const Unitset first = game.members(name);
    game.runToPass();
    EXPECT_EQ(game.members(name), first);
}

struct PullCase
{
    const char* name;
    bool setting;
    UnitType enemy;
    int enemies;
    bool zealot;   // one combat unit of ours
    int workersTaken;
};
void PrintTo(const PullCase& c, std::ostream* out) { *out << c.name; }

struct WorkerPull : ::testing::TestWithParam<PullCase>
{
};

// With WorkersDefendRush, zerglings at our main with no static defence, or an enemy building near
// it before we own a combat unit, pull workers: two per enemy, and only free ones (the scout and a
// builder, nearest of all, keep their jobs).
TEST_P(WorkerPull, workers_are_pulled_only_when_the_rules_say_and_only_free_ones)
{
    const PullCase c = GetParam();
    Config::Micro::WorkersDefendRush = c.setting;
    CombatGame game(Races::Protoss, c.enemy.getRace());
    game.start();
    game.run(3);
    const Position main = InformationManager::Instance().getOwnMainBase()->getPosition();
    const Unit scout = &game.ours(UnitTypes::Protoss_Probe, main + Position(0, 120));
    const Unit builder = &game.ours(UnitTypes::Protoss_Probe, main + Position(20, 120));
    if (c.zealot) game.ours(UnitTypes::Protoss_Zealot, main + Position(0, -150));
    game.run(1);
    WorkerManager::Instance().markAsScout(scout);
    game.roster().assignBuildJob(builder, UnitTypes::Protoss_Pylon);
    for (int i = 0; i < c.enemies; ++i) game.theirs(c.enemy, main + Position(40 * i, 170));
    game.runToPass();

    const std::string name = CombatGame::defenseName(regionAt(main));
    ASSERT_TRUE(game.squads().squadExists(name));
    const Unitset& taken = game.members(name);
    const auto workers = std::count_if(taken.begin(), taken.end(), [](Unit u) { return u->getType().isWorker(); });
    EXPECT_EQ(workers, c.workersTaken);
    for (Unit unit : taken)
    {
        if (unit->getType().isWorker())
        {
            EXPECT_TRUE(game.roster().hasJob(unit, Job::Combat));
        }
    }
    EXPECT_EQ(taken.size(), std::size_t(c.workersTaken + (c.zealot ? 1 : 0)));
    EXPECT_TRUE(game.roster().hasJob(scout, Job::Scout));
    EXPECT_TRUE(game.roster().hasJob(builder, Job::Build));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorkerPull,
    ::testing::Values(PullCase{"zerglings", true, UnitTypes::Zerg_Zergling, 3, false, 4},   // six wanted, four free
                      PullCase{"zerglings_without_the_setting", false, UnitTypes::Zerg_Zergling, 3, false, 0},
                      PullCase{"a_proxy_pylon", true, UnitTypes::Protoss_Pylon, 1, false, 2},
                      PullCase{"a_proxy_pylon_once_we_have_an_army", true, UnitTypes::Protoss_Pylon, 1, true, 0}),
    [](const auto& p) { return std::string(p.param.name); });

// ---- The scout chaser ----

// A lone enemy worker in our main brings one free worker of ours after it, which stays on it from
// pass to pass even where the worker is beyond the squad's radius of our start; a second enemy
// unit in the main ends the chase and the worker goes back to work.
TEST(ScoutDefence, a_lone_enemy_worker_is_chased_by_one_worker_until_more_enemies_come)
{
    CombatGame game(Races::Protoss, Races::Protoss);
    game.start();
    game.run(3);
    const Position main = InformationManager::Instance().getOwnMainBase()->getPosition();
    const Position far = Position(Home) + Position(500, 420);
    ASSERT_EQ(regionAt(far), regionAt(main));
    ASSERT_GT(far.getDistance(Position(Home)), Config::Micro::ScoutDefenseRadius);
    game.ours(UnitTypes::Protoss_Probe, far + Position(-60, 0));   // a free worker near it
    Arena::ArenaUnit& probe = game.theirs(UnitTypes::Protoss_Probe, far);
    game.runToPass();

    const Unitset chasers = game.members("ScoutDefense");
    ASSERT_EQ(chasers.size(), 1u);
    const Unit chaser = *chasers.begin();
    EXPECT_TRUE(chaser->getType().isWorker());
    EXPECT_TRUE(game.roster().hasJob(chaser, Job::Combat));
    EXPECT_EQ(game.squads().getSquad("ScoutDefense").getSquadOrder().getStatus(), "Get the scout");
    game.scenario().teleport(probe, far);
    game.runToPass();
    EXPECT_EQ(game.members("ScoutDefense"), chasers);
    EXPECT_TRUE(game.roster().hasJob(chaser, Job::Combat));

    game.theirs(UnitTypes::Protoss_Zealot, main + Position(0, 200));
    game.runToPass();
    EXPECT_TRUE(game.members("ScoutDefense").empty());
    EXPECT_FALSE(game.roster().hasJob(chaser, Job::Combat));
}

// ---- Bunkers ----

namespace
{
struct BunkerGame : CombatGame
{
    Unit bunker;
    std::vector<Unit> marines;

    BunkerGame() : CombatGame(Races::Terran, Races::Zerg)
    {
        // On the west edge of our main, with room for the enemies to the east on the same level.
        bunker = &scenario().place(0, UnitTypes::Terran_Bunker, TilePosition(2, 16));
        // Sight over where the enemies will stand.
        scenario().placeAt(0, UnitTypes::Terran_Supply_Depot, bunker->getPosition() + Position(420, 80));
        marines = army(UnitTypes::Terran_Marine, 5, bunker->getPosition() + Position(40, 120));
        start();
    }
    // The commands of the frame given to the unit, of any type.
    std::vector<Arena::CommandRecord> commandsTo(Unit unit)
    {
        std::vector<Arena::CommandRecord> out;
        for (const Arena::CommandRecord& c : commands())
            if (c.command.getUnit() == unit) out.push_back(c);
        return out;
    }
};
}

// An enemy within 384 of the bunker: marines board it, one a frame, each by a Load command of its
// own and no other command that frame; a marine boarding or aboard is not sent again, and only
// four fit. Once no enemy is near, the bunker unloads, once.
TEST(Bunkers, marines_board_while_enemies_are_near_and_leave_when_none_is)
{
    BunkerGame game;
    Arena::ArenaUnit& ling = game.theirs(UnitTypes::Zerg_Zergling, game.bunker->getPosition() + Position(300, 0));
    std::map<Unit, int> loads;
    for (int i = 0; i < 120; ++i)
    {
        game.scenario().teleport(ling, game.bunker->getPosition() + Position(300, 0));
        ling.state().hitPoints = 35;
        game.run(1);
        int loadsThisFrame = 0;
        for (Unit marine : game.marines)
        {
            const auto given = game.commandsTo(marine);
            const bool load = std::any_of(given.begin(), given.end(),
                                          [](const auto& c) { return c.command.getType() == UnitCommandTypes::Load; });
            if (!load) continue;
            ++loadsThisFrame;
            ++loads[marine];
            EXPECT_EQ(given.size(), 1u) << "frame " << game.world().frame();
            EXPECT_EQ(given.front().command.getTarget(), game.bunker);
        }
        EXPECT_LE(loadsThisFrame, 1);
    }
    EXPECT_EQ(game.bunker->getLoadedUnits().size(), 4u);
    EXPECT_EQ(loads.size(), 4u);
    for (const auto& [marine, count] : loads) EXPECT_EQ(count, 1) << marine->getID();
    EXPECT_TRUE(game.commandsOf(game.bunker, UnitCommandTypes::Unload_All).empty());

    // A mutalisk at 500 keeps the marines in; with nothing near they leave, with one command.
    game.scenario().kill(ling);
    Arena::ArenaUnit& muta = game.theirs(UnitTypes::Zerg_Mutalisk, game.bunker->getPosition() + Position(500, 0));
    for (int i = 0; i < 30; ++i)
    {
        game.scenario().teleport(muta, game.bunker->getPosition() + Position(500, 0));
        muta.state().hitPoints = 120;
        game.run(1);
        EXPECT_TRUE(game.commandsOf(game.bunker, UnitCommandTypes::Unload_All).empty());
    }
    EXPECT_EQ(game.bunker->getLoadedUnits().size(), 4u);
    game.scenario().kill(muta);
    int unloads = 0;
    for (int i = 0; i < 60; ++i)
    {
        game.run(1);
        unloads += int(game.commandsOf(game.bunker, UnitCommandTypes::Unload_All).size());
    }
    EXPECT_EQ(unloads, 1);
    EXPECT_TRUE(game.bunker->getLoadedUnits().empty());
}

// ---- Scans ----

// A cloaked Dark Templar by our marines is scanned from the Comsat Station, on a scan frame.
TEST(Scans, a_cloaked_attacker_is_scanned_with_a_comsat_station)
{
    CombatGame game(Races::Terran, Races::Protoss);
    Arena::ArenaUnit& comsat = game.scenario().place(0, UnitTypes::Terran_Comsat_Station, Home + TilePosition(4, 1));
    comsat.state().energy = 50;
    const Position spot = Position(Home) + Position(300, 300);
    game.army(UnitTypes::Terran_Marine, 2, spot);
    Arena::ArenaUnit& templar = game.theirs(UnitTypes::Protoss_Dark_Templar, spot + Position(60, 0));
    game.start();
    int scanFrame = -1;
    Position scannedAt;
    for (int i = 0; i < 8 && scanFrame < 0; ++i)
    {
        game.run(1);
        for (const Arena::CommandRecord& c : game.commands())
            if (c.command.getType() == UnitCommandTypes::Use_Tech_Position && c.command.getUnit() == &comsat)
            {
                scanFrame = game.world().frame();
                scannedAt = c.command.getTargetPosition();
                EXPECT_EQ(c.command.getExtra(), TechTypes::Scanner_Sweep.getID());
            }
    }
    ASSERT_GE(scanFrame, 0) << "no scan";
    EXPECT_EQ(scanFrame % 4, 2);
    EXPECT_LT(scannedAt.getDistance(templar.getPosition()), 32);
}

// ---- Doomed buildings ----

struct DoomedBuilding : ::testing::TestWithParam<int>
{
};

// A building under construction and under attack is cancelled below 30 hit points.
TEST_P(DoomedBuilding, a_building_under_attack_is_cancelled_below_30_hit_points)
{
    const int hitPoints = GetParam();
    CombatGame game(Races::Protoss, Races::Zerg);
    Arena::ArenaUnit& gateway = game.scenario().place(0, UnitTypes::Protoss_Gateway, Home + TilePosition(6, 8), false);
    game.start();
    game.driver->advance();
    gateway.state().hitPoints = hitPoints;
    gateway.state().lastDamageFrame = game.world().frame();
    game.frame();
    EXPECT_EQ(game.commandsOf(&gateway, UnitCommandTypes::Cancel_Construction).size(), hitPoints < 30 ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(HitPoints, DoomedBuilding, ::testing::Values(29, 30));

// ---- Aggression ----

struct AggressionCase
{
    const char* name;
    std::vector<MacroCommandType> opening;
    bool leaveBook;
    bool toEnemy;
};
void PrintTo(const AggressionCase& c, std::ostream* out) { *out << c.name; }

struct Aggression : ::testing::TestWithParam<AggressionCase>
{
};

// The attack squad holds at our natural (a Nexus of ours) after "go defensive" and goes at the
// enemy main after "go aggressive" or once the opening book is left.
TEST_P(Aggression, go_defensive_holds_the_army_at_the_natural_and_go_aggressive_sends_it_at_the_enemy)
{
    const AggressionCase c = GetParam();
    CombatGame game(Races::Protoss, Races::Terran, Saltmarsh, {7, 7}, {117, 118});
    BuildOrder opening(Races::Protoss);
    for (MacroCommandType command : c.opening) opening.add(MacroAct(command));
    opening.add(TechTypes::Psionic_Storm);   // waits for ever
    StrategyManager::Instance().registerStrategy("Held", StrategyRecord("Held", Races::Protoss, "", opening));
    Config::Strategy::ChosenStrategy = "Held";

    BWTA::BaseLocation* natural = InformationManager::Instance().getNaturalBase();
    ASSERT_NE(natural, nullptr);
    game.scenario().place(0, UnitTypes::Protoss_Nexus, natural->getTilePosition());
    const std::vector<Unit> zealots = game.army(UnitTypes::Protoss_Zealot, 4, Position(Home) + Position(300, 200));
    game.start();
    game.run(100);
    if (c.leaveBook) ProductionManager::Instance().leaveBook();
    game.run(300);

    BWTA::BaseLocation* enemyMain = InformationManager::Instance().getEnemyMainBase();
    ASSERT_NE(enemyMain, nullptr);
    const Position target = game.squads().getSquad("MainAttack").getSquadOrder().getPosition();
    EXPECT_EQ(target, c.toEnemy ? enemyMain->getPosition() : natural->getPosition());
    EXPECT_EQ(game.commander().isAggressive(), c.toEnemy);
    EXPECT_EQ(game.members("MainAttack").size(), 4u);
    if (!c.toEnemy)
    {
        for (Unit z : zealots) EXPECT_LT(z->getDistance(natural->getPosition()), 250) << z->getID();
        return;
    }
    // On the way: every zealot nearer the enemy main than it started.
    const int startDistance = (Position(Home) + Position(300, 200)).getApproxDistance(enemyMain->getPosition());
    for (Unit z : zealots) EXPECT_LT(z->getDistance(enemyMain->getPosition()), startDistance - 400) << z->getID();
}

INSTANTIATE_TEST_SUITE_P(
    Commands, Aggression,
    ::testing::Values(AggressionCase{"go_defensive", {MacroCommandType::Defensive}, false, false},
                      AggressionCase{"go_defensive_then_aggressive",
                                     {MacroCommandType::Defensive, MacroCommandType::Aggressive}, false, true},
                      AggressionCase{"go_defensive_then_leave_the_book", {MacroCommandType::Defensive}, true, true}),
    [](const auto& p) { return std::string(p.param.name); });

// The Terran goal rules: the "anti-rush" group holds the army back until ten marines stand, and
// turns it loose when the group becomes "bio".
TEST(TerranGoalAggression, anti_rush_holds_the_army_back_until_ten_marines)
{
    CombatGame game(Races::Terran, Races::Zerg);
    game.start();
    StrategyManager& strategy = StrategyManager::Instance();
    strategy.currentOpeningGroup() = "anti-rush";
    strategy.terranGoal();
    EXPECT_FALSE(game.commander().isAggressive());
    game.army(UnitTypes::Terran_Marine, 10, Position(Home) + Position(300, 200));
    game.run(1);
    strategy.terranGoal();
    EXPECT_EQ(strategy.currentOpeningGroup(), "bio");
    EXPECT_TRUE(game.commander().isAggressive());
}

// Out of the book, the "anti-rush" posture lasts through the replanning: the frames on which the
// queue is empty while a plan is searched (each of which leaves the book again) do not turn the
// army loose, and the attack squad keeps holding at home.
TEST(TerranGoalAggression, anti_rush_posture_outlasts_the_replanning)
{
    CombatGame game(Races::Terran, Races::Zerg);
    game.army(UnitTypes::Terran_Marine, 3, Position(Home) + Position(300, 200));
    game.start();
    game.run(50);
    StrategyManager::Instance().currentOpeningGroup() = "anti-rush";
    ProductionManager::Instance().leaveBook();
    for (int frame = 0; frame < 400; ++frame)
    {
        game.run(1);
        ASSERT_FALSE(game.commander().isAggressive()) << "after " << frame + 1 << " frames";
    }
    const Position home = InformationManager::Instance().getOwnMainBase()->getPosition();
    EXPECT_EQ(game.squads().getSquad("MainAttack").getSquadOrder().getPosition(), home);
    EXPECT_EQ(StrategyManager::Instance().currentOpeningGroup(), "anti-rush");
}

// ---- Survey and drop squads ----

// Zerg against Protoss: one overlord of the Idle squad joins Survey in the first frames and flies
// to the enemy's start.
TEST(SurveySquad, one_overlord_flies_to_the_enemy_start)
{
    CombatGame game(Races::Zerg, Races::Protoss, Saltmarsh, {7, 7}, {117, 118});
    game.start();
    game.run(1);
    ASSERT_TRUE(game.squads().squadExists("Survey"));
    const Unitset surveyors = game.members("Survey");
    ASSERT_EQ(surveyors.size(), 1u);
    const Unit overlord = *surveyors.begin();
    EXPECT_EQ(overlord->getType(), UnitTypes::Zerg_Overlord);
    const SquadDirective& order = game.squads().getSquad("Survey").getSquadOrder();
    EXPECT_EQ(order.getStatus(), "Get the surveyors");
    EXPECT_EQ(order.getPosition(), InformationManager::Instance().getEnemyMainBase()->getPosition());
    game.run(30);
    EXPECT_EQ(game.members("Survey"), surveyors);
    EXPECT_EQ(overlord->getTargetPosition(), order.getPosition());
}

// A drop opening: the Drop squad gathers a shuttle and Dark Templar up to the shuttle's room (2
// each of 8), then loads them ("Load up") and, once all are aboard, flies to the enemy main
// ("Go drop!", radius 300).
TEST(DropSquad, gathers_a_full_load_then_loads_and_flies_to_the_enemy_main)
{
    CombatGame game(Races::Protoss, Races::Terran, Saltmarsh, {7, 7}, {117, 118});
    StrategyManager::Instance().currentOpeningGroup() = "drop";
    const Position home = Position(TilePosition(7, 7)) + Position(300, 200);
    game.ours(UnitTypes::Protoss_Shuttle, home);
    game.army(UnitTypes::Protoss_Dark_Templar, 2, home + Position(0, 60));
    game.start();
    game.runToPass();
    ASSERT_TRUE(game.squads().squadExists("Drop"));
    EXPECT_EQ(game.members("Drop").size(), 3u);
    EXPECT_EQ(game.squads().getSquad("Drop").getSquadOrder().getStatus(), "Wait for transport");

    game.army(UnitTypes::Protoss_Dark_Templar, 3, home + Position(0, 120));
    game.runToPass();
    EXPECT_EQ(game.members("Drop").size(), 5u);   // two more fill the room; the fifth stays out
    game.runToPass();
    EXPECT_EQ(game.squads().getSquad("Drop").getSquadOrder().getStatus(), "Load up");
    for (int i = 0; i < 50 && game.squads().getSquad("Drop").getSquadOrder().getStatus() != "Go drop!"; ++i)
        game.runToPass();
    const SquadDirective& order = game.squads().getSquad("Drop").getSquadOrder();
    EXPECT_EQ(order.getStatus(), "Go drop!");
    EXPECT_EQ(order.getRadius(), 300);
    EXPECT_EQ(order.getPosition(), InformationManager::Instance().getEnemyMainBase()->getPosition());
}

// A loaded drop on each shipped map, and between two islands where every point of the Shuttle's
// ring lies within reach of the island's middle: the Shuttle flies around our land area, from the
// ring point nearest the enemy main heads in, unloads both Reavers there, and they fight.
struct DropMap
{
    const char* map;
    TilePosition home;
    TilePosition away;
};

struct DropFlight : ::testing::TestWithParam<DropMap>
{
};

TEST_P(DropFlight, the_shuttle_reaches_the_enemy_main_unloads_every_reaver_and_they_fight)
{
    const TilePosition ourStart = GetParam().home;
    CombatGame game(Races::Protoss, Races::Terran, GetParam().map, ourStart, GetParam().away);
    game.world().setCompleteMapInformation(0, true);   // the enemy main is known from the start
    StrategyManager::Instance().currentOpeningGroup() = "drop";
    // On the islands this is the island's middle, within 256 pixels of every ring point.
    const Position home = Position(ourStart) + Position(32, 64);
    game.ours(UnitTypes::Protoss_Shuttle, home);
    const std::vector<Unit> reavers = game.army(UnitTypes::Protoss_Reaver, 2, home + Position(0, 40));
    for (Unit r : reavers) arenaUnit(r).state().scarabCount = 5;
    game.start();

    BWTA::BaseLocation* enemyMain = nullptr;
    bool loaded = false;
    int landed = -1;
    for (int frame = 0; frame < 8000 && landed < 0; ++frame)
    {
        game.run(1);
        enemyMain = InformationManager::Instance().getEnemyMainBase();
        loaded = loaded || std::all_of(reavers.begin(), reavers.end(), [](Unit r) { return r->isLoaded(); });
        const bool down = std::all_of(reavers.begin(), reavers.end(), [&](Unit r) {
            return !r->isLoaded() && enemyMain && r->getDistance(enemyMain->getPosition()) < 500;
        });
        if (loaded && down) landed = frame;
    }
    ASSERT_TRUE(enemyMain);
    EXPECT_TRUE(loaded);
    ASSERT_GE(landed, 0) << "not unloaded in the enemy main";
    const Unit shuttle = *game.squads().getSquad("Drop").transportManager().getUnits().begin();
    EXPECT_LT(shuttle->getDistance(enemyMain->getPosition()), 300);
    EXPECT_TRUE(shuttle->getLoadedUnits().empty());

    game.run(400);
    int kills = 0;
    for (Unit r : reavers) kills += arenaUnit(r).state().killCount;
    EXPECT_GT(kills, 0) << "the Reavers fight in the enemy main";
}

INSTANTIATE_TEST_SUITE_P(Shipped, DropFlight,
                         ::testing::Values(DropMap{"maps/(2)Saltmarsh.txt", Home, {117, 118}},
                                           DropMap{"maps/(3)Thornfield.txt", Home, {117, 7}},
                                           DropMap{"maps/(4)Hollowmere.txt", Home, {117, 118}},
                                           DropMap{"tests/bot/maps/drop-islands.map", {6, 8}, {38, 8}}),
                         [](const auto& p) {
                             std::string name = std::filesystem::path(p.param.map).stem().string();
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// The transport's own rules, run through a squad of the test's own under a Drop order: a
// transport with room aboard is neither moved nor given a route; a full one gets its route then;
// and an unload the host broke off with units still aboard is given again.
TEST(DropTransport, waits_with_room_aboard_builds_its_route_once_full_and_gives_a_broken_off_unload_again)
{
    CombatGame game(Races::Protoss, Races::Terran, Saltmarsh, Home, {117, 118});
    game.loop = EconomyGame::economySteps;   // no squads but the test's
    game.world().setCompleteMapInformation(0, true);
    game.start();
    const Position home = Position(Home) + Position(300, 200);
    Arena::ArenaUnit& shuttle = game.ours(UnitTypes::Protoss_Shuttle, home);
    Arena::ArenaUnit& first = game.ours(UnitTypes::Protoss_Reaver, home + Position(0, 60));
    Arena::ArenaUnit& second = game.ours(UnitTypes::Protoss_Reaver, home + Position(40, 60));
    game.run(1);
    ASSERT_TRUE(InformationManager::Instance().getEnemyMainBase());
    const Position enemyMain = InformationManager::Instance().getEnemyMainBase()->getPosition();
    ASSERT_TRUE(shuttle.load(&first));

    Squad squad("Drop", SquadDirective(SquadDirectiveType::Drop, enemyMain, 300, "Go drop!"), 5);
    for (Unit u : {(Unit)&shuttle, (Unit)&first, (Unit)&second}) squad.addUnit(u);
    for (int i = 0; i < 60 && !first.isLoaded(); ++i) game.run(1);
    ASSERT_TRUE(first.isLoaded());
    for (int i = 0; i < 5; ++i)
    {
        squad.update();
        EXPECT_TRUE(game.commandsOf(&shuttle, UnitCommandTypes::Move).empty());
        game.run(1);
    }
    EXPECT_TRUE(squad.transportManager().route().empty()) << "no route before the transport is full";

    ASSERT_TRUE(shuttle.load(&second));
    for (int i = 0; i < 60 && !second.isLoaded(); ++i) game.run(1);
    ASSERT_TRUE(second.isLoaded());
    squad.update();
    EXPECT_FALSE(squad.transportManager().route().empty());
    EXPECT_EQ(game.commandsOf(&shuttle, UnitCommandTypes::Move).size(), 1u);

    // Over the enemy main: the unload starts; a stop breaks it off after the first Reaver.
    game.scenario().teleport(shuttle, enemyMain + Position(0, 150));
    game.run(1);
    squad.update();
    EXPECT_EQ(game.commandsOf(&shuttle, UnitCommandTypes::Unload_All_Position).size(), 1u);
    for (int i = 0; i < 100 && shuttle.getLoadedUnits().size() == 2; ++i) game.run(1);
    ASSERT_EQ(shuttle.getLoadedUnits().size(), 1u);
    ASSERT_TRUE(shuttle.stop());
    game.run(2);
    int unloads = 0;
    for (int i = 0; i < 10; ++i)
    {
        squad.update();
        unloads += int(game.commandsOf(&shuttle, UnitCommandTypes::Unload_All_Position).size());
        game.run(1);
    }
    EXPECT_EQ(unloads, 1);
    for (int i = 0; i < 100 && !shuttle.getLoadedUnits().empty(); ++i)
    {
        squad.update();
        game.run(1);
    }
    EXPECT_TRUE(shuttle.getLoadedUnits().empty());
}
