/*
 * Plays short scenes that check special abilities: cloak and detection, scans, siege, burrow,
 * loading, healing, stim, repair, and the spells the arena refuses. A test places units in a
 * Scenario, may write energy, hit points or an order straight into a unit's state(), calls
 * refresh(), and picks with as() the player through whose eyes the units are then asked and
 * commanded. A command's effect comes after the game's latency, so tests step getLatencyFrames()
 * before they look for it. The same unit can exist for one player and not for the other, so the
 * last as() decides what a check means.
 */
#include <Abilities.h>
#include <Scenario.h>
#include <Transport.h>
#include <gtest/gtest.h>

namespace
{
using namespace Arena;
using namespace BWAPI;

TEST(Abilities, a_cloaked_unit_in_sight_is_visible_but_only_a_detector_lets_it_be_attacked)
{
    Scenario s(64, 64);
    ArenaUnit& marine = s.placeAt(0, UnitTypes::Terran_Marine, {500, 500});
    ArenaUnit& templar = s.placeAt(1, UnitTypes::Protoss_Dark_Templar, {560, 500});
    templar.state().order = Orders::Stop;
    s.refresh();
    s.as(0);
    EXPECT_TRUE(templar.exists());
    EXPECT_TRUE(templar.isVisible());
    EXPECT_TRUE(templar.isCloaked());
    EXPECT_FALSE(templar.isDetected());
    // The refusal comes from the missing detection and not from the range: the two stand 60 pixels
    // apart, and a marine shoots 128.
    EXPECT_FALSE(marine.attack(&templar));
    s.step(40);
    EXPECT_EQ(templar.getShields(), 40);   // the marine does not find it either

    // A turret detects within seven tiles, though it sees eleven.
    s.place(0, UnitTypes::Terran_Missile_Turret, {(560 + 7 * 32) / 32 + 1, 500 / 32 - 1});
    // The tile is (560 + 224) / 32 + 1 = 25, so the centre of the two-tile turret lies at x = 832,
    // 272 pixels from the templar. That is beyond the 224 pixels of detection but within the 352
    // of sight.
    s.refresh();
    EXPECT_FALSE(templar.isDetected());
    s.place(0, UnitTypes::Terran_Missile_Turret, {(560 + 5 * 32) / 32, 500 / 32 - 1});
    // Now the tile is (560 + 160) / 32 = 22 and the turret's centre x = 736, 176 pixels off and
    // within the 224. The first turret stays where it is, so the change in the result comes from
    // this one.
    s.refresh();
    EXPECT_TRUE(templar.isDetected());
    EXPECT_TRUE(marine.attack(&templar));
    s.step(40);
    EXPECT_LT(templar.getShields(), 40);
}

TEST(Abilities, a_scanner_sweep_costs_energy_and_detects_a_spot_for_a_while)
{
    Scenario s(64, 64);
    ArenaUnit& cc = s.place(0, UnitTypes::Terran_Command_Center, {2, 2});
    ArenaUnit& comsat = s.place(0, UnitTypes::Terran_Comsat_Station, {6, 3});
    // The command center covers tiles 2 to 5 across, so tile (6, 3) is the place of its addon. The
    // link between the two is written by hand here, since nothing was built.
    cc.state().addon = &comsat;
    // Enough for one sweep and not for two: 60 - 50 leaves 10, which the checks below read back
    // and which makes the second sweep fail.
    comsat.state().energy = 60;
    ArenaUnit& lurker = s.placeAt(1, UnitTypes::Zerg_Lurker, {1500, 1500});
    lurker.state().burrowed = true;
    // The lurker is placed already burrowed, so the flag and the order are set together to
    // describe the same state. Seeing it then takes both sight of tile (46, 46) and detection, and
    // the sweep has to bring the two at once.
    lurker.state().order = Orders::Burrowed;
    s.refresh();
    Game& game = s.as(0);
    EXPECT_FALSE(game.isVisible(1500 / 32, 1500 / 32));
    EXPECT_TRUE(comsat.canUseTech(TechTypes::Scanner_Sweep, Position(1500, 1500)));
    ASSERT_TRUE(comsat.useTech(TechTypes::Scanner_Sweep, Position(1500, 1500)));
    s.step(game.getLatencyFrames());
    EXPECT_EQ(comsat.getEnergy(), 10);
    EXPECT_FALSE(comsat.useTech(TechTypes::Scanner_Sweep, Position(1500, 1500)));   // 50 energy a sweep
    EXPECT_TRUE(game.isVisible(1500 / 32, 1500 / 32));
    EXPECT_TRUE(lurker.isVisible());
    EXPECT_TRUE(lurker.isDetected());
    s.step(Abilities::ScanFrames);
    EXPECT_FALSE(game.isVisible(1500 / 32, 1500 / 32));
    // For player 0 the lurker stops existing as soon as the spot goes dark, though it is alive and
    // has not moved.
    EXPECT_FALSE(lurker.exists());
    // Energy comes back, about a point every 32 frames.
    EXPECT_GE(comsat.getEnergy(), 10 + Abilities::ScanFrames / 32 - 1);
}

TEST(Abilities, siege_shows_its_orders_switches_the_type_and_reaches_far)
{
    Scenario s(64, 64);
    ArenaUnit& tank = s.placeAt(0, UnitTypes::Terran_Siege_Tank_Tank_Mode, {500, 500});
    ArenaUnit& target = s.placeAt(1, UnitTypes::Zerg_Ultralisk, {500 + 330, 500});
    target.state().order = Orders::Stop;
    s.refresh();
    Game& game = s.as(0);
    EXPECT_FALSE(tank.canSiege());   // not researched
    // Setting the research after refresh() is enough: siege() on the next line already accepts it.
    s.setResearched(0, TechTypes::Tank_Siege_Mode);
    ASSERT_TRUE(tank.siege());
    // The order shows Sieging as soon as the command is given, before a frame has passed. The type
    // follows only after the latency.
    EXPECT_EQ(tank.getOrder(), Orders::Sieging);
    s.step(game.getLatencyFrames());
    EXPECT_EQ(tank.getType(), UnitTypes::Terran_Siege_Tank_Siege_Mode);
    // The type has already switched while the order still says Sieging. The type alone therefore
    // does not tell that the tank is ready; the order does, when it becomes PlayerGuard after
    // SiegeFrames.
    EXPECT_EQ(tank.getOrder(), Orders::Sieging);
    EXPECT_FALSE(tank.move(Position(100, 100)));   // no command while it sieges
    s.step(Abilities::SiegeFrames);
    EXPECT_EQ(tank.getOrder(), Orders::PlayerGuard);
    EXPECT_TRUE(tank.isSieged());
    EXPECT_FALSE(tank.move(Position(100, 100)));   // sieged, it cannot move
    s.step(30);
    EXPECT_LT(target.getHitPoints(), 400);   // 330 pixels off, in reach of the siege cannon only

    ASSERT_TRUE(tank.unsiege());
    s.step(game.getLatencyFrames());
    // On the way back the type changes last: it stays siege mode while the order is Unsieging and
    // becomes tank mode only after UnsiegeFrames. Code that reads the type sees siege mode during
    // both transitions.
    EXPECT_EQ(tank.getOrder(), Orders::Unsieging);
    EXPECT_EQ(tank.getType(), UnitTypes::Terran_Siege_Tank_Siege_Mode);
    s.step(Abilities::UnsiegeFrames);
    EXPECT_EQ(tank.getType(), UnitTypes::Terran_Siege_Tank_Tank_Mode);
    EXPECT_TRUE(tank.move(Position(100, 100)));
}

TEST(Abilities, a_burrowed_unit_cannot_move_and_is_hidden_from_an_enemy_without_detection)
{
    Scenario s(64, 64);
    ArenaUnit& ling = s.placeAt(0, UnitTypes::Zerg_Zergling, {500, 500});
    ArenaUnit& marine = s.placeAt(1, UnitTypes::Terran_Marine, {560, 500});
    marine.state().order = Orders::Stop;
    s.refresh();
    Game& game = s.as(0);
    EXPECT_FALSE(ling.canBurrow());
    s.setResearched(0, TechTypes::Burrowing);
    ASSERT_TRUE(ling.burrow());
    EXPECT_EQ(ling.getOrder(), Orders::Burrowing);
    // Two waits add up here: the latency until the command takes effect, then the time the
    // burrowing itself takes.
    s.step(game.getLatencyFrames() + Abilities::BurrowFrames);
    EXPECT_TRUE(ling.isBurrowed());
    EXPECT_EQ(ling.getOrder(), Orders::Burrowed);
    EXPECT_FALSE(ling.move(Position(100, 100)));
    EXPECT_TRUE(ling.canUnburrow());
    s.as(1);
    // Visible and detected are separate answers. The marine stands 60 pixels away and its player
    // still sees the unit, but without a detector the attack is refused.
    EXPECT_TRUE(ling.isVisible());
    EXPECT_FALSE(ling.isDetected());
    EXPECT_FALSE(marine.attack(&ling));
    // The zergling belongs to player 0, so the view has to go back to its owner before it is given
    // the next command.
    s.as(0);
    ASSERT_TRUE(ling.unburrow());
    s.step(game.getLatencyFrames() + Abilities::UnburrowFrames);
    EXPECT_FALSE(ling.isBurrowed());
    EXPECT_TRUE(ling.move(Position(100, 100)));
}

TEST(Abilities, a_bunker_takes_four_marines_who_fire_from_it_and_leave_one_at_a_time)
{
    Scenario s(64, 64);
    ArenaUnit& bunker = s.place(0, UnitTypes::Terran_Bunker, {10, 10});
    std::vector<ArenaUnit*> marines;
    // Five marines for four places; the fifth is there to be turned away once the bunker is full.
    for (int i = 0; i < 5; ++i) marines.push_back(&s.placeAt(0, UnitTypes::Terran_Marine, {300 + 20 * i, 450}));
    s.refresh();
    Game& game = s.as(0);
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(bunker.load(marines[std::size_t(i)]));
    s.step(100);
    EXPECT_EQ(bunker.getLoadedUnits().size(), 4u);
    EXPECT_EQ(bunker.getSpaceRemaining(), 0);
    EXPECT_TRUE(marines[0]->isLoaded());
    EXPECT_EQ(marines[0]->getTransport(), &bunker);
    EXPECT_EQ(marines[0]->getPosition(), bunker.getPosition());
    EXPECT_FALSE(bunker.load(marines[4]));   // no room
    EXPECT_FALSE(marines[0]->move(Position(100, 100)));
    // A loaded marine shares the bunker's position but is left out of the units on that tile, so a
    // search by tile does not find passengers.
    EXPECT_TRUE(game.getUnitsOnTile(marines[0]->state().position.x / 32, marines[0]->state().position.y / 32).count(marines[0]) == 0);

    // They shoot from the bunker, one tile further than on foot.
    ArenaUnit& ling = s.placeAt(1, UnitTypes::Zerg_Ultralisk, {bunker.boxRight() + 128 + 32 + 20, bunker.getPosition().y});
    // The target is an ultralisk despite the variable's name. Its box begins about 19 pixels left
    // of its centre, so the offset of 128 + 32 + 20 = 180 leaves about 160 between the boxes: too
    // far for a marine on foot with 128, just in reach with the bunker's extra 32.
    ling.state().order = Orders::Stop;
    s.refresh();
    s.as(1);
    EXPECT_FALSE(marines[0]->exists());   // the enemy does not see them inside
    s.as(0);
    s.step(30);
    EXPECT_LT(ling.getHitPoints(), 400);

    ASSERT_TRUE(bunker.unloadAll());
    // The first marine leaves in the frame in which the command takes effect, without waiting for
    // UnloadFrames. Each later one needs a further UnloadFrames, so the count goes 3, 2 and, after
    // two more waits, 0.
    s.step(game.getLatencyFrames());
    EXPECT_EQ(bunker.getLoadedUnits().size(), 3u);
    s.step(Transport::UnloadFrames);
    EXPECT_EQ(bunker.getLoadedUnits().size(), 2u);
    s.step(2 * Transport::UnloadFrames);
    EXPECT_TRUE(bunker.getLoadedUnits().empty());
    EXPECT_FALSE(marines[0]->isLoaded());
    EXPECT_GT(marines[0]->getPosition().y, bunker.boxBottom());
}

TEST(Abilities, a_transport_that_dies_takes_its_passengers_and_a_bunker_lets_them_out)
{
    Scenario s(64, 64);
    ArenaUnit& dropship = s.placeAt(0, UnitTypes::Terran_Dropship, {500, 500});
    ArenaUnit& marine = s.placeAt(0, UnitTypes::Terran_Marine, {540, 500});
    ArenaUnit& bunker = s.place(0, UnitTypes::Terran_Bunker, {30, 30});
    ArenaUnit& inside = s.placeAt(0, UnitTypes::Terran_Marine, {bunker.getPosition().x, bunker.boxBottom() + 12});
    s.refresh();
    s.as(0);
    ASSERT_TRUE(dropship.load(&marine));
    ASSERT_TRUE(bunker.load(&inside));
    s.step(60);
    ASSERT_TRUE(marine.isLoaded());
    ASSERT_TRUE(inside.isLoaded());
    s.kill(dropship);
    s.kill(bunker);
    // No frame is stepped after the kills, so the fate of the passengers is settled within kill()
    // itself.
    EXPECT_FALSE(marine.exists());
    EXPECT_TRUE(inside.exists());
    EXPECT_FALSE(inside.isLoaded());
    // The dropship's passenger is counted as a dead marine of its owner; the one let out of the
    // bunker is not, hence exactly 1.
    EXPECT_EQ(s.world().player(0).deadUnitCount(UnitTypes::Terran_Marine), 1);
}

TEST(Abilities, a_medic_heals_the_wounded_with_energy_until_full)
{
    Scenario s(64, 64);
    ArenaUnit& medic = s.placeAt(0, UnitTypes::Terran_Medic, {500, 500});
    ArenaUnit& marine = s.placeAt(0, UnitTypes::Terran_Marine, {600, 500});
    ArenaUnit& tank = s.placeAt(0, UnitTypes::Terran_Siege_Tank_Tank_Mode, {500, 600});
    marine.state().hitPoints = 20;
    tank.state().hitPoints = 50;
    medic.state().energy = 100;
    s.refresh();
    Game& game = s.as(0);
    EXPECT_FALSE(medic.useTech(TechTypes::Healing, &tank));    // not organic
    EXPECT_FALSE(medic.useTech(TechTypes::Healing, &medic));   // not itself
    ASSERT_TRUE(medic.useTech(TechTypes::Healing, &marine));
    // The marine stands 100 pixels away, so the medic has to walk to it after the latency before
    // it can heal. The checks on hit points and energy therefore wait another ten frames.
    s.step(game.getLatencyFrames() + 10);
    EXPECT_EQ(medic.getOrder(), Orders::MedicHeal);
    s.step(10);
    EXPECT_GT(marine.getHitPoints(), 20);
    EXPECT_TRUE(marine.isBeingHealed());
    EXPECT_LT(medic.getEnergy(), 100);
    s.step(60);
    EXPECT_EQ(marine.getHitPoints(), 40);
    EXPECT_FALSE(marine.isBeingHealed());
    // With the patient at its full 40 the medic drops the heal order and goes back to its idle
    // order, from which the last part of the test starts.
    EXPECT_EQ(medic.getOrder(), Orders::Medic);
    EXPECT_EQ(tank.getHitPoints(), 50);

    // Idle, it finds the wounded in sight by itself.
    marine.state().hitPoints = 30;
    s.step(60);
    EXPECT_EQ(marine.getHitPoints(), 40);
}

TEST(Abilities, stim_costs_hit_points_and_speeds_the_unit_up_for_a_while)
{
    Scenario s(64, 64);
    ArenaUnit& marine = s.placeAt(0, UnitTypes::Terran_Marine, {200, 500});
    ArenaUnit& other = s.placeAt(0, UnitTypes::Terran_Marine, {200, 700});
    s.refresh();
    Game& game = s.as(0);
    EXPECT_FALSE(marine.useTech(TechTypes::Stim_Packs));   // not researched
    s.setResearched(0, TechTypes::Stim_Packs);
    ASSERT_TRUE(marine.useTech(TechTypes::Stim_Packs));
    s.step(game.getLatencyFrames());
    EXPECT_EQ(marine.getHitPoints(), 30);
    EXPECT_EQ(marine.getStimTimer(), Abilities::StimFrames);
    ASSERT_TRUE(marine.move(Position(1800, 500)));
    ASSERT_TRUE(other.move(Position(1800, 700)));
    // Both marines start at x = 200 and run in lanes 200 pixels apart, so they do not hinder each
    // other. The latency delays both alike and so does not disturb the ratio, and the goal, 1600
    // pixels away, is too far to be reached in this time, which would spoil it.
    s.step(game.getLatencyFrames() + 100);
    const int stimmed = marine.getPosition().x - 200, plain = other.getPosition().x - 200;
    EXPECT_NEAR(double(stimmed) / plain, 1.5, 0.05);
    s.step(Abilities::StimFrames);
    EXPECT_EQ(marine.getStimTimer(), 0);
    EXPECT_FALSE(marine.isStimmed());
    marine.state().hitPoints = 10;
    // A stim costs 10 hit points, as the drop from 40 to 30 showed, so a marine with exactly 10 is
    // refused.
    EXPECT_FALSE(marine.useTech(TechTypes::Stim_Packs));   // it would die of it
}

TEST(Abilities, an_scv_repairs_a_damaged_machine_for_part_of_its_price)
{
    Scenario s(64, 64);
    s.place(0, UnitTypes::Terran_Command_Center, {2, 2});
    ArenaUnit& scv = s.placeAt(0, UnitTypes::Terran_SCV, {500, 500});
    ArenaUnit& tank = s.placeAt(0, UnitTypes::Terran_Siege_Tank_Tank_Mode, {600, 500});
    tank.state().hitPoints = 75;
    s.setMinerals(0, 500);
    s.setGas(0, 500);
    s.refresh();
    Game& game = s.as(0);
    ASSERT_TRUE(scv.repair(&tank));
    EXPECT_EQ(scv.getOrder(), Orders::Repair);
    s.step(100);
    EXPECT_TRUE(scv.isRepairing());
    EXPECT_GT(tank.getHitPoints(), 75);
    s.step(UnitTypes::Terran_Siege_Tank_Tank_Mode.buildTime());
    EXPECT_EQ(tank.getHitPoints(), 150);
    EXPECT_FALSE(scv.isRepairing());
    EXPECT_TRUE(scv.isIdle());
    // Half the hit points back cost about a sixth of the tank's price.
    EXPECT_NEAR(500 - game.self()->minerals(), 150 / 6, 2);
    // The tank costs 150 minerals and 100 gas. A full repair takes about a third of that, half the
    // hit points a sixth: 25 minerals, and 16 gas after integer division. The margin of 2 takes up
    // the rounding of many small payments. No mineral field is placed, so no income hides the
    // cost.
    EXPECT_NEAR(500 - game.self()->gas(), 100 / 6, 2);
}
}

namespace
{
// Chooses which overload of canUseTech and useTech a case calls, the one that takes a position or
// the one that takes a unit.
enum class Aim { Position, Unit };

struct SpellCase
{
    TechType tech;
    UnitType caster;
    Aim aim;
};

// Spells the arena does not carry out; every caster is ready (researched, full of energy).
const SpellCase unsimulatedSpells[] = {
    {TechTypes::Psionic_Storm, UnitTypes::Protoss_High_Templar, Aim::Position},
    {TechTypes::Hallucination, UnitTypes::Protoss_High_Templar, Aim::Unit},
    {TechTypes::Lockdown, UnitTypes::Terran_Ghost, Aim::Unit},
    {TechTypes::EMP_Shockwave, UnitTypes::Terran_Science_Vessel, Aim::Position},
    {TechTypes::Irradiate, UnitTypes::Terran_Science_Vessel, Aim::Unit},
    {TechTypes::Defensive_Matrix, UnitTypes::Terran_Science_Vessel, Aim::Unit},
    {TechTypes::Yamato_Gun, UnitTypes::Terran_Battlecruiser, Aim::Unit},
    {TechTypes::Spider_Mines, UnitTypes::Terran_Vulture, Aim::Position},
    {TechTypes::Restoration, UnitTypes::Terran_Medic, Aim::Unit},
    {TechTypes::Optical_Flare, UnitTypes::Terran_Medic, Aim::Unit},
    {TechTypes::Plague, UnitTypes::Zerg_Defiler, Aim::Position},
    {TechTypes::Dark_Swarm, UnitTypes::Zerg_Defiler, Aim::Position},
    {TechTypes::Consume, UnitTypes::Zerg_Defiler, Aim::Unit},
    {TechTypes::Ensnare, UnitTypes::Zerg_Queen, Aim::Position},
    {TechTypes::Spawn_Broodlings, UnitTypes::Zerg_Queen, Aim::Unit},
    {TechTypes::Parasite, UnitTypes::Zerg_Queen, Aim::Unit},
    {TechTypes::Stasis_Field, UnitTypes::Protoss_Arbiter, Aim::Position},
    {TechTypes::Recall, UnitTypes::Protoss_Arbiter, Aim::Position},
    {TechTypes::Disruption_Web, UnitTypes::Protoss_Corsair, Aim::Position},
    {TechTypes::Mind_Control, UnitTypes::Protoss_Dark_Archon, Aim::Unit},
    {TechTypes::Feedback, UnitTypes::Protoss_Dark_Archon, Aim::Unit},
    {TechTypes::Maelstrom, UnitTypes::Protoss_Dark_Archon, Aim::Position},
};

class UnsimulatedSpellTest : public testing::TestWithParam<SpellCase>
{
};

TEST_P(UnsimulatedSpellTest, is_refused_with_an_error_and_a_host_message)
{
    const SpellCase& c = GetParam();
    Scenario s(64, 64);
    ArenaUnit& caster = s.placeAt(0, c.caster, {500, 500});
    ArenaUnit& own = s.placeAt(0, UnitTypes::Terran_Marine, {540, 500});
    ArenaUnit& enemy = s.placeAt(1, UnitTypes::Terran_Marine, {560, 500});
    enemy.state().order = Orders::Stop;
    // With full energy and the research set, neither can be the cause of the refusal.
    caster.state().energy = 250;
    s.setResearched(0, c.tech);
    s.refresh();
    Game& game = s.as(0);
    // Two of the techs are aimed at the player's own marine, the other unit spells at the enemy's.
    // Position spells ignore this target and use the spot where the enemy stands.
    ArenaUnit& target = c.tech == TechTypes::Defensive_Matrix || c.tech == TechTypes::Restoration ? own : enemy;
    const Position spot(560, 500);
    EXPECT_FALSE(c.aim == Aim::Position ? caster.canUseTech(c.tech, spot) : caster.canUseTech(c.tech, &target));
    EXPECT_EQ(game.getLastError(), Errors::Incompatible_TechType);
    // This move succeeds and resets the last error to None. Without it the error left by
    // canUseTech would still stand, and the check after useTech would pass even if useTech set
    // none.
    ASSERT_TRUE(caster.move(Position(400, 500)));
    EXPECT_EQ(game.getLastError(), Errors::None);
    EXPECT_FALSE(c.aim == Aim::Position ? caster.useTech(c.tech, spot) : caster.useTech(c.tech, &target));
    EXPECT_EQ(game.getLastError(), Errors::Incompatible_TechType);
    const FrameRecord* frame = s.world().record(0).find(game.getFrameCount());
    ASSERT_NE(frame, nullptr);
    // No frame has been stepped, so both refusals fall into this one record, yet it holds a single
    // message.
    ASSERT_EQ(frame->hostMessages.size(), 1u);
    EXPECT_EQ(frame->hostMessages[0], "The arena does not simulate " + c.tech.getName() + ": the command is refused.");
    EXPECT_EQ(caster.getEnergy(), 250);
}

// The tech's name becomes part of the test's name. GoogleTest wants these unique and made of
// letters, digits and underscores, so a tech can stand in the table only once.
INSTANTIATE_TEST_SUITE_P(Spells, UnsimulatedSpellTest, testing::ValuesIn(unsimulatedSpells),
                         [](const testing::TestParamInfo<SpellCase>& param) { return param.param.tech.getName(); });
}
