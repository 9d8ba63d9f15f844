// Playouts per second of the combat simulator: two no-overkill players fight mixed armies of
// equal size to the end, as the bot's attack-or-regroup decision does. The "Time" and "CPU"
// columns are microseconds per playout. After the table a checksum of every army size's score and
// turns shows whether a build answers as another did.
#include <simulation/Enumerations.h>
#include <simulation/GameState.h>
#include <simulation/Player.h>
#include <simulation/Playout.h>
#include <simulation/Tables.h>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
using namespace BWAPI;

// Two armies of `perSide` units in facing blocks, each cycling through a mix of the three races'
// ground and air units.
Clashmere::GameState mixedFight(int perSide)
{
    const UnitType armies[2][6] = {
        {UnitTypes::Terran_Marine, UnitTypes::Protoss_Zealot, UnitTypes::Terran_Siege_Tank_Tank_Mode,
         UnitTypes::Protoss_Dragoon, UnitTypes::Terran_Vulture, UnitTypes::Zerg_Mutalisk},
        {UnitTypes::Zerg_Zergling, UnitTypes::Zerg_Hydralisk, UnitTypes::Terran_Goliath, UnitTypes::Terran_Firebat,
         UnitTypes::Zerg_Lurker, UnitTypes::Protoss_Archon}};
    const int frame = 1000;
    Clashmere::GameState state;
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < perSide; ++i)
        {
            const UnitType type = armies[side][i % 6];
            const int x = side == 0 ? 400 - 24 * (i % 10) : 700 + 24 * (i % 10);
            const Position at(x, 200 + 24 * (i / 10));
            const auto hp = std::int16_t(type.maxHitPoints() + type.maxShields());
            state.addUnit(Clashmere::Unit(type, at, 0, std::uint8_t(side), hp, 0, frame, frame));
        }
    return state;
}

const int armySizes[] = {8, 20, 50, 100};

struct Answer
{
    int score = 0;
    int turns = 0;
};

// Out of line, so that callgrind can count it alone (see main).
[[gnu::noinline]] Answer playOnce(const Clashmere::GameState& initial)
{
    const auto one = Clashmere::makePlayer(0, Clashmere::PlayerModels::NOKDPS);
    const auto two = Clashmere::makePlayer(1, Clashmere::PlayerModels::NOKDPS);
    Clashmere::Playout playout(initial, one, two, 2000);
    playout.play();
    return {playout.state().eval(0, Clashmere::EvaluationMethods::LTD2, 0, 0)._value, playout.turnsPlayed()};
}

// FNV-1a over each army size's score and turns.
std::uint64_t answersChecksum()
{
    std::uint64_t value = 14695981039346656037ull;
    for (const int size : armySizes)
    {
        const Answer answer = playOnce(mixedFight(size));
        for (const int word : {size, answer.score, answer.turns})
            for (int byte = 0; byte < 4; ++byte)
            {
                value ^= (std::uint32_t(word) >> (8 * byte)) & 0xff;
                value *= 1099511628211ull;
            }
    }
    return value;
}

void BM_NOKDPSPlayout(benchmark::State& run)
{
    const Clashmere::GameState initial = mixedFight(int(run.range(0)));
    const auto one = Clashmere::makePlayer(0, Clashmere::PlayerModels::NOKDPS);
    const auto two = Clashmere::makePlayer(1, Clashmere::PlayerModels::NOKDPS);

    long long turns = 0;
    int score = 0;
    for (auto _ : run)
    {
        Clashmere::Playout playout(initial, one, two, 2000);
        playout.play();
        turns += playout.turnsPlayed();
        score = playout.state().eval(0, Clashmere::EvaluationMethods::LTD2, 0, 0)._value;
        benchmark::DoNotOptimize(score);
    }
    run.SetItemsProcessed(run.iterations());
    run.counters["playouts/s"] = benchmark::Counter(double(run.iterations()), benchmark::Counter::kIsRate);
    run.counters["turns"] = double(turns) / double(run.iterations());
    run.counters["score"] = score;
}
BENCHMARK(BM_NOKDPSPlayout)->Arg(armySizes[0])->Arg(armySizes[1])->Arg(armySizes[2])->Arg(armySizes[3])
    ->Unit(benchmark::kMicrosecond);
}

// clashmere_bench --once N plays one playout of N against N and prints its answer, so that
// valgrind --tool=callgrind --toggle-collect='*playOnce*' counts the instructions of one playout.
int main(int argc, char** argv)
{
    Clashmere::initTables();
    if (argc == 3 && std::strcmp(argv[1], "--once") == 0)
    {
        const int size = std::atoi(argv[2]);
        if (size < 1 || size > Clashmere::Constants::Max_Units)
        {
            std::fprintf(stderr, "clashmere_bench: --once takes an army size from 1 to %d\n", Clashmere::Constants::Max_Units);
            return 2;
        }
        const Answer answer = playOnce(mixedFight(size));
        std::printf("%dv%d: score %d, turns %d\n", size, size, answer.score, answer.turns);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("Answers checksum: %016llx\n", static_cast<unsigned long long>(answersChecksum()));
    return 0;
}
