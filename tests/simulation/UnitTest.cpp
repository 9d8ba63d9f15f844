/*
 * Checks single units apart from any fight: which types may be made, how far they reach, what a
 * hit costs, how orders set their timers and who acts first. An order is started with the frame it
 * begins in, and the unit then reports the frames of its next move and next attack. The order of
 * calls matters, since the length of an attack depends on the order before it. Expected values
 * rest on BWAPI's type data and on the simulator's tables, which SetUp builds before each test.
 */
#include "SimulationFixture.h"

#include <simulation/UnitMove.h>

using namespace BWAPI;
using namespace Clashmere;
using SimulationTest::fatalMessage;
using SimulationTest::makeUnit;
using SimulationTest::makeUnitWithHp;

namespace
{
using Clashmere::Unit;   // not the host's unit handle

class SimulatedUnit : public SimulationTest::Simulation
{
};

const UnitMove attack(0, 0, ActionKinds::ATTACK, 0);
const UnitMove pass(0, 0, ActionKinds::PASS, 0);

// The hit points the target loses to one hit of the attacker.
int damageOfOneHit(UnitType attacker, UnitType target)
{
    Unit victim = makeUnit(target, 0, 0, 1);
    // The victim starts exactly at its upper limit, so the capping of hit points cannot distort
    // the difference. Hit points may fall below zero, so even a deadly hit is measured in full.
    const int before = victim.hp();
    victim.receiveHit(makeUnit(attacker, 0, 0, 0));
    return before - victim.hp();
}

// Having a weapon is neither enough nor required: the unarmed Overlord is accepted, the armed
// Ghost is not. Among types with only an air weapon the turret passes, while the Corsair and the
// Scourge are refused.
TEST_F(SimulatedUnit, accepts_attacking_units_and_defences_and_rejects_the_rest)
{
    for (UnitType type : {UnitTypes::Terran_Marine, UnitTypes::Protoss_Zealot, UnitTypes::Zerg_Guardian,
                          UnitTypes::Zerg_Overlord, UnitTypes::Protoss_Photon_Cannon, UnitTypes::Zerg_Sunken_Colony,
                          UnitTypes::Terran_Missile_Turret, UnitTypes::Terran_Siege_Tank_Siege_Mode})
        EXPECT_TRUE(Unit::isSupportedType(type)) << type.getName();

    struct Case { UnitType type; std::string message; };
    // A type can fail for several reasons and reports one. The Corsair is also a spell caster, yet
    // its message is the one about air weapons, so the order of the checks shows in these texts.
    for (const Case& c :
         {Case{UnitTypes::None, "Unknown unit type in experiment file, not supported"},
          Case{UnitTypes::Unknown, "Unknown unit type in experiment file, not supported"},
          Case{UnitTypes::Protoss_Corsair, "Units with just air weapons currently not supported correctly: Protoss_Corsair"},
          Case{UnitTypes::Zerg_Scourge, "Units with just air weapons currently not supported correctly: Zerg_Scourge"},
          Case{UnitTypes::Terran_Bunker, "Non-attacking buildings not currently supported: Terran_Bunker"},
          Case{UnitTypes::Zerg_Spore_Colony, "Non-attacking buildings not currently supported: Zerg_Spore_Colony"},
          Case{UnitTypes::Terran_Ghost, "Spell casting units not currently supported: Terran_Ghost"},
          Case{UnitTypes::Terran_Medic, "Spell casting units not currently supported: Terran_Medic"},
          Case{UnitTypes::Protoss_Reaver, "Units which have unit projectiles not supported: Protoss_Reaver"},
          Case{UnitTypes::Protoss_Carrier, "Units which have unit projectiles not supported: Protoss_Carrier"}})
    {
        EXPECT_FALSE(Unit::isSupportedType(c.type)) << c.type.getName();
        // isSupportedType merely answers, while requireSupportedType raises the fatal error. The
        // search looks for a part of the text because a banner surrounds the message.
        EXPECT_NE(fatalMessage([&] { Unit::requireSupportedType(c.type); }).find(c.message), std::string::npos)
            << c.type.getName();
        // No unit of the type can be made.
        EXPECT_NE(fatalMessage([&] { makeUnit(c.type, 0, 0, 0); }).find(c.message), std::string::npos);
    }
}

// The Marine's reach becomes 128 + 32 = 160, the limit that the hasInRange test probes from both
// sides.
TEST_F(SimulatedUnit, range_is_the_ground_weapon_range_plus_32)
{
    EXPECT_EQ(makeUnit(UnitTypes::Terran_Marine, 0, 0, 0).range(), 128 + 32);
    EXPECT_EQ(makeUnit(UnitTypes::Protoss_Dragoon, 0, 0, 1).range(), 128 + 32);
    EXPECT_EQ(makeUnit(UnitTypes::Protoss_Zealot, 0, 0, 0).range(), UnitTypes::Protoss_Zealot.groundWeapon().maxRange() + 32);
    // Without a ground weapon the air weapon sets the range: a turret reaches the flyers around it.
    EXPECT_EQ(makeUnit(UnitTypes::Terran_Missile_Turret, 0, 0, 0).range(), 224 + 32);
}

// Armour comes off first, then the size multiplier applies, the result is truncated and raised to
// at least 2, and only then doubled for the Zealot and the Firebat.
TEST_F(SimulatedUnit, damage_of_one_hit)
{
    struct Case { UnitType attacker, target; int damage; const char* why; };
    for (const Case& c : {
             Case{UnitTypes::Protoss_Zealot, UnitTypes::Terran_Marine, 16, "8 normal on armour 0, doubled"},
             Case{UnitTypes::Terran_Firebat, UnitTypes::Terran_Marine, 16, "8 concussive on small, doubled"},
             Case{UnitTypes::Protoss_Dragoon, UnitTypes::Zerg_Zergling, 10, "20 explosive on small"},
             Case{UnitTypes::Protoss_Dragoon, UnitTypes::Terran_Marine, 10, "20 explosive on small"},
             Case{UnitTypes::Protoss_Dragoon, UnitTypes::Zerg_Hydralisk, 15, "20 explosive on medium"},
             Case{UnitTypes::Terran_Vulture, UnitTypes::Protoss_Dragoon, 4, "(20 - 1) concussive on large, truncated"},
             Case{UnitTypes::Terran_Vulture, UnitTypes::Zerg_Hydralisk, 10, "20 concussive on medium"},
             Case{UnitTypes::Terran_Marine, UnitTypes::Protoss_Zealot, 5, "armour 1 counts against shields too"},
             Case{UnitTypes::Terran_Marine, UnitTypes::Zerg_Mutalisk, 6, "the air weapon against a flyer"},
             Case{UnitTypes::Terran_Firebat, UnitTypes::Zerg_Ultralisk, 4, "1.75 truncates to 1, at least 2, doubled"},
             Case{UnitTypes::Zerg_Zergling, UnitTypes::Zerg_Ultralisk, 4, "5 - 1 normal on large"},
         })
        EXPECT_EQ(damageOfOneHit(c.attacker, c.target), c.damage)
            << c.attacker.getName() << " on " << c.target.getName() << ": " << c.why;
}

TEST_F(SimulatedUnit, hit_points_never_rise_above_hit_points_plus_shields)
{
    // The cap is applied after the damage: 500 - 5 = 495 is cut to 100 + 60 = 160. Capping first
    // would leave 155.
    Unit zealot = makeUnitWithHp(UnitTypes::Protoss_Zealot, 0, 0, 1, 500);
    zealot.receiveHit(makeUnit(UnitTypes::Terran_Marine, 0, 0, 0));
    EXPECT_EQ(zealot.hp(), 160);

    Unit dying = makeUnitWithHp(UnitTypes::Terran_Marine, 0, 0, 1, 3);
    // A Zealot's hit costs 16, so 3 - 16 = -13. Code that adds up hit points must allow for
    // negative values.
    dying.receiveHit(makeUnit(UnitTypes::Protoss_Zealot, 0, 0, 0));
    EXPECT_EQ(dying.hp(), -13);   // hit points may go below zero
    EXPECT_FALSE(dying.isAlive());
}

// An opening attack takes the first row plus 2 frames before the unit may move; one that follows
// an attack takes the repeat row alone. The cooldown counts from the start of the attack.
TEST_F(SimulatedUnit, attack_timing_after_a_pass_an_attack_and_a_move)
{
    // Marine: first 8, repeat 6, cooldown 15.
    Unit afterPass = makeUnit(UnitTypes::Terran_Marine, 0, 0, 0);
    afterPass.startPass(pass, 0);
    afterPass.startAttack(attack, 20);
    EXPECT_EQ(afterPass.nextMoveTime(), 20 + 8 + 2);
    EXPECT_EQ(afterPass.nextAttackTime(), 20 + 15);
    EXPECT_EQ(afterPass.previousMoveTime(), 20);
    EXPECT_EQ(afterPass.previousMove(), attack);

    // The previous order is now an attack, so the repeat value 6 applies without the extra 2
    // frames: 35 + 6 = 41.
    afterPass.startAttack(attack, 35);
    EXPECT_EQ(afterPass.nextMoveTime(), 35 + 6);
    EXPECT_EQ(afterPass.nextAttackTime(), 35 + 15);

    Unit afterMove = makeUnit(UnitTypes::Terran_Marine, 0, 0, 0);
    // This move covers 16 pixels at speed 4 and ends at frame 4, long before the attack at 20. The
    // later delay therefore comes from the move being the previous order, not from an unfinished
    // one.
    afterMove.startMove(UnitMove(0, 0, ActionKinds::MOVE, 1, 16, 0), 0);
    afterMove.startAttack(attack, 20);
    EXPECT_EQ(afterMove.nextMoveTime(), 20 + 8 + 2);
    EXPECT_EQ(afterMove.nextAttackTime(), 20 + 15 + 4);   // 4 frames more than after a pass

    // A unit that cannot move acts again only when its weapon is ready.
    Unit cannon = makeUnit(UnitTypes::Protoss_Photon_Cannon, 0, 0, 0);
    cannon.startAttack(attack, 10);
    EXPECT_EQ(cannon.nextMoveTime(), 10 + 22);
    EXPECT_EQ(cannon.nextAttackTime(), 10 + 22);
}

TEST_F(SimulatedUnit, every_attack_leaves_the_unit_busy_for_at_least_a_frame)
{
    // The Guardian has no timing row (repeat 0), the turret no ground weapon (cooldown 0): both
    // would act again in the frame they attacked, which stops a fight with a fatal error.
    for (UnitType type : {UnitTypes::Zerg_Guardian, UnitTypes::Zerg_Infested_Terran, UnitTypes::Terran_Missile_Turret})
    {
        Unit unit = makeUnit(type, 0, 0, 0);
        unit.startAttack(attack, 10);
        // The second attack starts as soon as the unit may act, so the repeat timing is tested as
        // well as the opening one.
        unit.startAttack(attack, unit.firstActionTime());
        EXPECT_GT(unit.firstActionTime(), unit.previousMoveTime()) << type.getName();
    }
    Unit turret = makeUnit(UnitTypes::Terran_Missile_Turret, 0, 0, 0);
    // The cooldown has to come from the air weapon, as the missing ground weapon would give 0 and
    // make the turret ready again at once.
    turret.startAttack(attack, 10);
    EXPECT_EQ(turret.nextAttackTime(), 10 + UnitTypes::Terran_Missile_Turret.airWeapon().damageCooldown());
}

// The straight-line distance counts: (24, 32) is 40 pixels, so 40 / 4 = 10 frames. For (3, 4) the
// 1.25 frames become 1, and for (2, 0) the half frame is raised to 1, since a move of no length in
// time would let the unit act again in the same frame.
TEST_F(SimulatedUnit, move_time_is_distance_over_speed_and_at_least_one_frame)
{
    struct Case { int dx, dy, frames; };
    // Marine speed 4.0.
    for (const Case& c : {Case{16, 0, 4}, Case{0, -16, 4}, Case{3, 4, 1}, Case{24, 32, 10}, Case{2, 0, 1}})
    {
        Unit marine = makeUnit(UnitTypes::Terran_Marine, 100, 100, 0);
        marine.startMove(UnitMove(0, 0, ActionKinds::MOVE, 0, 100 + c.dx, 100 + c.dy), 50);
        EXPECT_EQ(marine.nextMoveTime(), 50 + c.frames) << c.dx << ", " << c.dy;
        EXPECT_EQ(marine.nextAttackTime(), 50 + c.frames) << "the attack waits for the move";
        // position() gives the destination as soon as the move starts; the place on the way has to
        // be asked of positionAt.
        EXPECT_EQ(marine.position(), Position(100 + c.dx, 100 + c.dy));
    }
}

// 32 pixels at speed 4 last from frame 10 to 18, so frame 14 is halfway: 100 + 32 * 4 / 8 = 116.
TEST_F(SimulatedUnit, position_is_interpolated_during_a_move)
{
    Unit marine = makeUnit(UnitTypes::Terran_Marine, 100, 50, 0);
    marine.startMove(UnitMove(0, 0, ActionKinds::MOVE, 1, 132, 50), 10);   // 8 frames
    EXPECT_EQ(marine.positionAt(10), Position(100, 50));
    EXPECT_EQ(marine.positionAt(14), Position(116, 50));
    EXPECT_EQ(marine.positionAt(14), Position(116, 50));   // cached
    // Asking for an earlier frame right after the repeated one shows that the remembered position
    // is tied to its frame. From the end of the move on, the answer stays at the destination.
    EXPECT_EQ(marine.positionAt(11), Position(104, 50));
    EXPECT_EQ(marine.positionAt(18), Position(132, 50));
    EXPECT_EQ(marine.positionAt(40), Position(132, 50));
}

// The limit is inclusive: 160 is in range, 161 is not. The Mutalisk at (96, 128) is also exactly
// 160 away, which checks the diagonal distance.
TEST_F(SimulatedUnit, range_uses_the_weapon_against_the_targets_layer)
{
    const Unit marine = makeUnit(UnitTypes::Terran_Marine, 0, 0, 0);
    EXPECT_TRUE(marine.hasInRange(makeUnit(UnitTypes::Zerg_Zergling, 160, 0, 1), 0));
    EXPECT_FALSE(marine.hasInRange(makeUnit(UnitTypes::Zerg_Zergling, 161, 0, 1), 0));
    EXPECT_TRUE(marine.hasInRange(makeUnit(UnitTypes::Zerg_Mutalisk, 96, 128, 1), 0));

    const Unit zealot = makeUnit(UnitTypes::Protoss_Zealot, 0, 0, 0);
    // Both units stand on the same spot, so only the lack of a weapon against flyers can make this
    // false.
    EXPECT_FALSE(zealot.hasInRange(makeUnit(UnitTypes::Zerg_Mutalisk, 0, 0, 1), 0));
    EXPECT_FALSE(makeUnit(UnitTypes::Zerg_Overlord, 0, 0, 0).hasInRange(marine, 0));
}

// The divisor is the cooldown plus one: 6 / (15 + 1) for the Marine, and 2 * 8 / (22 + 1) for the
// Zealot. A type without a ground weapon gets 0.1, even the turret with its air weapon, so the
// value stays above zero.
TEST_F(SimulatedUnit, damage_per_frame)
{
    struct Case { UnitType type; float expected; };
    for (const Case& c : {Case{UnitTypes::Terran_Marine, 6.0f / 16}, Case{UnitTypes::Protoss_Zealot, 16.0f / 23},
                          Case{UnitTypes::Terran_Firebat, 8.0f / 23}, Case{UnitTypes::Zerg_Overlord, 0.1f},
                          Case{UnitTypes::Terran_Missile_Turret, 0.1f}})
        EXPECT_FLOAT_EQ(damagePerFrame(c.type), c.expected) << c.type.getName();
}

// The earlier of the last two constructor arguments, the frames of the next move and the next
// attack, decides when a unit acts. The third argument is the id.
TEST_F(SimulatedUnit, acting_order_puts_the_living_first_then_the_earliest_then_the_smallest_id)
{
    Unit early(UnitTypes::Terran_Marine, {}, 5, 0, 40, 0, 10, 10);
    Unit late(UnitTypes::Terran_Marine, {}, 1, 0, 40, 0, 12, 30);
    // Its times are 30 and 10, so it ties with the first unit at frame 10 and wins by id, 2
    // against 5.
    Unit sameTimeSmallerId(UnitTypes::Terran_Marine, {}, 2, 0, 40, 0, 30, 10);
    // Id 0 and time 0 would put this unit first on both counts, so only its lack of hit points can
    // place it last.
    Unit dead(UnitTypes::Terran_Marine, {}, 0, 0, 0, 0, 0, 0);

    EXPECT_TRUE(early < late);
    EXPECT_FALSE(late < early);
    EXPECT_TRUE(sameTimeSmallerId < early);
    EXPECT_TRUE(late < dead);
    EXPECT_FALSE(dead < late);
    // A unit must not come before itself, as std::sort and similar algorithms require a strict
    // ordering.
    EXPECT_FALSE(dead < dead);
}
}
