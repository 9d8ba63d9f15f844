#include "MicroRanged.h"

#include "Config.h"
#include "Micro.h"
#include "UnitUtil.h"

using namespace BWAPI;

namespace
{
constexpr Color Purple = 164;
}

Unitset MicroRanged::selectTargets(const Unitset& targets) const
{
    Unitset selected;
    for (Unit target : targets)
    {
        const UnitType type = target->getType();
        if (target->isVisible() && target->isDetected() && type != UnitTypes::Zerg_Larva &&
            type != UnitTypes::Zerg_Egg && target->getStasisTimer() == 0)
        {
            selected.insert(target);
        }
    }
    return selected;
}

void MicroRanged::controlUnits(const Unitset& targets)
{
    const Unitset rangedTargets = selectTargets(targets);
    for (Unit unit : _units)
    {
        if (buildScarabOrInterceptor(unit))
        {
            continue;
        }
        if (unit->getType() == UnitTypes::Protoss_Carrier && unit->getInterceptorCount() < 4)
        {
            const Position home = homePosition();
            if (home.isValid())
            {
                Micro::attackMove(unit, home);
            }
            continue;
        }

        const Unit target = getTarget(unit, rangedTargets);
        if (!target)
        {
            if (unit->getDistance(_order.getPosition()) > 100)
            {
                Micro::attackMove(unit, _order.getPosition());
            }
            continue;
        }
        if (Config::Debug::DrawUnitTargetInfo && unit->getTargetPosition().isValid())
        {
            Broodwar->drawLineMap(unit->getPosition(), unit->getTargetPosition(), Purple);
        }
        if (!Config::Micro::KiteWithRangedUnits)
        {
            Micro::attackUnit(unit, target);
        }
        else if (unit->getType() == UnitTypes::Zerg_Mutalisk || unit->getType() == UnitTypes::Terran_Vulture)
        {
            Micro::hitAndRun(unit, target);
        }
        else
        {
            Micro::kite(unit, target);
        }
    }
}

Unit MicroRanged::getTarget(Unit unit, const Unitset& targets) const
{
    Unitset hittable;
    for (Unit target : targets)
    {
        if (UnitUtil::AttackRangeAgainst(unit, target) != 0)
        {
            hittable.insert(target);
        }
    }
    return bestTarget(hittable, [&](Unit target) { return getTargetScore(unit, target); });
}

int MicroRanged::getTargetScore(Unit unit, Unit target) const
{
    const int priority = getAttackPriority(unit, target);
    const int score = 160 * priority - unit->getDistance(target) - target->getDistance(_order.getPosition()) / 2;
    const int approach = unit->isInWeaponRange(target) ? 128 : movementTerm(unit, target, 160);
    return score + approach + damageTerm(target);
}

int MicroRanged::getAttackPriority(Unit unit, Unit target) const
{
    const UnitType type = unit->getType();
    const UnitType targetType = target->getType();

    if (type == UnitTypes::Zerg_Scourge)
    {
        const bool worthy = targetType.isFlyer() && targetType != UnitTypes::Zerg_Overlord &&
                            targetType != UnitTypes::Zerg_Scourge && targetType != UnitTypes::Protoss_Interceptor;
        return worthy ? 10 : 0;
    }
    if (type == UnitTypes::Zerg_Devourer)
    {
        if (targetType.isFlyer() || target->isLifted())
        {
            return targetType.isBuilding() ? 1 : 10;
        }
        return 0;
    }
    if (type == UnitTypes::Zerg_Guardian && target->isFlying())
    {
        return 0;
    }
    if (targetType.isAddon() && !(targetType == UnitTypes::Terran_Comsat_Station && target->isCompleted()))
    {
        return 1;
    }
    // Whatever the enemy builds or repairs near our main.
    if ((targetType.isBuilding() || (targetType.isWorker() && (target->isConstructing() || target->isRepairing()))) &&
        homePosition().isValid() && target->getDistance(homePosition()) <= 1200)
    {
        return 12;
    }
    if (type.isFlyer() && targetType == UnitTypes::Zerg_Scourge)
    {
        return 12;
    }
    if (!type.isFlyer() && ((targetType == UnitTypes::Terran_Vulture_Spider_Mine && !target->isBurrowed()) ||
                            targetType == UnitTypes::Zerg_Infested_Terran))
    {
        return 12;
    }
    if (targetType == UnitTypes::Protoss_High_Templar)
    {
        return 12;
    }
    if (targetType == UnitTypes::Terran_Bunker)
    {
        return 9;
    }
    if (UnitUtil::TypeHasAttackOn(targetType, type) && !targetType.isWorker())
    {
        return unit->getDistance(target) <= UnitUtil::AttackRangeAgainst(target, unit) + 64 ? 10 : 8;
    }
    if (targetType == UnitTypes::Terran_Dropship || targetType == UnitTypes::Protoss_Shuttle ||
        targetType == UnitTypes::Terran_Science_Vessel || targetType == UnitTypes::Zerg_Scourge)
    {
        return 10;
    }
    if (targetType.isWorker())
    {
        if (type == UnitTypes::Terran_Vulture || target->isRepairing() || unitNearChokepoint(target))
        {
            return 11;
        }
        return target->isConstructing() ? 10 : 9;
    }
    if (targetType == UnitTypes::Protoss_Carrier || targetType == UnitTypes::Protoss_Reaver ||
        targetType == UnitTypes::Terran_Siege_Tank_Tank_Mode || targetType == UnitTypes::Terran_Siege_Tank_Siege_Mode ||
        targetType == UnitTypes::Zerg_Nydus_Canal)
    {
        return 8;
    }
    if (targetType.isSpellcaster() || targetType.groundWeapon() != WeaponTypes::None ||
        targetType.airWeapon() != WeaponTypes::None || targetType == UnitTypes::Protoss_Templar_Archives ||
        targetType == UnitTypes::Zerg_Spawning_Pool)
    {
        return 7;
    }
    if (targetType.isResourceDepot())
    {
        return 6;
    }
    if (targetType == UnitTypes::Protoss_Pylon || targetType == UnitTypes::Terran_Factory ||
        targetType == UnitTypes::Terran_Armory)
    {
        return 5;
    }
    if (targetType.isBuilding() && !(target->isCompleted() && target->isPowered()))
    {
        return 2;
    }
    if (targetType.gasPrice() > 0)
    {
        return 4;
    }
    return targetType.mineralPrice() > 0 ? 3 : 1;
}
