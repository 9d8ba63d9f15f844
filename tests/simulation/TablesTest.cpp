/*
 * Pins the numbers and names that the simulator looks up: attack timings, weapon ranges, armour
 * bonuses, damage multipliers, move directions and the two-way name tables. Tests of the group
 * Tables read them after the fixture's SetUp has called initTables, so each body starts from
 * filled tables. The fatal error and action name tests are plain tests without that set-up. Most
 * tests walk a list of cases and print the case with a failure, so one wrong row does not hide the
 * others.
 */
#include "SimulationFixture.h"

#include <simulation/EnumNameTable.h>
#include <simulation/Enumerations.h>
#include <simulation/FatalError.h>
#include <simulation/UnitMove.h>

using namespace BWAPI;
using namespace Clashmere;
using SimulationTest::fatalMessage;

namespace
{
class Tables : public SimulationTest::Simulation
{
};

// The pair is (first, repeat): a Marine's opening shot uses 8, a shot straight after another uses
// 6. The last three cases have no timing row and give zeros, so a caller that adds these frames to
// a time must cope with adding nothing.
TEST_F(Tables, attack_frames_have_their_rows_and_zero_elsewhere)
{
    struct Case { UnitType type; int first, repeat; };
    for (const Case& c : {Case{UnitTypes::Protoss_Zealot, 8, 7}, Case{UnitTypes::Protoss_Dragoon, 7, 3},
                          Case{UnitTypes::Terran_Marine, 8, 6}, Case{UnitTypes::Terran_Valkyrie, 40, 40},
                          Case{UnitTypes::Zerg_Ultralisk, 14, 14}, Case{UnitTypes::Zerg_Spore_Colony, 1, 1},
                          Case{UnitTypes::Zerg_Guardian, 0, 0}, Case{UnitTypes::Zerg_Infested_Terran, 0, 0},
                          Case{UnitTypes::None, 0, 0}})
        EXPECT_EQ(attackFrames(c.type), std::make_pair(c.first, c.repeat)) << c.type.getName();
}

// The second argument is the side. Gauss_Rifle is compared both with BWAPI's own figure and with a
// literal, so the test also notices if the figure itself changes.
TEST_F(Tables, ranges_are_the_base_ranges_because_no_upgrade_level_is_ever_set)
{
    EXPECT_EQ(weaponRange(WeaponTypes::Gauss_Rifle, 0), WeaponTypes::Gauss_Rifle.maxRange());
    EXPECT_EQ(weaponRange(WeaponTypes::Gauss_Rifle, 0), 128);
    EXPECT_EQ(weaponRange(WeaponTypes::Phase_Disruptor, 1), 128);
    EXPECT_EQ(upgradeLevel(0, UpgradeTypes::U_238_Shells), 0);
    EXPECT_EQ(upgradeLevel(2, UpgradeTypes::U_238_Shells), 0);   // a unit of neither side
    // In the game the Ultralisk's armour can be raised by upgrades, so a bonus of 0 here shows
    // that no level is counted.
    EXPECT_EQ(armourBonus(UnitTypes::Zerg_Ultralisk, 0), 0);
}

// Exact comparison of floats is fine here, because 0.25, 0.5, 0.75 and 1 have exact binary forms.
// Damage types and sizes that no ordinary hit uses must give 0. As an example of use, 20 explosive
// damage on a small unit becomes 20 * 0.5 = 10.
TEST_F(Tables, damage_multipliers_by_damage_type_and_size)
{
    struct Case { DamageType damage; UnitSizeType size; float expected; };
    for (const Case& c : {Case{DamageTypes::Concussive, UnitSizeTypes::Large, 0.25f},
                          Case{DamageTypes::Concussive, UnitSizeTypes::Medium, 0.5f},
                          Case{DamageTypes::Concussive, UnitSizeTypes::Small, 1.0f},
                          Case{DamageTypes::Explosive, UnitSizeTypes::Small, 0.5f},
                          Case{DamageTypes::Explosive, UnitSizeTypes::Medium, 0.75f},
                          Case{DamageTypes::Explosive, UnitSizeTypes::Large, 1.0f},
                          Case{DamageTypes::Normal, UnitSizeTypes::Large, 1.0f},
                          Case{DamageTypes::Ignore_Armor, UnitSizeTypes::Small, 1.0f},
                          Case{DamageTypes::Independent, UnitSizeTypes::Small, 0.0f},
                          Case{DamageTypes::None, UnitSizeTypes::Small, 0.0f},
                          Case{DamageTypes::Unknown, UnitSizeTypes::Large, 0.0f},
                          Case{DamageTypes::Normal, UnitSizeTypes::Independent, 0.0f},
                          Case{DamageTypes::Normal, UnitSizeTypes::None, 0.0f},
                          Case{DamageTypes::Explosive, UnitSizeTypes::Unknown, 0.0f}})
        EXPECT_EQ(damageMultiplier(c.damage, c.size), c.expected) << c.damage.getName() << " on " << c.size.getName();
}

// The index is the contract: reordering the table would turn every stored direction number into
// another direction. The entries are single steps that carry a direction but no distance.
TEST_F(Tables, move_directions_are_left_right_down_up)
{
    EXPECT_EQ(moveDirection(0), Position(-1, 0));
    EXPECT_EQ(moveDirection(1), Position(1, 0));
    EXPECT_EQ(moveDirection(2), Position(0, 1));   // toward larger y, down the screen
    EXPECT_EQ(moveDirection(3), Position(0, -1));
}

// Setting up again must replace the contents, not add to them. SetUp has already built the tables
// once, so the call in this body is the second.
TEST_F(Tables, a_second_set_up_rebuilds_the_same_contents)
{
    // Everything is flattened into one list of ints, so a single vector comparison covers all
    // types and both sides.
    const auto snapshot = [] {
        std::vector<int> all;
        for (UnitType t : UnitTypes::allUnitTypes())
            all.insert(all.end(), {attackFrames(t).first, attackFrames(t).second, armourBonus(t, 0), armourBonus(t, 1)});
        for (WeaponType w : WeaponTypes::allWeaponTypes()) all.insert(all.end(), {weaponRange(w, 0), weaponRange(w, 1)});
        // The size would grow if a second set-up appended the names again, and the id would shift
        // if it registered them in another order.
        all.push_back(EnumNames::playerModels.size());
        all.push_back(EnumNames::playerModels.id("NOKDPS"));
        return all;
    };
    const auto first = snapshot();
    initTables();
    EXPECT_EQ(snapshot(), first);
}

TEST_F(Tables, name_tables_name_every_value_both_ways)
{
    // The table is held by reference, so each case checks the shared table itself and not a copy.
    struct Case { const EnumNameTable& table; const char* enumName; int size; int id; const char* name; };
    for (const Case& c : {Case{EnumNames::players, "Players", 4, Players::Player_Both, "Player Both"},
                          Case{EnumNames::searchMethod, "SearchMethod", 3, SearchMethod::MiniMax, "MiniMax"},
                          Case{EnumNames::playerModels, "PlayerModels", 13, PlayerModels::Kiter_NOKDPS, "Kiter_NOKDPS"},
                          Case{EnumNames::playerModels, "PlayerModels", 13, PlayerModels::None, "None"},
                          Case{EnumNames::evaluationMethods, "EvaluationMethods", 3, EvaluationMethods::LTD2, "LTD2"},
                          Case{EnumNames::searchNodeType, "SearchNodeType", 5, SearchNodeType::SecondSimNode, "SecondSimNode"},
                          Case{EnumNames::moveOrderMethod, "MoveOrderMethod", 2, MoveOrderMethod::ScriptFirst, "ScriptFirst"},
                          Case{EnumNames::playerToMove, "PlayerToMove", 3, PlayerToMove::Not_Alternate, "Not_Alternate"}})
    {
        EXPECT_EQ(c.table.enumName(), c.enumName);
        EXPECT_EQ(c.table.size(), c.size) << c.enumName;
        EXPECT_EQ(c.table.name(c.id), c.name);
        EXPECT_EQ(c.table.id(c.name), c.id);
    }
    // An unknown name yields -1 and raises no error, so the result must be checked before it is
    // used as an index.
    EXPECT_EQ(EnumNames::players.id("Player Three"), -1);
}

TEST_F(Tables, setting_a_name_outside_the_table_is_a_fatal_error)
{
    // A local table keeps the shared ones untouched. With size 4 the valid ids are 0 to 3, which
    // makes 4 the first one outside.
    EnumNameTable table;
    table.reset("Players", 4);
    EXPECT_NE(fatalMessage([&] { table.set(4, "Player Five"); }).find("Unknown Players ID: 4"), std::string::npos);
}

// The whole text is compared here, while other tests search only for their own part of it. The
// thrown value is the int -1, checked inside fatalMessage, so a handler for std::exception would
// not catch it.
TEST(FatalError, writes_the_banner_and_the_message_and_throws_minus_one)
{
    EXPECT_EQ(fatalMessage([] { fatalError("broken"); }), "\n\n\nClashmere Fatal Error: \n\n\n      broken\n\n");
}

TEST(ActionKinds, have_their_names)
{
    struct Case { int kind; const char* name; };
    // The kind 17 belongs to no action and must still give a printable name, the same one as NONE.
    for (const Case& c : {Case{ActionKinds::ATTACK, "ATTACK"}, Case{ActionKinds::RELOAD, "RELOAD"},
                          Case{ActionKinds::MOVE, "MOVE"}, Case{ActionKinds::PASS, "PASS"},
                          Case{ActionKinds::HEAL, "HEAL"}, Case{ActionKinds::NONE, "NONE"}, Case{17, "NONE"}})
        EXPECT_STREQ(actionKindName(c.kind), c.name);
}
}
