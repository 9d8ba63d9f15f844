/*
 * Takes each lurker through burrowing, attacking and surfacing over several calls, as one call
 * gives it at most one new step. No progress is stored here: the mode is read back from the host
 * each time. The base class filters the enemies and picks one by the ranks of getAttackPriority,
 * and the distance to that target decides the mode.
 */
#include "MicroLurkers.h"

#include "Config.h"
#include "Micro.h"

using namespace BWAPI;

namespace
{
constexpr Color Purple = 164;
constexpr int OrderSlack = 100;
constexpr int HomeRadius = 1200;

int lurkerRange() { return UnitTypes::Zerg_Lurker.groundWeapon().maxRange(); }

void issue(Unit lurker, UnitCommandType type)
{
    lurker->issueCommand(UnitCommand(lurker, type, nullptr, Positions::None));
}
}

void MicroLurkers::controlUnits(const Unitset& targets)
{
    const Unitset lurkerTargets = selectGroundTargets(targets);
    const int range = lurkerRange();
    for (Unit lurker : _units)
    {
        if (switchingMode(lurker, Orders::Burrowing, Orders::Unburrowing, UnitCommandTypes::Burrow,
                          UnitCommandTypes::Unburrow))
        {
            continue;
        }
        if (lurkerTargets.empty())
        {
            if (lurker->getDistance(_order.getPosition()) > OrderSlack)
            {
                // A burrowed lurker only surfaces now; the attack-move follows on a later call,
                // when switchingMode no longer holds it back.
                if (lurker->canUnburrow())
                {
                    issue(lurker, UnitCommandTypes::Unburrow);
                }
                else
                {
                    Micro::attackMove(lurker, _order.getPosition());
                }
            }
            continue;
        }

        const Unit target = getTarget(lurker, lurkerTargets);
        if (!target)
        {
            continue;
        }
        if (Config::Debug::DrawUnitTargetInfo && lurker->getTargetPosition().isValid())
        {
            Broodwar->drawLineMap(lurker->getPosition(), lurker->getTargetPosition(), Purple);
        }
        if (lurker->getDistance(target) <= range)
        {
            if (lurker->canBurrow())
            {
                issue(lurker, UnitCommandTypes::Burrow);
            }
        }
        else if (lurker->canUnburrow())
        {
            issue(lurker, UnitCommandTypes::Unburrow);
        }
        // A lurker just told to unburrow still counts as burrowed here; Micro::attackUnit skips it
        // because it was already commanded this frame.
        if (lurker->isBurrowed())
        {
            Micro::attackUnit(lurker, target);
        }
    }
}

Unit MicroLurkers::getTarget(Unit lurker, const Unitset& targets) const
{
    return highestPriorityNearest(lurker, targets, lurkerRange(), [&](Unit target) {
        const int priority = getAttackPriority(lurker, target);
        Broodwar->drawTextMap(target->getPosition(), "%d", priority);
        return priority;
    });
}

// The first matching test wins, so a finished Bunker near our main gives 90, not 11. The caller
// puts range before rank: an enemy of rank 11 in range is preferred to a constructing worker of
// rank 100 beyond it. Rank 0 does not exclude a target; it is merely taken last.
int MicroLurkers::getAttackPriority(Unit lurker, Unit target) const
{
    const UnitType type = target->getType();
    const Position home = homePosition();
    const bool nearHome = home.isValid() && target->getPosition().getDistance(home) < HomeRadius;

    if (type == UnitTypes::Zerg_Larva || type == UnitTypes::Zerg_Egg || type.isAddon())
    {
        return 0;
    }
    if (type.isWorker() && (target->isConstructing() || target->isRepairing()) && nearHome)
    {
        return 100;
    }
    if (type.isBuilding() && (target->isCompleted() || target->isBeingConstructed()) && nearHome)
    {
        return 90;
    }
    const WeaponType threat = lurker->getType().isFlyer() ? type.airWeapon() : type.groundWeapon();
    if (type == UnitTypes::Terran_Bunker || (!type.isWorker() && threat != WeaponTypes::None))
    {
        return 11;
    }
    // The turret has no ground weapon, so the threat test above lets it through.
    if (type == UnitTypes::Terran_Missile_Turret)
    {
        return 10;
    }
    if (type.isWorker())
    {
        return 9;
    }
    if (type == UnitTypes::Zerg_Spawning_Pool || type == UnitTypes::Protoss_Pylon)
    {
        return 5;
    }
    if (type.gasPrice() > 0)
    {
        return 4;
    }
    return type.mineralPrice() > 0 ? 3 : 1;
}
