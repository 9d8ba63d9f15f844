// The search library's build orders: counts beside the list, the race check, prerequisites first,
// replay and the completion frame, and fresh search results.
#include "SearchScenarios.h"
#include <search/source/BuildOrder.h>
#include <search/source/SearchResults.h>
#include <algorithm>

namespace
{
using namespace ZARN;
using SearchTest::A;
using BuildOrders = SearchTest::Tables;

// Comparing names instead of ids keeps a failed check readable and independent of the sort order
// of the tables.
std::vector<std::string> names(const BuildOrder& order)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < order.size(); ++i) out.push_back(order[i].getName());
    return out;
}

TEST_F(BuildOrders, CountsFollowAddsAndRemovals)
{
    BuildOrder order;
    EXPECT_EQ(order.getTypeCount(A("Terran_Marine")), 0) << "an empty order answers for any race";
    order.add(A("Protoss_Zealot"));
    order.add(A("Protoss_Zealot"));
    order.add(A("Protoss_Dragoon"));
    // The two removals take the Dragoon and then the second Zealot, which leaves one Zealot and a
    // Dragoon count of 0.
    order.removeLast();
    order.removeLast();
    EXPECT_EQ(order.getTypeCount(A("Protoss_Zealot")), 1);
    EXPECT_EQ(order.getTypeCount(A("Protoss_Dragoon")), 0);
    order.add(A("Protoss_Probe"), 3);
    // A negative amount adds nothing and takes nothing away: one Zealot, three Probes and this
    // call leave a size of 4.
    order.add(A("Protoss_Probe"), -2);
    EXPECT_EQ(order.size(), 4u);
    EXPECT_EQ(order.getTypeCount(A("Protoss_Probe")), 3);

    // Cleared, it holds nothing: no count is left over, and it takes another race.
    order.clear();
    EXPECT_TRUE(order.empty());
    order.add(A("Protoss_Probe"));
    EXPECT_EQ(order.getTypeCount(A("Protoss_Probe")), 1);
    order.clear();
    order.add(A("Terran_Marine"));
    EXPECT_EQ(order.getTypeCount(A("Terran_Marine")), 1);
}

TEST_F(BuildOrders, MixingRacesOrRemovingFromNothingFails)
{
    BuildOrder order;
    order.add(A("Protoss_Zealot"));
    EXPECT_FAILS_WITH(order.add(A("Terran_Marine")), "Cannot have a build order with multiple races");
    // Only an order that holds something refuses the question. An empty one has no race yet and
    // answers 0.
    EXPECT_FAILS_WITH(order.getTypeCount(A("Terran_Marine")), "Trying to get type count of a different race type");
    // The refused add must leave the order as it was, with the Zealot alone in it.
    EXPECT_EQ(order.size(), 1u);
    order.removeLast();
    EXPECT_FAILS_WITH(order.removeLast(), "Cannot remove from an empty build order");
    EXPECT_FAILS_WITH(order[0], "Build order index out of range: 0 of 0");
}

TEST_F(BuildOrders, PrerequisitesMoveInFront)
{
    BuildOrder order;
    // The Dragoon goes in before the buildings it needs, so the order is not legal until it is
    // sorted.
    for (const char* name : {"Protoss_Dragoon", "Protoss_Gateway", "Protoss_Cybernetics_Core"}) order.add(A(name));
    order.orderPrerequisitesFirst();
    EXPECT_EQ(names(order), (std::vector<std::string>{"Protoss_Gateway", "Protoss_Cybernetics_Core", "Protoss_Dragoon"}));
    // Sorting moves entries but must not add or drop any, so the counts stay the same.
    EXPECT_EQ(order.getTypeCount(A("Protoss_Dragoon")), 1);

    BuildOrder gas;
    for (const char* name : {"Terran_Vulture", "Terran_Factory", "Terran_Refinery", "Terran_Barracks"}) gas.add(A(name));
    gas.orderPrerequisitesFirst();
    const std::vector<std::string> n = names(gas);
    // Gives the position of a name in the sorted list. The Refinery and the Barracks do not depend
    // on each other, so only the pairs with a fixed order are compared and not the whole list.
    auto at = [&](const char* name) { return std::find(n.begin(), n.end(), name) - n.begin(); };
    EXPECT_LT(at("Terran_Refinery"), at("Terran_Factory"));
    EXPECT_LT(at("Terran_Barracks"), at("Terran_Factory"));
    EXPECT_LT(at("Terran_Factory"), at("Terran_Vulture"));
}

TEST_F(BuildOrders, ReplayAndCompletionFrame)
{
    const GameState start = SearchTest::gameStart(Races::Protoss);
    // With nothing to issue and nothing under way, the answer is the start frame, 0.
    EXPECT_EQ(BuildOrder().completionFrame(start), 0);
    const GameState busy = GameStateBuilder(Races::Protoss).underWay(A("Protoss_Probe"), 700).build();
    // An empty order still waits for what the state already has under way, here the Probe that
    // finishes at frame 700.
    EXPECT_EQ(BuildOrder().completionFrame(busy), 700);

    BuildOrder order;
    for (const char* name : {"Protoss_Probe", "Protoss_Probe", "Protoss_Pylon", "Protoss_Gateway", "Protoss_Zealot"})
        order.add(A(name));
    // The Zealot is issued last, at frame 2296, and takes 600 frames to train, so the whole order
    // is complete at frame 2896.
    EXPECT_EQ(order.completionFrame(start), 2296 + 600);   // the start frames of the state's own tests
    EXPECT_TRUE(start.getActionsPerformed().empty()) << "the given state is not changed";
    // applyTo changes the state it is given, so it works on a copy and start stays usable for the
    // checks below.
    GameState replayed = start;
    EXPECT_TRUE(order.applyTo(replayed));
    EXPECT_EQ(replayed.getActionsPerformed().size(), 5u);

    BuildOrder refused;
    refused.add(A("Protoss_Probe"));
    refused.add(A("Protoss_Dragoon"));   // no Cybernetics Core, no gas
    GameState partly = start;
    // applyTo reports an illegal action by returning false and does not undo the Probe issued
    // before it. A caller that needs the old state has to keep a copy.
    EXPECT_FALSE(refused.applyTo(partly));
    EXPECT_EQ(partly.getActionsPerformed().size(), 1u) << "the actions before the refused one stay issued";
    // completionFrame has no frame to give for an order that cannot be carried out in full, so it
    // fails with a message instead of returning a value.
    EXPECT_FAILS_WITH(refused.completionFrame(start), "Build order was not legal");
}

TEST_F(BuildOrders, PrintWritesTheIds)
{
    BuildOrder order;
    order.add(A("Protoss_Probe"));
    order.add(A("Protoss_Zealot"));
    // The capture has to start before print is called, and reading the captured text ends it.
    testing::internal::CaptureStdout();
    order.print();
    // A space follows each id, the last one included, and no line break is written.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              std::to_string(A("Protoss_Probe").ID()) + " " + std::to_string(A("Protoss_Zealot").ID()) + " ");
}

TEST_F(BuildOrders, FreshResultsHaveNothing)
{
    const SearchResults results;
    EXPECT_FALSE(results.solved || results.timedOut || results.solutionFound);
    EXPECT_TRUE(results.buildOrder.empty());
    EXPECT_EQ(results.upperBound, 0);
    EXPECT_EQ(results.nodesExpanded, 0u);
    // The final state of fresh results belongs to no race, which tells it apart from a state that
    // a search has filled in.
    EXPECT_EQ(results.finalState.getRace(), Races::None);
}
}
