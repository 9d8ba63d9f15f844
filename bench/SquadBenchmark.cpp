// The cost of one frame of a squad in a large fight: 120 of our Zealots and Dragoons under an
// Attack order against 120 Zerglings and Hydralisks on an open 128 x 128 grid. Each iteration is
// one frame (the sides meet after some 100 frames); only the squads' update is timed (gathering
// targets, choosing one for every unit by priority and score, and commanding), not the arena's
// step or the map grid. The counter slowest_us is the slowest frame.
#include "ArenaGameDriver.h"
#include "MapGrid.h"
#include "SquadData.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace
{
using namespace BWAPI;

constexpr int PerType = 60;

void BM_SquadInAFight(benchmark::State& state)
{
    ArenaGameDriver::Driver driver{Arena::Map(128, 128)};
    driver.scenario.setRace(0, Races::Protoss);
    driver.scenario.setRace(1, Races::Zerg);
    driver.analyze();

    SquadData squads;
    squads.addSquad(Squad("MainAttack", SquadDirective(SquadDirectiveType::Attack, {2400, 2000}, 800, "Attack"), 2));
    Squad& army = squads.getSquad("MainAttack");
    for (int i = 0; i < PerType; ++i)
    {
        const Position row(1200 + 30 * (i % 10), 1700 + 30 * (i / 10));
        army.addUnit(&driver.scenario.placeAt(0, UnitTypes::Protoss_Zealot, row));
        army.addUnit(&driver.scenario.placeAt(0, UnitTypes::Protoss_Dragoon, row + Position(-330, 0)));
        driver.scenario.placeAt(1, UnitTypes::Zerg_Zergling, row + Position(900, 0));
        driver.scenario.placeAt(1, UnitTypes::Zerg_Hydralisk, row + Position(1230, 0));
    }

    double slowest = 0;
    for (auto _ : state)
    {
        driver.advance();
        driver.deliverEvents();
        MapGrid::Instance().update();

        const auto begin = std::chrono::steady_clock::now();
        squads.update();
        const auto end = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(end - begin).count();
        slowest = std::max(slowest, seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["slowest_us"] = slowest * 1e6;
    state.counters["ours"] = double(army.getUnits().size());
    state.counters["theirs"] = double(Broodwar->enemy()->getUnits().size());
}
BENCHMARK(BM_SquadInAFight)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(600);
}

BENCHMARK_MAIN();
