/*
 * These tests run the UnitUtil helpers on fake units and two fake players, without a running game.
 * The fixture builds units for our side or the enemy's, a test sets the fields that matter, and
 * the helper's answer is compared with a table or a fixed number. Our units are also entered in
 * our player's unit set, which the counting helpers depend on. The covered rules are which units
 * are usable or fight, what can attack what, with which weapon and from how far, and how many
 * units we own or have ordered.
 */
#include "HelperFakes.h"
#include "UnitUtil.h"

#include <gtest/gtest.h>

#include <deque>

using namespace BWAPI;

namespace
{
struct UnitUtilTest : ::testing::Test
{
    HelperFakes::Game game;
    // Growing a deque at its end leaves existing elements in place. The player's unit set and the
    // tests hold pointers and references to these units, which a vector would break when it grows.
    std::deque<HelperFakes::Unit> store;   // stable addresses

    // Sets only type, owner and flight; everything else keeps the fake's defaults until a test
    // changes it. Flight comes from the type, so a lifted building has to be marked by hand.
    HelperFakes::Unit& make(UnitType type, Player owner)
    {
        HelperFakes::Unit& u = store.emplace_back();
        u.type = type;
        u.player = owner;
        u.flying = type.isFlyer();
        return u;
    }
    // Entering the unit in our player's set is what makes it countable. A unit from make() alone
    // would be missed by CountAllOwn and CountCompletedOwn.
    HelperFakes::Unit& mine(UnitType type)
    {
        HelperFakes::Unit& u = make(type, &game.me);
        game.me.units.insert(&u);
        return u;
    }
    // Enemy units are not entered in a unit set; the tests pass them to the helpers directly.
    HelperFakes::Unit& theirs(UnitType type) { return make(type, &game.them); }
};
}

// Being incomplete normally rules a unit out. Buildings that morph from another building, such as
// a Lair or a Sunken Colony, are the exception and stay usable meanwhile, while a Spawning Pool
// built from a Drone has to be finished.
TEST_F(UnitUtilTest, usable_units_are_complete_alive_known_and_on_the_map)
{
    struct Case { const char* name; UnitType type; bool completed; bool alive; int hp; Position at; bool usable; };
    const Case cases[] = {
        {"completed marine", UnitTypes::Terran_Marine, true, true, 40, {100, 100}, true},
        {"marine in training", UnitTypes::Terran_Marine, false, true, 40, {100, 100}, false},
        {"lair morphing from a hatchery", UnitTypes::Zerg_Lair, false, true, 1000, {100, 100}, true},
        {"sunken colony morphing", UnitTypes::Zerg_Sunken_Colony, false, true, 300, {100, 100}, true},
        {"unfinished spawning pool", UnitTypes::Zerg_Spawning_Pool, false, true, 300, {100, 100}, false},
        {"dead marine", UnitTypes::Terran_Marine, true, false, 40, {100, 100}, false},
        {"no hit points", UnitTypes::Terran_Marine, true, true, 0, {100, 100}, false},
        {"unknown type", UnitTypes::Unknown, true, true, 40, {100, 100}, false},
        {"off the map", UnitTypes::Terran_Marine, true, true, 40, Positions::Unknown, false},
    };
    for (const Case& c : cases)
    {
        // Every field the rule reads is set in each row, so no result hangs on the fake's
        // defaults.
        HelperFakes::Unit& u = mine(c.type);
        u.completed = c.completed;
        u.alive = c.alive;
        u.hitPoints = c.hp;
        u.position = c.at;
        EXPECT_EQ(UnitUtil::IsUsableUnit(&u), c.usable) << c.name;
    }
    // Null is a plain false here.
    EXPECT_FALSE(UnitUtil::IsUsableUnit(nullptr));
}

// Having a weapon is neither needed nor enough. Medics, High Templar, Observers and flying
// transports belong to the army without one, while workers, buildings and Interceptors are left
// out although some of them can attack.
TEST_F(UnitUtilTest, fighting_units_follow_the_rule_list)
{
    // Flight is given per row because the rules ask the unit and not its type, as the lifted
    // Barracks needs.
    struct Case { UnitType type; bool flying; bool fights; };
    const Case cases[] = {
        {UnitTypes::Terran_Marine, false, true},
        {UnitTypes::Zerg_Zergling, false, true},
        {UnitTypes::Protoss_Carrier, true, true},     // attacks through interceptors
        {UnitTypes::Protoss_Reaver, false, true},     // attacks through scarabs
        {UnitTypes::Terran_Medic, false, true},
        {UnitTypes::Protoss_High_Templar, false, true},
        {UnitTypes::Protoss_Observer, true, true},
        {UnitTypes::Zerg_Overlord, true, true},       // flies and provides space
        {UnitTypes::Terran_Dropship, true, true},
        {UnitTypes::Protoss_Shuttle, true, true},
        {UnitTypes::Terran_Science_Vessel, true, false},
        {UnitTypes::Protoss_Dark_Archon, false, false},
        {UnitTypes::Protoss_Interceptor, true, false},
        {UnitTypes::Terran_SCV, false, false},        // workers attack but are no army
        {UnitTypes::Zerg_Drone, false, false},
        {UnitTypes::Terran_Bunker, false, false},     // a building
        {UnitTypes::Zerg_Sunken_Colony, false, false},
        {UnitTypes::Terran_Barracks, true, false},    // a lifted building is still a building
        {UnitTypes::Zerg_Larva, false, false},
        {UnitTypes::Zerg_Egg, false, false},
    };
    for (const Case& c : cases)
    {
        HelperFakes::Unit& u = mine(c.type);
        // Replaces the value make() took from the type, which is false for a Barracks.
        u.flying = c.flying;
        EXPECT_EQ(UnitUtil::IsFightingUnit(&u), c.fights) << c.type.getName();
    }
}

// The failed check writes a report and lets the call go on to return false; it does not end the
// program.
TEST_F(UnitUtilTest, a_null_unit_is_reported_and_does_not_fight)
{
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(UnitUtil::IsFightingUnit(nullptr));
    // Reading the text also ends the capture, so stderr works normally again before the
    // expectations below can fail.
    const std::string report = ::testing::internal::GetCapturedStderr();
    // The spacing and the line end are part of the match, so a change to the report's layout fails
    // here too.
    EXPECT_NE(report.find("!Assert:   unit != nullptr\n"), std::string::npos) << report;
    EXPECT_NE(report.find("Message:   Unit was null\n"), std::string::npos) << report;
}

// Bunker, Carrier and Reaver have no weapon of their own in the type data, so a rule built on
// weapons alone would call them harmless. Bunker and Carrier hit both air and ground, the Reaver
// only ground. Scourge and Valkyrie show the reverse limit, air only, and the Medic hits nothing.
TEST_F(UnitUtilTest, type_attacks_depend_on_weapons_and_the_three_special_attackers)
{
    struct Case { UnitType attacker; UnitType target; bool hits; };
    const Case cases[] = {
        {UnitTypes::Terran_Marine, UnitTypes::Zerg_Mutalisk, true},
        {UnitTypes::Terran_Marine, UnitTypes::Zerg_Zergling, true},
        {UnitTypes::Zerg_Zergling, UnitTypes::Zerg_Mutalisk, false},
        {UnitTypes::Zerg_Zergling, UnitTypes::Terran_Marine, true},
        {UnitTypes::Terran_Bunker, UnitTypes::Zerg_Mutalisk, true},
        {UnitTypes::Terran_Bunker, UnitTypes::Zerg_Zergling, true},
        {UnitTypes::Protoss_Carrier, UnitTypes::Zerg_Mutalisk, true},
        {UnitTypes::Protoss_Carrier, UnitTypes::Zerg_Zergling, true},
        {UnitTypes::Protoss_Reaver, UnitTypes::Zerg_Zergling, true},
        {UnitTypes::Protoss_Reaver, UnitTypes::Zerg_Mutalisk, false},
        {UnitTypes::Zerg_Scourge, UnitTypes::Zerg_Mutalisk, true},
        {UnitTypes::Zerg_Scourge, UnitTypes::Terran_Marine, false},
        {UnitTypes::Terran_Valkyrie, UnitTypes::Terran_Marine, false},
        {UnitTypes::Terran_Medic, UnitTypes::Terran_Marine, false},
    };
    for (const Case& c : cases)
    {
        // Only types are passed, so a lifted building cannot be told from a landed one here; that
        // takes the unit itself, as in the weapon choice below.
        EXPECT_EQ(UnitUtil::TypeHasAttackOn(c.attacker, c.target), c.hits)
            << c.attacker.getName() << " on " << c.target.getName();
    }
}

TEST_F(UnitUtilTest, weapon_choice_treats_a_lifted_building_as_an_air_target)
{
    // A Goliath has separate ground and air weapons, so the result shows which way the target was
    // judged. A Marine uses one weapon for both and would prove nothing.
    HelperFakes::Unit& goliath = mine(UnitTypes::Terran_Goliath);
    HelperFakes::Unit& ground = theirs(UnitTypes::Terran_Marine);
    HelperFakes::Unit& air = theirs(UnitTypes::Zerg_Mutalisk);
    HelperFakes::Unit& barracks = theirs(UnitTypes::Terran_Barracks);
    // Both flags are set by hand, since make() leaves a Barracks on the ground.
    barracks.lifted = true;
    barracks.flying = true;

    EXPECT_EQ(UnitUtil::GetWeapon(&goliath, &ground), UnitTypes::Terran_Goliath.groundWeapon());
    EXPECT_EQ(UnitUtil::GetWeapon(&goliath, &air), UnitTypes::Terran_Goliath.airWeapon());
    EXPECT_EQ(UnitUtil::GetWeapon(&goliath, &barracks), UnitTypes::Terran_Goliath.airWeapon());
}

// Our own attackers get a longer range only once the upgrade is done. For the enemy the upgrade is
// assumed from the start, so that its reach is not underestimated: our plain Bunker has 160,
// theirs 192. A target that cannot be attacked gives 0.
TEST_F(UnitUtilTest, attack_range_follows_the_rule_list_with_our_upgrades_and_theirs_assumed)
{
    // Takes the base range from BWAPI's weapon data for rows where no bonus applies, so these rows
    // test that the base value comes through unchanged.
    auto weaponRange = [](UnitType t, bool air) { return (air ? t.airWeapon() : t.groundWeapon()).maxRange(); };
    // Ours means no upgrade at all, OursUpgraded means level 1 of the upgrade named in the row.
    // Theirs sets none, since the helper has to assume it.
    enum Owner { Ours, OursUpgraded, Theirs };
    struct Case
    {
        const char* name;
        UnitType attacker;
        Owner owner;
        UpgradeType upgrade;
        UnitType target;
        bool liftedTarget;
        // Mostly in pixels, 32 to a tile, so 160 is five tiles and 192 six. Reaver and Carrier are
        // expected to give the bare number 8, so their results cannot be compared with the others
        // as distances.
        int range;
    };
    // Upgrades have to match both weapon and target: Charon Boosters raise the Goliath's range to
    // 256 against air and leave its ground range alone.
    const Case cases[] = {
        {"reaver on ground: the number 8", UnitTypes::Protoss_Reaver, Ours, UpgradeTypes::None, UnitTypes::Terran_Marine, false, 8},
        {"reaver on a flyer: no weapon", UnitTypes::Protoss_Reaver, Ours, UpgradeTypes::None, UnitTypes::Zerg_Mutalisk, false, 0},
        {"reaver on a lifted building: no weapon", UnitTypes::Protoss_Reaver, Ours, UpgradeTypes::None, UnitTypes::Terran_Barracks, true, 0},
        {"carrier on ground", UnitTypes::Protoss_Carrier, Ours, UpgradeTypes::None, UnitTypes::Terran_Marine, false, 8},
        {"carrier on air", UnitTypes::Protoss_Carrier, Theirs, UpgradeTypes::None, UnitTypes::Zerg_Mutalisk, false, 8},
        {"our bunker", UnitTypes::Terran_Bunker, Ours, UpgradeTypes::None, UnitTypes::Zerg_Zergling, false, 160},
        {"our bunker with shells", UnitTypes::Terran_Bunker, OursUpgraded, UpgradeTypes::U_238_Shells, UnitTypes::Zerg_Zergling, false, 192},
        {"their bunker", UnitTypes::Terran_Bunker, Theirs, UpgradeTypes::None, UnitTypes::Zerg_Mutalisk, false, 192},
        {"our dragoon", UnitTypes::Protoss_Dragoon, Ours, UpgradeTypes::None, UnitTypes::Terran_Marine, false,
         weaponRange(UnitTypes::Protoss_Dragoon, false)},
        {"our dragoon with singularity charge", UnitTypes::Protoss_Dragoon, OursUpgraded, UpgradeTypes::Singularity_Charge,
         UnitTypes::Terran_Marine, false, 192},
        {"their dragoon", UnitTypes::Protoss_Dragoon, Theirs, UpgradeTypes::None, UnitTypes::Terran_Marine, false, 192},
        {"our marine", UnitTypes::Terran_Marine, Ours, UpgradeTypes::None, UnitTypes::Zerg_Zergling, false,
         weaponRange(UnitTypes::Terran_Marine, false)},
        {"our marine with shells", UnitTypes::Terran_Marine, OursUpgraded, UpgradeTypes::U_238_Shells, UnitTypes::Zerg_Zergling, false, 160},
        {"their marine", UnitTypes::Terran_Marine, Theirs, UpgradeTypes::None, UnitTypes::Zerg_Mutalisk, false, 160},
        {"our goliath on ground", UnitTypes::Terran_Goliath, OursUpgraded, UpgradeTypes::Charon_Boosters, UnitTypes::Zerg_Zergling, false,
         weaponRange(UnitTypes::Terran_Goliath, false)},
        {"our goliath on air", UnitTypes::Terran_Goliath, Ours, UpgradeTypes::None, UnitTypes::Zerg_Mutalisk, false,
         weaponRange(UnitTypes::Terran_Goliath, true)},
        {"our goliath with boosters on air", UnitTypes::Terran_Goliath, OursUpgraded, UpgradeTypes::Charon_Boosters, UnitTypes::Zerg_Mutalisk,
         false, 256},
        {"our goliath on a lifted building", UnitTypes::Terran_Goliath, Ours, UpgradeTypes::None, UnitTypes::Terran_Barracks, true,
         weaponRange(UnitTypes::Terran_Goliath, true)},
        {"their goliath on air", UnitTypes::Terran_Goliath, Theirs, UpgradeTypes::None, UnitTypes::Zerg_Mutalisk, false, 256},
        {"our hydralisk", UnitTypes::Zerg_Hydralisk, Ours, UpgradeTypes::None, UnitTypes::Terran_Marine, false,
         weaponRange(UnitTypes::Zerg_Hydralisk, false)},
        {"our hydralisk with grooved spines", UnitTypes::Zerg_Hydralisk, OursUpgraded, UpgradeTypes::Grooved_Spines, UnitTypes::Terran_Marine,
         false, 160},
        {"their hydralisk", UnitTypes::Zerg_Hydralisk, Theirs, UpgradeTypes::None, UnitTypes::Terran_Marine, false, 160},
        {"zergling on air: no weapon", UnitTypes::Zerg_Zergling, Theirs, UpgradeTypes::None, UnitTypes::Zerg_Mutalisk, false, 0},
        {"tank: plain weapon range", UnitTypes::Terran_Siege_Tank_Siege_Mode, Theirs, UpgradeTypes::None, UnitTypes::Terran_Marine, false,
         weaponRange(UnitTypes::Terran_Siege_Tank_Siege_Mode, false)},
    };
    for (const Case& c : cases)
    {
        // Without this, an upgrade would leak into later rows. The shells set for our Bunker would
        // still be there for the plain Marine row, which would then get 160 instead of its base
        // range.
        game.me.upgrades.clear();
        if (c.owner == OursUpgraded)
        {
            game.me.upgrades[c.upgrade] = 1;
        }
        // Attacker and target are always put on opposite sides, so a row's owner decides both.
        HelperFakes::Unit& attacker = c.owner == Theirs ? theirs(c.attacker) : mine(c.attacker);
        HelperFakes::Unit& target = c.owner == Theirs ? mine(c.target) : theirs(c.target);
        target.lifted = c.liftedTarget;
        // A lifted building counts as flying although its type is no flyer; this is what gives the
        // Reaver 0 and the Goliath its air weapon against a Barracks.
        target.flying = c.target.isFlyer() || c.liftedTarget;
        EXPECT_EQ(UnitUtil::AttackRangeAgainst(&attacker, &target), c.range) << c.name;
    }
}

// An order counts while three things hold: the last command is of a producing kind, it names the
// wanted type, and the remaining time still equals the full build time. The producers below each
// break at most one of them, apart from the first, which meets all three.
TEST_F(UnitUtilTest, counting_own_units_includes_egg_contents_and_orders_not_yet_started)
{
    const UnitType ling = UnitTypes::Zerg_Zergling;
    const UnitType drone = UnitTypes::Zerg_Drone;
    const UnitType marine = UnitTypes::Terran_Marine;

    mine(ling);
    mine(ling).completed = false;
    mine(UnitTypes::Zerg_Egg).buildType = ling;    // two zerglings in one egg
    mine(UnitTypes::Zerg_Egg).buildType = drone;   // one drone
    theirs(ling);                                  // not ours

    // A barracks whose marine order was just taken, and one whose marine is under way.
    HelperFakes::Unit& fresh = mine(UnitTypes::Terran_Barracks);
    // The last argument carries the ordered type, which is compared with the type being counted.
    fresh.lastCommand = UnitCommand(&fresh, UnitCommandTypes::Train, nullptr, Positions::None, marine);
    fresh.remainingTrainTime = marine.buildTime();
    HelperFakes::Unit& underway = mine(UnitTypes::Terran_Barracks);
    underway.lastCommand = fresh.lastCommand;
    // One frame less than the full time means that production has begun, so the order no longer
    // counts as waiting.
    underway.remainingTrainTime = marine.buildTime() - 1;
    // A hatchery whose last command named another type, with a matching timer.
    HelperFakes::Unit& other = mine(UnitTypes::Zerg_Hatchery);
    other.lastCommand = UnitCommand(&other, UnitCommandTypes::Morph, nullptr, Positions::None, UnitTypes::Zerg_Lair);
    other.remainingTrainTime = marine.buildTime();
    // A command of a kind that produces nothing.
    HelperFakes::Unit& moving = mine(UnitTypes::Terran_Barracks);
    moving.lastCommand = UnitCommand(&moving, UnitCommandTypes::Move, nullptr, Position{5, 5}, marine);
    moving.remainingTrainTime = marine.buildTime();

    // One finished, one unfinished and two in the egg make 4; the enemy's zergling is left out.
    EXPECT_EQ(UnitUtil::CountAllOwn(ling), 4);
    EXPECT_EQ(UnitUtil::CountAllOwn(drone), 1);
    // Only the fresh order counts. The one under way, the Lair command and the Move command add
    // nothing.
    EXPECT_EQ(UnitUtil::CountAllOwn(marine), 1);
    // An egg counts under its own type as well as through its contents.
    EXPECT_EQ(UnitUtil::CountAllOwn(UnitTypes::Zerg_Egg), 2);
    // Eggs and waiting orders are left out of the completed count, and so is the unfinished
    // zergling.
    EXPECT_EQ(UnitUtil::CountCompletedOwn(ling), 1);
    EXPECT_EQ(UnitUtil::CountCompletedOwn(marine), 0);
}

// A Barracks stands in for all four producers, even for commands it could not carry out in a game,
// because the count goes by the kind of command and not by who received it.
TEST_F(UnitUtilTest, orders_of_every_producing_kind_count_before_they_start)
{
    const UnitType marine = UnitTypes::Terran_Marine;
    const UnitCommandType kinds[] = {UnitCommandTypes::Build, UnitCommandTypes::Build_Addon,
                                     UnitCommandTypes::Train, UnitCommandTypes::Morph};
    for (UnitCommandType kind : kinds)
    {
        HelperFakes::Unit& producer = mine(UnitTypes::Terran_Barracks);
        producer.lastCommand = UnitCommand(&producer, kind, nullptr, Positions::None, marine);
        // The full build time marks each order as not yet started; with any less, it would not be
        // counted.
        producer.remainingTrainTime = marine.buildTime();
    }
    // One for each kind; if a kind were not recognised, the sum would drop to 3.
    EXPECT_EQ(UnitUtil::CountAllOwn(marine), 4);
}
