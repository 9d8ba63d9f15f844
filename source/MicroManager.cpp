/*
 * Turns a squad's order into a set of enemy units for the derived class's controlUnits, and
 * carries out the retreat to a regroup position in the same way for all kinds of unit. Both paths
 * work on the stored units, so setUnits has to come first. The order is stored before controlUnits
 * runs, because derived classes read it there. The static helpers hold the filters, score terms
 * and tie-breaking that those classes share when choosing targets.
 */
#include "MicroManager.h"

#include "Config.h"
#include "InformationManager.h"
#include "MapGrid.h"
#include "MapTools.h"
#include "Micro.h"
#include "UnitUtil.h"

#include <BWTA.h>

using namespace BWAPI;

namespace
{
bool fliesOver(Unit unit) { return unit->getType().isFlyer() || unit->isLifted(); }

// A ground unit next to a sieged enemy tank is safer fighting it than walking away under its fire.
bool holdsItsGround(Unit unit)
{
    if (unit->getType() == UnitTypes::Zerg_Broodling)
    {
        return true;
    }
    // Testing the race first spares the map search against other opponents.
    return Broodwar->enemy()->getRace() == Races::Terran && !fliesOver(unit) &&
           Broodwar->getClosestUnit(unit->getPosition(),
                                    Filter::IsEnemy && Filter::GetType == UnitTypes::Terran_Siege_Tank_Siege_Mode, 64);
}

// A sieged tank or burrowed lurker cannot walk: it unsieges or unburrows first (once; the switch
// takes a while). True when the unit is free to move.
bool readyToMove(Unit unit)
{
    const Order order = unit->getOrder();
    if (order == Orders::Unsieging || order == Orders::Unburrowing)
    {
        return false;
    }
    if (unit->isSieged())
    {
        // The walk itself starts on a later call, once the tank is mobile again.
        unit->unsiege();
        return false;
    }
    if (unit->isBurrowed() && unit->getType() == UnitTypes::Zerg_Lurker)
    {
        unit->unburrow();
        return false;
    }
    return true;
}

// A sieged tank or burrowed lurker already fights where it stands.
void fightInPlace(Unit unit)
{
    if (!unit->isSieged() && !(unit->isBurrowed() && unit->getType() == UnitTypes::Zerg_Lurker))
    {
        // Attack-moving to its own spot keeps the unit there while it takes on enemies that come
        // near.
        Micro::attackMove(unit, unit->getPosition());
    }
}
}

void MicroManager::regroup(Position regroupPosition)
{
    Position home = homePosition();
    // Stays null while home is unknown. The loop checks for that before comparing regions, since a
    // null here would otherwise match a unit whose own tile has no region.
    const BWTA::Region* homeRegion = home.isValid() ? BWTA::getRegion(TilePosition(home)) : nullptr;
    if (!home.isValid())
    {
        home = regroupPosition;   // no base known: the regroup position is all there is
    }
    MapTools& map = MapTools::Instance();
    // Ground units are compared by path length and flyers by straight distance, so these two
    // figures must not be mixed.
    const int groundRegroup = map.groundTileDistance(regroupPosition, home);
    const int airRegroup = regroupPosition.getApproxDistance(home);
    for (Unit unit : _units)
    {
        if (buildScarabOrInterceptor(unit))
        {
            continue;
        }
        // In our main there is nowhere farther back to go, and walking off leaves the workers alone.
        if (holdsItsGround(unit) || (homeRegion && BWTA::getRegion(unit->getTilePosition()) == homeRegion))
        {
            fightInPlace(unit);
            continue;
        }
        const bool air = fliesOver(unit);
        const int fromHome = air ? unit->getPosition().getApproxDistance(home) : map.groundTileDistance(unit->getPosition(), home);
        const int regroupFromHome = air ? airRegroup : groundRegroup;
        // With the regroup position 2000 from home, a flyer at 3000 heads home and turns to the
        // regroup position once it is at 2000 or less. A ground unit without a path has -1, which
        // is never greater than a real path length, so it takes the next branch.
        if (fromHome > regroupFromHome)
        {
            if (readyToMove(unit))
            {
                Micro::move(unit, home);
            }
        }
        else if (unit->getDistance(regroupPosition) > 96)
        {
            if (readyToMove(unit))
            {
                Micro::move(unit, regroupPosition);
            }
        }
        else
        {
            fightInPlace(unit);
        }
    }
}

void MicroManager::execute(const SquadDirective& order)
{
    if (_units.empty())
    {
        return;
    }
    // Stored before the check for fighting orders, so that the drawn text and getOrder follow the
    // other orders too.
    _order = order;
    drawOrderText();
    if (!_order.isFightingOrder())
    {
        return;
    }

    Unitset targets;
    MapGrid::Instance().collectUnitsNear(targets, _order.getPosition(), _order.getRadius(), false, true);
    if (_order.getType() == SquadDirectiveType::Attack)
    {
        // The targets form a set, so an enemy seen by several units is still in it once.
        for (Unit unit : _units)
        {
            MapGrid::Instance().collectUnitsNear(targets, unit->getPosition(), unit->getType().sightRange(), false,
                                                 true);
        }
    }
    // This also runs with no targets, which lets a derived class send its units on to the order
    // position.
    controlUnits(targets);
}

void MicroManager::drawOrderText() const
{
    if (!Config::Debug::DrawUnitTargetInfo)
    {
        return;
    }
    for (Unit unit : _units)
    {
        Broodwar->drawTextMap(unit->getPosition(), "%s", _order.getStatus().c_str());
    }
}

bool MicroManager::buildScarabOrInterceptor(Unit unit)
{
    const UnitType type = unit->getType();
    UnitType ammunition = UnitTypes::None;
    if (type == UnitTypes::Protoss_Reaver)
    {
        ammunition = UnitTypes::Protoss_Scarab;
    }
    else if (type == UnitTypes::Protoss_Carrier)
    {
        ammunition = UnitTypes::Protoss_Interceptor;
    }
    else
    {
        return false;
    }
    // False also when the unit is already training or cannot train more, so that regroup goes on
    // to move it.
    return !unit->isTraining() && unit->canTrain(ammunition) && unit->train(ammunition);
}

bool MicroManager::unitNearChokepoint(Unit unit, int distance)
{
    for (const BWTA::Chokepoint* choke : BWTA::getChokepoints())
    {
        if (unit->getDistance(choke->getCenter()) < distance)
        {
            return true;
        }
    }
    return false;
}

int MicroManager::movementTerm(Unit unit, Unit target, int fastMalus)
{
    if (target->isMoving())
    {
        if (target->isBraking())
        {
            return 16;
        }
        // Equal top speed already counts as too fast to catch: with a fastMalus of 64, a unit
        // chasing its own type gets -64.
        return target->getType().topSpeed() >= unit->getType().topSpeed() ? -fastMalus : 0;
    }
    const UnitType type = target->getType();
    const Order order = target->getOrder();
    const bool sieged = type == UnitTypes::Terran_Siege_Tank_Siege_Mode ||
                        type == UnitTypes::Hero_Edmund_Duke_Siege_Mode || order == Orders::Sieging ||
                        order == Orders::Unsieging;
    return sieged ? 48 : 24;
}

int MicroManager::damageTerm(Unit target)
{
    // The two bonuses do not add up: a Protoss target without shields gets 32 whether or not its
    // hit points are down.
    if (target->getType().getRace() == Races::Protoss && target->getShields() == 0)
    {
        return 32;
    }
    return target->getHitPoints() < target->getType().maxHitPoints() ? 24 : 0;
}

bool MicroManager::switchingMode(Unit unit, Order into, Order outOf, UnitCommandType on, UnitCommandType off)
{
    const Order order = unit->getOrder();
    if (order == into || order == outOf)
    {
        return true;
    }
    const UnitCommandType last = unit->getLastCommand().getType();
    // The order can lag behind the command, so a recent command counts as well. With a latency of
    // 6 frames, a command given at frame 100 still blocks at 106 but not at 107.
    return (last == on || last == off) &&
           Broodwar->getFrameCount() - unit->getLastCommandFrame() <= Broodwar->getLatencyFrames();
}

Unitset MicroManager::selectGroundTargets(const Unitset& targets)
{
    // A cloaked or burrowed unit nobody detects, or one in stasis, cannot be hit: aiming at it
    // would freeze the tank or lurker on a target it never damages.
    Unitset selected;
    for (Unit target : targets)
    {
        if (target->isVisible() && target->isDetected() && !target->getType().isFlyer() && !target->isLifted() &&
            target->getStasisTimer() == 0)
        {
            selected.insert(target);
        }
    }
    return selected;
}

Unit MicroManager::highestPriorityNearest(Unit unit, const Unitset& targets, int range,
                                          const std::function<int(Unit)>& priority)
{
    Unitset inRange;
    for (Unit target : targets)
    {
        if (unit->getDistance(target) <= range)
        {
            inRange.insert(target);
        }
    }
    const Unitset& candidates = inRange.empty() ? targets : inRange;
    Unit best = nullptr;
    int bestPriority = 0;
    int bestDistance = 0;
    for (Unit target : candidates)
    {
        if (!UnitUtil::TypeHasAttackOn(unit->getType(), target->getType()))
        {
            continue;
        }
        const int p = priority(target);
        const int distance = unit->getDistance(target);
        // The first candidate is taken whatever its priority, so a priority of zero does not rule
        // a target out.
        if (!best || p > bestPriority || (p == bestPriority && distance < bestDistance))
        {
            best = target;
            bestPriority = p;
            bestDistance = distance;
        }
    }
    return best;
}

Position MicroManager::homePosition()
{
    const BWTA::BaseLocation* home = InformationManager::Instance().getOwnMainBase();
    // Positions::None fails isValid, which is how callers recognise an unknown base.
    return home ? home->getPosition() : Positions::None;
}
