// The cost of one frame of the worker and building managers: 60 SCVs mining three bases on the
// shipped 128 x 128 map while 20 planned buildings are kept in flight (finished ones replaced),
// so that site searches, walking builders and construction all take place. Each iteration is one
// frame; only the two managers' updates are timed, not the arena's step or the unit records.
// Run from the project root, where the maps are.
#include "ArenaGameDriver.h"
#include "BuildingManager.h"
#include "InformationManager.h"
#include "WorkerManager.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
using namespace BWAPI;

constexpr int Workers = 60;
constexpr int Tasks = 20;

void BM_WorkerAndBuildingManagers(benchmark::State& state)
{
    ArenaGameDriver::Driver driver("maps/(4)Hollowmere.txt");
    driver.scenario.setRace(0, Races::Terran);
    driver.scenario.setRace(1, Races::Zerg);
    driver.startAt({7, 7}, {117, 118});
    driver.scenario.place(0, UnitTypes::Terran_Command_Center, {34, 6});
    driver.scenario.place(0, UnitTypes::Terran_Command_Center, {7, 41});
    for (int i = 4; i < Workers; ++i)
        driver.scenario.placeAt(0, UnitTypes::Terran_SCV, Position(8 * 32 + 24 * (i % 10), 12 * 32 + 24 * (i / 10)));
    driver.scenario.setMinerals(0, 1000000);
    driver.frame();

    BuildingManager& buildings = BuildingManager::Instance();
    InformationManager& info = InformationManager::Instance();
    for (auto _ : state)
    {
        while (buildings.getTasks().size() < std::size_t(Tasks))
            buildings.addTask(MacroAct(buildings.getTasks().size() % 4 == 0 ? UnitTypes::Terran_Barracks
                                                                          : UnitTypes::Terran_Supply_Depot),
                              false, {7, 7});
        driver.advance();
        driver.deliverEvents();
        info.updateUnitRecords();
        info.updateBaseKnowledge();

        const auto begin = std::chrono::steady_clock::now();
        WorkerManager::Instance().update();
        buildings.update();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    }
    state.counters["workers"] = double(WorkerManager::Instance().roster().getWorkers().size());
    state.counters["tasks"] = double(buildings.getTasks().size());
    state.counters["built"] = double(Broodwar->self()->allUnitCount(UnitTypes::Terran_Supply_Depot) +
                                     Broodwar->self()->allUnitCount(UnitTypes::Terran_Barracks));
}
BENCHMARK(BM_WorkerAndBuildingManagers)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3000);
}

BENCHMARK_MAIN();
