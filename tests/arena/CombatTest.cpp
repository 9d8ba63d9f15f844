#include <Combat.h>
#include <Dynamics.h>
#include <Scenario.h>
#include <gtest/gtest.h>
#include <algorithm>

namespace
{
using namespace Arena;
using namespace BWAPI;

bool hasEvent(const std::vector<GameEvent>& events, EventKind kind, const ArenaUnit* unit)
{
    return std::any_of(events.begin(), events.end(), [&](const GameEvent& e) { return e.kind == kind && e.unit == unit; });
}

// Steps until the attacker has started `attacks` attacks (at most `limit` frames); answers the
// frames at which each attack started.
std::vector<int> stepAttacks(Scenario& s, ArenaUnit& attacker, int attacks, int limit = 400)
{
    std::vector<int> starts;
    for (int i = 0; i < limit && int(starts.size()) < attacks; ++i)
    {
        s.step();
        if (attacker.state().startingAttack) starts.push_back(s.world().frame());
    }
    return starts;
}

// Steps until the attacker's started attack has been released and every shot in flight has landed.
void stepUntilLanded(Scenario& s, ArenaUnit& attacker, int limit = 200)
{
    for (int i = 0; i < limit && (Combat::committed(attacker) || s.world().dynamics().combat().shotsInFlight() > 0); ++i)
        s.step();
}

struct DamageCase
{
    const char* name;
    UnitType attacker;
    UnitType target;
    int distance;          // pixels between the centres, side by side
    int attacks;
    int hitPoints;         // the target's after the attacks
    int shields;
    void (*setUp)(Scenario&, ArenaUnit& target);
};

void none(Scenario&, ArenaUnit&) {}

const DamageCase damageCases[] = {
    {"marine_on_zergling", UnitTypes::Terran_Marine, UnitTypes::Zerg_Zergling, 30, 1, 29, 0, none},
    {"zealot_hits_a_marine_twice_per_attack", UnitTypes::Protoss_Zealot, UnitTypes::Terran_Marine, 20, 1, 24, 0, none},
    {"zealot_needs_three_attacks_for_a_marine", UnitTypes::Protoss_Zealot, UnitTypes::Terran_Marine, 20, 2, 8, 0, none},
    {"siege_tank_on_small_does_half", UnitTypes::Terran_Siege_Tank_Siege_Mode, UnitTypes::Terran_Marine, 200, 1, 5, 0,
     none},
    {"siege_tank_on_large_does_all_less_armour", UnitTypes::Terran_Siege_Tank_Siege_Mode, UnitTypes::Zerg_Ultralisk, 220,
     1, 331, 0, none},
    {"concussive_on_large_does_a_quarter", UnitTypes::Terran_Vulture, UnitTypes::Zerg_Ultralisk, 100, 1, 396, 0, none},
    {"shields_take_damage_first", UnitTypes::Terran_Marine, UnitTypes::Protoss_Zealot, 60, 1, 100, 54, none},
    // The 5 shields have come back to 5.55 (7/256 a frame) when the ball lands on frame 20:
    // (20 - 5.55 - 1 armour) x 50 % leaves 93.27 hit points, shown as 94.
    {"what_the_shields_do_not_hold_goes_on_to_hit_points", UnitTypes::Protoss_Dragoon, UnitTypes::Protoss_Zealot, 100, 1,
     94, 0, [](Scenario&, ArenaUnit& t) { t.state().shields = 5; }},
    {"shield_armour_lowers_damage_to_shields", UnitTypes::Terran_Marine, UnitTypes::Protoss_Zealot, 60, 1, 100, 55,
     [](Scenario& s, ArenaUnit&) { s.setUpgradeLevel(1, UpgradeTypes::Protoss_Plasma_Shields, 1); }},
    {"weapon_upgrades_add_their_bonus", UnitTypes::Terran_Marine, UnitTypes::Zerg_Zergling, 30, 1, 28, 0,
     [](Scenario& s, ArenaUnit&) { s.setUpgradeLevel(0, UpgradeTypes::Terran_Infantry_Weapons, 1); }},
    {"armour_upgrades_take_their_levels", UnitTypes::Terran_Marine, UnitTypes::Zerg_Zergling, 30, 1, 31, 0,
     [](Scenario& s, ArenaUnit&) { s.setUpgradeLevel(1, UpgradeTypes::Zerg_Carapace, 2); }},
    // Armour 3 + 3 plating = 6 stops all of the marine's 6: half a point a hit (on a Terran
    // target, which does not regenerate between the hits).
    {"at_least_half_a_point_shows_after_the_first_hit_as_nothing", UnitTypes::Terran_Marine,
     UnitTypes::Terran_Battlecruiser, 80, 1, 500, 0,
     [](Scenario& s, ArenaUnit&) { s.setUpgradeLevel(1, UpgradeTypes::Terran_Ship_Plating, 3); }},
    {"two_half_points_make_a_point", UnitTypes::Terran_Marine, UnitTypes::Terran_Battlecruiser, 80, 2, 499, 0,
     [](Scenario& s, ArenaUnit&) { s.setUpgradeLevel(1, UpgradeTypes::Terran_Ship_Plating, 3); }},
};

class Damage : public testing::TestWithParam<DamageCase>
{
};

TEST_P(Damage, follows_the_rules_of_the_game)
{
    const DamageCase& c = GetParam();
    Scenario s(64, 64);
    // The target comes first, so that it does not regenerate between the last hit and the check.
    ArenaUnit& target = s.placeAt(1, c.target, {500 + c.distance, 500});
    ArenaUnit& attacker = s.placeAt(0, c.attacker, {500, 500});
    c.setUp(s, target);
    target.state().order = Orders::Stop;   // it does not fight back
    s.refresh();
    s.as(0);
    ASSERT_TRUE(attacker.attack(&target));
    ASSERT_EQ(stepAttacks(s, attacker, c.attacks).size(), std::size_t(c.attacks));
    stepUntilLanded(s, attacker);
    EXPECT_EQ(target.state().hitPoints, c.hitPoints);
    EXPECT_EQ(target.state().shields, c.shields);
}

INSTANTIATE_TEST_SUITE_P(Cases, Damage, testing::ValuesIn(damageCases),
                         [](const testing::TestParamInfo<DamageCase>& param) { return std::string(param.param.name); });

TEST(Combat, the_cooldown_counts_down_between_attacks_and_stim_halves_it)
{
    Scenario s(64, 64);
    ArenaUnit& marine = s.placeAt(0, UnitTypes::Terran_Marine, {500, 500});
    ArenaUnit& target = s.placeAt(1, UnitTypes::Zerg_Ultralisk, {560, 500});
    target.state().order = Orders::Stop;
    s.setResearched(0, TechTypes::Stim_Packs);
    s.refresh();
    Game& game = s.as(0);
    ASSERT_TRUE(marine.attack(&target));
    std::vector<int> starts = stepAttacks(s, marine, 1);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_TRUE(marine.isAttackFrame());
    EXPECT_TRUE(marine.isStartingAttack());
    EXPECT_EQ(marine.getGroundWeaponCooldown(), 15);
    for (int left = 14; left > 0; --left)
    {
        s.step();
        EXPECT_EQ(marine.getGroundWeaponCooldown(), left);
        EXPECT_FALSE(marine.isStartingAttack());
        EXPECT_EQ(marine.isAttackFrame(), left >= 13);   // the animation lasts three frames
    }
    starts = stepAttacks(s, marine, 2);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1] - starts[0], 15);

    ASSERT_TRUE(marine.useTech(TechTypes::Stim_Packs));
    s.step(game.getLatencyFrames());
    EXPECT_EQ(marine.getHitPoints(), 30);
    EXPECT_GT(marine.getStimTimer(), 0);
    EXPECT_TRUE(marine.isStimmed());
    starts = stepAttacks(s, marine, 3);
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[2] - starts[1], 7);
}

TEST(Combat, a_weapon_reaches_its_range_and_not_inside_its_minimum_range)
{
    Scenario s(64, 64);
    // Targets 128 and 129 pixels from the marines' boxes.
    const int x = 500 + UnitTypes::Terran_Marine.dimensionRight() + 1 + UnitTypes::Zerg_Ultralisk.dimensionLeft();
    ArenaUnit& near = s.placeAt(0, UnitTypes::Terran_Marine, {500, 300});
    ArenaUnit& far = s.placeAt(0, UnitTypes::Terran_Marine, {500, 700});
    ArenaUnit& nearTarget = s.placeAt(1, UnitTypes::Zerg_Ultralisk, {x + 128, 300});
    ArenaUnit& farTarget = s.placeAt(1, UnitTypes::Zerg_Ultralisk, {x + 129, 700});
    nearTarget.state().order = farTarget.state().order = Orders::Stop;
    s.refresh();
    s.as(0);
    EXPECT_EQ(near.getDistance(&nearTarget), 128);
    EXPECT_TRUE(near.isInWeaponRange(&nearTarget));
    EXPECT_FALSE(far.isInWeaponRange(&farTarget));
    ASSERT_TRUE(near.holdPosition());
    ASSERT_TRUE(far.holdPosition());
    s.step(40);
    EXPECT_LT(nearTarget.getHitPoints(), 400);
    EXPECT_EQ(farTarget.getHitPoints(), 400);   // holding, it does not walk up
    ASSERT_TRUE(far.attack(&farTarget));
    s.step(40);
    EXPECT_LT(farTarget.getHitPoints(), 400);   // told to attack, it does

    // A sieged tank cannot hit what stands next to it.
    ArenaUnit& tank = s.placeAt(0, UnitTypes::Terran_Siege_Tank_Siege_Mode, {1500, 500});
    ArenaUnit& close = s.placeAt(1, UnitTypes::Zerg_Ultralisk, {1550, 500});
    close.state().order = Orders::Stop;
    s.refresh();
    s.step(60);
    EXPECT_EQ(close.getHitPoints(), 400);
    s.teleport(close, {1500 + 200, 500});
    s.step(60);
    EXPECT_LT(close.getHitPoints(), 400);
    (void)tank;
}

TEST(Combat, siege_splash_hurts_what_stands_around_the_target_own_units_too)
{
    Scenario s(64, 64);
    ArenaUnit& tank = s.placeAt(0, UnitTypes::Terran_Siege_Tank_Siege_Mode, {300, 500});
    ArenaUnit& target = s.placeAt(1, UnitTypes::Terran_Marine, {600, 500});
    // Box gaps from the target's centre: 21 (half), 31 (a quarter), 41 (out of reach).
    ArenaUnit& half = s.placeAt(1, UnitTypes::Terran_Marine, {630, 500});
    ArenaUnit& quarter = s.placeAt(1, UnitTypes::Terran_Marine, {600, 500 + 31 + 9 + 1});
    ArenaUnit& untouched = s.placeAt(1, UnitTypes::Terran_Marine, {600, 500 - 41 - 10 - 1});
    ArenaUnit& own = s.placeAt(0, UnitTypes::Terran_Marine, {570, 500});
    for (ArenaUnit* u : {&target, &half, &quarter, &untouched}) u->state().order = Orders::Stop;
    own.state().order = Orders::Stop;
    s.refresh();
    s.as(0);
    ASSERT_TRUE(tank.attack(&target));
    ASSERT_EQ(stepAttacks(s, tank, 1).size(), 1u);
    stepUntilLanded(s, tank);
    EXPECT_EQ(target.state().hitPoints, 5);      // 70 explosive on small: 35
    EXPECT_EQ(half.state().hitPoints, 23);       // 17.5
    EXPECT_EQ(quarter.state().hitPoints, 32);    // 8.75
    EXPECT_EQ(untouched.state().hitPoints, 40);
    EXPECT_EQ(own.state().hitPoints, 23);
}

TEST(Combat, a_unit_dies_with_its_event_and_counts_and_a_razed_building_scores)
{
    Scenario s(64, 64);
    ArenaUnit& marine = s.placeAt(0, UnitTypes::Terran_Marine, {500, 500});
    ArenaUnit& ling = s.placeAt(1, UnitTypes::Zerg_Zergling, {530, 500});
    ArenaUnit& pool = s.place(1, UnitTypes::Zerg_Spawning_Pool, {20, 14});
    ling.state().order = Orders::Stop;
    s.refresh();
    s.events(0);
    s.events(1);
    Game& game = s.as(0);
    ASSERT_TRUE(marine.attack(&ling));
    // Six shots of 6 do not kill a zergling of 35: it regenerates 4/256 a frame meanwhile.
    ASSERT_EQ(stepAttacks(s, marine, 7).size(), 7u);
    stepUntilLanded(s, marine);
    EXPECT_FALSE(ling.exists());
    s.step();   // the marine finds its target gone
    EXPECT_TRUE(hasEvent(s.events(0), EventKind::Destroy, &ling));
    EXPECT_TRUE(hasEvent(s.events(1), EventKind::Destroy, &ling));
    EXPECT_EQ(s.world().player(1).deadUnitCount(UnitTypes::Zerg_Zergling), 1);
    EXPECT_EQ(game.self()->killedUnitCount(UnitTypes::Zerg_Zergling), 1);
    EXPECT_EQ(marine.getKillCount(), 1);
    EXPECT_EQ(game.self()->getKillScore(), UnitTypes::Zerg_Zergling.destroyScore());
    EXPECT_TRUE(marine.isIdle());

    pool.state().hitPoints = 5;
    s.refresh();
    ASSERT_TRUE(marine.attack(&pool));
    s.step(60);
    EXPECT_FALSE(pool.exists());
    EXPECT_EQ(game.self()->getRazingScore(), UnitTypes::Zerg_Spawning_Pool.destroyScore());
}

TEST(Combat, attack_move_takes_on_what_it_meets_and_idle_units_answer_fire)
{
    Scenario s(64, 64);
    ArenaUnit& marine = s.placeAt(0, UnitTypes::Terran_Marine, {200, 500});
    ArenaUnit& ling = s.placeAt(1, UnitTypes::Zerg_Zergling, {900, 500});
    ling.state().hitPoints = 20;   // a whole zergling beats a lone marine, as in the game
    s.refresh();
    s.as(0);
    ASSERT_TRUE(marine.attack(Position(1800, 500)));
    s.step(2);
    EXPECT_EQ(marine.getOrder(), Orders::AttackMove);
    s.step(300);
    EXPECT_FALSE(ling.exists());                 // it came at the marine, which shot it on the way
    EXPECT_TRUE(marine.exists());
    EXPECT_GE(marine.getKillCount(), 1);
    s.step(400);
    EXPECT_EQ(marine.getOrder(), Orders::PlayerGuard);   // and it went on to the end
    EXPECT_LE(marine.getPosition().getDistance(Position(1800, 500)), 2);
}

TEST(Combat, damage_marks_the_unit_under_attack_for_a_while)
{
    Scenario s(64, 64);
    ArenaUnit& marine = s.placeAt(0, UnitTypes::Terran_Marine, {500, 500});
    ArenaUnit& target = s.placeAt(1, UnitTypes::Zerg_Ultralisk, {560, 500});
    target.state().order = Orders::Stop;
    s.refresh();
    s.as(0);
    ASSERT_TRUE(marine.attack(&target));
    stepAttacks(s, marine, 1);
    stepUntilLanded(s, marine);
    s.as(1);
    EXPECT_TRUE(target.isUnderAttack());
    EXPECT_EQ(target.getLastAttackingPlayer(), &s.world().player(0));
    s.kill(marine);
    s.step(30);
    s.as(1);
    EXPECT_FALSE(target.isUnderAttack());
}

TEST(Combat, an_attack_on_what_the_weapon_cannot_hit_is_refused)
{
    Scenario s(64, 64);
    ArenaUnit& zealot = s.placeAt(0, UnitTypes::Protoss_Zealot, {500, 500});
    ArenaUnit& muta = s.placeAt(1, UnitTypes::Zerg_Mutalisk, {520, 500});
    ArenaUnit& ling = s.placeAt(1, UnitTypes::Zerg_Zergling, {480, 500});
    s.refresh();
    s.as(0);
    EXPECT_FALSE(zealot.attack(&muta));
    EXPECT_TRUE(zealot.attack(&ling));
    EXPECT_TRUE(zealot.canAttack());
}
}

namespace
{
struct TimingCase
{
    const char* name;
    UnitType attacker;
    int distance;   // pixels between the centres
    int release;    // frames from the start of the attack to the weapon's release
    int landing;    // frames from the start of the attack to the damage
};

// The game's attack delays; a Dragoon's ball flies 10 pixels a frame, a Hydralisk's spine 12.
const TimingCase timingCases[] = {
    {"dragoon_ball_lands_after_the_delay_and_its_flight", UnitTypes::Protoss_Dragoon, 150, 7, 7 + 15},
    {"hydralisk_spine_lands_after_the_delay_and_its_flight", UnitTypes::Zerg_Hydralisk, 120, 3, 3 + 10},
    {"marine_hits_on_release", UnitTypes::Terran_Marine, 100, 2, 2},
    {"zealot_strikes_on_release", UnitTypes::Protoss_Zealot, 30, 4, 4},
};

class AttackTimingTest : public testing::TestWithParam<TimingCase>
{
};

// The attacker is told to walk away on the frame its attack starts, as a kiting bot does: it
// stays until it has released its weapon, and a projectile still lands after it has turned away.
TEST_P(AttackTimingTest, the_attack_commits_the_unit_until_release_and_the_damage_lands_as_in_the_game)
{
    const TimingCase& c = GetParam();
    Scenario s(64, 64);
    ArenaUnit& target = s.placeAt(1, UnitTypes::Terran_Goliath, {500 + c.distance, 500});
    ArenaUnit& attacker = s.placeAt(0, c.attacker, {500, 500});
    target.state().order = Orders::Stop;
    s.refresh();
    s.as(0);
    ASSERT_TRUE(attacker.attack(&target));
    const std::vector<int> starts = stepAttacks(s, attacker, 1);
    ASSERT_EQ(starts.size(), 1u);
    ASSERT_TRUE(attacker.move(Position(100, 500)));
    const Position from = attacker.getPosition();
    int moved = -1, landed = -1;
    for (int i = 0; i < 60 && (landed < 0 || moved < 0); ++i)
    {
        s.step();
        if (moved < 0 && attacker.getPosition() != from) moved = s.world().frame();
        if (landed < 0 && target.getHitPoints() < UnitTypes::Terran_Goliath.maxHitPoints()) landed = s.world().frame();
    }
    EXPECT_EQ(landed - starts[0], c.landing);
    EXPECT_EQ(moved - starts[0], c.release + 1);   // the held move takes effect with the release
}

INSTANTIATE_TEST_SUITE_P(Cases, AttackTimingTest, testing::ValuesIn(timingCases),
                         [](const testing::TestParamInfo<TimingCase>& param) { return std::string(param.param.name); });

struct RegenerationCase
{
    const char* name;
    UnitType type;
    int hitPoints, shields;   // at the start
    int frames;
    int hitPointsAfter, shieldsAfter;
};

// Shields come back 7/256 a frame, Zerg hit points 4/256, nothing else.
const RegenerationCase regenerationCases[] = {
    {"zealot_shields_come_back_but_not_its_hit_points", UnitTypes::Protoss_Zealot, 50, 0, 256, 50, 7},
    {"shields_stop_at_their_maximum", UnitTypes::Protoss_Zealot, 100, 59, 256, 100, 60},
    {"a_pylon_s_shields_come_back_too", UnitTypes::Protoss_Pylon, 300, 100, 512, 300, 114},
    {"zergling_hit_points_come_back", UnitTypes::Zerg_Zergling, 10, 0, 640, 20, 0},
    {"a_hatchery_s_hit_points_come_back_too", UnitTypes::Zerg_Hatchery, 1000, 0, 640, 1010, 0},
    {"marine_hit_points_do_not", UnitTypes::Terran_Marine, 20, 0, 640, 20, 0},
    {"a_terran_building_above_a_third_does_not_burn", UnitTypes::Terran_Barracks, 334, 0, 640, 334, 0},
};

class RegenerationTest : public testing::TestWithParam<RegenerationCase>
{
};

TEST_P(RegenerationTest, follows_the_game_s_rates)
{
    const RegenerationCase& c = GetParam();
    Scenario s(64, 64);
    ArenaUnit& unit = c.type.isBuilding() ? s.place(0, c.type, {10, 10}) : s.placeAt(0, c.type, {500, 500});
    unit.state().order = c.type.isBuilding() ? Orders::Nothing : Orders::Stop;
    unit.state().hitPoints = c.hitPoints;
    unit.state().shields = c.shields;
    s.step(c.frames);
    EXPECT_EQ(unit.state().hitPoints, c.hitPointsAfter);
    EXPECT_EQ(unit.state().shields, c.shieldsAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, RegenerationTest, testing::ValuesIn(regenerationCases),
                         [](const testing::TestParamInfo<RegenerationCase>& param) { return std::string(param.param.name); });

TEST(Combat, a_terran_building_in_the_red_burns_down_and_an_unfinished_one_does_not)
{
    Scenario s(64, 64);
    ArenaUnit& barracks = s.place(0, UnitTypes::Terran_Barracks, {10, 10});
    ArenaUnit& unfinished = s.place(0, UnitTypes::Terran_Barracks, {20, 10}, false);
    barracks.state().hitPoints = 300;   // below a third of 1000
    unfinished.state().hitPoints = 100;
    s.refresh();
    s.events(0);
    // 20/256 a frame: 300 hit points last 3840 frames.
    s.step(3839);
    ASSERT_TRUE(barracks.state().alive);
    EXPECT_EQ(barracks.state().hitPoints, 1);
    s.step();
    EXPECT_FALSE(barracks.state().alive);
    EXPECT_TRUE(hasEvent(s.events(0), EventKind::Destroy, &barracks));
    EXPECT_EQ(s.world().player(0).deadUnitCount(UnitTypes::Terran_Barracks), 1);
    EXPECT_TRUE(unfinished.state().alive);
    EXPECT_EQ(unfinished.state().hitPoints, 100);
}

struct CliffCase
{
    const char* name;
    int attackerHeight, targetHeight;   // ground heights (two per level)
    double missShare;
};

const CliffCase cliffCases[] = {
    {"up_a_cliff_136_in_256_miss", 0, 2, 136.0 / 256},
    {"on_level_ground_none_miss", 2, 2, 0},
    {"down_a_cliff_none_miss", 2, 0, 0},
};

class CliffTest : public testing::TestWithParam<CliffCase>
{
};

// Eight marines shoot a goliath (5 damage a hit) for 6000 frames, some 3000 shots; a science
// vessel over the goliath lets them see it on its level.
TEST_P(CliffTest, attacks_miss_as_in_the_game)
{
    const CliffCase& c = GetParam();
    Map map(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) map.setGroundHeight(x, y, x < 14 ? c.attackerHeight : c.targetHeight);
    Scenario s(std::move(map));
    ArenaUnit& goliath = s.placeAt(1, UnitTypes::Terran_Goliath, {500, 485});
    goliath.state().order = Orders::Stop;
    s.placeAt(0, UnitTypes::Terran_Science_Vessel, {500, 485});
    std::vector<ArenaUnit*> marines;
    for (int i = 0; i < 8; ++i)
        marines.push_back(&s.placeAt(0, UnitTypes::Terran_Marine, {380 + 20 * (i % 2), 440 + 30 * (i / 2)}));
    s.refresh();
    s.as(0);
    for (ArenaUnit* m : marines) ASSERT_TRUE(m->attack(&goliath));
    const int frames = 6000;
    int shots = 0, hits = 0;
    for (int f = 0; f < frames; ++f)
    {
        s.step();
        const int lost = UnitTypes::Terran_Goliath.maxHitPoints() - goliath.state().hitPoints;
        if (f < frames - 1) hits += lost / 5;   // shots started in the last frames land after the end
        goliath.state().hitPoints = UnitTypes::Terran_Goliath.maxHitPoints();
        if (f < frames - 3)
            for (ArenaUnit* m : marines) shots += m->state().startingAttack ? 1 : 0;
    }
    ASSERT_GT(shots, 2500);
    EXPECT_NEAR(double(shots - hits) / shots, c.missShare, 0.03);
}

INSTANTIATE_TEST_SUITE_P(Cases, CliffTest, testing::ValuesIn(cliffCases),
                         [](const testing::TestParamInfo<CliffCase>& param) { return std::string(param.param.name); });
}

namespace
{
TEST(Combat, an_attack_move_to_a_walled_in_point_fights_on_the_way_and_ends_stuck_short_of_it)
{
    Map map(64, 64);
    for (int i = 20; i <= 30; ++i)
    {
        map.setTileWalkable(i, 20, false);
        map.setTileWalkable(i, 30, false);
        map.setTileWalkable(20, i, false);
        map.setTileWalkable(30, i, false);
    }
    Scenario s(std::move(map));
    ArenaUnit& marine = s.placeAt(0, UnitTypes::Terran_Marine, {4 * 32, 25 * 32});
    ArenaUnit& ling = s.placeAt(1, UnitTypes::Zerg_Zergling, {12 * 32, 25 * 32});
    ling.state().hitPoints = 10;
    ling.state().order = Orders::Stop;
    s.refresh();
    s.as(0);
    ASSERT_TRUE(marine.attack(Position(25 * 32, 25 * 32)));
    for (int i = 0; i < 1000 && marine.getOrder() == Orders::AttackMove; ++i) s.step();
    EXPECT_FALSE(ling.exists());
    EXPECT_EQ(marine.getOrder(), Orders::PlayerGuard);
    EXPECT_TRUE(marine.isStuck());
    EXPECT_LT(marine.getPosition().x, 20 * 32);   // at the wall, outside
    EXPECT_GT(marine.getPosition().x, 17 * 32);
}

// A raider ordered anew on every frame, as hit-and-run micro does: while each order waits for the
// latency the unit goes on with the one before, so it still closes in and fires.
struct ReorderCase
{
    const char* name;
    UnitType attacker;
};
const ReorderCase reorderCases[] = {
    {"mutalisk", UnitTypes::Zerg_Mutalisk},
    {"wraith", UnitTypes::Terran_Wraith},
    {"scout", UnitTypes::Protoss_Scout},
    {"vulture", UnitTypes::Terran_Vulture},
    {"dragoon", UnitTypes::Protoss_Dragoon},
};

class Reordered : public testing::TestWithParam<ReorderCase>
{
};

TEST_P(Reordered, an_attack_given_every_frame_closes_in_and_hurts)
{
    Scenario s(64, 64);
    ArenaUnit& attacker = s.placeAt(0, GetParam().attacker, {500, 500});
    ArenaUnit& marine = s.placeAt(1, UnitTypes::Terran_Marine, {700, 500});
    marine.state().order = Orders::Stop;
    s.refresh();
    s.as(0);
    for (int i = 0; i < 120 && marine.state().alive; ++i)
    {
        ASSERT_TRUE(attacker.attack(&marine));
        s.step();
    }
    EXPECT_LT(marine.state().hitPoints, UnitTypes::Terran_Marine.maxHitPoints());
}

INSTANTIATE_TEST_SUITE_P(Cases, Reordered, testing::ValuesIn(reorderCases),
                         [](const testing::TestParamInfo<ReorderCase>& param) { return std::string(param.param.name); });
}
