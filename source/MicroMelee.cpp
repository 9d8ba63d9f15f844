/*
 * Decides for each melee unit whether to fall back to our main, strike a target or walk to the
 * order position, in that order of precedence. Targets are compared by one score in pixels, in
 * which getAttackPriority supplies the rank and distance, movement, storm and damage shift it.
 * Nothing is remembered between calls, so a unit's choice can change as it moves.
 */
#include "MicroMelee.h"

#include "Config.h"
#include "Micro.h"
#include "UnitUtil.h"

using namespace BWAPI;

namespace
{
// What a melee unit can strike: visible, detected, on the ground, not an egg or larva, not in
// stasis and not under a disruption web.
bool isMeleeTarget(Unit target)
{
    const UnitType type = target->getType();
    return target->isVisible() && target->isDetected() && !type.isFlyer() && !target->isLifted() &&
           type != UnitTypes::Zerg_Larva && type != UnitTypes::Zerg_Egg && target->getStasisTimer() == 0 &&
           !target->isUnderDisruptionWeb();
}
}

void MicroMelee::controlUnits(const Unitset& targets)
{
    Unitset meleeTargets;
    for (Unit target : targets)
    {
        if (isMeleeTarget(target))
        {
            meleeTargets.insert(target);
        }
    }

    for (Unit unit : _units)
    {
        // The unfiltered targets are passed because an enemy that cannot be struck, such as a
        // flyer, can still shoot a retreating unit.
        if (meleeUnitShouldRetreat(unit, targets))
        {
            Micro::move(unit, homePosition());   // does nothing while our main is unknown
        }
        else if (!meleeTargets.empty())
        {
            Micro::attackUnit(unit, getTarget(unit, meleeTargets));
        }
        else if (unit->getDistance(_order.getPosition()) > 96)
        {
            Micro::move(unit, _order.getPosition());
        }

        if (Config::Debug::DrawUnitTargetInfo && unit->getTargetPosition().isValid())
        {
            Broodwar->drawLineMap(unit->getPosition(), unit->getTargetPosition(), Config::Debug::ColorWhite);
        }
    }
}

bool MicroMelee::meleeUnitShouldRetreat(Unit unit, const Unitset& targets) const
{
    if (unit->getType().getRace() == Races::Terran)
    {
        return false;
    }
    // Both values must be at or below their limits before a retreat is considered.
    if (unit->getShields() > Config::Micro::RetreatMeleeUnitShields ||
        unit->getHitPoints() > Config::Micro::RetreatMeleeUnitHP)
    {
        return false;
    }
    // A ranged enemy that has the unit within reach would shoot it in the back.
    for (Unit target : targets)
    {
        // A type without a ground weapon gives 0 and is passed over. Against a range of 128, a
        // weak unit 100 pixels away fights on, while at 140 this enemy does not stop it from
        // leaving.
        const int range = target->getType().groundWeapon().maxRange();
        if (range >= 64 && unit->getDistance(target) < range)
        {
            return false;
        }
    }
    return unit->getType() != UnitTypes::Zerg_Broodling;
}

Unit MicroMelee::getTarget(Unit unit, const Unitset& targets) const
{
    return bestTarget(targets, [&](Unit target) { return getTargetScore(unit, target); });
}

int MicroMelee::getTargetScore(Unit unit, Unit target) const
{
    const int priority = getAttackPriority(unit, target);
    // One rank is worth 64 pixels of distance to the unit. With both targets 100 from the order
    // position, rank 12 at 200 pixels gives 768 - 200 - 50 = 518 and beats rank 9 at 20 pixels
    // with 576 - 20 - 50 = 506.
    const int score = 64 * priority - unit->getDistance(target) - target->getDistance(_order.getPosition()) / 2;
    // A storm costs a target two ranks, and outpacing the unit costs it one.
    return score + movementTerm(unit, target, 64) - (target->isUnderStorm() ? 128 : 0) + damageTerm(target);
}

int MicroMelee::getAttackPriority(Unit unit, Unit target) const
{
    const UnitType type = unit->getType();
    const UnitType targetType = target->getType();
    const bool darkTemplar = type == UnitTypes::Protoss_Dark_Templar;

    if (darkTemplar && targetType == UnitTypes::Terran_Vulture_Spider_Mine)
    {
        return 10;
    }
    if (darkTemplar &&
        (targetType == UnitTypes::Terran_Missile_Turret || targetType == UnitTypes::Terran_Comsat_Station) &&
        Broodwar->self()->deadUnitCount(UnitTypes::Protoss_Dark_Templar) == 0)
    {
        return 9;
    }
    // This precedes the worker test below, so a dark templar ranks even a repairing worker at 8.
    if (darkTemplar && targetType.isWorker())
    {
        return 8;
    }
    // An enemy that can hit us but stands well out of its own reach: not worth the walk.
    const int reach = UnitUtil::AttackRangeAgainst(target, unit);
    // With a reach of 128, an armed enemy at 170 pixels ranks 8, but at 150 it passes on to the
    // higher ranks below.
    if (reach != 0 && !targetType.isWorker() && unit->getDistance(target) > reach + 32)
    {
        return 8;
    }
    if (targetType == UnitTypes::Terran_Bunker)
    {
        return 10;
    }
    // These are named because the ground weapon test below would miss them.
    if (targetType == UnitTypes::Terran_Medic || targetType == UnitTypes::Protoss_High_Templar ||
        targetType == UnitTypes::Protoss_Reaver)
    {
        return 12;
    }
    if (targetType.groundWeapon() != WeaponTypes::None && !targetType.isWorker())
    {
        return 12;
    }
    if (targetType.isWorker())
    {
        return target->isRepairing() || target->isConstructing() || unitNearChokepoint(target) ? 12 : 9;
    }
    if (targetType == UnitTypes::Zerg_Spire || targetType == UnitTypes::Zerg_Nydus_Canal)
    {
        return 6;
    }
    if (targetType == UnitTypes::Zerg_Spawning_Pool || targetType.isResourceDepot() ||
        targetType == UnitTypes::Protoss_Templar_Archives || targetType.isSpellcaster())
    {
        return 5;
    }
    if (targetType.isAddon() && !(targetType == UnitTypes::Terran_Comsat_Station && target->isCompleted()))
    {
        return 1;
    }
    if (targetType.gasPrice() > 0 || targetType.mineralPrice() > 0)
    {
        return 3;
    }
    return 1;
}
