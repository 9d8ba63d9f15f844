// The melee and ranged micro managers: target priorities and scores against their formulas, the
// melee retreat rule, the choice among ranged targets (only what the unit can hit), and which
// command the ranged kiting rule gives. Case tables on an open arena grid; the priority and score
// tables see the whole map, so that every placed unit can be measured.
#include "Config.h"
#include "EconomyGame.h"
#include "InformationManager.h"
#include "MicroMelee.h"
#include "MicroRanged.h"
#include "SquadArena.h"

#include <gtest/gtest.h>

#include <functional>

using namespace BWAPI;

namespace
{
using Prepare = std::function<void(Arena::ArenaUnit&)>;

// One row of a priority table. The last two fields have defaults, so a row that needs no
// preparation and a finished target can stop after its priority. The score tests build rows of
// this type too and pass 0 as the priority, because place never reads that field.
struct PriorityCase
{
    UnitType unit;
    UnitType target;
    // Measured between centres, so the gap between the two units' edges, which getDistance
    // reports, is smaller than this.
    int dx;   // the target's centre this far to the right of the unit's
    int priority;
    Prepare prepare = nullptr;   // sets up the target
    bool completed = true;
};

// Holds one game for a whole table. Units of earlier rows are not removed, so each row needs its
// own place on the map, and a rule that looks at past losses sees what earlier steps of the same
// test did.
struct TargetArena : SquadArena
{
    int placedCases = 0;

    // The enemy player is Terran whatever the table lists; Zerg and Protoss targets are placed for
    // it all the same.
    explicit TargetArena(Race ours = Races::Protoss) : SquadArena(ours, Races::Terran)
    {
        // Some rows put the target 300, 400 or 500 pixels away, farther than the unit beside it
        // can be counted on to see.
        driver.world().setCompleteMapInformation(0, true);
    }
    // A fresh corner of the map for each case, far from the others.
    Position nextSpot()
    {
        // Six spots to a row, 480 pixels apart, then down one row: case 0 is at (200, 200), case 5
        // at (2600, 200) and case 6 at (200, 680). The count has no upper limit, so a longer table
        // reaches farther down the map.
        const int i = placedCases++;
        return {200 + (i % 6) * 480, 200 + (i / 6) * 480};
    }
    // Places the row's unit for us and its target for player 1, and returns them in that order,
    // ready for a structured binding. The target's state is prepared before the refresh, so both
    // units are complete when a manager is asked about them.
    std::pair<Unit, Unit> place(const PriorityCase& c)
    {
        // Called once per case, since each call uses up a spot; the target is placed relative to
        // the same one.
        const Position at = nextSpot();
        Arena::ArenaUnit& unit = ours(c.unit, at);
        Arena::ArenaUnit& target = driver.scenario.placeAt(1, c.target, at + Position(c.dx, 0), c.completed);
        // Rows without a preparation hold an empty function, and calling that would throw.
        if (c.prepare) c.prepare(target);
        refresh();
        return {&unit, &target};
    }
};

// Sets only the flag. Nothing damaged has to stand beside the unit, as the priority rules read the
// state of the target itself.
const Prepare repairing = [](Arena::ArenaUnit& u) { u.state().repairing = true; };
// Only the order is set, with no building site placed. It serves for an SCV in the arena and for a
// Probe near our main.
const Prepare constructing = [](Arena::ArenaUnit& u) { u.state().order = Orders::ConstructingBuilding; };
// Puts a building in the air, where a Devourer can hit it: the lifted Barracks gets priority 1,
// while a Zergling on the ground gets 0.
const Prepare lifted = [](Arena::ArenaUnit& u) { u.state().lifted = true; };
const Prepare unburrowed = [](Arena::ArenaUnit& u) { u.state().burrowed = false; };

// Labels a failed row, for example "Protoss_Zealot on Terran_Bunker at dx 500". The distance tells
// apart rows with the same pair, but the preparation is not shown: the three Zealot rows against
// an SCV at 40 share one label.
std::string name(const PriorityCase& c)
{
    return c.unit.getName() + " on " + c.target.getName() + " at dx " + std::to_string(c.dx);
}
}

// Asks getAttackPriority directly, with no squad units set and no order given, so the answers rest
// on the pair, its distance and state, and on our losses.
TEST(MeleeTargets, priorities_follow_the_rule_table_in_order)
{
    TargetArena arena;
    MicroMelee melee;
    const UnitType DT = UnitTypes::Protoss_Dark_Templar, Zealot = UnitTypes::Protoss_Zealot;
    // Pairs listed twice at different distances pin the reach rules: a Dragoon falls from 12 at 60
    // pixels to 8 at 400, a Bunker from 10 at 80 to 8 at 500. The Missile Turret row needs a game
    // in which no Dark Templar has died, so the loop must run before the kill further down.
    const PriorityCase cases[] = {
        {DT, UnitTypes::Terran_Vulture_Spider_Mine, 60, 10},
        {DT, UnitTypes::Terran_Missile_Turret, 80, 9},   // no Dark Templar lost yet
        {DT, UnitTypes::Terran_SCV, 40, 8},
        {Zealot, UnitTypes::Protoss_Dragoon, 400, 8},     // can hit us, but well out of its reach
        {Zealot, UnitTypes::Protoss_Dragoon, 60, 12},
        {Zealot, UnitTypes::Terran_Bunker, 80, 10},
        {Zealot, UnitTypes::Terran_Bunker, 500, 8},
        {Zealot, UnitTypes::Terran_Medic, 40, 12},
        {Zealot, UnitTypes::Protoss_High_Templar, 40, 12},
        {Zealot, UnitTypes::Protoss_Reaver, 40, 12},
        {Zealot, UnitTypes::Protoss_Reaver, 120, 8},      // the Reaver's reach counts as 8 pixels
        {Zealot, UnitTypes::Zerg_Zergling, 40, 12},
        {Zealot, UnitTypes::Terran_SCV, 40, 9},
        {Zealot, UnitTypes::Terran_SCV, 40, 12, repairing},
        {Zealot, UnitTypes::Terran_SCV, 40, 12, constructing},
        {Zealot, UnitTypes::Zerg_Spire, 80, 6},
        {Zealot, UnitTypes::Zerg_Nydus_Canal, 80, 6},
        {Zealot, UnitTypes::Zerg_Spawning_Pool, 100, 5},
        {Zealot, UnitTypes::Zerg_Hatchery, 120, 5},
        {Zealot, UnitTypes::Protoss_Templar_Archives, 100, 5},
        {Zealot, UnitTypes::Zerg_Defiler, 40, 5},
        {Zealot, UnitTypes::Terran_Machine_Shop, 80, 1},
        {Zealot, UnitTypes::Terran_Comsat_Station, 80, 1, nullptr, false},
        {Zealot, UnitTypes::Terran_Comsat_Station, 80, 3},
        {Zealot, UnitTypes::Terran_Supply_Depot, 80, 3},
        {Zealot, UnitTypes::Critter_Rhynadon, 60, 1},
    };
    for (const PriorityCase& c : cases)
    {
        const auto [unit, target] = arena.place(c);
        EXPECT_EQ(melee.getAttackPriority(unit, target), c.priority) << name(c);
    }

    // Once a Dark Templar has died, a turret is only worth its price.
    arena.driver.scenario.kill(arena.ours(DT, arena.nextSpot()));
    // The same pair and distance as the second row of the table, which expects 9, so the loss
    // alone accounts for the drop to 3.
    const PriorityCase turret{DT, UnitTypes::Terran_Missile_Turret, 80, 3};
    const auto [unit, target] = arena.place(turret);
    EXPECT_EQ(melee.getAttackPriority(unit, target), 3);
}

// Takes the priority from the manager and checks the rest of the formula around it, so a changed
// priority rule fails the table above and not this one. One priority step weighs as much as 64
// pixels between unit and target, or 128 pixels between target and order point.
TEST(MeleeTargets, scores_are_64_per_priority_less_the_distances_with_the_state_terms)
{
    TargetArena arena;
    struct Case
    {
        UnitType target;
        Prepare prepare;
        // The sum of all the terms that come from the target's state. A standing Marine has 24;
        // under a storm it has 24 - 128 = -104; at 20 hit points it has 24 + 24 = 48.
        int terms;
    };
    // An empty preparation under a telling name: the target stays as placed, neither moving nor
    // braking.
    const Prepare standing = nullptr;
    const Case cases[] = {
        {UnitTypes::Terran_Marine, standing, 24},
        {UnitTypes::Terran_Marine, [](Arena::ArenaUnit& u) { u.state().moving = true; u.state().braking = true; }, 16},
        // As fast as a Zealot: not worth the chase.
        {UnitTypes::Terran_Marine, [](Arena::ArenaUnit& u) { u.state().moving = true; }, -64},
        {UnitTypes::Protoss_High_Templar, [](Arena::ArenaUnit& u) { u.state().moving = true; }, 0},   // slower
        {UnitTypes::Terran_Siege_Tank_Siege_Mode, standing, 48},
        {UnitTypes::Terran_Siege_Tank_Tank_Mode, [](Arena::ArenaUnit& u) { u.state().order = Orders::Sieging; }, 48},
        {UnitTypes::Terran_Marine, [](Arena::ArenaUnit& u) { u.state().underStorm = true; }, 24 - 128},
        {UnitTypes::Protoss_Zealot, [](Arena::ArenaUnit& u) { u.state().shields = 0; }, 24 + 32},
        {UnitTypes::Protoss_Zealot, standing, 24},
        {UnitTypes::Terran_Marine, [](Arena::ArenaUnit& u) { u.state().hitPoints = 20; }, 24 + 24},
    };
    for (const Case& c : cases)
    {
        const auto [unit, target] = arena.place({UnitTypes::Protoss_Zealot, c.target, 70, 0, c.prepare});
        // A new manager for each case, as both the squad's unit and its order point change with
        // the spot.
        MicroMelee melee;
        melee.setUnits({unit});
        // Straight below the unit while the target is to its right, so the two distances in the
        // formula differ and a mix-up between them would show.
        const Position orderAt = unit->getPosition() + Position(0, 300);
        // The score measures the target's distance to the order point, and the manager learns that
        // point only from the directive, so this has to come before getTargetScore.
        melee.execute(SquadDirective(SquadDirectiveType::Idle, orderAt, 100, ""));   // takes the order only

        const int p = melee.getAttackPriority(unit, target);
        // Only the distance to the order point is halved, in whole numbers: 301 pixels take off
        // 150.
        const int expected = 64 * p - unit->getDistance(target) - target->getDistance(orderAt) / 2 + c.terms;
        EXPECT_EQ(melee.getTargetScore(unit, target), expected) << c.target.getName() << " terms " << c.terms;
    }
}

// Both Marines have the same type, place and state at first, so their distance terms cancel out
// and only the later change in hit points can part them.
TEST(MeleeTargets, the_best_score_wins_and_the_first_target_wins_a_tie)
{
    TargetArena arena;
    const Unit zealot = &arena.ours(UnitTypes::Protoss_Zealot, {1000, 1000});
    // Two marines on the same spot score the same.
    Arena::ArenaUnit& first = arena.theirs(UnitTypes::Terran_Marine, {1100, 1000});
    Arena::ArenaUnit& second = arena.theirs(UnitTypes::Terran_Marine, {1100, 1000});
    arena.refresh();
    MicroMelee melee;
    melee.setUnits({zealot});
    melee.execute(SquadDirective(SquadDirectiveType::Idle, {1000, 1000}, 100, ""));

    EXPECT_EQ(melee.getTarget(zealot, {&first, &second}), &first);
    // Lost hit points raise the score, which now beats the first Marine's. The change is seen at
    // once, with no refresh in between.
    second.state().hitPoints = 30;
    EXPECT_EQ(melee.getTarget(zealot, {&first, &second}), &second);
    // With nothing to choose from the result is null, so a caller has to check it before use.
    EXPECT_EQ(melee.getTarget(zealot, {}), nullptr);
}

// Both shields and hit points must be at or below their limits before a unit runs. With limits of
// 20 and 40, a Zealot with 30 shields and 30 hit points stays because of its shields alone, and
// one with exactly 20 and 40 goes.
TEST(MeleeTargets, a_unit_retreats_only_when_nearly_dead_and_no_ranged_enemy_has_it_in_reach)
{
    TargetArena arena(Races::Protoss);
    struct Case
    {
        const char* what;
        UnitType unit;
        int shields, hitPoints;
        int shieldLimit, hitPointLimit;
        // The enemy's weapon decides, not its mere presence: a Dragoon reaches 128 pixels, so it
        // holds the Zealot at 100 but not at 200, and an adjacent Zealot does not hold it at all.
        UnitType enemy;   // None for no enemy
        int dx;
        bool retreats;
    };
    const UnitType Zealot = UnitTypes::Protoss_Zealot, None = UnitTypes::None;
    // The arena's player is Protoss in every row, so the Firebat that stays shows that the Terran
    // exception goes by the unit's own type.
    const Case cases[] = {
        {"defaults: any hit point holds", Zealot, 0, 1, 0, 0, None, 0, false},
        {"shields above the limit", Zealot, 30, 30, 20, 40, None, 0, false},
        {"hit points above the limit", Zealot, 0, 50, 20, 40, None, 0, false},
        {"both at the limits", Zealot, 20, 40, 20, 40, None, 0, true},
        {"low, no enemy", Zealot, 0, 30, 20, 40, None, 0, true},
        {"a Dragoon has it in reach", Zealot, 0, 30, 20, 40, UnitTypes::Protoss_Dragoon, 100, false},
        {"a Dragoon out of its type's reach", Zealot, 0, 30, 20, 40, UnitTypes::Protoss_Dragoon, 200, true},
        {"a Zealot next to it (short reach)", Zealot, 0, 30, 20, 40, UnitTypes::Protoss_Zealot, 30, true},
        {"Terran units never run", UnitTypes::Terran_Firebat, 0, 10, 20, 40, None, 0, false},
        {"Broodlings never run", UnitTypes::Zerg_Broodling, 0, 10, 20, 40, None, 0, false},
        {"a low Zergling", UnitTypes::Zerg_Zergling, 0, 10, 20, 40, None, 0, true},
    };
    MicroMelee melee;
    for (const Case& c : cases)
    {
        const Position at = arena.nextSpot();
        Arena::ArenaUnit& unit = arena.ours(c.unit, at);
        unit.state().shields = c.shields;
        unit.state().hitPoints = c.hitPoints;
        Unitset targets;
        // For a row without an enemy the set stays empty, which the rule must accept as no threat.
        if (c.enemy != None) targets.insert(&arena.theirs(c.enemy, at + Position(c.dx, 0)));
        arena.refresh();
        // These limits are global settings, so each row writes both: 0 and 0 for the first, 20 and
        // 40 for the others.
        Config::Micro::RetreatMeleeUnitShields = c.shieldLimit;
        Config::Micro::RetreatMeleeUnitHP = c.hitPointLimit;
        EXPECT_EQ(melee.meleeUnitShouldRetreat(&unit, targets), c.retreats) << c.what;
    }
}

// As in the melee table, the manager has neither units nor an order here. What differs is that the
// attacker's type matters more: some units hit only air or only ground, and a target they cannot
// hit gets 0.
TEST(RangedTargets, priorities_follow_the_rule_table_in_order)
{
    TargetArena arena;
    MicroRanged ranged;
    const UnitType Dragoon = UnitTypes::Protoss_Dragoon, Scourge = UnitTypes::Zerg_Scourge,
                   Devourer = UnitTypes::Zerg_Devourer, Wraith = UnitTypes::Terran_Wraith;
    // A few rows are best read in pairs. A Marine is worth 10 at 150 pixels and 8 at 400; an
    // unburrowed mine is 12 to a Dragoon but a mine is only 7 to a flying Wraith; a Factory is 5
    // while a Gateway without power is 2.
    const PriorityCase cases[] = {
        {Scourge, UnitTypes::Zerg_Mutalisk, 60, 10},
        {Scourge, UnitTypes::Zerg_Overlord, 60, 0},
        {Scourge, UnitTypes::Terran_Marine, 60, 0},
        {Devourer, UnitTypes::Zerg_Mutalisk, 80, 10},
        {Devourer, UnitTypes::Terran_Barracks, 120, 1, lifted},
        {Devourer, UnitTypes::Zerg_Zergling, 60, 0},
        {UnitTypes::Zerg_Guardian, Wraith, 80, 0},
        {Dragoon, UnitTypes::Terran_Machine_Shop, 80, 1},
        {Wraith, Scourge, 60, 12},
        {Dragoon, UnitTypes::Terran_Vulture_Spider_Mine, 60, 12, unburrowed},
        {Dragoon, UnitTypes::Zerg_Infested_Terran, 60, 12},
        {Wraith, UnitTypes::Terran_Vulture_Spider_Mine, 60, 7},   // a flyer has no mine to fear
        {Dragoon, UnitTypes::Protoss_High_Templar, 60, 12},
        {Dragoon, UnitTypes::Terran_Bunker, 100, 9},
        {Dragoon, UnitTypes::Terran_Marine, 150, 10},   // within its reach + 64
        {Dragoon, UnitTypes::Terran_Marine, 400, 8},
        {Dragoon, UnitTypes::Terran_Dropship, 80, 10},
        {Dragoon, UnitTypes::Terran_Science_Vessel, 80, 10},
        {UnitTypes::Terran_Vulture, UnitTypes::Terran_SCV, 60, 11},
        {Dragoon, UnitTypes::Terran_SCV, 60, 11, repairing},
        {Dragoon, UnitTypes::Terran_SCV, 60, 10, constructing},
        {Dragoon, UnitTypes::Terran_SCV, 60, 9},
        {Wraith, UnitTypes::Protoss_Reaver, 80, 8},
        {Dragoon, UnitTypes::Zerg_Nydus_Canal, 80, 8},
        {Dragoon, UnitTypes::Protoss_Templar_Archives, 100, 7},
        {Dragoon, UnitTypes::Zerg_Defiler, 60, 7},
        {Dragoon, UnitTypes::Zerg_Hatchery, 140, 6},
        {Dragoon, UnitTypes::Protoss_Pylon, 80, 5},
        {Dragoon, UnitTypes::Terran_Factory, 120, 5},
        {Dragoon, UnitTypes::Protoss_Gateway, 120, 2},    // no pylon: unpowered
        {Dragoon, UnitTypes::Terran_Supply_Depot, 100, 2, nullptr, false},
        {Dragoon, UnitTypes::Zerg_Spire, 80, 4},
        {Dragoon, UnitTypes::Terran_Supply_Depot, 100, 3},
        {Dragoon, UnitTypes::Zerg_Overlord, 60, 3},
        {Dragoon, UnitTypes::Critter_Rhynadon, 60, 1},
    };
    for (const PriorityCase& c : cases)
    {
        const auto [unit, target] = arena.place(c);
        EXPECT_EQ(ranged.getAttackPriority(unit, target), c.priority) << name(c);
    }
}

// Here a priority step is worth 160, more than the 128 for a target already in weapon range, so
// being in range does not by itself outweigh a higher priority.
TEST(RangedTargets, scores_are_160_per_priority_less_the_distances_with_range_or_movement_terms)
{
    TargetArena arena;
    struct Case
    {
        UnitType target;
        // The two values used lie on either side of the Dragoon's reach: 100 is inside it and 300
        // outside.
        int dx;
        Prepare prepare;
        int terms;
    };
    const Prepare moving = [](Arena::ArenaUnit& u) { u.state().moving = true; };
    // In range, the bonus of 128 replaces the movement term, so a moving Marine and a standing one
    // both get 128 at 100 pixels. Out of range the movement terms return: 24 for standing, 16 for
    // braking, 0 for a slower target and -160 for a faster one.
    const Case cases[] = {
        {UnitTypes::Terran_Marine, 100, nullptr, 128},   // in weapon range: no movement term
        {UnitTypes::Terran_Marine, 100, moving, 128},
        {UnitTypes::Terran_Marine, 100, [](Arena::ArenaUnit& u) { u.state().hitPoints = 10; }, 128 + 24},
        {UnitTypes::Terran_Marine, 300, nullptr, 24},
        {UnitTypes::Terran_Vulture, 300, moving, -160},   // faster than a Dragoon
        {UnitTypes::Terran_Medic, 300, moving, 0},        // slower
        {UnitTypes::Terran_Marine, 300, [](Arena::ArenaUnit& u) { u.state().moving = true; u.state().braking = true; }, 16},
        {UnitTypes::Terran_Siege_Tank_Siege_Mode, 300, nullptr, 48},
        {UnitTypes::Terran_Marine, 300, [](Arena::ArenaUnit& u) { u.state().underStorm = true; }, 24},   // no storm term
        {UnitTypes::Protoss_Zealot, 300, [](Arena::ArenaUnit& u) { u.state().shields = 0; }, 24 + 32},
    };
    for (const Case& c : cases)
    {
        const auto [unit, target] = arena.place({UnitTypes::Protoss_Dragoon, c.target, c.dx, 0, c.prepare});
        MicroRanged ranged;
        ranged.setUnits({unit});
        const Position orderAt = unit->getPosition() + Position(0, 250);
        ranged.execute(SquadDirective(SquadDirectiveType::Idle, orderAt, 100, ""));

        const int p = ranged.getAttackPriority(unit, target);
        // The same shape as the melee formula with a larger weight for priority; the range bonus,
        // where it applies, is part of the row's terms.
        const int expected = 160 * p - unit->getDistance(target) - target->getDistance(orderAt) / 2 + c.terms;
        EXPECT_EQ(ranged.getTargetScore(unit, target), expected) << c.target.getName() << " at dx " << c.dx;
    }
}

// In rows with two targets, the one that cannot be hit is listed first and stands nearer, so a
// choice by distance alone would fail.
TEST(RangedTargets, a_unit_picks_only_targets_it_can_hit)
{
    TargetArena arena(Races::Zerg);
    struct Case
    {
        UnitType unit;
        std::vector<UnitType> targets;
        int chosen;   // index into targets; -1 for none
    };
    // Priority 0 does not rule a target out: the priority table gives a Scourge 0 for both a
    // Marine and an Overlord, yet here it picks the Overlord, the one it can hit.
    const Case cases[] = {
        {UnitTypes::Terran_Vulture, {UnitTypes::Protoss_Shuttle}, -1},
        {UnitTypes::Terran_Vulture, {UnitTypes::Protoss_Shuttle, UnitTypes::Protoss_Zealot}, 1},
        {UnitTypes::Protoss_Reaver, {UnitTypes::Protoss_Shuttle}, -1},
        {UnitTypes::Zerg_Guardian, {UnitTypes::Zerg_Mutalisk}, -1},
        {UnitTypes::Zerg_Guardian, {UnitTypes::Zerg_Mutalisk, UnitTypes::Terran_Marine}, 1},
        {UnitTypes::Zerg_Scourge, {UnitTypes::Terran_Marine}, -1},
        {UnitTypes::Zerg_Scourge, {UnitTypes::Terran_Marine, UnitTypes::Zerg_Overlord}, 1},
        {UnitTypes::Protoss_Corsair, {UnitTypes::Protoss_Zealot}, -1},
        {UnitTypes::Terran_Valkyrie, {UnitTypes::Protoss_Zealot, UnitTypes::Zerg_Overlord}, 1},
        {UnitTypes::Zerg_Devourer, {UnitTypes::Zerg_Zergling}, -1},
        {UnitTypes::Terran_Goliath, {UnitTypes::Protoss_Shuttle}, 0},
    };
    MicroRanged ranged;
    for (const Case& c : cases)
    {
        const Position at = arena.nextSpot();
        const Unit unit = &arena.ours(c.unit, at);
        // Keeps the row's order, which a set does not promise, so that the chosen index can be
        // turned back into a unit.
        std::vector<Unit> targets;
        Unitset set;
        for (std::size_t i = 0; i < c.targets.size(); ++i)
        {
            targets.push_back(&arena.theirs(c.targets[i], at + Position(60 + 40 * int(i), 40)));
            set.insert(targets.back());
        }
        arena.refresh();
        // The index is converted only when it is not negative, so -1 never becomes a huge unsigned
        // number.
        EXPECT_EQ(ranged.getTarget(unit, set), c.chosen < 0 ? nullptr : targets[std::size_t(c.chosen)])
            << c.unit.getName() << " with " << c.targets.size() << " targets";
    }
}

// Runs the whole path from order to command: execute picks the target and the test reads which
// command the unit was given.
TEST(RangedTargets, the_kiting_setting_chooses_between_attacking_kiting_and_hit_and_run)
{
    struct Case
    {
        UnitType unit;
        bool kite;
        // Frames until the ground weapon can fire again; at 0 it is ready, and then even a kiting
        // unit attacks.
        int cooldown;
        UnitType target;
        UnitCommandType command;
    };
    // Backing off takes three things at once: the setting, a weapon still cooling down and a
    // target worth fleeing. A Pylon cannot shoot, so the Dragoon keeps attacking it. The Dragoon
    // retreats with Move, while the Vulture and the Mutalisk use a right click on a position.
    const Case cases[] = {
        {UnitTypes::Protoss_Dragoon, false, 20, UnitTypes::Protoss_Zealot, UnitCommandTypes::Attack_Unit},
        {UnitTypes::Protoss_Dragoon, true, 0, UnitTypes::Protoss_Zealot, UnitCommandTypes::Attack_Unit},
        {UnitTypes::Protoss_Dragoon, true, 20, UnitTypes::Protoss_Zealot, UnitCommandTypes::Move},
        {UnitTypes::Protoss_Dragoon, true, 20, UnitTypes::Protoss_Pylon, UnitCommandTypes::Attack_Unit},
        {UnitTypes::Terran_Vulture, true, 20, UnitTypes::Protoss_Zealot, UnitCommandTypes::Right_Click_Position},
        {UnitTypes::Terran_Vulture, true, 0, UnitTypes::Protoss_Zealot, UnitCommandTypes::Attack_Unit},
        {UnitTypes::Terran_Vulture, false, 20, UnitTypes::Protoss_Zealot, UnitCommandTypes::Attack_Unit},
        {UnitTypes::Zerg_Mutalisk, true, 25, UnitTypes::Protoss_Zealot, UnitCommandTypes::Right_Click_Position},
    };
    SquadArena arena(Races::Protoss, Races::Protoss);
    int i = 0;
    for (const Case& c : cases)
    {
        // Four cases to a row, 700 pixels apart, with rows 900 apart. The order's radius of 200
        // takes in the case's own target at 70 pixels but none of the neighbours'.
        const Position at(300 + (i % 4) * 700, 300 + (i / 4) * 900);
        ++i;
        Arena::ArenaUnit& unit = arena.ours(c.unit, at);
        unit.state().groundWeaponCooldown = c.cooldown;
        arena.theirs(c.target, at + Position(70, 0));
        arena.refresh();

        Config::Micro::KiteWithRangedUnits = c.kite;
        MicroRanged ranged;
        ranged.setUnits({&unit});
        // A Defend order makes the manager act, unlike the Idle orders of the score tests, which
        // only hand over a position.
        ranged.execute(SquadDirective(SquadDirectiveType::Defend, at, 200, ""));
        EXPECT_EQ(arena.commands(&unit, c.command), 1)
            << c.unit.getName() << (c.kite ? " kiting" : "") << " cooldown " << c.cooldown << " on " << c.target.getName();
    }
}

// Near our main base on a shipped map, where the main is known.
namespace
{
// Starts the game and runs one frame in its constructor, so a test can ask for home() at once.
struct HomeGame : EconomyGame
{
    HomeGame() : EconomyGame(EconomyMap::Hollowmere, Races::Protoss, EconomyMap::Home, EconomyMap::Away)
    {
        scenario().setMinerals(0, 0);
        start();
        run(1);
    }
    // Follows the pointer to our main base without a null check, so it may be called only once the
    // base is known.
    Position home() { return InformationManager::Instance().getOwnMainBase()->getPosition(); }
};
}

TEST(MicroAtHome, a_nearly_dead_zealot_runs_home_and_a_carrier_short_of_interceptors_goes_home)
{
    HomeGame game;
    // About 920 pixels from home, so a move to the main is clearly different from staying at the
    // defended point.
    const Position field = game.home() + Position(600, 700);
    Arena::ArenaUnit& zealot = game.scenario().placeAt(0, UnitTypes::Protoss_Zealot, field);
    zealot.state().shields = 0;
    zealot.state().hitPoints = 30;
    Arena::ArenaUnit& carrier = game.scenario().placeAt(0, UnitTypes::Protoss_Carrier, field + Position(0, 80));
    carrier.state().interceptorCount = 3;
    // A melee enemy, 40 pixels away, which by the retreat rule does not hold the Zealot back.
    game.scenario().placeAt(1, UnitTypes::Zerg_Zergling, field + Position(40, 0));
    game.run(1);
    Config::Micro::RetreatMeleeUnitShields = 20;
    Config::Micro::RetreatMeleeUnitHP = 40;

    const SquadDirective defend(SquadDirectiveType::Defend, field, 400, "Defend region");
    MicroMelee melee;
    melee.setUnits({&zealot});
    melee.execute(defend);
    MicroRanged ranged;
    ranged.setUnits({&carrier});
    ranged.execute(defend);

    const auto moves = game.commandsOf(&zealot, UnitCommandTypes::Move);
    // Stops the test on a wrong count, because the next line reads the first element.
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].getTargetPosition(), game.home());
    const auto attackMoves = game.commandsOf(&carrier, UnitCommandTypes::Attack_Move);
    ASSERT_EQ(attackMoves.size(), 1u);
    EXPECT_EQ(attackMoves[0].getTargetPosition(), game.home());
}

// Compares the same types near and far from home, or building and not: a Pylon rises from 5 to 12
// near our main, a Probe from 9 to 12 when it is constructing there.
TEST(MicroAtHome, ranged_units_put_enemy_buildings_and_builders_near_our_main_first)
{
    HomeGame game;
    game.world().setCompleteMapInformation(0, true);
    struct Case { const char* what; Position at; UnitType target; Prepare prepare; int priority; };
    // The near targets stand about 640 to 780 pixels from our main, the far Pylon about 2120.
    const Case cases[] = {
        {"a pylon near our main", game.home() + Position(500, 400), UnitTypes::Protoss_Pylon, nullptr, 12},
        {"a pylon far away", game.home() + Position(1500, 1500), UnitTypes::Protoss_Pylon, nullptr, 5},
        {"a probe building near our main", game.home() + Position(500, 500), UnitTypes::Protoss_Probe, constructing, 12},
        {"a probe near our main", game.home() + Position(500, 600), UnitTypes::Protoss_Probe, nullptr, 9},
    };
    MicroRanged ranged;
    for (const Case& c : cases)
    {
        const Unit dragoon = &game.scenario().placeAt(0, UnitTypes::Protoss_Dragoon, c.at + Position(-80, 0));
        Arena::ArenaUnit& target = game.scenario().placeAt(1, c.target, c.at);
        if (c.prepare) c.prepare(target);
        // Comes after the target is placed and prepared, so the frame takes in both before the
        // priority is asked for.
        game.frame();
        EXPECT_EQ(ranged.getAttackPriority(dragoon, &target), c.priority) << c.what;
    }
}
