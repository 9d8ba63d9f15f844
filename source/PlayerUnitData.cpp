/*
 * Keeps a last-seen record for each unit of one player and derives the per-type counts from those
 * records. Sightings enter through updateUnit, which refreshes the record and moves its count when
 * the type has changed. Destroyed units leave through removeUnit and stale records through
 * removeBadUnits. Both go through erase, so the map and _numUnits change together.
 */
#include "PlayerUnitData.h"

#include <algorithm>

using namespace BWAPI;

namespace
{
// The counters are indexed by type id, so they need one slot more than the largest id: a largest
// id of 5 gives 6 slots, 0 to 5.
std::size_t typeCount()
{
    int largest = 0;
    for (UnitType type : UnitTypes::allUnitTypes())
    {
        largest = std::max(largest, type.getID());
    }
    return std::size_t(largest + 1);
}
}

PlayerUnitData::PlayerUnitData() : _numDeadUnits(typeCount(), 0), _numUnits(typeCount(), 0) {}

void PlayerUnitData::updateUnit(Unit unit)
{
    if (!unit)
    {
        return;
    }
    // An existing record is left as it is here, so countedType still holds the type its count
    // stands under.
    const auto [it, created] = _units.try_emplace(unit);
    UnitInfo& info = it->second;
    const UnitType countedType = info.type;

    info.unit = unit;
    info.lastFrameSeen = Broodwar->getFrameCount();
    info.player = unit->getPlayer();
    info.lastPosition = unit->getPosition();
    info.lastHealth = unit->getHitPoints();
    info.lastShields = unit->getShields();
    info.unitID = unit->getID();
    info.type = unit->getType();
    info.completed = unit->isCompleted();

    if (created)
    {
        ++_numUnits[std::size_t(info.type.getID())];
    }
    else if (info.type != countedType)
    {
        --_numUnits[std::size_t(countedType.getID())];
        ++_numUnits[std::size_t(info.type.getID())];
    }
}

void PlayerUnitData::removeUnit(Unit unit)
{
    if (!unit)
    {
        return;
    }
    const UnitType type = unit->getType();
    _mineralsLost += type.mineralPrice();
    _gasLost += type.gasPrice();
    // A unit without a record still counts as dead and lost.
    ++_numDeadUnits[std::size_t(type.getID())];

    const auto it = _units.find(unit);
    if (it != _units.end())
    {
        erase(it);
    }
}

void PlayerUnitData::removeBadUnits()
{
    for (auto it = _units.begin(); it != _units.end();)
    {
        // Erasing a map element invalidates its own iterator, so the successor is taken first.
        const auto next = std::next(it);
        if (isBadUnit(it->second))
        {
            erase(it);
        }
        it = next;
    }
}

bool PlayerUnitData::isBadUnit(const UnitInfo& info) const
{
    const Unit unit = info.unit;
    if (!unit)
    {
        return false;
    }
    // A destroyed refinery leaves its geyser behind, under the same handle.
    if (unit->getType() == UnitTypes::Resource_Vespene_Geyser)
    {
        return true;
    }
    // We see where the building stood and do not see it: it is gone.
    if (info.type.isBuilding() && Broodwar->isVisible(info.lastPosition.x / 32, info.lastPosition.y / 32) &&
        !unit->isVisible())
    {
        return true;
    }
    // Taken over (mind control): the new owner's records hold it now.
    return unit->exists() && unit->getPlayer() != info.player;
}

void PlayerUnitData::erase(UnitInfoMap::iterator it)
{
    --_numUnits[std::size_t(it->second.type.getID())];
    _units.erase(it);
}
