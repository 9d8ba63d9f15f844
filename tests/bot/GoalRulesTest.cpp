// The production goals of Protoss and Terran by opening group, on hand-made games: the entries
// each group asks for with the counts its rules give, and the groups that the rules replace.
#include "BotScenario.h"
#include "MacroActCount.h"
#include "StrategyManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace BWAPI;

namespace
{
// A number of equal units that our side owns before the goal is asked for; their positions do not
// matter to the rules tested here.
struct Placed
{
    UnitType type;
    int count;
};

struct Wanted
{
    MacroAct act;
    std::optional<int> count;   // the last entry's count for the act; none: no entry at all
};

// One game and what is expected of it. The group is the one set before the call, groupAfter the
// one left behind by it; they differ where a rule replaces the group.
struct GoalCase
{
    const char* name;
    Race race;
    std::string group;
    std::vector<Placed> units;
    std::vector<Wanted> wanted;
    std::string groupAfter;
};

// The last entry for the act (a later one replaces an earlier one in the search goal).
std::optional<int> lastCount(const MacroActCounts& goal, const MacroAct& act)
{
    std::optional<int> count;
    for (const MacroActCount& entry : goal)
    {
        if (entry.act.getName() == act.getName()) count = entry.count;
    }
    return count;
}

// Builds the game, sets the group and asks for the goal once. The group is compared here, right
// after the call, because searchGoal itself may change it.
MacroActCounts goalOf(const GoalCase& c)
{
    BotScenario game{c.race, Races::Terran};
    int slot = 0;
    for (const Placed& p : c.units)
    {
        for (int i = 0; i < p.count; ++i, ++slot)
        {
            // Units stand on a grid of 12 to a row, 5 tiles apart, so that buildings do not
            // overlap. Slot 13 lands on tile (7, 7). The slot runs on across types.
            game.scenario.place(0, p.type, TilePosition(2 + 5 * (slot % 12), 2 + 5 * (slot / 12)));
        }
    }
    // The money is the same low amount for every case, since some rules depend on it: the
    // anti-rush case expects no barracks because of it.
    game.scenario.setMinerals(0, 100);
    game.scenario.as(0);
    StrategyManager& strategy = StrategyManager::Instance();
    strategy.currentOpeningGroup() = c.group;
    MacroActCounts goal = strategy.searchGoal();
    EXPECT_EQ(strategy.currentOpeningGroup(), c.groupAfter);
    return goal;
}

struct GoalRules : ::testing::TestWithParam<GoalCase>
{
};
}

TEST_P(GoalRules, each_group_asks_for_its_entries)
{
    const GoalCase& c = GetParam();
    const MacroActCounts goal = goalOf(c);
    for (const Wanted& w : c.wanted)
    {
        // Optionals are compared, so a missing entry equals only an expected nullopt and is never
        // confused with a count of zero.
        EXPECT_EQ(lastCount(goal, w.act), w.count) << w.act.getName();
    }
}

// Counts are totals, not additions: 3 dragoons and six more make 9, and 14 marines at one medic
// per six make 2 medics. A replaced group still shapes the goal of the same call: "drop" leaves
// "dragoons" behind, yet its goal has no Singularity_Charge entry.
const GoalCase goalCases[] = {
    {"drop_asks_two_dark_templar_then_turns_dragoons", Races::Protoss, "drop",
     {{UnitTypes::Protoss_Nexus, 1}, {UnitTypes::Protoss_Probe, 8}},
     {{MacroAct(UnitTypes::Protoss_Dark_Templar), 2}, {MacroAct(UpgradeTypes::Singularity_Charge), std::nullopt}},
     "dragoons"},
    {"dragoons_ask_range_six_more_and_no_reaver_on_one_base", Races::Protoss, "dragoons",
     {{UnitTypes::Protoss_Nexus, 1}, {UnitTypes::Protoss_Probe, 8}, {UnitTypes::Protoss_Dragoon, 3}},
     {{MacroAct(UpgradeTypes::Singularity_Charge), 1},
      {MacroAct(UnitTypes::Protoss_Dragoon), 9},
      {MacroAct(UnitTypes::Protoss_Reaver), std::nullopt}},
     "dragoons"},
    {"zealots_on_three_bases_ask_carriers", Races::Protoss, "zealots",
     {{UnitTypes::Protoss_Nexus, 3}, {UnitTypes::Protoss_Probe, 8}, {UnitTypes::Protoss_Zealot, 2}},
     {{MacroAct(UnitTypes::Protoss_Zealot), 8},
      {MacroAct(UpgradeTypes::Carrier_Capacity), 1},
      {MacroAct(UnitTypes::Protoss_Carrier), 1},
      {MacroAct(UnitTypes::Protoss_Robotics_Facility), 1}},
     "zealots"},
    {"bio_with_an_academy_asks_a_medic_for_six_marines", Races::Terran, "bio",
     {{UnitTypes::Terran_Command_Center, 1}, {UnitTypes::Terran_SCV, 8}, {UnitTypes::Terran_Barracks, 1},
      {UnitTypes::Terran_Academy, 1}, {UnitTypes::Terran_Marine, 14}, {UnitTypes::Terran_Medic, 1}},
     {{MacroAct(UnitTypes::Terran_Marine), 22},
      {MacroAct(UnitTypes::Terran_Medic), 2},
      {MacroAct(UnitTypes::Terran_Refinery), 1},
      {MacroAct(TechTypes::Stim_Packs), 1}},
     "bio"},
    {"anti_rush_with_ten_marines_turns_bio_and_asks_no_barracks_without_money", Races::Terran, "anti-rush",
     {{UnitTypes::Terran_Command_Center, 1}, {UnitTypes::Terran_SCV, 8}, {UnitTypes::Terran_Barracks, 1},
      {UnitTypes::Terran_Marine, 10}},
     {{MacroAct(UnitTypes::Terran_Marine), 11},
      {MacroAct(UnitTypes::Terran_Bunker), 1},
      {MacroAct(UnitTypes::Terran_Barracks), std::nullopt}},
     "bio"},
};

// The case names become part of the test names, so they must be unique and contain only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(ByGroup, GoalRules, ::testing::ValuesIn(goalCases),
                         [](const auto& p) { return std::string(p.param.name); });
