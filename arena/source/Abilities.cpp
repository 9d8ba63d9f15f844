/*
 * Carries out unit abilities in two stages. The command methods, such as siege, heal and repair,
 * either act at once or only set an order, a target and a timer in the unit's UnitState. advance
 * then takes that order one frame further until it falls back to an idle or medic order. tick runs
 * apart from orders and looks after energy, cloak, stim and timed life. Healing and repair share
 * approach, which borrows orderTimer to pace its path searches, so both start with that timer at
 * zero.
 */
#include "Abilities.h"
#include "Damage.h"
#include "Movement.h"
#include "Production.h"
#include "World.h"
#include <climits>

namespace Arena
{
using namespace BWAPI;

namespace
{
// Only the hero tank is told apart; whatever else is passed in comes out as the ordinary sieged
// tank, so the caller must pass a tank.
UnitType siegedType(UnitType t)
{
    return t == UnitTypes::Hero_Edmund_Duke_Tank_Mode ? UnitTypes::Hero_Edmund_Duke_Siege_Mode
                                                      : UnitTypes::Terran_Siege_Tank_Siege_Mode;
}

UnitType tankType(UnitType t)
{
    return t == UnitTypes::Hero_Edmund_Duke_Siege_Mode ? UnitTypes::Hero_Edmund_Duke_Tank_Mode
                                                       : UnitTypes::Terran_Siege_Tank_Tank_Mode;
}

// Energy is split into whole points and 256ths; joined, 50 points and 200 gained make 50 * 256 +
// 200 = 13000.
long long energy256(const UnitState& s) { return (long long)s.energy * 256 + s.energyGained; }

// Spending more than is left ends at zero, not below. There is no upper limit here: tick applies
// the type's maximum when it regenerates.
void setEnergy256(UnitState& s, long long value)
{
    value = std::max(0LL, value);
    s.energy = int(value / 256);
    s.energyGained = int(value % 256);
}
}

Abilities::Abilities(World& world, Movement& movement) : _world(world), _movement(movement) {}

// The amount is in 256ths, so a tech's cost in whole points has to be multiplied by 256 first.
void Abilities::spendEnergy(UnitState& s, int amount256) { setEnergy256(s, energy256(s) - amount256); }

bool Abilities::simulates(TechType tech)
{
    using namespace TechTypes::Enum;
    switch (tech)
    {
    case Stim_Packs:
    case Tank_Siege_Mode:
    case Burrowing:
    case Cloaking_Field:
    case Personnel_Cloaking:
    case Scanner_Sweep:
    case Healing:
    case Archon_Warp:
    case Dark_Archon_Meld: return true;
    default: return false;
    }
}

void Abilities::tick(ArenaUnit& unit)
{
    UnitState& s = unit.state();
    if (s.stimTimer > 0) --s.stimTimer;
    // A type with a cloaking tech keeps its flag as it stands; it changes through cloak, decloak
    // or running out of energy below.
    if (s.type.hasPermanentCloak()) s.cloaked = true;
    else if (s.type.cloakingTech() == TechTypes::None) s.cloaked = false;
    if (s.completed && s.type.maxEnergy() > 0)
    {
        // A unit cloaked by a tech drains and does not regenerate. At 13 of 256 a frame, 50 points
        // last 12800 / 13, so 985 frames, and the cloak drops only when the 256ths are used up
        // too.
        if (s.cloaked && !s.type.hasPermanentCloak())
        {
            spendEnergy(s, CloakDrainPerFrame);
            if (s.energy == 0 && s.energyGained == 0) s.cloaked = false;
        }
        else if (s.energy < s.type.maxEnergy())
            setEnergy256(s, std::min<long long>(energy256(s) + EnergyPerFrame, (long long)s.type.maxEnergy() * 256));
    }
    // Zero means no timed life, and the first test keeps such a timer from going negative. This
    // stays the last step, as the unit is destroyed here.
    if (s.removeTimer > 0 && --s.removeTimer == 0) _world.destroyUnit(unit, false);
}

// True means the frame was spent on the order, even when the order ended in it.
bool Abilities::advance(ArenaUnit& unit)
{
    UnitState& s = unit.state();
    using namespace Orders::Enum;
    switch (s.order)
    {
    case Sieging:
        if (--s.orderTimer <= 0) s.order = World::idleOrder(s.type);
        return true;
    case Unsieging:
        if (--s.orderTimer <= 0)
        {
            // The type changes before the idle order is chosen, so that idleOrder is asked about
            // the tank and not the sieged type.
            _world.morphUnit(unit, tankType(s.type));
            s.order = World::idleOrder(s.type);
        }
        return true;
    case Burrowing:
        if (--s.orderTimer <= 0)
        {
            // The flag flips only when the timer runs out: a unit still digging in counts as
            // unburrowed, and one coming up counts as burrowed until its last frame.
            s.burrowed = true;
            s.order = Orders::Burrowed;
            _world.touch();
        }
        return true;
    case Unburrowing:
        if (--s.orderTimer <= 0)
        {
            s.burrowed = false;
            s.order = World::idleOrder(s.type);
            _world.touch();
        }
        return true;
    case MedicHeal:
        if (!healStep(unit))
        {
            _movement.stop(unit);
            s.target = s.orderTarget = nullptr;
            // Falling back to Medic rather than the idle order lets the medic look for its next
            // patient by itself.
            s.order = Orders::Medic;
        }
        return true;
    case Medic:
    case AttackMove:
        // An attack-move is handled here for medics only; for other types the result is false.
        return s.type == UnitTypes::Terran_Medic && medic(unit);
    case Repair:
        if (!repairStep(unit))
        {
            _movement.stop(unit);
            // repairStep can fail with the flag still set from the frame before, so it is cleared
            // here.
            s.repairing = false;
            s.target = s.orderTarget = nullptr;
            s.order = World::idleOrder(s.type);
        }
        return true;
    default: return false;
    }
}

void Abilities::siege(ArenaUnit& tank)
{
    UnitState& s = tank.state();
    _movement.stop(tank);
    _world.morphUnit(tank, siegedType(s.type));
    s.order = Orders::Sieging;
    s.orderTimer = SiegeFrames;
}

void Abilities::unsiege(ArenaUnit& tank)
{
    UnitState& s = tank.state();
    s.order = Orders::Unsieging;
    s.orderTimer = UnsiegeFrames;
}

void Abilities::burrow(ArenaUnit& unit)
{
    UnitState& s = unit.state();
    _movement.stop(unit);
    s.order = Orders::Burrowing;
    s.orderTimer = BurrowFrames;
}

void Abilities::unburrow(ArenaUnit& unit)
{
    UnitState& s = unit.state();
    s.order = Orders::Unburrowing;
    s.orderTimer = UnburrowFrames;
}

void Abilities::cloak(ArenaUnit& unit)
{
    UnitState& s = unit.state();
    const TechType tech = s.type.cloakingTech();
    // The order ends first, so a refused cloak also leaves the unit idle instead of stuck on the
    // order.
    s.order = World::idleOrder(s.type);
    if (tech == TechTypes::None || s.cloaked || s.energy < tech.energyCost()) return;
    spendEnergy(s, tech.energyCost() * 256);
    s.cloaked = true;
    _world.touch();
}

void Abilities::decloak(ArenaUnit& unit)
{
    // A permanently cloaked type stays cloaked.
    unit.state().cloaked = unit.state().type.hasPermanentCloak();
    unit.state().order = World::idleOrder(unit.state().type);
    _world.touch();
}

void Abilities::stim(ArenaUnit& unit)
{
    UnitState& s = unit.state();
    // Stim can't kill: at 10 hit points it is refused, at 11 it leaves 1. Using it again restarts
    // the timer and does not add to it.
    if (s.hitPoints <= StimHitPoints) return;
    Damage::setHitPoints256(s, Damage::hitPoints256(s) - StimHitPoints * Damage::Fraction);
    s.stimTimer = StimFrames;
}

void Abilities::scan(ArenaUnit& comsat, Position position)
{
    UnitState& s = comsat.state();
    s.order = World::idleOrder(s.type);
    const int cost = TechTypes::Scanner_Sweep.energyCost();
    if (s.energy < cost) return;
    spendEnergy(s, cost * 256);
    ArenaUnit& sweep = _world.createUnit(s.owner, UnitTypes::Spell_Scanner_Sweep, position);
    sweep.state().removeTimer = ScanFrames;
}

// Healing.

bool Abilities::healable(const ArenaUnit& medic, const ArenaUnit* target) const
{
    // Null is accepted because healStep passes the unit's target unchecked.
    if (!target || target == &medic) return false;
    const UnitState& t = target->state();
    return t.alive && t.owner == medic.state().owner && t.type.isOrganic() && !target->trueFlying() && !t.transport &&
           !t.inTraining && t.completed && t.hitPoints < t.type.maxHitPoints();
}

ArenaUnit* Abilities::wounded(const ArenaUnit& medic) const
{
    const UnitState& s = medic.state();
    const int radius = s.type.sightRange();
    // The rectangle only narrows the search; its corners reach beyond the sight radius, so the
    // distance is tested again below.
    const TileRect r{(s.position.x - radius) / 32, (s.position.y - radius) / 32, (s.position.x + radius) / 32,
                     (s.position.y + radius) / 32};
    ArenaUnit* best = nullptr;
    int bestDistance = INT_MAX;
    _world.index().visit(r, [&](ArenaUnit* u) {
        if (u == best || !healable(medic, u)) return;
        const int d = medic.state().position.getApproxDistance(u->state().position);
        // Equal distances go to the lower ID, so the choice does not depend on the order of the
        // visit: of units 7 and 12, both 40 away, 7 wins.
        if (d > radius || d > bestDistance || (d == bestDistance && best && best->getID() < u->getID())) return;
        best = u;
        bestDistance = d;
    });
    return best;
}

bool Abilities::approach(ArenaUnit& unit, ArenaUnit& target, int reach)
{
    UnitState& s = unit.state();
    if (Movement::touches(unit, target, reach))
    {
        if (s.moving) _movement.stop(unit);
        return true;
    }
    // The path is renewed when the unit stands still or every 8 frames, so it follows a moving
    // target without a search each frame.
    if (!s.moving || --s.orderTimer <= 0)
    {
        _movement.walkTo(unit, target);
        s.orderTimer = 8;
    }
    _movement.advance(unit);
    return false;
}

bool Abilities::healStep(ArenaUnit& medic)
{
    UnitState& s = medic.state();
    ArenaUnit* target = s.target;
    // With no whole point left, 100 of 256 still pays for one more frame.
    if (!healable(medic, target) || (s.energy == 0 && s.energyGained < HealEnergyPerFrame)) return false;
    // Walking costs no energy. Healing 40 hit points takes 10240 / 200, so 52 frames, and 5200 /
    // 256, about 20 energy.
    if (!approach(medic, *target, HealReach)) return true;
    Damage::heal256(target->state(), HealPerFrame);
    target->state().healedFrame = _world.frame();
    spendEnergy(s, HealEnergyPerFrame);
    return target->state().hitPoints < target->state().type.maxHitPoints();
}

// An idle medic, or one on an attack-move, heals the nearest wounded in sight before going on.
bool Abilities::medic(ArenaUnit& unit)
{
    UnitState& s = unit.state();
    if (s.target && healStep(unit)) return true;
    if (s.target)
    {
        s.target = s.orderTarget = nullptr;
        // approach has replaced the path with one to the patient, so the walk to the attack-move's
        // own goal must be set again.
        if (s.order == Orders::AttackMove) _movement.walkTo(unit, s.orderTargetPosition);
    }
    if (--s.acquireTimer <= 0)
    {
        s.acquireTimer = LookFrames;
        // Starting on a new patient needs a whole point of energy, though healStep can go on with
        // less.
        if (s.energy > 0)
            if (ArenaUnit* w = wounded(unit))
            {
                // The order is left alone, so a medic on an attack-move remembers to go on
                // afterwards.
                s.target = s.orderTarget = w;
                s.orderTimer = 0;
                return true;
            }
    }
    if (s.order == Orders::AttackMove && _movement.advance(unit)) s.order = Orders::Medic;
    return true;
}

// The target is not checked here; healStep does that every frame and ends the order if it is
// unfit.
void Abilities::heal(ArenaUnit& medic, ArenaUnit& target)
{
    UnitState& s = medic.state();
    s.order = Orders::MedicHeal;
    s.target = s.orderTarget = &target;
    s.orderTimer = 0;
}

// Repair.

void Abilities::repair(ArenaUnit& scv, ArenaUnit& target)
{
    UnitState& s = scv.state();
    s.order = Orders::Repair;
    s.target = s.orderTarget = &target;
    s.orderTimer = 0;
}

bool Abilities::repairStep(ArenaUnit& scv)
{
    UnitState& s = scv.state();
    ArenaUnit* target = s.target;
    if (!target) return false;
    UnitState& t = target->state();
    const int max = t.type.maxHitPoints();
    if (!t.alive || t.owner != s.owner || !t.type.isMechanical() || !t.completed || t.transport || t.hitPoints >= max)
        return false;
    if (!approach(scv, *target, 4))
    {
        // The flag is off while the SCV walks, also when a target moves out of reach during the
        // repair.
        s.repairing = false;
        return true;
    }
    s.repairing = true;
    // A full repair takes the unit's build time and costs a third of its price, paid as it goes.
    const long long amount = std::max(1LL, (long long)max * Damage::Fraction / std::max(1, t.type.buildTime()));
    // Costs add up in 256ths. For 150 hit points, 750 frames of build time and 100 minerals,
    // amount is 38400 / 750 = 51 and each frame owes 5100 / 450 = 11. The 753 frames of a full
    // repair then come to 8283 / 256, about 32 minerals.
    s.repairMinerals += int(t.type.mineralPrice() * amount / (3LL * max));
    s.repairGas += int(t.type.gasPrice() * amount / (3LL * max));
    ArenaPlayer& p = _world.player(s.owner);
    while (s.repairMinerals >= 256 || s.repairGas >= 256)
    {
        const int m = s.repairMinerals >= 256 ? 1 : 0, g = s.repairGas >= 256 ? 1 : 0;
        // Payment comes before healing, so a frame that can't be paid repairs nothing. The debt is
        // kept and falls due first at the next attempt.
        if (!Production::pay(p, m, g)) return false;
        s.repairMinerals -= 256 * m;
        s.repairGas -= 256 * g;
    }
    Damage::heal256(t, amount);
    return t.hitPoints < max;
}
}
