#include "MicroManager.h"

#include "Config.h"
#include "InformationManager.h"
#include "MapGrid.h"

#include <BWTA.h>

using namespace BWAPI;

void MicroManager::execute(const SquadDirective& order)
{
    if (_units.empty())
    {
        return;
    }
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
        for (Unit unit : _units)
        {
            MapGrid::Instance().collectUnitsNear(targets, unit->getPosition(), unit->getType().sightRange(), false,
                                                 true);
        }
    }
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
    return !unit->isTraining() && unit->canTrain(ammunition) && unit->train(ammunition);
}

bool MicroManager::unitNearChokepoint(Unit unit)
{
    for (const BWTA::Chokepoint* choke : BWTA::getChokepoints())
    {
        if (unit->getDistance(choke->getCenter()) < 80)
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
    if (target->getType().getRace() == Races::Protoss && target->getShields() == 0)
    {
        return 32;
    }
    return target->getHitPoints() < target->getType().maxHitPoints() ? 24 : 0;
}

Position MicroManager::homePosition()
{
    const BWTA::BaseLocation* home = InformationManager::Instance().getOwnMainBase();
    return home ? home->getPosition() : Positions::None;
}
