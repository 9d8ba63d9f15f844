/*
 * Gives tests concrete units, players and a game whose answers come from a few public fields,
 * while the other overrides return fixed defaults or do nothing. A test fills in the fields, links
 * units and the game to players by raw pointer, and points BroodwarPtr at the game. Interface code
 * then reads the same fields back through the virtual getters. Nothing here owns or registers
 * anything: setting a unit's player does not add it to a unit list, and the linked objects must
 * outlive their use.
 */
#pragma once
// Minimal stand-ins for the host's game, player and unit, enough to test what the interface itself
// computes (filters, distances, validity) without a running game.
#include <BWAPI.h>

namespace Fakes
{
using namespace BWAPI;

// Only the ID, player, type and position getters read fields. Functions not overridden here, such
// as the getDistance() the tests call, run the interface's own code on those values.
class FakeUnit : public UnitInterface
{
public:
    // Not assigned uniquely: two fresh units both report 0. Set it by hand where a test tells
    // units apart by getID() rather than by address.
    int id = 0;
    // Not owned, and null until a test sets it, so code that follows getPlayer() needs this filled
    // in first.
    Player player = nullptr;
    UnitType type = UnitTypes::Terran_Marine;
    // In pixels. It feeds getPosition() alone; the tile and initial positions below do not follow
    // it.
    Position position{100, 100};

    int getID() const override { return id; }
    // Stays true whatever the other state says, so a fake with 0 hit points still exists. A dead
    // or vanished unit cannot be modelled without changing this.
    bool exists() const override { return true; }
    Player getPlayer() const override { return player; }
    UnitType getType() const override { return type; }
    Position getPosition() const override { return position; }
    // A default value, not position divided by 32. A test of tile-based code would have to derive
    // it from position here.
    TilePosition getTilePosition() const override { return {}; }
    Position getInitialPosition() const override { return {}; }
    TilePosition getInitialTilePosition() const override { return {}; }
    // A default UnitType is UnitTypes::None, so this differs from getType() even on an untouched
    // fake, which reports a marine.
    UnitType getInitialType() const override { return {}; }
    int getInitialHitPoints() const override { return 0; }
    int getInitialResources() const override { return 0; }
    int getHitPoints() const override { return 0; }
    int getShields() const override { return 0; }
    int getEnergy() const override { return 0; }
    int getResources() const override { return 0; }
    double getAngle() const override { return 0; }
    double getVelocityX() const override { return 0; }
    double getVelocityY() const override { return 0; }
    int getKillCount() const override { return 0; }
    // A filter that asks for completed units rejects these fakes, because no field can turn this
    // on.
    bool isCompleted() const override { return false; }
    bool isVisible() const override { return false; }
    bool isVisible(Player) const override { return false; }
    bool isDetected() const override { return false; }
    bool isCloaked() const override { return false; }
    bool isBurrowed() const override { return false; }
    bool isCarryingMinerals() const override { return false; }
    bool isCarryingGas() const override { return false; }
    bool isGatheringMinerals() const override { return false; }
    bool isGatheringGas() const override { return false; }
    bool isIdle() const override { return false; }
    bool isMoving() const override { return false; }
    bool isStuck() const override { return false; }
    bool isBraking() const override { return false; }
    bool isAttacking() const override { return false; }
    bool isAttackFrame() const override { return false; }
    bool isStartingAttack() const override { return false; }
    bool isUnderAttack() const override { return false; }
    bool isConstructing() const override { return false; }
    bool isBeingConstructed() const override { return false; }
    bool isMorphing() const override { return false; }
    bool isTraining() const override { return false; }
    bool isResearching() const override { return false; }
    bool isUpgrading() const override { return false; }
    bool isPowered() const override { return false; }
    bool isLifted() const override { return false; }
    // Independent of type: a fake set to Zerg_Mutalisk still reports false here, so only code that
    // asks the type itself sees a flyer.
    bool isFlying() const override { return false; }
    bool isSieged() const override { return false; }
    bool isStimmed() const override { return false; }
    bool isRepairing() const override { return false; }
    bool isBeingHealed() const override { return false; }
    bool isLoaded() const override { return false; }
    bool isUnderStorm() const override { return false; }
    bool isUnderDisruptionWeb() const override { return false; }
    bool isUnderDarkSwarm() const override { return false; }
    bool isHoldingPosition() const override { return false; }
    bool isInWeaponRange(Unit) const override { return false; }
    int getGroundWeaponCooldown() const override { return 0; }
    int getAirWeaponCooldown() const override { return 0; }
    int getStimTimer() const override { return 0; }
    int getStasisTimer() const override { return 0; }
    int getRemainingBuildTime() const override { return 0; }
    int getRemainingTrainTime() const override { return 0; }
    int getRemainingResearchTime() const override { return 0; }
    int getRemainingUpgradeTime() const override { return 0; }
    std::list<UnitType> getTrainingQueue() const override { return {}; }
    UnitType getBuildType() const override { return {}; }
    // Unit is a pointer type, so the empty braces here and in the other getters returning Unit
    // give null, meaning no such unit.
    Unit getBuildUnit() const override { return {}; }
    Unit getAddon() const override { return {}; }
    TechType getTech() const override { return {}; }
    UpgradeType getUpgrade() const override { return {}; }
    Unitset getLarva() const override { return {}; }
    Unit getHatchery() const override { return {}; }
    int getInterceptorCount() const override { return 0; }
    int getScarabCount() const override { return 0; }
    int getSpiderMineCount() const override { return 0; }
    Order getOrder() const override { return {}; }
    Unit getOrderTarget() const override { return {}; }
    Position getOrderTargetPosition() const override { return {}; }
    Unit getTarget() const override { return {}; }
    Position getTargetPosition() const override { return {}; }
    UnitCommand getLastCommand() const override { return {}; }
    int getLastCommandFrame() const override { return 0; }
    Player getLastAttackingPlayer() const override { return {}; }
    Unit getTransport() const override { return {}; }
    Unitset getLoadedUnits() const override { return {}; }
    int getSpaceRemaining() const override { return 0; }
    // Refuses the command and keeps no record of it, so a test cannot look up afterwards what was
    // ordered. Code that retries until a command is accepted would not finish against this fake.
    bool issueCommand(UnitCommand) override { return false; }
    bool canIssueCommand(UnitCommand, bool) const override { return false; }
};

// Players are told apart by address, since getID() is 0 for each of them. The neutral flag is the
// only state to set.
class FakePlayer : public PlayerInterface
{
public:
    // Read by isNeutral(), and through it by another player's isEnemy(): setting it on a mineral's
    // owner keeps the mineral out of enemy filters.
    bool neutral = false;

    int getID() const override { return 0; }
    std::string getName() const override { return {}; }
    Race getRace() const override { return {}; }
    // The interface returns a reference, so the set must outlive the call; a function-local static
    // does. It is shared by all fake players and stays empty even when units name this player as
    // their owner.
    const Unitset& getUnits() const override { static const Unitset empty; return empty; }
    TilePosition getStartLocation() const override { return {}; }
    bool isNeutral() const override { return neutral; }
    // The null test has to come before the isNeutral() call, which dereferences other. With the
    // filter tests' players, me.isEnemy(&them) is true, while me.isEnemy(&me), me.isEnemy(&nobody)
    // and me.isEnemy(nullptr) are false. Only the other side's neutrality counts, so
    // nobody.isEnemy(&me) is true.
    bool isEnemy(Player other) const override { return other != this && other != nullptr && !other->isNeutral(); }
    // False even for the player itself, so a false isEnemy() does not imply an ally.
    bool isAlly(Player) const override { return false; }
    bool leftGame() const override { return false; }
    bool isDefeated() const override { return false; }
    bool isVictorious() const override { return false; }
    int minerals() const override { return 0; }
    int gas() const override { return 0; }
    int gatheredMinerals() const override { return 0; }
    int gatheredGas() const override { return 0; }
    int spentMinerals() const override { return 0; }
    int spentGas() const override { return 0; }
    int supplyTotal(Race) const override { return 0; }
    int supplyUsed(Race) const override { return 0; }
    // The unit counts are constants and do not look at which fakes have this player set.
    int allUnitCount(UnitType) const override { return 0; }
    int completedUnitCount(UnitType) const override { return 0; }
    int incompleteUnitCount(UnitType) const override { return 0; }
    int deadUnitCount(UnitType) const override { return 0; }
    int killedUnitCount(UnitType) const override { return 0; }
    bool hasResearched(TechType) const override { return false; }
    bool isResearching(TechType) const override { return false; }
    bool isResearchAvailable(TechType) const override { return false; }
    int getUpgradeLevel(UpgradeType) const override { return 0; }
    bool isUpgrading(UpgradeType) const override { return false; }
    int getMaxUpgradeLevel(UpgradeType) const override { return 0; }
    int getUnitScore() const override { return 0; }
    int getKillScore() const override { return 0; }
    int getBuildingScore() const override { return 0; }
    int getRazingScore() const override { return 0; }
    Color getColor() const override { return {}; }
    char getTextColor() const override { return 0; }
};

// Takes effect once BroodwarPtr points at it. The tests keep it as a local or a fixture member, so
// they must clear that pointer before the object goes away.
class FakeGame : public Game
{
public:
    // Both player pointers are borrowed and start as null. Set them before using anything that
    // goes through self() or enemy().
    Player selfPlayer = nullptr;
    Player enemyPlayer = nullptr;
    // In tiles of 32 pixels: 64 tiles make 2048 pixels, so the last valid x is 2047.
    int width = 64;
    // Also in tiles: 48 x 32 = 1536 pixels, so the last valid y is 1535. The validity tests rely
    // on both defaults.
    int height = 48;

    // The area queries ignore the region and do not call the filter, so a filter has to be tested
    // by applying it to a unit directly.
    Unitset getUnitsOnTile(int, int, const UnitFilter&) const override { return {}; }
    Unitset getUnitsInRectangle(Position, Position, const UnitFilter&) const override { return {}; }
    Unitset getUnitsInRadius(Position, int, const UnitFilter&) const override { return {}; }
    Unit getClosestUnit(Position, const UnitFilter&, int) const override { return nullptr; }

    // Time stands still at frame 0, so anything that waits for a later frame sees no progress.
    int getFrameCount() const override { return 0; }
    int getLatency() const override { return 0; }
    int getLatencyFrames() const override { return 0; }
    bool isReplay() const override { return false; }
    Player self() const override { return selfPlayer; }
    Player enemy() const override { return enemyPlayer; }
    // Null even if a test has a neutral player; that one is reached only through the units that
    // point to it.
    Player neutral() const override { return {}; }
    const std::set<Player>& getPlayers() const override { static const std::set<Player> empty; return empty; }
    Player getPlayer(int) const override { return {}; }
    // Fakes do not enter this list by being created. Like the other reference getters, it hands
    // out a static that lives until the program ends.
    const Unitset& getAllUnits() const override { static const Unitset empty; return empty; }
    const Unitset& getMinerals() const override { static const Unitset empty; return empty; }
    const Unitset& getGeysers() const override { static const Unitset empty; return empty; }
    const Unitset& getNeutralUnits() const override { static const Unitset empty; return empty; }
    const Unitset& getStaticMinerals() const override { static const Unitset empty; return empty; }
    const Unitset& getStaticGeysers() const override { static const Unitset empty; return empty; }
    const Unitset& getStaticNeutralUnits() const override { static const Unitset empty; return empty; }
    Unit getUnit(int) const override { return {}; }
    int mapWidth() const override { return width; }
    int mapHeight() const override { return height; }
    std::string mapFileName() const override { return {}; }
    std::string mapPathName() const override { return {}; }
    std::string mapName() const override { return {}; }
    std::string mapHash() const override { return {}; }
    const std::vector<TilePosition>& getStartLocations() const override { static const std::vector<TilePosition> empty; return empty; }
    // There is no terrain behind the map size: a position can be valid by its bounds and still be
    // unwalkable, unbuildable and unexplored.
    bool isWalkable(int, int) const override { return false; }
    int getGroundHeight(int, int) const override { return 0; }
    bool isBuildable(int, int, bool) const override { return false; }
    bool isVisible(int, int) const override { return false; }
    bool isExplored(int, int) const override { return false; }
    bool hasCreep(int, int) const override { return false; }
    bool hasPowerPrecise(int, int, UnitType) const override { return false; }
    bool canBuildHere(TilePosition, UnitType, Unit, bool) const override { return false; }
    bool canMake(UnitType, Unit) const override { return false; }
    bool canResearch(TechType, Unit, bool) const override { return false; }
    bool canUpgrade(UpgradeType, Unit, bool) const override { return false; }
    // Text and drawing calls are dropped without reading the format string or its arguments, so a
    // wrong format goes unnoticed here.
    void vPrintf(const char*, va_list) override {}
    void sendText(const char*) override {}
    void setTextSize(Text::Size::Enum) override {}
    void vDrawText(CoordinateType::Enum, int, int, const char*, va_list) override {}
    void drawBox(CoordinateType::Enum, int, int, int, int, Color, bool) override {}
    void drawCircle(CoordinateType::Enum, int, int, int, Color, bool) override {}
    void drawLine(CoordinateType::Enum, int, int, int, int, Color) override {}
    void drawDot(CoordinateType::Enum, int, int, Color) override {}
    Position getScreenPosition() const override { return {}; }
    Position getMousePosition() const override { return {}; }
    void setLocalSpeed(int) override {}
    void setFrameSkip(int) override {}
    void enableFlag(int) override {}
    // enableFlag() stores nothing, so this stays false after a flag has been enabled.
    bool isFlagEnabled(int) const override { return false; }
    // Reports no error even right after FakeUnit::issueCommand() has returned false.
    Error getLastError() const override { return Errors::None; }
    void leaveGame() override {}
};
}
