/*
 * Runs the fighting of units, from the choice of a target to the damage. advance() turns the
 * current order into calls of acquire() and engage(); engage() walks towards the target or calls
 * fire(), which starts the cooldown and the release timer. tick() counts that timer down and calls
 * release(), which lands the hit at once or queues it for landShots(). Damage then goes through
 * strike(), which ends in kill() or retaliate(). Timers and targets live in each unit's state,
 * shots in flight in _shots.
 */
#include "Combat.h"
#include "AttackTiming.h"
#include "Damage.h"
#include "Movement.h"
#include "Production.h"
#include "World.h"
#include <algorithm>
#include <climits>
#include <cmath>

namespace Arena
{
using namespace BWAPI;

namespace
{
bool isReaver(UnitType t) { return t == UnitTypes::Protoss_Reaver || t == UnitTypes::Hero_Warbringer; }
bool isCarrier(UnitType t) { return t == UnitTypes::Protoss_Carrier || t == UnitTypes::Hero_Gantrithor; }
bool isLurker(UnitType t) { return t == UnitTypes::Zerg_Lurker; }
bool isBunker(const ArenaUnit* u) { return u && u->state().type == UnitTypes::Terran_Bunker; }

// The gap between two extents on one axis, 0 when they overlap (as the host interface measures).
int gap(int lo1, int hi1, int lo2, int hi2)
{
    // Edges are inclusive, hence the 1: extents ending at 10 and starting at 11 touch with gap 0,
    // while 10 and 15 leave 4 pixels between them.
    if (lo1 > hi2) return lo1 - hi2 - 1;
    if (lo2 > hi1) return lo2 - hi1 - 1;
    return 0;
}

int boxDistance(const ArenaUnit& a, const ArenaUnit& b)
{
    const int dx = gap(a.boxLeft(), a.boxRight(), b.boxLeft(), b.boxRight());
    const int dy = gap(a.boxTop(), a.boxBottom(), b.boxTop(), b.boxBottom());
    // The two gaps form a vector whose length BWAPI approximates in integers; boxes that touch or
    // overlap give 0.
    return Positions::Origin.getApproxDistance(Position(dx, dy));
}

int pointDistance(Position p, const ArenaUnit& b)
{
    // The point counts as an extent with equal ends, so a point inside the box is at distance 0.
    const int dx = gap(p.x, p.x, b.boxLeft(), b.boxRight());
    const int dy = gap(p.y, p.y, b.boxTop(), b.boxBottom());
    return Positions::Origin.getApproxDistance(Position(dx, dy));
}

// Units that fight back, whom targets are picked before the others.
bool isThreat(UnitType t)
{
    // Reavers, carriers and bunkers are named one by one because their damage does not come from a
    // weapon of their own type.
    return t.groundWeapon() != WeaponTypes::None || t.airWeapon() != WeaponTypes::None || isReaver(t) ||
           isCarrier(t) || t == UnitTypes::Terran_Bunker;
}

int level(const World& world, int owner, UpgradeType upgrade)
{
    // Only owners 0 and 1 have their upgrades looked up; any higher owner, such as the neutral
    // one, counts as level 0.
    return owner < 2 ? world.player(owner).upgradeLevel[std::size_t(upgrade.getID())] : 0;
}

TileRect around(Position p, int radius)
{
    // The 64 extra pixels leave room for box sizes, as the radius is measured from box edges and
    // not from centres. The tiles yield only candidates, so callers still test the distance. A
    // radius of 96 around x = 1000 gives tiles 26 to 36.
    return {(p.x - radius - 64) / 32, (p.y - radius - 64) / 32, (p.x + radius + 64) / 32, (p.y + radius + 64) / 32};
}
}

Combat::Combat(World& world, Movement& movement) : _world(world), _movement(movement) {}

// None means that the unit cannot harm this target in its present state, for example a carrier
// without interceptors or a lurker above ground. Whether the target is a flyer is read from its
// state, so a lifted building needs an air weapon.
WeaponType Combat::weaponAgainst(const UnitState& s, const ArenaUnit& target)
{
    const bool air = target.trueFlying();
    if (isCarrier(s.type)) return s.interceptorCount > 0 ? WeaponTypes::Pulse_Cannon : WeaponTypes::None;
    if (isReaver(s.type)) return !air && s.scarabCount > 0 ? WeaponTypes::Scarab : WeaponTypes::None;
    if (isLurker(s.type) && !s.burrowed) return WeaponTypes::None;
    return air ? s.type.airWeapon() : s.type.groundWeapon();
}

int Combat::maxRange(const World& world, const UnitState& s, WeaponType weapon)
{
    using namespace UnitTypes::Enum;
    // These two launch their munitions, so the range of the munition's own weapon does not matter
    // here.
    if (isCarrier(s.type) || isReaver(s.type)) return LaunchRange;
    int range = weapon.maxRange();
    switch (s.type)
    {
    // The level multiplies the bonus, so without the upgrade nothing is added: a Marine's 128
    // pixels become 160 at level 1.
    case Terran_Marine: range += 32 * level(world, s.owner, UpgradeTypes::U_238_Shells); break;
    case Zerg_Hydralisk: range += 32 * level(world, s.owner, UpgradeTypes::Grooved_Spines); break;
    case Protoss_Dragoon: range += 64 * level(world, s.owner, UpgradeTypes::Singularity_Charge); break;
    case Terran_Goliath:
        // Of the Goliath's two weapons only the missiles against air gain range.
        if (weapon == WeaponTypes::Hellfire_Missile_Pack) range += 96 * level(world, s.owner, UpgradeTypes::Charon_Boosters);
        break;
    default: break;
    }
    if (isBunker(s.transport)) range += BunkerRangeBonus;
    return range;
}

bool Combat::targetable(const World& world, const ArenaUnit& target, int side)
{
    const UnitState& t = target.state();
    if (!t.alive || t.transport || t.inTraining || t.type.isInvincible()) return false;
    if (!world.isVisibleTo(target, side)) return false;
    // Seeing the place is not enough for a cloaked or burrowed unit; the side must detect it as
    // well.
    return !(t.cloaked || t.burrowed) || world.isDetectedBy(target, side);
}

int Combat::distance(const ArenaUnit& unit, const ArenaUnit& target)
{
    // A passenger measures from the box of its transport, which is what makes shooting out of a
    // bunker work.
    const ArenaUnit* from = unit.state().transport ? unit.state().transport : &unit;
    return boxDistance(*from, target);
}

bool Combat::inRange(const World& world, const ArenaUnit& unit, const ArenaUnit& target)
{
    const WeaponType weapon = weaponAgainst(unit.state(), target);
    if (weapon == WeaponTypes::None) return false;
    const int d = distance(unit, target);
    // A target can also be too close: a sieged tank cannot hit what stands inside its weapon's
    // minimum range.
    return d >= weapon.minRange() && d <= maxRange(world, unit.state(), weapon);
}

// Tells whether the unit could attack anything at all now, whoever the target; weaponAgainst()
// settles the single case. For reavers and carriers the munitions on board count instead of a
// weapon, and a lurker has to be burrowed.
bool Combat::canFight(ArenaUnit& unit) const
{
    const UnitState& s = unit.state();
    if (!s.completed || s.inTraining) return false;
    if (s.transport && !isBunker(s.transport)) return false;
    if (!Production::powered(_world, unit)) return false;
    if (isReaver(s.type)) return s.scarabCount > 0;
    if (isCarrier(s.type)) return s.interceptorCount > 0;
    if (isLurker(s.type)) return s.burrowed;
    return s.type.groundWeapon() != WeaponTypes::None || s.type.airWeapon() != WeaponTypes::None;
}

Combat::Stance Combat::stanceOf(const ArenaUnit& unit) const
{
    const UnitState& s = unit.state();
    // Units that cannot walk get Hold whatever their order, so that engage() gives up a target out
    // of range instead of setting out after it.
    const bool mobile = (s.type.canMove() || s.lifted) && !s.burrowed && !s.transport &&
                        s.type != UnitTypes::Terran_Siege_Tank_Siege_Mode && s.type != UnitTypes::Hero_Edmund_Duke_Siege_Mode;
    if (!mobile || s.order == Orders::HoldPosition) return Stance::Hold;
    if (s.order == Orders::PlayerGuard) return Stance::Guard;
    return Stance::Chase;
}

void Combat::tick(ArenaUnit& unit)
{
    UnitState& s = unit.state();
    if (s.groundWeaponCooldown > 0) --s.groundWeaponCooldown;
    if (s.airWeaponCooldown > 0) --s.airWeaponCooldown;
    if (s.attackFrames > 0) --s.attackFrames;
    // Derived after the countdown above, so the flag drops on the same frame on which the
    // animation runs out.
    s.attackFrame = s.attackFrames > 0;
    s.startingAttack = false;
    s.attacking = committed(unit);
    // Zero means that nothing is pending, and the release runs once, on the step from 1 to 0. A
    // Dragoon with delay 7 releases on the seventh tick after fire().
    if (s.releaseTimer > 0 && --s.releaseTimer == 0) release(unit);
    // A unit can die here without an attacker, and then no player is credited.
    if (Damage::regenerate(s)) kill(unit, nullptr);
}

void Combat::attack(ArenaUnit& unit, ArenaUnit& target)
{
    UnitState& s = unit.state();
    s.order = Orders::AttackUnit;
    s.target = s.orderTarget = &target;
    // A target given by order is not marked as acquired, so advance() does not swap it for a
    // better one and engage() does not drop it for being too far away.
    s.acquired = false;
    // Makes engage() lay a route on its next call even if the unit is already walking somewhere
    // else.
    s.orderTimer = 0;
}

void Combat::attackMove(ArenaUnit& unit, Position position)
{
    UnitState& s = unit.state();
    s.order = Orders::AttackMove;
    s.target = s.orderTarget = nullptr;
    // orderTargetPosition keeps the point as ordered, while walkGoal may be shortened by walkOn();
    // advance() compares the two on arrival.
    s.orderTargetPosition = s.walkGoal = position;
    s.acquired = false;
    s.acquireTimer = 0;
    walkOn(unit);
}

void Combat::walkOn(ArenaUnit& unit)
{
    UnitState& s = unit.state();
    _movement.walkTo(unit, s.walkGoal);
    // When the goal cannot be reached, the end of the path found becomes the goal, so that
    // resuming after a fight heads for the same place.
    if (!s.goalReachable && !s.path.empty()) s.walkGoal = s.path.back();
}

void Combat::patrol(ArenaUnit& unit, Position position)
{
    // Has to come first, as attackMove() sets its own order, which the next line replaces.
    attackMove(unit, position);
    unit.state().order = Orders::Patrol;
    unit.state().patrolFrom = unit.state().position;
}

// Returns true when the unit's step for this frame was dealt with here, and false when the order
// is left to the caller: an order not listed, a standing unit that cannot fight, or a guarding
// worker.
bool Combat::advance(ArenaUnit& unit)
{
    UnitState& s = unit.state();
    using namespace Orders::Enum;
    if (s.transport)
    {
        // Passengers fight only from a bunker.
        if (!isBunker(s.transport) || !canFight(unit)) return true;
    }
    else
    {
        switch (s.order)
        {
        case AttackUnit:
            // A failed engage() ends the order: the target is gone, hidden, out of reach or cannot
            // be harmed, and the unit falls back to its idle order.
            if (!engage(unit, stanceOf(unit)))
            {
                _movement.stop(unit);
                s.target = s.orderTarget = nullptr;
                s.acquired = false;
                s.order = World::idleOrder(s.type);
            }
            else if (s.acquired && --s.acquireTimer <= 0)
            {
                // A target found by a guard gives way to a better one.
                s.acquireTimer = AcquireFrames;
                if (ArenaUnit* better = acquire(unit, s.type.sightRange(), false)) s.target = s.orderTarget = better;
            }
            return true;
        case AttackMove:
        case Patrol:
        {
            // A unit that cannot fight, such as a carrier without interceptors, still walks to the
            // goal and then goes idle.
            if (!canFight(unit))
            {
                if (!_movement.advance(unit)) return true;
                s.order = World::idleOrder(s.type);
                return true;
            }
            if (s.target && engage(unit, Stance::Chase))
            {
                // A target in range is kept; only during the chase does the unit look for a better
                // one. The countdown stands first so that it also runs while the unit is firing.
                if (--s.acquireTimer <= 0 && !inRange(_world, unit, *s.target))
                {
                    s.acquireTimer = AcquireFrames;
                    if (ArenaUnit* better = acquire(unit, s.type.sightRange())) s.target = s.orderTarget = better;
                }
                return true;
            }
            // The chase has replaced the route, so resume() drops the target and lays a new one to
            // walkGoal.
            if (s.target) resume(unit);
            if (--s.acquireTimer <= 0)
            {
                s.acquireTimer = AcquireFrames;
                if (ArenaUnit* found = acquire(unit, s.type.sightRange()))
                {
                    s.target = s.orderTarget = found;
                    s.acquired = true;
                    // Engaging on the same frame saves a step along the route. The result can be
                    // ignored, since the next call tests the target again.
                    engage(unit, Stance::Chase);
                    return true;
                }
            }
            if (!s.moving && !Movement::arrived(unit)) walkOn(unit);
            if (!_movement.advance(unit)) return true;
            if (s.walkGoal != s.orderTargetPosition) s.stuck = true;   // short of a point out of reach
            if (s.order == Patrol && s.patrolFrom != Positions::None)
            {
                // A patrol turns back at each end.
                const Position back = s.patrolFrom;
                // The ends swap: after walking from A to B the unit heads for A and remembers B.
                // The ordered point is stored here, not a shortened walkGoal, so each leg tries
                // for the real end.
                s.patrolFrom = s.orderTargetPosition;
                s.orderTargetPosition = s.walkGoal = back;
                walkOn(unit);
            }
            else s.order = World::idleOrder(s.type);
            return true;
        }
        case PlayerGuard:
        case HoldPosition:
        case Nothing:
        case Burrowed: break;
        default: return false;
        }
        if (!canFight(unit)) return false;
        // Guarding workers do not look for targets of their own accord; they fight only under an
        // attack order.
        if (s.order == PlayerGuard && s.type.isWorker()) return false;
    }
    // Standing: look for a target every few frames; a guard that finds one attacks it.
    const Stance stance = stanceOf(unit);
    // Keeps to the target found earlier while engage() accepts it; with Hold that ends as soon as
    // the target leaves the range.
    if (s.target && s.acquired && engage(unit, stance)) return true;
    s.target = s.orderTarget = nullptr;
    s.acquired = false;
    if (--s.acquireTimer > 0) return true;
    s.acquireTimer = AcquireFrames;
    int radius = 0;
    const WeaponType ground = s.type.groundWeapon(), air = s.type.airWeapon();
    // Takes the longer reach of the two weapons; a missing weapon adds nothing. engage() later
    // checks the range of the weapon that fits the target.
    radius = std::max(maxRange(_world, s, ground), maxRange(_world, s, air));
    if (stance == Stance::Guard) radius = std::max(radius, s.type.seekRange());
    ArenaUnit* found = acquire(unit, radius, false);
    if (!found) return true;
    s.target = s.orderTarget = found;
    s.acquired = true;
    // From the next frame the AttackUnit case takes over, and as the target is marked acquired, it
    // may be swapped or given up. A unit on Hold keeps its order and only shoots.
    if (stance == Stance::Guard) s.order = Orders::AttackUnit;
    engage(unit, stance);
    return true;
}

void Combat::resume(ArenaUnit& unit)
{
    UnitState& s = unit.state();
    s.target = s.orderTarget = nullptr;
    s.acquired = false;
    walkOn(unit);
}

// Picks the best target within the radius, or null. Threats come before harmless units, then the
// nearer one, then the lower ID, so a threat at 90 pixels beats a harmless unit at 10 and the
// order of the visit does not affect the choice.
ArenaUnit* Combat::acquire(ArenaUnit& unit, int radius, bool harmlessBuildings)
{
    const UnitState& s = unit.state();
    const ArenaUnit& from = s.transport ? *s.transport : unit;
    ArenaUnit* best = nullptr;
    bool bestThreat = false;
    int bestDistance = INT_MAX;
    _world.index().visit(around(from.state().position, radius), [&](ArenaUnit* u) {
        const UnitState& t = u->state();
        // Owners from 2 upwards are not enemies. The target last found to have no route is passed
        // over, or the unit would pick it again at every search.
        if (u == best || u == s.unreachable || t.owner == s.owner || t.owner >= 2 || !targetable(_world, *u, s.owner))
            return;
        const WeaponType weapon = weaponAgainst(s, *u);
        if (weapon == WeaponTypes::None) return;
        const int d = boxDistance(from, *u);
        if (d > radius || d < weapon.minRange()) return;
        const bool threat = isThreat(t.type);
        if (!threat && !harmlessBuildings && t.type.isBuilding()) return;
        if (best && (bestThreat > threat || (bestThreat == threat && (bestDistance < d || (bestDistance == d && best->getID() < u->getID())))))
            return;
        best = u;
        bestThreat = threat;
        bestDistance = d;
    });
    return best;
}

// Takes one step of the fight against s.target: fire, wait for the cooldown, or walk closer. True
// means the fight goes on; false means the target should be given up, and what follows is the
// caller's decision.
bool Combat::engage(ArenaUnit& unit, Stance stance)
{
    UnitState& s = unit.state();
    ArenaUnit* target = s.target;
    if (!target || !targetable(_world, *target, s.owner) || !canFight(unit)) return false;
    const WeaponType weapon = weaponAgainst(s, *target);
    if (weapon == WeaponTypes::None) return false;
    const int d = distance(unit, *target);
    // A target that is too close is given up, as units do not back away to gain distance.
    if (d < weapon.minRange()) return false;
    if (d <= maxRange(_world, s, weapon))
    {
        if (s.moving) _movement.stop(unit);
        s.attacking = true;
        // Picks the timer that fits the target. While it runs the unit stands and waits, and true
        // is returned all the same.
        const int cooldown = target->trueFlying() ? s.airWeaponCooldown : s.groundWeaponCooldown;
        if (cooldown == 0) fire(unit, *target, weapon);
        return true;
    }
    if (stance == Stance::Hold) return false;
    if (s.acquired && d > s.type.sightRange() + 64) return false;   // gone too far to chase
    // The target may move, so the route is laid again every ChaseFrames frames and not on every
    // one, which would cost a path search each time.
    if (!s.moving || --s.orderTimer <= 0)
    {
        _movement.walkTo(unit, *target);
        s.orderTimer = ChaseFrames;
        if (s.acquired && !s.goalReachable)
        {
            // No way there: give it up and pass it over from now on.
            s.unreachable = target;
            return false;
        }
    }
    _movement.advance(unit);
    return true;
}

void Combat::fire(ArenaUnit& unit, ArenaUnit& target, WeaponType weapon)
{
    UnitState& s = unit.state();
    int cooldown = isReaver(s.type) ? ReaverCooldown : isCarrier(s.type) ? CarrierCooldown : weapon.damageCooldown();
    // Integer division rounds down: a stimmed Marine's 15 frames become 7.
    if (s.stimTimer > 0) cooldown /= 2;
    if (s.type == UnitTypes::Zerg_Zergling && level(_world, s.owner, UpgradeTypes::Adrenal_Glands) > 0)
        cooldown = cooldown * 3 / 4;
    // Both timers are set, so a unit with two weapons cannot fire one right after the other.
    s.groundWeaponCooldown = s.airWeaponCooldown = cooldown;
    s.attackFrame = s.startingAttack = true;
    if (isReaver(s.type)) --s.scarabCount;
    // Kept apart from s.target, so a new order during the delay does not redirect the attack under
    // way.
    s.attackTarget = &target;
    s.releaseTimer = AttackTiming::delay(s.type);
    // Lasts at least one frame beyond the release: a delay of 7 needs 8 or more.
    s.attackFrames = std::max(AttackAnimationFrames, s.releaseTimer + 1);
    // tick() releases only when the timer steps down to 0, so an attack without delay has to be
    // released here.
    if (s.releaseTimer == 0) release(unit);
}

bool Combat::uphill(const ArenaUnit& from, const ArenaUnit& target, WeaponType weapon) const
{
    if (from.trueFlying() || target.trueFlying() || AttackTiming::isMelee(weapon) || weapon == WeaponTypes::Scarab)
        return false;
    const Map& map = _world.map();
    const Position a = from.state().position, t = target.state().position;
    // Compares the ground under the two centres. Only a target on strictly higher ground counts as
    // uphill; level or downhill shots do not miss.
    return map.sightLevel(a.x / 32, a.y / 32) < map.sightLevel(t.x / 32, t.y / 32);
}

void Combat::release(ArenaUnit& unit)
{
    UnitState& s = unit.state();
    ArenaUnit* target = s.attackTarget;
    // Cleared before the checks, so an attack that is called off leaves no target behind.
    s.attackTarget = nullptr;
    // A target that died, or boarded a transport, meanwhile is not hit; nor is anything from a
    // unit that was loaded into a transport other than a bunker.
    if (!target || !target->state().alive || target->state().transport || (s.transport && !isBunker(s.transport))) return;
    const WeaponType weapon = weaponAgainst(s, *target);
    if (weapon == WeaponTypes::None) return;
    const ArenaUnit& from = s.transport ? *s.transport : unit;
    // Hits are kept apart because armour is applied to each one. A carrier strikes once per
    // interceptor, another unit as often as its weapon's damage factor says.
    const int hits = isCarrier(s.type) ? s.interceptorCount : std::max(1, weapon.damageFactor());
    // A random number is drawn only for uphill shots, so swapping the two conditions would change
    // the random sequence of the whole game.
    const bool missed = uphill(from, *target, weapon) && _world.random().below(256) < UphillMissChance;
    const int flight = AttackTiming::flightFrames(weapon, from.state().position.getApproxDistance(target->state().position));
    // The weapon, the hits and the miss are settled at release, so later changes to the attacker
    // do not alter a shot in flight. The pointers stay usable because handles last for the whole
    // game.
    const Shot shot{&unit, target, weapon, hits, missed, _world.frame() + flight};
    if (flight == 0) land(shot);
    else _shots.push_back(shot);
}

// Lands the shots that are due and moves the others to the front, in their old order. Nothing
// called from land() may add to _shots, since the loop is still walking through it.
void Combat::landShots()
{
    std::size_t kept = 0;
    for (const Shot& shot : _shots)
    {
        if (shot.landFrame <= _world.frame()) land(shot);
        else _shots[kept++] = shot;
    }
    _shots.resize(kept);
}

void Combat::land(const Shot& shot)
{
    ArenaUnit& unit = *shot.attacker;
    ArenaUnit& target = *shot.target;
    const WeaponType weapon = shot.weapon;
    // A target that died or boarded during the flight voids the whole shot, its splash included.
    if (shot.missed || !target.state().alive || target.state().transport) return;
    const ExplosionType explosion = weapon.explosionType();
    if (weapon == WeaponTypes::Subterranean_Spines) line(unit, target, weapon);
    else if ((explosion == ExplosionTypes::Radial_Splash || explosion == ExplosionTypes::Enemy_Splash ||
              explosion == ExplosionTypes::Air_Splash) &&
             weapon.outerSplashRadius() > 0)
        splash(unit, target, weapon, shot.hits);
    else
    {
        strike(unit, target, weapon, shot.hits, 100);
        if (weapon == WeaponTypes::Glave_Wurm) bounce(unit, target, weapon);
    }
}

void Combat::strike(ArenaUnit& attacker, ArenaUnit& victim, WeaponType weapon, int hits, int percent)
{
    UnitState& v = victim.state();
    if (!v.alive) return;
    const int damage = Damage::perHit(_world, attacker.state().owner, weapon);
    const int armour = Damage::armour(_world, v), shieldArmour = Damage::shieldArmour(_world, v);
    bool died = false;
    // The hits stop at the one that kills, so the victim's death is dealt with once.
    for (int i = 0; i < hits && !died; ++i)
        died = Damage::applyHit(v, damage, weapon.damageType(), armour, shieldArmour, percent);
    v.lastDamageFrame = _world.frame();
    v.lastAttackingPlayer = attacker.state().owner;
    if (died) kill(victim, &attacker);
    else retaliate(victim, attacker);
}

void Combat::splash(ArenaUnit& attacker, ArenaUnit& target, WeaponType weapon, int hits)
{
    const Position centre = target.state().position;
    const bool air = target.trueFlying();
    const bool radial = weapon.explosionType() == ExplosionTypes::Radial_Splash;
    _found.clear();
    _world.index().visit(around(centre, weapon.outerSplashRadius()), [&](ArenaUnit* u) { _found.push_back(u); });
    std::sort(_found.begin(), _found.end());
    // A unit covering several tiles can be visited more than once, and without this it would be
    // struck again for each. The units are gathered first because strikes can destroy some of
    // them, which should not happen during a visit.
    _found.erase(std::unique(_found.begin(), _found.end()), _found.end());
    const int owner = attacker.state().owner;
    for (ArenaUnit* u : _found)
    {
        const UnitState& t = u->state();
        if (u == &attacker || !t.alive || t.transport || t.type.isInvincible() || u->trueFlying() != air) continue;
        // Radial splash also harms the attacker's own units and neutral ones; the other kinds harm
        // only enemies.
        if (!radial && (t.owner == owner || t.owner >= 2)) continue;
        // The target itself takes full damage. For others the box edge nearest to the centre
        // counts, so with radii of 10, 25 and 40 a unit 20 pixels away takes 50 percent.
        const int d = u == &target ? 0 : pointDistance(centre, *u);
        const int percent = d <= weapon.innerSplashRadius() ? 100
                            : d <= weapon.medianSplashRadius() ? 50
                            : d <= weapon.outerSplashRadius() ? 25
                                                              : 0;
        if (percent > 0) strike(attacker, *u, weapon, hits, percent);
    }
}

// The glaive jumps to the nearest other enemy within 96 pixels, for a third, then a ninth.
void Combat::bounce(ArenaUnit& attacker, ArenaUnit& target, WeaponType weapon)
{
    const int owner = attacker.state().owner;
    ArenaUnit* previous = &target;
    // Holds the first target and the first bounce, so the second jump cannot return to either.
    ArenaUnit* hit[2] = {&target, nullptr};
    const int percents[2] = {33, 11};
    for (int b = 0; b < 2; ++b)
    {
        ArenaUnit* next = nullptr;
        int nextDistance = INT_MAX;
        _world.index().visit(around(previous->state().position, 96), [&](ArenaUnit* u) {
            const UnitState& t = u->state();
            if (u == hit[0] || u == hit[1] || u == next || t.owner == owner || t.owner >= 2) return;
            if (!targetable(_world, *u, owner)) return;
            const int d = boxDistance(*previous, *u);
            // Of equally near units the one with the lower ID is taken, whatever the order of the
            // visit.
            if (d > 96 || d > nextDistance || (d == nextDistance && next && next->getID() < u->getID())) return;
            next = u;
            nextDistance = d;
        });
        if (!next) return;
        strike(attacker, *next, weapon, 1, percents[b]);
        hit[1] = next;
        // The next jump starts from this victim, even if the strike has just killed it.
        previous = next;
    }
}

// The spines run from the lurker through the target to the weapon's range and hit every enemy on
// the ground they pass, once.
void Combat::line(ArenaUnit& attacker, ArenaUnit& target, WeaponType weapon)
{
    const Position a = attacker.state().position, t = target.state().position;
    const double dx = t.x - a.x, dy = t.y - a.y;
    // The floor of 1 avoids a division by zero when both centres coincide.
    const double length = std::max(1.0, std::sqrt(dx * dx + dy * dy));
    const double reach = maxRange(_world, attacker.state(), weapon) + 16;
    // The line has a fixed length whatever the target's distance: with a range of 192 it ends 208
    // pixels from the attacker.
    const Position end{a.x + int(dx / length * reach), a.y + int(dy / length * reach)};
    const Position mid{(a.x + end.x) / 2, (a.y + end.y) / 2};
    _found.clear();
    // A search around the middle with half the length covers the line from end to end.
    _world.index().visit(around(mid, int(reach / 2) + 32), [&](ArenaUnit* u) { _found.push_back(u); });
    std::sort(_found.begin(), _found.end());
    _found.erase(std::unique(_found.begin(), _found.end()), _found.end());
    const int owner = attacker.state().owner;
    for (ArenaUnit* u : _found)
    {
        const UnitState& s = u->state();
        if (!s.alive || s.transport || s.owner == owner || s.owner >= 2 || u->trueFlying() || s.type.isInvincible())
            continue;
        // The distance from the unit's centre to the segment.
        const double px = s.position.x - a.x, py = s.position.y - a.y;
        // The share of the line at which the unit's centre projects: 104 pixels along a line of
        // 208 gives 0.5. Clamping makes units behind the attacker or past the end measure to the
        // nearest end point.
        const double along = std::clamp((px * (end.x - a.x) + py * (end.y - a.y)) / (reach * reach), 0.0, 1.0);
        const double cx = a.x + along * (end.x - a.x) - s.position.x, cy = a.y + along * (end.y - a.y) - s.position.y;
        const double half = std::max(s.type.dimensionLeft(), s.type.dimensionUp());
        if (std::sqrt(cx * cx + cy * cy) <= weapon.outerSplashRadius() + half)
            strike(attacker, *u, weapon, 1, 100);
    }
}

void Combat::retaliate(ArenaUnit& victim, ArenaUnit& attacker)
{
    UnitState& v = victim.state();
    // Only a guarding unit strikes back; one with another order carries on with it.
    if (v.order != Orders::PlayerGuard || v.type.isWorker() || v.transport || !canFight(victim)) return;
    if (weaponAgainst(v, attacker) == WeaponTypes::None || !targetable(_world, attacker, v.owner)) return;
    v.order = Orders::AttackUnit;
    v.target = v.orderTarget = &attacker;
    // Marked as acquired, so the victim gives up an attacker that gets too far away and may turn
    // to a better target.
    v.acquired = true;
    v.acquireTimer = AcquireFrames;
}

void Combat::kill(ArenaUnit& victim, ArenaUnit* killer)
{
    const UnitState& v = victim.state();
    // A second call for the same victim does nothing, so kills and scores are not counted twice.
    if (!v.alive) return;
    if (killer && killer->state().owner < 2)
    {
        ArenaPlayer& p = _world.player(killer->state().owner);
        ++killer->state().killCount;
        ++p.killedCount[std::size_t(v.type.getID())];
        (v.type.isBuilding() ? p.razingScore : p.killScore) += v.type.destroyScore();
    }
    // Comes last, once the victim's type has been read for the counts and the score.
    _world.destroyUnit(victim, true);
}
}
