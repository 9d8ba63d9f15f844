#pragma once
// A set of unit handles. The host allocates units so that handle order is id order, so a Unitset
// (and any map keyed by Unit) iterates in unit-id order, the same way in every run.
#include <BWAPI/Position.h>
#include <set>

namespace BWAPI
{
class UnitInterface;
using Unit = UnitInterface*;

class Unitset : public std::set<Unit>
{
public:
    using std::set<Unit>::set;
    // The average position of the units, Positions::Invalid when empty.
    Position getPosition() const;
};
}
