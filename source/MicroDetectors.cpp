/*
 * Sends each detector to the followed unit's present position; while that is missing or invalid,
 * none is commanded.
 */
#include "MicroDetectors.h"

#include "Micro.h"

using namespace BWAPI;

void MicroDetectors::controlUnits(const Unitset&)
{
    if (!_unitClosestToEnemy || !_unitClosestToEnemy->getPosition().isValid())
    {
        return;
    }
    for (Unit detector : _units)
    {
        Micro::move(detector, _unitClosestToEnemy->getPosition());
    }
}
