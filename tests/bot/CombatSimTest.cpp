// The bridge to the combat simulator on arena scenarios: which units enter a simulated fight and
// with what, and the sign of the score; the squad's decision rules and their hold; the regroup
// position and the regroup movement of sieged, burrowed and flying units.
#include "CombatSim.h"
#include "Config.h"
#include "EconomyGame.h"
#include "InformationManager.h"
#include "MapTools.h"
#include "MicroLurkers.h"
#include "MicroMelee.h"
#include "MicroRanged.h"
#include "MicroTanks.h"
#include "Squad.h"
#include "SquadArena.h"

#include <BWTA.h>
#include <gtest/gtest.h>

#include <map>

using namespace BWAPI;
namespace UT = BWAPI::UnitTypes;

namespace
{
// The units of a collected fight by side and type, with their hit points.
std::map<std::pair<int, std::string>, std::vector<int>> contents(const Clashmere::GameState& state)
{
    std::map<std::pair<int, std::string>, std::vector<int>> out;
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < state.numUnits(side); ++i)
        {
            const Clashmere::Unit& u = state.getUnit(side, i);
            out[{side, u.type().getName()}].push_back(u.hp());
        }
    return out;
}

// An open arena with the enemy's records brought up to date, as the frame loop has them.
struct SimArena : SquadArena
{
    using SquadArena::SquadArena;
    void look()
    {
        refresh();
        InformationManager::Instance().updateUnitRecords();
    }
    CombatSim collect(Position at)
    {
        look();
        CombatSim sim;
        sim.collectUnits(at);
        return sim;
    }
};

const Position Center{1000, 1000};
}

TEST(CombatSim, both_sides_enter_alike_with_shields_flyers_and_bunkers)
{
    SimArena arena(Races::Protoss, Races::Terran);
    arena.ours(UT::Protoss_Zealot, Center + Position(0, 0));
    arena.ours(UT::Protoss_Probe, Center + Position(0, 40));               // workers stay out
    arena.ours(UT::Protoss_Observer, Center + Position(0, 80));            // a detector enters
    Arena::ArenaUnit& marine = arena.theirs(UT::Terran_Marine, Center + Position(120, 0));
    marine.state().hitPoints = 30;
    arena.theirs(UT::Terran_Wraith, Center + Position(120, 40));           // enemy flyers enter
    arena.theirs(UT::Terran_SCV, Center + Position(120, 80));
    arena.theirs(UT::Terran_Medic, Center + Position(120, 120));           // no simulated type
    Arena::ArenaUnit& bunker = arena.theirs(UT::Terran_Bunker, Center + Position(-150, 0));
    bunker.state().hitPoints = UT::Terran_Bunker.maxHitPoints() / 2;

    const auto got = contents(arena.collect(Center).state());
    const std::map<std::pair<int, std::string>, std::vector<int>> expected{
        {{0, "Protoss_Zealot"}, {160}},
        {{0, "Protoss_Observer"}, {40 + 20}},
        {{1, "Terran_Marine"}, {30, 20, 20, 20, 20, 20}},   // the marine, then the bunker's five
        {{1, "Protoss_Scout"}, {120}},                      // the wraith's stand-in
    };
    EXPECT_EQ(got, expected);
}

TEST(CombatSim, enemy_shields_count_as_ours_do)
{
    SimArena arena(Races::Protoss, Races::Protoss);
    arena.ours(UT::Protoss_Dragoon, Center);
    Arena::ArenaUnit& zealot = arena.theirs(UT::Protoss_Zealot, Center + Position(120, 0));
    zealot.state().hitPoints = 70;
    zealot.state().shields = 20;
    const auto got = contents(arena.collect(Center).state());
    EXPECT_EQ(got.at({0, "Protoss_Dragoon"}), std::vector<int>{180});
    EXPECT_EQ(got.at({1, "Protoss_Zealot"}), std::vector<int>{90});
}

TEST(CombatSim, a_side_takes_its_first_hundred_units_and_no_more)
{
    SimArena arena(Races::Zerg, Races::Zerg);
    for (int i = 0; i < 110; ++i) arena.ours(UT::Zerg_Zergling, Center + Position(20 * (i % 11) - 100, 20 * (i / 11) - 100));
    arena.theirs(UT::Zerg_Zergling, Center + Position(150, 0));
    const CombatSim sim = arena.collect(Center);
    EXPECT_EQ(sim.state().numUnits(0), 100);
    EXPECT_EQ(sim.state().numUnits(1), 1);
}

TEST(CombatSim, our_bunker_fights_as_five_marines_only_while_it_holds_someone)
{
    SimArena arena(Races::Terran, Races::Zerg);
    Arena::ArenaUnit& bunker = arena.ours(UT::Terran_Bunker, Center);
    arena.theirs(UT::Zerg_Zergling, Center + Position(150, 0));
    EXPECT_TRUE(contents(arena.collect(Center).state()).empty() == false);
    EXPECT_EQ(contents(arena.collect(Center).state()).count({0, "Terran_Marine"}), 0u);

    const Unit marine = &arena.ours(UT::Terran_Marine, Center + Position(0, 40));
    arena.look();
    ASSERT_TRUE(Unit(&bunker)->load(marine));
    for (int i = 0; i < 60 && !marine->getTransport(); ++i) arena.next();
    ASSERT_TRUE(marine->getTransport());
    const auto got = contents(arena.collect(Center).state());
    EXPECT_EQ(got.at({0, "Terran_Marine"}), std::vector<int>(5, 40));   // the marine inside is not added again
}

namespace
{
struct StandIn
{
    UnitType type;
    UnitType as;
    std::vector<int> hitPoints;   // of the stand-ins our unit becomes
};
void PrintTo(const StandIn& c, std::ostream* out) { *out << c.type.getName(); }

const StandIn standIns[] = {
    {UT::Terran_Battlecruiser, UT::Protoss_Scout, {250, 250}},
    {UT::Protoss_Carrier, UT::Protoss_Scout, {225, 225}},
    {UT::Protoss_Reaver, UT::Protoss_Dragoon, {180}},
    {UT::Protoss_Corsair, UT::Zerg_Mutalisk, {90, 90}},
    {UT::Terran_Valkyrie, UT::Zerg_Mutalisk, {100, 100}},
    {UT::Zerg_Scourge, UT::Zerg_Mutalisk, {25}},
    {UT::Terran_Ghost, UT::Terran_Marine, {23, 22}},
    {UT::Terran_Medic, UT::None, {}},
    {UT::Protoss_High_Templar, UT::None, {}},
};

struct StandInTest : ::testing::TestWithParam<StandIn>
{
};

struct ScoreCase
{
    const char* name;
    UnitType ours;
    int count;
    UnitType theirs;
    bool win;
};
void PrintTo(const ScoreCase& c, std::ostream* out) { *out << c.name; }

struct ScoreTest : ::testing::TestWithParam<ScoreCase>
{
};
}

TEST_P(StandInTest, attackers_the_simulator_cannot_play_fight_as_a_type_it_can)
{
    const StandIn& c = GetParam();
    EXPECT_EQ(CombatSim::simulatedType(c.type), c.as);
    SimArena arena(c.type.getRace(), Races::Zerg);
    arena.ours(c.type, Center);
    arena.theirs(UT::Zerg_Hydralisk, Center + Position(150, 0));
    const auto got = contents(arena.collect(Center).state());
    const auto entry = got.find({0, c.as.getName()});
    EXPECT_EQ(entry == got.end() ? std::vector<int>{} : entry->second, c.hitPoints);
}

INSTANTIATE_TEST_SUITE_P(Types, StandInTest, ::testing::ValuesIn(standIns));

TEST(CombatSim, every_armed_type_fights_as_a_type_the_simulator_plays_or_stays_out)
{
    for (UnitType type : UnitTypes::allUnitTypes())
    {
        const UnitType as = CombatSim::simulatedType(type);
        if (as != UT::None)
        {
            EXPECT_TRUE(Clashmere::Unit::isSupportedType(as)) << type.getName();
        }
        else if (type.canAttack() && !type.isWorker() && !type.isBuilding() && !type.isHero())
        {
            // Carriers and Reavers count for their ammunition; a mine is no unit of a squad.
            EXPECT_TRUE(type == UT::Protoss_Interceptor || type == UT::Protoss_Scarab ||
                        type == UT::Terran_Vulture_Spider_Mine)
                << type.getName();
        }
    }
}

TEST_P(ScoreTest, the_score_says_whether_we_would_win)
{
    const ScoreCase& c = GetParam();
    SimArena arena(Races::Protoss, Races::Zerg);
    arena.ours(UT::Protoss_Observer, Center + Position(0, -60));   // sight for the records
    for (int i = 0; i < c.count; ++i) arena.ours(c.ours, Center + Position(0, 28 * i));
    for (int i = 0; i < 5; ++i) arena.theirs(c.theirs, Center + Position(150, 28 * i));
    const std::optional<int> score = arena.collect(Center).simulate();
    ASSERT_TRUE(score);
    EXPECT_EQ(*score >= 0, c.win) << *score;
}

INSTANTIATE_TEST_SUITE_P(Fights, ScoreTest,
                         ::testing::Values(ScoreCase{"nothing_of_ours", UT::None, 0, UT::Zerg_Zergling, false},
                                           ScoreCase{"only_enemy_workers", UT::Protoss_Zealot, 1, UT::Zerg_Drone, true},
                                           ScoreCase{"many_against_one", UT::Protoss_Zealot, 4, UT::Zerg_Zergling, true},
                                           ScoreCase{"one_against_many", UT::Protoss_Zealot, 1, UT::Zerg_Hydralisk, false}),
                         [](const auto& param) { return std::string(param.param.name); });

// ---- The decision ----

namespace
{
// Our squad of two zealots with an Attack order east of it; enemies are placed at the danger
// distance and held there, and nobody fights (the squad is asked for its decision only).
struct DecisionArena : SimArena
{
    Squad squad{"Attack", SquadDirective(SquadDirectiveType::Attack, Center + Position(600, 0), 800, "go"), 2};
    std::vector<Arena::ArenaUnit*> enemies;

    DecisionArena() : SimArena(Races::Protoss, Races::Protoss)
    {
        for (int i = 0; i < 2; ++i) squad.addUnit(&holding(ours(UT::Protoss_Zealot, Center + Position(0, 28 * i))));
    }
    static Arena::ArenaUnit& holding(Arena::ArenaUnit& u)
    {
        u.state().order = Orders::HoldPosition;
        return u;
    }
    void enemy(UnitType type, int count)
    {
        for (int i = 0; i < count; ++i)
            enemies.push_back(&holding(theirs(type, Center + Position(200, 28 * int(enemies.size())))));
    }
    void killEnemies(std::size_t keep)
    {
        while (enemies.size() > keep)
        {
            driver.scenario.kill(*enemies.back());
            enemies.pop_back();
        }
    }
    // The decision on the frame `frames` later.
    std::string decideAfter(int frames)
    {
        driver.advance(frames);
        look();
        squad.needsToRegroup();
        return squad.getRegroupStatus();
    }
};
}

TEST(SquadDecision, a_regroup_holds_a_hundred_frames_against_the_simulation_and_the_quiet_rules)
{
    DecisionArena arena;
    EXPECT_EQ(arena.decideAfter(1), "No enemy units in range");
    arena.enemy(UT::Protoss_Dragoon, 6);
    ASSERT_EQ(arena.decideAfter(1), "Retreat");
    const int switched = Broodwar->getFrameCount();

    // One dragoon left: the simulation says attack, the regroup holds until 100 frames are up.
    arena.killEnemies(1);
    EXPECT_EQ(arena.decideAfter(1), "Retreat");
    EXPECT_EQ(arena.decideAfter(switched + 99 - Broodwar->getFrameCount()), "Retreat");
    EXPECT_EQ(arena.decideAfter(1), "Attack");
    // A losing fight switches back at once.
    arena.enemy(UT::Protoss_Dragoon, 6);
    EXPECT_EQ(arena.decideAfter(1), "Retreat");
    const int again = Broodwar->getFrameCount();

    // No enemy left: "No enemy units in range" waits for the hold as well.
    arena.killEnemies(0);
    EXPECT_EQ(arena.decideAfter(50), "Retreat");
    EXPECT_EQ(arena.decideAfter(again + 100 - Broodwar->getFrameCount()), "No enemy units in range");
}

// ---- The regroup movement ----

namespace
{
struct RegroupGame : EconomyGame
{
    explicit RegroupGame(Race ours, Race theirs = Races::Terran)
        : EconomyGame(EconomyMap::Hollowmere, ours, EconomyMap::Home, EconomyMap::Away, theirs)
    {
        start();
    }
    Position home() { return InformationManager::Instance().getOwnMainBase()->getPosition(); }
};
}

namespace
{
struct GetUp
{
    Race race;
    UnitType type;
    UnitCommandType up;
};
void PrintTo(const GetUp& c, std::ostream* out) { *out << c.type.getName(); }

struct GetUpTest : ::testing::TestWithParam<GetUp>
{
};
}

TEST_P(GetUpTest, a_sieged_tank_or_a_burrowed_lurker_gets_up_before_it_walks)
{
    const GetUp& c = GetParam();
    RegroupGame game(c.race);
    Arena::ArenaUnit& unit = game.scenario().placeAt(0, c.type, {1000, 2000});
    if (c.type == UT::Zerg_Lurker) unit.state().burrowed = true;
    game.run(1);
    std::unique_ptr<MicroManager> manager;
    if (c.type == UT::Zerg_Lurker)
        manager = std::make_unique<MicroLurkers>();
    else
        manager = std::make_unique<MicroTanks>();
    manager->setUnits({&unit});
    const Position regroupAt{700, 2000};
    manager->regroup(regroupAt);
    EXPECT_EQ(game.commandsOf(&unit, c.up).size(), 1u);
    // While it gets up nothing more is asked of it; then it walks.
    for (int i = 0; i < 100 && (unit.isSieged() || unit.isBurrowed() || unit.getOrder() == Orders::Unsieging ||
                                unit.getOrder() == Orders::Unburrowing);
         ++i)
    {
        game.run(1);
        manager->regroup(regroupAt);
        EXPECT_TRUE(game.commandsOf(&unit, UnitCommandTypes::Move).empty() || !(unit.isSieged() || unit.isBurrowed()));
    }
    game.run(1);
    manager->regroup(regroupAt);
    EXPECT_EQ(unit.getLastCommand().getType(), UnitCommandTypes::Move);
    EXPECT_EQ(unit.getLastCommand().getTargetPosition(), regroupAt);
}

INSTANTIATE_TEST_SUITE_P(Units, GetUpTest,
                         ::testing::Values(GetUp{Races::Terran, UT::Terran_Siege_Tank_Siege_Mode, UnitCommandTypes::Unsiege},
                                           GetUp{Races::Zerg, UT::Zerg_Lurker, UnitCommandTypes::Unburrow}));

// In our main there is nowhere farther back to go: a regrouping unit there fights where it stands.
TEST(Regroup, a_unit_in_our_main_fights_where_it_stands)
{
    RegroupGame game(Races::Protoss);
    const Position spot = game.home() + Position(160, 160);
    Arena::ArenaUnit& zealot = game.scenario().placeAt(0, UT::Protoss_Zealot, spot);
    game.run(1);
    MicroMelee manager;
    manager.setUnits({&zealot});
    manager.regroup({800, 2000});
    EXPECT_EQ(zealot.getLastCommand().getType(), UnitCommandTypes::Attack_Move);
    EXPECT_EQ(zealot.getLastCommand().getTargetPosition(), spot);
}

// A Mutalisk over the cliffs around the map's middle, farther from home than the regroup position
// as the crow flies, heads home; by ground it has no distance at all and went to the regroup point.
TEST(Regroup, flyers_measure_their_way_home_as_the_crow_flies)
{
    RegroupGame game(Races::Zerg);
    Arena::ArenaUnit& muta = game.scenario().placeAt(0, UT::Zerg_Mutalisk, {1840, 1984});
    game.run(1);
    ASSERT_EQ(MapTools::Instance().groundTileDistance(Position(1840, 1984), game.home()), -1);
    MicroRanged manager;
    manager.setUnits({&muta});
    manager.regroup({800, 2000});
    EXPECT_EQ(muta.getLastCommand().getType(), UnitCommandTypes::Move);
    EXPECT_EQ(muta.getLastCommand().getTargetPosition(), game.home());
}

// The member nearest the order that has no enemy near gathers the squad; when every member has one,
// the squad gathers in the middle of our main's region (we hold no natural here).
TEST(Regroup, the_squad_gathers_at_its_nearest_member_clear_of_enemies_else_in_our_main)
{
    RegroupGame game(Races::Protoss, Races::Zerg);
    Squad squad{"Attack", SquadDirective(SquadDirectiveType::Attack, {2000, 2000}, 800, "go"), 2};
    Arena::ArenaUnit& front = game.scenario().placeAt(0, UT::Protoss_Zealot, {1200, 2000});
    Arena::ArenaUnit& back = game.scenario().placeAt(0, UT::Protoss_Zealot, {700, 2000});
    game.scenario().placeAt(1, UT::Zerg_Zergling, {1300, 2000}).state().order = Orders::HoldPosition;
    squad.addUnit(&front);
    squad.addUnit(&back);
    game.run(1);
    squad.update();
    EXPECT_EQ(squad.calcRegroupPosition(), back.getPosition());

    game.scenario().teleport(back, {1250, 2050});
    game.run(1);
    squad.update();
    const TilePosition main = InformationManager::Instance().getOwnMainBase()->getTilePosition();
    EXPECT_EQ(squad.calcRegroupPosition(), BWTA::getRegion(main)->getCenter());
}
