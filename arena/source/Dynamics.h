#pragma once
// The game in motion: each frame every living unit, in id order, runs its timers (training,
// research, upgrades, larvae, eggs, buildings going up) and then its order (walking, gathering,
// going to build, merging), after which the commands that fell due take effect, in the order they
// were given. A unit whose command still waits for its latency goes on moving or fighting meanwhile and holds any other order; a unit
// that started an attack holds everything until it has released it, its orders waiting till then.
// Fighting, abilities, bunkers and transports run as orders of their own; the projectiles that
// arrive land after the units, before the commands.
#include "Abilities.h"
#include "Combat.h"
#include "Construction.h"
#include "Gathering.h"
#include "Movement.h"
#include "Pathing.h"
#include "Production.h"
#include "Transport.h"
#include "World.h"
#include <vector>

namespace Arena
{
class Dynamics
{
public:
    explicit Dynamics(World& world);

    void step();
    // A unit is about to die or leave the game: what it held (a field, a building, a trainee) is
    // let go.
    void unitLeaving(ArenaUnit& unit);
    // Commands whose effect shows with the next frame (producing, researching, cancelling), as the
    // host shows them at once; the others wait for the latency.
    static bool takesEffectNextFrame(BWAPI::UnitCommandType type);

    Pathing& pathing() { return _pathing; }
    Movement& movement() { return _movement; }
    Combat& combat() { return _combat; }

private:
    void advance(ArenaUnit& unit);
    // Whether the command waits: its unit has started an attack and not released it yet.
    static bool waits(const World::PendingCommand& command);
    void execute(const World::PendingCommand& command);
    void executeOrder(ArenaUnit& unit, const BWAPI::UnitCommand& command);
    // The unit leaves whatever it was doing for a new order.
    void interrupt(ArenaUnit& unit);
    void land(ArenaUnit& building);
    void useTech(ArenaUnit& unit, BWAPI::TechType tech);

    World& _world;
    Pathing _pathing;
    Movement _movement;
    Gathering _gathering;
    Production _production;
    Construction _construction;
    Combat _combat;
    Abilities _abilities;
    Transport _transport;
    std::vector<World::PendingCommand> _fresh, _due;
    std::vector<World::PendingCommand> _held;   // orders of units still delivering an attack
};
}
