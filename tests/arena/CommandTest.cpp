/*
 * Checks which commands a unit takes or refuses, and what each attempt leaves behind. Every test
 * builds a Scenario, places units in it, picks the acting player with as(0) and then calls the
 * unit's own methods, whose bool result tells whether the command was taken. Most checks read the
 * unit or the world's record right after the call, without a step in between, so they see the
 * immediate effect and not the later execution. place() takes build tiles while placeAt() takes
 * pixels, 32 to a tile, so a 32 by 32 map is 1024 pixels wide.
 */
#include <Scenario.h>
#include <gtest/gtest.h>
#include <functional>

namespace
{
using namespace Arena;
using namespace BWAPI;

// No step follows the move, so everything read here is set by the call itself. The unit already
// shows the new order while the command still waits in the world's pending list.
TEST(Commands, a_taken_command_updates_order_and_last_command_at_once_and_is_recorded)
{
    Scenario s(32, 32);
    // Moves the clock off zero, so that the 5 expected below cannot be mistaken for a frame
    // counter that was never set.
    s.step(5);
    ArenaUnit& scv = s.placeAt(0, UnitTypes::Terran_SCV, {100, 100});
    s.as(0);
    EXPECT_TRUE(scv.move({300, 300}));
    EXPECT_EQ(scv.getOrder(), Orders::Move);
    EXPECT_EQ(scv.getTargetPosition(), Position(300, 300));
    EXPECT_EQ(scv.getLastCommand().getType(), UnitCommandTypes::Move);
    EXPECT_EQ(scv.getLastCommand().getTargetPosition(), Position(300, 300));
    EXPECT_EQ(scv.getLastCommandFrame(), 5);

    // The record is looked up by the frame on which the command was given, not the one on which it
    // takes effect. The two ASSERTs guard the pointer and the index used after them.
    const FrameRecord* frame = s.world().record(0).find(5);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->commands.size(), 1u);
    EXPECT_TRUE(frame->commands[0].accepted);
    EXPECT_EQ(frame->commands[0].command.getUnit(), &scv);
    EXPECT_EQ(s.world().pendingCommands().size(), 1u);
}

// One accepted move on frame 0 is followed by two refused ones on frame 3. The unit must go on
// showing the first, while the record keeps all three.
TEST(Commands, a_refused_command_changes_nothing_but_is_recorded)
{
    Scenario s(32, 32);
    ArenaUnit& depot = s.place(0, UnitTypes::Terran_Supply_Depot, {5, 5});
    ArenaUnit& scv = s.placeAt(0, UnitTypes::Terran_SCV, {100, 100});
    s.as(0);
    ASSERT_TRUE(scv.move({300, 300}));
    s.step(3);
    // The two refusals have different causes: a depot is a building that cannot move at all, while
    // the SCV can move but is given no valid position.
    EXPECT_FALSE(depot.move({300, 300}));
    EXPECT_FALSE(scv.move(Positions::None));
    // Still frame 0, that of the accepted move; a refusal that touched the unit would show 3 here.
    EXPECT_EQ(scv.getLastCommandFrame(), 0);
    EXPECT_EQ(scv.getLastCommand().getTargetPosition(), Position(300, 300));
    // The depot never had a command accepted, so its last command keeps the type None.
    EXPECT_EQ(depot.getLastCommand().getType(), UnitCommandTypes::None);
    const FrameRecord* frame = s.world().record(0).find(3);
    ASSERT_NE(frame, nullptr);
    // Only the two refused moves belong to frame 3; the accepted one is filed under frame 0. The
    // totals below span all frames: 1 + 2 = 3 given, 1 taken.
    ASSERT_EQ(frame->commands.size(), 2u);
    EXPECT_FALSE(frame->commands[0].accepted);
    EXPECT_FALSE(frame->commands[1].accepted);
    EXPECT_EQ(s.world().record(0).commandsGiven(), 3);
    EXPECT_EQ(s.world().record(0).commandsTaken(), 1);
}

// One row of the table below: give sets up its units, issues a single command and returns that
// command's answer, which must equal taken.
struct CommandCase
{
    const char* name;
    // A std::function rather than a plain function pointer, because some rows capture the marine
    // helper, and a capturing lambda does not convert to a pointer.
    std::function<bool(Scenario&)> give;
    bool taken;
};

TEST(Commands, are_taken_or_refused_as_the_game_would)
{
    // The written return type matters: without it the lambda would return a copy of the unit
    // instead of the one placed in the scenario. Rows capture this helper by reference, which
    // holds because the table lives in the same function.
    auto marine = [](Scenario& s) -> ArenaUnit& { return s.placeAt(0, UnitTypes::Terran_Marine, {100, 100}); };
    const CommandCase cases[] = {
        {"attack a visible enemy",
         [&](Scenario& s) {
             ArenaUnit& target = s.placeAt(1, UnitTypes::Protoss_Zealot, {150, 100});
             ArenaUnit& m = marine(s);
             s.refresh();
             return m.attack(&target);
         },
         true},
        {"attack an enemy in the fog",
         [&](Scenario& s) {
             // 800 pixels from the marine, far beyond its sight of 7 tiles (224 pixels). The row
             // above differs only in the distance, 50 pixels.
             ArenaUnit& target = s.placeAt(1, UnitTypes::Protoss_Zealot, {900, 100});
             ArenaUnit& m = marine(s);
             s.refresh();
             return m.attack(&target);
         },
         false},
        {"a zealot attacks a flyer",
         [](Scenario& s) {
             // The same overlord at the same spot is attacked by a marine in the next row, so the
             // refusal comes from the zealot having no weapon against air.
             ArenaUnit& target = s.placeAt(1, UnitTypes::Zerg_Overlord, {150, 100});
             ArenaUnit& z = s.placeAt(0, UnitTypes::Protoss_Zealot, {100, 100});
             s.refresh();
             return z.attack(&target);
         },
         false},
        {"a marine attacks a flyer",
         [&](Scenario& s) {
             ArenaUnit& target = s.placeAt(1, UnitTypes::Zerg_Overlord, {150, 100});
             ArenaUnit& m = marine(s);
             s.refresh();
             return m.attack(&target);
         },
         true},
        {"a worker attack-moves", [](Scenario& s) { return s.placeAt(0, UnitTypes::Terran_SCV, {100, 100}).attack(Position(300, 300)); }, true},
        {"the enemy's unit", [](Scenario& s) { return s.placeAt(1, UnitTypes::Terran_Marine, {100, 100}).move({300, 300}); }, false},
        {"an unfinished unit moves", [](Scenario& s) { return s.placeAt(0, UnitTypes::Terran_Marine, {100, 100}, false).move({300, 300}); }, false},
        {"an unfinished building is cancelled",
         [](Scenario& s) { return s.place(0, UnitTypes::Terran_Barracks, {5, 5}, false).cancelConstruction(); }, true},
        {"a finished building is not cancelled",
         [](Scenario& s) { return s.place(0, UnitTypes::Terran_Barracks, {5, 5}).cancelConstruction(); }, false},
        {"a barracks trains a marine",
         [](Scenario& s) { return s.place(0, UnitTypes::Terran_Barracks, {5, 5}).train(UnitTypes::Terran_Marine); }, true},
        {"a barracks trains a vulture",
         [](Scenario& s) { return s.place(0, UnitTypes::Terran_Barracks, {5, 5}).train(UnitTypes::Terran_Vulture); }, false},
        {"a marine trains without money",
         [](Scenario& s) {
             // Runs after the loop has handed out 1000 minerals, and so overrides them for this
             // row.
             s.setMinerals(0, 0);
             return s.place(0, UnitTypes::Terran_Barracks, {5, 5}).train(UnitTypes::Terran_Marine);
         },
         false},
        {"an SCV builds on an explored site",
         [](Scenario& s) {
             ArenaUnit& scv = s.placeAt(0, UnitTypes::Terran_SCV, {100, 100});
             s.refresh();
             return scv.build(UnitTypes::Terran_Supply_Depot, {5, 5});
         },
         true},
        {"an SCV builds on an unexplored site",
         [](Scenario& s) {
             ArenaUnit& scv = s.placeAt(0, UnitTypes::Terran_SCV, {100, 100});
             s.refresh();
             // Tile 25 starts at pixel 800, out of sight of both the SCV at 100 and the depot the
             // loop places at the left edge, so the site has never been seen.
             return scv.build(UnitTypes::Terran_Supply_Depot, {25, 25});
         },
         false},
        {"an SCV builds a Gateway", [](Scenario& s) {
             ArenaUnit& scv = s.placeAt(0, UnitTypes::Terran_SCV, {100, 100});
             s.refresh();
             // The site is the one accepted for the supply depot and the money suffices, which
             // leaves the Protoss building type as the reason to refuse.
             return scv.build(UnitTypes::Protoss_Gateway, {5, 5});
         }, false},
        {"a worker gathers minerals",
         [](Scenario& s) {
             ArenaUnit& field = s.placeResource(UnitTypes::Resource_Mineral_Field, {5, 5}, 1500);
             ArenaUnit& scv = s.placeAt(0, UnitTypes::Terran_SCV, {100, 100});
             s.refresh();
             return scv.gather(&field);
         },
         true},
        {"a worker returns cargo it does not carry",
         [](Scenario& s) { return s.placeAt(0, UnitTypes::Terran_SCV, {100, 100}).returnCargo(); }, false},
        {"a tank sieges without the research",
         [](Scenario& s) { return s.placeAt(0, UnitTypes::Terran_Siege_Tank_Tank_Mode, {100, 100}).siege(); }, false},
        {"a tank sieges with the research",
         [](Scenario& s) {
             // The only difference from the row before it, which expects the same order to be
             // refused.
             s.setResearched(0, TechTypes::Tank_Siege_Mode);
             return s.placeAt(0, UnitTypes::Terran_Siege_Tank_Tank_Mode, {100, 100}).siege();
         },
         true},
        {"a sieged tank moves", [](Scenario& s) { return s.placeAt(0, UnitTypes::Terran_Siege_Tank_Siege_Mode, {100, 100}).move({300, 300}); }, false},
        {"a drone burrows without the research",
         [](Scenario& s) { return s.placeAt(0, UnitTypes::Zerg_Drone, {100, 100}).burrow(); }, false},
        {"a marine stims with the research",
         [&](Scenario& s) {
             s.setResearched(0, TechTypes::Stim_Packs);
             return marine(s).useTech(TechTypes::Stim_Packs);
         },
         true},
        {"a comsat scans with energy",
         [](Scenario& s) {
             ArenaUnit& comsat = s.place(0, UnitTypes::Terran_Comsat_Station, {5, 5});
             // Exactly the price of a scan; the next row has one point less, so the pair pins the
             // limit down to energy >= 50.
             comsat.state().energy = 50;
             return comsat.useTech(TechTypes::Scanner_Sweep, Position(600, 600));
         },
         true},
        {"a comsat scans without energy",
         [](Scenario& s) {
             ArenaUnit& comsat = s.place(0, UnitTypes::Terran_Comsat_Station, {5, 5});
             comsat.state().energy = 49;
             return comsat.useTech(TechTypes::Scanner_Sweep, Position(600, 600));
         },
         false},
        {"two high templar merge",
         [](Scenario& s) {
             ArenaUnit& a = s.placeAt(0, UnitTypes::Protoss_High_Templar, {100, 100});
             return a.useTech(TechTypes::Archon_Warp, &s.placeAt(0, UnitTypes::Protoss_High_Templar, {130, 100}));
         },
         true},
        {"a high templar merges with itself",
         [](Scenario& s) {
             ArenaUnit& a = s.placeAt(0, UnitTypes::Protoss_High_Templar, {100, 100});
             return a.useTech(TechTypes::Archon_Warp, &a);
         },
         false},
        {"a dropship loads a marine",
         [&](Scenario& s) {
             ArenaUnit& ship = s.placeAt(0, UnitTypes::Terran_Dropship, {100, 100});
             // The marine is placed at the dropship's own coordinates, so distance plays no part
             // in the answer.
             return ship.load(&marine(s));
         },
         true},
        {"a dropship loads itself",
         [](Scenario& s) {
             ArenaUnit& ship = s.placeAt(0, UnitTypes::Terran_Dropship, {100, 100});
             return ship.load(&ship);
         },
         false},
        {"a repair of a damaged, finished building",
         [](Scenario& s) {
             ArenaUnit& depot = s.place(0, UnitTypes::Terran_Supply_Depot, {5, 5});
             // Below the depot's full 500, since a repair needs damage to mend.
             depot.state().hitPoints = 100;
             return s.placeAt(0, UnitTypes::Terran_SCV, {100, 100}).repair(&depot);
         },
         true},
        {"a repair of an unfinished building",
         [](Scenario& s) {
             ArenaUnit& depot = s.place(0, UnitTypes::Terran_Supply_Depot, {5, 5}, false);
             return s.placeAt(0, UnitTypes::Terran_SCV, {100, 100}).repair(&depot);
         },
         false},
        {"a barracks lifts off", [](Scenario& s) { return s.place(0, UnitTypes::Terran_Barracks, {5, 5}).lift(); }, true},
        {"a factory builds its machine shop",
         [](Scenario& s) { return s.place(0, UnitTypes::Terran_Factory, {5, 5}).buildAddon(UnitTypes::Terran_Machine_Shop); }, true},
        {"a larva morphs into a drone",
         [](Scenario& s) {
             // The game counts supply separately for each race, so the loop's Terran depot does
             // not help a drone; the overlord and the hatchery provide Zerg supply.
             s.setRace(0, Races::Zerg);
             s.place(0, UnitTypes::Zerg_Overlord, {20, 20});
             s.place(0, UnitTypes::Zerg_Hatchery, {5, 5});
             return s.placeAt(0, UnitTypes::Zerg_Larva, {200, 300}).morph(UnitTypes::Zerg_Drone);
         },
         true},
        {"a larva moves", [](Scenario& s) { return s.placeAt(0, UnitTypes::Zerg_Larva, {200, 300}).move({100, 100}); }, false},
    };
    for (const CommandCase& c : cases)
    {
        // Adds the row's name to a failure message, as all rows share one EXPECT line. Being an
        // EXPECT, it lets the remaining rows run after a failure.
        SCOPED_TRACE(c.name);
        // A new scenario for each row keeps units, research and money from leaking into the next
        // one.
        Scenario s(32, 32);
        s.setMinerals(0, 1000);
        s.setGas(0, 1000);
        // Gives player 0 supply for the training rows, in a corner away from the sites at tiles
        // (5, 5) and (25, 25).
        s.place(0, UnitTypes::Terran_Supply_Depot, {0, 28});
        s.as(0);
        EXPECT_EQ(c.give(s), c.taken);
    }
}

// The worker counts as constructing from the moment the command is taken, before it has walked to
// the site or any building exists there.
TEST(Commands, a_build_command_makes_the_worker_constructing)
{
    Scenario s(32, 32);
    s.setMinerals(0, 200);
    ArenaUnit& scv = s.placeAt(0, UnitTypes::Terran_SCV, {100, 100});
    s.refresh();
    s.as(0);
    ASSERT_TRUE(scv.build(UnitTypes::Terran_Supply_Depot, {5, 5}));
    EXPECT_TRUE(scv.isConstructing());
    EXPECT_EQ(scv.getOrder(), Orders::PlaceBuilding);
    EXPECT_EQ(scv.getBuildType(), UnitTypes::Terran_Supply_Depot);
    EXPECT_EQ(scv.getLastCommand().getUnitType(), UnitTypes::Terran_Supply_Depot);
    EXPECT_EQ(scv.getLastCommand().getTargetTilePosition(), TilePosition(5, 5));
    // An unfinished building reports the same state, though no command was given to it.
    EXPECT_TRUE(s.place(0, UnitTypes::Terran_Barracks, {10, 10}, false).isConstructing());
}

// The can methods only ask and issue nothing, so one scenario can serve all the questions, with
// its state changed between them.
TEST(Commands, the_can_checks_agree_with_the_commands)
{
    Scenario s(32, 32);
    ArenaUnit& tank = s.placeAt(0, UnitTypes::Terran_Siege_Tank_Tank_Mode, {100, 100});
    ArenaUnit& enemyTank = s.placeAt(1, UnitTypes::Terran_Siege_Tank_Tank_Mode, {300, 100});
    s.refresh();
    s.as(0);
    EXPECT_FALSE(tank.canSiege());
    // Takes effect without a step or refresh: the same question is answered differently on the
    // next line.
    s.setResearched(0, TechTypes::Tank_Siege_Mode);
    EXPECT_TRUE(tank.canSiege());
    // The enemy tank fails on two counts: it is not the acting player's, and the research went to
    // player 0 alone.
    EXPECT_FALSE(enemyTank.canSiege());
    EXPECT_TRUE(tank.canAttack());
    EXPECT_TRUE(tank.canAttack(&enemyTank));
    EXPECT_FALSE(s.place(0, UnitTypes::Terran_Supply_Depot, {10, 10}).canAttack());
    // Static defence cannot attack-move, but a powered cannon can be ordered to attack.
    s.place(0, UnitTypes::Protoss_Pylon, {20, 20});
    // Right beside the 2 by 2 tile pylon at (20, 20), inside its power field; the other cannon
    // stands 18 columns away, well outside it.
    ArenaUnit& poweredCannon = s.place(0, UnitTypes::Protoss_Photon_Cannon, {22, 20});
    ArenaUnit& unpoweredCannon = s.place(0, UnitTypes::Protoss_Photon_Cannon, {2, 28});
    // The pylon and cannons were placed after the first refresh, so the world is refreshed again
    // before the checks that depend on power.
    s.refresh();
    EXPECT_TRUE(poweredCannon.canAttack());
    EXPECT_FALSE(unpoweredCannon.canAttack());
}
}
