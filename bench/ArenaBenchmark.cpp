// Frames per second of the arena's simulation in an economic game: two sides of 60 workers each,
// mining three bases (two refineries with three workers each) and training from four production
// buildings without pause, on a 128 x 128 map. Each iteration is one frame; the sides' orders go
// through the host interface every 24 frames.
#include "Scenario.h"
#include <benchmark/benchmark.h>

namespace
{
using namespace Arena;
using namespace BWAPI;

constexpr int Workers = 60;

// Start locations are added side by side, three for side 0 and then three for side 1, and setUp
// relies on that order when it looks up side * 3 + base.
Map economyMap()
{
    Map map(128, 128);
    for (int side = 0; side < 2; ++side)
        for (int base = 0; base < 3; ++base)
        {
            // Side 0 gets columns 12, 48 and 84 on row 20; side 1 gets 100, 64 and 28 on row 100.
            const int x = side == 0 ? 12 + 36 * base : 100 - 36 * base, y = side == 0 ? 20 : 100;
            map.addStartLocation({x, y});
            for (int i = 0; i < 8; ++i) map.addNeutral({UnitTypes::Resource_Mineral_Field, {x - 5, y - 3 + i}, 100000});
            map.addNeutral({UnitTypes::Resource_Vespene_Geyser, {x, y - 5}, 100000});
        }
    return map;
}

struct Side
{
    Race race;
    UnitType army;
};

void setUp(Scenario& s, int side, Race race)
{
    s.setRace(side, race);
    s.setMinerals(side, 1000000);
    s.setGas(side, 1000000);
    const Map& map = s.world().map();
    std::vector<ArenaUnit*> fields, refineries;
    // Row 64 splits the map: side 0's mineral fields lie on rows 17 to 24 and side 1's on rows 97
    // to 104, so each side collects 24. The neutrals must already be placed, or both lists stay
    // empty and the indexing below fails.
    for (ArenaUnit* u : s.world().units())
        if (u->state().type.isMineralField() && (u->state().position.y < 64 * 32) == (side == 0)) fields.push_back(u);
    for (int base = 0; base < 3; ++base)
    {
        const TilePosition start = map.startLocations()[std::size_t(side * 3 + base)];
        s.place(side, race.getResourceDepot(), start);
        // The one-row rectangle covers the geyser's top-left tile. The third base's geyser stays
        // neutral, which leaves two refineries.
        for (ArenaUnit* u : s.world().index().inRect({start.x, start.y - 5, start.x + 3, start.y - 4}))
            if (base < 2 && u->state().type == UnitTypes::Resource_Vespene_Geyser)
            {
                s.world().changeOwner(*u, side);
                s.world().morphUnit(*u, race.getRefinery());
                refineries.push_back(u);
            }
        // Production below the base and supply beside it.
        for (int i = 0; i < 2; ++i)
        {
            const UnitType producer = race == Races::Terran ? UnitTypes::Terran_Barracks : UnitTypes::Protoss_Gateway;
            s.place(side, producer, {start.x - 2 + 5 * i, start.y + 6});
            s.place(side, race.getSupplyProvider(), {start.x + 6, start.y - 2 + 2 * i});
            s.place(side, race.getSupplyProvider(), {start.x + 9, start.y - 2 + 2 * i});
        }
    }
    // Workers start just below the depots, 20 to a base. The first six alternate between the
    // refineries, three each; the other 54 cycle through the 24 fields, two or three to a field.
    for (int i = 0; i < Workers; ++i)
    {
        const TilePosition start = map.startLocations()[std::size_t(side * 3 + i % 3)];
        ArenaUnit& w = s.placeAt(side, race.getWorker(), {start.x * 32 + 64, (start.y + 4) * 32});
        ArenaUnit* target = i < 6 ? refineries[std::size_t(i % 2)] : fields[std::size_t(i % fields.size())];
        w.state().lastCommandFrame = 0;
        s.refresh();
        s.as(side);
        w.gather(target);
    }
}

// What a side orders every 24 frames: every idle producer trains its army unit.
void order(Scenario& s, int side, UnitType army)
{
    Game& game = s.as(side);
    // A queue shorter than two is topped up by one unit, so a producer has a next unit waiting
    // between order rounds. A refused order is simply tried again next round.
    for (Unit u : game.self()->getUnits())
        if (u->getType() == army.whatBuilds().first && u->isCompleted() && u->getTrainingQueue().size() < 2)
            u->train(army);
}

void economy(benchmark::State& state)
{
    Scenario s(economyMap());
    s.placeMapNeutrals();
    setUp(s, 0, Races::Terran);
    setUp(s, 1, Races::Protoss);
    s.world().record(0).setKeepHistory(false);
    s.world().record(1).setKeepHistory(false);
    for (auto _ : state)
    {
        if (s.world().frame() % 24 == 0)
        {
            order(s, 0, UnitTypes::Terran_Marine);
            order(s, 1, UnitTypes::Protoss_Zealot);
        }
        s.step();
    }
    int units = 0;
    // The list also holds dead units, hence the test; neutral resources count too.
    for (const ArenaUnit* u : s.world().units()) units += u->state().alive ? 1 : 0;
    state.counters["frames_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["units"] = units;
    state.counters["minerals_per_frame"] =
        double(s.world().player(0).mineralsGathered + s.world().player(1).mineralsGathered) / s.world().frame();
    state.counters["gas_per_frame"] =
        double(s.world().player(0).gasGathered + s.world().player(1).gasGathered) / s.world().frame();
}

// The count is fixed because armies grow as the game runs, so averages over different lengths
// would not compare.
BENCHMARK(economy)->Iterations(10000)->Unit(benchmark::kMicrosecond);
}

BENCHMARK_MAIN();
