// The squad's special micro managers on an open arena grid: siege tanks switching mode, lurkers
// burrowing, detectors escorting the squad, high templar merging and medics healing. Each scenario
// runs the squad's own update frame by frame, as the combat commander does.
#include "Squad.h"
#include "SquadArena.h"

#include <gtest/gtest.h>

#include <functional>

using namespace BWAPI;

namespace
{
SquadDirective order(SquadDirectiveType type, Position p, int radius = 800)
{
    return SquadDirective(type, p, radius, "status");
}

// The squad's update and a frame, until `done` holds or the frames run out; true when it held.
bool runUntil(SquadArena& arena, Squad& squad, int frames, const std::function<bool()>& done)
{
    for (int i = 0; i < frames; ++i)
    {
        if (done()) return true;
        squad.update();
        arena.next();
    }
    return done();
}

// Any command record of the unit on this frame, taken by the host or not.
bool anyCommandTried(SquadArena& arena, Unit unit)
{
    for (const Arena::CommandRecord& c : arena.driver.record().commands)
        if (c.command.getUnit() == unit) return true;
    return false;
}
}

TEST(TankMicro, sieges_for_an_enemy_in_siege_range_and_unsieges_to_follow_once_none_is_left)
{
    SquadArena arena(Races::Terran, Races::Protoss);
    arena.driver.scenario.setResearched(0, TechTypes::Tank_Siege_Mode);
    const Position at(800, 1500);
    Arena::ArenaUnit& tank = arena.ours(UnitTypes::Terran_Siege_Tank_Tank_Mode, at);
    Arena::ArenaUnit& zealot = arena.theirs(UnitTypes::Protoss_Zealot, at + Position(330, 0));
    zealot.state().hitPoints = 1;
    zealot.state().shields = 0;
    Squad squad("MainAttack", order(SquadDirectiveType::Attack, at + Position(1200, 0)), 2);
    squad.addUnit(&tank);
    arena.refresh();

    // While the switch lasts the tank is given nothing, which would break it off.
    bool commandedWhileSwitching = false;
    const bool sieged = runUntil(arena, squad, 200, [&] {
        commandedWhileSwitching = commandedWhileSwitching ||
                                  (tank.getOrder() == Orders::Sieging && anyCommandTried(arena, &tank));
        return tank.getType() == UnitTypes::Terran_Siege_Tank_Siege_Mode && tank.getOrder() != Orders::Sieging;
    });
    ASSERT_TRUE(sieged);
    EXPECT_FALSE(commandedWhileSwitching);
    EXPECT_TRUE(runUntil(arena, squad, 200, [&] { return !zealot.exists(); })) << "the sieged tank fires";

    // Nothing left to shoot and the order far off: unsiege, then go.
    EXPECT_TRUE(runUntil(arena, squad, 200, [&] {
        commandedWhileSwitching = commandedWhileSwitching ||
                                  (tank.getOrder() == Orders::Unsieging && anyCommandTried(arena, &tank));
        return tank.getType() == UnitTypes::Terran_Siege_Tank_Tank_Mode && tank.getOrder() == Orders::AttackMove;
    }));
    EXPECT_FALSE(commandedWhileSwitching);
    EXPECT_GT(tank.getPosition().x, at.x);
}

TEST(TankMicro, stays_in_tank_mode_for_an_enemy_beyond_siege_range)
{
    SquadArena arena(Races::Terran, Races::Protoss);
    arena.driver.scenario.setResearched(0, TechTypes::Tank_Siege_Mode);
    const Position at(800, 1500);
    Arena::ArenaUnit& tank = arena.ours(UnitTypes::Terran_Siege_Tank_Tank_Mode, at);
    arena.theirs(UnitTypes::Protoss_Photon_Cannon, at + Position(600, 0));
    Squad squad("MainAttack", order(SquadDirectiveType::Defend, at, 800), 2);
    squad.addUnit(&tank);
    arena.refresh();
    for (int i = 0; i < 5; ++i)
    {
        squad.update();
        EXPECT_EQ(arena.commands(&tank, UnitCommandTypes::Siege), 0);
        arena.next();
    }
}

// A cloaked or burrowed enemy nobody detects cannot be hit: neither the tank nor the lurker aims at
// it, and each goes on to the order position instead.
TEST(SiegeAndBurrowMicro, leave_an_undetected_enemy_alone)
{
    struct Case { UnitType ours; Race race; UnitType enemy; Race enemyRace; };
    const Case cases[] = {
        {UnitTypes::Terran_Siege_Tank_Tank_Mode, Races::Terran, UnitTypes::Protoss_Dark_Templar, Races::Protoss},
        {UnitTypes::Zerg_Lurker, Races::Zerg, UnitTypes::Protoss_Dark_Templar, Races::Protoss},
    };
    for (const Case& c : cases)
    {
        SquadArena arena(c.race, c.enemyRace);
        arena.driver.scenario.setResearched(0, TechTypes::Tank_Siege_Mode);
        const Position at(800, 1500);
        Arena::ArenaUnit& unit = arena.ours(c.ours, at);
        Arena::ArenaUnit& enemy = arena.theirs(c.enemy, at + Position(150, 0));
        enemy.state().cloaked = true;
        Squad squad("MainAttack", order(SquadDirectiveType::Attack, at + Position(800, 0)), 2);
        squad.addUnit(&unit);
        arena.refresh();
        squad.update();
        EXPECT_EQ(arena.commands(&unit, UnitCommandTypes::Siege), 0) << c.ours.getName();
        EXPECT_EQ(arena.commands(&unit, UnitCommandTypes::Burrow), 0) << c.ours.getName();
        EXPECT_EQ(arena.commands(&unit, UnitCommandTypes::Attack_Move), 1) << c.ours.getName();
    }
}

TEST(LurkerMicro, burrows_in_range_to_attack_and_unburrows_to_move_on)
{
    SquadArena arena(Races::Zerg, Races::Terran);
    const Position at(800, 1500);
    Arena::ArenaUnit& lurker = arena.ours(UnitTypes::Zerg_Lurker, at);
    Arena::ArenaUnit& marine = arena.theirs(UnitTypes::Terran_Marine, at + Position(150, 0));
    Squad squad("MainAttack", order(SquadDirectiveType::Attack, at + Position(1200, 0)), 2);
    squad.addUnit(&lurker);
    arena.refresh();

    EXPECT_TRUE(runUntil(arena, squad, 100, [&] { return lurker.isBurrowed(); }));
    EXPECT_TRUE(runUntil(arena, squad, 300, [&] { return !marine.exists(); })) << "burrowed, it attacks";
    EXPECT_TRUE(runUntil(arena, squad, 100, [&] {
        return !lurker.isBurrowed() && lurker.getOrder() == Orders::AttackMove;
    }));
}

// As the lurker's rules are meant: a target beyond its range makes a burrowed lurker come up, and
// then it waits (no step toward the target) until the target comes or nothing is left to shoot.
TEST(LurkerMicro, a_target_out_of_range_unburrows_it_and_it_waits)
{
    SquadArena arena(Races::Zerg, Races::Terran);
    const Position at(800, 1500);
    Arena::ArenaUnit& lurker = arena.ours(UnitTypes::Zerg_Lurker, at);
    lurker.state().burrowed = true;
    arena.theirs(UnitTypes::Terran_Supply_Depot, at + Position(280, 0));
    Squad squad("MainAttack", order(SquadDirectiveType::Defend, at, 800), 2);
    squad.addUnit(&lurker);
    arena.refresh();
    EXPECT_TRUE(runUntil(arena, squad, 60, [&] { return !lurker.isBurrowed(); }));
    runUntil(arena, squad, 30, [] { return false; });
    EXPECT_EQ(lurker.getPosition(), at);
}

TEST(DetectorMicro, follows_its_squad_and_reveals_a_cloaked_unit_that_the_squad_kills)
{
    SquadArena arena(Races::Protoss, Races::Protoss);
    const Position at(600, 1500);
    Arena::ArenaUnit& observer = arena.ours(UnitTypes::Protoss_Observer, at - Position(300, 0));
    Squad squad("MainAttack", order(SquadDirectiveType::Attack, at + Position(900, 0)), 2);
    squad.addUnit(&observer);
    for (int i = 0; i < 4; ++i) squad.addUnit(&arena.ours(UnitTypes::Protoss_Dragoon, at + Position(0, 32 * i)));
    Arena::ArenaUnit& templar = arena.theirs(UnitTypes::Protoss_Dark_Templar, at + Position(700, 40));
    templar.state().cloaked = true;
    arena.refresh();

    // The arena unit: the Dark Templar is out of our sight at first.
    EXPECT_TRUE(runUntil(arena, squad, 1500, [&] { return !templar.state().alive; }));
    // The observer came along with the front member (flying slower than the Dragoons walk).
    EXPECT_GT(observer.getPosition().x, at.x + 300);
    EXPECT_LT(observer.getDistance(squad.unitClosestToOrder()), 300);
}

TEST(HighTemplarMicro, the_closest_pair_of_idle_templar_merges_into_an_archon)
{
    SquadArena arena(Races::Protoss, Races::Terran);
    Arena::ArenaUnit& far = arena.ours(UnitTypes::Protoss_High_Templar, {1400, 800});
    Squad squad("MainAttack", order(SquadDirectiveType::Idle, {800, 800}), 2);
    squad.addUnit(&arena.ours(UnitTypes::Protoss_High_Templar, {800, 800}));
    squad.addUnit(&arena.ours(UnitTypes::Protoss_High_Templar, {860, 800}));
    squad.addUnit(&far);
    arena.refresh();

    const auto archons = [] {
        int n = 0;
        for (Unit u : Broodwar->self()->getUnits()) n += u->getType() == UnitTypes::Protoss_Archon && u->isCompleted();
        return n;
    };
    EXPECT_TRUE(runUntil(arena, squad, 600, [&] { return archons() == 1; }));
    EXPECT_TRUE(far.exists()) << "the third waits for a partner";
    EXPECT_EQ(far.getType(), UnitTypes::Protoss_High_Templar);
}

// A medic heals a wounded marine of its squad nearby; a marine across the map, the medic itself and
// a medic without energy are no work for it.
TEST(MedicMicro, heals_a_wounded_marine_nearby_and_leaves_the_rest)
{
    struct Case
    {
        const char* name;
        int marineDx;          // 0: no marine
        int medicHitPoints;
        int medicEnergy;
        bool healed;           // the marine (or, with no marine, the medic) is healed
    };
    const Case cases[] = {
        {"marine nearby", 360, 60, 50, true},   // beyond the medic's own look-out
        {"marine across the map", 2200, 60, 50, false},
        {"wounded medic alone", 0, 30, 50, false},
        {"medic without energy", 360, 60, 0, false},
    };
    for (const Case& c : cases)
    {
        SquadArena arena(Races::Terran, Races::Zerg);
        const Position at(400, 1500);
        Arena::ArenaUnit& medic = arena.ours(UnitTypes::Terran_Medic, at);
        medic.state().hitPoints = c.medicHitPoints;
        medic.state().energy = c.medicEnergy;
        Arena::ArenaUnit* marine = nullptr;
        if (c.marineDx)
        {
            marine = &arena.ours(UnitTypes::Terran_Marine, at + Position(c.marineDx, 0));
            marine->state().hitPoints = 10;
        }
        Squad squad("MainAttack", order(SquadDirectiveType::Idle, at), 2);
        squad.addUnit(&medic);
        arena.refresh();

        int heals = 0;
        for (int i = 0; i < 120; ++i)
        {
            if (c.medicEnergy == 0) medic.state().energyGained = 0;   // kept without energy
            squad.update();
            heals += arena.commands(&medic, UnitCommandTypes::Use_Tech_Unit);
            arena.next();
        }
        EXPECT_EQ(heals > 0, c.healed) << c.name;
        if (marine)
        {
            EXPECT_EQ(marine->getHitPoints() > 10, c.healed) << c.name;
        }
    }
}
