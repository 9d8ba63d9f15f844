#pragma once
// The remembered units of one player, ordered by unit handle, with the number remembered and the
// number seen destroyed per unit type and the price of the losses.
//
// The count of a type follows the records: a record counts under the type it was last refreshed
// with (a morph moves it to the new type), and only a record that is erased takes its count away,
// so a count never goes negative and a unit is never taken away twice.
#include "UnitInfo.h"

#include <map>
#include <vector>

class PlayerUnitData
{
public:
    using UnitInfoMap = std::map<BWAPI::Unit, UnitInfo>;

    PlayerUnitData();

    // Creates the unit's record when missing and refreshes it from the host. Null is ignored.
    void updateUnit(BWAPI::Unit unit);
    // A unit seen destroyed: its price (of the type the host reports now) counts as lost, it counts
    // as dead, and its record is erased. Null is ignored.
    void removeUnit(BWAPI::Unit unit);
    // Erases, without counting a loss, records known to be stale: a refinery whose handle shows the
    // geyser again, a building whose tile we see while we do not see the building, and a unit that
    // we see now belongs to another player.
    void removeBadUnits();

    const UnitInfoMap& getUnits() const { return _units; }
    int numUnits(BWAPI::UnitType type) const { return _numUnits[std::size_t(type.getID())]; }
    int numDeadUnits(BWAPI::UnitType type) const { return _numDeadUnits[std::size_t(type.getID())]; }
    int mineralsLost() const { return _mineralsLost; }
    int gasLost() const { return _gasLost; }

private:
    bool isBadUnit(const UnitInfo& info) const;
    void erase(UnitInfoMap::iterator it);

    UnitInfoMap _units;
    std::vector<int> _numDeadUnits;   // by unit type id
    std::vector<int> _numUnits;       // by unit type id
    int _mineralsLost = 0;
    int _gasLost = 0;
};
