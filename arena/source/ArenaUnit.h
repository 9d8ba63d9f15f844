#pragma once
// A unit handle as a module sees it. The state is the world's truth; every query answers for the
// active viewer (World::viewer): a unit the viewer cannot access (dead, or an enemy in the fog
// without complete map information) answers exists() false and reports Unknown type and position,
// the neutral player, 0 hit points and no flags. During its own event (hide, destroy) a unit's data
// stays readable. Handles stay valid for the whole game.
#include "UnitState.h"
#include <BWAPI/Unit.h>

namespace Arena
{
class World;

// Tiles [left, right] x [top, bottom], inclusive.
struct TileRect
{
    int left, top, right, bottom;
};

class ArenaUnit : public BWAPI::UnitInterface
{
public:
    ArenaUnit(World& world, int id) : _world(world) { _state.id = id; }

    UnitState& state() { return _state; }
    const UnitState& state() const { return _state; }
    // The tiles the unit covers: a building's footprint, the box of anything else (or a lifted
    // building), clipped to the map.
    TileRect tiles() const;
    // The box of the unit in pixels, edges included.
    int boxLeft() const { return _state.position.x - _state.type.dimensionLeft(); }
    int boxTop() const { return _state.position.y - _state.type.dimensionUp(); }
    int boxRight() const { return _state.position.x + _state.type.dimensionRight(); }
    int boxBottom() const { return _state.position.y + _state.type.dimensionDown(); }
    BWAPI::TilePosition trueTilePosition() const;
    bool trueFlying() const { return _state.type.isFlyer() || _state.lifted; }

    // BWAPI::UnitInterface.
    int getID() const override { return _state.id; }
    bool exists() const override;
    BWAPI::Player getPlayer() const override;
    BWAPI::UnitType getType() const override;
    BWAPI::Position getPosition() const override;
    BWAPI::TilePosition getTilePosition() const override;
    BWAPI::Position getInitialPosition() const override;
    BWAPI::TilePosition getInitialTilePosition() const override;
    BWAPI::UnitType getInitialType() const override;
    int getInitialHitPoints() const override;
    int getInitialResources() const override;
    int getHitPoints() const override;
    int getShields() const override;
    int getEnergy() const override;
    int getResources() const override;
    double getAngle() const override;
    double getVelocityX() const override;
    double getVelocityY() const override;
    int getKillCount() const override;

    bool isCompleted() const override;
    bool isVisible() const override;
    bool isVisible(BWAPI::Player player) const override;
    bool isDetected() const override;
    bool isCloaked() const override;
    bool isBurrowed() const override;
    bool isCarryingMinerals() const override;
    bool isCarryingGas() const override;
    bool isGatheringMinerals() const override;
    bool isGatheringGas() const override;
    bool isIdle() const override;
    bool isMoving() const override;
    bool isStuck() const override;
    bool isBraking() const override;
    bool isAttacking() const override;
    bool isAttackFrame() const override;
    bool isStartingAttack() const override;
    bool isUnderAttack() const override;
    bool isConstructing() const override;
    bool isBeingConstructed() const override;
    bool isMorphing() const override;
    bool isTraining() const override;
    bool isResearching() const override;
    bool isUpgrading() const override;
    bool isPowered() const override;
    bool isLifted() const override;
    bool isFlying() const override;
    bool isSieged() const override;
    bool isStimmed() const override;
    bool isRepairing() const override;
    bool isBeingHealed() const override;
    bool isLoaded() const override;
    bool isUnderStorm() const override;
    bool isUnderDisruptionWeb() const override;
    bool isUnderDarkSwarm() const override;
    bool isHoldingPosition() const override;
    bool isInWeaponRange(BWAPI::Unit target) const override;

    int getGroundWeaponCooldown() const override;
    int getAirWeaponCooldown() const override;
    int getStimTimer() const override;
    int getStasisTimer() const override;
    int getRemainingBuildTime() const override;
    int getRemainingTrainTime() const override;
    int getRemainingResearchTime() const override;
    int getRemainingUpgradeTime() const override;
    std::list<BWAPI::UnitType> getTrainingQueue() const override;
    BWAPI::UnitType getBuildType() const override;
    BWAPI::Unit getBuildUnit() const override;
    BWAPI::Unit getAddon() const override;
    BWAPI::TechType getTech() const override;
    BWAPI::UpgradeType getUpgrade() const override;
    BWAPI::Unitset getLarva() const override;
    BWAPI::Unit getHatchery() const override;
    int getInterceptorCount() const override;
    int getScarabCount() const override;
    int getSpiderMineCount() const override;

    BWAPI::Order getOrder() const override;
    BWAPI::Unit getOrderTarget() const override;
    BWAPI::Position getOrderTargetPosition() const override;
    BWAPI::Unit getTarget() const override;
    BWAPI::Position getTargetPosition() const override;
    BWAPI::UnitCommand getLastCommand() const override;
    int getLastCommandFrame() const override;
    BWAPI::Player getLastAttackingPlayer() const override;

    BWAPI::Unit getTransport() const override;
    BWAPI::Unitset getLoadedUnits() const override;
    int getSpaceRemaining() const override;

    bool issueCommand(BWAPI::UnitCommand command) override;
    bool canIssueCommand(BWAPI::UnitCommand command, bool checkCommandability = true) const override;

private:
    // Whether the active viewer may read this unit's data now.
    bool readable() const;
    // A link to another unit, shown only when the viewer may read that unit too.
    BWAPI::Unit shown(ArenaUnit* unit) const;

    World& _world;
    UnitState _state;
};

// Orders under which a unit counts as constructing: a worker on its way to a site or building, a
// structure or addon while it grows.
bool isConstructionOrder(BWAPI::Order order);
}
