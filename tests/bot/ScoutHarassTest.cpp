// The scout inside the enemy main: it harasses an enemy worker only below 800 pixels, and a scout
// that loses hit points flees along the ring for as long as it is attacked or an enemy worker is
// near, then goes back to its round. A scout sent only to find the enemy main comes back once it is found.
#include "Config.h"
#include "EconomyGame.h"
#include "MapTools.h"
#include "ScoutManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace BWAPI;
using namespace EconomyMap;

namespace
{
// The enemy's command center and a spot by its geyser, on the far corner's start.
const Position EnemyDepot = Position(Away) + Position(64, 48);
const Position ByTheGeyser{3700, 3950};
// Right of the depot, with 800 pixels of the main to its left.
const Position ByTheMinerals{3920, 3660};
const Position Up{0, -1};
const Position Left{-1, 0};

// Our scout, taken by the scout manager next to the enemy's depot, so that the enemy main is known
// and the ring is built; the enemy's own workers are gone, so that only the ones a test places
// are in sight.
struct ScoutInside
{
    EconomyGame game{Hollowmere, Races::Terran, Home, Away};
    Arena::ArenaUnit* scout = nullptr;

    // `setUp` runs on the game before the scout is placed; `frames` are played after it is taken.
    explicit ScoutInside(const std::function<void(EconomyGame&)>& setUp = {}, int frames = 2)
    {
        if (setUp) setUp(game);
        game.loop = [] {
            EconomyGame::economySteps();
            ScoutManager::Instance().update();
        };
        game.removeEnemyWorkers();
        scout = &game.scenario().placeAt(0, UnitTypes::Terran_SCV, EnemyDepot + Position(-150, -150));
        // Our depots by their geyser and minerals keep the workers placed there in sight at any
        // distance from the scout.
        game.scenario().place(0, UnitTypes::Terran_Supply_Depot, TilePosition(110, 121));
        game.scenario().place(0, UnitTypes::Terran_Supply_Depot, TilePosition(118, 114));
        game.start();
        ScoutManager::Instance().takeScoutWorker(unit(scout));
        game.run(frames);
    }
    static Unit unit(Arena::ArenaUnit* u) { return u; }
    const std::string& state() { return ScoutManager::Instance().getScoutState(); }
    // The scout moved straight away from the unit along (dx, dy), at exactly this distance from it.
    void putScout(Arena::ArenaUnit& other, int distance, Position direction)
    {
        const Position base = other.state().position;
        game.scenario().teleport(*scout, base + direction * 900);
        game.scenario().refresh();
        const int measured = unit(scout)->getDistance(unit(&other));
        game.scenario().teleport(*scout, base + direction * (900 - measured + distance));
        game.scenario().refresh();
        ASSERT_EQ(unit(scout)->getDistance(unit(&other)), distance);
    }
};

struct HarassRange : ::testing::TestWithParam<std::pair<int, const char*>>
{
};
}

TEST_P(HarassRange, an_enemy_worker_is_harassed_only_below_800)
{
    Config::Strategy::ScoutHarassEnemy = true;
    ScoutInside s;
    ASSERT_NE(InformationManager::Instance().getEnemyMainBase(), nullptr);
    Arena::ArenaUnit& worker = s.game.scenario().placeAt(1, UnitTypes::Terran_SCV, ByTheMinerals);
    s.putScout(worker, GetParam().first, Left);
    const Position main = InformationManager::Instance().getEnemyMainBase()->getPosition();
    ASSERT_LE(MapTools::Instance().groundTileDistance(s.scout->state().position, main), 30)
        << s.scout->state().position << " " << worker.state().position;
    s.game.frame();
    EXPECT_EQ(s.state(), GetParam().second) << GetParam().first;
}

INSTANTIATE_TEST_SUITE_P(AtTheEdge, HarassRange,
                         ::testing::Values(std::pair{799, "Harass enemy worker"}, std::pair{800, "Following perimeter"}),
                         [](const auto& p) { return "at_" + std::to_string(p.param.first); });

TEST(HarassRange, harassing_is_off_without_the_setting)
{
    Config::Strategy::ScoutHarassEnemy = false;
    ScoutInside s;
    Arena::ArenaUnit& worker = s.game.scenario().placeAt(1, UnitTypes::Terran_SCV, ByTheGeyser);
    s.putScout(worker, 400, Up);
    s.game.frame();
    EXPECT_EQ(s.state(), "Following perimeter");
}

TEST(ScoutFlight, a_hurt_scout_flees_while_an_enemy_worker_is_near_then_goes_back_to_its_round)
{
    Config::Strategy::ScoutHarassEnemy = false;
    ScoutInside s;
    Arena::ArenaUnit& worker = s.game.scenario().placeAt(1, UnitTypes::Terran_SCV, ByTheGeyser);
    s.putScout(worker, 100, Up);
    s.game.run(1);
    // A worker near an unhurt scout is no reason to flee.
    EXPECT_EQ(s.state(), "Following perimeter");
    s.scout->state().hitPoints -= 1;
    s.game.run(1);
    EXPECT_EQ(s.state(), "Under attack inside, fleeing");
    s.game.run(3);
    ASSERT_LT(ScoutInside::unit(s.scout)->getDistance(ScoutInside::unit(&worker)), 300);
    EXPECT_EQ(s.state(), "Under attack inside, fleeing");
    s.game.scenario().kill(worker);
    s.game.run(1);
    EXPECT_EQ(s.state(), "Following perimeter");
}

TEST(ScoutLocation, the_scout_goes_back_to_the_workers_on_the_frame_the_enemy_main_is_found)
{
    ScoutManager::Instance().setScoutLocationOnly(true);
    ScoutInside s({}, 1);
    ASSERT_NE(InformationManager::Instance().getEnemyMainBase(), nullptr);
    EXPECT_EQ(ScoutManager::Instance().getScout(), nullptr);
    EXPECT_FALSE(s.game.roster().hasJob(ScoutInside::unit(s.scout), WorkerRoster::Job::Scout));
}
