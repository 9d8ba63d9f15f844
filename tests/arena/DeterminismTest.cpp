#include <PerformanceCounter.h>
#include <RandomSource.h>
#include <Scenario.h>
#include <gtest/gtest.h>
#include <array>
#include <cstdint>

namespace
{
using namespace Arena;
using namespace BWAPI;

Map twoBases()
{
    Map map(64, 64);
    for (TilePosition start : {TilePosition{20, 12}, TilePosition{40, 44}})
    {
        map.addStartLocation(start);
        for (int y = start.y - 3; y < start.y + 5; ++y) map.addNeutral({UnitTypes::Resource_Mineral_Field, {start.x - 5, y}, 1500});
        map.addNeutral({UnitTypes::Resource_Vespene_Geyser, {start.x, start.y - 5}, 5000});
    }
    // A wall with a gap between the bases, for paths to bend around.
    for (int x = 0; x < 56; ++x) map.setTileWalkable(x, 30, false);
    return map;
}

std::uint64_t mix(std::uint64_t h, std::uint64_t v) { return (h ^ v) * 0x100000001B3ull; }

// A short script for one side: idle workers gather, the depot trains workers, and a supply
// building goes up now and then.
void playSide(ArenaGame& game)
{
    Player self = game.self();
    const UnitType supply = self->getRace().getSupplyProvider();
    for (Unit u : self->getUnits())
    {
        if (u->getType().isWorker() && u->isIdle())
        {
            Unit best = nullptr;
            for (Unit m : game.getMinerals())
                if (!best || u->getDistance(m) < u->getDistance(best)) best = m;
            if (best) u->gather(best);
        }
        if (u->getType().isResourceDepot() && !u->isTraining() && self->minerals() >= 50)
            u->train(self->getRace().getWorker());
    }
    if (game.getFrameCount() % 300 != 150 || self->minerals() < 100) return;
    const TilePosition start = self->getStartLocation();
    for (Unit u : self->getUnits())
        if (u->getType().isWorker() && u->isGatheringMinerals())
        {
            for (int dx = 6; dx < 14; dx += 3)
                if (game.canBuildHere({start.x + dx, start.y + 4}, supply, u) && u->build(supply, {start.x + dx, start.y + 4}))
                    return;
            return;
        }
}

struct Game
{
    std::vector<std::uint64_t> digests;   // what every unit and player looked like, frame by frame
    std::array<int, 2> gathered{}, units{};
};

// One game of the script on both sides.
Game play()
{
    Scenario s(twoBases());
    s.startMelee(Races::Terran, Races::Protoss, 7);
    Game game;
    std::vector<std::uint64_t>& digests = game.digests;
    for (int frame = 0; frame < 2000; ++frame)
    {
        for (int side = 0; side < 2; ++side) playSide(s.as(side));
        s.step();
        std::uint64_t h = 0xCBF29CE484222325ull;
        for (const ArenaUnit* u : s.world().units())
        {
            const UnitState& st = u->state();
            for (int v : {st.id, int(st.alive), st.type.getID(), st.position.x, st.position.y, st.order.getID(),
                          st.hitPoints, st.resources, int(st.completed)})
                h = mix(h, std::uint64_t(v));
        }
        for (int side = 0; side < 2; ++side)
            h = mix(mix(h, std::uint64_t(s.world().player(side).mineralCount)),
                    std::uint64_t(s.world().record(side).commandsTaken()));
        digests.push_back(h);
    }
    for (int side = 0; side < 2; ++side)
    {
        game.gathered[std::size_t(side)] = s.world().player(side).mineralsGathered;
        game.units[std::size_t(side)] = int(s.as(side).self()->getUnits().size());
    }
    return game;
}

TEST(Determinism, the_same_scenario_twice_gives_the_same_game_frame_by_frame)
{
    const Game one = play(), two = play();
    const std::vector<std::uint64_t>&first = one.digests, &second = two.digests;
    for (int side = 0; side < 2; ++side)
    {
        // The script did play: both sides mined and made units.
        EXPECT_GT(one.gathered[std::size_t(side)], 400);
        EXPECT_GT(one.units[std::size_t(side)], 8);
    }
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "frame " << i;
}
}

namespace
{
// Three seeds the module of this side would draw, and how far its clock moves between two readings.
struct ModuleView
{
    std::array<std::uint32_t, 3> seeds{};
    std::int64_t tick = 0;
};

ModuleView moduleView(ArenaGame& game)
{
    game.activate();
    ModuleView view;
    for (std::uint32_t& seed : view.seeds) seed = RandomSource::seed();
    const std::int64_t before = PerformanceCounter::count();
    view.tick = PerformanceCounter::count() - before;
    return view;
}
}

TEST(Determinism, a_module_reads_a_clock_of_its_readings_and_seeds_from_the_game_until_that_is_turned_off)
{
    Scenario scenario(16, 16);
    ArenaGame& game = scenario.as(0);
    game.setReproducible(true, 7);
    const ModuleView first = moduleView(game);
    EXPECT_EQ(first.tick, ModuleStandIns::NanosecondsPerReading);
    game.setReproducible(true, 7);
    EXPECT_EQ(moduleView(game).seeds, first.seeds);
    EXPECT_NE(moduleView(scenario.as(1)).seeds, first.seeds);   // the other side draws its own
    game.setReproducible(true, 8);
    EXPECT_NE(moduleView(game).seeds, first.seeds);

    // Turned off: the machine's steady clock (in nanoseconds) and a nondeterministic source.
    game.setReproducible(false, 7);
    const ModuleView off = moduleView(game);
    EXPECT_NE(off.tick, ModuleStandIns::NanosecondsPerReading);
    EXPECT_NE(off.seeds, first.seeds);
}
