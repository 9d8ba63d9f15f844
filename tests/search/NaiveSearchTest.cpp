// The naive build order and the bounds: what is added (prerequisites, also those lost since,
// refinery, workers, morph sources, addon hosts, supply), that the result replays and meets its
// goal, and the landmark lower bound.
#include "SearchScenarios.h"
#include <search/source/BuildOrder.h>
#include <search/source/DFBB_BuildOrderSmartSearch.h>
#include <search/source/NaiveBuildOrderSearch.h>
#include <search/source/Tools.h>

namespace
{
using namespace ZARN;
using SearchTest::A;
using SearchTest::goalOf;
using Naive = SearchTest::Tables;

BuildOrder naiveOrder(const GameState& s, const BuildOrderSearchGoal& goal)
{
    NaiveBuildOrderSearch naive(s, goal);
    return naive.solve();
}

int countOf(const BuildOrder& order, const char* name) { return order.getTypeCount(A(name)); }

TEST_F(Naive, NothingToDoWithoutWorkersOrDepots)
{
    const GameState noWorkers = GameStateBuilder(Races::Protoss).building(A("Protoss_Nexus")).build();
    const GameState noDepot = GameStateBuilder(Races::Terran).unit(A("Terran_SCV"), 4).build();
    const GameState onlyLair = GameStateBuilder(Races::Zerg).building(A("Zerg_Lair")).unit(A("Zerg_Drone"), 4).build();
    for (const GameState& s : {noWorkers, noDepot, onlyLair})
    {
        EXPECT_TRUE(s.cannotProgress());
        const RaceID race = s.getRace();
        EXPECT_TRUE(naiveOrder(s, goalOf(race, {{ActionTypes::WorkerOf(race).getName().c_str(), 10}})).empty());
    }
    EXPECT_FALSE(SearchTest::gameStart(Races::Zerg).cannotProgress());
}

TEST_F(Naive, AGoalAlreadyMetNeedsNothing)
{
    const GameState s = GameStateBuilder(Races::Protoss)
                            .building(A("Protoss_Nexus"))
                            .unit(A("Protoss_Probe"), 4)
                            .underWay(A("Protoss_Zealot"), 900)
                            .build();
    const BuildOrderSearchGoal goal = goalOf(Races::Protoss, {{"Protoss_Zealot", 1}, {"Protoss_Probe", 4}});
    EXPECT_TRUE(naiveOrder(s, goal).empty());
    EXPECT_EQ(Tools::naiveFinishFrame(s, goal), 900);
    EXPECT_EQ(Tools::naiveFinishFrame(SearchTest::gameStart(Races::Protoss), BuildOrderSearchGoal(Races::Protoss)), 0);
}

TEST_F(Naive, WorkersForTheGoalAndForEachRefinery)
{
    GameStateBuilder b(Races::Protoss);
    b.resources(400, 0).building(A("Protoss_Nexus")).building(A("Protoss_Nexus")).unit(A("Protoss_Probe"), 8);
    const GameState eight = b.build();
    EXPECT_EQ(countOf(naiveOrder(eight, goalOf(Races::Protoss, {{"Protoss_Probe", 10}})), "Protoss_Probe"), 2);

    // Two refineries, one standing and one planned, ask for 6 workers even without a worker goal.
    const GameState twoRefineries = GameStateBuilder(Races::Protoss)
                                        .resources(400, 0)
                                        .building(A("Protoss_Nexus"))
                                        .building(A("Protoss_Nexus"))
                                        .unit(A("Protoss_Probe"), 5)
                                        .building(A("Protoss_Assimilator"))
                                        .underWay(A("Protoss_Assimilator"), 300)
                                        .build();
    EXPECT_EQ(countOf(naiveOrder(twoRefineries, goalOf(Races::Protoss, {{"Protoss_Zealot", 1}})), "Protoss_Probe"), 1);
}

TEST_F(Naive, ZergMorphsBringTheirSources)
{
    const BuildOrder lurkers = naiveOrder(SearchTest::gameStart(Races::Zerg), goalOf(Races::Zerg, {{"Zerg_Lurker", 2}}));
    EXPECT_EQ(countOf(lurkers, "Zerg_Hydralisk"), 2);
    EXPECT_EQ(countOf(lurkers, "Zerg_Lurker"), 2);
    EXPECT_EQ(countOf(lurkers, "Lurker_Aspect"), 1);

    const BuildOrder fliers = naiveOrder(SearchTest::afterOpening(Races::Zerg),
                                         goalOf(Races::Zerg, {{"Zerg_Guardian", 1}, {"Zerg_Devourer", 1}}));
    EXPECT_EQ(countOf(fliers, "Zerg_Mutalisk"), 2);
    EXPECT_EQ(countOf(fliers, "Zerg_Greater_Spire"), 1);
}

GameStateBuilder terranWithFactory()
{
    GameStateBuilder b(Races::Terran);
    b.resources(1000, 1000)
        .building(A("Terran_Command_Center"))
        .unit(A("Terran_SCV"), 12)
        .building(A("Terran_Refinery"))
        .building(A("Terran_Supply_Depot"))
        .building(A("Terran_Barracks"));
    return b;
}

TEST_F(Naive, TerranAddonsGetHostsOfTheirOwn)
{
    GameStateBuilder bare = terranWithFactory();
    bare.building(A("Terran_Factory"));
    const BuildOrder shops = naiveOrder(bare.build(), goalOf(Races::Terran, {{"Terran_Machine_Shop", 2}}));
    EXPECT_EQ(countOf(shops, "Terran_Factory"), 1);

    // A Factory that already carries its shop cannot take the second one: it needs a new host too.
    GameStateBuilder carrying = terranWithFactory();
    carrying.building(A("Terran_Factory"), 0, ActionTypes::None, A("Terran_Machine_Shop"))
        .building(A("Terran_Machine_Shop"));
    const GameState s = carrying.build();
    const BuildOrderSearchGoal goal = goalOf(Races::Terran, {{"Terran_Machine_Shop", 2}});
    const BuildOrder second = naiveOrder(s, goal);
    EXPECT_EQ(countOf(second, "Terran_Factory"), 1);
    GameState replayed = s;
    EXPECT_TRUE(second.applyTo(replayed));
    EXPECT_TRUE(goal.isMetBy(replayed));
}

TEST_F(Naive, AGoalUnitWeHaveWhoseBuildingDiedGetsThatBuildingBack)
{
    // More of a unit we already have, after a building it needs has died: the building comes back
    // first, and the searched order, which starts from the naive one's finish, is found too.
    struct Case
    {
        RaceID race;
        SearchTest::GoalList have;   // finished buildings and units besides depot and workers
        SearchTest::GoalList goal;
        const char* lost;
    };
    const Case cases[] = {
        {Races::Protoss,
         {{"Protoss_Pylon", 3}, {"Protoss_Gateway", 1}, {"Protoss_Cybernetics_Core", 1},
          {"Protoss_Robotics_Facility", 1}, {"Protoss_Reaver", 1}},
         {{"Protoss_Reaver", 2}},
         "Protoss_Robotics_Support_Bay"},
        {Races::Protoss,
         {{"Protoss_Pylon", 3}, {"Protoss_Cybernetics_Core", 1}, {"Protoss_Dragoon", 2}},
         {{"Protoss_Dragoon", 4}},
         "Protoss_Gateway"},
        {Races::Terran,
         {{"Terran_Supply_Depot", 3}, {"Terran_Barracks", 1}, {"Terran_Factory", 1},
          {"Terran_Siege_Tank_Tank_Mode", 2}},
         {{"Terran_Siege_Tank_Tank_Mode", 4}},
         "Terran_Machine_Shop"},
    };
    SearchTest::SteppingClock clock;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lost);
        GameStateBuilder b(c.race);
        b.resources(400, 300).building(ActionTypes::ResourceDepotOf(c.race)).unit(ActionTypes::WorkerOf(c.race), 16);
        b.building(ActionTypes::RefineryOf(c.race));
        for (const auto& [name, count] : c.have)
            for (int i = 0; i < count; ++i)
                A(name).isBuilding() ? b.building(A(name)) : b.unit(A(name));
        const GameState s = b.build();
        const BuildOrderSearchGoal goal = goalOf(c.race, c.goal);

        const BuildOrder order = naiveOrder(s, goal);
        EXPECT_EQ(countOf(order, c.lost), 1);
        GameState replayed = s;
        ASSERT_TRUE(order.applyTo(replayed));
        EXPECT_TRUE(goal.isMetBy(replayed));

        DFBB_BuildOrderSmartSearch search(c.race);
        search._goal = goal;
        search._initialState = s;
        search.setTimeLimit(20);
        for (int call = 0; call < 5 && !search.getResults().solved; ++call) search.search();
        EXPECT_TRUE(search.getResults().solutionFound);
    }
}

TEST_F(Naive, GasFromTheGameStartGetsTheWorkersItsRefineryNeeds)
{
    // Four workers are too few for a refinery (it wants more than 4 on the minerals); workers are
    // put in front of it until one more is out mining.
    for (RaceID race : {Races::Protoss, Races::Terran, Races::Zerg})
    {
        const GameState start = SearchTest::gameStart(race);
        const BuildOrderSearchGoal goal = goalOf(race, {{ActionTypes::RefineryOf(race).getName().c_str(), 1}});
        const BuildOrder order = naiveOrder(start, goal);
        SCOPED_TRACE(ActionTypes::RefineryOf(race).getName());
        GameState replayed = start;
        ASSERT_TRUE(order.applyTo(replayed));
        EXPECT_TRUE(goal.isMetBy(replayed));
        EXPECT_GE(order.getTypeCount(ActionTypes::WorkerOf(race)), 2);
    }
}

TEST_F(Naive, SupplyProvidersGoInFrontOfWhatDoesNotFit)
{
    // 9 supply from the Nexus, 2 used: three Zealots (2 each) fit, a fourth needs a Pylon.
    GameStateBuilder b(Races::Protoss);
    b.resources(2000, 0)
        .building(A("Protoss_Nexus"))
        .unit(A("Protoss_Probe"), 1)
        .building(A("Protoss_Pylon"))
        .building(A("Protoss_Gateway"));
    const GameState s = b.build();
    const BuildOrder order = naiveOrder(s, goalOf(Races::Protoss, {{"Protoss_Zealot", 9}}));
    // 1 probe (2) + 9 zealots (36) = 38 half units against 18 + 16: one more Pylon, in front of the
    // first zealot that does not fit.
    ASSERT_EQ(countOf(order, "Protoss_Pylon"), 1);
    std::size_t pylonAt = 0;
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] == A("Protoss_Pylon")) pylonAt = i;
    EXPECT_EQ(pylonAt, 8u);


    // At the supply ceiling no provider can help.
    GameStateBuilder full(Races::Terran);
    full.resources(5000, 0).building(A("Terran_Command_Center")).building(A("Terran_Barracks")).unit(A("Terran_SCV"), 190);
    for (int i = 0; i < 24; ++i) full.building(A("Terran_Supply_Depot"));
    EXPECT_FAILS_WITH(naiveOrder(full.build(), goalOf(Races::Terran, {{"Terran_Marine", 13}})),
                      "Should be able to build more supply here. Max: 404");
}

TEST_F(Naive, LandmarkBoundFollowsMissingChains)
{
    const GameState start = SearchTest::gameStart(Races::Protoss);
    EXPECT_EQ(Tools::landmarkLowerBound(start, goalOf(Races::Protoss, {{"Protoss_Probe", 8}, {"Protoss_Nexus", 2}})), 0)
        << "every goal action exists at least once";
    const int zealot = Tools::landmarkLowerBound(start, goalOf(Races::Protoss, {{"Protoss_Zealot", 1}}));
    EXPECT_EQ(zealot, A("Protoss_Zealot").buildTime() + A("Protoss_Gateway").buildTime() + A("Protoss_Pylon").buildTime());

    // An action under way counts from its finish.
    const GameState pylonComing = GameStateBuilder(Races::Protoss, 100)
                                      .building(A("Protoss_Nexus"))
                                      .unit(A("Protoss_Probe"), 4)
                                      .underWay(A("Protoss_Pylon"), 400)
                                      .build();
    EXPECT_EQ(Tools::landmarkLowerBound(pylonComing, goalOf(Races::Protoss, {{"Protoss_Zealot", 1}})),
              A("Protoss_Zealot").buildTime() + A("Protoss_Gateway").buildTime() + (400 + 120 - 100));

    // A Lair stands for the Hatchery that an Evolution Chamber needs.
    const GameState lair = GameStateBuilder(Races::Zerg).building(A("Zerg_Lair")).unit(A("Zerg_Drone"), 4).build();
    EXPECT_EQ(Tools::landmarkLowerBound(lair, goalOf(Races::Zerg, {{"Zerg_Evolution_Chamber", 1}})),
              A("Zerg_Evolution_Chamber").buildTime());
}

TEST_F(Naive, LandmarkBoundEndsOnAWorkerDepotCycle)
{
    // Neither a Probe nor a Nexus: each is the other's prerequisite.
    const GameState nothing = GameStateBuilder(Races::Protoss).building(A("Protoss_Pylon")).build();
    const int bound = Tools::landmarkLowerBound(nothing, goalOf(Races::Protoss, {{"Protoss_Zealot", 1}}));
    EXPECT_GE(bound, A("Protoss_Zealot").buildTime() + A("Protoss_Gateway").buildTime());
}
}
