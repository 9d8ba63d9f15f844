#pragma once
// A unit type: every unit, building, resource, critter, hero and special object of the game, with
// the game's own figures. Prices and times are those of one purchase (a Zergling's price buys the
// pair from one egg); supply is counted in half units; distances and sight are in pixels; top speed
// is in pixels per frame.
#include <BWAPI/Position.h>
#include <BWAPI/Race.h>
#include <BWAPI/Type.h>
#include <BWAPI/UnitSizeType.h>
#include <BWAPI/UnitTypeList.h>
#include <map>
#include <utility>

namespace BWAPI
{
class TechType;
class UpgradeType;
class WeaponType;

namespace UnitTypes
{
BWAPI_DECLARE_TYPE_LIST(BWAPI_UNIT_TYPE_LIST)
}

class UnitType : public Type<UnitType, UnitTypes::Enum::None, UnitTypes::Enum::Unknown>
{
public:
    using Type::Type;
    const std::string& getName() const;
    const std::string& toString() const { return getName(); }
    Race getRace() const;

    // What trains, builds or morphs it, and how many of them it takes (two High Templar for an Archon).
    std::pair<UnitType, int> whatBuilds() const;
    // Every unit type that must exist to make it, with counts, in ascending id: the builder itself
    // (Larva for larva units, the worker for buildings), buildings it needs and the addon that
    // produces it (a Siege Tank needs the Machine Shop).
    const std::map<UnitType, int>& requiredUnits() const;
    TechType requiredTech() const;      // Lurker_Aspect for the Lurker, None otherwise
    TechType cloakingTech() const;      // the tech that lets it cloak, None otherwise
    UpgradeType armorUpgrade() const;

    int maxHitPoints() const;
    int maxShields() const;
    int maxEnergy() const;
    int armor() const;
    int mineralPrice() const;
    int gasPrice() const;
    int buildTime() const;              // frames
    int supplyRequired() const;         // half units, per unit
    int supplyProvided() const;         // half units
    int spaceRequired() const;          // transport slots it takes; 255 when it cannot be loaded
    int spaceProvided() const;          // transport slots it offers
    int buildScore() const;
    int destroyScore() const;
    UnitSizeType size() const;

    int tileWidth() const;
    int tileHeight() const;
    TilePosition tileSize() const { return {tileWidth(), tileHeight()}; }
    // Extent of the unit's box from its centre pixel; the box is left+right+1 wide.
    int dimensionLeft() const;
    int dimensionUp() const;
    int dimensionRight() const;
    int dimensionDown() const;
    int width() const { return dimensionLeft() + dimensionRight() + 1; }
    int height() const { return dimensionUp() + dimensionDown() + 1; }

    int seekRange() const;              // pixels
    int sightRange() const;             // pixels
    WeaponType groundWeapon() const;
    int maxGroundHits() const;
    WeaponType airWeapon() const;
    int maxAirHits() const;
    double topSpeed() const;            // pixels per frame
    int acceleration() const;
    int haltDistance() const;
    int turnRadius() const;

    // A ground or an air weapon, or an attacker through other units (Carrier, Reaver and their heroes).
    bool canAttack() const;
    bool canMove() const;
    bool canProduce() const;
    bool canBuildAddon() const;
    bool isBuilding() const;            // addons are buildings
    bool isAddon() const;
    bool isFlyer() const;
    bool isFlyingBuilding() const;      // a Terran building that can lift off
    bool isWorker() const;
    bool isResourceDepot() const;
    bool isRefinery() const;
    bool isResourceContainer() const;   // mineral fields, geysers and refineries
    bool isMineralField() const;
    bool isDetector() const;
    bool isSpellcaster() const;
    bool hasPermanentCloak() const;
    bool isCloakable() const;
    bool isBurrowable() const;
    bool isInvincible() const;
    bool isOrganic() const;
    bool isMechanical() const;
    bool isRobotic() const;
    bool requiresPsi() const;
    bool requiresCreep() const;
    bool isTwoUnitsInOneEgg() const;
    bool regeneratesHP() const;
    bool producesLarva() const;
    bool producesCreep() const;
    bool isHero() const;
    bool isCritter() const;
    bool isSpell() const;
    bool isPowerup() const;
    bool isBeacon() const;
    bool isFlagBeacon() const;
    bool isSpecialBuilding() const;
    bool isNeutral() const;             // resources, critters and map specials owned by nobody
};

namespace UnitTypes
{
using TypeClass = UnitType;
BWAPI_DECLARE_TYPE_CONSTANTS(BWAPI_UNIT_TYPE_LIST)
const std::set<UnitType>& allUnitTypes();   // all 234 ids, None, Unknown and the group types included
UnitType fromName(std::string_view name);
}
}
