// The smart set-up of a search from a goal of counts: the maxima it gives, the repetitions, the
// relevant actions, and its calls over several time slices; then, over a table of goals of each
// race, that what it finds is never later than the naive order and replays to the reported frame,
// and that the naive order replays and meets its goal.
#include "SearchScenarios.h"
#include <search/source/DFBB_BuildOrderSmartSearch.h>
#include <search/source/NaiveBuildOrderSearch.h>
#include <search/source/Tools.h>

namespace
{
using namespace ZARN;
using SearchTest::A;
using SearchTest::goalOf;
using SmartSearch = SearchTest::Tables;

// Runs the smart search's set-up on its own and checks the limits it derives, then runs whole
// searches and replays what they find. This helper hands a start state and a goal to a search
// object and returns the prepared parameters without searching, which keeps the limit tests quick
// and independent of time. The later tests call search() themselves, and the last one compares its
// result with the naive order from the same start and goal, under a clock that makes the time
// limit repeatable.
DFBB_BuildOrderSearchParameters prepared(const GameState& start, const BuildOrderSearchGoal& goal)
{
    DFBB_BuildOrderSmartSearch search(start.getRace());
    search._goal = goal;
    search._initialState = start;
    return search.prepareParameters();
}

// Nexuses and Gateways are added one call at a time, while the Probes go in as a count. No Pylon
// is added, so only the Nexuses provide supply.
GameState protossWith(int probes, int nexuses, int gateways)
{
    GameStateBuilder b(Races::Protoss);
    b.resources(50, 0).unit(A("Protoss_Probe"), probes);
    for (int i = 0; i < nexuses; ++i) b.building(A("Protoss_Nexus"));
    for (int i = 0; i < gateways; ++i) b.building(A("Protoss_Gateway"));
    return b.build();
}

TEST_F(SmartSearch, WorkersAreCappedAt45)
{
    for (int probes : {70, 85})
    {
        // Both the present workers and the goal of 60 are above the cap, so the goal itself is
        // lowered to 45 along with the maximum. Were it left at 60, the goal would lie beyond its
        // own maximum.
        const BuildOrderSearchGoal goal = prepared(protossWith(probes, 5, 0), goalOf(Races::Protoss, {{"Protoss_Probe", 60}})).goal;
        EXPECT_EQ(goal.getGoalMax(A("Protoss_Probe")), 45);
        EXPECT_EQ(goal.getGoal(A("Protoss_Probe")), 45);
        // In half units: 45 Probes at 2 each.
        EXPECT_EQ(goal.supplyRequired(), 90) << "the capped goal's supply";
    }
    const BuildOrderSearchGoal few = prepared(protossWith(10, 1, 0), goalOf(Races::Protoss, {{"Protoss_Probe", 14}})).goal;
    // Below the cap the maximum is the workers at hand plus 20, so 10 + 20 = 30, even though the
    // goal asks for just 14.
    EXPECT_EQ(few.getGoalMax(A("Protoss_Probe")), 30);
    EXPECT_EQ(few.getGoalMax(A("Protoss_Nexus")), 1);
}

TEST_F(SmartSearch, ProductionBuildingsAndRepetitionsFollowTheGoal)
{
    // The first field is the goal's Zealot count; the other three are the values expected from the
    // set-up.
    struct Case
    {
        int zealots;
        int gatewayMax;
        int zealotRepetitions;
        int gatewayRepetitions;
    };
    // Goals of 8 and 6 Zealots give repetitions of half the count, 4 and 3, and two Gateways in a
    // row; at 4 and 2 both fall back to 1. The Gateway maximum is 3 until the goal drops to 2
    // Zealots, which can use no more than 2.
    for (const Case& c : {Case{8, 3, 4, 2}, Case{6, 3, 3, 2}, Case{4, 3, 1, 1}, Case{2, 2, 1, 1}})
    {
        SCOPED_TRACE(c.zealots);
        const DFBB_BuildOrderSearchParameters p =
            prepared(protossWith(8, 1, 1), goalOf(Races::Protoss, {{"Protoss_Zealot", c.zealots}}));
        EXPECT_EQ(p.goal.getGoalMax(A("Protoss_Gateway")), c.gatewayMax);
        EXPECT_EQ(p.getRepetitions(A("Protoss_Zealot")), c.zealotRepetitions);
        EXPECT_EQ(p.getRepetitions(A("Protoss_Gateway")), c.gatewayRepetitions);
        // The threshold goes with the repetition: 1 where Gateways are repeated, otherwise the
        // default 0.
        EXPECT_EQ(p.getRepetitionThreshold(A("Protoss_Gateway")), c.gatewayRepetitions == 2 ? 1 : 0);
        EXPECT_TRUE(p.useRepetitions && p.useIncreasingRepetitions && p.useAlwaysMakeWorkers && p.useSupplyBounding);
        EXPECT_EQ(p.supplyBoundingThreshold, 1.5);
    }
}

TEST_F(SmartSearch, AGoalBuildingIsNeverCappedBelowItsGoal)
{
    // The anti-rush goal with one Barracks and minerals to spare: two Barracks, and one Marine
    // per Barracks, so the Barracks' demand is only 1.
    GameStateBuilder b(Races::Terran);
    b.resources(300, 0).building(A("Terran_Command_Center")).unit(A("Terran_SCV"), 10).building(A("Terran_Barracks"));
    const GameState s = b.build();
    const BuildOrderSearchGoal goal =
        goalOf(Races::Terran, {{"Terran_Marine", 1}, {"Terran_SCV", 11}, {"Terran_Bunker", 1}, {"Terran_Barracks", 2}});
    // The goal count has to win over the demand of 1; with a maximum of 1 the second Barracks
    // could not be built and the goal would be out of reach.
    EXPECT_EQ(prepared(s, goal).goal.getGoalMax(A("Terran_Barracks")), 2);

    DFBB_BuildOrderSmartSearch search(Races::Terran);
    search._goal = goal;
    search._initialState = s;
    // Captured and dropped, so that whatever the search prints stays out of the test's output.
    testing::internal::CaptureStdout();
    // A single call, on the real clock and with the default time limit, has to be enough.
    search.search();
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(search.getResults().solutionFound);
}

TEST_F(SmartSearch, RefineriesOnlyWhenTheGoalNeedsGas)
{
    struct Case
    {
        RaceID race;
        SearchTest::GoalList goal;
        int depots;
        int refineryMax;
    };
    // For Protoss the maximum follows the depots up to 3: two give 2, five give 3. The Zerg rows
    // expect 1 whether or not the goal costs gas, and with three depots as well as with one.
    const Case cases[] = {
        {Races::Protoss, {{"Protoss_Zealot", 4}}, 2, 0},
        {Races::Protoss, {{"Protoss_Dragoon", 4}}, 2, 2},
        {Races::Protoss, {{"Protoss_Dragoon", 4}}, 5, 3},
        {Races::Terran, {{"Terran_Marine", 4}}, 1, 0},
        {Races::Terran, {{"Terran_Vulture", 2}}, 1, 1},   // a Vulture costs no gas, its Factory does
        {Races::Zerg, {{"Zerg_Zergling", 4}}, 1, 1},
        {Races::Zerg, {{"Zerg_Mutalisk", 4}}, 3, 1},
    };
    for (const Case& c : cases)
    {
        // Prints only the goal's first name, so the two Dragoon rows look alike in a failure and
        // are told apart by the expected maximum.
        SCOPED_TRACE(c.goal.front().first);
        GameStateBuilder b(c.race);
        b.unit(ActionTypes::WorkerOf(c.race), 8);
        for (int i = 0; i < c.depots; ++i) b.building(ActionTypes::ResourceDepotOf(c.race));
        const BuildOrderSearchGoal goal = prepared(b.build(), goalOf(c.race, c.goal)).goal;
        EXPECT_EQ(goal.getGoalMax(ActionTypes::RefineryOf(c.race)), c.refineryMax);
    }
}

TEST_F(SmartSearch, AddonsFollowTheirHostsAndPrerequisitesAreAllowed)
{
    GameStateBuilder b(Races::Terran);
    b.building(A("Terran_Command_Center")).unit(A("Terran_SCV"), 12).building(A("Terran_Factory"));
    const DFBB_BuildOrderSearchParameters p =
        prepared(b.build(), goalOf(Races::Terran, {{"Terran_Siege_Tank_Tank_Mode", 4}}));
    // The Machine Shop maximum below equals this one, as each shop needs a Factory to itself. The
    // Barracks is in neither the state nor the goal; it gets its 1 as a prerequisite of the
    // Factory.
    EXPECT_EQ(p.goal.getGoalMax(A("Terran_Factory")), 3);
    EXPECT_EQ(p.goal.getGoalMax(A("Terran_Machine_Shop")), 3);
    EXPECT_EQ(p.goal.getGoalMax(A("Terran_Barracks")), 1);
    // Room for 32 SCVs (the 12 and 20 more), the 12 counted again and 4 tanks, less the Command
    // Center's 10: (64 + 24 + 16 - 20) / 16, rounded up.
    EXPECT_EQ(p.goal.getGoalMax(A("Terran_Supply_Depot")), 6);
    std::vector<std::string> relevant;
    for (ActionType a : p.relevantActions) relevant.push_back(a.getName());
    EXPECT_NE(std::find(relevant.begin(), relevant.end(), "Terran_Machine_Shop"), relevant.end());
    EXPECT_EQ(std::find(relevant.begin(), relevant.end(), "Terran_Academy"), relevant.end());
    // Checked by id because the list is expected in id order, not in the order in which the
    // prerequisites were found.
    EXPECT_TRUE(std::is_sorted(p.relevantActions.begin(), p.relevantActions.end(),
                               [](ActionType x, ActionType y) { return x.ID() < y.ID(); }));
}

TEST_F(SmartSearch, SearchingNeedsAStartState)
{
    DFBB_BuildOrderSmartSearch search(Races::Protoss);
    // The goal is set, so the start state is the only thing left for the check to complain about.
    search._goal = goalOf(Races::Protoss, {{"Protoss_Zealot", 1}});
    EXPECT_FAILS_WITH(search.search(), "Must set initial state before performing search");
}

// One row of the table below; afterOpening chooses between the frame 4000 state and the bare game
// start.
struct ConsistencyCase
{
    RaceID race;
    bool afterOpening;
    SearchTest::GoalList goal;
};

TEST_F(SmartSearch, SearchedOrdersBeatOrMatchTheNaiveOneAndReplayExactly)
{
    const ConsistencyCase cases[] = {
        {Races::Protoss, false, {{"Protoss_Zealot", 2}, {"Protoss_Probe", 8}}},
        {Races::Protoss, false, {{"Protoss_Dragoon", 1}}},
        {Races::Protoss, true, {{"Protoss_Zealot", 8}, {"Protoss_Probe", 22}}},
        {Races::Protoss, true, {{"Singularity_Charge", 1}, {"Protoss_Dragoon", 6}, {"Protoss_Probe", 22}}},
        {Races::Protoss, true, {{"Protoss_Dark_Templar", 2}, {"Protoss_Probe", 22}}},
        {Races::Protoss, true, {{"Protoss_Robotics_Facility", 1}, {"Protoss_Observer", 2}, {"Protoss_Nexus", 2}}},
        {Races::Terran, false, {{"Terran_Marine", 4}, {"Terran_SCV", 10}}},
        {Races::Terran, true, {{"Terran_Marine", 8}, {"Terran_SCV", 15}, {"Terran_Bunker", 1}, {"Terran_Barracks", 2}}},
        {Races::Terran, true, {{"Terran_Marine", 12}, {"Terran_SCV", 20}}},
        {Races::Terran, true, {{"Terran_Vulture", 3}, {"Ion_Thrusters", 1}, {"Terran_SCV", 20}}},
        {Races::Terran, true,
         {{"Terran_Vulture", 1}, {"Terran_Siege_Tank_Tank_Mode", 3}, {"Tank_Siege_Mode", 1}, {"Terran_SCV", 20}}},
        {Races::Terran, true, {{"Terran_Academy", 1}, {"Terran_Comsat_Station", 1}, {"Terran_Medic", 2}}},
        {Races::Zerg, false, {{"Zerg_Zergling", 6}, {"Zerg_Drone", 9}}},
        {Races::Zerg, true, {{"Zerg_Hydralisk", 6}, {"Zerg_Drone", 16}}},
        {Races::Zerg, true, {{"Zerg_Mutalisk", 4}, {"Zerg_Drone", 14}}},
    };
    // Has to outlive the searches in the loop: its destructor puts the normal time source back.
    SearchTest::SteppingClock clock;   // 20 time checks of 200 nodes per call
    for (const ConsistencyCase& c : cases)
    {
        SCOPED_TRACE(c.goal.front().first);
        const GameState start = c.afterOpening ? SearchTest::afterOpening(c.race) : SearchTest::gameStart(c.race);
        const BuildOrderSearchGoal goal = goalOf(c.race, c.goal);

        NaiveBuildOrderSearch naive(start, goal);
        const BuildOrder naiveOrder = naive.solve();
        GameState naiveEnd = start;
        // Replaying on a copy keeps start unchanged for the search and the second replay; a failed
        // replay ends the test, as the checks after it would mean nothing.
        ASSERT_TRUE(naiveOrder.applyTo(naiveEnd));
        EXPECT_TRUE(goal.isMetBy(naiveEnd));
        const int naiveFinish = naiveOrder.completionFrame(start);

        DFBB_BuildOrderSmartSearch search(c.race);
        search._goal = goal;
        search._initialState = start;
        search.setTimeLimit(20);
        testing::internal::CaptureStdout();
        // Repeated calls carry on with the same search object, so a goal too large for one slice
        // gets up to five. The loop ends early once the search is solved.
        for (int call = 0; call < 5 && !search.getResults().solved; ++call) search.search();
        testing::internal::GetCapturedStdout();
        const SearchResults& r = search.getResults();
        // Asks for a solution, not for solved: some order must be known by now, but the search
        // need not have finished.
        ASSERT_TRUE(r.solutionFound) << "within five slices of 4000 nodes";

        // Equality is allowed, since the naive order may already be the best one.
        EXPECT_LE(r.upperBound, naiveFinish);
        GameState replayed = start;
        ASSERT_TRUE(r.buildOrder.applyTo(replayed));
        EXPECT_TRUE(goal.isMetBy(replayed));
        // The replayed state still has actions under way, and the latest finish among them must be
        // exactly the frame the search reported.
        EXPECT_EQ(replayed.getUnitData().getActionsInProgress().lastFinishTime(), r.upperBound);
    }
}
}
