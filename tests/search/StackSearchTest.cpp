// The depth-first branch-and-bound search: it finds what an exhaustive search over the same
// actions finds, it resumes after time-outs exactly where it stopped, it keeps within its stack,
// and its bound and progress lines behave as the callers read them.
#include "SearchScenarios.h"
#include <search/source/DFBB_BuildOrderSmartSearch.h>
#include <search/source/DFBB_BuildOrderStackSearch.h>
#include <search/source/Tools.h>
#include <algorithm>
#include <climits>

namespace
{
using namespace ZARN;
using SearchTest::A;
using SearchTest::goalOf;
using StackSearch = SearchTest::Tables;

// The actions a search may issue, each with the most of it that may exist (for a goal action its
// goal count).
using Space = std::vector<std::pair<const char*, int>>;

int lastFinish(const GameState& s) { return s.getUnitData().getActionsInProgress().lastFinishTime(); }

// Every order of the space's actions, with no bound and no pruning: each action is tried wherever
// the state takes it and its count is below its cap, and a state that meets the goal ends its
// branch. The earliest finish of all, INT_MAX when no order reaches the goal.
int exhaustiveBest(const GameState& s, const BuildOrderSearchGoal& goal, const std::vector<std::pair<ActionType, int>>& space)
{
    int best = INT_MAX;
    for (const auto& [action, cap] : space)
    {
        if (!s.isLegal(action) || s.getUnitData().getNumTotal(action) >= cap) continue;
        GameState child = s;
        child.issueAction(action);
        best = std::min(best, goal.isMetBy(child) ? lastFinish(child) : exhaustiveBest(child, goal, space));
    }
    return best;
}

// Plain stack search parameters over the space: no repetitions, narrowing or supply bounding.
DFBB_BuildOrderSearchParameters plainParameters(const GameState& start, const BuildOrderSearchGoal& goal,
                                                const std::vector<std::pair<ActionType, int>>& space)
{
    DFBB_BuildOrderSearchParameters p(start.getRace());
    p.useRepetitions = false;
    p.goal = goal;
    p.initialState = start;
    for (const auto& [action, cap] : space)
    {
        p.relevantActions.push_back(action);
        if (goal.getGoal(action) == 0) p.goal.setGoalMax(action, std::uint16_t(cap));
    }
    return p;
}

struct TinyGoal
{
    RaceID race;
    SearchTest::GoalList goal;
    Space others;   // the other actions of the space, with their caps
};

TEST_F(StackSearch, FindsWhatAnExhaustiveSearchFinds)
{
    const TinyGoal cases[] = {
        {Races::Protoss, {{"Protoss_Probe", 6}}, {}},
        {Races::Protoss, {{"Protoss_Pylon", 1}}, {{"Protoss_Probe", 7}}},
        {Races::Protoss, {{"Protoss_Gateway", 1}}, {{"Protoss_Probe", 7}, {"Protoss_Pylon", 1}}},
        {Races::Protoss, {{"Protoss_Zealot", 1}}, {{"Protoss_Probe", 8}, {"Protoss_Pylon", 2}, {"Protoss_Gateway", 1}}},
        {Races::Protoss, {{"Protoss_Zealot", 2}}, {{"Protoss_Probe", 7}, {"Protoss_Pylon", 1}, {"Protoss_Gateway", 2}}},
        {Races::Protoss, {{"Protoss_Assimilator", 1}}, {{"Protoss_Probe", 7}}},
        {Races::Terran, {{"Terran_SCV", 6}}, {}},
        {Races::Terran, {{"Terran_Supply_Depot", 1}}, {{"Terran_SCV", 7}}},
        {Races::Terran, {{"Terran_Marine", 1}}, {{"Terran_SCV", 7}, {"Terran_Supply_Depot", 1}, {"Terran_Barracks", 1}}},
        {Races::Terran, {{"Terran_Marine", 2}}, {{"Terran_SCV", 6}, {"Terran_Barracks", 2}}},
        {Races::Terran, {{"Terran_Refinery", 1}}, {{"Terran_SCV", 7}}},
        {Races::Zerg, {{"Zerg_Drone", 6}}, {}},
        {Races::Zerg, {{"Zerg_Overlord", 1}}, {{"Zerg_Drone", 7}}},
        {Races::Zerg, {{"Zerg_Spawning_Pool", 1}}, {{"Zerg_Drone", 7}, {"Zerg_Overlord", 1}}},
        {Races::Zerg, {{"Zerg_Zergling", 2}}, {{"Zerg_Drone", 8}, {"Zerg_Spawning_Pool", 1}, {"Zerg_Overlord", 1}}},
        {Races::Zerg, {{"Zerg_Zergling", 4}, {"Zerg_Drone", 6}}, {{"Zerg_Spawning_Pool", 1}, {"Zerg_Overlord", 1}}},
        {Races::Zerg, {{"Zerg_Extractor", 1}}, {{"Zerg_Drone", 7}}},
    };
    for (const TinyGoal& c : cases)
    {
        SCOPED_TRACE(c.goal.front().first);
        const GameState start = SearchTest::gameStart(c.race);
        const BuildOrderSearchGoal goal = goalOf(c.race, c.goal);
        std::vector<std::pair<ActionType, int>> space;
        for (const auto& [name, count] : c.goal) space.push_back({A(name), count});
        for (const auto& [name, cap] : c.others) space.push_back({A(name), cap});
        const int optimum = exhaustiveBest(start, goal, space);
        ASSERT_NE(optimum, INT_MAX);

        // With a bound that cuts nothing the search must land on the optimum itself.
        DFBB_BuildOrderSearchParameters open = plainParameters(start, goal, space);
        open.initialUpperBound = 1000000;
        DFBB_BuildOrderStackSearch unbounded(open);
        unbounded.search();
        EXPECT_TRUE(unbounded.results.solved && unbounded.results.solutionFound);
        EXPECT_EQ(unbounded.results.upperBound, optimum);

        // From the naive bound it finds the same, unless the naive order is already better than
        // anything inside the space.
        DFBB_BuildOrderStackSearch fromNaive(plainParameters(start, goal, space));
        fromNaive.search();
        const int naive = Tools::naiveFinishFrame(start, goal);
        EXPECT_EQ(fromNaive.results.solutionFound, optimum <= naive);
        EXPECT_EQ(fromNaive.results.upperBound, std::min(optimum, naive + 1));
    }
}

TEST_F(StackSearch, AStartThatMeetsTheGoalIsSolvedWithoutASolution)
{
    DFBB_BuildOrderSearchParameters p(Races::Protoss);
    p.initialState = SearchTest::gameStart(Races::Protoss);
    p.goal = goalOf(Races::Protoss, {{"Protoss_Probe", 4}});
    p.relevantActions.push_back(A("Protoss_Probe"));
    p.relevantActions.push_back(A("Protoss_Pylon"));
    DFBB_BuildOrderStackSearch search(p);
    search.search();
    EXPECT_TRUE(search.results.solved);
    EXPECT_FALSE(search.results.timedOut || search.results.solutionFound);
    EXPECT_EQ(search.results.upperBound, 1);
    EXPECT_TRUE(search.results.buildOrder.empty());
    const std::uint64_t nodes = search.results.nodesExpanded;
    search.search();
    EXPECT_EQ(search.results.nodesExpanded, nodes) << "a solved search returns at once";
}

TEST_F(StackSearch, ABuildOrderOnTheBoundIsNotRecorded)
{
    const GameState start = SearchTest::gameStart(Races::Protoss);
    const BuildOrderSearchGoal goal = goalOf(Races::Protoss, {{"Protoss_Zealot", 1}});
    const std::vector<std::pair<ActionType, int>> space = {
        {A("Protoss_Zealot"), 1}, {A("Protoss_Probe"), 6}, {A("Protoss_Pylon"), 1}, {A("Protoss_Gateway"), 1}};
    const int optimum = exhaustiveBest(start, goal, space);
    for (int given : {optimum - 1, optimum})
    {
        DFBB_BuildOrderSearchParameters p = plainParameters(start, goal, space);
        p.initialUpperBound = given;   // the bound becomes given + 1
        DFBB_BuildOrderStackSearch search(p);
        search.search();
        EXPECT_EQ(search.results.solutionFound, given == optimum) << given;
    }
}

TEST_F(StackSearch, ReplayingTheResultReachesTheGoalAtTheReportedFrame)
{
    const GameState start = SearchTest::gameStart(Races::Terran);
    const BuildOrderSearchGoal goal = goalOf(Races::Terran, {{"Terran_Marine", 2}, {"Terran_SCV", 8}});
    DFBB_BuildOrderSearchParameters p(Races::Terran);
    p.goal = goal;
    p.initialState = start;
    for (const char* name : {"Terran_SCV", "Terran_Supply_Depot", "Terran_Barracks", "Terran_Marine"})
        p.relevantActions.push_back(A(name));
    p.goal.setGoalMax(A("Terran_Supply_Depot"), 1);
    p.goal.setGoalMax(A("Terran_Barracks"), 1);
    p.printTrace = true;
    testing::internal::CaptureStdout();
    DFBB_BuildOrderStackSearch search(p);
    search.search();
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(search.results.solutionFound);

    GameState replayed = start;
    ASSERT_TRUE(search.results.buildOrder.applyTo(replayed));
    EXPECT_TRUE(goal.isMetBy(replayed));
    EXPECT_EQ(lastFinish(replayed), search.results.upperBound);
    EXPECT_EQ(lastFinish(search.results.finalState), search.results.upperBound);

    // The first line names the bound; each recorded build order ends with its action ids.
    EXPECT_EQ(out.rfind("Upper bound is: " + std::to_string(Tools::naiveFinishFrame(start, goal) + 1) + "\n", 0), 0u);
    std::string ids;
    for (std::size_t i = 0; i < search.results.buildOrder.size(); ++i)
        ids += std::to_string(search.results.buildOrder[i].ID()) + " ";
    EXPECT_NE(out.find(ids + "\n"), std::string::npos);
    EXPECT_EQ(out.substr(out.size() - ids.size() - 1), ids + "\n") << "the best build order is the last line";

    // Unasked, the same search prints nothing.
    p.printTrace = false;
    testing::internal::CaptureStdout();
    DFBB_BuildOrderStackSearch quiet(p);
    quiet.search();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(quiet.results.buildOrder.size(), search.results.buildOrder.size());
}

TEST_F(StackSearch, APathStopsAtTheLastLevelOfTheStack)
{
    // Only Probes, one per step, and supply for all of them: reaching the goal takes exactly as
    // many steps as probes are missing.
    GameStateBuilder b(Races::Protoss);
    b.resources(50, 0).building(A("Protoss_Nexus")).unit(A("Protoss_Probe"), 4);
    for (int i = 0; i < 13; ++i) b.building(A("Protoss_Pylon"));
    const GameState start = b.build();
    for (int steps : {98, 99, 100})
    {
        DFBB_BuildOrderSearchParameters p(Races::Protoss);
        p.initialState = start;
        p.goal = goalOf(Races::Protoss, {{"Protoss_Probe", 4 + steps}});
        p.relevantActions.push_back(A("Protoss_Probe"));
        DFBB_BuildOrderStackSearch search(p);
        search.search();
        EXPECT_TRUE(search.results.solved) << steps;
        EXPECT_EQ(search.results.solutionFound, steps <= 99) << steps;
        if (search.results.solutionFound)
        {
            EXPECT_EQ(search.results.buildOrder.size(), std::size_t(steps));
        }
    }
}

TEST_F(StackSearch, IncreasingRepetitionsWaitForTheThreshold)
{
    // A Pylon stands; Gateways two at a time, with a threshold of 1: while none exists one is
    // issued per step, so two Gateways take two levels instead of one.
    const GameState start = GameStateBuilder(Races::Protoss)
                                .resources(1000, 0)
                                .building(A("Protoss_Nexus"))
                                .unit(A("Protoss_Probe"), 8)
                                .building(A("Protoss_Pylon"))
                                .build();
    for (bool increasing : {false, true})
    {
        DFBB_BuildOrderSearchParameters p(Races::Protoss);
        p.initialState = start;
        p.goal = goalOf(Races::Protoss, {{"Protoss_Gateway", 2}});
        p.relevantActions.push_back(A("Protoss_Gateway"));
        p.setRepetitions(A("Protoss_Gateway"), 2);
        p.setRepetitionThreshold(A("Protoss_Gateway"), 1);
        p.useIncreasingRepetitions = increasing;
        DFBB_BuildOrderStackSearch search(p);
        search.search();
        ASSERT_TRUE(search.results.solutionFound);
        EXPECT_EQ(search.results.buildOrder.size(), 2u);
        EXPECT_EQ(search.results.nodesExpanded, increasing ? 2u : 1u);
    }
}

struct ResumedGoal
{
    RaceID race;
    SearchTest::GoalList goal;
};

TEST_F(StackSearch, TimeOutsEveryFewNodesChangeNothingButTheNodeCount)
{
    const ResumedGoal goals[] = {
        {Races::Protoss, {{"Protoss_Dragoon", 3}, {"Protoss_Probe", 14}}},
        {Races::Terran, {{"Terran_Siege_Tank_Tank_Mode", 2}, {"Terran_SCV", 14}, {"Tank_Siege_Mode", 1}}},
        {Races::Zerg, {{"Zerg_Hydralisk", 4}, {"Zerg_Drone", 12}}},
    };
    // (clock step per reading, time limit): a time-out at the first time check (one every
    // NodesPerTimeCheck nodes), at the second and at the fifth, solutions' readings aside.
    const std::pair<int, int> slices[] = {{2, 1}, {1, 1}, {1, 4}};
    for (const ResumedGoal& g : goals)
    {
        SCOPED_TRACE(g.goal.front().first);
        auto run = [&](int step, int limit, int& calls) {
            SearchTest::SteppingClock clock(step);
            auto search = std::make_shared<DFBB_BuildOrderSmartSearch>(g.race);
            search->_goal = goalOf(g.race, g.goal);
            search->_initialState = SearchTest::gameStart(g.race);
            search->setTimeLimit(limit);
            calls = 0;
            testing::internal::CaptureStdout();
            do
            {
                search->search();
                ++calls;
            } while (!search->getResults().solved && calls < 1000);
            testing::internal::GetCapturedStdout();
            return search->getResults();
        };
        int calls = 0;
        const SearchResults whole = run(1, 0, calls);
        ASSERT_EQ(calls, 1);
        ASSERT_TRUE(whole.solutionFound);
        ASSERT_GT(whole.nodesExpanded, 600u);
        for (const auto& [step, limit] : slices)
        {
            const SearchResults sliced = run(step, limit, calls);
            SCOPED_TRACE(testing::Message() << "step " << step << " limit " << limit);
            EXPECT_TRUE(sliced.solved);
            EXPECT_GT(calls, 1);
            EXPECT_EQ(sliced.upperBound, whole.upperBound);
            ASSERT_EQ(sliced.buildOrder.size(), whole.buildOrder.size());
            for (std::size_t i = 0; i < whole.buildOrder.size(); ++i)
                EXPECT_EQ(sliced.buildOrder[i], whole.buildOrder[i]);
            EXPECT_EQ(sliced.nodesExpanded, whole.nodesExpanded + std::uint64_t(calls - 1))
                << "each resumption counts the level it resumes once more";
        }
        if (g.race == Races::Protoss)
        {
            int everyCheck = 0;
            run(2, 1, everyCheck);
            const auto perCheck = DFBB_BuildOrderStackSearch::NodesPerTimeCheck;
            EXPECT_EQ(everyCheck, int((whole.nodesExpanded + everyCheck - 1) / perCheck) + 1);
        }
    }
}
}
