/*
 * Moves a gathering worker round its trip one step a frame. The stage is the order in the worker's
 * UnitState: gather and returnCargo set the first one, and advance, called once a frame, does that
 * stage's work and sets the next. orderTimer changes meaning with the order: arrival flag while
 * walking out, frames waited, or frames of work left; holdFrames freezes the cycle for a pause. A
 * resource's harvester pointer is the claim that lets one worker in at a time, so whatever takes a
 * worker away must clear it.
 */
#include "Gathering.h"
#include "Movement.h"
#include "World.h"

namespace Arena
{
using namespace BWAPI;

namespace
{
// The squared distance between two units' boxes.
long long boxGap2(const ArenaUnit& a, const ArenaUnit& b)
{
    // Each axis takes the gap on whichever side is open, or 0 where the boxes overlap. With a's
    // right edge at 40 and b's left at 70, dx is 30; if they overlap vertically the result is 900.
    // Callers compare it with a squared reach, which saves the root.
    const long long dx = std::max({0, a.boxLeft() - b.boxRight(), b.boxLeft() - a.boxRight()});
    const long long dy = std::max({0, a.boxTop() - b.boxBottom(), b.boxTop() - a.boxBottom()});
    return dx * dx + dy * dy;
}

bool isMinerals(Order o)
{
    using namespace Orders::Enum;
    return o == MoveToMinerals || o == WaitForMinerals || o == MiningMinerals || o == ReturnMinerals;
}
}

Gathering::Gathering(World& world, Movement& movement) : _world(world), _movement(movement) {}

bool Gathering::isGatherOrder(Order o)
{
    using namespace Orders::Enum;
    return isMinerals(o) || o == MoveToGas || o == WaitForGas || o == HarvestGas || o == ReturnGas;
}

bool Gathering::usable(const ArenaUnit& worker, const ArenaUnit* r) const
{
    if (!r || !r->state().alive) return false;
    const UnitState& s = r->state();
    return s.type.isMineralField() || (s.type.isRefinery() && s.owner == worker.state().owner && s.completed);
}

void Gathering::gather(ArenaUnit& worker, ArenaUnit& resource)
{
    // The old claim goes before gatherTarget is overwritten; afterwards nothing would lead back to
    // the old field, and its harvester would keep other workers waiting.
    release(worker);
    UnitState& s = worker.state();
    s.gatherTarget = &resource;
    if (s.carryingMinerals || s.carryingGas) startReturn(worker);
    else goTo(worker, resource);
}

// Gives up the claim but, unlike release, keeps gatherTarget, so deliver can send the worker back
// to the same field.
void Gathering::returnCargo(ArenaUnit& worker)
{
    UnitState& s = worker.state();
    if (s.gatherTarget && s.gatherTarget->state().harvester == &worker) s.gatherTarget->state().harvester = nullptr;
    startReturn(worker);
}

void Gathering::release(ArenaUnit& worker)
{
    UnitState& s = worker.state();
    if (s.gatherTarget && s.gatherTarget->state().harvester == &worker) s.gatherTarget->state().harvester = nullptr;
    s.gatherTarget = nullptr;
}

void Gathering::goTo(ArenaUnit& worker, ArenaUnit& resource)
{
    UnitState& s = worker.state();
    s.order = resource.state().type.isMineralField() ? Orders::MoveToMinerals : Orders::MoveToGas;
    s.orderTarget = s.target = &resource;
    s.orderTimer = 0;   // 0 walking, 1 arrived
    _movement.walkTo(worker, resource);
}

void Gathering::becomeIdle(ArenaUnit& worker)
{
    release(worker);
    UnitState& s = worker.state();
    _movement.stop(worker);
    s.order = Orders::PlayerGuard;
    s.orderTarget = s.target = nullptr;
    s.orderTimer = s.holdFrames = 0;
}

ArenaUnit* Gathering::nearestDepot(const ArenaUnit& worker) const
{
    ArenaUnit* best = nullptr;
    long long bestGap = 0;
    for (ArenaUnit* u : _world.units())
    {
        const UnitState& d = u->state();
        if (!d.alive || d.owner != worker.state().owner || d.lifted) continue;
        // A depot that morphs (Hatchery into Lair) still takes cargo.
        const bool depot = d.type.isResourceDepot() && (d.completed || (d.morphing && d.previousType.isResourceDepot()));
        if (!depot) continue;
        const long long gap = boxGap2(worker, *u);
        if (!best || gap < bestGap)
        {
            best = u;
            bestGap = gap;
        }
    }
    return best;
}

ArenaUnit* Gathering::freeFieldNear(const ArenaUnit& field, int reach, const ArenaUnit* except) const
{
    ArenaUnit* best = nullptr;
    long long bestGap = 0;
    // A rough tile rectangle with a spare tile on each side, as the divisions drop the remainder;
    // the pixel test below decides. A reach of 96 admits a squared gap up to 9216.
    const TileRect around{(field.boxLeft() - reach) / 32 - 1, (field.boxTop() - reach) / 32 - 1,
                          (field.boxRight() + reach) / 32 + 1, (field.boxBottom() + reach) / 32 + 1};
    _world.index().visit(around, [&](ArenaUnit* u) {
        const UnitState& f = u->state();
        // With except given, fields someone is mining are passed over, as a waiting miner wants a
        // free one; without it, a busy field will do.
        if (u == except || !f.alive || !f.type.isMineralField() || (except && f.harvester)) return;
        const long long gap = boxGap2(field, *u);
        if (gap > (long long)reach * reach) return;
        if (!best || gap < bestGap || (gap == bestGap && u->getID() < best->getID()))
        {
            best = u;
            bestGap = gap;
        }
    });
    return best;
}

void Gathering::startReturn(ArenaUnit& worker)
{
    UnitState& s = worker.state();
    ArenaUnit* depot = nearestDepot(worker);
    if (!depot)
    {
        // Nowhere to bring the cargo: the worker keeps it and waits.
        ArenaUnit* keep = s.gatherTarget;
        // becomeIdle clears gatherTarget, so it is put back afterwards; a later returnCargo can
        // then still lead back to this field.
        becomeIdle(worker);
        s.gatherTarget = keep;
        return;
    }
    s.order = s.carryingGas ? Orders::ReturnGas : Orders::ReturnMinerals;
    s.orderTarget = s.target = depot;
    _movement.walkTo(worker, *depot);
}

void Gathering::tryToStart(ArenaUnit& worker)
{
    UnitState& s = worker.state();
    UnitState& r = s.gatherTarget->state();
    const bool minerals = r.type.isMineralField();
    // Another worker holds the claim. The timer restarts only on the first frame of the wait,
    // since this runs again every waiting frame and would otherwise never let the count reach
    // SwitchAfterFrames.
    if (r.harvester && r.harvester != &worker)
    {
        if (s.order != Orders::WaitForMinerals && s.order != Orders::WaitForGas) s.orderTimer = 0;
        s.order = minerals ? Orders::WaitForMinerals : Orders::WaitForGas;
        return;
    }
    r.harvester = &worker;
    s.order = minerals ? Orders::MiningMinerals : Orders::HarvestGas;
    s.orderTimer = minerals ? MiningFrames : HarvestGasFrames;
}

void Gathering::finishTrip(ArenaUnit& worker)
{
    UnitState& s = worker.state();
    ArenaUnit& resource = *s.gatherTarget;
    UnitState& r = resource.state();
    r.harvester = nullptr;
    if (r.type.isMineralField())
    {
        // The last load may be short: a field with 5 left gives 5, falls to 0 and is destroyed.
        s.cargo = std::min(8, r.resources);
        r.resources -= s.cargo;
        s.carryingMinerals = true;
        if (r.resources <= 0) _world.destroyUnit(resource);
    }
    else
    {
        // An empty geyser still gives 2 a trip.
        s.cargo = r.resources >= 8 ? 8 : 2;
        r.resources -= std::min(8, r.resources);
        s.carryingGas = true;
    }
    startReturn(worker);
}

void Gathering::deliver(ArenaUnit& worker)
{
    UnitState& s = worker.state();
    ArenaPlayer& p = _world.player(s.owner);
    if (s.carryingGas)
    {
        p.gasCount += s.cargo;
        p.gasGathered += s.cargo;
    }
    else
    {
        p.mineralCount += s.cargo;
        p.mineralsGathered += s.cargo;
    }
    s.carryingMinerals = s.carryingGas = false;
    s.cargo = 0;
    ArenaUnit* next = s.gatherTarget;
    // An unusable mineral field is a dead one, so the search around its box skips it and looks for
    // a neighbour; a lost refinery has no substitute and the worker goes idle.
    if (!usable(worker, next) && next && next->state().type.isMineralField())
        next = freeFieldNear(*next, NewFieldReach, nullptr);
    if (!usable(worker, next))
    {
        becomeIdle(worker);
        return;
    }
    s.gatherTarget = next;
    goTo(worker, *next);
    // The walk is already set up, but advance does not move the worker until these frames have run
    // out.
    s.holdFrames = DepotPauseFrames;
}

bool Gathering::advance(ArenaUnit& worker)
{
    using namespace Orders::Enum;
    UnitState& s = worker.state();
    const Order order = s.order;
    if (!isGatherOrder(order)) return false;
    if (s.holdFrames > 0)
    {
        --s.holdFrames;
        return true;
    }
    const bool returning = order == ReturnMinerals || order == ReturnGas;
    // A returning worker is let through even if its field is gone: the cargo still has to be
    // delivered, and deliver then looks for the next field.
    if (!returning && !usable(worker, s.gatherTarget))
    {
        // The field was mined out (or the refinery lost): the nearest field left near it, or idle.
        ArenaUnit* old = s.gatherTarget;
        ArenaUnit* next = old && old->state().type.isMineralField() ? freeFieldNear(*old, NewFieldReach, nullptr) : nullptr;
        if (next && usable(worker, next))
        {
            s.gatherTarget = next;
            goTo(worker, *next);
        }
        else becomeIdle(worker);
        return true;
    }
    switch (order)
    {
    case MoveToMinerals:
    case MoveToGas:
        if (s.orderTimer == 1)
        {
            tryToStart(worker);
            break;
        }
        if (!_movement.advance(worker)) break;
        if (!Movement::arrived(worker))
        {
            becomeIdle(worker);
            break;
        }
        s.orderTimer = 1;
        if (order == MoveToMinerals) s.holdFrames = FieldPauseFrames;
        else tryToStart(worker);
        break;
    case WaitForMinerals:
    case WaitForGas:
        tryToStart(worker);
        // Testing for equality makes this one look per wait, on the eighth waiting frame; if no
        // free field lies within SwitchReach, the worker stays in line here.
        if (s.order == WaitForMinerals && ++s.orderTimer == SwitchAfterFrames)
            if (ArenaUnit* other = freeFieldNear(*s.gatherTarget, SwitchReach, s.gatherTarget))
            {
                s.gatherTarget = other;
                goTo(worker, *other);
            }
        break;
    case MiningMinerals:
    case HarvestGas:
        if (--s.orderTimer <= 0) finishTrip(worker);
        break;
    case ReturnMinerals:
    case ReturnGas:
    {
        ArenaUnit* depot = s.orderTarget;
        const UnitState* d = depot ? &depot->state() : nullptr;
        // The depot can die, change owner or lift off during the walk; startReturn then picks
        // another, or idles the worker with its cargo.
        if (!d || !d->alive || d->owner != s.owner || d->lifted)
        {
            startReturn(worker);
            break;
        }
        if (!_movement.advance(worker)) break;
        if (Movement::arrived(worker)) deliver(worker);
        else becomeIdle(worker);
        break;
    }
    default: break;
    }
    return true;
}
}
