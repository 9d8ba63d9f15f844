#pragma once
// A game set up by hand for tests: a map (or an open grid), units of any type placed for any
// player (complete or under construction), resources, research and upgrades set, frames stepped.
// Players are 0 and 1 (the sides) and ArenaPlayer::NeutralIndex. Placing, moving and removing
// units takes effect in the fog at the next refresh() or step().
#include "ArenaGame.h"
#include "World.h"

namespace Arena
{
class Scenario
{
public:
    explicit Scenario(Map map);
    Scenario(int width, int height);

    World& world() { return _world; }
    // The side's view, made active.
    ArenaGame& as(int side);

    void setRace(int side, BWAPI::Race race);
    void setMinerals(int side, int minerals) { _world.player(side).mineralCount = minerals; }
    void setGas(int side, int gas) { _world.player(side).gasCount = gas; }
    void setResearched(int side, BWAPI::TechType tech, bool done = true);
    void setUpgradeLevel(int side, BWAPI::UpgradeType upgrade, int level);
    // The melee start on this scenario's map.
    void startMelee(BWAPI::Race race0, BWAPI::Race race1, std::uint64_t seed = 0);
    void placeMapNeutrals();

    // A building (or any unit) with its footprint's top-left tile at `tile`.
    ArenaUnit& place(int owner, BWAPI::UnitType type, BWAPI::TilePosition tile, bool completed = true);
    // A unit with its centre at `position`.
    ArenaUnit& placeAt(int owner, BWAPI::UnitType type, BWAPI::Position position, bool completed = true);
    ArenaUnit& placeResource(BWAPI::UnitType type, BWAPI::TilePosition tile, int amount);
    void teleport(ArenaUnit& unit, BWAPI::Position position) { _world.moveUnit(unit, position); }
    void kill(ArenaUnit& unit) { _world.destroyUnit(unit); }

    // Visibility and events for the units as they stand, without a new frame.
    void refresh() { _world.updateVisibility(); }
    void step(int frames = 1);
    std::vector<GameEvent> events(int side) { return _world.takeEvents(side); }

private:
    World _world;
    std::array<ArenaGame, 2> _games;
};
}
