/*
 * Checks the production queue and the build orders that feed it, in an arena game that records
 * messages and drawings. Items enter at the top or the bottom and are taken from the top, which is
 * the back of the underlying container. Faulty use, such as taking from an empty queue, is seen
 * through failed-check reports in the game's messages. The arena's frame does not move on during a
 * test, so messages and drawings pile up from one call to the next.
 */
#include "BotScenario.h"
#include "BuildOrder.h"
#include "BuildOrderQueue.h"
#include "Config.h"

#include <gtest/gtest.h>

using namespace BWAPI;

namespace
{
// The game is declared before the queue, so it exists before the queue is built and is destroyed
// after it.
struct BuildOrderQueueTest : ::testing::Test
{
    BotScenario game;
    BuildOrderQueue queue;

    // Loads the items as an opening is loaded: the first item ends on top.
    void load(std::initializer_list<MacroAct> items)
    {
        // Clearing first lets one test load several queues in turn.
        queue.clear();
        for (const MacroAct& act : items)
        {
            queue.pushBottom(act);
        }
    }
    // The names from the top down.
    std::vector<std::string> order() const
    {
        std::vector<std::string> names;
        // Reads the container backwards, because its last element is the top of the queue.
        for (auto it = queue.queue.rbegin(); it != queue.queue.rend(); ++it) names.push_back(it->macroAct.getName());
        return names;
    }
    const std::vector<Arena::Drawing>& drawings()
    {
        return game.scenario.world().record(0).at(game.scenario.world().frame()).drawings;
    }
};
}

TEST_F(BuildOrderQueueTest, pushes_at_either_end_and_pops_from_the_top)
{
    load({UnitTypes::Zerg_Drone, UnitTypes::Zerg_Overlord, UnitTypes::Zerg_Spawning_Pool});
    queue.pushTop(UnitTypes::Zerg_Extractor);
    queue.pushBottom(UnitTypes::Zerg_Zergling);
    EXPECT_EQ(order(), (std::vector<std::string>{"Zerg_Extractor", "Zerg_Drone", "Zerg_Overlord", "Zerg_Spawning_Pool",
                                                 "Zerg_Zergling"}));
    EXPECT_EQ(queue.size(), 5);
    EXPECT_EQ(queue.topItem().macroAct.getUnitType(), UnitTypes::Zerg_Extractor);
    queue.popTop();
    EXPECT_EQ(queue.topItem().macroAct.getUnitType(), UnitTypes::Zerg_Drone);
    queue.clear();
    EXPECT_TRUE(queue.isEmpty());
    EXPECT_EQ(game.reportCount(), 0);
}

TEST_F(BuildOrderQueueTest, only_the_gas_steal_request_marks_its_item)
{
    queue.pushTop(UnitTypes::Zerg_Extractor, true);
    queue.pushTop(UnitTypes::Zerg_Drone);
    queue.pushBottom(UnitTypes::Zerg_Overlord);
    // Index 0 is the bottom: Overlord, then the gas-steal Extractor, then the Drone on top. The
    // mark must stay with its item when others are pushed at either end.
    EXPECT_FALSE(queue.queue[0]._gasSteal);
    EXPECT_TRUE(queue.queue[1]._gasSteal);
    EXPECT_FALSE(queue.queue[2]._gasSteal);
}

TEST_F(BuildOrderQueueTest, the_empty_queue_reports_when_taken_from_and_pops_nothing)
{
    // topItem returns a reference, so even an empty queue must have something to refer to: an item
    // of kind Empty, along with the report.
    const ProductionQueueItem& item = queue.topItem();
    EXPECT_TRUE(game.reported("taking from empty queue"));
    EXPECT_EQ(item.macroAct.getKind(), MacroActs::Empty);
    // Popping an empty queue must leave it empty and not run below zero.
    queue.popTop();
    EXPECT_TRUE(queue.isEmpty());
}

TEST_F(BuildOrderQueueTest, next_unit_type_skips_commands_only)
{
    load({MacroCommandType::Scout, UnitTypes::Zerg_Zergling, UnitTypes::Zerg_Drone});
    EXPECT_EQ(queue.nextUnitType(), UnitTypes::Zerg_Zergling);
    // An upgrade is not a command, so it ends the search: the answer is None although a Zergling
    // comes next.
    load({UpgradeTypes::Metabolic_Boost, UnitTypes::Zerg_Zergling});
    EXPECT_EQ(queue.nextUnitType(), UnitTypes::None);
    // The command is passed over, but the empty item after it stops the search before the
    // Zergling.
    load({MacroCommandType::Aggressive, MacroAct(), UnitTypes::Zerg_Zergling});
    EXPECT_EQ(queue.nextUnitType(), UnitTypes::None);
    load({MacroCommandType::Scout});
    EXPECT_EQ(queue.nextUnitType(), UnitTypes::None);
    queue.clear();
    EXPECT_EQ(queue.nextUnitType(), UnitTypes::None);
}

TEST_F(BuildOrderQueueTest, next_gas_price_looks_at_the_top_n_items)
{
    struct Case { int n; int gas; };
    load({UnitTypes::Zerg_Zergling, UnitTypes::Zerg_Lair, UnitTypes::Zerg_Spire});
    // The result is the first gas price above zero within the top n, not a sum or a maximum: with
    // n = 3 the Lair's 100 wins over the Spire's 150. An n beyond the queue's length is allowed.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 100}, Case{3, 100}, Case{50, 100}})
    {
        EXPECT_EQ(queue.nextGasPrice(c.n), c.gas) << c.n;
    }
    load({UnitTypes::Zerg_Zergling, MacroCommandType::Scout, UnitTypes::Zerg_Spire});
    // A command takes up one of the n places: two items reach just the Zergling and the command,
    // and the third is the Spire at 150.
    EXPECT_EQ(queue.nextGasPrice(2), 0);
    EXPECT_EQ(queue.nextGasPrice(3), 150);
}

TEST_F(BuildOrderQueueTest, counts_and_sums)
{
    load({UnitTypes::Zerg_Drone, UpgradeTypes::Metabolic_Boost, UnitTypes::Zerg_Drone, MacroCommandType::ExtractorTrick,
          UnitTypes::Zerg_Spire});
    EXPECT_EQ(queue.countUnit(UnitTypes::Zerg_Drone), 2);
    EXPECT_EQ(queue.countUnit(UnitTypes::Zerg_Zergling), 0);
    EXPECT_TRUE(queue.hasUnit(UnitTypes::Zerg_Spire));
    EXPECT_FALSE(queue.hasUnit(UnitTypes::Zerg_Lair));
    EXPECT_TRUE(queue.hasUpgrade(UpgradeTypes::Metabolic_Boost));
    EXPECT_FALSE(queue.hasUpgrade(UpgradeTypes::Adrenal_Glands));
    // Starting at -1 shows that sumPrices sets its outputs instead of adding to them. The second
    // call, which finds 500 and 250 there, tests the same.
    int minerals = -1, gas = -1;
    queue.sumPrices(minerals, gas);
    // The extractor trick is a command and still has a price: it is the second 100 in this sum and
    // the whole sum in the next load.
    EXPECT_EQ(minerals, 50 + 100 + 50 + 100 + 200);
    EXPECT_EQ(gas, 100 + 150);

    load({MacroCommandType::ExtractorTrick});
    queue.sumPrices(minerals, gas);
    EXPECT_EQ(minerals, 100);
    EXPECT_EQ(gas, 0);
    queue.clear();
    queue.sumPrices(minerals, gas);
    EXPECT_EQ(minerals, 0);
    EXPECT_EQ(gas, 0);
}

TEST_F(BuildOrderQueueTest, drawing_lists_twelve_items_colours_them_and_closes_with_the_rest)
{
    Config::Debug::DrawProductionInfo = true;
    queue.clear();
    // Fifteen items, three more than the twelve that are drawn, so the closing line must read "+3
    // more".
    const MacroAct items[] = {
        UnitTypes::Zerg_Drone,        UnitTypes::Zerg_Overlord,   UnitTypes::Zerg_Extractor, UnitTypes::Zerg_Spawning_Pool,
        UnitTypes::Zerg_Zergling,     UnitTypes::Zerg_Larva,      MacroCommandType::Scout,   UpgradeTypes::Metabolic_Boost,
        TechTypes::Lurker_Aspect,     UnitTypes::Terran_Refinery, UnitTypes::Protoss_Assimilator, UnitTypes::Zerg_Hydralisk,
        UnitTypes::Zerg_Drone,        UnitTypes::Zerg_Drone,      UnitTypes::Zerg_Drone,
    };
    for (const MacroAct& act : items) queue.pushBottom(act);
    queue.draw(100, false);

    struct Line { char colour; const char* text; };
    // The colour goes with the kind of item: the gas buildings of all three races share 30, and
    // the two fighting units share 8. Names lose their race prefix.
    const Line lines[] = {
        {31, "Drone"},          {3, "Overlord"},         {30, "Extractor"},          {17, "Spawning_Pool"},
        {8, "Zergling"},        {4, "Larva"},            {4, "go scout"},            {4, "Metabolic_Boost"},
        {4, "Lurker_Aspect"},   {30, "Refinery"},        {30, "Assimilator"},        {8, "Hydralisk"},
        {4, "+3 more [book]"},
    };
    // Stops the test on a wrong count, because the loop indexes the drawings by line number.
    ASSERT_EQ(drawings().size(), std::size(lines));
    for (std::size_t i = 0; i < std::size(lines); ++i)
    {
        const Arena::Drawing& d = drawings()[i];
        EXPECT_EQ(d.coordinates, CoordinateType::Screen) << i;
        EXPECT_EQ(d.x1, 30) << i;
        EXPECT_EQ(d.y1, 100 + 10 * int(i)) << i;
        EXPECT_EQ(d.text, std::string(" ") + lines[i].colour + lines[i].text) << i;
    }
}

TEST_F(BuildOrderQueueTest, drawing_closes_only_when_something_is_left_to_say)
{
    Config::Debug::DrawProductionInfo = true;
    load({UnitTypes::Protoss_Pylon});
    // With true as the second argument the "[book]" note is left out, and one item leaves no rest
    // to count, so there is no closing line.
    queue.draw(50, true);
    ASSERT_EQ(drawings().size(), 1u);
    EXPECT_EQ(drawings()[0].text, " \x03Pylon");

    queue.clear();
    queue.draw(50, false);
    // The frame is still the same, so the earlier Pylon line is counted too. The closing line
    // takes the first row, y = 50, because no item comes before it.
    ASSERT_EQ(drawings().size(), 2u);
    EXPECT_EQ(drawings()[1].y1, 50);
    EXPECT_EQ(drawings()[1].text, " \x04[book]");

    Config::Debug::DrawProductionInfo = false;
    load({UnitTypes::Protoss_Pylon});
    queue.draw(50, false);
    // Still two: with the switch off, neither the item nor the closing line is drawn.
    EXPECT_EQ(drawings().size(), 2u);
}

TEST_F(BuildOrderQueueTest, build_orders_report_items_of_another_race_and_keep_them)
{
    BuildOrder order(Races::Protoss);
    order.add(UnitTypes::Protoss_Probe);
    order.add(MacroCommandType::Scout);
    EXPECT_EQ(game.reportCount(), 0);
    // The report is a warning and no refusal: the Drone is still added as the third item, and the
    // order's race stays Protoss.
    order.add(UnitTypes::Zerg_Drone);
    EXPECT_TRUE(game.reported("Trying to add different Race MacroAct to build order"));
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[2].getUnitType(), UnitTypes::Zerg_Drone);
    EXPECT_EQ(order.getRace(), Races::Protoss);
}
