#pragma once
// Builds a search state of one race by hand, the way the state from the running game is put
// together: finished units and buildings (with their work), actions under way, researched techs
// and upgrades, resources. For tests and benchmarks, which have no running game.
//
//   GameState s = GameStateBuilder(Races::Protoss).resources(50, 0)
//                     .building(ActionTypes::FromName("Protoss_Nexus"))
//                     .unit(ActionTypes::FromName("Protoss_Probe"), 4)
//                     .build();
#include "GameState.h"

namespace ZARN
{
class GameStateBuilder
{
public:
    explicit GameStateBuilder(RaceID race, int frame = 0);

    // Whole minerals and gas.
    GameStateBuilder& resources(int minerals, int gas);
    // Finished units that are not buildings; workers start on the minerals.
    GameStateBuilder& unit(ActionType type, int count = 1);
    // Terran: that many of the SCVs already added are away putting up a building; each comes back to
    // the minerals when a building under way finishes.
    GameStateBuilder& awayBuilding(int count = 1);
    // A finished building, busy for timeUntilFree frames with `constructing`, with its addon; a
    // Zerg depot brings its larva. A finished refinery takes its workers from those already added.
    GameStateBuilder& building(ActionType type, int timeUntilFree = 0, ActionType constructing = ActionTypes::None,
                               ActionType addon = ActionTypes::None, std::uint16_t larva = 3);
    // An action under way that finishes at the given frame (a building 120 frames later still).
    GameStateBuilder& underWay(ActionType type, int finishFrame);
    // A tech or upgrade that is done.
    GameStateBuilder& researched(ActionType type);

    GameState build() const { return _state; }

private:
    GameState _state;
};
}
