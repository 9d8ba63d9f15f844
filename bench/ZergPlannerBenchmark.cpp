// The cost of one frame of the Zerg planner in a busy middle game: four hatcheries, 40 drones, a
// pool, den, lair and spire, 60 army units, and 80 enemy units and buildings remembered near our
// main. Each iteration is one frame on which the planner both patches the queue (the snapshot,
// useless items, crises, the review of the frame and overlords) and writes a fresh plan (the
// assessment and the plan), as on a frame whose queue ran dry; only the planner is timed, not the
// arena's step or the other managers. Run from the project root, where the maps are.
#include "ZergPlannerGame.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
using namespace BWAPI;

void BM_ZergPlannerFrame(benchmark::State& state)
{
    ZergPlannerGame game(Races::Terran);
    ProductionManager::Instance().leaveBook();
    game.add(UnitTypes::Zerg_Hatchery, 3);
    game.add(UnitTypes::Zerg_Drone, 36);
    for (UnitType type : {UnitTypes::Zerg_Spawning_Pool, UnitTypes::Zerg_Hydralisk_Den, UnitTypes::Zerg_Lair,
                          UnitTypes::Zerg_Spire})
        game.add(type);
    game.extractor();
    game.add(UnitTypes::Zerg_Overlord, 8);
    game.add(UnitTypes::Zerg_Zergling, 40);
    game.add(UnitTypes::Zerg_Hydralisk, 20);
    game.enemySeen(UnitTypes::Terran_Marine, 60);
    game.enemySeen(UnitTypes::Terran_Siege_Tank_Tank_Mode, 10);
    game.enemySeen(UnitTypes::Terran_Bunker, 6);
    game.enemySeen(UnitTypes::Terran_Missile_Turret, 4);
    game.scenario().setMinerals(0, 2000);
    game.scenario().setGas(0, 800);

    StrategyZoveZerg& zerg = ZergPlannerGame::zerg();
    BuildOrderQueue queue;
    std::size_t planned = 0;
    for (auto _ : state)
    {
        game.run(1);
        const auto begin = std::chrono::steady_clock::now();
        zerg.patchQueue(queue);
        const BuildOrder& plan = zerg.planAhead();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        planned += plan.size();
        queue.clear();
        for (const MacroAct& act : plan.items()) queue.pushBottom(act);
    }
    state.counters["items per plan"] = double(planned) / double(state.iterations());
    state.counters["enemy records"] = double(InformationManager::Instance().findUnitRecord(Broodwar->enemy()).size());
}
BENCHMARK(BM_ZergPlannerFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);
}

BENCHMARK_MAIN();
