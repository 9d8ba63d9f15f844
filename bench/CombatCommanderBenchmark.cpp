// The cost of one frame of the combat commander with its squads: 60 Probes and 80 Zealots and
// Dragoons of ours against 40 Zerglings and 10 Mutalisks in our main and natural, on the shipped
// 128 x 128 map, so that both base-defence squads are staffed from the attack squad and the worker
// pull is weighed every pass. Each iteration is one frame; only the commander's update (the
// membership passes, bunkers, scans, cancellations and every squad's own update) is timed. The
// enemies are healed every frame so that the fight does not end. Run from the project root, where
// the maps are.
#include "ArenaGameDriver.h"
#include "CombatCommander.h"
#include "Config.h"
#include "InformationManager.h"
#include "MapGrid.h"
#include "UnitUtil.h"
#include "WorkerManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace
{
using namespace BWAPI;

void BM_CombatCommanderFrame(benchmark::State& state)
{
    Config::Micro::WorkersDefendRush = true;
    ArenaGameDriver::Driver driver("maps/(4)Hollowmere.txt");
    driver.scenario.setRace(0, Races::Protoss);
    driver.scenario.setRace(1, Races::Zerg);
    driver.startAt({7, 7}, {117, 118});
    driver.scenario.place(0, UnitTypes::Protoss_Nexus, {34, 6});
    for (int i = 4; i < 60; ++i)
        driver.scenario.placeAt(0, UnitTypes::Protoss_Probe, Position(8 * 32 + 24 * (i % 10), 12 * 32 + 24 * (i / 10)));
    for (int i = 0; i < 80; ++i)
        driver.scenario.placeAt(0, i % 2 ? UnitTypes::Protoss_Dragoon : UnitTypes::Protoss_Zealot,
                                Position(500 + 28 * (i % 10), 300 + 28 * (i / 10)));
    std::vector<Arena::ArenaUnit*> enemies;
    for (int i = 0; i < 40; ++i)
        enemies.push_back(&driver.scenario.placeAt(1, UnitTypes::Zerg_Zergling,
                                                   i % 2 ? Position(300 + 20 * (i % 8), 600) : Position(1150 + 20 * (i % 8), 420)));
    for (int i = 0; i < 10; ++i)
        enemies.push_back(&driver.scenario.placeAt(1, UnitTypes::Zerg_Mutalisk, Position(700 + 30 * i, 700)));
    driver.frame();

    CombatCommander& commander = CombatCommander::Instance();
    InformationManager& info = InformationManager::Instance();
    for (auto _ : state)
    {
        for (Arena::ArenaUnit* e : enemies) e->state().hitPoints = e->getType().maxHitPoints();
        driver.advance();
        driver.deliverEvents();
        info.updateUnitRecords();
        info.updateBaseKnowledge();
        MapGrid::Instance().update();
        WorkerManager::Instance().update();
        Unitset combatUnits;
        for (Unit unit : Broodwar->self()->getUnits())
            if (UnitUtil::IsUsableUnit(unit) && (unit->getType().isWorker() || UnitUtil::IsFightingUnit(unit)))
                combatUnits.insert(unit);

        const auto begin = std::chrono::steady_clock::now();
        commander.update(combatUnits);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    }
    int defenders = 0;
    for (const auto& [name, squad] : commander.squadData().getSquads())
        if (name.rfind("Base Defense", 0) == 0) defenders += int(squad.getUnits().size());
    state.counters["defenders"] = defenders;
    state.counters["ours"] = double(Broodwar->self()->getUnits().size());
}
BENCHMARK(BM_CombatCommanderFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(400);
}

BENCHMARK_MAIN();
