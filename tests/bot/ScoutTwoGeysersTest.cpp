// The scout in an enemy main that has two geysers (a small map of two mains joined by a corridor,
// the enemy's with two geysers): a gas steal cannot be made there, so none is queued, and while
// it is still wanted the scout harasses nobody, not even a worker that is building.
#include "BuildingManager.h"
#include "Config.h"
#include "EconomyGame.h"
#include "ProductionManager.h"
#include "ScoutManager.h"

#include <BWTA.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace BWAPI;

namespace
{
const std::string TwoGeysers = "tests/bot/maps/two-geysers.map";
const TilePosition OurStart{6, 10};
const TilePosition EnemyStart{54, 10};
// By the enemy's depot, and by its lower geyser.
const Position ByTheDepot{1700, 260};
const Position ByTheLowerGeyser{1900, 600};

// Our scout, taken by the scout manager next to the enemy's depot, so that the enemy main is known
// and the ring is built; the enemy's own workers are gone, so that only the one a test places is
// in sight.
struct ScoutInTwoGeyserMain
{
    EconomyGame game{TwoGeysers, Races::Terran, OurStart, EnemyStart};
    Arena::ArenaUnit* scout = nullptr;
    Arena::ArenaUnit* enemyWorker = nullptr;
    bool enemyWorkerBuilds = false;   // kept at its building work

    ScoutInTwoGeyserMain()
    {
        game.loop = [this] {
            if (enemyWorker && enemyWorkerBuilds) enemyWorker->state().order = Orders::ConstructingBuilding;
            EconomyGame::economySteps();
            ScoutManager::Instance().update();
        };
        game.removeEnemyWorkers();
        scout = &game.scenario().placeAt(0, UnitTypes::Terran_SCV, ByTheDepot);
        // Our depot keeps a worker by the lower geyser in sight wherever the scout goes.
        game.scenario().place(0, UnitTypes::Terran_Supply_Depot, TilePosition(56, 19));
        game.start();
        ScoutManager::Instance().takeScoutWorker(scout);
    }

    void placeEnemyWorker(bool building)
    {
        enemyWorker = &game.scenario().placeAt(1, UnitTypes::Terran_SCV, ByTheLowerGeyser);
        enemyWorkerBuilds = building;
    }
    static Unit unit(Arena::ArenaUnit* u) { return u; }
    static const std::string& state() { return ScoutManager::Instance().getScoutState(); }
};

bool gasStealRequested()
{
    const auto& queue = ProductionManager::Instance().queue().queue;
    const auto& tasks = BuildingManager::Instance().getTasks();
    return std::any_of(queue.begin(), queue.end(), [](const ProductionQueueItem& i) { return i._gasSteal; }) ||
           std::any_of(tasks.begin(), tasks.end(), [](const Building& b) { return b.gasSteal; });
}
}

TEST(TwoGeysers, the_enemy_main_has_two_geysers_and_no_steal_is_queued_while_the_scout_goes_on_its_round)
{
    Config::Strategy::ScoutHarassEnemy = false;
    ScoutManager::Instance().setWantGasSteal(true);
    ScoutInTwoGeyserMain s;
    s.game.run(2);
    const BWTA::BaseLocation* enemyMain = InformationManager::Instance().getEnemyMainBase();
    ASSERT_NE(enemyMain, nullptr);
    ASSERT_EQ(enemyMain->getTilePosition(), EnemyStart);
    ASSERT_EQ(enemyMain->getGeysers().size(), 2u);
    ASSERT_FALSE(ScoutManager::Instance().getEnemyRegionVertices().empty());

    for (int i = 0; i < 48; ++i)
    {
        s.game.run(1);
        ASSERT_EQ(ScoutManager::Instance().getGasStealState(), "Not exactly 1 enemy geyser");
        ASSERT_FALSE(gasStealRequested());
    }
    EXPECT_EQ(s.state(), "Following perimeter");
    EXPECT_GT(s.scout->state().position.getDistance(ByTheDepot), 64) << "the scout is not held for the steal";
}

struct HarassCase
{
    const char* name;
    bool stealWanted;
    bool workerBuilding;
    const char* state;
};

struct TwoGeyserHarass : ::testing::TestWithParam<HarassCase>
{
};

// With two geysers only a building worker is a target; a steal that is wanted and can never be
// made keeps the scout off it from then on.
TEST_P(TwoGeyserHarass, only_a_building_worker_is_harassed_and_not_while_the_steal_is_wanted)
{
    const HarassCase& c = GetParam();
    Config::Strategy::ScoutHarassEnemy = true;
    ScoutManager::Instance().setWantGasSteal(c.stealWanted);
    ScoutInTwoGeyserMain s;
    s.placeEnemyWorker(c.workerBuilding);
    s.game.run(2);
    ASSERT_NE(InformationManager::Instance().getEnemyMainBase(), nullptr);
    ASSERT_TRUE(s.unit(s.enemyWorker)->isVisible());
    ASSERT_EQ(s.unit(s.enemyWorker)->isConstructing(), c.workerBuilding);
    for (int i = 0; i < 48; ++i)
    {
        s.game.run(1);
        ASSERT_LT(s.unit(s.scout)->getDistance(s.unit(s.enemyWorker)), 800);
        ASSERT_EQ(s.state(), c.state) << "frame " << Broodwar->getFrameCount();
    }
}

const HarassCase harassCases[] = {
    {"a_building_worker", false, true, "Harass enemy worker"},
    {"a_building_worker_while_the_steal_is_wanted", true, true, "Following perimeter"},
    {"a_worker_that_is_not_building", false, false, "Following perimeter"},
};

INSTANTIATE_TEST_SUITE_P(Cases, TwoGeyserHarass, ::testing::ValuesIn(harassCases),
                         [](const auto& p) { return std::string(p.param.name); });
