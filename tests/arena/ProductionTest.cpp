/*
 * Follows production from the command to the finished unit: training queues, larvae and eggs,
 * morphs, merging, addons, research and loss of power. The tests set up resources and buildings,
 * select a side with as(0), give a command and step the world, checking payment and state on the
 * first frame and completion on the exact frame it is due. In these tests a production command
 * acts on the next step, and that frame shows the full remaining time. A process therefore ends
 * one build time after the frame it starts on.
 */
#include <Production.h>
#include <ProductionRules.h>
#include <Scenario.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <vector>

namespace
{
using namespace Arena;
using namespace BWAPI;

// Counts incomplete units too, since a unit in training is already in its owner's list.
int countType(Game& game, UnitType type)
{
    int n = 0;
    for (Unit u : game.self()->getUnits()) n += u->getType() == type ? 1 : 0;
    return n;
}

// Compares the unit by address, so the event must concern this very object and not just one of the
// same type.
bool hasEvent(const std::vector<GameEvent>& events, EventKind kind, const ArenaUnit* unit)
{
    return std::any_of(events.begin(), events.end(), [&](const GameEvent& e) { return e.kind == kind && e.unit == unit; });
}

TEST(Production, a_queue_takes_five_paid_at_once_and_refunds_what_is_cancelled)
{
    Scenario s(64, 64);
    ArenaUnit& cc = s.place(0, UnitTypes::Terran_Command_Center, {10, 10});
    ArenaUnit& barracks = s.place(0, UnitTypes::Terran_Barracks, {20, 10});
    s.setMinerals(0, 1000);
    Game& game = s.as(0);
    // Commands are accepted now and carried out on the next step. All five pass here and are paid
    // together: 1000 - 5 * 50 = 750, with nothing taken for the sixth.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(barracks.train(UnitTypes::Terran_Marine));
    EXPECT_TRUE(barracks.train(UnitTypes::Terran_Marine));   // taken, but the queue is full by then
    s.step();
    EXPECT_EQ(game.self()->minerals(), 750);
    EXPECT_EQ(barracks.getTrainingQueue().size(), 5u);
    EXPECT_TRUE(barracks.isTraining());
    // The first frame starts the marine without counting down, so the full build time is still
    // left.
    EXPECT_EQ(barracks.getRemainingTrainTime(), UnitTypes::Terran_Marine.buildTime());
    // The marine in training exists, incomplete, at its producer, and only its owner knows it.
    Unit marine = nullptr;
    for (Unit u : game.self()->getUnits())
        if (u->getType() == UnitTypes::Terran_Marine) marine = u;
    ASSERT_NE(marine, nullptr);
    EXPECT_FALSE(marine->isCompleted());
    EXPECT_LE(marine->getPosition().getDistance(barracks.getPosition()), 16);
    EXPECT_EQ(marine->getRemainingBuildTime(), UnitTypes::Terran_Marine.buildTime());
    // Supply is counted in half units, two for a marine. The four waiting in the queue use none
    // until they start.
    EXPECT_EQ(s.world().player(0).trueSupplyUsed(Races::Terran), 2);
    s.step(10);
    EXPECT_EQ(barracks.getRemainingTrainTime(), UnitTypes::Terran_Marine.buildTime() - 10);

    // Slot 2 is still waiting, so its 50 minerals return and the marine in slot 0 continues
    // undisturbed.
    ASSERT_TRUE(barracks.cancelTrain(2));
    s.step();
    EXPECT_EQ(game.self()->minerals(), 800);
    EXPECT_EQ(barracks.getTrainingQueue().size(), 4u);
    ASSERT_TRUE(barracks.cancelTrain(0));   // the marine in training goes
    s.step();
    // A unit already in training is refunded in full as well: 800 + 50 = 850.
    EXPECT_EQ(game.self()->minerals(), 850);
    // The pointer is still used after the unit is gone; exists() tells that it has left the game.
    EXPECT_FALSE(marine->exists());
    // The next marine starts in the same frame as the cancel, again with its full time.
    EXPECT_EQ(barracks.getRemainingTrainTime(), UnitTypes::Terran_Marine.buildTime());   // the next started
    // A cancelled unit is not a loss and stays out of the death count.
    EXPECT_EQ(game.self()->deadUnitCount(UnitTypes::Terran_Marine), 0);
    (void)cc;
}

TEST(Production, a_trained_unit_steps_out_complete_after_its_build_time)
{
    Scenario s(64, 64);
    s.place(0, UnitTypes::Terran_Command_Center, {10, 10});
    ArenaUnit& barracks = s.place(0, UnitTypes::Terran_Barracks, {20, 10});
    s.setMinerals(0, 50);
    s.as(0);
    ASSERT_TRUE(barracks.train(UnitTypes::Terran_Marine));
    // One frame starts the training and buildTime - 1 frames count down, which stops just one
    // frame short of completion.
    s.step(1 + UnitTypes::Terran_Marine.buildTime() - 1);
    // The marine was created last, so it is at the back of the world's unit list.
    ArenaUnit* marine = s.world().units().back();
    EXPECT_FALSE(marine->isCompleted());
    s.step();
    EXPECT_TRUE(marine->isCompleted());
    EXPECT_TRUE(marine->isIdle());
    // The marine was inside its producer until now; it must come out below the building's lower
    // edge.
    EXPECT_GT(marine->getPosition().y, barracks.boxBottom());
    EXPECT_FALSE(barracks.isTraining());
    EXPECT_EQ(marine->getHitPoints(), UnitTypes::Terran_Marine.maxHitPoints());
}

TEST(Production, the_next_unit_waits_for_supply)
{
    Scenario s(64, 64);
    s.place(0, UnitTypes::Terran_Command_Center, {10, 10});   // 20 half units
    // Nine SCVs use 18 of the 20 half units. The first marine fills the last two, and the second
    // has been paid for but finds no room.
    for (int i = 0; i < 9; ++i) s.placeAt(0, UnitTypes::Terran_SCV, {200 + 24 * i, 600});
    ArenaUnit& barracks = s.place(0, UnitTypes::Terran_Barracks, {20, 10});
    s.setMinerals(0, 100);
    s.as(0);
    ASSERT_TRUE(barracks.train(UnitTypes::Terran_Marine));
    ASSERT_TRUE(barracks.train(UnitTypes::Terran_Marine));
    // The extra 20 frames give the second marine ample time to start if supply did not hold it
    // back.
    s.step(1 + UnitTypes::Terran_Marine.buildTime() + 20);
    EXPECT_EQ(barracks.getTrainingQueue().size(), 1u);
    EXPECT_EQ(barracks.getRemainingTrainTime(), 0);   // not started
    // The queued marine needs no new command: the added supply lets it start on the next step.
    s.place(0, UnitTypes::Terran_Supply_Depot, {30, 10});
    s.step();
    EXPECT_EQ(barracks.getRemainingTrainTime(), UnitTypes::Terran_Marine.buildTime());
}

TEST(Production, larvae_grow_one_every_342_frames_up_to_three)
{
    Scenario s(64, 64);
    s.setRace(0, Races::Zerg);
    ArenaUnit& hatchery = s.place(0, UnitTypes::Zerg_Hatchery, {10, 10});
    // One frame before the period ends there is no larva, and the next step brings the first. Two
    // more periods bring the count to three.
    s.step(Production::LarvaFrames - 1);
    EXPECT_EQ(hatchery.getLarva().size(), 0u);
    s.step();
    EXPECT_EQ(hatchery.getLarva().size(), 1u);
    s.step(2 * Production::LarvaFrames);
    EXPECT_EQ(hatchery.getLarva().size(), 3u);
    // Three further periods add none, since the Hatchery already has its full number.
    s.step(3 * Production::LarvaFrames);
    EXPECT_EQ(hatchery.getLarva().size(), 3u);
    for (Unit larva : hatchery.getLarva())
    {
        // The link must hold in both directions: the Hatchery lists the larva and the larva names
        // its Hatchery.
        EXPECT_EQ(larva->getHatchery(), &hatchery);
        EXPECT_TRUE(larva->isCompleted());
        EXPECT_EQ(larva->getOrder(), Orders::Larva);
    }
}

TEST(Production, an_egg_hatches_two_zerglings_and_a_cancelled_egg_is_a_larva_again)
{
    Scenario s(64, 64);
    s.setRace(0, Races::Zerg);
    ArenaUnit& hatchery = s.place(0, UnitTypes::Zerg_Hatchery, {10, 10});
    s.place(0, UnitTypes::Zerg_Spawning_Pool, {16, 10});
    // Two eggs need four half units of supply, more than the Hatchery provides alone.
    s.place(0, UnitTypes::Zerg_Overlord, {5, 5});
    s.setMinerals(0, 100);
    // Two full periods give exactly the two larvae needed: one hatches and the other is cancelled.
    s.step(2 * Production::LarvaFrames);
    ASSERT_EQ(hatchery.getLarva().size(), 2u);
    auto* larva = static_cast<ArenaUnit*>(*hatchery.getLarva().begin());
    auto* other = static_cast<ArenaUnit*>(*std::next(hatchery.getLarva().begin()));
    Game& game = s.as(0);
    ASSERT_TRUE(larva->morph(UnitTypes::Zerg_Zergling));
    ASSERT_TRUE(other->morph(UnitTypes::Zerg_Zergling));
    s.step();
    // The events up to here are fetched and dropped; those checked below are read after the
    // hatching.
    s.events(0);
    // The larva object itself becomes the egg and later a zergling, so the same pointer stays
    // valid throughout.
    EXPECT_EQ(larva->getType(), UnitTypes::Zerg_Egg);
    EXPECT_EQ(larva->getBuildType(), UnitTypes::Zerg_Zergling);
    EXPECT_FALSE(larva->isCompleted());
    EXPECT_TRUE(larva->isMorphing());
    EXPECT_EQ(game.self()->minerals(), 0);
    // Each egg holds two zerglings of one half unit each, so two eggs use 2 * 2 = 4.
    EXPECT_EQ(game.self()->supplyUsed(), 4);
    // The total also counts zerglings still inside their eggs.
    EXPECT_EQ(game.self()->allUnitCount(UnitTypes::Zerg_Zergling), 4);

    ASSERT_TRUE(other->cancelMorph());
    s.step();
    EXPECT_EQ(other->getType(), UnitTypes::Zerg_Larva);
    EXPECT_EQ(game.self()->minerals(), 50);
    EXPECT_TRUE(hatchery.getLarva().contains(other));

    // The step that processed the cancel already used one frame of the other egg. With buildTime -
    // 2 more, one frame is left before it hatches.
    s.step(UnitTypes::Zerg_Zergling.buildTime() - 2);
    EXPECT_EQ(larva->getType(), UnitTypes::Zerg_Egg);
    s.step();
    EXPECT_EQ(larva->getType(), UnitTypes::Zerg_Zergling);
    EXPECT_TRUE(larva->isCompleted());
    EXPECT_EQ(larva->getOrder(), Orders::ZergBirth);
    EXPECT_EQ(countType(game, UnitTypes::Zerg_Zergling), 2);
    const std::vector<GameEvent> events = s.events(0);
    // The two zerglings report differently. The one that was the egg has changed type and
    // completes, while its twin is a new unit and is announced with Create and Show.
    EXPECT_TRUE(hasEvent(events, EventKind::Morph, larva));
    EXPECT_TRUE(hasEvent(events, EventKind::Complete, larva));
    Unit twin = nullptr;
    for (Unit u : game.self()->getUnits())
        if (u->getType() == UnitTypes::Zerg_Zergling && u != larva) twin = u;
    ASSERT_NE(twin, nullptr);
    EXPECT_TRUE(hasEvent(events, EventKind::Create, static_cast<ArenaUnit*>(twin)));
    EXPECT_TRUE(hasEvent(events, EventKind::Show, static_cast<ArenaUnit*>(twin)));
    // The cancelled egg gave its supply back, so just the one hatched pair counts.
    EXPECT_EQ(game.self()->supplyUsed(), 2);
}

// One morph and the buildings that must stand before it is allowed. The building test and the unit
// test both use it.
struct MorphCase
{
    UnitType from, to;
    std::vector<UnitType> requirements;
};

TEST(Production, buildings_morph_at_once_and_complete_after_their_time)
{
    const MorphCase cases[] = {
        {UnitTypes::Zerg_Hatchery, UnitTypes::Zerg_Lair, {UnitTypes::Zerg_Spawning_Pool}},
        {UnitTypes::Zerg_Lair, UnitTypes::Zerg_Hive, {UnitTypes::Zerg_Queens_Nest}},
        {UnitTypes::Zerg_Spire, UnitTypes::Zerg_Greater_Spire, {UnitTypes::Zerg_Hive}},
        {UnitTypes::Zerg_Creep_Colony, UnitTypes::Zerg_Sunken_Colony, {UnitTypes::Zerg_Spawning_Pool}},
        {UnitTypes::Zerg_Creep_Colony, UnitTypes::Zerg_Spore_Colony, {UnitTypes::Zerg_Evolution_Chamber}},
    };
    for (const MorphCase& c : cases)
    {
        SCOPED_TRACE(c.to.getName());
        Scenario s(64, 64);
        s.setRace(0, Races::Zerg);
        s.setMinerals(0, 1000);
        s.setGas(0, 1000);
        ArenaUnit& building = s.place(0, c.from, {10, 10});
        int x = 20;
        // x grows before it is used, so the first requirement stands at column 25 and each further
        // one would stand five tiles on.
        for (UnitType r : c.requirements) s.place(0, r, {x += 5, 20});
        s.place(0, UnitTypes::Zerg_Hatchery, {40, 40});
        Game& game = s.as(0);
        // Taken before the command, so that the check below can show the morph does not cost the
        // supply the building provides.
        const int supply = game.self()->supplyTotal();
        ASSERT_TRUE(building.morph(c.to));
        s.step();
        s.events(0);
        EXPECT_EQ(building.getType(), c.to);
        EXPECT_TRUE(building.isMorphing());
        EXPECT_FALSE(building.isCompleted());
        EXPECT_EQ(building.getBuildType(), c.to);
        EXPECT_EQ(game.self()->minerals(), 1000 - c.to.mineralPrice());
        EXPECT_EQ(game.self()->supplyTotal(), supply);
        // While it morphs it still counts as what it was, and keeps the creep around it.
        EXPECT_TRUE(ProductionRules::hasCompleted(s.world(), 0, c.from));
        // Looks at the tile just below the building's left edge. Creep is expected there if the
        // old type produced it, as for a Hatchery, and not for a Spire.
        EXPECT_EQ(game.hasCreep(building.getTilePosition() + TilePosition(0, c.to.tileHeight())),
                  c.from.producesCreep());
        // The building has been of the new type since the first frame; what the time decides is
        // its completion, on the last of these frames and not earlier.
        s.step(c.to.buildTime() - 1);
        EXPECT_FALSE(building.isCompleted());
        s.step();
        EXPECT_TRUE(building.isCompleted());
        EXPECT_EQ(building.getHitPoints(), c.to.maxHitPoints());
        EXPECT_TRUE(hasEvent(s.events(0), EventKind::Complete, &building));
    }
}

TEST(Production, units_morph_through_their_egg_or_cocoon)
{
    const MorphCase cases[] = {
        {UnitTypes::Zerg_Hydralisk, UnitTypes::Zerg_Lurker, {UnitTypes::Zerg_Hydralisk_Den}},
        {UnitTypes::Zerg_Mutalisk, UnitTypes::Zerg_Guardian, {UnitTypes::Zerg_Greater_Spire}},
        {UnitTypes::Zerg_Mutalisk, UnitTypes::Zerg_Devourer, {UnitTypes::Zerg_Greater_Spire}},
    };
    for (const MorphCase& c : cases)
    {
        SCOPED_TRACE(c.to.getName());
        Scenario s(64, 64);
        s.setRace(0, Races::Zerg);
        s.setMinerals(0, 1000);
        s.setGas(0, 1000);
        // Only the Lurker case depends on this research; setting it for all three keeps the setup
        // common.
        s.setResearched(0, TechTypes::Lurker_Aspect);
        s.place(0, UnitTypes::Zerg_Lair, {40, 40});
        // Overlords fly, so two may share a tile. They are there for their supply.
        s.place(0, UnitTypes::Zerg_Overlord, {5, 5});
        s.place(0, UnitTypes::Zerg_Overlord, {5, 5});
        // Each case has a single requirement, so the fixed tile cannot be taken twice.
        for (UnitType r : c.requirements) s.place(0, r, {20, 20});
        ArenaUnit& unit = s.placeAt(0, c.from, {300, 300});
        s.as(0);
        ASSERT_TRUE(unit.morph(c.to));
        s.step();
        // The intermediate type depends on the target: an egg on the ground for the Lurker and a
        // cocoon for the two flyers. The build type tells which unit will come out.
        EXPECT_EQ(unit.getType(), c.to == UnitTypes::Zerg_Lurker ? UnitTypes::Zerg_Lurker_Egg : UnitTypes::Zerg_Cocoon);
        EXPECT_EQ(unit.getBuildType(), c.to);
        s.step(c.to.buildTime());
        EXPECT_EQ(unit.getType(), c.to);
        EXPECT_TRUE(unit.isCompleted());
    }
}

TEST(Production, two_high_templar_merge_into_an_archon)
{
    Scenario s(64, 64);
    s.setRace(0, Races::Protoss);
    ArenaUnit& a = s.placeAt(0, UnitTypes::Protoss_High_Templar, {300, 300});
    ArenaUnit& b = s.placeAt(0, UnitTypes::Protoss_High_Templar, {400, 300});
    s.refresh();
    s.as(0);
    ASSERT_TRUE(a.useTech(TechTypes::Archon_Warp, &b));
    // The command goes to one templar, but both must take up the order so that they walk towards
    // each other across the 100 pixels between them.
    s.step(3);
    EXPECT_EQ(a.getOrder(), Orders::ArchonWarp);
    EXPECT_EQ(b.getOrder(), Orders::ArchonWarp);
    s.step(40);
    // The commanded templar becomes the archon and the other one leaves the game. Neither counts
    // as dead, since the merge used them up.
    EXPECT_EQ(a.getType(), UnitTypes::Protoss_Archon);
    EXPECT_FALSE(a.isCompleted());
    EXPECT_FALSE(b.exists());
    EXPECT_EQ(s.world().player(0).deadUnitCount(UnitTypes::Protoss_High_Templar), 0);
    // The archon exists from the moment of the merge but is incomplete for its build time; its
    // shields must be full at the end.
    s.step(UnitTypes::Protoss_Archon.buildTime());
    EXPECT_TRUE(a.isCompleted());
    EXPECT_EQ(a.getShields(), UnitTypes::Protoss_Archon.maxShields());
}

TEST(Production, an_addon_attaches_to_its_host)
{
    Scenario s(64, 64);
    s.place(0, UnitTypes::Terran_Command_Center, {30, 30});
    s.place(0, UnitTypes::Terran_Barracks, {30, 40});
    ArenaUnit& factory = s.place(0, UnitTypes::Terran_Factory, {10, 10});
    s.setMinerals(0, 1000);
    s.setGas(0, 1000);
    s.refresh();
    Game& game = s.as(0);
    ASSERT_TRUE(factory.buildAddon(UnitTypes::Terran_Machine_Shop));
    s.step();
    Unit shop = factory.getAddon();
    ASSERT_NE(shop, nullptr);
    // The addon's place follows from the host's: four tiles right and one down from (10, 10).
    EXPECT_EQ(shop->getTilePosition(), TilePosition(14, 11));
    EXPECT_TRUE(shop->isBeingConstructed());
    EXPECT_TRUE(shop->isConstructing());
    // The host carries the build order itself and is idle again only when the addon is done.
    EXPECT_EQ(factory.getOrder(), Orders::BuildAddon);
    EXPECT_EQ(game.self()->minerals(), 1000 - UnitTypes::Terran_Machine_Shop.mineralPrice());
    // An unfinished shop does not unlock the tank, although the factory is already linked to it.
    // The same question is answered with true once the shop completes.
    EXPECT_FALSE(game.canMake(UnitTypes::Terran_Siege_Tank_Tank_Mode, &factory));
    s.step(UnitTypes::Terran_Machine_Shop.buildTime());
    EXPECT_TRUE(shop->isCompleted());
    EXPECT_EQ(factory.getAddon(), shop);
    EXPECT_TRUE(factory.isIdle());
    EXPECT_TRUE(game.canMake(UnitTypes::Terran_Siege_Tank_Tank_Mode, &factory));
}

// Whether a building can take an addon depends on the building alone, not on money or
// requirements: a free Command Center without money still can, which keeps a Comsat Station
// waiting for money rather than dropped for want of a producer.
TEST(Production, a_building_can_take_an_addon_unless_lifted_busy_unfinished_or_already_fitted)
{
    struct Case
    {
        const char* name;
        // The lambdas spell out their reference return type. Without it they would return a copy,
        // and the reference handed on would not be the unit in the scenario.
        std::function<ArenaUnit&(Scenario&)> make;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"free, no money", [](Scenario& s) -> ArenaUnit& { return s.place(0, UnitTypes::Terran_Command_Center, {10, 10}); }, true},
        {"unfinished", [](Scenario& s) -> ArenaUnit& { return s.place(0, UnitTypes::Terran_Command_Center, {10, 10}, false); }, false},
        {"lifted",
         [](Scenario& s) -> ArenaUnit& {
             ArenaUnit& cc = s.place(0, UnitTypes::Terran_Command_Center, {10, 10});
             s.world().setLifted(cc, true);
             return cc;
         },
         false},
        {"training",
         [](Scenario& s) -> ArenaUnit& {
             ArenaUnit& cc = s.place(0, UnitTypes::Terran_Command_Center, {10, 10});
             // Exactly the price of one SCV. The step below is needed because the building is not
             // busy until the command is carried out.
             s.setMinerals(0, 50);
             s.as(0);
             EXPECT_TRUE(cc.train(UnitTypes::Terran_SCV));
             s.step();
             return cc;
         },
         false},
        {"fitted",
         [](Scenario& s) -> ArenaUnit& {
             ArenaUnit& factory = s.place(0, UnitTypes::Terran_Factory, {10, 10});
             s.setMinerals(0, 1000);
             s.setGas(0, 1000);
             s.refresh();
             s.as(0);
             EXPECT_TRUE(factory.buildAddon(UnitTypes::Terran_Machine_Shop));
             // After one step the addon is under construction and already attached, so the host
             // counts as fitted before the shop is finished.
             s.step();
             return factory;
         },
         false},
        {"cannot take one", [](Scenario& s) -> ArenaUnit& { return s.place(0, UnitTypes::Terran_Barracks, {10, 10}); }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Scenario s(64, 64);
        ArenaUnit& building = c.make(s);
        // The minerals are cleared after the setup, which may have needed them, so the answer for
        // the free building cannot come from having money.
        s.setMinerals(0, 0);
        s.refresh();
        s.as(0);
        EXPECT_EQ(building.canBuildAddon(), c.expected);
    }
}

TEST(Production, a_research_and_an_upgrade_finish_and_show_in_the_players_state)
{
    Scenario s(64, 64);
    s.place(0, UnitTypes::Terran_Command_Center, {30, 30});
    s.place(0, UnitTypes::Terran_Barracks, {30, 40});
    ArenaUnit& academy = s.place(0, UnitTypes::Terran_Academy, {10, 10});
    ArenaUnit& bay = s.place(0, UnitTypes::Terran_Engineering_Bay, {10, 20});
    s.setMinerals(0, 1000);
    s.setGas(0, 1000);
    Game& game = s.as(0);
    const TechType stim = TechTypes::Stim_Packs;
    const UpgradeType weapons = UpgradeTypes::Terran_Infantry_Weapons;
    ASSERT_TRUE(academy.research(stim));
    ASSERT_TRUE(bay.upgrade(weapons));
    s.step();
    // Both buildings start in the same frame and are paid together. The argument 1 asks for the
    // price of the first level.
    EXPECT_EQ(game.self()->minerals(), 1000 - stim.mineralPrice() - weapons.mineralPrice(1));
    EXPECT_TRUE(game.self()->isResearching(stim));
    EXPECT_TRUE(game.self()->isUpgrading(weapons));
    EXPECT_EQ(academy.getOrder(), Orders::ResearchTech);
    EXPECT_EQ(academy.getTech(), stim);
    EXPECT_EQ(academy.getRemainingResearchTime(), stim.researchTime());
    EXPECT_EQ(bay.getRemainingUpgradeTime(), weapons.upgradeTime(1));
    // Research in progress already rules out a second start, even though the technology is not yet
    // known.
    EXPECT_FALSE(game.canResearch(stim, &academy, true));
    s.step(stim.researchTime());
    EXPECT_TRUE(game.self()->hasResearched(stim));
    EXPECT_FALSE(academy.isResearching());
    EXPECT_TRUE(academy.isIdle());
    // The upgrade takes longer than the research and has been running beside it. Subtracting the
    // frames already played leaves it one frame short, so the level is still 0.
    s.step(weapons.upgradeTime(1) - stim.researchTime() - 1);
    EXPECT_EQ(game.self()->getUpgradeLevel(weapons), 0);
    s.step();
    EXPECT_EQ(game.self()->getUpgradeLevel(weapons), 1);
    EXPECT_FALSE(bay.isUpgrading());
}

TEST(Production, a_protoss_building_without_power_halts_its_training)
{
    Scenario s(64, 64);
    s.setRace(0, Races::Protoss);
    s.place(0, UnitTypes::Protoss_Nexus, {30, 30});
    // The pylon stands directly above the Gateway and is its sole source of power.
    ArenaUnit& pylon = s.place(0, UnitTypes::Protoss_Pylon, {10, 8});
    ArenaUnit& gateway = s.place(0, UnitTypes::Protoss_Gateway, {10, 10});
    s.setMinerals(0, 100);
    s.as(0);
    ASSERT_TRUE(gateway.isPowered());
    ASSERT_TRUE(gateway.train(UnitTypes::Protoss_Zealot));
    // One frame starts the Zealot and ten count down, which leaves its build time minus 10.
    s.step(11);
    const int left = gateway.getRemainingTrainTime();
    EXPECT_EQ(left, UnitTypes::Protoss_Zealot.buildTime() - 10);
    s.kill(pylon);
    // Without power the remaining time stands still for all 20 frames; the training is paused and
    // not dropped.
    s.step(20);
    EXPECT_FALSE(gateway.isPowered());
    EXPECT_EQ(gateway.getRemainingTrainTime(), left);
}
}
