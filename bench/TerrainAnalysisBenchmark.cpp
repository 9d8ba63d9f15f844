// Time to analyse the terrain of each shipped map and each recorded real map (from the project
// root; recordings that are absent are left out). The terrain is read once through the arena's
// host interface; each iteration runs the whole analysis on it.
#include "ArenaGame.h"
#include "MapLoader.h"
#include "MeleeStart.h"
#include <BWTA.h>
#include <benchmark/benchmark.h>
#include <filesystem>

namespace
{
BWTA::TerrainInput readTerrain(const std::string& path)
{
    Arena::World world(Arena::MapLoader::load(path));
    Arena::MeleeStart::placeNeutrals(world);
    world.markStartingUnits();
    Arena::ArenaGame game(world, 0);
    game.activate();
    BWTA::readMap();
    BWAPI::BroodwarPtr = nullptr;
    return BWTA::getTerrain();
}

void analyse(benchmark::State& state, const std::string& path)
{
    const BWTA::TerrainInput terrain = readTerrain(path);
    std::size_t bases = 0;
    for (auto _ : state)
    {
        const BWTA::TerrainAnalysis analysis(terrain);
        bases = analysis.getBaseLocations().size();
        benchmark::DoNotOptimize(bases);
    }
    state.counters["bases"] = double(bases);
}

const bool registered = [] {
    const char* maps[] = {"maps/(2)Saltmarsh.txt", "maps/(3)Thornfield.txt", "maps/(4)Hollowmere.txt",
                          "../shared/reference/real-maps/Destination", "../shared/reference/real-maps/Tau-Cross",
                          "../shared/reference/real-maps/Circuit-Breaker"};
    for (const char* path : maps)
        if (std::filesystem::exists(path))
            benchmark::RegisterBenchmark(std::filesystem::path(path).filename().c_str(), analyse, std::string(path))
                ->Unit(benchmark::kMillisecond);
    return true;
}();
}

BENCHMARK_MAIN();
