/*
 * Carries units in transports and bunkers by way of orders. load, unloadAll and unloadAllAt set an
 * order, and advance carries it on frame by frame until the unit boards, the passengers are out or
 * the order falls away. board and drop are where a unit changes between inside and outside, and
 * both leave the change itself to the world. unitLeaving unties a unit that goes out of the game
 * from its carrier and its passengers.
 */
#include "Transport.h"
#include "Collision.h"
#include "Movement.h"
#include "World.h"
#include <algorithm>

namespace Arena
{
using namespace BWAPI;

namespace
{
bool isBunker(const UnitState& s) { return s.type == UnitTypes::Terran_Bunker; }
}

Transport::Transport(World& world, Movement& movement) : _world(world), _movement(movement) {}

int Transport::spaceRemaining(const UnitState& transport)
{
    int used = 0;
    // The sizes of the passengers are added up, not their number: a Dropship with room for 8 that
    // holds a Siege Tank (4) and a Marine (1) has 3 left.
    for (const ArenaUnit* u : transport.loadedUnits) used += u->state().type.spaceRequired();
    return std::max(0, transport.type.spaceProvided() - used);
}

// The passenger gets its order in either case, and the transport goes to meet it only with
// byTransport. Room and ownership are not tested here but in advance. The zero timers make the
// first advance plan a path at once.
void Transport::load(ArenaUnit& transport, ArenaUnit& passenger, bool byTransport)
{
    UnitState& t = transport.state();
    UnitState& p = passenger.state();
    p.order = Orders::EnterTransport;
    p.target = p.orderTarget = &transport;
    p.orderTimer = 0;
    if (!byTransport) return;
    t.order = isBunker(t) ? Orders::PickupBunker : Orders::PickupTransport;
    t.target = t.orderTarget = &passenger;
    t.orderTimer = 0;
}

void Transport::unload(ArenaUnit& transport, ArenaUnit& passenger)
{
    // A unit that is not aboard this transport is left alone, but the transport turns idle either
    // way.
    if (passenger.state().transport == &transport) drop(transport, passenger);
    transport.state().order = World::idleOrder(transport.state().type);
}

void Transport::unloadAll(ArenaUnit& transport)
{
    UnitState& t = transport.state();
    t.order = Orders::Unload;
    t.unloadTimer = 0;
    // The first passenger leaves at once and the wait applies to the next. If it finds no place,
    // the timer stays at 0 and advance tries again on the next frame.
    if (!t.loadedUnits.empty() && drop(transport, *t.loadedUnits.front())) t.unloadTimer = UnloadFrames;
}

void Transport::unloadAllAt(ArenaUnit& transport, Position position)
{
    UnitState& t = transport.state();
    t.order = Orders::MoveUnload;
    t.orderTargetPosition = position;
    _movement.walkTo(transport, position);
}

// Answers true when the order was one of those handled here, and false for any other, which is
// then untouched.
bool Transport::advance(ArenaUnit& unit)
{
    UnitState& s = unit.state();
    using namespace Orders::Enum;
    switch (s.order)
    {
    case EnterTransport:
    {
        ArenaUnit* transport = s.target;
        // Tested anew on each frame, since the transport may die or others may take the room while
        // this unit is on its way.
        const bool fits = transport && transport->state().alive && transport->state().completed &&
                          transport->state().owner == s.owner && spaceRemaining(transport->state()) >= s.type.spaceRequired();
        if (!fits)
        {
            _movement.stop(unit);
            s.target = s.orderTarget = nullptr;
            s.order = World::idleOrder(s.type);
            return true;
        }
        if (Movement::touches(unit, *transport, LoadReach))
        {
            board(*transport, unit);
            return true;
        }
        // The transport may be moving, so the path is planned again on every eighth frame, or at
        // once when the unit has come to a halt.
        if (!s.moving || --s.orderTimer <= 0)
        {
            _movement.walkTo(unit, *transport);
            s.orderTimer = 8;
        }
        _movement.advance(unit);
        return true;
    }
    case PickupTransport:
    case PickupBunker:
    {
        ArenaUnit* passenger = s.target;
        // Both sides must still want the meeting: a passenger that was given another order or
        // another transport, or is already aboard one, ends the pickup.
        const bool coming = passenger && passenger->state().alive && !passenger->state().transport &&
                            passenger->state().order == Orders::EnterTransport && passenger->state().target == &unit;
        if (!coming)
        {
            _movement.stop(unit);
            s.target = s.orderTarget = nullptr;
            s.order = World::idleOrder(s.type);
            return true;
        }
        // A bunker stays where it is and waits. A transport within reach stops advancing but keeps
        // its order until the passenger has boarded.
        if (s.order == PickupTransport && !Movement::touches(unit, *passenger, LoadReach))
        {
            if (!s.moving || --s.orderTimer <= 0)
            {
                _movement.walkTo(unit, *passenger);
                s.orderTimer = 8;
            }
            _movement.advance(unit);
        }
        return true;
    }
    case MoveUnload:
        // unloadAll replaces the order with Unload, so the following frames go to the case below.
        if (_movement.advance(unit)) unloadAll(unit);
        return true;
    case Unload:
        if (s.loadedUnits.empty())
        {
            s.order = World::idleOrder(s.type);
            return true;
        }
        // After a drop, the next one comes UnloadFrames calls later. After a failed drop the timer
        // is already used up, so each frame tries again.
        if (--s.unloadTimer > 0) return true;
        if (drop(unit, *s.loadedUnits.front())) s.unloadTimer = UnloadFrames;
        return true;
    default: return false;
    }
}

// Movement and order are cleared before loading, so the passenger does not carry on with its old
// errand when it gets out.
bool Transport::board(ArenaUnit& transport, ArenaUnit& passenger)
{
    UnitState& p = passenger.state();
    _movement.stop(passenger);
    p.target = p.orderTarget = nullptr;
    p.order = World::idleOrder(p.type);
    p.moving = false;
    _world.loadInto(passenger, transport);
    UnitState& t = transport.state();
    // Only a transport that was heading for this very passenger turns idle. One that is busy with
    // something else keeps its order.
    if (t.target == &passenger)
    {
        _movement.stop(transport);
        t.target = t.orderTarget = nullptr;
        t.order = World::idleOrder(t.type);
    }
    return true;
}

// Where a unit can stand on leaving: under a transport, beside a bunker.
bool Transport::dropSpot(const ArenaUnit& transport, UnitType type, Position& spot) const
{
    const Map& map = _world.map();
    const Position c = transport.state().position;
    // Positions are in pixels and walkability is kept in squares of 8 by 8 pixels.
    auto walkable = [&](Position p) { return map.isWalkable(p.x / 8, p.y / 8); };
    // Over ground that cannot be walked on, a transport gets false, and its passengers stay
    // aboard.
    if (!isBunker(transport.state()))
    {
        spot = Collision::freeSpotNear(_world, type, c);
        return walkable(c);
    }
    // Tried below, above, left, then right, each leaving the boxes just clear of each other: with
    // the bunker's bottom at 200 and a unit reaching 9 up, the centre is at 210 and its top at
    // 201.
    const Position spots[4] = {{c.x, transport.boxBottom() + type.dimensionUp() + 1},
                               {c.x, transport.boxTop() - type.dimensionDown() - 1},
                               {transport.boxLeft() - type.dimensionRight() - 1, c.y},
                               {transport.boxRight() + type.dimensionLeft() + 1, c.y}};
    for (const Position& p : spots)
        if (p.x >= 0 && p.y >= 0 && walkable(p))
        {
            spot = Collision::freeSpotNear(_world, type, p);
            return true;
        }
    return false;
}

bool Transport::drop(ArenaUnit& transport, ArenaUnit& passenger)
{
    Position spot;
    // Without a spot nothing has changed yet, so the passenger is still aboard and the caller may
    // try again.
    if (!dropSpot(transport, passenger.state().type, spot)) return false;
    _world.unload(passenger, spot);
    passenger.state().order = World::idleOrder(passenger.state().type);
    return true;
}

void Transport::unitLeaving(ArenaUnit& unit)
{
    UnitState& s = unit.state();
    if (s.transport)
    {
        auto& loaded = s.transport->state().loadedUnits;
        // The carrier's list must lose the unit before the link is cleared, or it would keep a
        // pointer to a unit that is gone.
        loaded.erase(std::remove(loaded.begin(), loaded.end(), &unit), loaded.end());
        s.transport = nullptr;
    }
    // A bunker lets its passengers out; a transport takes them with it.
    const bool bunker = isBunker(s);
    // The front is read afresh on each pass because the list shrinks beneath the loop. The loop
    // ends only because drop or destroyUnit takes that passenger out of it. A bunker's passenger
    // that finds no place outside is destroyed too.
    while (!s.loadedUnits.empty())
    {
        ArenaUnit& passenger = *s.loadedUnits.front();
        if (bunker && drop(unit, passenger)) continue;
        _world.destroyUnit(passenger, true);
    }
}
}
