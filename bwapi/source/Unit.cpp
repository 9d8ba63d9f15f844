/*
 * Measures distances between units and answers whether a unit could take a command. Distances run
 * from edge to edge: the gap on each axis is found first, and the two gaps are then combined into
 * one length. Most can-checks pack their arguments into a UnitCommand through commandOf and pass
 * it to canIssueCommand along with the caller's check flag. canBuildAddon and the static defence
 * part of canAttack decide from the unit's own state.
 */
#include <BWAPI/Game.h>
#include <BWAPI/Unit.h>
#include <climits>

namespace BWAPI
{
namespace
{
// The gap between two extents [lo1, hi1] and [lo2, hi2] on one axis, 0 when they overlap.
int gap(int lo1, int hi1, int lo2, int hi2)
{
    // Both ends are inclusive, hence the - 1: extents [10, 20] and [1, 5] have the four pixels 6
    // to 9 between them, and 10 - 5 - 1 = 4. Touching extents give 0, as overlapping ones do.
    if (lo1 > hi2) return lo1 - hi2 - 1;
    if (lo2 > hi1) return lo2 - hi1 - 1;
    return 0;
}

// The can-checks ask the host whether it would take the command now.
UnitCommand commandOf(const UnitInterface* unit, UnitCommandType type, Unit target = nullptr,
                      Position position = Positions::None, int extra = 0)
{
    // The can-checks are const while UnitCommand takes a non-const unit, so the cast bridges the
    // two. extra carries the id of a unit or tech type, which UnitCommand's getters read back
    // according to the command type.
    return UnitCommand(const_cast<UnitInterface*>(unit), type, target, position, extra);
}
}

int UnitInterface::getDistance(Position target) const
{
    // INT_MAX means no distance. It loses any search for the nearest, but adding to it would
    // overflow.
    if (!exists() || !target.isValid()) return INT_MAX;
    // A point is an extent whose two ends coincide, so a position inside the unit's box gives 0 on
    // both axes.
    const int dx = gap(getLeft(), getRight(), target.x, target.x);
    const int dy = gap(getTop(), getBottom(), target.y, target.y);
    // The length of the vector (dx, dy), taken as the approximate distance from the origin to that
    // point.
    return Positions::Origin.getApproxDistance(Position(dx, dy));
}

int UnitInterface::getDistance(Unit target) const
{
    // The null test has to come before target->exists(). As existence is tested first, a vanished
    // unit is INT_MAX away even from itself.
    if (!exists() || !target || !target->exists()) return INT_MAX;
    if (target == this) return 0;
    const int dx = gap(getLeft(), getRight(), target->getLeft(), target->getRight());
    const int dy = gap(getTop(), getBottom(), target->getTop(), target->getBottom());
    return Positions::Origin.getApproxDistance(Position(dx, dy));
}

bool UnitInterface::canAttack(bool check) const
{
    // The question names no target, so the unit's own position fills the command.
    if (canIssueCommand(commandOf(this, UnitCommandTypes::Attack_Move, nullptr, getPosition()), check)) return true;
    // Static defence cannot attack-move but takes orders to attack a unit once it works.
    const bool ours = BroodwarPtr && getPlayer() == BroodwarPtr->self();
    // check = false waives only the ownership test; the building must still exist, be finished and
    // be powered. Without a game, ours is false.
    return getType().isBuilding() && getType().canAttack() && exists() && isCompleted() && isPowered() &&
           (!check || ours);
}

bool UnitInterface::canAttack(Unit target, bool check) const
{
    return canIssueCommand(commandOf(this, UnitCommandTypes::Attack_Unit, target), check);
}
bool UnitInterface::canBuildAddon(bool check) const
{
    // A question about the building alone: the price, the requirements and the addon's place are
    // checked when an addon is ordered.
    if (!exists() || !getType().canBuildAddon()) return false;
    // BroodwarPtr is tested before it is used, so a checked question without a game answers false.
    if (check && (!BroodwarPtr || getPlayer() != BroodwarPtr->self())) return false;
    // The building must be finished, on the ground, idle in all three kinds of production, and
    // still without an addon.
    return isCompleted() && !isLifted() && !isTraining() && !isResearching() && !isUpgrading() && !getAddon();
}
bool UnitInterface::canTrain(UnitType type, bool check) const
{
    // The unit type travels as its id in extra, so the position before it has to be passed
    // explicitly as None.
    return canIssueCommand(commandOf(this, UnitCommandTypes::Train, nullptr, Positions::None, type), check);
}
bool UnitInterface::canSiege(bool check) const { return canIssueCommand(commandOf(this, UnitCommandTypes::Siege), check); }
bool UnitInterface::canUnsiege(bool check) const { return canIssueCommand(commandOf(this, UnitCommandTypes::Unsiege), check); }
bool UnitInterface::canBurrow(bool check) const { return canIssueCommand(commandOf(this, UnitCommandTypes::Burrow), check); }
bool UnitInterface::canUnburrow(bool check) const { return canIssueCommand(commandOf(this, UnitCommandTypes::Unburrow), check); }
bool UnitInterface::canCancelMorph(bool check) const
{
    return canIssueCommand(commandOf(this, UnitCommandTypes::Cancel_Morph), check);
}
bool UnitInterface::canCancelConstruction(bool check) const
{
    return canIssueCommand(commandOf(this, UnitCommandTypes::Cancel_Construction), check);
}
bool UnitInterface::canUseTech(TechType tech, Position target, bool check) const
{
    // The tech overloads differ in command type: this one sends a position and no unit, the next a
    // unit and no position.
    return canIssueCommand(commandOf(this, UnitCommandTypes::Use_Tech_Position, nullptr, target, tech), check);
}
bool UnitInterface::canUseTech(TechType tech, Unit target, bool check) const
{
    return canIssueCommand(commandOf(this, UnitCommandTypes::Use_Tech_Unit, target, Positions::None, tech), check);
}
bool UnitInterface::canLoad(Unit target, bool check) const
{
    return canIssueCommand(commandOf(this, UnitCommandTypes::Load, target), check);
}
bool UnitInterface::canUnloadAtPosition(Position target, bool, bool check) const
{
    return canIssueCommand(commandOf(this, UnitCommandTypes::Unload_All_Position, nullptr, target), check);
}
}
