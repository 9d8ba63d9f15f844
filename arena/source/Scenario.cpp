/*
 * Wraps a world and one game view per side, so that a test can arrange units and step frames
 * directly. Setters and placing write straight into the world. A test then calls refresh() or
 * step() before it looks at a view.
 */
#include "Scenario.h"
#include "MeleeStart.h"

namespace Arena
{
using namespace BWAPI;

// The views are built on _world, so it has to stay declared before _games. Side 0 starts as the
// active view, with Terran against Protoss until setRace or startMelee is called.
Scenario::Scenario(Map map) : _world(std::move(map)), _games{ArenaGame(_world, 0), ArenaGame(_world, 1)}
{
    _world.player(0).name = "Player 0";
    _world.player(1).name = "Player 1";
    setRace(0, Races::Terran);
    setRace(1, Races::Protoss);
    as(0);
}

Scenario::Scenario(int width, int height) : Scenario(Map(width, height)) {}

ArenaGame& Scenario::as(int side)
{
    _games[std::size_t(side)].activate();
    return _games[std::size_t(side)];
}

void Scenario::setRace(int side, Race race)
{
    // The chosen race is set along with the actual one so that the two agree.
    _world.player(side).race = race;
    _world.player(side).chosenRace = race;
}

void Scenario::setResearched(int side, TechType tech, bool done)
{
    _world.player(side).researched[std::size_t(tech.getID())] = done;
}

void Scenario::setUpgradeLevel(int side, UpgradeType upgrade, int level)
{
    _world.player(side).upgradeLevel[std::size_t(upgrade.getID())] = level;
}

void Scenario::startMelee(Race race0, Race race1, std::uint64_t seed)
{
    MeleeStart::setUp(_world, {MeleeStart::Side{"Player 0", race0}, MeleeStart::Side{"Player 1", race1}}, seed);
    // Brings visibility up to date, so the start can be examined before any frame is stepped.
    refresh();
}

void Scenario::placeMapNeutrals()
{
    MeleeStart::placeNeutrals(_world);
    // Marking comes after placing, so that the neutrals are there to be marked.
    _world.markStartingUnits();
}

ArenaUnit& Scenario::place(int owner, UnitType type, TilePosition tile, bool completed)
{
    return _world.createUnit(owner, type, World::centreOnTile(type, tile), completed);
}

ArenaUnit& Scenario::placeAt(int owner, UnitType type, Position position, bool completed)
{
    return _world.createUnit(owner, type, position, completed);
}

ArenaUnit& Scenario::placeResource(UnitType type, TilePosition tile, int amount)
{
    ArenaUnit& u = place(ArenaPlayer::NeutralIndex, type, tile);
    // Both amounts are set alike, so the resource starts as one from which nothing has been
    // gathered.
    u.state().resources = u.state().initialResources = amount;
    return u;
}

void Scenario::step(int frames)
{
    for (int i = 0; i < frames; ++i) _world.step();
}
}
