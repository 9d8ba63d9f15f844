#include <MeleeStart.h>
#include <Scenario.h>
#include <gtest/gtest.h>
#include <cmath>
#include <functional>

namespace
{
using namespace Arena;
using namespace BWAPI;

// A 64 x 64 open map with one base at (20, 20) for side 0 (mineral fields three tiles to the left,
// a geyser three tiles above) and a far start for side 1.
Map baseMap()
{
    Map map(64, 64);
    map.addStartLocation({20, 20});
    map.addStartLocation({50, 50});
    for (int y = 17; y < 25; ++y) map.addNeutral({UnitTypes::Resource_Mineral_Field, {15, y}, 1500});
    map.addNeutral({UnitTypes::Resource_Vespene_Geyser, {20, 15}, 5000});
    return map;
}

// What one opening builds: the supply building, the first production building and the first army
// unit, with where the buildings go (below the mineral line, in a straight walk from it).
struct Opening
{
    Race race;
    UnitType supply, production, army;
    TilePosition supplyTile, productionTile;
};

struct Built
{
    int commandFrame = -1;    // the build command was taken
    Position workerAt;        // where the worker stood then
    int appeared = -1;        // the building's first frame
    int completed = -1;
    Unit unit = nullptr;
};

// The distance from a point to a footprint that a walker of the type touches.
double walkToTouch(Position from, UnitType walker, UnitType building, TilePosition tile)
{
    const int left = tile.x * 32 - walker.dimensionRight() - 1, top = tile.y * 32 - walker.dimensionDown() - 1;
    const int right = tile.x * 32 + building.tileWidth() * 32 - 1 + walker.dimensionLeft() + 1;
    const int bottom = tile.y * 32 + building.tileHeight() * 32 - 1 + walker.dimensionUp() + 1;
    const double dx = std::max({0, left - from.x, from.x - right}), dy = std::max({0, top - from.y, from.y - bottom});
    return std::sqrt(dx * dx + dy * dy);
}

class Openings : public testing::TestWithParam<Opening>
{
protected:
    Scenario s{baseMap()};
    Game* game = nullptr;
    Built supply, production;
    int armyCommand = -1, armyCompleted = -1;
    UnitType armyBuilder;

    Unit findType(UnitType type)
    {
        for (Unit u : game->self()->getUnits())
            if (u->getType() == type) return u;
        return nullptr;
    }

    Unit freeWorker(Unit except)
    {
        for (Unit u : game->self()->getUnits())
            if (u->getType().isWorker() && u != except && u->isGatheringMinerals() && !u->isCarryingMinerals())
                return u;
        return nullptr;
    }

    void build(Built& b, UnitType type, TilePosition tile, Unit except)
    {
        if (b.commandFrame >= 0 || game->self()->minerals() < type.mineralPrice()) return;
        Unit worker = freeWorker(except);
        if (!worker) return;
        b.workerAt = worker->getPosition();
        ASSERT_TRUE(worker->build(type, tile)) << type;
        b.commandFrame = game->getFrameCount();
        b.unit = worker;
    }

    void watch(Built& b, UnitType type)
    {
        if (b.commandFrame < 0) return;
        Unit u = findType(type);
        if (!u) return;
        if (b.appeared < 0)
        {
            b.appeared = game->getFrameCount();
            EXPECT_FALSE(u->isCompleted());
            EXPECT_LT(u->getHitPoints(), type.maxHitPoints() / 2);
            // The builder still reports constructing on the structure's first frame.
            EXPECT_TRUE(b.unit->isConstructing()) << b.unit->getOrder();
            EXPECT_EQ(u->getTilePosition(), type == GetParam().supply ? GetParam().supplyTile : GetParam().productionTile);
        }
        if (b.completed < 0 && u->isCompleted())
        {
            b.completed = game->getFrameCount();
            EXPECT_EQ(u->getHitPoints(), type.maxHitPoints());
        }
    }

    // Plays the opening through side 0's interface, frame by frame, until the army unit is done.
    void play()
    {
        const Opening& o = GetParam();
        s.setRace(0, o.race);
        s.placeMapNeutrals();
        MeleeStart::placeStartingUnits(s.world(), 0, {20, 20});
        s.refresh();
        game = &s.as(0);
        // Each worker to its own field.
        int i = 0;
        std::vector<Unit> fields(game->getMinerals().begin(), game->getMinerals().end());
        ASSERT_EQ(fields.size(), 8u);
        for (Unit u : game->self()->getUnits())
        {
            if (!u->getType().isWorker()) continue;
            ASSERT_TRUE(u->gather(fields[std::size_t(i++)]));
        }
        for (int frame = 0; frame < 6000 && armyCompleted < 0; ++frame)
        {
            game = &s.as(0);
            playFrame(o);
            s.step();
        }
    }

    void playFrame(const Opening& o)
    {
        if (o.race != Races::Zerg) watch(supply, o.supply);
        watch(production, o.production);
        if (o.race == Races::Zerg)
        {
            // The Overlord comes from a larva.
            if (supply.commandFrame < 0 && game->self()->minerals() >= 100)
            {
                Unit larva = findType(UnitTypes::Zerg_Larva);
                ASSERT_NE(larva, nullptr);
                ASSERT_TRUE(larva->morph(o.supply));
                supply.commandFrame = game->getFrameCount();
            }
            Unit egg = findType(UnitTypes::Zerg_Egg);
            if (supply.commandFrame >= 0 && supply.appeared < 0 && egg) supply.appeared = game->getFrameCount();
            if (supply.completed < 0 && game->self()->completedUnitCount(o.supply) == 2)
                supply.completed = game->getFrameCount();
        }
        else build(supply, o.supply, o.supplyTile, nullptr);
        if (supply.commandFrame >= 0) build(production, o.production, o.productionTile, supply.unit);
        for (Unit u : game->self()->getUnits())
            if (u->getType().isWorker() && u->isIdle()) u->gather(*game->getMinerals().begin());
        if (production.completed >= 0 && armyCommand < 0 && game->self()->minerals() >= o.army.mineralPrice())
        {
            Unit maker = o.race == Races::Zerg ? findType(UnitTypes::Zerg_Larva) : production.unit;
            if (o.race != Races::Zerg) maker = findType(o.production);
            ASSERT_NE(maker, nullptr);
            ASSERT_TRUE(maker->train(o.army));
            armyCommand = game->getFrameCount();
        }
        if (armyCommand >= 0 && armyCompleted < 0)
        {
            int done = 0;
            for (Unit u : game->self()->getUnits())
                if (u->getType() == o.army && u->isCompleted()) ++done;
            if (done > 0)
            {
                armyCompleted = game->getFrameCount();
                EXPECT_EQ(done, o.army.isTwoUnitsInOneEgg() ? 2 : 1);
            }
        }
    }

    // The building appears once the worker has walked to the site (a straight walk, give or take the
    // bends of its path) and is done its build time later.
    void expectBuiltInTime(const Built& b, UnitType type, TilePosition tile, UnitType worker)
    {
        ASSERT_GE(b.completed, 0) << type;
        const int walk = int(std::ceil(walkToTouch(b.workerAt, worker, type, tile) / worker.topSpeed()));
        const int due = b.commandFrame + s.world().latency();
        EXPECT_GE(b.appeared, due + walk - 1) << type;
        EXPECT_LE(b.appeared, due + walk + 4) << type;
        EXPECT_EQ(b.completed, b.appeared + type.buildTime()) << type;
    }
};

TEST_P(Openings, build_supply_production_and_army_in_the_times_the_game_gives)
{
    const Opening& o = GetParam();
    play();
    ASSERT_GE(armyCompleted, 0);
    if (o.race == Races::Zerg)
    {
        // The egg appears with the next frame and hatches the Overlord its build time later.
        EXPECT_EQ(supply.appeared, supply.commandFrame + 1);
        EXPECT_EQ(supply.completed, supply.appeared + o.supply.buildTime());
    }
    else expectBuiltInTime(supply, o.supply, o.supplyTile, o.race.getWorker());
    expectBuiltInTime(production, o.production, o.productionTile, o.race.getWorker());
    // The unit starts with the next frame.
    EXPECT_EQ(armyCompleted, armyCommand + 1 + o.army.buildTime());
}

INSTANTIATE_TEST_SUITE_P(
    EachRace, Openings,
    testing::Values(Opening{Races::Terran, UnitTypes::Terran_Supply_Depot, UnitTypes::Terran_Barracks,
                            UnitTypes::Terran_Marine, {16, 26}, {20, 26}},
                    Opening{Races::Protoss, UnitTypes::Protoss_Pylon, UnitTypes::Protoss_Gateway,
                            UnitTypes::Protoss_Zealot, {16, 26}, {20, 26}},
                    Opening{Races::Zerg, UnitTypes::Zerg_Overlord, UnitTypes::Zerg_Spawning_Pool,
                            UnitTypes::Zerg_Zergling, {0, 0}, {17, 25}}),
    [](const testing::TestParamInfo<Opening>& p) { return p.param.race.getName(); });
}
