// The transitions of a search state on hand-made start states of each race: legality, start
// frames, income, larva, supply and workers.
#include "SearchTestSupport.h"
#include <search/source/GameState.h>
#include <vector>

namespace
{
using namespace ZARN;
using SearchTest::A;
using Transitions = SearchTest::Tables;

GameState protoss(int probes, int minerals, int nexuses = 1)
{
    GameStateBuilder b(Races::Protoss);
    b.resources(minerals, 0).unit(A("Protoss_Probe"), probes);
    for (int i = 0; i < nexuses; ++i) b.building(A("Protoss_Nexus"));
    return b.build();
}

std::vector<int> startFrames(const GameState& s)
{
    std::vector<int> frames;
    for (const PerformedAction& p : s.getActionsPerformed()) frames.push_back(p.frame);
    return frames;
}

struct OrderCase
{
    const char* name;
    GameState start;
    std::vector<const char*> actions;
    std::vector<int> expectedStarts;
    int lastFinish;   // latest finish frame under way after the last action
};

TEST_F(Transitions, StartFramesOfShortBuildOrders)
{
    GameStateBuilder terran(Races::Terran);
    terran.resources(150, 0).building(A("Terran_Command_Center")).unit(A("Terran_SCV"), 4);

    const OrderCase cases[] = {
        // A Probe at once; the second waits for the Nexus (its minerals are there at 278); the Pylon
        // for 100 minerals; the Gateway for the Pylon; the Zealot for the Gateway, 120 frames after
        // its build time.
        {"probe pylon gateway zealot",
         protoss(4, 50),
         {"Protoss_Probe", "Protoss_Probe", "Protoss_Pylon", "Protoss_Gateway", "Protoss_Zealot"},
         {0, 300, 706, 1276, 2296},
         2296 + 600},
        {"two nexuses: the second probe waits only for minerals", protoss(4, 50, 2),
         {"Protoss_Probe", "Protoss_Probe"}, {0, 278}, 278 + 300},
        {"barracks at once", terran.build(), {"Terran_Barracks"}, {0}, 1200 + 120},
    };
    for (const OrderCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameState s = c.start;
        for (const char* name : c.actions) s.issueAction(A(name));
        EXPECT_EQ(startFrames(s), c.expectedStarts);
        EXPECT_EQ(s.getUnitData().getActionsInProgress().lastFinishTime(), c.lastFinish);

        // The search's way in, for actions of the race's own list with the start it worked out,
        // ends in the same state.
        GameState searched = c.start;
        for (const char* name : c.actions)
        {
            EXPECT_TRUE(searched.isLegalOwn(A(name)));
            const int start = searched.earliestStartFrameOwn(A(name));
            EXPECT_EQ(start, searched.earliestStartFrame(A(name)));
            searched.issueLegalAction(A(name), start);
        }
        EXPECT_EQ(searched.performedActionsString(), s.performedActionsString());
        EXPECT_EQ(searched.toString(), s.toString());
    }
}

TEST_F(Transitions, IncomeAndHistoryOfTheSecondProbe)
{
    GameState s = protoss(4, 50);
    EXPECT_EQ(s.earliestStartFrame(A("Protoss_Probe")), 0);
    s.issueAction(A("Protoss_Probe"));
    EXPECT_EQ(s.getMinerals(), 0);
    EXPECT_EQ(s.earliestStartFrame(A("Protoss_Probe")), 300);
    const FinishedActions finished = s.issueAction(A("Protoss_Probe"));
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0], A("Protoss_Probe"));
    const PerformedAction& second = s.getActionsPerformed().back();
    EXPECT_EQ(second.frame, 300);
    EXPECT_EQ(second.minerals, 4 * 300 * 45);   // paid at four workers until the first Probe is out
    EXPECT_EQ(s.getMinerals(), 4 * 300 * 45 - 50000);
    EXPECT_EQ(s.getNumMineralWorkers(), 5);
    EXPECT_EQ(s.getLastAction(), A("Protoss_Probe"));
}

TEST_F(Transitions, LarvaAreReadyAtTheNextMultipleOf336)
{
    for (int frame : {700, 672})
    {
        GameState s = GameStateBuilder(Races::Zerg, frame)
                          .resources(500, 0)
                          .building(A("Zerg_Hatchery"), 0, ActionTypes::None, ActionTypes::None, 0)
                          .unit(A("Zerg_Drone"), 4)
                          .unit(A("Zerg_Overlord"))
                          .build();
        EXPECT_EQ(s.earliestStartFrame(A("Zerg_Drone")), 1008) << frame;
        s.issueAction(A("Zerg_Drone"));
        EXPECT_EQ(s.getCurrentFrame(), 1008);
        EXPECT_EQ(s.getHatcheryData().numLarva(), 0) << "the larva of frame 1008 is used";
    }
}

TEST_F(Transitions, AUnitFromLarvaNeedsAHatcheryStandingOrUnderWay)
{
    GameStateBuilder b(Races::Zerg);
    b.resources(500, 0).unit(A("Zerg_Drone"), 4).unit(A("Zerg_Overlord"));
    EXPECT_FALSE(b.build().isLegal(A("Zerg_Drone")));
    b.underWay(A("Zerg_Hatchery"), 1000);
    GameState s = b.build();
    ASSERT_TRUE(s.isLegal(A("Zerg_Drone")));
    s.issueAction(A("Zerg_Drone"));
    EXPECT_EQ(startFrames(s), std::vector<int>{1120});
}

struct SupplyCase
{
    const char* name;
    GameState start;
    const char* action;
    bool legal;
    int expectedStart;
};

GameState protossWithPylons(int probes, std::vector<int> pylonFinishes)
{
    GameStateBuilder b(Races::Protoss);
    b.resources(1000, 0).building(A("Protoss_Nexus")).building(A("Protoss_Gateway")).unit(A("Protoss_Probe"), probes);
    b.underWay(A("Protoss_Probe"), 10);
    for (int f : pylonFinishes) b.underWay(A("Protoss_Pylon"), f - 120);
    return b.build();
}

TEST_F(Transitions, SupplyLegalityAndReadyFrames)
{
    GameState zergling17 = GameStateBuilder(Races::Zerg)
                               .resources(500, 0)
                               .building(A("Zerg_Hatchery"))
                               .building(A("Zerg_Spawning_Pool"))
                               .unit(A("Zerg_Overlord"))
                               .unit(A("Zerg_Drone"), 8)
                               .unit(A("Zerg_Zergling"))
                               .build();
    GameState zergling16 = GameStateBuilder(Races::Zerg)
                               .resources(500, 0)
                               .building(A("Zerg_Hatchery"))
                               .building(A("Zerg_Spawning_Pool"))
                               .unit(A("Zerg_Overlord"))
                               .unit(A("Zerg_Drone"), 8)
                               .build();
    const SupplyCase cases[] = {
        // 18 of 18 used (with the Probe under way); the Pylon brings 16.
        {"blocked until the pylon", protossWithPylons(8, {400}), "Protoss_Probe", true, 400},
        // 30 used of 18 plus 16 coming: a Zealot needs exactly what the Pylon brings.
        {"a provider giving exactly what is missing", protossWithPylons(14, {400}), "Protoss_Zealot", true, 400},
        // 32 used of 18 plus two Pylons: only both together cover a Zealot.
        {"two providers add up", protossWithPylons(15, {400, 500}), "Protoss_Zealot", true, 500},
        {"nothing coming covers it", protossWithPylons(15, {400}), "Protoss_Zealot", false, 0},
        // Supply above the maximum: what needs no supply does not wait for it.
        {"a pylon while over the limit", protossWithPylons(10, {}), "Protoss_Pylon", true, 0},
        // A Zergling pair takes 2 half units.
        {"a zergling pair with one half unit free", zergling17, "Zerg_Zergling", false, 0},
        {"a zergling pair with two half units free", zergling16, "Zerg_Zergling", true, 0},
    };
    for (const SupplyCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.start.isLegal(A(c.action)), c.legal);
        EXPECT_EQ(c.start.isLegalOwn(A(c.action)), c.legal);
        if (c.legal)
        {
            EXPECT_EQ(c.start.earliestStartFrame(A(c.action)), c.expectedStart);
            EXPECT_EQ(c.start.earliestStartFrameOwn(A(c.action)), c.expectedStart);
        }
    }
}

struct RefineryLegalityCase
{
    const char* name;
    int nexuses, probes;
    int finishedRefineries, refineriesUnderWay;
    bool legal;
};

TEST_F(Transitions, RefineryLegality)
{
    const RefineryLegalityCase cases[] = {
        {"five workers", 1, 5, 0, 0, true},
        {"four workers", 1, 4, 0, 0, false},
        {"as many refineries as depots", 1, 9, 1, 0, false},
        {"one under way, seven workers", 2, 7, 0, 1, false},
        {"one under way, eight workers", 2, 8, 0, 1, true},
    };
    for (const RefineryLegalityCase& c : cases)
    {
        GameStateBuilder b(Races::Protoss);
        b.resources(500, 0).unit(A("Protoss_Probe"), c.probes);
        for (int i = 0; i < c.nexuses; ++i) b.building(A("Protoss_Nexus"));
        for (int i = 0; i < c.finishedRefineries; ++i) b.building(A("Protoss_Assimilator"));
        for (int i = 0; i < c.refineriesUnderWay; ++i) b.underWay(A("Protoss_Assimilator"), 500);
        EXPECT_EQ(b.build().isLegal(A("Protoss_Assimilator")), c.legal) << c.name;
    }
}

TEST_F(Transitions, AFinishedRefineryTakesThreeWorkersToGas)
{
    GameState s = protoss(6, 100);
    s.issueAction(A("Protoss_Assimilator"));
    s.advanceTo(600 + 120);
    EXPECT_EQ(s.getNumMineralWorkers(), 3);
    EXPECT_EQ(s.getNumGasWorkers(), 3);
    s.advanceTo(800);
    EXPECT_EQ(s.getGas(), 3 * 80 * 70);
}

TEST_F(Transitions, ATerranWorkerLeavesToBuildAndComesBack)
{
    GameState s = GameStateBuilder(Races::Terran).resources(150, 0).building(A("Terran_Command_Center")).unit(A("Terran_SCV"), 4).build();
    s.issueAction(A("Terran_Barracks"));
    EXPECT_EQ(s.getNumMineralWorkers(), 3);
    EXPECT_EQ(s.getNumBuildingWorkers(), 1);
    s.advanceTo(1319);
    EXPECT_EQ(s.getNumBuildingWorkers(), 1);
    const FinishedActions finished = s.advanceTo(1320);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0], A("Terran_Barracks"));
    EXPECT_EQ(s.getNumMineralWorkers(), 4);
    EXPECT_EQ(s.getNumBuildingWorkers(), 0);
    EXPECT_EQ(s.getMinerals(), 3 * 1320 * 45);
}

// The income forecast walks past a finishing Terran refinery the way finishing it works: the
// builder comes back and three workers go to gas. Forecasting only the returning builder would
// start the Barracks before its minerals are there.
TEST_F(Transitions, TheMineralForecastFollowsAFinishingTerranRefinery)
{
    GameState s = GameStateBuilder(Races::Terran).resources(100, 0).building(A("Terran_Command_Center")).unit(A("Terran_SCV"), 5).build();
    s.issueAction(A("Terran_Refinery"));
    EXPECT_EQ(s.earliestStartFrame(A("Terran_Barracks")), 947);
    s.issueAction(A("Terran_Barracks"));
    EXPECT_EQ(s.getCurrentFrame(), 947);
    EXPECT_EQ(s.getNumGasWorkers(), 3);
    EXPECT_EQ(s.getNumMineralWorkers(), 1);
    EXPECT_EQ(s.getNumBuildingWorkers(), 1);
}

// A state as the running game gives it late on: few SCVs, one away building a Factory (done at
// 1320), a refinery planned that will draw up to three from the minerals when it finishes.
GameStateBuilder fewMinersAndARefineryComing(int miners, int minerals, int refineryFinish = 480)
{
    GameStateBuilder b(Races::Terran);
    b.resources(minerals, 500).building(A("Terran_Command_Center")).building(A("Terran_Barracks"));
    b.unit(A("Terran_SCV"), miners + 1).awayBuilding();
    b.underWay(A("Terran_Factory"), 1200).underWay(A("Terran_Refinery"), refineryFinish);
    return b;
}

// The builder that comes back as the refinery finishes (at 600) goes to gas with the last miners:
// a building waits for the SCVs still in training, not for that finish.
TEST_F(Transitions, ABuildingWaitsForAMinerThatARefineryLeavesOnTheMinerals)
{
    GameStateBuilder b = fewMinersAndARefineryComing(2, 400);
    b.underWay(A("Terran_SCV"), 900).underWay(A("Terran_SCV"), 900);
    GameState s = b.build();
    ASSERT_TRUE(s.isLegal(A("Terran_Factory")));
    EXPECT_EQ(s.earliestStartFrame(A("Terran_Factory")), 900);
    s.issueAction(A("Terran_Factory"));
    EXPECT_EQ(s.getCurrentFrame(), 900);
    EXPECT_EQ(s.getNumMineralWorkers(), 1);
    EXPECT_EQ(s.getNumGasWorkers(), 3);
    EXPECT_EQ(s.getNumBuildingWorkers(), 1);
}

// Minerals the state lacks are legal to wait for only if they come in before the last miner goes
// to gas, or if a miner is left after that.
TEST_F(Transitions, MineralsThatNoMinerWillBringMakeAnActionIllegal)
{
    struct Case
    {
        int miners;
        int minerals;
        int refineryFinish;   // as given to underWay: the refinery is done 120 frames later
        bool legal;
    };
    // The builder is back on the minerals at 1320 when the Factory is done, unless the refinery
    // finishing first takes it (with every miner) to gas.
    const Case cases[] = {
        {0, 40, 480, false},    // nobody left after 600: the Marine's 10 minerals never come
        {0, 50, 480, true},     // paid now
        {0, 40, 3000, true},    // the builder mines from 1320 until 3120: 81 minerals
        {1, 40, 480, true},     // a miner until 600: 27 minerals
        {0, 0, 480, false},
    };
    for (const Case& c : cases)
    {
        const GameState s = fewMinersAndARefineryComing(c.miners, c.minerals, c.refineryFinish).build();
        SCOPED_TRACE(testing::Message() << c.miners << " miners, " << c.minerals << " minerals, refinery at "
                                        << c.refineryFinish);
        EXPECT_EQ(s.isLegal(A("Terran_Marine")), c.legal);
        if (c.legal)
        {
            EXPECT_GE(s.earliestStartFrame(A("Terran_Marine")), s.getCurrentFrame());
        }
    }
}

TEST_F(Transitions, AZergBuildingUsesUpItsDrone)
{
    GameState s = GameStateBuilder(Races::Zerg)
                      .resources(200, 0)
                      .building(A("Zerg_Hatchery"))
                      .unit(A("Zerg_Overlord"))
                      .unit(A("Zerg_Drone"), 5)
                      .build();
    s.issueAction(A("Zerg_Spawning_Pool"));
    EXPECT_EQ(s.getUnitData().getNumCompleted(A("Zerg_Drone")), 4);
    EXPECT_EQ(s.getNumMineralWorkers(), 4);
    EXPECT_EQ(s.getUnitData().getCurrentSupply(), 8);
    EXPECT_EQ(s.getUnitData().getNumInProgress(A("Zerg_Spawning_Pool")), 1);
}

TEST_F(Transitions, ASecondLairWhileTheOnlyHatcheryMorphsIsNotLegal)
{
    GameState s = GameStateBuilder(Races::Zerg)
                      .resources(1000, 1000)
                      .building(A("Zerg_Hatchery"))
                      .building(A("Zerg_Spawning_Pool"))
                      .building(A("Zerg_Extractor"))
                      .unit(A("Zerg_Overlord"))
                      .unit(A("Zerg_Drone"), 6)
                      .build();
    ASSERT_TRUE(s.isLegal(A("Zerg_Lair")));
    s.issueAction(A("Zerg_Lair"));
    EXPECT_EQ(s.getUnitData().getNumCompleted(A("Zerg_Hatchery")), 0);
    EXPECT_FALSE(s.isLegal(A("Zerg_Lair")));
    EXPECT_TRUE(s.isLegal(A("Zerg_Hatchery")));
}

TEST_F(Transitions, TechsOnceUpgradesAgainLarvaNever)
{
    GameState s = GameStateBuilder(Races::Terran)
                      .resources(1000, 1000)
                      .building(A("Terran_Command_Center"))
                      .building(A("Terran_Barracks"))
                      .building(A("Terran_Academy"))
                      .unit(A("Terran_SCV"), 6)
                      .build();
    ASSERT_TRUE(s.isLegal(A("Stim_Packs")));
    s.issueAction(A("Stim_Packs"));
    EXPECT_FALSE(s.isLegal(A("Stim_Packs")));
    ASSERT_TRUE(s.isLegal(A("U_238_Shells")));
    s.issueAction(A("U_238_Shells"));
    EXPECT_TRUE(s.isLegal(A("U_238_Shells")));

    GameState zerg = GameStateBuilder(Races::Zerg).resources(500, 0).building(A("Zerg_Hatchery")).unit(A("Zerg_Drone"), 4).build();
    EXPECT_FALSE(zerg.isLegal(A("Zerg_Larva")));
    EXPECT_FALSE(zerg.isLegal(A("Protoss_Probe")));
    EXPECT_FALSE(zerg.isLegalOwn(A("Protoss_Probe")));
}

TEST_F(Transitions, IssuingAWrongActionFails)
{
    GameState s = protoss(4, 50);
    EXPECT_FAILS_WITH(s.issueAction(A("Terran_SCV")), "Race of action does not match race of the state");
    EXPECT_TRUE(s.getActionsPerformed().empty());
    const std::string report = SearchTest::failureOf([&] { s.issueAction(A("Protoss_Zealot")); });
    EXPECT_NE(report.find("Message:   Trying to perform an illegal action: Protoss_Zealot \n0 0 0 Protoss_Zealot\n"),
              std::string::npos);
}

TEST_F(Transitions, AdvancingToTheCurrentFrameFinishesWhatIsDueWithoutIncome)
{
    GameState s = GameStateBuilder(Races::Protoss, 100)
                      .building(A("Protoss_Nexus"))
                      .unit(A("Protoss_Probe"), 4)
                      .underWay(A("Protoss_Probe"), 100)
                      .underWay(A("Protoss_Zealot"), 101)
                      .build();
    const FinishedActions finished = s.advanceTo(100);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0], A("Protoss_Probe"));
    EXPECT_EQ(s.getMinerals(), 0);
    EXPECT_EQ(s.getNumMineralWorkers(), 5);
    EXPECT_EQ(s.getUnitData().getNumInProgress(A("Protoss_Zealot")), 1);
    EXPECT_FAILS_WITH(s.advanceTo(99), "Cannot advance to an earlier frame: 99 < 100");
}

TEST_F(Transitions, LegalActionsOfAProtossStart)
{
    ActionSet legal;
    protoss(4, 50).getLegalActions(legal);
    ASSERT_EQ(legal.size(), 3u);
    EXPECT_EQ(legal[0], A("Protoss_Probe"));
    EXPECT_TRUE(legal.contains(A("Protoss_Pylon")));
    EXPECT_TRUE(legal.contains(A("Protoss_Nexus")));
    EXPECT_FAILS_WITH(GameState().getLegalActions(legal), "Race is not valid: 4");
}
}
