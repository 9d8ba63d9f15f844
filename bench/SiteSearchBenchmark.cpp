// The cost of one frame's slice of a building site search that finds no room: a Gateway whose
// only Pylon has every tile it powers claimed, so that the search walks the whole 128 x 128 map
// (the host refusing each candidate for want of power), a frame's share of candidates at a time.
// Each iteration is one frame; only the search is timed. Run from the project root, where the
// maps are.
#include "ArenaGameDriver.h"
#include "Building.h"
#include "BuildingSiteFinder.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
using namespace BWAPI;

void BM_SiteSearchWithNoRoom(benchmark::State& state)
{
    ArenaGameDriver::Driver driver("maps/(4)Hollowmere.txt");
    driver.scenario.setRace(0, Races::Protoss);
    driver.scenario.setRace(1, Races::Zerg);
    driver.startAt({7, 7}, {117, 118});
    driver.scenario.place(0, UnitTypes::Protoss_Pylon, {14, 8});
    driver.frame();
    BuildingSiteFinder& finder = BuildingSiteFinder::Instance();
    finder.claimTiles(24, 20, 4, 0);
    Building gateway;
    gateway.type = UnitTypes::Protoss_Gateway;
    gateway.wantedTile = {7, 7};
    int passes = 0;
    for (auto _ : state)
    {
        driver.advance();   // a new frame, with its own share of candidates
        const auto begin = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(finder.findSiteNear(gateway, 1, true));
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        passes += gateway.siteSearchNext == 0 ? 1 : 0;
    }
    state.counters["passes"] = passes;   // whole searches of the map that found nothing
}
// One game's singletons per process: the benchmark runs once, with a fixed count of frames.
BENCHMARK(BM_SiteSearchWithNoRoom)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);
}

BENCHMARK_MAIN();
