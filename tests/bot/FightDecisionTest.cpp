// Attack squads meeting an enemy army in the arena: the squad's decision, and how the fight really
// goes, both with the decision and as a straight attack. A few fights run with the tests; the
// table of all of them (docs/combat-decisions.md) is printed by the disabled table test, case by
// case, through scripts/combat-table.
#include "FightArena.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

using namespace BWAPI;
namespace UT = BWAPI::UnitTypes;

namespace
{
const FightCase zealotsAtMarines{"zealots at marines", Races::Protoss, Races::Terran, {{UT::Protoss_Zealot, 6}},
                                 {{UT::Terran_Marine, 4}}};
const FightCase zealotsAtZerglings{"two zealots at a zergling pack", Races::Protoss, Races::Zerg, {{UT::Protoss_Zealot, 2}},
                                   {{UT::Zerg_Zergling, 14}}};
const FightCase equalZealots{"equal zealots", Races::Protoss, Races::Protoss, {{UT::Protoss_Zealot, 4}},
                             {{UT::Protoss_Zealot, 4}}};

const FightCase tableCases[] = {
    zealotsAtMarines,
    zealotsAtZerglings,
    equalZealots,
    {"marines at hydralisks", Races::Terran, Races::Zerg, {{UT::Terran_Marine, 12}}, {{UT::Zerg_Hydralisk, 4}}},
    {"marines at a bunker", Races::Terran, Races::Terran, {{UT::Terran_Marine, 4}}, {{UT::Terran_Bunker, 1}}, 4},
    {"dragoons at a bunker", Races::Protoss, Races::Terran, {{UT::Protoss_Dragoon, 8}}, {{UT::Terran_Bunker, 1}}, 4},
    {"zerglings at a cannon", Races::Zerg, Races::Protoss, {{UT::Zerg_Zergling, 4}},
     {{UT::Protoss_Pylon, 1}, {UT::Protoss_Photon_Cannon, 2}, {UT::Protoss_Zealot, 2}}},
    {"hydralisks at sunkens", Races::Zerg, Races::Zerg, {{UT::Zerg_Hydralisk, 10}}, {{UT::Zerg_Sunken_Colony, 1}}},
    {"mutalisks at marines", Races::Zerg, Races::Terran, {{UT::Zerg_Mutalisk, 9}}, {{UT::Terran_Marine, 5}}},
    {"mutalisks at many marines", Races::Zerg, Races::Terran, {{UT::Zerg_Mutalisk, 3}}, {{UT::Terran_Marine, 12}}},
    {"wraiths at mutalisks", Races::Terran, Races::Zerg, {{UT::Terran_Wraith, 2}}, {{UT::Zerg_Mutalisk, 6}}},
    {"scouts at zerglings", Races::Protoss, Races::Zerg, {{UT::Protoss_Scout, 4}}, {{UT::Zerg_Zergling, 8}}},
    {"marines and vultures at dragoons", Races::Terran, Races::Protoss, {{UT::Terran_Marine, 8}, {UT::Terran_Vulture, 3}},
     {{UT::Protoss_Dragoon, 3}}},
    {"zealots and dragoons at lings and hydras", Races::Protoss, Races::Zerg,
     {{UT::Protoss_Zealot, 2}, {UT::Protoss_Dragoon, 2}}, {{UT::Zerg_Zergling, 12}, {UT::Zerg_Hydralisk, 6}}},
    {"hydralisks at tanks and marines", Races::Zerg, Races::Terran, {{UT::Zerg_Hydralisk, 10}},
     {{UT::Terran_Siege_Tank_Tank_Mode, 2}, {UT::Terran_Marine, 4}}},
};

std::string caseName(const ::testing::TestParamInfo<FightCase>& info)
{
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

std::string armyText(const std::vector<Troop>& troops, int loaded)
{
    std::ostringstream out;
    for (std::size_t i = 0; i < troops.size(); ++i)
    {
        std::string name = troops[i].type.getName();
        name = name.substr(name.find('_') + 1);
        out << (i ? ", " : "") << troops[i].count << " " << name;
    }
    if (loaded > 0) out << " (" << loaded << " Marines inside)";
    return out.str();
}

// A switch back to "Attack" comes at least the hold after the switch before it.
void expectHeldRegroups(const FightOutcome& out)
{
    int lastSwitch = -1;
    bool retreating = false;
    for (const auto& [frame, status] : out.statuses)
    {
        const bool retreat = status == "Retreat";
        if (retreat && !retreating) lastSwitch = frame;
        if (!retreat && retreating)
        {
            EXPECT_GE(frame - lastSwitch, Squad::RegroupHoldFrames) << status << " at frame " << frame;
            lastSwitch = frame;
        }
        retreating = retreat;
    }
}

}

struct FightDecision : ::testing::TestWithParam<FightCase>
{
};

TEST(FightDecision, a_squad_the_simulation_says_wins_attacks_and_wins)
{
    FightArena arena(zealotsAtMarines);
    const FightOutcome out = arena.play(SquadDirectiveType::Attack);
    EXPECT_EQ(out.firstDecision, "Attack");
    EXPECT_TRUE(out.enemyWiped()) << out.theirLeft << " of theirs left, " << out.ourLeft << " of ours";
    expectHeldRegroups(out);
}

TEST(FightDecision, a_squad_the_simulation_says_loses_regroups_and_survives)
{
    FightArena arena(zealotsAtZerglings);
    const FightOutcome out = arena.play(SquadDirectiveType::Attack);
    EXPECT_EQ(out.firstDecision, "Retreat");
    EXPECT_EQ(out.ourLeft, out.ourStart);

    // Straight at them the two zealots die.
    FightArena straight(zealotsAtZerglings);
    EXPECT_EQ(straight.play(SquadDirectiveType::Defend).ourLeft, 0);
}

TEST(FightDecision, equal_armies_switch_back_to_attack_no_sooner_than_the_hold_allows)
{
    FightArena arena(equalZealots);
    const FightOutcome out = arena.play(SquadDirectiveType::Attack);
    ASSERT_FALSE(out.firstDecision.empty());
    expectHeldRegroups(out);
}

// The two halves of a row of docs/combat-decisions.md, each a game of its own, printed as TABLE|
// lines for scripts/combat-table: the fight with the squad's decision, and as a straight attack.
TEST_P(FightDecision, DISABLED_table_row)
{
    const FightCase& c = GetParam();
    FightArena arena(c);
    const FightOutcome out = arena.play(SquadDirectiveType::Attack);
    // Without a simulation the squad fought on one of the quiet rules.
    const std::string decision = out.firstDecision.empty() ? "Attack (" + out.statuses.back().second + ")" : out.firstDecision;
    std::cout << "TABLE|" << c.name << "|decided|" << c.ours.getName() << " vs " << c.theirs.getName() << "|"
              << armyText(c.our, 0) << "|" << armyText(c.their, c.loaded) << "|"
              << (out.firstDecision.empty() ? "-" : std::to_string(out.score)) << "|" << decision << "|"
              << out.ourLeft << "/" << out.ourStart << " of ours, " << out.theirLeft << "/" << out.theirStart
              << " of theirs" << std::endl;
    expectHeldRegroups(out);
}

TEST_P(FightDecision, DISABLED_straight_row)
{
    const FightCase& c = GetParam();
    FightArena arena(c);
    const FightOutcome out = arena.play(SquadDirectiveType::Defend);
    std::cout << "TABLE|" << c.name << "|straight|" << (out.enemyWiped() ? "won" : "lost") << " (" << out.ourLeft << "/"
              << out.ourStart << " of ours, " << out.theirLeft << "/" << out.theirStart << " of theirs)" << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Fights, FightDecision, ::testing::ValuesIn(tableCases), caseName);
