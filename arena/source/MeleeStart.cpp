/*
 * Sets the world up for a melee game. setUp seeds the generator, shuffles the start locations,
 * places the neutrals and then each side's units, and finally clears the events this caused. The
 * order of the random draws matters: the shuffle comes first, then a race for each Random side, so
 * changing it changes the game a seed gives.
 */
#include "MeleeStart.h"
#include "World.h"
#include <stdexcept>

namespace Arena
{
using namespace BWAPI;

namespace MeleeStart
{
void placeNeutrals(World& world)
{
    for (const MapUnit& m : world.map().neutrals())
    {
        ArenaUnit& u = world.createUnit(ArenaPlayer::NeutralIndex, m.type, World::centreOnTile(m.type, m.tile));
        u.state().resources = u.state().initialResources = m.resources;
    }
}

void placeStartingUnits(World& world, int side, TilePosition start)
{
    ArenaPlayer& p = world.player(side);
    p.startLocation = start;
    p.mineralCount = 50;
    const UnitType depotType = p.race.getResourceDepot();
    ArenaUnit& depot = world.createUnit(side, depotType, World::centreOnTile(depotType, start));
    const Map& map = world.map();
    // The workers stand in a row under the depot, or above it at the bottom of the map.
    const int below = (start.y + depotType.tileHeight()) * 32 + 12;
    // Tests one walk tile under the depot's centre. With start.y 10 and a depot 3 tiles high,
    // below is 428 and the tile tested is in row 54.
    const bool roomBelow = map.isWalkable(depot.state().position.x / 8, below / 8 + 1);
    const int rowY = roomBelow ? below : start.y * 32 - 12;
    // The four stand 24 pixels apart, centred on the depot: -36, -12, 12 and 36.
    for (int i = 0; i < 4; ++i)
        world.createUnit(side, p.race.getWorker(), {depot.state().position.x - 36 + 24 * i, rowY});
    if (p.race != Races::Zerg) return;
    // The Overlord goes on the side of the depot away from the workers.
    world.createUnit(side, UnitTypes::Zerg_Overlord, {depot.state().position.x, roomBelow ? start.y * 32 - 24 : below + 24});
    for (int i = 0; i < 3; ++i)
    {
        ArenaUnit& larva = world.createUnit(side, UnitTypes::Zerg_Larva,
                                            {depot.state().position.x - 20 + 20 * i, roomBelow ? below - 6 : rowY + 6});
        // Larva and depot point at each other, so createUnit must leave earlier units where they
        // are in memory.
        larva.state().hatchery = &depot;
        depot.state().larva.push_back(&larva);
    }
}

void setUp(World& world, const std::array<Side, 2>& sides, std::uint64_t seed)
{
    std::vector<TilePosition> starts = world.map().startLocations();
    if (starts.size() < sides.size())
        throw std::runtime_error("the map has " + std::to_string(starts.size()) + " start locations, a game needs 2");
    world.setSeed(seed);
    SeededRandom& random = world.random();
    // Shuffles from the back; the first two entries then belong to sides 0 and 1. With exactly two
    // locations the sides may still swap.
    for (std::size_t i = starts.size(); i > 1; --i) std::swap(starts[i - 1], starts[std::size_t(random.below(int(i)))]);
    placeNeutrals(world);
    for (int side = 0; side < 2; ++side)
    {
        ArenaPlayer& p = world.player(side);
        p.name = sides[std::size_t(side)].name;
        p.chosenRace = sides[std::size_t(side)].race;
        static const Race playable[3] = {Races::Zerg, Races::Terran, Races::Protoss};
        // chosenRace stays Random, while race holds the one drawn.
        p.race = p.chosenRace == Races::Random ? playable[random.below(3)] : p.chosenRace;
        placeStartingUnits(world, side, starts[std::size_t(side)]);
    }
    world.markStartingUnits();
    world.discardEvents();
}
}
}
