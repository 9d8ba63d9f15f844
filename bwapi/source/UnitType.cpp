/*
 * Answers questions about a UnitType from its row in unitTypeTable. Numbers and references to
 * other types are read straight from the row, and properties are tested as bits of its flags word.
 * Two answers take more work: requiredUnits() serves maps built from the whole table on first use,
 * and canAttack() adds a few types by name to those that have a weapon. Everything is fixed data,
 * so the state of an actual unit has no influence here.
 */
#include <BWAPI/TechType.h>
#include <BWAPI/UnitType.h>
#include <BWAPI/UpgradeType.h>
#include <BWAPI/WeaponType.h>
#include <array>
#include "TypeNames.h"
#include "TypeRecords.h"

namespace BWAPI
{
BWAPI_DEFINE_TYPE_NAMES(UnitType, UnitTypes, allUnitTypes, BWAPI_UNIT_TYPE_LIST)

namespace
{
// Reads the array without a range check: id must lie between 0 and UnitType::Count - 1.
const detail::UnitTypeRecord& row(int id) { return detail::unitTypeTable[id]; }
// Takes the flag as 64 bits because the unit flags go past bit 31; a narrower parameter would turn
// FlagBeacon and the flags after it into 0.
bool has(int id, std::uint64_t flag) { return (row(id).flags & flag) != 0; }
}

Race UnitType::getRace() const { return row(_id).race; }
std::pair<UnitType, int> UnitType::whatBuilds() const
{
    // Types that nothing makes answer (None, 0).
    const auto& r = row(_id);
    // The count in the row defaults to 1 even when there is no builder, so it is replaced by 0
    // here.
    return {r.whatBuilds, r.whatBuilds == UnitTypes::Enum::None ? 0 : r.whatBuildsCount};
}

// Gives the builder and the further requirements of a type as one map from unit type to count. The
// map is empty for a type that has neither.
const std::map<UnitType, int>& UnitType::requiredUnits() const
{
    // The lambda runs once, on the first call, and C++ makes that initialisation thread-safe.
    // Since the maps are static and const, the returned references stay valid until program exit.
    static const auto maps = [] {
        std::array<std::map<UnitType, int>, Count> result;
        // Fills the maps of all types in one pass, with the id serving as the index of both the
        // row and its map.
        for (int id = 0; id < Count; ++id)
        {
            const auto& r = row(id);
            // The builder goes in first, since the rows do not list it among their requirements.
            if (r.whatBuilds != UnitTypes::Enum::None) result[id][r.whatBuilds] = r.whatBuildsCount;
            // Unused slots hold None and are skipped, so a map has at most four entries.
            // Assignment replaces an earlier count: a builder entered with 1 and listed again with
            // 2 ends up as 2, not 3.
            for (const auto& req : r.required)
                if (req.type != UnitTypes::Enum::None) result[id][req.type] = req.count;
        }
        return result;
    }();
    return maps[std::size_t(_id)];
}

// This and the getters down to airWeapon() return an id from the row as a typed value. None stands
// for no such tech, upgrade, size or weapon.
TechType UnitType::requiredTech() const { return row(_id).requiredTech; }
TechType UnitType::cloakingTech() const { return row(_id).cloakingTech; }
UpgradeType UnitType::armorUpgrade() const { return row(_id).armorUpgrade; }
UnitSizeType UnitType::size() const { return row(_id).size; }
WeaponType UnitType::groundWeapon() const { return row(_id).groundWeapon; }
WeaponType UnitType::airWeapon() const { return row(_id).airWeapon; }
// The one fractional value in the row; the other measures are whole numbers.
double UnitType::topSpeed() const { return row(_id).topSpeed; }

int UnitType::maxHitPoints() const { return row(_id).maxHitPoints; }
int UnitType::maxShields() const { return row(_id).maxShields; }
int UnitType::maxEnergy() const { return row(_id).maxEnergy; }
int UnitType::armor() const { return row(_id).armor; }
// The price in the row as it stands; the builder's own cost is not added.
int UnitType::mineralPrice() const { return row(_id).mineralPrice; }
int UnitType::gasPrice() const { return row(_id).gasPrice; }
int UnitType::buildTime() const { return row(_id).buildTime; }
int UnitType::supplyRequired() const { return row(_id).supplyRequired; }
int UnitType::supplyProvided() const { return row(_id).supplyProvided; }
// Gives 255 for a row that sets no value of its own.
int UnitType::spaceRequired() const { return row(_id).spaceRequired; }
int UnitType::spaceProvided() const { return row(_id).spaceProvided; }
int UnitType::buildScore() const { return row(_id).buildScore; }
int UnitType::destroyScore() const { return row(_id).destroyScore; }
// A row that sets no size counts as one tile by one tile.
int UnitType::tileWidth() const { return row(_id).tileWidth; }
int UnitType::tileHeight() const { return row(_id).tileHeight; }
int UnitType::dimensionLeft() const { return row(_id).dimensionLeft; }
int UnitType::dimensionUp() const { return row(_id).dimensionUp; }
int UnitType::dimensionRight() const { return row(_id).dimensionRight; }
int UnitType::dimensionDown() const { return row(_id).dimensionDown; }
int UnitType::seekRange() const { return row(_id).seekRange; }
int UnitType::sightRange() const { return row(_id).sightRange; }
int UnitType::maxGroundHits() const { return row(_id).maxGroundHits; }
int UnitType::maxAirHits() const { return row(_id).maxAirHits; }
int UnitType::acceleration() const { return row(_id).acceleration; }
int UnitType::haltDistance() const { return row(_id).haltDistance; }
int UnitType::turnRadius() const { return row(_id).turnRadius; }

// Tells whether the type can attack at all; UnitInterface::canAttack relies on it for static
// defence.
bool UnitType::canAttack() const
{
    using namespace UnitTypes::Enum;
    // Either weapon is enough. The four named types count whatever their weapon fields hold,
    // because Carriers and Reavers deal damage through the Interceptors and Scarabs they launch;
    // the two heroes are variants of them.
    return groundWeapon() != WeaponTypes::None || airWeapon() != WeaponTypes::None || _id == Protoss_Carrier ||
           _id == Protoss_Reaver || _id == Hero_Gantrithor || _id == Hero_Warbringer;
}

bool UnitType::canMove() const { return has(_id, detail::UnitFlag::CanMove); }
bool UnitType::canProduce() const { return has(_id, detail::UnitFlag::CanProduce); }
// A property of the type only. Whether a given building is free to start an addon is decided in
// UnitInterface::canBuildAddon.
bool UnitType::canBuildAddon() const { return has(_id, detail::UnitFlag::CanBuildAddon); }
bool UnitType::isBuilding() const { return has(_id, detail::UnitFlag::Building); }
bool UnitType::isAddon() const { return has(_id, detail::UnitFlag::Addon); }
// Tests the Flyer bit alone, so a building marked only as FlyingBuilding answers false.
bool UnitType::isFlyer() const { return has(_id, detail::UnitFlag::Flyer); }
// Says that the type can lift off, not that a building is in the air now; isLifted() on the unit
// tells that.
bool UnitType::isFlyingBuilding() const { return has(_id, detail::UnitFlag::FlyingBuilding); }
bool UnitType::isWorker() const { return has(_id, detail::UnitFlag::Worker); }
bool UnitType::isResourceDepot() const { return has(_id, detail::UnitFlag::ResourceDepot); }
bool UnitType::isRefinery() const { return has(_id, detail::UnitFlag::Refinery); }
bool UnitType::isResourceContainer() const { return has(_id, detail::UnitFlag::ResourceContainer); }
bool UnitType::isMineralField() const { return has(_id, detail::UnitFlag::MineralField); }
bool UnitType::isDetector() const { return has(_id, detail::UnitFlag::Detector); }
bool UnitType::isSpellcaster() const { return has(_id, detail::UnitFlag::Spellcaster); }
// Permanent cloak and the ability to cloak are separate bits, so one does not imply the other.
bool UnitType::hasPermanentCloak() const { return has(_id, detail::UnitFlag::PermanentCloak); }
bool UnitType::isCloakable() const { return has(_id, detail::UnitFlag::Cloakable); }
bool UnitType::isBurrowable() const { return has(_id, detail::UnitFlag::Burrowable); }
bool UnitType::isInvincible() const { return has(_id, detail::UnitFlag::Invincible); }
// Organic, Mechanical and Robotic are independent bits, and a row may set several of them or none.
bool UnitType::isOrganic() const { return has(_id, detail::UnitFlag::Organic); }
bool UnitType::isMechanical() const { return has(_id, detail::UnitFlag::Mechanical); }
bool UnitType::isRobotic() const { return has(_id, detail::UnitFlag::Robotic); }
bool UnitType::requiresPsi() const { return has(_id, detail::UnitFlag::RequiresPsi); }
bool UnitType::requiresCreep() const { return has(_id, detail::UnitFlag::RequiresCreep); }
bool UnitType::isTwoUnitsInOneEgg() const { return has(_id, detail::UnitFlag::TwoUnitsInOneEgg); }
bool UnitType::regeneratesHP() const { return has(_id, detail::UnitFlag::RegeneratesHP); }
bool UnitType::producesLarva() const { return has(_id, detail::UnitFlag::ProducesLarva); }
bool UnitType::producesCreep() const { return has(_id, detail::UnitFlag::ProducesCreep); }
bool UnitType::isHero() const { return has(_id, detail::UnitFlag::Hero); }
bool UnitType::isCritter() const { return has(_id, detail::UnitFlag::Critter); }
bool UnitType::isSpell() const { return has(_id, detail::UnitFlag::Spell); }
bool UnitType::isPowerup() const { return has(_id, detail::UnitFlag::Powerup); }
bool UnitType::isBeacon() const { return has(_id, detail::UnitFlag::Beacon); }
// Does not follow from isBeacon(): the two read different bits, 32 here and 31 there.
bool UnitType::isFlagBeacon() const { return has(_id, detail::UnitFlag::FlagBeacon); }
bool UnitType::isSpecialBuilding() const { return has(_id, detail::UnitFlag::SpecialBuilding); }
bool UnitType::isNeutral() const { return has(_id, detail::UnitFlag::Neutral); }
}
