// Frames per second of the arena through a whole game: two built-in macro players (Protoss and
// Terran) expand, build their armies and fight on Hollowmere until one has no buildings left.
// Run from the project root, where the maps are. The modules' own time is included; it is small.
#include "MapLoader.h"
#include "Match.h"
#include "ScriptedOpponent.h"
#include <benchmark/benchmark.h>

namespace
{
using namespace Arena;
using namespace BWAPI;

void macroGame(benchmark::State& state)
{
    long long frames = 0;
    int units = 0;
    for (auto _ : state)
    {
        MatchSettings settings;
        settings.seed = 3;
        settings.frameLimit = 60000;
        settings.keepRecords = false;
        settings.sides = {MeleeStart::Side{"macro 1", Races::Protoss}, MeleeStart::Side{"macro 2", Races::Terran}};
        Match match(MapLoader::load("maps/(4)Hollowmere.txt"), settings);
        for (int side = 0; side < 2; ++side) match.attach(side, {{}, [] { return new ScriptedOpponent("macro"); }});
        const MatchResult result = match.run();
        frames += result.framesPlayed;
        units = int(match.world().units().size());
    }
    state.counters["frames_per_second"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
    state.counters["frames"] = double(frames) / double(state.iterations());
    state.counters["units_made"] = units;
}

BENCHMARK(macroGame)->Iterations(3)->Unit(benchmark::kMillisecond);
}

BENCHMARK_MAIN();
