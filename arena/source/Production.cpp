/*
 * Runs everything a unit can make or turn into, as changes to its UnitState. The command methods
 * check the rules, take the price and set the fields and order that mark work under way; advance()
 * then counts that work down frame by frame and finishes it, while advanceMerge() drives two
 * templar until they become one unit. Cancelling undoes the same fields and gives back all or part
 * of the price. Creating, morphing, completing and destroying units goes through World, walking
 * through Movement. Links between units (trainee, larva and hatchery, addon and host) are kept on
 * both sides, and unitLeaving() cuts them when a unit goes.
 */
#include "Production.h"
#include "Collision.h"
#include "Movement.h"
#include "ProductionRules.h"
#include "Placement.h"
#include "World.h"
#include <algorithm>

namespace Arena
{
using namespace BWAPI;

namespace
{
bool isEgg(UnitType t)
{
    return t == UnitTypes::Zerg_Egg || t == UnitTypes::Zerg_Lurker_Egg || t == UnitTypes::Zerg_Cocoon;
}
}

bool Production::isAmmunition(UnitType t) { return t == UnitTypes::Protoss_Scarab || t == UnitTypes::Protoss_Interceptor; }

int Production::ammunitionCapacity(const World& world, const UnitState& s)
{
    const auto level = [&](UpgradeType u) { return world.player(s.owner).upgradeLevel[std::size_t(u.getID())]; };
    if (s.type == UnitTypes::Protoss_Reaver) return level(UpgradeTypes::Reaver_Capacity) > 0 ? 10 : 5;
    if (s.type == UnitTypes::Protoss_Carrier) return level(UpgradeTypes::Carrier_Capacity) > 0 ? 8 : 4;
    return 0;
}

Production::Production(World& world, Movement& movement) : _world(world), _movement(movement) {}

// Both prices are tested before either is taken, so a refusal changes nothing. Callers put this
// last in their conditions, so that a command refused for another reason costs nothing.
bool Production::pay(ArenaPlayer& p, int minerals, int gas)
{
    if (p.mineralCount < minerals || p.gasCount < gas) return false;
    p.mineralCount -= minerals;
    p.gasCount -= gas;
    p.mineralsSpent += minerals;
    p.gasSpent += gas;
    return true;
}

// The spent totals go down as well, so they hold net spending; after a three-quarter refund the
// lost quarter remains in them.
void Production::refund(ArenaPlayer& p, int minerals, int gas)
{
    p.mineralCount += minerals;
    p.gasCount += gas;
    p.mineralsSpent -= minerals;
    p.gasSpent -= gas;
}

// The answer is kept with the structure version it was worked out for and asked again when that
// version differs. Owners numbered 2 and up get no power for a type that needs psi.
bool Production::powered(const World& world, ArenaUnit& unit)
{
    UnitState& s = unit.state();
    if (!s.type.requiresPsi()) return true;
    if (s.poweredVersion != world.structureVersion())
    {
        s.powered = s.owner < 2 && world.hasPower(s.owner, s.position.x, s.position.y, s.type);
        s.poweredVersion = world.structureVersion();
    }
    return s.powered;
}

// Adds the difference between two points on a straight line instead of setting the value, so
// damage taken while growing is not undone. Rounding does not pile up either: from 4 to 40 hit
// points over 360 frames, frame 9 still gives 4 and frame 10 gives 5, and the steps sum to exactly
// 36. `done` must start at 1, not 0.
void Production::grow(UnitState& s, int done, int total, int fromHitPoints, int fromShields)
{
    if (total <= 0) return;
    auto at = [&](int from, int max, int d) { return from + (long long)(max - from) * d / total; };
    const int hp = s.type.maxHitPoints(), sh = s.type.maxShields();
    s.hitPoints = std::min(hp, s.hitPoints + int(at(fromHitPoints, hp, done) - at(fromHitPoints, hp, done - 1)));
    s.shields = std::min(sh, s.shields + int(at(fromShields, sh, done) - at(fromShields, sh, done - 1)));
}

// Training.

void Production::train(ArenaUnit& producer, UnitType type)
{
    UnitState& s = producer.state();
    if (s.type == UnitTypes::Zerg_Larva)
    {
        morph(producer, type);
        return;
    }
    // The queue's length is tested first, so a full queue is not charged.
    if (int(s.trainingQueue.size()) >= MaxQueue || !pay(_world.player(s.owner), type.mineralPrice(), type.gasPrice()))
        return;
    s.trainingQueue.push_back(type);
    // Later entries wait until finishTraining() or cancelTrain() brings them to the front.
    if (s.trainingQueue.size() == 1) startTraining(producer);
}

void Production::startTraining(ArenaUnit& producer)
{
    UnitState& s = producer.state();
    const UnitType type = s.trainingQueue.front();
    if (isAmmunition(type))
    {
        s.remainingTrainTime = type.buildTime();
        return;
    }
    const ArenaPlayer& p = _world.player(s.owner);
    // Without supply there is no trainee, and that is how advanceTraining() knows to try again
    // next frame. The price was already paid when the unit was queued.
    if (type.supplyRequired() > p.trueSupplyTotal(type.getRace()) - p.trueSupplyUsed(type.getRace())) return;
    ArenaUnit& unit = _world.createUnit(s.owner, type, s.position, false, true);
    s.trainee = &unit;
    s.remainingTrainTime = type.buildTime();
}

void Production::advanceTraining(ArenaUnit& producer)
{
    UnitState& s = producer.state();
    const bool ammunition = isAmmunition(s.trainingQueue.front());
    if (!s.trainee && !ammunition)
    {
        startTraining(producer);   // waiting for supply
        return;
    }
    // Without power the timer stands still and the trainee stops growing; nothing is lost.
    if (!powered(_world, producer)) return;
    --s.remainingTrainTime;
    if (ammunition)
    {
        if (s.remainingTrainTime <= 0) finishTraining(producer);
        return;
    }
    UnitState& t = s.trainee->state();
    t.remainingBuildTime = s.remainingTrainTime;
    // The timer has just been lowered, so the first frame of a 600-frame unit passes 600 - 599 = 1
    // as the frames done.
    grow(t, t.type.buildTime() - s.remainingTrainTime, t.type.buildTime(), std::max(1, t.type.maxHitPoints() / 10),
         t.type.maxShields() / 10);
    if (s.remainingTrainTime <= 0) finishTraining(producer);
}

// Tries below, above, left and right of the producer. Each spot sets the unit's box one pixel
// clear: with the producer's bottom at 200 and 10 pixels from the unit's centre to its top, the
// centre is at y 211 and the top at 201. A ground unit takes the first spot on walkable ground,
// moved to free space nearby; flyers, and units with no walkable side, get the spot below.
Position Production::exitPosition(const ArenaUnit& producer, UnitType type) const
{
    const Position c = producer.state().position;
    const Position spots[4] = {{c.x, producer.boxBottom() + type.dimensionUp() + 1},
                               {c.x, producer.boxTop() - type.dimensionDown() - 1},
                               {producer.boxLeft() - type.dimensionRight() - 1, c.y},
                               {producer.boxRight() + type.dimensionLeft() + 1, c.y}};
    if (type.isFlyer()) return spots[0];
    for (const Position& p : spots)
        if (_world.map().isWalkable(p.x / 8, p.y / 8)) return Collision::freeSpotNear(_world, type, p);
    return spots[0];
}

void Production::finishTraining(ArenaUnit& producer)
{
    UnitState& s = producer.state();
    if (isAmmunition(s.trainingQueue.front()))
    {
        // A scarab or interceptor goes into its Reaver or Carrier.
        ++(s.trainingQueue.front() == UnitTypes::Protoss_Scarab ? s.scarabCount : s.interceptorCount);
        // Ammunition has no trainee to release, so only the count, timer and queue change here.
        s.remainingTrainTime = 0;
        s.trainingQueue.erase(s.trainingQueue.begin());
        if (!s.trainingQueue.empty()) startTraining(producer);
        return;
    }
    ArenaUnit& unit = *s.trainee;
    UnitState& t = unit.state();
    // The producer drops its trainee and queue entry before the release, so the next entry can
    // start below in the same frame.
    s.trainee = nullptr;
    s.remainingTrainTime = 0;
    s.trainingQueue.erase(s.trainingQueue.begin());
    _world.releaseTrainee(unit, exitPosition(producer, t.type));
    t.hitPoints = t.type.maxHitPoints();
    t.shields = t.type.maxShields();
    _world.completeUnit(unit);
    if (s.rally != Positions::None && t.type.canMove())
    {
        t.order = Orders::Move;
        _movement.walkTo(unit, s.rally);
    }
    if (!s.trainingQueue.empty()) startTraining(producer);
}

// Any queued entry is refunded in full, even one partly trained. Removing a later slot leaves the
// current training alone; removing slot 0 also destroys the trainee, if supply had let one start,
// and begins the next entry.
void Production::cancelTrain(ArenaUnit& producer, int slot)
{
    UnitState& s = producer.state();
    if (s.trainingQueue.empty()) return;
    if (slot == -2) slot = int(s.trainingQueue.size()) - 1;
    if (slot < 0 || slot >= int(s.trainingQueue.size())) return;
    const UnitType type = s.trainingQueue[std::size_t(slot)];
    refund(_world.player(s.owner), type.mineralPrice(), type.gasPrice());
    s.trainingQueue.erase(s.trainingQueue.begin() + slot);
    if (slot != 0) return;
    if (s.trainee) _world.destroyUnit(*s.trainee, false);
    s.trainee = nullptr;
    s.remainingTrainTime = 0;
    if (!s.trainingQueue.empty()) startTraining(producer);
}

// Morphs.

void Production::morph(ArenaUnit& unit, UnitType type)
{
    UnitState& s = unit.state();
    const UnitType from = s.type;
    if (!ProductionRules::canMake(_world, s.owner, type, &unit) ||
        !pay(_world.player(s.owner), type.mineralPrice(), type.gasPrice()))
    {
        s.order = World::idleOrder(from);
        return;
    }
    // hatch() needs buildType to know what comes out, and cancelMorph() needs both types to refund
    // and to turn the unit back.
    s.previousType = from;
    s.buildType = type;
    s.completed = false;
    s.morphing = true;
    s.remainingBuildTime = type.buildTime();
    // A building takes its new type at once and stays incomplete; the countdown in advance()
    // covers eggs, not buildings.
    if (from.isBuilding())
    {
        _world.morphUnit(unit, type);
        s.order = Orders::IncompleteMorphing;
        return;
    }
    // Leaving the list frees a larva place at the hatchery. The unit keeps its hatchery pointer,
    // so that cancelMorph() can put it back.
    if (s.hatchery)
    {
        auto& larva = s.hatchery->state().larva;
        larva.erase(std::remove(larva.begin(), larva.end(), &unit), larva.end());
    }
    _movement.stop(unit);
    const UnitType egg = from == UnitTypes::Zerg_Larva ? UnitTypes::Zerg_Egg
                         : type == UnitTypes::Zerg_Lurker ? UnitTypes::Zerg_Lurker_Egg
                                                          : UnitTypes::Zerg_Cocoon;
    _world.morphUnit(unit, egg);
    s.hitPoints = egg.maxHitPoints();
    s.order = Orders::ZergUnitMorph;
}

void Production::hatch(ArenaUnit& egg)
{
    UnitState& s = egg.state();
    const UnitType type = s.buildType;
    const bool fromLarva = s.previousType == UnitTypes::Zerg_Larva;
    // The target type and origin were copied above, because these fields are cleared before the
    // unit changes type.
    s.buildType = s.previousType = UnitTypes::None;
    _world.morphUnit(egg, type);
    // Eggs of larvae that lay on each other hatch beside each other.
    if (!type.isFlyer()) _world.moveUnit(egg, Collision::freeSpotNear(_world, type, s.position, &egg));
    s.hitPoints = type.maxHitPoints();
    s.shields = type.maxShields();
    _world.completeUnit(egg);
    // Units that were not larvae, such as a Lurker from a Hydralisk, skip the birth order and the
    // twin.
    if (!fromLarva) return;
    s.order = Orders::ZergBirth;
    s.orderTimer = BirthFrames;
    if (!type.isTwoUnitsInOneEgg()) return;
    // The second of the pair is a new unit beside the first.
    const Position beside = Collision::freeSpotNear(_world, type, {s.position.x + 8, s.position.y});
    // The egg's single price covers both units, so nothing is paid for the twin.
    ArenaUnit& twin = _world.createUnit(s.owner, type, beside, false);
    twin.state().hitPoints = type.maxHitPoints();
    _world.completeUnit(twin);
    twin.state().order = Orders::ZergBirth;
    twin.state().orderTimer = BirthFrames;
}

void Production::cancelMorph(ArenaUnit& unit)
{
    UnitState& s = unit.state();
    if (!s.morphing || s.previousType == UnitTypes::None) return;
    // Both types are read before the fields are cleared, as the refund and the change back depend
    // on them.
    const UnitType type = s.buildType, back = s.previousType;
    ArenaPlayer& p = _world.player(s.owner);
    // A building morph gives three quarters back, an egg or cocoon all.
    if (back.isBuilding()) refund(p, type.mineralPrice() * 3 / 4, type.gasPrice() * 3 / 4);
    else refund(p, type.mineralPrice(), type.gasPrice());
    s.buildType = s.previousType = UnitTypes::None;
    s.completed = true;
    s.morphing = false;
    s.remainingBuildTime = 0;
    _world.morphUnit(unit, back);
    // A building keeps its damage, capped at the old type's maximum; a unit comes back with full
    // hit points.
    s.hitPoints = back.isBuilding() ? std::min(s.hitPoints, back.maxHitPoints()) : back.maxHitPoints();
    s.shields = back.maxShields();
    s.order = World::idleOrder(back);
    // An egg is not on its hatchery's larva list, so unitLeaving() does not clear its pointer when
    // the hatchery goes; hence the test that it is alive.
    if (back == UnitTypes::Zerg_Larva && s.hatchery && s.hatchery->state().alive)
        s.hatchery->state().larva.push_back(&unit);
}

// Research and upgrades.

void Production::research(ArenaUnit& unit, TechType tech)
{
    UnitState& s = unit.state();
    if (!ProductionRules::canResearch(_world, s.owner, tech, &unit, true) ||
        !pay(_world.player(s.owner), tech.mineralPrice(), tech.gasPrice()))
    {
        s.order = World::idleOrder(s.type);
        return;
    }
    s.tech = tech;
    s.remainingResearchTime = tech.researchTime();
    s.order = Orders::ResearchTech;
}

void Production::cancelResearch(ArenaUnit& unit)
{
    UnitState& s = unit.state();
    if (s.tech == TechTypes::None) return;
    refund(_world.player(s.owner), s.tech.mineralPrice(), s.tech.gasPrice());
    s.tech = TechTypes::None;
    s.remainingResearchTime = 0;
    s.order = World::idleOrder(s.type);
}

void Production::upgrade(ArenaUnit& unit, UpgradeType upgrade)
{
    UnitState& s = unit.state();
    // Prices and time depend on the level being bought, one above the current one: a side at level
    // 1 pays for level 2.
    const int level = _world.player(s.owner).upgradeLevel[std::size_t(upgrade.getID())] + 1;
    if (!ProductionRules::canUpgrade(_world, s.owner, upgrade, &unit, true) ||
        !pay(_world.player(s.owner), upgrade.mineralPrice(level), upgrade.gasPrice(level)))
    {
        s.order = World::idleOrder(s.type);
        return;
    }
    s.upgrade = upgrade;
    s.remainingUpgradeTime = upgrade.upgradeTime(level);
    s.order = Orders::Upgrade;
}

void Production::cancelUpgrade(ArenaUnit& unit)
{
    UnitState& s = unit.state();
    if (s.upgrade == UpgradeTypes::None) return;
    // The player's level rises when the upgrade finishes, so the current level plus one is still
    // the level that was paid for.
    const int level = _world.player(s.owner).upgradeLevel[std::size_t(s.upgrade.getID())] + 1;
    refund(_world.player(s.owner), s.upgrade.mineralPrice(level), s.upgrade.gasPrice(level));
    s.upgrade = UpgradeTypes::None;
    s.remainingUpgradeTime = 0;
    s.order = World::idleOrder(s.type);
}

// Addons.

void Production::buildAddon(ArenaUnit& host, UnitType type)
{
    UnitState& s = host.state();
    const TilePosition tile = host.trueTilePosition();
    // The host's own tile is passed; canBuildHere() shifts it to the addon's footprint, and the
    // same shift places the unit below. Payment comes last, once the spot and the rules allow the
    // addon.
    if (!Placement::canBuildHere(_world, s.owner, tile, type, &host, false) ||
        !ProductionRules::canMake(_world, s.owner, type, &host) ||
        !pay(_world.player(s.owner), type.mineralPrice(), type.gasPrice()))
    {
        s.order = World::idleOrder(s.type);
        return;
    }
    ArenaUnit& addon =
        _world.createUnit(s.owner, type, World::centreOnTile(type, Placement::footprintOrigin(tile, type)), false);
    addon.state().buildUnit = &host;
    s.addon = &addon;
    s.order = Orders::BuildAddon;
}

void Production::cancelAddon(ArenaUnit& host)
{
    UnitState& s = host.state();
    ArenaUnit* addon = s.addon;
    // A completed addon cannot be cancelled. The type is read and the host's link cut before the
    // unit is destroyed.
    if (!addon || addon->state().completed) return;
    const UnitType type = addon->state().type;
    refund(_world.player(s.owner), type.mineralPrice() * 3 / 4, type.gasPrice() * 3 / 4);
    s.addon = nullptr;
    s.order = World::idleOrder(s.type);
    _world.destroyUnit(*addon, false);
}

// Archons.

void Production::merge(ArenaUnit& templar, ArenaUnit& partner)
{
    UnitState& a = templar.state();
    UnitState& b = partner.state();
    if (!b.alive || b.owner != a.owner || b.type != a.type || !b.completed) return;
    // Each templar takes the other as its target, which advanceMerge() checks every time. The zero
    // timer makes it look for a path on its first call.
    a.order = b.order = Orders::ArchonWarp;
    a.orderTarget = a.target = &partner;
    b.orderTarget = b.target = &templar;
    a.orderTimer = b.orderTimer = 0;
}

void Production::advanceMerge(ArenaUnit& templar)
{
    UnitState& s = templar.state();
    ArenaUnit* partner = s.orderTarget;
    // Both must still want each other. If one dies or gets another order, the other stops and goes
    // idle.
    if (!partner || !partner->state().alive || partner->state().order != Orders::ArchonWarp ||
        partner->state().orderTarget != &templar)
    {
        _movement.stop(templar);
        s.order = World::idleOrder(s.type);
        s.orderTarget = s.target = nullptr;
        return;
    }
    if (!Movement::touches(templar, *partner, 4))
    {
        // Walk towards the partner, looking again where it is every few frames.
        if (s.orderTimer-- <= 0 || !s.moving)
        {
            _movement.walkTo(templar, *partner);
            s.orderTimer = 8;
        }
        _movement.advance(templar);
        return;
    }
    // Both templar come through here, but one alone may carry out the merge, or the partner would
    // be destroyed twice. The higher id waits for the other's turn.
    if (partner->getID() < templar.getID()) return;   // the lower id becomes the archon
    // Positions and the result type are read first, since the partner is then destroyed and this
    // unit changes type. Templar at (100, 200) and (120, 204) give an archon at (110, 202).
    const Position a = s.position, b = partner->state().position;
    const UnitType archon = s.type == UnitTypes::Protoss_High_Templar ? UnitTypes::Protoss_Archon : UnitTypes::Protoss_Dark_Archon;
    _movement.stop(templar);
    _movement.stop(*partner);
    _world.destroyUnit(*partner, false);
    _world.moveUnit(templar, {(a.x + b.x) / 2, (a.y + b.y) / 2});
    _world.morphUnit(templar, archon);
    // The archon has full hit points and shields from the start but stays incomplete until
    // advance() has run its build time down.
    s.completed = false;
    s.remainingBuildTime = archon.buildTime();
    s.hitPoints = archon.maxHitPoints();
    s.shields = archon.maxShields();
    s.energy = 0;
    s.order = Orders::CompletingArchonSummon;
    s.orderTarget = s.target = nullptr;
}

// Each frame.

void Production::spawnLarva(ArenaUnit& hatchery)
{
    UnitState& h = hatchery.state();
    // The count before adding sets the place: 0, 1 or 2 larvae put the new one 20 pixels left, in
    // the middle or 20 right. It does not look at which place is empty.
    const int slot = int(h.larva.size());
    ArenaUnit& larva =
        _world.createUnit(h.owner, UnitTypes::Zerg_Larva, {h.position.x - 20 + 20 * slot, hatchery.boxBottom() + 6});
    larva.state().hatchery = &hatchery;
    h.larva.push_back(&larva);
}

// Each part runs only if its field or order says that work is under way, so idle units pass
// through unchanged.
void Production::advance(ArenaUnit& unit)
{
    UnitState& s = unit.state();
    if (!s.trainingQueue.empty()) advanceTraining(unit);
    // The countdown comes after the power test in the condition, so without power the time left
    // does not change.
    if (s.tech != TechTypes::None && powered(_world, unit) && --s.remainingResearchTime <= 0)
    {
        _world.player(s.owner).researched[std::size_t(s.tech.getID())] = true;
        s.tech = TechTypes::None;
        s.remainingResearchTime = 0;
        s.order = World::idleOrder(s.type);
    }
    if (s.upgrade != UpgradeTypes::None && powered(_world, unit) && --s.remainingUpgradeTime <= 0)
    {
        ++_world.player(s.owner).upgradeLevel[std::size_t(s.upgrade.getID())];
        s.upgrade = UpgradeTypes::None;
        s.remainingUpgradeTime = 0;
        s.order = World::idleOrder(s.type);
    }
    // A Hatchery that morphs into a Lair goes on growing larvae.
    if (s.type.producesLarva() && (s.completed || s.previousType.producesLarva()))
    {
        // The timer is held at its full value while there are three larvae, so the wait begins
        // afresh when one leaves. From 342 the larva appears on the 342nd counted frame.
        if (s.larva.size() >= 3) s.larvaTimer = LarvaFrames;
        else
        {
            if (s.larvaTimer <= 0) s.larvaTimer = LarvaFrames;
            if (--s.larvaTimer == 0)
            {
                spawnLarva(unit);
                s.larvaTimer = LarvaFrames;
            }
        }
    }
    if (s.morphing && isEgg(s.type) && --s.remainingBuildTime <= 0) hatch(unit);
    if (s.order == Orders::CompletingArchonSummon && !s.completed && --s.remainingBuildTime <= 0)
    {
        s.remainingBuildTime = 0;
        _world.completeUnit(unit);
    }
    // This follows hatch(), so a larva's unit that hatched in this call already uses up its first
    // birth frame here.
    if (s.order == Orders::ZergBirth && --s.orderTimer <= 0) s.order = World::idleOrder(s.type);
}

// Cuts the links that would otherwise lead to a unit that is gone. A trainee inside is destroyed
// with its producer, its pointer cleared first; nothing is refunded here. Larvae live on without a
// hatchery, and an unfinished addon loses its builder.
void Production::unitLeaving(ArenaUnit& unit)
{
    UnitState& s = unit.state();
    if (s.trainee)
    {
        ArenaUnit* trainee = s.trainee;
        s.trainee = nullptr;
        _world.destroyUnit(*trainee, false);
    }
    for (ArenaUnit* larva : s.larva) larva->state().hatchery = nullptr;
    s.larva.clear();
    if (s.addon && !s.addon->state().completed) s.addon->state().buildUnit = nullptr;
    if (s.hatchery)
    {
        auto& larva = s.hatchery->state().larva;
        larva.erase(std::remove(larva.begin(), larva.end(), &unit), larva.end());
        s.hatchery = nullptr;
    }
}
}
