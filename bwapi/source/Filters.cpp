/*
 * Defines ready-made unit filters; the two ownership filters answer false while BroodwarPtr is
 * null.
 */
#include <BWAPI/Filters.h>
#include <BWAPI/Game.h>
#include <BWAPI/Player.h>
#include <BWAPI/Unit.h>

namespace BWAPI::Filter
{
const UnitFilter IsEnemy([](Unit u) { return BroodwarPtr && BroodwarPtr->self()->isEnemy(u->getPlayer()); });
const UnitFilter IsOwned([](Unit u) { return BroodwarPtr && u->getPlayer() == BroodwarPtr->self(); });
// The unit is dereferenced unchecked, so it must not be null.
const CompareFilter<UnitType> GetType([](Unit u) { return u->getType(); });
}
