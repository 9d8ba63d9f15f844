// The records under a search state: actions under way, larva, buildings and the unit counts.
#include "SearchTestSupport.h"
#include <search/source/ActionInProgress.h>
#include <search/source/BuildingData.h>
#include <search/source/HatcheryData.h>
#include <search/source/UnitData.h>

namespace
{
using namespace ZARN;
using SearchTest::A;
using Records = SearchTest::Tables;

TEST_F(Records, ActionsWithEqualFinishFramesFinishInTheOrderAdded)
{
    // Zealot is added first but leaves third: entries come out by finish frame, and the two that
    // share frame 300 keep the order of their adds, Probe before Dragoon.
    ActionInProgress p;
    p.add(A("Protoss_Zealot"), 500);
    p.add(A("Protoss_Probe"), 300);
    p.add(A("Protoss_Dragoon"), 300);
    p.add(A("Protoss_Pylon"), 900);
    EXPECT_EQ(p.lastFinishTime(), 900);
    const char* expected[] = {"Protoss_Probe", "Protoss_Dragoon", "Protoss_Zealot", "Protoss_Pylon"};
    for (const char* name : expected)
    {
        EXPECT_EQ(p.nextAction(), A(name));
        p.popNextAction();
    }
    // Once drained, counting a type still answers 0, while reading or popping the next action is a
    // failed check, so callers must test isEmpty() first.
    EXPECT_TRUE(p.isEmpty());
    EXPECT_EQ(p.numInProgress(A("Protoss_Probe")), 0);
    EXPECT_FAILS_WITH(p.popNextAction(), "Can't pop from empty set");
    EXPECT_FAILS_WITH(p.nextAction(), "Set is empty");
}

TEST_F(Records, FinishTimesOfActionsUnderWay)
{
    ActionInProgress p;
    p.add(A("Terran_Machine_Shop"), 100);
    p.add(A("Terran_Barracks"), 700);
    p.add(A("Terran_Marine"), 400);
    p.add(A("Terran_Marine"), 200);
    EXPECT_EQ(p.nextFinishTime(A("Terran_Marine")), 200);
    // Machine Shop at 100 and both Marines finish earlier, yet the answer is Barracks at 700,
    // because the addon and the units are passed over.
    EXPECT_EQ(p.nextBuildingFinishTime(), 700);   // the addon takes no worker
    PrerequisiteSet wanted;
    wanted.push_back({A("Terran_Marine"), 1});
    wanted.push_back({A("Terran_Barracks"), 1});
    // The answer is the frame by which the whole set is done, so the latest type decides: Barracks
    // at 700 outlasts either Marine.
    EXPECT_EQ(p.whenActionsFinished(wanted), 700);
    PrerequisiteSet absent;
    absent.push_back({A("Terran_Academy"), 1});
    // A type that is not under way yields 0 here, whereas nextFinishTime() fails for the same
    // type. Only a set with no entries at all is refused.
    EXPECT_EQ(p.whenActionsFinished(absent), 0);
    EXPECT_FAILS_WITH(p.whenActionsFinished(PrerequisiteSet()), "Action set is empty!");
    EXPECT_FAILS_WITH(p.nextFinishTime(A("Terran_Academy")), "Tried to get next finish time from empty set");

    // An action is under way, but it is no building, so the record counts as having none to wait
    // for.
    ActionInProgress onlyUnits;
    onlyUnits.add(A("Terran_Marine"), 50);
    EXPECT_FAILS_WITH(onlyUnits.nextBuildingFinishTime(), "There were no buildings in progress");
}

// One hatchery's larva count before and after the clock moves between two frames.
struct LarvaCase
{
    int from, to;
    std::uint16_t before, after;
};

TEST(Larva, GrowOneAtEachMultipleOf336UpToThree)
{
    // A larva is due at each multiple of 336 after `from`, up to and including `to`. From 300 to
    // 700 that is 336 and 672, so 0 becomes 2 and 1 becomes 3. From 336 to 671 there is none,
    // since the start frame is excluded; from 335 to 336 there is one, since the end frame is
    // included. The span to 10000 holds 29 multiples but stops at three larva, and a span that
    // runs backwards changes nothing.
    const LarvaCase cases[] = {
        {300, 700, 0, 2}, {300, 700, 1, 3}, {300, 700, 2, 3}, {300, 700, 3, 3},
        {336, 671, 0, 0}, {335, 336, 0, 1}, {0, 10000, 0, 3}, {700, 300, 1, 1},
    };
    for (const LarvaCase& c : cases)
    {
        HatcheryData h;
        h.addHatchery(c.before);
        h.advanceLarva(c.from, c.to);
        EXPECT_EQ(h.numLarva(), c.after) << c.from << " -> " << c.to << " from " << c.before;
    }
}

TEST(Larva, AreTakenFromTheFullestHatcheryTheFirstOnATie)
{
    HatcheryData h;
    // Hatcheries 1 and 2 tie at three larva, so hatchery 1 gives one up and the counts become 2,
    // 2, 3.
    for (std::uint16_t n : {2, 3, 3}) h.addHatchery(n);
    h.useLarva();
    EXPECT_EQ(h.numLarva(0), 2);
    EXPECT_EQ(h.numLarva(1), 2);
    EXPECT_EQ(h.numLarva(2), 3);
    EXPECT_EQ(h.numLarva(), 7);
    h.advanceLarva(0, HatcheryData::LarvaPeriod);   // the two short ones grow, the full one stays
    EXPECT_EQ(h.numLarva(), 9);

    HatcheryData empty;
    // The hatchery exists but holds no larva, so the failure comes from the larva count and not
    // from an absent hatchery.
    empty.addHatchery(0);
    EXPECT_FAILS_WITH(empty.useLarva(), "Should have found a larva to use");
}

TEST_F(Records, SiegeTankWaitsForTheMachineShopToBeAttached)
{
    BuildingData b;
    b.addBuilding(A("Terran_Factory"));
    // The factory is now busy for the shop's whole build time. That also rules out a second shop,
    // as the factory already has one coming.
    b.queueAction(A("Terran_Machine_Shop"));
    const ActionType tank = A("Terran_Siege_Tank_Tank_Mode");
    EXPECT_TRUE(b.canBuildAction(tank));   // the shop under construction counts
    EXPECT_FALSE(b.canBuildAction(A("Terran_Machine_Shop")));
    EXPECT_EQ(b.timeUntilFree(tank), A("Terran_Machine_Shop").buildTime());
    // canBuildAction() says that a building will be able to do the work, while queueAction() needs
    // one that can start now. A caller has to advance by timeUntilFree() between the two.
    EXPECT_FAILS_WITH(b.queueAction(tank), "Didn't find a building to queue this type of unit in: Terran_Siege_Tank_Tank_Mode");
    // Advancing by exactly the build time is enough to complete the shop: it becomes the factory's
    // addon and the factory is free for the tank.
    b.advance(A("Terran_Machine_Shop").buildTime());
    EXPECT_EQ(b.getBuilding(0).getAddon(), A("Terran_Machine_Shop"));
    b.queueAction(tank);
    EXPECT_EQ(b.getBuilding(0).getConstructing(), tank);
}

TEST_F(Records, TheFirstOfTheFreestBuildingsTakesTheWork)
{
    BuildingData b;
    // With no building that could make the Zealot there is no wait to report, so the query fails
    // instead of returning a number.
    EXPECT_FAILS_WITH(b.timeUntilFree(A("Protoss_Zealot")), "Min was not set");
    // This Gateway has 50 frames left on a Zealot. The two added after it are idle, so the wait is
    // 0 and the work goes to index 1, the first of the idle pair.
    b.addBuilding(A("Protoss_Gateway"), 50, A("Protoss_Zealot"), ActionTypes::None);
    b.addBuilding(A("Protoss_Gateway"));
    b.addBuilding(A("Protoss_Gateway"));
    EXPECT_EQ(b.timeUntilFree(A("Protoss_Zealot")), 0);
    b.queueAction(A("Protoss_Zealot"));
    EXPECT_EQ(b.getBuilding(1).getConstructing(), A("Protoss_Zealot"));
    EXPECT_EQ(b.getBuilding(2).getConstructing(), ActionTypes::None);
    EXPECT_FAILS_WITH(b.addBuilding(A("Protoss_Probe")), "Trying to add a non-building to the building data");
}

TEST_F(Records, WorkWithoutATypeCannotFinish)
{
    BuildingData b;
    // Ten frames of work remain but nothing is named as being made. Advancing by 20 passes the end
    // of that work, and the failure message gives the building's type and its remaining 10 frames.
    b.addBuilding(A("Protoss_Gateway"), 10, ActionTypes::None, ActionTypes::None);
    EXPECT_FAILS_WITH(b.advance(20), "We can't be building a unit without a type Protoss_Gateway 10");
}

TEST_F(Records, BuildingsThatMakeNothingAreNotTracked)
{
    UnitData u(Races::Protoss);
    // The cannons are counted as units but get no entry in the building data, so after eighty of
    // them the Gateway is still at index 0.
    for (int i = 0; i < 80; ++i) u.addCompletedAction(A("Protoss_Photon_Cannon"), true);
    u.addCompletedAction(A("Protoss_Gateway"), true);
    EXPECT_EQ(u.getNumCompleted(A("Protoss_Photon_Cannon")), 80);
    ASSERT_EQ(u.getBuildingData().size(), 1u);
    EXPECT_EQ(u.getBuildingData().getBuilding(0).getType(), A("Protoss_Gateway"));
    // The idle Gateway prints 0 frames left, and None both for what it is making and for its
    // addon.
    EXPECT_EQ(u.getBuildingData().toString(), "Buildings\n\nProtoss_Gateway   0   None   None\n");
}

TEST_F(Records, ZerglingPairsCountTwiceUnderWayAndWhenHatched)
{
    UnitData u(Races::Zerg);
    const ActionType ling = A("Zerg_Zergling");
    // One Zergling action stands for two units from the moment it is added, in the count and in
    // the supply. Finishing it moves the pair to the completed count without doubling it again.
    u.addActionInProgress(ling, 420, false);
    EXPECT_EQ(u.getNumTotal(ling), 2);
    EXPECT_EQ(u.getCurrentSupply(), 2 * ling.supplyRequired());
    u.finishNextActionInProgress();
    EXPECT_EQ(u.getNumCompleted(ling), 2);
}

TEST_F(Records, SupplyOfLairsAndHatcheries)
{
    // Here the Lair follows a Hatchery that is already counted, so it adds neither supply nor a
    // second set of larva.
    UnitData simulated(Races::Zerg);
    simulated.addCompletedAction(A("Zerg_Hatchery"), true);
    simulated.addCompletedAction(A("Zerg_Lair"), true);
    EXPECT_EQ(simulated.getMaxSupply(), A("Zerg_Hatchery").supplyProvided());
    EXPECT_EQ(simulated.getHatcheryData().numLarva(), 1);   // a new hatchery starts with one larva

    // Here the Lair is entered as a standing building with no Hatchery recorded before it, so it
    // has to bring its own supply and its two larva.
    UnitData live(Races::Zerg);
    live.addCompletedBuilding(A("Zerg_Lair"), 0, ActionTypes::None, ActionTypes::None, 2);
    EXPECT_EQ(live.getMaxSupply(), A("Zerg_Lair").supplyProvided());
    EXPECT_EQ(live.getHatcheryData().numLarva(), 2);
    // Keeps the supply comparison above from passing with zero on both sides.
    EXPECT_GT(live.getMaxSupply(), 0);
}

// Mineral workers before the refinery finishes, then the mineral and gas workers after it.
struct RefineryCase
{
    int mineralWorkers;
    int mineralAfter, gasAfter;
};

TEST_F(Records, AFinishedRefineryTakesUpToThreeWorkersFromTheMinerals)
{
    // The number moved is the smaller of three and the workers present: 5 splits into 2 and 3, 3
    // into 0 and 3, and 2 into 0 and 2.
    for (const RefineryCase& c : {RefineryCase{5, 2, 3}, RefineryCase{3, 0, 3}, RefineryCase{2, 0, 2}})
    {
        UnitData u(Races::Protoss);
        // The workers have to be there first, because the transfer happens when the Assimilator
        // completes.
        for (int i = 0; i < c.mineralWorkers; ++i) u.addCompletedAction(A("Protoss_Probe"), false);
        u.addCompletedAction(A("Protoss_Assimilator"), true);
        EXPECT_EQ(u.getNumMineralWorkers(), c.mineralAfter) << c.mineralWorkers;
        EXPECT_EQ(u.getNumGasWorkers(), c.gasAfter) << c.mineralWorkers;
    }
}

TEST_F(Records, ATerranBuildingSendsItsWorkerBackAnAddonDoesNot)
{
    UnitData u(Races::Terran);
    u.addCompletedAction(A("Terran_SCV"), false);
    u.addCompletedAction(A("Terran_Factory"), true);
    // Takes the only SCV off the minerals for the Barracks. Nothing is taken for the Machine Shop.
    u.setBuildingWorker();
    u.addActionInProgress(A("Terran_Barracks"), 100, false);
    u.addActionInProgress(A("Terran_Machine_Shop"), 50, true);
    // The shop is due at 50 and the Barracks at 100, so the addon finishes while the SCV is still
    // building. A worker returned here by mistake would show as a count of 0.
    u.finishNextActionInProgress();   // the shop
    EXPECT_EQ(u.getNumBuildingWorkers(), 1);
    u.finishNextActionInProgress();   // the barracks
    EXPECT_EQ(u.getNumBuildingWorkers(), 0);
    EXPECT_EQ(u.getNumMineralWorkers(), 1);
    EXPECT_FAILS_WITH((UnitData(Races::Terran).setBuildingWorker()), "Tried to build without a worker");
}

// A building the bot has planned but not placed took no worker; finishing it must not count one
// back (the count would wrap).
TEST_F(Records, APlannedTerranBuildingReturnsNoWorkerItNeverTook)
{
    UnitData u(Races::Terran);
    u.addCompletedAction(A("Terran_SCV"), false);
    // No setBuildingWorker() call goes before this, so the building count is already 0 when the
    // depot finishes and the SCV has stayed on the minerals.
    u.addActionInProgress(A("Terran_Supply_Depot"), 100, false);
    u.finishNextActionInProgress();
    EXPECT_EQ(u.getNumBuildingWorkers(), 0);
    EXPECT_EQ(u.getNumMineralWorkers(), 1);
}

TEST_F(Records, AMorphedUnitTakesItsOwnSupply)
{
    UnitData u(Races::Zerg);
    u.addCompletedAction(A("Zerg_Hydralisk"), false);
    // The completed count and the supply in use are kept apart, so the Hydralisk's supply is
    // entered by hand. The morph then replaces it with the Lurker's.
    u.addCurrentSupply(A("Zerg_Hydralisk").supplyRequired());
    u.morphUnit(A("Zerg_Hydralisk"), A("Zerg_Lurker"), 600);
    EXPECT_EQ(u.getCurrentSupply(), A("Zerg_Lurker").supplyRequired());
    EXPECT_EQ(u.getNumCompleted(A("Zerg_Hydralisk")), 0);
    EXPECT_EQ(u.getNumInProgress(A("Zerg_Lurker")), 1);
    // The first morph used up the only Hydralisk.
    EXPECT_FAILS_WITH(u.morphUnit(A("Zerg_Hydralisk"), A("Zerg_Lurker"), 600), "Must have the unit type to morph it");
}

TEST_F(Records, AMorphingBuildingOfTheRunningGameCountsOnlyAsWhatItBecomes)
{
    UnitData u(Races::Zerg);
    const ActionType lair = A("Zerg_Lair");
    // This call sets up the building entry, the Hatchery's supply and its larva, without counting
    // a completed Hatchery. The Lair as an action under way is recorded separately by the next
    // call.
    u.addMorphingBuilding(A("Zerg_Hatchery"), lair, 400, 2);
    u.addActionInProgress(lair, 400, false);
    EXPECT_EQ(u.getNumCompleted(A("Zerg_Hatchery")), 0);
    EXPECT_EQ(u.getMaxSupply(), A("Zerg_Hatchery").supplyProvided());
    EXPECT_EQ(u.getHatcheryData().numLarva(), 2);
    EXPECT_EQ(u.getBuildingData().getBuilding(0).getConstructing(), lair);
    PrerequisiteSet needsHatchery;
    needsHatchery.push_back({A("Zerg_Hatchery"), 1});
    EXPECT_TRUE(u.hasPrerequisites(needsHatchery));   // the Lair under way stands for it

    // The morph lives in two records. Advancing the buildings turns the entry into a Lair, and
    // finishing the action raises the completed count; the supply stays at what the Hatchery gave.
    u.advanceBuildings(400);
    u.finishNextActionInProgress();
    EXPECT_EQ(u.getNumCompleted(lair), 1);
    EXPECT_EQ(u.getNumCompleted(A("Zerg_Hatchery")), 0);
    EXPECT_EQ(u.getBuildingData().getBuilding(0).getType(), lair);
    EXPECT_EQ(u.getMaxSupply(), A("Zerg_Hatchery").supplyProvided());
}

TEST_F(Records, PrerequisitesUnderWayCountAndAreListed)
{
    UnitData u(Races::Protoss);
    u.addCompletedAction(A("Protoss_Nexus"), false);
    u.addCompletedAction(A("Protoss_Probe"), false);
    const ActionType gateway = A("Protoss_Gateway");
    EXPECT_FALSE(u.hasPrerequisites(gateway.getPrerequisites()));
    u.addActionInProgress(A("Protoss_Pylon"), 500, false);
    EXPECT_TRUE(u.hasPrerequisites(gateway.getPrerequisites()));
    // Lists only what still has to be waited for: the Pylon, and not the completed Nexus or Probe.
    const PrerequisiteSet inProgress = u.getPrerequisitesInProgress(gateway);
    ASSERT_EQ(inProgress.size(), 1u);
    EXPECT_EQ(inProgress[0].type, A("Protoss_Pylon"));
    EXPECT_EQ(u.getSupplyInProgress(), A("Protoss_Pylon").supplyProvided());
    EXPECT_TRUE(u.hasMineralIncome());
}
}
