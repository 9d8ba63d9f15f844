/*
 * Reports what a base's deposits still hold and its straight-line distance to another base.
 */
#include <BWTA/BaseLocation.h>
#include <BWAPI/Unit.h>

namespace BWTA
{
int BaseLocation::amountLeft(const std::vector<Deposit>& deposits)
{
    int total = 0;
    for (const Deposit& d : deposits)
    {
        // The remembered amount changes only while the unit exists for the game interface; a field
        // last read at 900 and now out of sight still counts as 900.
        if (d.unit && d.unit->exists()) d.lastAmount = d.unit->getResources();
        total += d.lastAmount;
    }
    return total;
}

int BaseLocation::minerals() const { return amountLeft(mineralDeposits); }

int BaseLocation::gas() const { return amountLeft(gasDeposits); }

BWAPI::Unitset BaseLocation::getMinerals() const
{
    BWAPI::Unitset left;
    for (BWAPI::Unit u : staticMinerals)
        if (u->exists() && u->getResources() > 0) left.insert(u);
    return left;
}

double BaseLocation::getAirDistance(const BaseLocation* other) const { return position.getDistance(other->position); }
}
