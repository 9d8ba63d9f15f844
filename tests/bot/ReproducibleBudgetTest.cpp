// In a reproducible arena game the module's clock counts its readings, so a frame's budget buys
// the build-order search a fixed amount of work on every machine. That amount follows from the
// clock's step and from how often the search reads its clock: this test tells when the two have
// drifted apart (then ModuleStandIns::NanosecondsPerReading wants a new value).
#include "BotScenario.h"
#include "SearchGame.h"
#include "ZARNManager.h"

#include <ModuleStandIns.h>
#include <search/source/ActionTypeData.h>
#include <search/source/DFBB_BuildOrderSmartSearch.h>

#include <gtest/gtest.h>

using namespace BWAPI;

namespace
{
// The nodes that one slice of a frame's whole budget gives a search toward a large goal, started
// afresh on the game as it stands.
std::uint64_t nodesOfOneSlice()
{
    ZARN::DFBB_BuildOrderSmartSearch search(ZARN::Races::Protoss);
    search._initialState = ZARN::GameState(Broodwar, Broodwar->self(), {});
    search._goal = ZARNManager::Instance().toSearchGoal({{MacroAct(UnitTypes::Protoss_Zealot), 12},
                                                         {MacroAct(UnitTypes::Protoss_Dragoon), 12},
                                                         {MacroAct(UnitTypes::Protoss_Probe), 30}});
    search.setTimeLimit(ZARNManager::sliceLimitMs(35.0));
    search.search();
    EXPECT_FALSE(search.getResults().solved);
    return search.getResults().nodesExpanded;
}
}

TEST(ReproducibleBudget, a_frames_budget_buys_the_search_the_same_few_thousand_nodes_on_every_run)
{
    BotScenario game{Races::Protoss, Races::Terran};
    setUpSearchGame(game);

    const std::uint64_t nodes = nodesOfOneSlice();
    // About what 34 ms buy on a busy machine in real time; far fewer or far more means the clock's
    // step no longer stands for the search's work between two readings.
    EXPECT_GE(nodes, 1000u);
    EXPECT_LE(nodes, 5000u);
    EXPECT_EQ(nodesOfOneSlice(), nodes);
}
