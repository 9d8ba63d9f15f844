#include "MicroTanks.h"

#include "Config.h"
#include "Micro.h"

using namespace BWAPI;

namespace
{
constexpr Color Purple = 164;
constexpr int CloseRange = 64;        // under the siege weapon's minimum range
constexpr int ChokeDistance = 64;
constexpr int OrderSlack = 100;
constexpr int HomeRadius = 1200;

// The reach at which a tank sieges: the siege weapon's range less a tile.
int siegeRange() { return UnitTypes::Terran_Siege_Tank_Siege_Mode.groundWeapon().maxRange() - 32; }

bool sieged(Unit tank)
{
    const UnitType type = tank->getType();
    return type == UnitTypes::Terran_Siege_Tank_Siege_Mode || type == UnitTypes::Hero_Edmund_Duke_Siege_Mode;
}

void unsiege(Unit tank)
{
    if (tank->canUnsiege())
    {
        tank->issueCommand(UnitCommand(tank, UnitCommandTypes::Unsiege, nullptr, Positions::None));
    }
}
}

void MicroTanks::controlUnits(const Unitset& targets)
{
    const Unitset tankTargets = selectGroundTargets(targets);
    const int range = siegeRange();
    for (Unit tank : _units)
    {
        if (switchingMode(tank, Orders::Sieging, Orders::Unsieging, UnitCommandTypes::Siege, UnitCommandTypes::Unsiege))
        {
            continue;
        }
        if (tankTargets.empty())
        {
            if (tank->getDistance(_order.getPosition()) > OrderSlack)
            {
                if (tank->canUnsiege())
                {
                    unsiege(tank);
                }
                else
                {
                    Micro::attackMove(tank, _order.getPosition());
                }
            }
            continue;
        }

        const Unit target = getTarget(tank, tankTargets);
        if (Config::Debug::DrawUnitTargetInfo && tank->getTargetPosition().isValid())
        {
            Broodwar->drawLineMap(tank->getPosition(), tank->getTargetPosition(), Purple);
        }
        const UnitType targetType = target->getType();
        const bool harmlessBuilding = targetType.isBuilding() && targetType.groundWeapon() == WeaponTypes::None &&
                                      targetType != UnitTypes::Terran_Bunker;
        const bool wantSiege = !unitNearChokepoint(tank, ChokeDistance) && !harmlessBuilding &&
                               targetType != UnitTypes::Terran_Vulture_Spider_Mine;
        const int distance = tank->getDistance(target);
        const bool close = distance < CloseRange;
        if (distance < range && wantSiege && tank->canSiege())
        {
            tank->siege();
        }
        else if (distance > range || close)
        {
            unsiege(tank);
        }

        if (sieged(tank))
        {
            Micro::attackUnit(tank, target);
        }
        else
        {
            Micro::kite(tank, target);
        }
    }
}

Unit MicroTanks::getTarget(Unit tank, const Unitset& targets) const
{
    // Strictly within the siege range.
    return highestPriorityNearest(tank, targets, siegeRange() - 1,
                                  [&](Unit target) { return getAttackPriority(tank, target); });
}

int MicroTanks::getAttackPriority(Unit, Unit target) const
{
    const UnitType type = target->getType();
    const Position home(Broodwar->self()->getStartLocation());
    const bool nearHome = target->getPosition().getDistance(home) < HomeRadius;

    if (type == UnitTypes::Zerg_Larva || type == UnitTypes::Zerg_Egg)
    {
        return 0;
    }
    if (type.isWorker() && (target->isConstructing() || target->getOrder() == Orders::Repair) && nearHome)
    {
        return 12;
    }
    if (type.isBuilding() && (target->isCompleted() || target->isBeingConstructed()) && nearHome)
    {
        return 12;
    }
    if (type == UnitTypes::Terran_Siege_Tank_Tank_Mode || type == UnitTypes::Terran_Siege_Tank_Siege_Mode ||
        type == UnitTypes::Protoss_High_Templar || type == UnitTypes::Protoss_Reaver ||
        type == UnitTypes::Zerg_Infested_Terran)
    {
        return 12;
    }
    if (!type.isWorker() && (type.groundWeapon() != WeaponTypes::None || type == UnitTypes::Terran_Bunker ||
                             type == UnitTypes::Protoss_Carrier || type == UnitTypes::Protoss_Reaver))
    {
        return 11;
    }
    if (!type.isBuilding())
    {
        return 9;
    }
    if (type == UnitTypes::Zerg_Nydus_Canal)
    {
        return 6;
    }
    if (type == UnitTypes::Zerg_Spawning_Pool || type == UnitTypes::Protoss_Pylon ||
        type == UnitTypes::Protoss_Templar_Archives)
    {
        return 5;
    }
    if (type.gasPrice() > 0)
    {
        return 4;
    }
    return type.mineralPrice() > 0 ? 3 : 1;
}
