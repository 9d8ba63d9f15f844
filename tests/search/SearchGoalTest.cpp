// Search goals and parameters: counts, maxima, the supply a goal needs, the goal test with the
// Zerg morphs standing for their sources, and the checks on ids and races.
#include "SearchScenarios.h"
#include <search/source/BuildOrderSearchGoal.h>
#include <search/source/DFBB_BuildOrderSearchParameters.h>
#include <algorithm>
#include <utility>
#include <vector>

namespace
{
using namespace ZARN;
using SearchTest::A;
using Goals = SearchTest::Tables;

// Checks the goal object that the searches work towards and the parameter object that carries it.
// Counts and maxima are set per action and kept apart: counts feed the supply, the entry list, the
// goal mask and the goal test, while maxima show up in their own mask. The goal test is run
// against built states, where morphed buildings, actions under way and Zergling pairs count too.
// Wrong ids and races have to end in a ZARNException, whose message is compared.
TEST_F(Goals, AGoalOfNoRaceHasNoEntriesAndRefusesEveryAction)
{
    // None is accepted as a race by the constructor, unlike the 7 below, but no action belongs to
    // it.
    BuildOrderSearchGoal none(Races::None);
    EXPECT_EQ(none.supplyRequired(), 0);
    EXPECT_FAILS_WITH(none.setGoal(A("Protoss_Zealot"), 1), "Action type not valid");
    EXPECT_FAILS_WITH(BuildOrderSearchGoal(7), "Race is not valid: 7");
}

TEST_F(Goals, SupplyRequiredFollowsTheGoalCountsOnly)
{
    BuildOrderSearchGoal goal(Races::Protoss);
    goal.setGoal(A("Protoss_Dragoon"), 3);
    // Supply is in half units: a Dragoon takes 2 supply, so 4 here, and three make 12.
    EXPECT_EQ(goal.supplyRequired(), 12);
    goal.setGoalMax(A("Protoss_Zealot"), 5);
    EXPECT_EQ(goal.supplyRequired(), 12);
    goal.setGoal(A("Protoss_Dragoon"), 1);   // a later entry replaces the earlier one
    goal.setGoal(A("Protoss_Gateway"), 2);
    // One Dragoon is 4 and the Gateways take no supply; adding to the old count instead of
    // replacing it would give 16.
    EXPECT_EQ(goal.supplyRequired(), 4);
    EXPECT_EQ(goal.getGoal(A("Protoss_Dragoon")), 1);
    EXPECT_EQ(goal.getGoalMax(A("Protoss_Zealot")), 5);
    EXPECT_EQ(goal.getGoalMax(A("Protoss_Dragoon")), 0);

    // The entries the searches walk: the actions with a count, in id order; a maximum is none.
    goal.setGoal(A("Protoss_Probe"), 4);
    // A count of zero takes the entry out again, so the Probe must be missing from both the
    // entries and the mask below.
    goal.setGoal(A("Protoss_Probe"), 0);
    std::vector<std::pair<int, int>> entries;
    for (const ActionCount& e : goal.goalEntries()) entries.push_back({e.type.ID(), e.count});
    std::vector<std::pair<int, int>> expected = {{A("Protoss_Dragoon").ID(), 1}, {A("Protoss_Gateway").ID(), 2}};
    // Only the expected list is sorted, so the comparison also proves the id order of goalEntries
    // without the test knowing which id is lower.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries, expected);
    // Bit n of a mask stands for the action with id n. The one is widened before the shift, as
    // shifting a plain int would be undefined for ids from 32 up.
    auto bit = [](const char* name) { return std::uint64_t(1) << A(name).ID(); };
    EXPECT_EQ(goal.goalMask(), bit("Protoss_Dragoon") | bit("Protoss_Gateway"));
    EXPECT_EQ(goal.maxMask(), bit("Protoss_Zealot"));
    goal.setGoalMax(A("Protoss_Zealot"), 0);
    EXPECT_EQ(goal.maxMask(), 0u);
}

TEST_F(Goals, ActionsOfAnotherRaceAreRefusedEverywhere)
{
    BuildOrderSearchGoal goal(Races::Protoss);
    const char* race = "Action type race doesn't match this goal object";
    EXPECT_FAILS_WITH(goal.setGoal(A("Terran_Marine"), 1), race);
    EXPECT_FAILS_WITH(goal.setGoalMax(A("Terran_Marine"), 1), race);
    EXPECT_FAILS_WITH(goal.getGoal(A("Terran_Marine")), race);
    EXPECT_FAILS_WITH(goal.getGoalMax(A("Terran_Marine")), race);
    // The goal has no entries here, yet a state of another race is refused rather than counted as
    // met.
    EXPECT_FAILS_WITH(goal.isMetBy(SearchTest::gameStart(Races::Terran)), race);

    DFBB_BuildOrderSearchParameters params(Races::Protoss);
    const char* paramRace = "Action type race doesn't match this parameter object";
    EXPECT_FAILS_WITH(params.setRepetitions(A("Zerg_Zergling"), 2), paramRace);
    EXPECT_FAILS_WITH(params.getRepetitionThreshold(A("Zerg_Zergling")), paramRace);
    // The goal inside the parameters takes its race from their constructor.
    EXPECT_EQ(params.goal.getRace(), Races::Protoss);
}

TEST_F(Goals, ZergMorphsStandForTheirSources)
{
    // Neither a Hatchery nor a Spire is in this state, so the first two goals below can be met
    // only through the Lair and the Greater Spire.
    const GameState withLair = GameStateBuilder(Races::Zerg)
                                   .building(A("Zerg_Lair"))
                                   .building(A("Zerg_Greater_Spire"))
                                   .unit(A("Zerg_Drone"), 4)
                                   .build();
    const GameState withHive = GameStateBuilder(Races::Zerg).building(A("Zerg_Hive")).build();
    const SearchTest::GoalList met[] = {{{"Zerg_Hatchery", 1}}, {{"Zerg_Spire", 1}}, {{"Zerg_Lair", 1}, {"Zerg_Drone", 4}}};
    for (const auto& entries : met) EXPECT_TRUE(SearchTest::goalOf(Races::Zerg, entries).isMetBy(withLair));
    // One Hive meets both entries at once: the entries do not use up the building they are matched
    // with.
    EXPECT_TRUE(SearchTest::goalOf(Races::Zerg, {{"Zerg_Hatchery", 1}, {"Zerg_Lair", 1}}).isMetBy(withHive));
    // The Lair stands for one Hatchery, not two.
    EXPECT_FALSE(SearchTest::goalOf(Races::Zerg, {{"Zerg_Hatchery", 2}}).isMetBy(withLair));
    EXPECT_FALSE(SearchTest::goalOf(Races::Zerg, {{"Zerg_Drone", 5}}).isMetBy(withLair));
}

TEST_F(Goals, CountsUnderWayAndPairsCount)
{
    const GameState s = GameStateBuilder(Races::Zerg)
                            .building(A("Zerg_Hatchery"))
                            .underWay(A("Zerg_Zergling"), 400)
                            .underWay(A("Zerg_Spawning_Pool"), 900)
                            .build();
    // The single Zergling action under way yields a pair, so it meets a goal of 2 but not the 3
    // below.
    EXPECT_TRUE(SearchTest::goalOf(Races::Zerg, {{"Zerg_Zergling", 2}, {"Zerg_Spawning_Pool", 1}}).isMetBy(s));
    EXPECT_FALSE(SearchTest::goalOf(Races::Zerg, {{"Zerg_Zergling", 3}}).isMetBy(s));
    EXPECT_TRUE(BuildOrderSearchGoal(Races::Zerg).isMetBy(s)) << "an empty goal is met by every state";
}

TEST_F(Goals, ParameterDefaults)
{
    DFBB_BuildOrderSearchParameters params(Races::Terran);
    EXPECT_TRUE(params.useRepetitions);
    EXPECT_FALSE(params.useIncreasingRepetitions || params.useAlwaysMakeWorkers || params.useSupplyBounding);
    EXPECT_EQ(params.getRepetitions(A("Terran_Marine")), 1);
    EXPECT_EQ(params.getRepetitionThreshold(A("Terran_Marine")), 0);
    EXPECT_EQ(params.initialState.getRace(), Races::None);
    EXPECT_TRUE(params.relevantActions.empty());
    params.setRepetitions(A("Terran_Marine"), 3);
    params.setRepetitionThreshold(A("Terran_Marine"), 2);
    // Copied after the setters have run, so the per-action values must travel with the object and
    // not fall back to 1 and 0.
    const DFBB_BuildOrderSearchParameters copy = params;
    EXPECT_EQ(copy.getRepetitions(A("Terran_Marine")), 3);
    EXPECT_EQ(copy.getRepetitionThreshold(A("Terran_Marine")), 2);
}
}
