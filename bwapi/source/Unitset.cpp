/*
 * Averages the positions of a set's units, giving each unit equal weight.
 */
#include <BWAPI/Unit.h>
#include <BWAPI/Unitset.h>

namespace BWAPI
{
Position Unitset::getPosition() const
{
    // Without this exit an empty set would divide by zero.
    if (empty()) return Positions::Invalid;
    // Sums in 64 bits so that large sets cannot overflow.
    long long x = 0, y = 0;
    for (Unit u : *this)
    {
        x += u->getPosition().x;
        y += u->getPosition().y;
    }
    const auto n = static_cast<long long>(size());
    return {int(x / n), int(y / n)};
}
}
