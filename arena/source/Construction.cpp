/*
 * Carries a building from the order to the finished unit, or back out again. build() sends the
 * worker off, advance() moves it on frame by frame and calls start() on arrival, and
 * advanceBuilding() grows the site and calls finish() when its time has run out. An SCV and its
 * site are tied by a pair of pointers, the buildUnit of each naming the other. release() and
 * unitLeaving() undo the pair; becomeIdle() resets a worker whose job is done or has failed.
 */
#include "Construction.h"
#include "Movement.h"
#include "Placement.h"
#include "Production.h"
#include "ProductionRules.h"
#include "World.h"
#include <algorithm>

namespace Arena
{
using namespace BWAPI;

namespace
{
Order incompleteOrder(UnitType t)
{
    if (t.getRace() == Races::Terran) return Orders::IncompleteBuilding;
    if (t.getRace() == Races::Protoss) return Orders::IncompleteWarping;
    return Orders::IncompleteMorphing;
}
}

Construction::Construction(World& world, Movement& movement) : _world(world), _movement(movement) {}

ArenaUnit* Construction::geyserAt(TilePosition tile) const
{
    for (ArenaUnit* u : _world.index().onTile(tile.x, tile.y))
        if (u->state().alive && u->state().type == UnitTypes::Resource_Vespene_Geyser && u->trueTilePosition() == tile)
            return u;
    return nullptr;
}

void Construction::build(ArenaUnit& worker, UnitType type, TilePosition tile)
{
    UnitState& s = worker.state();
    s.buildType = type;
    s.buildTile = tile;
    s.order = type.getRace() == Races::Zerg ? Orders::DroneStartBuild : Orders::PlaceBuilding;
    // The footprint in pixels, both ends included: 4 tiles wide at tile 10 gives 320 to 447.
    const int left = tile.x * 32, top = tile.y * 32;
    const int right = left + type.tileWidth() * 32 - 1, bottom = top + type.tileHeight() * 32 - 1;
    const UnitType w = s.type;
    // The box is for the worker's centre, so the footprint is widened by the worker's own size
    // plus one pixel. With a left edge of 320 and 11 pixels from centre to right side, the centre
    // may stop at 308, which puts the worker's last pixel at 319, just outside the site.
    _movement.walkToBox(worker, World::centreOnTile(type, tile), left - w.dimensionRight() - 1,
                        top - w.dimensionDown() - 1, right + w.dimensionLeft() + 1, bottom + w.dimensionUp() + 1);
}

// Clears only the worker's end of the pair. A building that still names the worker has to be cut
// loose first, as halt() does through release().
void Construction::becomeIdle(ArenaUnit& worker)
{
    UnitState& s = worker.state();
    _movement.stop(worker);
    s.order = Orders::PlayerGuard;
    s.buildType = UnitTypes::None;
    s.buildTile = TilePositions::None;
    s.buildUnit = nullptr;
    s.orderTarget = s.target = nullptr;
}

void Construction::start(ArenaUnit& worker)
{
    UnitState& s = worker.state();
    const UnitType type = s.buildType;
    const TilePosition tile = s.buildTile;
    const int side = s.owner;
    // Payment stands last so that nothing is taken when the site or the rules refuse.
    if (!Placement::canBuildHere(_world, side, tile, type, &worker, false) ||
        !ProductionRules::canMake(_world, side, type, &worker) ||
        !Production::pay(_world.player(side), type.mineralPrice(), type.gasPrice()))
    {
        becomeIdle(worker);
        return;
    }
    const bool zerg = type.getRace() == Races::Zerg;
    ArenaUnit* building = nullptr;
    if (type.isRefinery())
    {
        building = geyserAt(tile);
        _world.changeOwner(*building, side);
        _world.morphUnit(*building, type);
    }
    else if (zerg)
    {
        // The drone itself becomes the building.
        building = &worker;
        _movement.stop(worker);
        // Kept before morphUnit() changes the type; cancel() knows by it that a drone has to come
        // back.
        s.previousType = s.type;
        s.carryingMinerals = s.carryingGas = false;
        s.cargo = 0;
        _world.moveUnit(worker, World::centreOnTile(type, tile));
        _world.morphUnit(worker, type);
    }
    else building = &_world.createUnit(side, type, World::centreOnTile(type, tile), false);

    UnitState& b = building->state();
    b.completed = false;
    b.morphing = zerg;
    b.buildType = zerg ? type : UnitTypes::None;
    b.remainingBuildTime = type.buildTime();
    // Starts at a tenth, the same base that advanceBuilding() grows from: a maximum of 500 gives
    // 50. The floor of 1 keeps a small type from starting with nothing.
    b.hitPoints = std::max(1, type.maxHitPoints() / 10);
    b.shields = type.maxShields() / 10;
    b.order = incompleteOrder(type);
    // Here b and s are one state, so this order replaces the one set just above, and
    // advanceBuilding() puts that back.
    if (building == &worker)
    {
        s.order = Orders::DroneBuild;   // for this frame; then IncompleteMorphing
        return;
    }
    if (zerg)
    {
        _world.destroyUnit(worker, false);   // the Extractor uses the drone up
        return;
    }
    if (type.getRace() == Races::Terran)
    {
        // Without the building's end of the pair the site would not grow; without the worker's end
        // advance() would treat the SCV as still walking.
        b.buildUnit = &worker;
        s.buildUnit = building;
        s.order = Orders::ConstructingBuilding;
        s.orderTarget = s.target = building;
        return;
    }
    s.order = Orders::CreateProtossBuilding;   // for this frame; then the probe is free
    s.orderTarget = s.target = building;
}

// Several SCVs may be on their way to one site, since the pair is made only on arrival; the first
// to get there takes the work and the others turn idle.
void Construction::resume(ArenaUnit& scv, ArenaUnit& building)
{
    UnitState& s = scv.state();
    s.order = Orders::ConstructingBuilding;
    s.orderTarget = s.target = &building;
    s.buildUnit = nullptr;   // set once it arrives
    _movement.walkTo(scv, building);
}

void Construction::halt(ArenaUnit& scv)
{
    // Must come before becomeIdle(), which forgets the building and would leave it naming this
    // SCV.
    release(scv);
    becomeIdle(scv);
}

void Construction::release(ArenaUnit& worker)
{
    UnitState& s = worker.state();
    if (s.buildUnit && s.buildUnit->state().buildUnit == &worker) s.buildUnit->state().buildUnit = nullptr;
    s.buildUnit = nullptr;
    // Dynamics::interrupt() calls this for other units too; the tile a flying building is to land
    // on, for one, must not be wiped here.
    if (s.type.isWorker())
    {
        s.buildType = UnitTypes::None;
        s.buildTile = TilePositions::None;
    }
}

bool Construction::advance(ArenaUnit& worker)
{
    using namespace Orders::Enum;
    UnitState& s = worker.state();
    switch (s.order)
    {
    case PlaceBuilding:
    case DroneStartBuild:
        if (!_movement.advance(worker)) return true;
        if (Movement::arrived(worker)) start(worker);
        else becomeIdle(worker);
        return true;
    case CreateProtossBuilding: becomeIdle(worker); return true;
    case ConstructingBuilding:
    {
        ArenaUnit* building = s.buildUnit ? s.buildUnit : s.orderTarget;
        if (!building || !building->state().alive || building->state().completed)
        {
            becomeIdle(worker);
            return true;
        }
        if (s.buildUnit) return true;   // building it
        if (!_movement.advance(worker)) return true;
        if (Movement::arrived(worker) && !building->state().buildUnit)
        {
            building->state().buildUnit = &worker;
            s.buildUnit = building;
        }
        else becomeIdle(worker);
        return true;
    }
    default: return false;
    }
}

void Construction::advanceBuilding(ArenaUnit& building)
{
    UnitState& b = building.state();
    if (b.order == Orders::DroneBuild) b.order = Orders::IncompleteMorphing;
    if (b.type.getRace() == Races::Terran)
    {
        // A Terran building grows while its SCV (or, for an addon, its host) works on it.
        const ArenaUnit* builder = b.buildUnit;
        if (!builder || !builder->state().alive) return;
        const UnitState& w = builder->state();
        const bool working = b.type.isAddon() ? w.order == Orders::BuildAddon : w.order == Orders::ConstructingBuilding;
        if (!working) return;
    }
    const int total = b.type.buildTime();
    // Counted down first, so that on the last frame the elapsed time passed to grow() equals the
    // full total.
    --b.remainingBuildTime;
    const UnitType from = b.previousType;
    // A building as previous type marks a morph, which starts from the old type's maximum;
    // anything else starts from the tenth given in start().
    if (from.isBuilding())
    {
        // A morph adds what the new type has more (a Sunken Colony has less than its Creep Colony).
        b.hitPoints = std::min(b.hitPoints, b.type.maxHitPoints());
        if (from.maxHitPoints() < b.type.maxHitPoints())
            Production::grow(b, total - b.remainingBuildTime, total, from.maxHitPoints(), from.maxShields());
    }
    else
        Production::grow(b, total - b.remainingBuildTime, total, std::max(1, b.type.maxHitPoints() / 10),
                         b.type.maxShields() / 10);
    if (b.remainingBuildTime <= 0) finish(building);
}

void Construction::finish(ArenaUnit& building)
{
    UnitState& b = building.state();
    ArenaUnit* builder = b.buildUnit;
    b.buildType = b.previousType = UnitTypes::None;
    _world.completeUnit(building);
    if (!builder) return;
    UnitState& w = builder->state();
    if (b.type.isAddon()) w.order = World::idleOrder(w.type);
    else becomeIdle(*builder);
}

void Construction::cancel(ArenaUnit& building)
{
    UnitState& b = building.state();
    if (!b.alive || b.completed) return;
    const UnitType type = b.type;
    // Multiplied before dividing and rounded down: 150 gives 450 / 4 = 112.
    Production::refund(_world.player(b.owner), type.mineralPrice() * 3 / 4, type.gasPrice() * 3 / 4);
    if (b.previousType == UnitTypes::Zerg_Drone)
    {
        // The drone comes back where the building stood.
        b.buildType = b.previousType = UnitTypes::None;
        b.completed = true;
        b.morphing = false;
        b.remainingBuildTime = 0;
        _world.morphUnit(building, UnitTypes::Zerg_Drone);
        b.hitPoints = UnitTypes::Zerg_Drone.maxHitPoints();
        b.shields = 0;
        b.order = Orders::PlayerGuard;
        return;
    }
    const bool extractor = type == UnitTypes::Zerg_Extractor;
    const int owner = b.owner;
    // Worked out while the building still exists. With a box bottom of 447 and 11 pixels from the
    // drone's centre to its top, the centre is at 459 and the top at 448, just clear.
    const Position below{b.position.x, building.boxBottom() + UnitTypes::Zerg_Drone.dimensionUp() + 1};
    _world.destroyUnit(building, false);
    if (extractor) _world.createUnit(owner, UnitTypes::Zerg_Drone, below);
}

void Construction::unitLeaving(ArenaUnit& unit)
{
    UnitState& s = unit.state();
    ArenaUnit* other = s.buildUnit;
    if (!other) return;
    // A leaving SCV frees its building, and a leaving building frees its SCV. An addon's host is
    // no worker and keeps its order.
    if (s.type.isWorker()) release(unit);
    else if (other->state().buildUnit == &unit && other->state().type.isWorker()) becomeIdle(*other);
    s.buildUnit = nullptr;
}
}
