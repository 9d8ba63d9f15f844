/*
 * Presents one unit's state to whichever side is the active viewer. Most getters first ask
 * readable() and otherwise return a neutral value such as 0, false, None or Unknown, so a hidden
 * unit gives no error. Pointers to other units go through shown() as well, because being able to
 * read this unit does not mean the viewer may know the one it refers to. Code that needs the real
 * values uses state(), tiles() and trueTilePosition(), which make no viewer check. Commands are
 * not judged here but handed to CommandRules together with the world.
 */
#include "ArenaUnit.h"
#include "CommandRules.h"
#include "World.h"
#include <BWAPI/WeaponType.h>
#include <algorithm>

namespace Arena
{
using namespace BWAPI;

namespace
{
// An order that is not listed counts as busy, so a new resting order has to be added here before
// isIdle() accepts it.
bool isIdleOrder(Order o)
{
    using namespace Orders::Enum;
    switch (o)
    {
    case PlayerGuard:
    case Guard:
    case Stop:
    case Nothing:
    case PickupIdle:
    case Medic:
    case Carrier:
    case Reaver:
    case Critter:
    case Burrowed:
    case Larva: return true;
    default: return false;
    }
}

// Covers the whole round trip, including the way back, so a worker carrying minerals home still
// counts as gathering.
bool isMineralOrder(Order o)
{
    using namespace Orders::Enum;
    return o == MoveToMinerals || o == WaitForMinerals || o == MiningMinerals || o == ReturnMinerals;
}

bool isGasOrder(Order o)
{
    using namespace Orders::Enum;
    return o == MoveToGas || o == WaitForGas || o == HarvestGas || o == ReturnGas;
}
}

// Mixes orders of the builder with those of the structure itself (the Incomplete ones), so
// isConstructing() can be true for an unfinished building as well as for its worker.
bool isConstructionOrder(Order o)
{
    using namespace Orders::Enum;
    switch (o)
    {
    case PlaceBuilding:
    case PlaceProtossBuilding:
    case CreateProtossBuilding:
    case ConstructingBuilding:
    case DroneStartBuild:
    case DroneBuild:
    case DroneLand:
    case PlaceAddon:
    case BuildAddon:
    case IncompleteBuilding:
    case IncompleteWarping:
    case IncompleteMorphing:
    case BuildNydusExit: return true;
    default: return false;
    }
}

// Gives the tiles the unit covers, with all four edges inclusive. A grounded building uses its
// full tile footprint; anything else, a lifted building included, uses the tiles its pixel box
// touches.
TileRect ArenaUnit::tiles() const
{
    const Map& map = _world.map();
    TileRect r;
    if (_state.type.isBuilding() && !_state.lifted)
    {
        const TilePosition t = trueTilePosition();
        // The minus one makes the far edges inclusive: a 4 by 3 Command Center at tile (0, 0)
        // covers columns 0 to 3 and rows 0 to 2.
        r = {t.x, t.y, t.x + _state.type.tileWidth() - 1, t.y + _state.type.tileHeight() - 1};
    }
    else r = {boxLeft() / 32, boxTop() / 32, boxRight() / 32, boxBottom() / 32};
    // Clamping keeps the result usable as map indices when a box reaches over the edge: on a map
    // 128 tiles wide, a right edge of 128 becomes 127.
    r.left = std::clamp(r.left, 0, map.width() - 1);
    r.right = std::clamp(r.right, 0, map.width() - 1);
    r.top = std::clamp(r.top, 0, map.height() - 1);
    r.bottom = std::clamp(r.bottom, 0, map.height() - 1);
    return r;
}

TilePosition ArenaUnit::trueTilePosition() const
{
    // The position is the centre, so half the footprint (16 pixels per tile) is taken off to reach
    // the top left tile. A 3 by 2 Supply Depot centred at (112, 64) gives (64, 32), which is tile
    // (2, 1).
    return {(_state.position.x - _state.type.tileWidth() * 16) / 32, (_state.position.y - _state.type.tileHeight() * 16) / 32};
}

bool ArenaUnit::readable() const
{
    // An event unit stays readable even when it is not accessible, so its details can still be
    // looked up. exists() leaves out this exception, so such a unit can be readable while exists()
    // is false.
    return _world.isAccessible(*this, _world.viewer()) || _world.isEventUnit(*this);
}

Unit ArenaUnit::shown(ArenaUnit* unit) const
{
    // Accepts null, so callers can pass an empty link straight in. It tests accessibility alone:
    // an event unit that is not accessible is not handed out through another unit.
    return unit && _world.isAccessible(*unit, _world.viewer()) ? unit : nullptr;
}

bool ArenaUnit::exists() const { return _world.isAccessible(*this, _world.viewer()); }
// Falls back to the neutral player instead of null, so a caller can use the result without a null
// test.
Player ArenaUnit::getPlayer() const { return &_world.player(readable() ? _state.owner : ArenaPlayer::NeutralIndex); }
UnitType ArenaUnit::getType() const { return readable() ? _state.type : UnitTypes::Unknown; }

Position ArenaUnit::getPosition() const
{
    if (!readable()) return Positions::Unknown;
    // A loaded unit is reported where its transport is, not at the position stored in its own
    // state.
    return _state.transport ? _state.transport->state().position : _state.position;
}

TilePosition ArenaUnit::getTilePosition() const { return readable() ? trueTilePosition() : TilePositions::Unknown; }

// Initial data is readable for the units that stood on the map at the start, and while the unit is.
Position ArenaUnit::getInitialPosition() const
{
    // The || binds tighter than the ?:, so either condition alone is enough to reveal the value.
    return _state.presentAtStart || readable() ? _state.initialPosition : Positions::Unknown;
}

TilePosition ArenaUnit::getInitialTilePosition() const
{
    if (!_state.presentAtStart && !readable()) return TilePositions::Unknown;
    // The footprint comes from the initial type, since the unit may have another type by now and
    // the centre would then be shifted by the wrong amount.
    const UnitType t = _state.initialType;
    return {(_state.initialPosition.x - t.tileWidth() * 16) / 32, (_state.initialPosition.y - t.tileHeight() * 16) / 32};
}

UnitType ArenaUnit::getInitialType() const
{
    return _state.presentAtStart || readable() ? _state.initialType : UnitTypes::Unknown;
}

// The initial type's full hit points, also for units made during the game.
int ArenaUnit::getInitialHitPoints() const
{
    return _state.presentAtStart || readable() ? _state.initialType.maxHitPoints() : 0;
}

int ArenaUnit::getInitialResources() const
{
    // The amount held at the start, which stays readable after the patch or geyser is out of
    // sight; getResources() gives the current amount and needs the unit to be readable.
    return _state.presentAtStart || readable() ? _state.initialResources : 0;
}

int ArenaUnit::getHitPoints() const { return readable() ? _state.hitPoints : 0; }
int ArenaUnit::getShields() const { return readable() ? _state.shields : 0; }
int ArenaUnit::getEnergy() const { return readable() ? _state.energy : 0; }
int ArenaUnit::getResources() const { return readable() ? _state.resources : 0; }
double ArenaUnit::getAngle() const { return readable() ? _state.angle : 0; }
double ArenaUnit::getVelocityX() const { return readable() ? _state.velocityX : 0; }
double ArenaUnit::getVelocityY() const { return readable() ? _state.velocityY : 0; }
int ArenaUnit::getKillCount() const { return readable() ? _state.killCount : 0; }

bool ArenaUnit::isCompleted() const { return readable() && _state.completed; }
bool ArenaUnit::isVisible() const { return readable() && _world.isVisibleTo(*this, _world.viewer()); }

// Asks about the given player, but the active viewer must still be able to read the unit. Null and
// the neutral player give false.
bool ArenaUnit::isVisible(Player player) const
{
    const auto* p = dynamic_cast<const ArenaPlayer*>(player);
    return readable() && p && p->isSide() && _world.isVisibleTo(*this, p->index());
}

bool ArenaUnit::isDetected() const
{
    if (!isVisible()) return false;
    // A unit that is neither cloaked nor burrowed counts as detected as soon as it is visible.
    // Only for the others is the world asked about detection by the viewer.
    return !(_state.cloaked || _state.burrowed) || _world.isDetectedBy(*this, _world.viewer());
}

bool ArenaUnit::isCloaked() const { return readable() && _state.cloaked; }
bool ArenaUnit::isBurrowed() const { return readable() && _state.burrowed; }
bool ArenaUnit::isCarryingMinerals() const { return readable() && _state.carryingMinerals; }
bool ArenaUnit::isCarryingGas() const { return readable() && _state.carryingGas; }
bool ArenaUnit::isGatheringMinerals() const { return readable() && isMineralOrder(_state.order); }
bool ArenaUnit::isGatheringGas() const { return readable() && isGasOrder(_state.order); }

bool ArenaUnit::isIdle() const
{
    // The order alone is not enough, because a building can train, research or upgrade while its
    // order is a resting one. Each kind of work is therefore ruled out separately.
    return readable() && _state.completed && !_state.morphing && _state.trainingQueue.empty() &&
           _state.tech == TechTypes::None && _state.upgrade == UpgradeTypes::None && isIdleOrder(_state.order);
}

bool ArenaUnit::isMoving() const { return readable() && _state.moving; }
bool ArenaUnit::isStuck() const { return readable() && _state.stuck; }
bool ArenaUnit::isBraking() const { return readable() && _state.braking; }
bool ArenaUnit::isAttacking() const { return readable() && _state.attacking; }
bool ArenaUnit::isAttackFrame() const { return readable() && _state.attackFrame; }
bool ArenaUnit::isStartingAttack() const { return readable() && _state.startingAttack; }

// Damage keeps the flag up for 24 frames.
bool ArenaUnit::isUnderAttack() const { return readable() && _world.frame() - _state.lastDamageFrame < 24; }

// Follows the order, not any progress: a worker still on its way to place a building already
// counts.
bool ArenaUnit::isConstructing() const { return readable() && isConstructionOrder(_state.order); }

bool ArenaUnit::isBeingConstructed() const
{
    // A completed unit that is morphing gives false here, because this test comes before the one
    // for morphing.
    if (!readable() || _state.completed) return false;
    // Past this point the unit is unfinished and not morphing. A Supply Depot without a build unit
    // gives false, while a Marine in training gives true because it is not a building.
    if (_state.morphing) return true;
    // An unfinished Terran structure grows only while an SCV works on it.
    return _state.type.getRace() != Races::Terran || !_state.type.isBuilding() || _state.buildUnit != nullptr;
}

bool ArenaUnit::isMorphing() const { return readable() && _state.morphing; }
bool ArenaUnit::isTraining() const { return readable() && !_state.trainingQueue.empty(); }
bool ArenaUnit::isResearching() const { return readable() && _state.tech != TechTypes::None; }
bool ArenaUnit::isUpgrading() const { return readable() && _state.upgrade != UpgradeTypes::None; }

bool ArenaUnit::isPowered() const
{
    if (!readable()) return false;
    // Types that need no psi count as powered, so false here means a real lack of power for a
    // readable unit.
    if (!_state.type.requiresPsi()) return true;
    // Only the two sides have power. The owner test comes first, so the world is not asked about
    // the neutral player, whose index is 2.
    return _state.owner < 2 && _world.hasPower(_state.owner, _state.position.x, _state.position.y, _state.type);
}

bool ArenaUnit::isLifted() const { return readable() && _state.lifted; }
bool ArenaUnit::isFlying() const { return readable() && trueFlying(); }

bool ArenaUnit::isSieged() const
{
    // Siege mode is a type of its own, so the answer follows from the type and needs no separate
    // flag.
    return readable() && (_state.type == UnitTypes::Terran_Siege_Tank_Siege_Mode ||
                          _state.type == UnitTypes::Hero_Edmund_Duke_Siege_Mode);
}

bool ArenaUnit::isStimmed() const { return readable() && _state.stimTimer > 0; }
bool ArenaUnit::isRepairing() const { return readable() && _state.repairing; }
// A medic healed it this frame or the one before.
bool ArenaUnit::isBeingHealed() const { return readable() && _world.frame() - _state.healedFrame <= 1; }
bool ArenaUnit::isLoaded() const { return readable() && _state.transport != nullptr; }
bool ArenaUnit::isUnderStorm() const { return readable() && _state.underStorm; }
bool ArenaUnit::isUnderDisruptionWeb() const { return readable() && _state.underDisruptionWeb; }
bool ArenaUnit::isUnderDarkSwarm() const { return readable() && _state.underDarkSwarm; }

bool ArenaUnit::isHoldingPosition() const
{
    using namespace Orders::Enum;
    const Order o = _state.order;
    // Carriers, Reavers and Medics have their own hold orders, so testing HoldPosition alone would
    // miss them.
    return readable() && (o == HoldPosition || o == CarrierHoldPosition || o == ReaverHoldPosition || o == MedicHoldPosition);
}

bool ArenaUnit::isInWeaponRange(Unit target) const
{
    // Both units must be accessible, which is stricter than readable(): an event unit that no
    // longer exists is never in range.
    if (!exists() || !target || !target->exists()) return false;
    // The target decides which weapon counts. A unit without a weapon for that layer gets None and
    // is out of range at any distance.
    const WeaponType weapon = target->isFlying() ? _state.type.airWeapon() : _state.type.groundWeapon();
    if (weapon == WeaponTypes::None) return false;
    const int d = getDistance(target);
    // Both ends are inclusive. A sieged tank reaches from 64 to 384 pixels, so a target at 50 is
    // too close and one at 64 is in range.
    return d >= weapon.minRange() && d <= weapon.maxRange();
}

// An unreadable unit gives 0, the same as a weapon that is ready, so a caller that must tell them
// apart checks exists() as well.
int ArenaUnit::getGroundWeaponCooldown() const { return readable() ? _state.groundWeaponCooldown : 0; }
int ArenaUnit::getAirWeaponCooldown() const { return readable() ? _state.airWeaponCooldown : 0; }
int ArenaUnit::getStimTimer() const { return readable() ? _state.stimTimer : 0; }
int ArenaUnit::getStasisTimer() const { return readable() ? _state.stasisTimer : 0; }
int ArenaUnit::getRemainingBuildTime() const { return readable() ? _state.remainingBuildTime : 0; }
int ArenaUnit::getRemainingTrainTime() const { return readable() ? _state.remainingTrainTime : 0; }
int ArenaUnit::getRemainingResearchTime() const { return readable() ? _state.remainingResearchTime : 0; }
int ArenaUnit::getRemainingUpgradeTime() const { return readable() ? _state.remainingUpgradeTime : 0; }

std::list<UnitType> ArenaUnit::getTrainingQueue() const
{
    if (!readable()) return {};
    // Copies the queue in order, so the caller's list does not follow later changes to it.
    return {_state.trainingQueue.begin(), _state.trainingQueue.end()};
}

UnitType ArenaUnit::getBuildType() const { return readable() ? _state.buildType : UnitTypes::None; }
// Null has three causes that look alike to the caller: this unit is unreadable, there is no build
// unit, or the viewer cannot access it.
Unit ArenaUnit::getBuildUnit() const { return readable() ? shown(_state.buildUnit) : nullptr; }
Unit ArenaUnit::getAddon() const { return readable() ? shown(_state.addon) : nullptr; }
TechType ArenaUnit::getTech() const { return readable() ? _state.tech : TechTypes::None; }
UpgradeType ArenaUnit::getUpgrade() const { return readable() ? _state.upgrade : UpgradeTypes::None; }

Unitset ArenaUnit::getLarva() const
{
    Unitset larva;
    if (readable())
        for (ArenaUnit* u : _state.larva)
            if (shown(u)) larva.insert(u);
    return larva;
}

Unit ArenaUnit::getHatchery() const { return readable() ? shown(_state.hatchery) : nullptr; }
int ArenaUnit::getInterceptorCount() const { return readable() ? _state.interceptorCount : 0; }
int ArenaUnit::getScarabCount() const { return readable() ? _state.scarabCount : 0; }
int ArenaUnit::getSpiderMineCount() const { return readable() ? _state.spiderMineCount : 0; }

Order ArenaUnit::getOrder() const { return readable() ? _state.order : Orders::Unknown; }
Unit ArenaUnit::getOrderTarget() const { return readable() ? shown(_state.orderTarget) : nullptr; }
// The position is given even when getOrderTarget() returns null because the target itself is
// hidden from the viewer.
Position ArenaUnit::getOrderTargetPosition() const { return readable() ? _state.orderTargetPosition : Positions::Unknown; }
Unit ArenaUnit::getTarget() const { return readable() ? shown(_state.target) : nullptr; }
Position ArenaUnit::getTargetPosition() const { return readable() ? _state.targetPosition : Positions::Unknown; }

// Only the owner knows what it last commanded.
UnitCommand ArenaUnit::getLastCommand() const
{
    // Ownership is compared with the active viewer, so even complete map information does not
    // reveal another side's commands. Otherwise the result is a default command.
    return _state.owner == _world.viewer() && readable() ? _state.lastCommand : UnitCommand();
}

int ArenaUnit::getLastCommandFrame() const
{
    return _state.owner == _world.viewer() && readable() ? _state.lastCommandFrame : 0;
}

Player ArenaUnit::getLastAttackingPlayer() const
{
    // A negative index means that no attacker is recorded. It must be tested before the lookup,
    // since it is no valid player index.
    return readable() && _state.lastAttackingPlayer >= 0 ? &_world.player(_state.lastAttackingPlayer) : nullptr;
}

Unit ArenaUnit::getTransport() const { return readable() ? shown(_state.transport) : nullptr; }

Unitset ArenaUnit::getLoadedUnits() const
{
    Unitset loaded;
    if (readable())
        for (ArenaUnit* u : _state.loadedUnits)
            if (shown(u)) loaded.insert(u);
    return loaded;
}

int ArenaUnit::getSpaceRemaining() const
{
    if (!readable()) return 0;
    int used = 0;
    // Works from the real passenger list, so the figure is right even when some passengers are
    // hidden. A Dropship offers 8; with a Siege Tank (4) and two Marines (1 each) aboard, 2
    // remain.
    for (const ArenaUnit* u : _state.loadedUnits) used += u->state().type.spaceRequired();
    // A type that carries nothing provides 0 and so gives 0; the lower bound keeps the result from
    // going negative.
    return std::max(0, _state.type.spaceProvided() - used);
}

// The unit is passed as non-const because issuing may change its state, whereas canIssueCommand()
// below is const and only asks.
bool ArenaUnit::issueCommand(UnitCommand command) { return CommandRules::issue(_world, *this, command); }

bool ArenaUnit::canIssueCommand(UnitCommand command, bool checkCommandability) const
{
    return CommandRules::canIssue(_world, *this, command, checkCommandability);
}
}
