// The Zerg planner's rules on hand-made states of our Zerg start on a shipped map: the snapshot and
// the supply tally, the items dropped from the top of the queue, overlords planned ahead, the
// crises, the reviews on their frames of the 32-frame cycle, freeing minerals, the opponent
// assessment with its tech target and unit mix, and the fresh plan.
#include "ZergPlannerGame.h"

#include "BuildingManager.h"
#include "Config.h"
#include "ScoutManager.h"

#include <gtest/gtest.h>

#include <functional>

using namespace BWAPI;
using namespace BWAPI::UnitTypes;
using Items = std::vector<std::string>;

namespace
{
using Setup = std::function<void(ZergPlannerGame&)>;
}

// ---- The snapshot and the tally ----

namespace
{
using Z = const StrategyZoveZerg&;

// A case of a table: a name (the test's name), what is added to a fresh start, a value read from
// the planner and the value expected. Every case is a test of its own, so that it gets a fresh game
// in a process of its own.
struct ValueCase
{
    // Becomes the last part of the gtest test name through caseName, so it must be unique within
    // its table and hold just letters, digits and underscores.
    const char* name;
    // May be left empty with {}, which means the plain start; the test checks for that before
    // calling it.
    Setup setup;
    // Returns a single int, so cases that check two or three figures pack them into decimal
    // places, for example hatcheries * 10 + completed ones: 2 hatcheries with 1 completed read as
    // 21.
    std::function<int(Z)> value;
    int expected;
};
// gtest finds this overload by argument-dependent lookup when it prints a parameter; without it a
// failing case would be shown as the raw bytes of the struct.
void PrintTo(const ValueCase& c, std::ostream* out) { *out << c.name; }
std::string caseName(const ::testing::TestParamInfo<ValueCase>& info) { return info.param.name; }

// Packs three supply figures into one number, two decimal digits for pending and two for used, so
// both must stay below 100. The start reads 18 * 10000 + 0 * 100 + 8 = 180008.
int supplyFigures(Z z) { return z.supply().existing * 10000 + z.supply().pending * 100 + z.supply().used; }

const ValueCase snapshotCases[] = {
    {"drones_at_the_start", {}, [](Z z) { return z.snapshot().drones; }, 4},
    {"hatcheries_at_the_start", {}, [](Z z) { return z.snapshot().hatcheries * 10 + z.snapshot().completedHatcheries; }, 11},
    {"a_growing_hatchery_counts_but_not_as_completed", [](ZergPlannerGame& g) { g.add(Zerg_Hatchery, false); },
     [](Z z) { return z.snapshot().hatcheries * 10 + z.snapshot().completedHatcheries; }, 21},
    {"a_lair_and_a_hive_are_hatcheries",
     [](ZergPlannerGame& g) {
         // With the hatchery of the start these two make three hatcheries, one lair and one hive,
         // hence 3 * 100 + 1 * 10 + 1 = 311.
         g.add(Zerg_Lair);
         g.add(Zerg_Hive);
     },
     [](Z z) { return z.snapshot().hatcheries * 100 + z.snapshot().lairs * 10 + z.snapshot().hives; }, 311},
    {"a_zergling_egg_holds_two", [](ZergPlannerGame& g) { g.egg(Zerg_Zergling); }, [](Z z) { return z.snapshot().zerglings; }, 2},
    {"a_drone_egg_is_a_drone", [](ZergPlannerGame& g) { g.egg(Zerg_Drone); }, [](Z z) { return z.snapshot().drones; }, 5},
    {"a_growing_spire_is_no_spire", [](ZergPlannerGame& g) { g.add(Zerg_Spire, false); },
     [](Z z) { return int(z.snapshot().hasSpire); }, 0},
    {"a_greater_spire_is_a_spire", [](ZergPlannerGame& g) { g.add(Zerg_Greater_Spire, false); },
     [](Z z) { return int(z.snapshot().hasSpire); }, 1},
    {"a_hive_is_lair_tech_without_a_lair", [](ZergPlannerGame& g) { g.add(Zerg_Hive); },
     [](Z z) { return int(z.snapshot().hasLairTech) * 10 + int(z.snapshot().hasLair); }, 10},
    {"the_extractor_counts_and_takes_the_free_geyser", [](ZergPlannerGame& g) { g.extractor(); },
     [](Z z) { return z.snapshot().extractors * 10 + z.snapshot().freeGeysers; }, 10},
    {"minerals_and_gas_are_net_of_what_planned_buildings_hold",
     [](ZergPlannerGame& g) {
         // The pool holds 200 minerals and the den 100 minerals and 50 gas while they wait as
         // tasks, so 500 - 300 = 200 minerals and 50 - 50 = 0 gas are left to read.
         g.scenario().setMinerals(0, 500);
         g.scenario().setGas(0, 50);
         BuildingManager::Instance().addTask(MacroAct(Zerg_Spawning_Pool), false, EconomyMap::Home);
         BuildingManager::Instance().addTask(MacroAct(Zerg_Hydralisk_Den), false, EconomyMap::Home);
     },
     [](Z z) { return z.snapshot().minerals * 1000 + z.snapshot().gas; }, 200 * 1000 + 0},
    {"ultra_upgrades_are_synthesis_done_and_plating_begun",
     [](ZergPlannerGame& g) {
         g.scenario().setUpgradeLevel(0, UpgradeTypes::Anabolic_Synthesis, 1);
         g.scenario().setUpgradeLevel(0, UpgradeTypes::Chitinous_Plating, 1);
     },
     [](Z z) { return int(z.snapshot().hasUltraUpgrades); }, 1},
    // Supply in half units: the hatchery gives 2 and the overlord 16; four drones use 8.
    {"supply_at_the_start", {}, supplyFigures, 18 * 10000 + 8},
    {"an_overlord_egg_and_a_hatching_overlord_are_pending",
     [](ZergPlannerGame& g) {
         // The egg's overlord and the hatching one below give 16 half units apiece, so pending is
         // 32 while existing stays at the 18 of the start.
         g.egg(Zerg_Overlord);
         Arena::ArenaUnit& hatching = g.add(Zerg_Overlord);
         // The unit was added as a finished overlord; the birth order with time left on its timer
         // is what marks it as still hatching, so its supply is expected under pending and not
         // under existing.
         hatching.state().order = Orders::ZergBirth;
         hatching.state().orderTimer = 16;
     },
     supplyFigures, 18 * 10000 + 32 * 100 + 8},
    {"a_zergling_egg_uses_the_pair_s_supply_and_a_growing_hatchery_gives_none",
     [](ZergPlannerGame& g) {
         // The pair in the egg takes 2 half units, so used goes from 8 to 10. Of the two buildings
         // below just the finished lair gives supply, 2 half units, which lifts existing from 18
         // to 20.
         g.egg(Zerg_Zergling);
         g.add(Zerg_Hatchery, false);
         g.add(Zerg_Lair);
     },
     supplyFigures, 20 * 10000 + 10},
};

struct ZergSnapshot : ::testing::TestWithParam<ValueCase>
{
};
}

TEST_P(ZergSnapshot, reads)
{
    ZergPlannerGame game;
    // Calling an empty std::function throws std::bad_function_call, so cases with {} as their
    // setup have to be skipped here.
    if (GetParam().setup) GetParam().setup(game);
    // The planner reads its stored snapshot, not the live game, so the refresh has to come after
    // the setup; otherwise the values would be those from before the units were added.
    game.refresh();
    EXPECT_EQ(GetParam().value(ZergPlannerGame::zerg()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ZergSnapshot, ::testing::ValuesIn(snapshotCases), caseName);

// ---- Useless items at the top ----

namespace
{
// One item put on top of a queue in a prepared state, with the verdict expected from the planner.
// Neighbouring cases often differ in a single condition, so that a failure points at one rule.
struct UselessCase
{
    const char* name;
    Setup setup;
    MacroAct top;
    bool useless;
};
void PrintTo(const UselessCase& c, std::ostream* out) { *out << c.name; }

// Takes the game it does not use so that it has the signature of a Setup and can stand in the
// tables directly as well as be called from other setups.
void leaveBook(ZergPlannerGame&) { ProductionManager::Instance().leaveBook(); }
void withPool(ZergPlannerGame& g) { g.add(Zerg_Spawning_Pool); }
// Puts 500 gas in the bank. An item that costs gas is judged useless when there is neither gas nor
// an extractor, so cases about other requirements add this to keep that rule out of the verdict.
void withGas(ZergPlannerGame& g) { g.scenario().setGas(0, 500); }

const UselessCase uselessCases[] = {
    {"gas_item_without_extractor", withPool, MacroAct(UpgradeTypes::Metabolic_Boost), true},
    {"gas_item_with_an_extractor_planned",
     [](ZergPlannerGame& g) {
         // The pool is there so that the extractor alone decides. It is just a task with nothing
         // built yet, and that is expected to be enough to keep the gas item.
         withPool(g);
         BuildingManager::Instance().addTask(MacroAct(Zerg_Extractor), false, EconomyMap::Home);
     },
     MacroAct(UpgradeTypes::Metabolic_Boost), false},
    {"gas_item_paid_for_without_extractor",
     [](ZergPlannerGame& g) {
         withPool(g);
         withGas(g);
     },
     MacroAct(UpgradeTypes::Metabolic_Boost), false},
    {"research_without_extractor_or_gas", {}, MacroAct(TechTypes::Lurker_Aspect), true},
    {"research_with_gas", withGas, MacroAct(TechTypes::Lurker_Aspect), false},
    {"macro_command", {}, MacroAct(MacroCommandType::Scout), false},
    {"upgrade_at_its_top_level",
     [](ZergPlannerGame& g) {
         // Metabolic Boost has a single level, so level 1 leaves nothing to upgrade. Pool and gas
         // are given, which leaves the reached level as the reason for the verdict.
         withPool(g);
         withGas(g);
         g.scenario().setUpgradeLevel(0, UpgradeTypes::Metabolic_Boost, 1);
     },
     MacroAct(UpgradeTypes::Metabolic_Boost), true},
    {"overlord_speed_with_a_hive_only",
     [](ZergPlannerGame& g) {
         // A hive does not stand in for the lair with this upgrade, whereas it does for the spire
         // further down the table (spire_with_hive).
         withGas(g);
         g.add(Zerg_Hive);
     },
     MacroAct(UpgradeTypes::Pneumatized_Carapace), true},
    {"overlord_speed_with_a_lair",
     [](ZergPlannerGame& g) {
         withGas(g);
         g.add(Zerg_Lair);
     },
     MacroAct(UpgradeTypes::Pneumatized_Carapace), false},
    {"hydra_speed_with_a_den_growing",
     [](ZergPlannerGame& g) {
         // The den is still growing and already keeps the upgrade in the queue: the item can wait
         // for a building that is on its way.
         withGas(g);
         g.add(Zerg_Hydralisk_Den, false);
     },
     MacroAct(UpgradeTypes::Muscular_Augments), false},
    {"adrenal_glands_without_hive",
     [](ZergPlannerGame& g) {
         // Gas and pool are both given here, so the lack of a hive is the condition under test.
         withGas(g);
         withPool(g);
     },
     MacroAct(UpgradeTypes::Adrenal_Glands), true},
    {"melee_attacks_with_one_chamber",
     [](ZergPlannerGame& g) {
         // One chamber is not enough for melee attacks, while the carapace case that follows
         // expects the same single chamber to do for carapace. The two cases together fix that
         // difference.
         withGas(g);
         g.add(Zerg_Evolution_Chamber);
     },
     MacroAct(UpgradeTypes::Zerg_Melee_Attacks), true},
    {"carapace_with_one_chamber",
     [](ZergPlannerGame& g) {
         withGas(g);
         g.add(Zerg_Evolution_Chamber);
     },
     MacroAct(UpgradeTypes::Zerg_Carapace), false},
    {"plating_without_cavern", withGas, MacroAct(UpgradeTypes::Chitinous_Plating), true},
    // Three overlords and the hatchery give 50 half units; four drones use 8.
    {"spare_overlord_in_book", [](ZergPlannerGame& g) { g.add(Zerg_Overlord, 2); }, MacroAct(Zerg_Overlord), false},
    {"spare_overlord_out_of_book",
     [](ZergPlannerGame& g) {
         // The supply is the same as in the case before, and the sole change is leaving the book;
         // that is what turns the verdict from keeping the overlord to dropping it.
         g.add(Zerg_Overlord, 2);
         leaveBook(g);
     },
     MacroAct(Zerg_Overlord), true},
    {"overlord_needed_out_of_book", leaveBook, MacroAct(Zerg_Overlord), false},
    {"drone_at_the_drone_target", [](ZergPlannerGame&) { Config::Macro::WorkersPerPatch = 0.3; }, MacroAct(Zerg_Drone), true},
    {"drone_below_the_drone_target", {}, MacroAct(Zerg_Drone), false},
    {"zergling_without_pool", {}, MacroAct(Zerg_Zergling), true},
    {"zergling_with_a_pool_planned",
     [](ZergPlannerGame&) { BuildingManager::Instance().addTask(MacroAct(Zerg_Spawning_Pool), false, EconomyMap::Home); },
     MacroAct(Zerg_Zergling), false},
    {"hydralisk_den_with_a_pool_growing",
     [](ZergPlannerGame& g) {
         // A growing pool is enough for the den to stay, as a planned one is for the zergling
         // above.
         withGas(g);
         g.add(Zerg_Spawning_Pool, false);
     },
     MacroAct(Zerg_Hydralisk_Den), false},
    {"mutalisk_without_spire", withGas, MacroAct(Zerg_Mutalisk), true},
    {"scourge_with_a_spire_growing",
     [](ZergPlannerGame& g) {
         withGas(g);
         g.add(Zerg_Spire, false);
     },
     MacroAct(Zerg_Scourge), false},
    {"ultralisk_without_cavern", withGas, MacroAct(Zerg_Ultralisk), true},
    // 7 drones, 3 completed hatcheries, 400 minerals: 7 < 9 and 400 < 950.
    {"hatchery_with_few_drones_and_little_money",
     [](ZergPlannerGame& g) {
         // Four drones at the start and three more make 7, and one hatchery and two more make 3.
         // The limits scale with the completed hatcheries: 3 * 3 = 9 drones, or 300 * 3 + 50 = 950
         // minerals.
         g.add(Zerg_Drone, 3);
         g.add(Zerg_Hatchery, 2);
         g.scenario().setMinerals(0, 400);
     },
     MacroAct(Zerg_Hatchery), true},
    {"hatchery_with_money",
     [](ZergPlannerGame& g) {
         // Still 7 drones, below 9, but the minerals are exactly at the limit of 950. Reaching the
         // limit counts as enough, and one of the two conditions suffices to keep the hatchery.
         g.add(Zerg_Drone, 3);
         g.add(Zerg_Hatchery, 2);
         g.scenario().setMinerals(0, 950);
     },
     MacroAct(Zerg_Hatchery), false},
    {"hatchery_with_no_completed_hatchery",
     [](ZergPlannerGame& g) { g.removeAll(Zerg_Hatchery); }, MacroAct(Zerg_Hatchery), false},
    {"lair_without_pool", withGas, MacroAct(Zerg_Lair), true},
    {"lair_with_pool",
     [](ZergPlannerGame& g) {
         withGas(g);
         withPool(g);
     },
     MacroAct(Zerg_Lair), false},
    {"hive_without_queens_nest",
     [](ZergPlannerGame& g) {
         withGas(g);
         g.add(Zerg_Lair);
     },
     MacroAct(Zerg_Hive), true},
    {"hive_while_overlord_speed_is_upgraded",
     [](ZergPlannerGame& g) {
         // Nest and lair are both present, as in the case after this one that keeps the hive. The
         // difference is that the sole lair is busy with an upgrade and cannot morph meanwhile.
         withGas(g);
         g.add(Zerg_Queens_Nest);
         Arena::ArenaUnit& lair = g.add(Zerg_Lair);
         // The upgrade is written straight into the unit's state with time left on it, so the lair
         // reads as upgrading without the bot having ordered anything.
         lair.state().upgrade = UpgradeTypes::Pneumatized_Carapace;
         lair.state().remainingUpgradeTime = 1000;
     },
     MacroAct(Zerg_Hive), true},
    {"hive_with_lair_and_nest",
     [](ZergPlannerGame& g) {
         withGas(g);
         g.add(Zerg_Queens_Nest);
         g.add(Zerg_Lair);
     },
     MacroAct(Zerg_Hive), false},
    {"sunken_without_creep_colony", withPool, MacroAct(Zerg_Sunken_Colony), true},
    {"sunken_with_creep_colony",
     [](ZergPlannerGame& g) {
         // The creep colony is added unfinished, which is expected to be enough for the sunken
         // colony to stay in the queue.
         withPool(g);
         g.add(Zerg_Creep_Colony, false);
     },
     MacroAct(Zerg_Sunken_Colony), false},
    {"spore_without_evolution_chamber", [](ZergPlannerGame& g) { g.add(Zerg_Creep_Colony); }, MacroAct(Zerg_Spore_Colony),
     true},
    {"spire_without_lair", withGas, MacroAct(Zerg_Spire), true},
    {"spire_with_hive",
     [](ZergPlannerGame& g) {
         withGas(g);
         g.add(Zerg_Hive);
     },
     MacroAct(Zerg_Spire), false},
    {"extractor_without_free_geyser", [](ZergPlannerGame& g) { g.extractor(); }, MacroAct(Zerg_Extractor), true},
    {"extractor_with_free_geyser", {}, MacroAct(Zerg_Extractor), false},
    {"lurker_without_hydralisks",
     [](ZergPlannerGame& g) {
         // Gas and the researched aspect are given, so the lack of a hydralisk to morph from
         // decides; the next case adds one and the verdict flips.
         withGas(g);
         g.scenario().setResearched(0, TechTypes::Lurker_Aspect);
     },
     MacroAct(Zerg_Lurker), true},
    {"lurker_with_aspect_and_hydralisks",
     [](ZergPlannerGame& g) {
         withGas(g);
         g.scenario().setResearched(0, TechTypes::Lurker_Aspect);
         g.add(Zerg_Hydralisk);
     },
     MacroAct(Zerg_Lurker), false},
    {"hydralisk_with_pool",
     [](ZergPlannerGame& g) {
         // No den is added in this case, and the hydralisk is still expected to stay: with gas and
         // a pool the item is not judged useless.
         withGas(g);
         withPool(g);
     },
     MacroAct(Zerg_Hydralisk), false},
};

struct ZergUselessTop : ::testing::TestWithParam<UselessCase>
{
};
}

TEST_P(ZergUselessTop, is_judged)
{
    ZergPlannerGame game;
    if (GetParam().setup) GetParam().setup(game);
    game.refresh();
    BuildOrderQueue queue;
    // pushTop puts an item above those already there, so the drone ends up below the item under
    // test. It gives the queue a second item that must not influence the verdict.
    queue.pushTop(MacroAct(Zerg_Drone));
    queue.pushTop(GetParam().top);
    // The call judges the item and is given the test's own queue, so production's queue plays no
    // part in these cases.
    EXPECT_EQ(ZergPlannerGame::zerg().topItemUseless(queue), GetParam().useless);
}

INSTANTIATE_TEST_SUITE_P(Cases, ZergUselessTop, ::testing::ValuesIn(uselessCases),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(ZergUselessTop, an_empty_queue_is_never_useless_and_useless_items_go_the_same_frame)
{
    ZergPlannerGame game;
    game.add(Zerg_Spawning_Pool);
    // Frame 5 of the cycle is none of the review frames 0, 16 and 24, so what patchQueue does to
    // the queue below comes from dropping useless items and not from a review.
    game.refreshOnCycleFrame(5);
    BuildOrderQueue queue;
    EXPECT_FALSE(ZergPlannerGame::zerg().topItemUseless(queue));
    queue.pushTop(MacroAct(Zerg_Zergling));
    queue.pushTop(MacroAct(Zerg_Mutalisk));
    // Two useless mutalisks lie above the zergling. One patchQueue call has to drop both and then
    // stop at the zergling, which the pool makes worth keeping.
    queue.pushTop(MacroAct(Zerg_Mutalisk));
    ZergPlannerGame::zerg().patchQueue(queue);
    EXPECT_EQ(ZergPlannerGame::items(queue), Items{"Zerg_Zergling"});
}

// A hatchery at the top that is of no use takes the hatchery tasks that have not started with it,
// but not a hatchery already growing.
TEST(ZergUselessTop, a_useless_hatchery_cancels_the_waiting_hatchery_tasks_and_keeps_a_growing_one)
{
    ZergPlannerGame game;
    // With the four drones of the start this makes 7, and the two hatcheries below bring the
    // completed ones to 3: the same state as in the case
    // hatchery_with_few_drones_and_little_money.
    game.add(Zerg_Drone, 3);
    game.add(Zerg_Hatchery, 2);
    game.scenario().setMinerals(0, 400);
    // A fourth hatchery, but not a completed one, so the limits for a useful hatchery remain those
    // of three: 9 drones or 950 minerals.
    Arena::ArenaUnit& growing = game.add(Zerg_Hatchery, false);
    BuildingManager& buildings = BuildingManager::Instance();
    Building& started = buildings.addTask(MacroAct(Zerg_Hatchery), false, EconomyMap::Home);
    // This field and the two below bring the task by hand to the state of a building that has
    // started: under construction, tied to its unit and with its start noticed. These mark it as
    // the task to keep.
    started.status = BuildingStatus::Constructing;
    started.buildingUnit = &growing;
    started.startSeen = true;
    // This task has no building unit yet and stays in its waiting state, so it is the one that
    // must go together with the item at the top.
    buildings.addTask(MacroAct(Zerg_Hatchery, PlacementHint::Macro), false, EconomyMap::Home);
    game.refreshOnCycleFrame(5);
    // 7 drones and 300 x 3 + 50 minerals not reached: useless.
    BuildOrderQueue queue;
    queue.pushTop(MacroAct(Zerg_Hatchery));
    ZergPlannerGame::zerg().patchQueue(queue);
    EXPECT_TRUE(queue.isEmpty());
    // The one task left has to be the started one, which the unit compared below proves; a count
    // alone would also pass if the wrong task had been dropped.
    ASSERT_EQ(buildings.getTasks().size(), 1u);
    EXPECT_EQ(buildings.getTasks().front().buildingUnit, &growing);
    // Guards against the growing hatchery being cancelled by an order to the unit itself, which
    // the task list would not show.
    EXPECT_TRUE(game.cancelled().empty());
    EXPECT_TRUE(growing.exists());
}

// ---- Overlords ----

namespace
{
struct OverlordCase
{
    const char* name;
    Setup setup;   // the start gives 18 half units of supply and uses 8
    UnitType next;
    // The number of overlords the planner adds, not counting one that was already the next item.
    int overlords;
};
void PrintTo(const OverlordCase& c, std::ostream* out) { *out << c.name; }

// Builds a setup that moves the supply by known amounts in half units: an overlord gives 16, a
// drone uses 2 and a zergling 1. supply(1, 12) thus means 18 + 16 = 34 in total and 8 + 24 = 32
// used.
Setup supply(int extraOverlords, int extraDrones, int zerglings = 0)
{
    // Captures by value because the returned setup runs long after this function's parameters are
    // gone.
    return [=](ZergPlannerGame& g) {
        g.add(Zerg_Overlord, extraOverlords);
        g.add(Zerg_Drone, extraDrones);
        g.add(Zerg_Zergling, zerglings);
    };
}

const OverlordCase overlordCases[] = {
    // Total 34, used 32, a drone next: excess 34 - 32 - 2 = 0.
    {"no_room_for_the_next_drone", supply(1, 12), Zerg_Drone, 1},
    // Total 34, used 52, a drone next: excess -20 gives two, then 12 is room enough.
    {"far_over_supply", supply(1, 22), Zerg_Drone, 2},
    // Total 18, used 17 (8 drones and a zergling): a zergling egg makes two, so -1.
    {"the_next_zergling_egg_takes_two", supply(0, 4, 1), Zerg_Zergling, 1},
    // Total 18, used 16: room for a drone, and at most 20 no overlord ahead of need.
    {"the_next_drone_fits", supply(0, 4), Zerg_Drone, 0},
    // Total 34, used 33: a building from a drone frees 2, a morph of a building nothing.
    {"a_drone_building_next_frees_a_drone", supply(1, 12, 1), Zerg_Spawning_Pool, 0},
    {"a_morph_of_a_building_next", supply(1, 12, 1), Zerg_Lair, 1},
    {"waiting_building_tasks_free_their_drones",
     [](ZergPlannerGame& g) {
         // 34 - 33 leaves 1 half unit, and morphing a building neither uses nor frees supply, so
         // one overlord would be due as in the case before. The drone that the waiting chamber
         // will use up frees 2 more, and 3 is room enough.
         supply(1, 12, 1)(g);
         BuildingManager::Instance().addTask(MacroAct(Zerg_Evolution_Chamber), false, EconomyMap::Home);
     },
     Zerg_Lair, 0},
    {"an_overlord_next", supply(0, 10), Zerg_Overlord, 0},
    {"at_the_supply_cap", supply(25, 20), Zerg_Drone, 0},
    {"an_overlord_egg_on_its_way", [](ZergPlannerGame& g) {
         // Without the egg this is the case of the next zergling egg above, short by 1. The 16
         // half units on their way turn that into 15 to spare, so no second overlord is asked for.
         supply(0, 4, 1)(g);
         g.egg(Zerg_Overlord);
     },
     Zerg_Zergling, 0},
};

struct ZergOverlords : ::testing::TestWithParam<OverlordCase>
{
};
}

TEST_P(ZergOverlords, are_planned)
{
    ZergPlannerGame game;
    // Called without a check for an empty function, so each case in the overlord table has to
    // bring a setup.
    GetParam().setup(game);
    game.refresh();
    BuildOrderQueue queue;
    queue.pushTop(MacroAct(GetParam().next));
    // Called directly and not through patchQueue, so the result depends neither on the frame of
    // the cycle nor on the other rules that change the queue.
    ZergPlannerGame::zerg().planOverlords(queue);
    // When the next item is itself an overlord, it is in the queue already and has to be added to
    // the number expected.
    EXPECT_EQ(queue.countUnit(Zerg_Overlord), GetParam().overlords + (GetParam().next == Zerg_Overlord ? 1 : 0));
    // The front of the underlying container is the bottom of the queue. If the original item is
    // still there, the new overlords were put above it and will be made first.
    EXPECT_EQ(queue.queue.front().macroAct.getUnitType(), GetParam().next) << "overlords go on top";
}

INSTANTIATE_TEST_SUITE_P(Cases, ZergOverlords, ::testing::ValuesIn(overlordCases),
                         [](const auto& c) { return std::string(c.param.name); });

// ---- Crises ----

namespace
{
// A state with few or no drones or hatcheries, and what handleCrisis makes of a queue holding one
// zergling. Whether that zergling survives tells a topped-up queue from a restarted one.
struct CrisisCase
{
    const char* name;
    Setup setup;
    // The value handleCrisis returns.
    bool acted;
    Items queue;   // top first, from a queue that held one zergling
};
void PrintTo(const CrisisCase& c, std::ostream* out) { *out << c.name; }

// Leaves exactly the given number of drones and, if asked, no hatchery. The starting drones are
// removed first and new ones added, so the count does not depend on how many the start gives.
Setup dronesLeft(int drones, bool hatcheries = true)
{
    return [=](ZergPlannerGame& g) {
        g.removeAll(Zerg_Drone);
        g.add(Zerg_Drone, drones);
        if (!hatcheries) g.removeAll(Zerg_Hatchery);
    };
}

// With a hatchery and at least one drone the queue is kept and topped up to three drones: one left
// gives two more, two left give one. Without a hatchery the queue is restarted with a hatchery,
// preceded by enough drones to reach two: none left gives two, one left gives one and four left
// give none.
const CrisisCase crisisCases[] = {
    {"a_normal_start", {}, false, {"Zerg_Zergling"}},
    {"drones_lost", dronesLeft(0), true, {"Zerg_Drone"}},
    {"drones_lost_with_a_drone_egg_coming",
     [](ZergPlannerGame& g) {
         dronesLeft(0)(g);
         g.egg(Zerg_Drone);   // counts as a drone: one left
     },
     true, {"Zerg_Drone", "Zerg_Drone", "Zerg_Zergling"}},
    {"hatcheries_lost", dronesLeft(4, false), true, {"Zerg_Hatchery"}},
    {"hatcheries_lost_with_one_drone_left", dronesLeft(1, false), true, {"Zerg_Drone", "Zerg_Hatchery"}},
    {"drones_and_hatcheries_lost", dronesLeft(0, false), true, {"Zerg_Drone", "Zerg_Drone", "Zerg_Hatchery"}},
    {"two_drones_left", dronesLeft(2), true, {"Zerg_Drone", "Zerg_Zergling"}},
    {"one_drone_left", dronesLeft(1), true, {"Zerg_Drone", "Zerg_Drone", "Zerg_Zergling"}},
};

struct ZergCrisis : ::testing::TestWithParam<CrisisCase>
{
};
}

TEST_P(ZergCrisis, is_answered)
{
    ZergPlannerGame game;
    if (GetParam().setup) GetParam().setup(game);
    game.refresh();
    // Production's own queue is used here because some crises restart it and leave the opening,
    // which is checked at the end through ProductionManager.
    BuildOrderQueue& queue = ZergPlannerGame::productionQueue();
    // Removes whatever the start loaded, so that the expected lists hold just the zergling and
    // what the planner adds.
    queue.clear();
    queue.pushTop(MacroAct(Zerg_Zergling));
    EXPECT_EQ(ZergPlannerGame::zerg().handleCrisis(queue), GetParam().acted);
    EXPECT_EQ(ZergPlannerGame::items(queue), GetParam().queue);
    // A restarted queue leaves the opening.
    EXPECT_EQ(ProductionManager::Instance().hasLeftBook(), GetParam().queue.back() != "Zerg_Zergling");
}

INSTANTIATE_TEST_SUITE_P(Cases, ZergCrisis, ::testing::ValuesIn(crisisCases),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(ZergCrisis, without_drones_gas_stops_and_waiting_buildings_are_cancelled)
{
    ZergPlannerGame game;
    dronesLeft(0)(game);
    // A building task that no drone is left to carry out; it would go on holding its minerals if
    // it were kept.
    BuildingManager::Instance().addTask(MacroAct(Zerg_Spawning_Pool), false, EconomyMap::Home);
    game.refresh();
    // Switched on after the refresh, right before the call, so that finding it off below is the
    // doing of handleCrisis and not of the frame that ran in between.
    WorkerManager::Instance().setCollectGas(true);
    BuildOrderQueue& queue = ZergPlannerGame::productionQueue();
    ASSERT_TRUE(ZergPlannerGame::zerg().handleCrisis(queue));
    EXPECT_FALSE(WorkerManager::Instance().isCollectingGas());
    EXPECT_TRUE(BuildingManager::Instance().getTasks().empty());
}

// With neither drones nor hatcheries the queue is restarted once: on the frames after, it is left
// as it is (an overlord put on top included) and nothing more is cancelled, though the minerals
// freed were spent.
TEST(ZergCrisis, with_nothing_left_the_queue_is_restarted_once)
{
    ZergPlannerGame game;
    dronesLeft(0, false)(game);
    std::vector<Arena::ArenaUnit*> eggs;
    // Ten eggs are more than are needed, so that the number cancelled shows where the planner
    // stops and not where it runs out of eggs.
    for (int i = 0; i < 10; ++i) eggs.push_back(&game.egg(Zerg_Zergling));
    // With an empty bank the minerals wanted have to come from cancelling alone: 400 / 50 = 8
    // eggs.
    game.scenario().setMinerals(0, 0);
    game.refresh();
    BuildOrderQueue& queue = ZergPlannerGame::productionQueue();
    queue.pushTop(MacroAct(Zerg_Zergling));
    ASSERT_TRUE(ZergPlannerGame::zerg().handleCrisis(queue));
    const std::vector<Unit> cancelled = game.cancelled();
    EXPECT_EQ(cancelled.size(), 8u) << "50 minerals each, 400 wanted";
    // The first egg added must be among those cancelled, and ordered just once.
    EXPECT_EQ(std::count(cancelled.begin(), cancelled.end(), eggs[0]), 1);
    // Stands for an overlord put on top after the restart; the frames below must neither remove it
    // nor restart the queue because of it.
    queue.pushTop(MacroAct(Zerg_Overlord));
    const Items restarted = ZergPlannerGame::items(queue);
    for (int frame = 0; frame < 3; ++frame)
    {
        // Keeps the bank empty on each of the frames, so the lack of minerals that led to the
        // eight cancellations is there again and would show a repeated cancelling.
        game.scenario().setMinerals(0, 0);
        game.refresh();
        // The crisis is still reported as handled although nothing is changed, so the return value
        // does not tell whether the queue was touched on this frame.
        EXPECT_TRUE(ZergPlannerGame::zerg().handleCrisis(queue));
        EXPECT_EQ(ZergPlannerGame::items(queue), restarted);
        EXPECT_TRUE(game.cancelled().empty());
    }
}

TEST(ZergCrisis, with_no_worker_mining_gas_stops_and_the_scout_comes_back)
{
    ZergPlannerGame game;
    game.run(30);
    game.refresh();
    WorkerManager& workers = WorkerManager::Instance();
    workers.setCollectGas(true);
    std::vector<Unit> drones = game.ownWorkers();
    // The first drone goes to the scout manager and the loop below, starting at 1, gives the
    // others build jobs. That leaves drones alive but none mining, which is the condition under
    // test.
    ScoutManager::Instance().takeScoutWorker(drones[0]);
    for (std::size_t i = 1; i < drones.size(); ++i)
    {
        workers.roster().assignBuildJob(drones[i], Zerg_Spawning_Pool);
    }
    // A queue of the test's own does here, because this crisis is checked through the workers and
    // the scout and not through a restart.
    BuildOrderQueue queue;
    queue.pushTop(MacroAct(Zerg_Zergling));
    EXPECT_TRUE(ZergPlannerGame::zerg().handleCrisis(queue));
    EXPECT_FALSE(workers.isCollectingGas());
    EXPECT_EQ(ScoutManager::Instance().getScout(), nullptr);
}

// ---- Freeing minerals ----

TEST(ZergFreeMinerals, an_egg_gives_back_what_it_is_becoming)
{
    ZergPlannerGame game;
    game.egg(Zerg_Zergling);
    game.egg(Zerg_Zergling);
    game.egg(Zerg_Hydralisk);
    game.scenario().setMinerals(0, 0);
    game.refresh();
    // 50 minerals are covered by one egg whichever is chosen: a pair of zerglings is worth 50 and
    // a hydralisk 75. Counting an egg as worth nothing would lead to more than one cancellation.
    ZergPlannerGame::zerg().cancelForMinerals(50);
    EXPECT_EQ(game.cancelled().size(), 1u);
}

TEST(ZergFreeMinerals, the_last_hatchery_is_never_cancelled)
{
    ZergPlannerGame game;
    // The finished hatchery goes, so the three growing ones below are all that is left.
    game.removeAll(Zerg_Hatchery);
    game.add(Zerg_Hatchery, false);
    game.add(Zerg_Hatchery, false);
    game.add(Zerg_Hatchery, false);
    game.scenario().setMinerals(0, 0);
    game.refresh();
    // 5000 is far more than the three hatcheries can give back, so the amount wanted never ends
    // the cancelling; the rule that one must remain does, after two.
    ZergPlannerGame::zerg().cancelForMinerals(5000);
    EXPECT_EQ(game.cancelled().size(), 2u);
}

namespace
{
// The same overlord egg with supply tight or loose, and the number of cancellations expected.
struct TightSupplyCase
{
    int drones;   // added to our four; each uses 2 of the 18 half units
    std::size_t cancelled;
};
struct ZergFreeMineralsSupply : ::testing::TestWithParam<TightSupplyCase>
{
};
}

// 18 - 16 = 2 free half units keep the overlord egg; 18 - 8 = 10 let it go.
TEST_P(ZergFreeMineralsSupply, an_overlord_egg_is_kept_while_supply_is_tight)
{
    ZergPlannerGame game;
    game.add(Zerg_Drone, GetParam().drones);
    game.egg(Zerg_Overlord);
    game.scenario().setMinerals(0, 0);
    game.refresh();
    // The egg is worth the 100 minerals asked for, so one cancellation is enough where it is
    // allowed and there is no cheaper egg to take instead.
    ZergPlannerGame::zerg().cancelForMinerals(100);
    EXPECT_EQ(game.cancelled().size(), GetParam().cancelled);
}

// The test name is made from whether drones are added, which is distinct for these two cases; a
// third would need another way of naming.
INSTANTIATE_TEST_SUITE_P(Cases, ZergFreeMineralsSupply,
                         ::testing::Values(TightSupplyCase{4, 0}, TightSupplyCase{0, 1}),
                         [](const auto& c) { return c.param.drones ? std::string("tight") : std::string("loose"); });

// ---- The reviews on their frames of the cycle ----

// Out of book with money, larvae and no gas, an enemy army seen at our main and two of its static
// defences: each review acts, but only on its own frame of the 32-frame cycle.
TEST(ZergReviews, each_runs_on_its_frame_of_the_cycle)
{
    ZergPlannerGame game;
    ProductionManager::Instance().leaveBook();
    game.add(Zerg_Spawning_Pool);
    game.add(Zerg_Drone, 6);
    game.larvae(6);
    // Together with the overlord and hatchery of the start this gives 66 half units against the 20
    // that ten drones use, so no overlord is planned and the queues below show the reviews alone.
    game.add(Zerg_Overlord, 3);
    game.scenario().setMinerals(0, 1000);
    game.enemySeen(Terran_Marine, 10);
    game.enemySeen(Terran_Bunker);
    game.enemySeen(Terran_Missile_Turret);
    StrategyZoveZerg& zerg = ZergPlannerGame::zerg();

    // A frame of the cycle and what the queue and the planner must look like after patchQueue has
    // run on it.
    struct Step
    {
        int residue;
        std::function<void(const BuildOrderQueue&)> expect;
    };
    // The order matters because the planner keeps its state between steps: the emergency is
    // declared on frame 16, so that step comes last, or the check for no emergency on frame 0
    // would fail.
    const Step steps[] = {
        {24,
         [&](const BuildOrderQueue& q) {
             // 1.6 + 1.2 = 2.8, and the fraction is dropped.
             EXPECT_EQ(zerg.staticDefenseScore(), 2) << "bunker 1.6 and turret 1.2";
             EXPECT_EQ(ZergPlannerGame::items(q), Items{"Zerg_Drone"}) << "no overlords on frame 24";
         }},
        {5,
         [&](const BuildOrderQueue& q) { EXPECT_EQ(ZergPlannerGame::items(q), Items{"Zerg_Drone"}); }},
        {0,
         [&](const BuildOrderQueue& q) {
             // Spare minerals into zerglings: min(6 - 3, (1000 - 300) / 50).
             EXPECT_EQ(q.countUnit(Zerg_Zergling), 3);
             // The enemy army has been in view since before the first step, yet the answer to it
             // has to wait for frame 16.
             EXPECT_FALSE(q.hasUnit(Zerg_Sunken_Colony));
             EXPECT_FALSE(zerg.emergency());
         }},
        {16,
         [&](const BuildOrderQueue& q) {
             // A sunken colony morphs from a creep colony, so the creep colony must come out of
             // the queue first.
             EXPECT_EQ(ZergPlannerGame::items(q).at(0), "Zerg_Creep_Colony");
             EXPECT_EQ(ZergPlannerGame::items(q).at(1), "Zerg_Drone");
             EXPECT_EQ(ZergPlannerGame::items(q).at(2), "Zerg_Sunken_Colony");
             // The back of the container is the top of the queue, so this is the hint of the creep
             // colony.
             EXPECT_EQ(q.queue.back().macroAct.getPlacementHint(), PlacementHint::Macro) << "no natural of ours";
             EXPECT_TRUE(zerg.emergency());
             EXPECT_FALSE(q.hasUnit(Zerg_Zergling));
         }},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.residue);
        game.refreshOnCycleFrame(step.residue);
        // A fresh queue for each step keeps the items of one review from being counted in the
        // next.
        BuildOrderQueue queue;
        queue.pushTop(MacroAct(Zerg_Drone));
        zerg.patchQueue(queue);
        step.expect(queue);
    }
}

// The emergency lasts 480 frames from its declaration.
TEST(ZergReviews, an_emergency_clears_itself_480_frames_later)
{
    ZergPlannerGame game;
    game.add(Zerg_Spawning_Pool);
    game.enemySeen(Terran_Marine, 6);
    game.refreshOnCycleFrame(16);
    BuildOrderQueue queue;
    // Called directly, so that the emergency is declared on the current frame and no other rule
    // has a part in it.
    ZergPlannerGame::zerg().reviewGroundThreat(queue);
    ASSERT_TRUE(ZergPlannerGame::zerg().emergency());
    const int declared = ZergPlannerGame::zerg().emergencyFrame();
    // Stops two frames short of the end. If the emergency was declared on the current frame, 478
    // frames run; the first refresh below then lands on frame 479, where it still holds, and the
    // second on 480, where it is over.
    game.run(StrategyZoveZerg::EmergencyFrames - 2 - (Broodwar->getFrameCount() - declared));
    game.refresh();
    EXPECT_TRUE(ZergPlannerGame::zerg().emergency());
    game.refresh();
    EXPECT_FALSE(ZergPlannerGame::zerg().emergency());
}

// Rising enemy static defence is a drone debt; in book, a zergling at the top is turned into a
// drone on review frames while the debt is below -2, and a command at the top is never taken in
// its place.
TEST(ZergReviews, the_static_defence_debt_turns_top_zerglings_into_drones_in_book)
{
    ZergPlannerGame game;
    StrategyZoveZerg& zerg = ZergPlannerGame::zerg();
    game.refresh();
    // A first review with no enemy defence in view: it sets the score that the rise is measured
    // from and must not create a debt itself.
    zerg.reviewStaticDefense();
    EXPECT_EQ(zerg.dronesPlanned(), 0);
    game.enemySeen(Terran_Bunker, 2);
    game.refresh();
    zerg.reviewStaticDefense();
    // Two bunkers at 1.6 make 3.2, cut to 3. The rise from 0 to 3 is what lowers the planned
    // drones to -3.
    EXPECT_EQ(zerg.staticDefenseScore(), 3);
    EXPECT_EQ(zerg.dronesPlanned(), -3);
    game.refresh();
    // The score is 3 again, so the rise is 0. Subtracting the score itself on each review would
    // bring the debt to -6.
    zerg.reviewStaticDefense();
    EXPECT_EQ(zerg.dronesPlanned(), -3) << "only a rise counts";

    struct Case
    {
        Items before;   // top first
        Items after;
        int dronesPlanned;
    };
    // The debt carries over from case to case, so their order counts. At -3 the command on top is
    // left alone and the debt stays; then a zergling becomes a drone and pays one, giving -2; at
    // -2 the debt is no longer below the limit, so the same queue is left as it is.
    const Case cases[] = {
        {{"go scout", "Zerg_Zergling"}, {"go scout", "Zerg_Zergling"}, -3},
        {{"Zerg_Zergling", "Zerg_Zergling"}, {"Zerg_Drone", "Zerg_Zergling"}, -2},
        {{"Zerg_Zergling", "Zerg_Zergling"}, {"Zerg_Zergling", "Zerg_Zergling"}, -2},
    };
    for (const Case& c : cases)
    {
        game.refreshOnCycleFrame(0);
        BuildOrderQueue queue;
        // Pushes from the last item to the first, so that the first one listed ends up on top.
        for (auto it = c.before.rbegin(); it != c.before.rend(); ++it) queue.pushTop(MacroAct(*it));
        zerg.reviewEconomy(queue);
        EXPECT_EQ(ZergPlannerGame::items(queue), c.after);
        EXPECT_EQ(zerg.dronesPlanned(), c.dronesPlanned);
    }
}

// ---- Opponent assessment ----

namespace
{
// What is seen of the enemy, what we own and the tech target held before, with the choice between
// ground and air and the new target expected from them.
struct AssessCase
{
    const char* name;
    Race enemy;
    std::vector<std::pair<UnitType, int>> seen;
    Setup ours;
    // The target held before is an input, as it can tip the choice: two spore colonies lead to
    // ground and Ultras without a plan, but to air and Mutas when Mutas was the plan already.
    ZergTechTarget before;
    bool ground;
    ZergTechTarget target;
};
void PrintTo(const AssessCase& c, std::ostream* out) { *out << c.name; }

using T = ZergTechTarget;
const AssessCase assessCases[] = {
    // Zealots without an air weapon are 16 for air; the cannon 2 for ground, 3 + 2 = 5.
    {"protoss_zealots_and_a_cannon", Races::Protoss, {{Protoss_Zealot, 4}, {Protoss_Photon_Cannon, 1}}, {}, T::None, false,
     T::Mutas},
    {"protoss_dragoons", Races::Protoss, {{Protoss_Dragoon, 4}}, {}, T::None, true, T::Hydras},
    {"protoss_zealots_against_a_hydra_plan", Races::Protoss, {{Protoss_Zealot, 3}}, {}, T::Hydras, true, T::Hydras},
    // A support bay is 6 for air against the 3 that ground starts with; a dragoon 4 for ground.
    {"protoss_reaver_support", Races::Protoss, {{Protoss_Robotics_Support_Bay, 1}}, {}, T::None, false, T::Mutas},
    {"protoss_reaver_support_and_a_dragoon", Races::Protoss, {{Protoss_Robotics_Support_Bay, 1}, {Protoss_Dragoon, 1}}, {},
     T::None, true, T::Hydras},
    {"protoss_scouts", Races::Protoss, {{Protoss_Scout, 2}}, {}, T::None, true, T::Hydras},
    {"terran_marines", Races::Terran, {{Terran_Marine, 4}}, {}, T::None, false, T::Mutas},
    {"terran_goliaths_and_wraiths", Races::Terran, {{Terran_Goliath, 3}, {Terran_Wraith, 2}}, {}, T::None, true, T::Hydras},
    {"terran_goliaths_against_a_muta_plan", Races::Terran, {{Terran_Goliath, 3}}, {}, T::Mutas, false, T::Mutas},
    {"terran_tanks", Races::Terran, {{Terran_Siege_Tank_Tank_Mode, 2}, {Terran_Goliath, 3}}, {}, T::None, false, T::Mutas},
    {"terran_vultures_with_a_spire_of_ours", Races::Terran, {{Terran_Vulture, 2}}, [](ZergPlannerGame& g) { g.add(Zerg_Spire); },
     T::None, false, T::Hydras},
    {"terran_goliaths_with_a_spire_of_ours", Races::Terran, {{Terran_Goliath, 3}},
     [](ZergPlannerGame& g) { g.add(Zerg_Spire); }, T::None, true, T::Ultras},
    {"terran_with_den_and_spire_of_ours", Races::Terran, {},
     [](ZergPlannerGame& g) {
         // A spire and a den, though the den is still growing, leave Ultras as the target.
         g.add(Zerg_Spire);
         g.add(Zerg_Hydralisk_Den, false);
     },
     T::None, false, T::Ultras},
    {"terran_with_a_cavern_of_ours", Races::Terran, {},
     [](ZergPlannerGame& g) {
         // With the cavern standing no target is left, even though there is no den in this case.
         g.add(Zerg_Spire);
         g.add(Zerg_Ultralisk_Cavern);
     },
     T::None, false, T::None},
    // Against Zerg a den counts as had: no hydralisk target.
    {"zerg_sunkens", Races::Zerg, {{Zerg_Sunken_Colony, 2}}, {}, T::None, false, T::Mutas},
    {"zerg_spores", Races::Zerg, {{Zerg_Spore_Colony, 2}}, {}, T::None, true, T::Ultras},
    {"zerg_spore_against_a_muta_plan", Races::Zerg, {{Zerg_Spore_Colony, 2}}, {}, T::Mutas, false, T::Mutas},
};

struct ZergAssessment : ::testing::TestWithParam<AssessCase>
{
};
}

TEST_P(ZergAssessment, prefers_ground_or_air_and_picks_the_tech_target)
{
    const AssessCase& c = GetParam();
    ZergPlannerGame game(c.enemy);
    if (c.ours) c.ours(game);
    // enemySeen also runs a frame, so the game moves on by one frame for each kind of unit listed.
    for (const auto& [type, count] : c.seen) game.enemySeen(type, count);
    game.refresh();
    StrategyZoveZerg& zerg = ZergPlannerGame::zerg();
    // Set after the frames have run and directly before the assessment, so that the assessment
    // starts from exactly this target.
    zerg.setTechTarget(c.before);
    zerg.assessOpponent();
    EXPECT_EQ(zerg.groundPreferred(), c.ground);
    EXPECT_EQ(zerg.techTarget(), c.target) << StrategyZoveZerg::techTargetName(zerg.techTarget());
}

INSTANTIATE_TEST_SUITE_P(Cases, ZergAssessment, ::testing::ValuesIn(assessCases),
                         [](const auto& c) { return std::string(c.param.name); });

namespace
{
// The pair of units the planner settles on, one paid mainly in minerals and one that needs gas;
// None for the latter means that no gas unit is chosen.
struct MixCase
{
    const char* name;
    Race enemy;
    Setup setup;
    UnitType mineral;
    UnitType gas;
};
void PrintTo(const MixCase& c, std::ostream* out) { *out << c.name; }

// Pool, finished den and hydralisk speed, with a variable number of drones on top of the four of
// the start: 8 extra make 12, where hydralisks are chosen, and 7 make 11, where they are not.
Setup hydraTech(int extraDrones)
{
    return [=](ZergPlannerGame& g) {
        g.add(Zerg_Spawning_Pool);
        g.add(Zerg_Hydralisk_Den);
        g.scenario().setUpgradeLevel(0, UpgradeTypes::Muscular_Augments, 1);
        g.add(Zerg_Drone, extraDrones);
    };
}

const MixCase mixCases[] = {
    {"nothing_yet", Races::Terran, {}, Zerg_Drone, UnitTypes::None},
    {"a_pool", Races::Terran, withPool, Zerg_Zergling, UnitTypes::None},
    {"hydra_tech_and_12_drones", Races::Terran, hydraTech(8), Zerg_Zergling, Zerg_Hydralisk},
    {"hydra_tech_and_11_drones", Races::Terran, hydraTech(7), Zerg_Zergling, UnitTypes::None},
    {"a_den_without_pool", Races::Terran, [](ZergPlannerGame& g) { g.add(Zerg_Hydralisk_Den); }, Zerg_Drone, Zerg_Hydralisk},
    {"a_spire_and_gas_without_pool", Races::Terran,
     [](ZergPlannerGame& g) {
         g.add(Zerg_Spire);
         g.extractor();
     },
     Zerg_Drone, Zerg_Mutalisk},
    {"pool_spire_and_gas", Races::Terran,
     [](ZergPlannerGame& g) {
         withPool(g);
         g.add(Zerg_Spire);
         g.extractor();
     },
     Zerg_Zergling, Zerg_Mutalisk},
    {"zerg_on_the_ground_with_a_pool", Races::Zerg,
     [](ZergPlannerGame& g) {
         // Pool, spire and extractor are the same as in the case before, where mutalisks are
         // chosen. The spore colonies seen below turn the choice to the ground, and without a den
         // no gas unit remains.
         withPool(g);
         g.add(Zerg_Spire);
         g.extractor();
         g.enemySeen(Zerg_Spore_Colony, 2);
     },
     Zerg_Zergling, UnitTypes::None},
};

struct ZergUnitMix : ::testing::TestWithParam<MixCase>
{
};
}

TEST_P(ZergUnitMix, is_picked)
{
    ZergPlannerGame game(GetParam().enemy);
    if (GetParam().setup) GetParam().setup(game);
    game.refresh();
    // The mix is chosen as part of the assessment, so mineralUnit and gasUnit are read after this
    // call.
    ZergPlannerGame::zerg().assessOpponent();
    EXPECT_EQ(ZergPlannerGame::zerg().mineralUnit(), GetParam().mineral);
    EXPECT_EQ(ZergPlannerGame::zerg().gasUnit(), GetParam().gas);
}

INSTANTIATE_TEST_SUITE_P(Cases, ZergUnitMix, ::testing::ValuesIn(mixCases),
                         [](const auto& c) { return std::string(c.param.name); });

// A random enemy is first of no race; once its race shows, the ratio follows it and the drone
// counters start again, from the plan after.
TEST(ZergAssessment, a_random_enemy_changes_the_economy_ratio_once_its_race_shows)
{
    ZergPlannerGame game(Races::Protoss);
    // Marks the enemy as having picked random, which makes its race read as unknown until one of
    // its units is seen; the assertion below makes sure of that before anything is concluded from
    // it.
    game.world().player(1).chosenRace = Races::Random;
    game.refresh();
    StrategyZoveZerg& zerg = ZergPlannerGame::zerg();
    ASSERT_EQ(Broodwar->enemy()->getRace(), Races::Unknown);
    // Makes the counter of planned units go above zero, as checked below; without that the reset
    // at the end would prove nothing.
    zerg.planAhead();
    EXPECT_DOUBLE_EQ(zerg.economyRatio(), 0.2);
    EXPECT_GT(zerg.unitsPlanned(), 0);
    game.enemySeen(Protoss_Zealot);
    game.refresh();
    // The refresh alone does not settle this test's question; the assessment is the step after
    // which race, ratio and counters are compared.
    zerg.assessOpponent();
    EXPECT_EQ(zerg.enemyRace(), Races::Protoss);
    EXPECT_DOUBLE_EQ(zerg.economyRatio(), 0.35);
    EXPECT_EQ(zerg.dronesPlanned(), 0);
    EXPECT_EQ(zerg.unitsPlanned(), 0);
}

// ---- The fresh plan ----

namespace
{
struct PlanCase
{
    const char* name;
    Setup setup;
    Items plan;
};
void PrintTo(const PlanCase& c, std::ostream* out) { *out << c.name; }

// Ten drones with a pool and an extractor; the given larvae and money; zergling speed done.
Setup tenDrones(int larvae, int minerals, int gas, bool droneTargetReached)
{
    // Captures the numbers by value, since the setup runs after this function has returned.
    return [=](ZergPlannerGame& g) {
        g.add(Zerg_Drone, 6);
        g.add(Zerg_Spawning_Pool);
        g.extractor();
        g.larvae(larvae);
        g.scenario().setMinerals(0, minerals);
        g.scenario().setGas(0, gas);
        g.scenario().setUpgradeLevel(0, UpgradeTypes::Metabolic_Boost, 1);
        // Ten drones are then above the target, so no drone is due and the plan shows army units
        // alone. This is a global setting that is not put back here, so the case relies on a
        // process of its own.
        if (droneTargetReached) Config::Macro::WorkersPerPatch = 0.3;   // a target of 6
    };
}
Setup withMutas(Setup base)
{
    return [=](ZergPlannerGame& g) {
        // The base setup runs first and the tech is added to it, so larvae, money and drones stay
        // as the base describes them.
        base(g);
        g.add(Zerg_Lair);
        g.add(Zerg_Spire);
    };
}

// A plan ends when the larvae or the minerals run out. With 320 minerals and 5 larvae, a mutalisk,
// a zergling and a mutalisk leave 320 - 100 - 50 - 100 = 70; the third mutalisk is still written,
// taking the count to -30, and the fifth larva gets nothing.
const PlanCase planCases[] = {
    // 4 drones, 3 larvae, 50 minerals: drones to 9 and the pool whatever the money, no units.
    {"at_the_start",
     {},
     {"Zerg_Drone", "Zerg_Drone", "Zerg_Drone", "Zerg_Drone", "Zerg_Drone", "Zerg_Spawning_Pool", "Zerg_Drone"}},
    {"zerglings_with_no_drone_due", tenDrones(3, 150, 0, true), {"Zerg_Zergling", "Zerg_Zergling", "Zerg_Zergling"}},
    // 250 gas makes 3 mutalisks; fewer than the larvae and covered by the minerals, so they take
    // turns with zerglings.
    {"mutalisks_take_turns_with_zerglings", withMutas(tenDrones(6, 1000, 250, true)),
     {"Zerg_Mutalisk", "Zerg_Zergling", "Zerg_Mutalisk", "Zerg_Zergling", "Zerg_Mutalisk", "Zerg_Zergling"}},
    // A fresh plan against Terran: a drone is due first (0 of 0 planned), then not (1 of 1), then
    // again (1 of 2). The drone leaves 2 gas units for 2 larvae, so the turn stays a gas turn.
    {"a_drone_on_a_gas_turn_leaves_the_gas_turn", withMutas(tenDrones(3, 1000, 150, false)),
     {"Zerg_Drone", "Zerg_Mutalisk", "Zerg_Drone"}},
    {"more_gas_units_than_larvae", withMutas(tenDrones(3, 1000, 450, true)),
     {"Zerg_Mutalisk", "Zerg_Mutalisk", "Zerg_Mutalisk"}},
    // After the second mutalisk, the third's 100 minerals are not covered by the 70 left: no
    // zergling comes between.
    {"mutalisk_minerals_not_covered", withMutas(tenDrones(5, 320, 250, true)),
     {"Zerg_Mutalisk", "Zerg_Zergling", "Zerg_Mutalisk", "Zerg_Mutalisk"}},
    // No larva: the unit for the next one all the same, so the queue does not stand empty.
    {"no_larva", tenDrones(0, 500, 0, true), {"Zerg_Zergling"}},
};

struct ZergPlan : ::testing::TestWithParam<PlanCase>
{
};
}

TEST_P(ZergPlan, is_written)
{
    ZergPlannerGame game;
    if (GetParam().setup) GetParam().setup(game);
    game.refresh();
    // This is the first plan of a fresh planner, so its share of drones starts from 0 of 0
    // planned; a second call would start from other counts and could give another plan.
    EXPECT_EQ(ZergPlannerGame::items(ZergPlannerGame::zerg().planAhead()), GetParam().plan);
}

INSTANTIATE_TEST_SUITE_P(Cases, ZergPlan, ::testing::ValuesIn(planCases),
                         [](const auto& c) { return std::string(c.param.name); });

namespace
{
struct ExpansionCase
{
    const char* name;
    Setup setup;
    PlacementHint hint;
};
struct ZergPlanExpansion : ::testing::TestWithParam<ExpansionCase>
{
};
}

// Past three drones per extractor and the patches, with a free base: a hatchery, at an ordinary
// expansion when a gas unit is chosen and the hatcheries are odd, else at a mineral-only one.
TEST_P(ZergPlanExpansion, goes_where_the_mix_wants_it)
{
    ZergPlannerGame game;
    // Thirteen drones and no extractor, which is past the number the patches call for, so the plan
    // has a reason to expand.
    game.add(Zerg_Drone, 9);
    if (GetParam().setup) GetParam().setup(game);
    game.refresh();
    const BuildOrder& plan = ZergPlannerGame::zerg().planAhead();
    const auto it = std::find_if(plan.items().begin(), plan.items().end(),
                                 [](const MacroAct& act) { return act.isUnit() && act.getUnitType() == Zerg_Hatchery; });
    // Must be an assertion that ends the test, because the iterator is dereferenced on the next
    // line.
    ASSERT_NE(it, plan.items().end()) << ::testing::PrintToString(ZergPlannerGame::items(plan));
    EXPECT_EQ(it->getPlacementHint(), GetParam().hint);
}

INSTANTIATE_TEST_SUITE_P(Cases, ZergPlanExpansion,
                         ::testing::Values(ExpansionCase{"with_a_gas_unit", [](ZergPlannerGame& g) { g.add(Zerg_Hydralisk_Den); },
                                                         PlacementHint::Expo},
                                           ExpansionCase{"without_a_gas_unit", {}, PlacementHint::MinOnly},
                                           ExpansionCase{"with_a_gas_unit_and_two_hatcheries",
                                                         [](ZergPlannerGame& g) {
                                                             // The den provides the gas unit as in the first
                                                             // case, but the second hatchery makes the count
                                                             // even, and that alone moves the expansion to a
                                                             // mineral-only base.
                                                             g.add(Zerg_Hydralisk_Den);
                                                             g.add(Zerg_Hatchery);
                                                         },
                                                         PlacementHint::MinOnly}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(ZergPlan, in_an_emergency_every_larva_goes_to_the_army)
{
    ZergPlannerGame game;
    // The drone target is not reached here, so a drone would be due in calm times; it is the
    // emergency that makes droneDue false.
    tenDrones(3, 150, 0, false)(game);
    game.enemySeen(Terran_Marine, 8);
    game.refreshOnCycleFrame(16);
    BuildOrderQueue queue;
    ZergPlannerGame::zerg().reviewGroundThreat(queue);
    ASSERT_TRUE(ZergPlannerGame::zerg().emergency());
    EXPECT_FALSE(ZergPlannerGame::zerg().droneDue());
    EXPECT_EQ(ZergPlannerGame::items(ZergPlannerGame::zerg().planAhead()),
              (Items{"Zerg_Zergling", "Zerg_Zergling", "Zerg_Zergling"}));
}

TEST(ZergPlan, gas_units_are_limited_by_gas_unless_they_cost_none)
{
    struct Case
    {
        int gas, gasPrice, larvae, units;
    };
    // The priced cases fit gas / price in whole numbers plus one: 250 / 100 + 1 = 3, 0 / 100 + 1 =
    // 1 and 99 / 25 + 1 = 4. The third exceeds its 2 larvae, so the larvae are no cap here; they
    // are the answer just when the price is 0, which also avoids a division by zero.
    for (const Case c : {Case{250, 100, 6, 3}, Case{0, 100, 6, 1}, Case{99, 25, 2, 4}, Case{0, 0, 5, 5}})
    {
        EXPECT_EQ(StrategyZoveZerg::gasUnitsFor(c.gas, c.gasPrice, c.larvae), c.units) << c.gas << " " << c.gasPrice;
    }
}


// ---- The economy review ----

namespace
{
struct EconomyCase
{
    const char* name;
    Race enemy;
    Setup setup;
    Items queue;      // top first, before and after
    Items after;
    // With -1 the collection state is not compared at all, for cases that are about the queue.
    int collecting;   // gas collection afterwards: 1 on, 0 off, -1 as it was
};
void PrintTo(const EconomyCase& c, std::ostream* out) { *out << c.name; }

// Runs the steps in the order given, and that order matters: seen() runs a frame of the game, so
// the table puts larvae() and money() after it to have exact numbers when the review looks.
Setup all(std::vector<Setup> steps)
{
    return [=](ZergPlannerGame& g) {
        for (const Setup& step : steps) step(g);
    };
}
Setup drones(int extra) { return [=](ZergPlannerGame& g) { g.add(Zerg_Drone, extra); }; }
Setup money(int minerals, int gas)
{
    return [=](ZergPlannerGame& g) {
        g.scenario().setMinerals(0, minerals);
        g.scenario().setGas(0, gas);
    };
}
// Has an effect because the test switches collecting on before it runs the setup.
Setup gasOff() { return [](ZergPlannerGame&) { WorkerManager::Instance().setCollectGas(false); }; }
Setup ours(UnitType type, int count = 1) { return [=](ZergPlannerGame& g) { g.add(type, count); }; }
Setup seen(UnitType type, int count = 1) { return [=](ZergPlannerGame& g) { g.enemySeen(type, count); }; }
Setup larvae(int count) { return [=](ZergPlannerGame& g) { g.larvae(count); }; }
// This and the next one are objects that the table below copies while it is being initialised, so
// they have to be defined above it.
const Setup outOfBook = leaveBook;
const Setup extractorOfOurs = [](ZergPlannerGame& g) { g.extractor(); };

// Several cases come in pairs that differ in one thing. For a lair on top in book, an extractor
// leads to gas being switched on, while without one the whole plan is dropped. Against mutalisks
// an evolution chamber comes first, and once one stands, a creep colony followed by the spore
// colony that morphs from it.
const EconomyCase economyCases[] = {
    // Want 10 (five wraiths of 2), have 3, 5 larvae, 200 gas: min(4, 3, 3) = 3 eggs of two.
    {"scourge_against_flyers", Races::Terran,
     all({ours(Zerg_Spire), extractorOfOurs, ours(Zerg_Scourge, 3), seen(Terran_Wraith, 5), larvae(5), money(0, 200)}),
     {"Zerg_Drone"}, {"Zerg_Scourge", "Zerg_Scourge", "Zerg_Scourge", "Zerg_Drone"}, -1},
    {"no_scourge_when_scourge_is_next", Races::Terran,
     all({ours(Zerg_Spire), extractorOfOurs, seen(Terran_Wraith, 5), larvae(5), money(0, 200)}), {"Zerg_Scourge"},
     {"Zerg_Scourge"}, -1},
    {"gas_off_when_it_piles_up", Races::Terran, all({outOfBook, money(100, 500)}), {"Zerg_Drone"}, {"Zerg_Drone"}, 0},
    {"gas_on_for_the_next_items", Races::Terran, all({outOfBook, extractorOfOurs, gasOff(), money(500, 0)}),
     {"Zerg_Drone", "Zerg_Drone", "Zerg_Lair"}, {"Zerg_Drone", "Zerg_Drone", "Zerg_Lair"}, 1},
    {"an_extractor_for_the_next_items", Races::Terran, all({outOfBook, drones(2), gasOff(), money(500, 0)}),
     {"Zerg_Drone", "Zerg_Lair"}, {"Zerg_Extractor", "Zerg_Drone", "Zerg_Lair"}, 0},
    {"in_book_gas_on_for_the_top_item", Races::Terran, all({extractorOfOurs, drones(5), gasOff()}), {"Zerg_Lair"},
     {"Zerg_Lair"}, 1},
    {"in_book_the_plan_is_left_without_gas", Races::Terran, gasOff(), {"Zerg_Lair"}, {}, 0},
    {"an_extra_hatchery_when_minerals_pile_up", Races::Terran, all({outOfBook, drones(6), larvae(0), money(400, 0)}),
     {"Zerg_Drone"}, {"Zerg_Hatchery", "Zerg_Drone"}, -1},
    {"overlord_speed_against_cloak", Races::Protoss,
     all({ours(Zerg_Lair), seen(Protoss_Dark_Templar), money(200, 200)}), {"Zerg_Drone"},
     {"Pneumatized_Carapace", "Zerg_Drone"}, -1},
    {"an_evolution_chamber_against_mutalisks", Races::Zerg,
     all({outOfBook, ours(Zerg_Spawning_Pool), drones(5), seen(Zerg_Mutalisk), money(200, 0)}), {"Zerg_Drone"},
     {"Zerg_Evolution_Chamber", "Zerg_Drone"}, -1},
    {"a_spore_colony_against_mutalisks", Races::Zerg,
     all({ours(Zerg_Evolution_Chamber), drones(5), seen(Zerg_Mutalisk), money(200, 0)}), {"Zerg_Drone"},
     {"Zerg_Creep_Colony", "Zerg_Spore_Colony", "Zerg_Drone"}, -1},
    // min(6 - 3, (600 - 300) / 50) zerglings.
    {"spare_minerals_into_zerglings", Races::Terran,
     all({outOfBook, ours(Zerg_Spawning_Pool), larvae(6), money(600, 0)}), {"Zerg_Drone"},
     {"Zerg_Zergling", "Zerg_Zergling", "Zerg_Zergling", "Zerg_Drone"}, -1},
};

struct ZergEconomyReview : ::testing::TestWithParam<EconomyCase>
{
};
}

TEST_P(ZergEconomyReview, patches_the_queue)
{
    const EconomyCase& c = GetParam();
    ZergPlannerGame game(c.enemy);
    // Comes before the setup so that gasOff can override it; a result of 0 in a case without
    // gasOff is then the work of the review.
    WorkerManager::Instance().setCollectGas(true);
    c.setup(game);
    game.refresh();
    // Production's queue is needed because leaving the plan in book is one of the outcomes, and
    // that ends with this queue empty.
    BuildOrderQueue& queue = ZergPlannerGame::productionQueue();
    queue.clear();
    for (auto it = c.queue.rbegin(); it != c.queue.rend(); ++it) queue.pushTop(MacroAct(*it));
    // Called directly, so these cases need not wait for the review's frame of the cycle.
    ZergPlannerGame::zerg().reviewEconomy(queue);
    EXPECT_EQ(ZergPlannerGame::items(queue), c.after);
    if (c.collecting >= 0)
    {
        EXPECT_EQ(WorkerManager::Instance().isCollectingGas(), c.collecting == 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ZergEconomyReview, ::testing::ValuesIn(economyCases),
                         [](const auto& c) { return std::string(c.param.name); });

// ---- The status panel ----

namespace
{
// The planner's panel lines drawn on the current frame (x = 500), as y and text.
std::vector<std::pair<int, std::string>> statusLines(ZergPlannerGame& game)
{
    std::vector<std::pair<int, std::string>> lines;
    // The record holds what was drawn on the current frame; other text on the screen is told apart
    // from the panel by its x alone.
    for (const Arena::Drawing& d : game.driver->record().drawings)
        if (d.shape == Arena::Drawing::Shape::Text && d.x1 == 500) lines.emplace_back(d.y1, d.text);
    return lines;
}
}

TEST(ZergStatus, the_panel_shows_the_snapshot_and_out_of_book_the_choices_and_the_emergency)
{
    // Set before the game is created, so the panel is already on when the first frame is drawn.
    Config::Debug::DrawStrategyZoveInfo = true;
    ZergPlannerGame game;
    game.refresh();
    const std::vector<std::pair<int, std::string>> inBook = statusLines(game);
    ASSERT_EQ(inBook.size(), 10u);
    EXPECT_EQ(inBook[0], std::make_pair(30, std::string("\x04Strat Zove")));
    // The literal is split after the escape because a hex escape takes in all hex digits that
    // follow, and the d of drones is one. The same goes for the e, 0, a and E in the list further
    // down; units, plan and None need no split.
    EXPECT_EQ(inBook[4], std::make_pair(73, std::string("\x03" "drones\x1f 4/25")));
    EXPECT_EQ(inBook[7], std::make_pair(103, std::string("\x03 react\x1f +0")));
    EXPECT_EQ(inBook[9], std::make_pair(126, std::string("\x04[book]")));

    ProductionManager::Instance().leaveBook();
    game.add(Zerg_Spawning_Pool);
    game.enemySeen(Terran_Marine, 8);
    game.refreshOnCycleFrame(16);
    BuildOrderQueue queue;
    // Declares the emergency whose line is expected last; the one frame that runs before the panel
    // is read is far from the 480 it lasts.
    ZergPlannerGame::zerg().reviewGroundThreat(queue);
    ZergPlannerGame::zerg().planAhead();
    // The panel is drawn while a frame runs, so another frame has to pass before the new choices
    // can be read from it.
    game.refresh();
    const std::vector<std::pair<int, std::string>> outOfBook = statusLines(game);
    ASSERT_EQ(outOfBook.size(), 15u);
    // The first nine lines are the snapshot part shown in both states. The tenth, the book marker
    // at y 126 while in book, gives way to six lines of choices, which makes 9 + 6 = 15.
    const std::vector<std::pair<int, std::string>> choices(outOfBook.begin() + 9, outOfBook.end());
    // The ratio of 0.45 is the one against the Terran enemy this game has by default, beside 0.35
    // for Protoss and 0.2 for an unknown race in the test of the random enemy. Air and Mutas agree
    // with the assessment case for marines.
    EXPECT_EQ(choices, (std::vector<std::pair<int, std::string>>{{126, "\x03" "econ \x1f" "0.45"},
                                                                  {136, "\x03units \x1f" "air"},
                                                                  {146, "\x07Zergling"},
                                                                  {156, "\x07None"},
                                                                  {166, "\x04plan \x11Mutas"},
                                                                  {179, "\x08" "EMERGENCY"}}));
}
