/*
 * Splits a unit into pure virtual queries that an implementation fills in and one virtual command
 * entry, issueCommand. The named commands are inline wrappers: each packs its arguments into a
 * UnitCommand for this unit and returns what issueCommand answers, either directly when the target
 * is a build tile or through the private helper issue. The class holds no data of its own, so
 * state is read anew through the virtuals at each call. The can... checks stand beside the
 * commands and are const, so asking does not need a modifiable unit.
 */
#pragma once
// A unit as the host shows it to the module: its state in the current frame, its commands and
// the checks of whether a command would be taken. Handles are owned by the host and stay valid for
// the whole game; a dead or inaccessible unit answers exists() false.
#include <BWAPI/Order.h>
#include <BWAPI/Position.h>
#include <BWAPI/TechType.h>
#include <BWAPI/UnitCommand.h>
#include <BWAPI/UnitType.h>
#include <BWAPI/Unitset.h>
#include <BWAPI/UpgradeType.h>
#include <list>

namespace BWAPI
{
// Only pointers to players appear here, so a forward declaration is enough; code that calls a
// player's methods must include the full definition.
class PlayerInterface;
using Player = PlayerInterface*;

// Abstract, so a Unit always points to some derived implementation. The virtuals are called by
// their position in the class, so after adding, removing or reordering one, both the
// implementation and its callers must be rebuilt against the same header.
class UnitInterface
{
public:
    // Lets an implementation be destroyed correctly through a UnitInterface pointer. Callers that
    // merely hold a Unit must not delete it, since the handle is not theirs.
    virtual ~UnitInterface() = default;

    // Identity and state.
    virtual int getID() const = 0;
    virtual bool exists() const = 0;
    virtual Player getPlayer() const = 0;
    virtual UnitType getType() const = 0;
    // The edge getters combine this with the box of getType, so an edge can shift when the type
    // changes even if the unit stands still.
    virtual Position getPosition() const = 0;          // centre pixel
    virtual TilePosition getTilePosition() const = 0;  // top-left build tile of the footprint
    virtual Position getInitialPosition() const = 0;
    virtual TilePosition getInitialTilePosition() const = 0;
    virtual UnitType getInitialType() const = 0;
    virtual int getInitialHitPoints() const = 0;
    virtual int getInitialResources() const = 0;
    virtual int getHitPoints() const = 0;
    virtual int getShields() const = 0;
    virtual int getEnergy() const = 0;
    virtual int getResources() const = 0;
    virtual double getAngle() const = 0;
    virtual double getVelocityX() const = 0;
    virtual double getVelocityY() const = 0;
    virtual int getKillCount() const = 0;

    // Edges of the unit's box in pixels.
    int getLeft() const { return getPosition().x - getType().dimensionLeft(); }
    int getTop() const { return getPosition().y - getType().dimensionUp(); }
    // Both edges are pixels inside the box, so a width needs one more than their difference. With
    // the centre at x 100 and extents of 8 to each side, left is 92, right is 108 and the box is
    // 17 pixels wide.
    int getRight() const { return getPosition().x + getType().dimensionRight(); }
    int getBottom() const { return getPosition().y + getType().dimensionDown(); }
    // Approximate edge-to-edge distance in pixels; INT_MAX for a missing unit or invalid position.
    int getDistance(Position target) const;
    // Compare the result before doing arithmetic with it: adding a margin to the INT_MAX of a
    // missing unit overflows int.
    int getDistance(Unit target) const;

    // Flags of the current frame.
    virtual bool isCompleted() const = 0;
    virtual bool isVisible() const = 0;         // visible to our player
    virtual bool isVisible(Player player) const = 0;
    virtual bool isDetected() const = 0;        // visible and, if cloaked or burrowed, detected
    virtual bool isCloaked() const = 0;
    virtual bool isBurrowed() const = 0;
    virtual bool isCarryingMinerals() const = 0;
    virtual bool isCarryingGas() const = 0;
    virtual bool isGatheringMinerals() const = 0;
    virtual bool isGatheringGas() const = 0;
    virtual bool isIdle() const = 0;
    virtual bool isMoving() const = 0;
    virtual bool isStuck() const = 0;
    virtual bool isBraking() const = 0;
    virtual bool isAttacking() const = 0;
    virtual bool isAttackFrame() const = 0;
    virtual bool isStartingAttack() const = 0;
    virtual bool isUnderAttack() const = 0;
    virtual bool isConstructing() const = 0;
    virtual bool isBeingConstructed() const = 0;
    virtual bool isMorphing() const = 0;
    virtual bool isTraining() const = 0;
    virtual bool isResearching() const = 0;
    virtual bool isUpgrading() const = 0;
    virtual bool isPowered() const = 0;
    virtual bool isLifted() const = 0;
    virtual bool isFlying() const = 0;          // flyers and lifted buildings
    virtual bool isSieged() const = 0;
    virtual bool isStimmed() const = 0;
    virtual bool isRepairing() const = 0;
    virtual bool isBeingHealed() const = 0;
    virtual bool isLoaded() const = 0;
    virtual bool isUnderStorm() const = 0;
    virtual bool isUnderDisruptionWeb() const = 0;
    virtual bool isUnderDarkSwarm() const = 0;
    virtual bool isHoldingPosition() const = 0;
    virtual bool isInWeaponRange(Unit target) const = 0;

    // Timers and production.
    virtual int getGroundWeaponCooldown() const = 0;
    virtual int getAirWeaponCooldown() const = 0;
    virtual int getStimTimer() const = 0;
    virtual int getStasisTimer() const = 0;
    virtual int getRemainingBuildTime() const = 0;
    virtual int getRemainingTrainTime() const = 0;
    virtual int getRemainingResearchTime() const = 0;
    virtual int getRemainingUpgradeTime() const = 0;
    // Returned by value, so each call yields a separate list. Keep one result in a local before
    // iterating, because begin() and end() taken from two calls belong to different lists.
    virtual std::list<UnitType> getTrainingQueue() const = 0;
    virtual UnitType getBuildType() const = 0;
    virtual Unit getBuildUnit() const = 0;
    virtual Unit getAddon() const = 0;
    virtual TechType getTech() const = 0;
    virtual UpgradeType getUpgrade() const = 0;
    // Also a separate set for each call; store it before taking iterators from it.
    virtual Unitset getLarva() const = 0;
    virtual Unit getHatchery() const = 0;
    virtual int getInterceptorCount() const = 0;
    virtual int getScarabCount() const = 0;
    virtual int getSpiderMineCount() const = 0;

    // Orders and targets.
    virtual Order getOrder() const = 0;
    virtual Unit getOrderTarget() const = 0;
    virtual Position getOrderTargetPosition() const = 0;
    virtual Unit getTarget() const = 0;
    virtual Position getTargetPosition() const = 0;
    virtual UnitCommand getLastCommand() const = 0;   // the last command the host took from us
    virtual int getLastCommandFrame() const = 0;
    virtual Player getLastAttackingPlayer() const = 0;

    // Transports and bunkers.
    virtual Unit getTransport() const = 0;
    virtual Unitset getLoadedUnits() const = 0;
    virtual int getSpaceRemaining() const = 0;

    // Commands: each answers whether the host took it.
    virtual bool issueCommand(UnitCommand command) = 0;
    // The overload picks the command type: a position gives Attack_Move with no target unit, while
    // a unit gives Attack_Unit with Positions::None as the unused position.
    bool attack(Position target) { return issue(UnitCommandTypes::Attack_Move, nullptr, target); }
    bool attack(Unit target) { return issue(UnitCommandTypes::Attack_Unit, target, Positions::None); }
    bool build(UnitType type, TilePosition tile)
    {
        // Uses the constructor that takes bare coordinates, because these are build tiles and not
        // pixels. Tile (10, 20) is stored as 10 and 20, so the command must be read with
        // getTargetTilePosition; getTargetPosition would return the same numbers as if they were
        // pixels.
        return issueCommand(UnitCommand(this, UnitCommandTypes::Build, nullptr, tile.x, tile.y, type));
    }
    // The type turns into its id through Type's conversion to int and travels in the command's
    // extra field, from which getUnitType reads it.
    bool buildAddon(UnitType type) { return issue(UnitCommandTypes::Build_Addon, nullptr, Positions::None, type); }
    bool train(UnitType type) { return issue(UnitCommandTypes::Train, nullptr, Positions::None, type); }
    bool morph(UnitType type) { return issue(UnitCommandTypes::Morph, nullptr, Positions::None, type); }
    // A tech goes into the same extra field as a unit type or an upgrade. Id 5 looks identical for
    // all three, so the command type alone tells a reader which getter applies.
    bool research(TechType tech) { return issue(UnitCommandTypes::Research, nullptr, Positions::None, tech); }
    bool upgrade(UpgradeType up) { return issue(UnitCommandTypes::Upgrade, nullptr, Positions::None, up); }
    bool setRallyPoint(Position target) { return issue(UnitCommandTypes::Set_Rally_Position, nullptr, target); }
    bool move(Position target) { return issue(UnitCommandTypes::Move, nullptr, target); }
    bool patrol(Position target) { return issue(UnitCommandTypes::Patrol, nullptr, target); }
    bool holdPosition() { return issue(UnitCommandTypes::Hold_Position); }
    bool stop() { return issue(UnitCommandTypes::Stop); }
    bool follow(Unit target) { return issue(UnitCommandTypes::Follow, target, Positions::None); }
    bool gather(Unit target) { return issue(UnitCommandTypes::Gather, target, Positions::None); }
    bool returnCargo() { return issue(UnitCommandTypes::Return_Cargo); }
    bool repair(Unit target) { return issue(UnitCommandTypes::Repair, target, Positions::None); }
    bool burrow() { return issue(UnitCommandTypes::Burrow); }
    bool unburrow() { return issue(UnitCommandTypes::Unburrow); }
    bool cloak() { return issue(UnitCommandTypes::Cloak); }
    bool decloak() { return issue(UnitCommandTypes::Decloak); }
    bool siege() { return issue(UnitCommandTypes::Siege); }
    bool unsiege() { return issue(UnitCommandTypes::Unsiege); }
    bool lift() { return issue(UnitCommandTypes::Lift); }
    bool land(TilePosition tile)
    {
        // Tile coordinates again, as in build. The 0 has to be written out because this
        // constructor has no default for extra.
        return issueCommand(UnitCommand(this, UnitCommandTypes::Land, nullptr, tile.x, tile.y, 0));
    }
    bool load(Unit target) { return issue(UnitCommandTypes::Load, target, Positions::None); }
    bool unload(Unit target) { return issue(UnitCommandTypes::Unload, target, Positions::None); }
    bool unloadAll() { return issue(UnitCommandTypes::Unload_All); }
    bool unloadAll(Position target) { return issue(UnitCommandTypes::Unload_All_Position, nullptr, target); }
    bool rightClick(Position target) { return issue(UnitCommandTypes::Right_Click_Position, nullptr, target); }
    bool rightClick(Unit target) { return issue(UnitCommandTypes::Right_Click_Unit, target, Positions::None); }
    bool haltConstruction() { return issue(UnitCommandTypes::Halt_Construction); }
    bool cancelConstruction() { return issue(UnitCommandTypes::Cancel_Construction); }
    bool cancelAddon() { return issue(UnitCommandTypes::Cancel_Addon); }
    // The slot travels in extra and comes back unchanged from getSlot. Unlike a type id it is not
    // clamped, so a negative value such as the default -2 reaches the receiver as it is.
    bool cancelTrain(int slot = -2) { return issue(UnitCommandTypes::Cancel_Train_Slot, nullptr, Positions::None, slot); }
    bool cancelMorph() { return issue(UnitCommandTypes::Cancel_Morph); }
    bool cancelResearch() { return issue(UnitCommandTypes::Cancel_Research); }
    bool cancelUpgrade() { return issue(UnitCommandTypes::Cancel_Upgrade); }
    // The three overloads put the tech in extra and differ in command type and target: none here,
    // a pixel position in the second, a unit in the third. A receiver must look at the command
    // type before it reads a target.
    bool useTech(TechType tech) { return issue(UnitCommandTypes::Use_Tech, nullptr, Positions::None, tech); }
    bool useTech(TechType tech, Position target) { return issue(UnitCommandTypes::Use_Tech_Position, nullptr, target, tech); }
    bool useTech(TechType tech, Unit target) { return issue(UnitCommandTypes::Use_Tech_Unit, target, Positions::None, tech); }

    // Whether a command would be taken now. `checkCommandability` also asks whether the unit is
    // ours and able to take commands at all.
    virtual bool canIssueCommand(UnitCommand command, bool checkCommandability = true) const = 0;
    bool canAttack(bool checkCommandability = true) const;
    // A Unit argument selects this overload and a plain bool the one above, so canAttack(false)
    // means "skip the commandability check" and names no target.
    bool canAttack(Unit target, bool checkCommandability = true) const;
    bool canBuildAddon(bool checkCommandability = true) const;
    bool canTrain(UnitType type, bool checkCommandability = true) const;
    bool canSiege(bool checkCommandability = true) const;
    bool canUnsiege(bool checkCommandability = true) const;
    bool canBurrow(bool checkCommandability = true) const;
    bool canUnburrow(bool checkCommandability = true) const;
    bool canCancelMorph(bool checkCommandability = true) const;
    bool canCancelConstruction(bool checkCommandability = true) const;
    bool canUseTech(TechType tech, Position target, bool checkCommandability = true) const;
    bool canUseTech(TechType tech, Unit target, bool checkCommandability = true) const;
    bool canLoad(Unit target, bool checkCommandability = true) const;
    // The transport may drop its cargo at the position (walkable ground under it).
    bool canUnloadAtPosition(Position target, bool checkCanIssueCommandType = true, bool checkCommandability = true) const;

private:
    // The defaults serve commands that need nothing but a type: stop() becomes a Stop command for
    // this unit with a null target, Positions::None and extra 0. Being private, it leaves outside
    // code the named commands or a hand-built UnitCommand.
    bool issue(UnitCommandType type, Unit target = nullptr, Position position = Positions::None, int extra = 0)
    {
        // This constructor splits the position into x and y without scaling, so only pixel
        // positions belong here; tile targets go to issueCommand directly.
        return issueCommand(UnitCommand(this, type, target, position, extra));
    }
};
}
