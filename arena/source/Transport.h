#pragma once
// Bunkers and transports. A load makes the passenger walk to the transport (a transport that can
// move goes to meet it) and board when they touch, if there is room; a loaded unit is off the map
// (out of the index, unseen) at its transport's position. Unloading takes time: one unit every
// UnloadFrames, on the ground under the transport (beside a bunker); a transport over ground that
// no one can stand on waits. An unload at a position flies there first. A bunker that dies lets
// its passengers out; a transport that dies takes them with it.
#include "ArenaUnit.h"

namespace Arena
{
class Movement;
class World;

class Transport
{
public:
    static constexpr int UnloadFrames = 8;
    static constexpr int LoadReach = 8;

    Transport(World& world, Movement& movement);

    // Either side may give the order: the transport picks the unit up, or the unit boards.
    void load(ArenaUnit& transport, ArenaUnit& passenger, bool byTransport);
    void unload(ArenaUnit& transport, ArenaUnit& passenger);
    void unloadAll(ArenaUnit& transport);
    void unloadAllAt(ArenaUnit& transport, BWAPI::Position position);
    // One frame of a load or unload order; false when the unit's order is none of them.
    bool advance(ArenaUnit& unit);
    void unitLeaving(ArenaUnit& unit);

    static int spaceRemaining(const UnitState& transport);

private:
    bool board(ArenaUnit& transport, ArenaUnit& passenger);
    bool drop(ArenaUnit& transport, ArenaUnit& passenger);
    bool dropSpot(const ArenaUnit& transport, BWAPI::UnitType type, BWAPI::Position& spot) const;

    World& _world;
    Movement& _movement;
};
}
