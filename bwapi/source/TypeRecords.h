/*
 * Declares the row layouts and tables from which the type classes answer. A type value holds just
 * an id; its source file uses that id as an index and returns a field of the row. Cross-references
 * between tables are stored as plain int ids and become typed values in the getters. Yes-or-no
 * properties of units and weapons are packed into one flags word per row.
 */
#pragma once
// The rows behind the host's type values. Each table is an array indexed by id; every row names
// its own id (`id`), and the table files check at compile time that row i has id i.
#include <BWAPI/TechType.h>
#include <BWAPI/UnitType.h>
#include <BWAPI/UpgradeType.h>
#include <BWAPI/WeaponType.h>
#include <cstdint>

namespace BWAPI::detail
{
namespace UnitFlag
{
// One bit per property, combined with | in UnitTypeRecord::flags. The 64-bit base is needed
// because the list runs up to bit 34.
enum : std::uint64_t
{
    Building = 1ull << 0,
    Addon = 1ull << 1,
    Flyer = 1ull << 2,
    FlyingBuilding = 1ull << 3,    // a Terran building that can lift off
    Worker = 1ull << 4,
    ResourceDepot = 1ull << 5,
    Refinery = 1ull << 6,
    ResourceContainer = 1ull << 7,
    MineralField = 1ull << 8,
    Detector = 1ull << 9,
    Spellcaster = 1ull << 10,
    PermanentCloak = 1ull << 11,
    Cloakable = 1ull << 12,
    Burrowable = 1ull << 13,
    Invincible = 1ull << 14,
    Organic = 1ull << 15,
    Mechanical = 1ull << 16,
    Robotic = 1ull << 17,
    RequiresPsi = 1ull << 18,
    RequiresCreep = 1ull << 19,
    TwoUnitsInOneEgg = 1ull << 20,
    RegeneratesHP = 1ull << 21,
    ProducesLarva = 1ull << 22,
    ProducesCreep = 1ull << 23,
    CanMove = 1ull << 24,
    CanProduce = 1ull << 25,
    CanBuildAddon = 1ull << 26,
    Hero = 1ull << 27,
    Critter = 1ull << 28,
    Spell = 1ull << 29,
    Powerup = 1ull << 30,
    Beacon = 1ull << 31,
    // From here on the bits do not fit in 32, so a mask or copy held in an unsigned int would lose
    // them.
    FlagBeacon = 1ull << 32,
    SpecialBuilding = 1ull << 33,
    Neutral = 1ull << 34,
};
}

// One requirement: how many units of a type are needed. The default, None with count 0, marks an
// unused slot, which requiredUnits() skips.
struct RequiredUnit
{
    int type = UnitTypes::Enum::None;
    int count = 0;
};

// One unit type's data. Fields left out of an initialiser keep the defaults below; moving a field
// changes what a positional initialiser means.
struct UnitTypeRecord
{
    // The default is Unknown so that a row without an id fails rowsInIdOrder, unless it stands at
    // Unknown's own index.
    int id = UnitTypes::Enum::Unknown;
    int race = Races::Enum::None;
    int whatBuilds = UnitTypes::Enum::None;
    // Counts only together with whatBuilds: while that is None, UnitType::whatBuilds() reports 0
    // in place of this 1.
    int whatBuildsCount = 1;
    // Requirements besides the builder, which requiredUnits() adds itself.
    RequiredUnit required[3] = {};
    int requiredTech = TechTypes::Enum::None;
    int cloakingTech = TechTypes::Enum::None;
    int armorUpgrade = UpgradeTypes::Enum::None;
    int maxHitPoints = 0;
    int maxShields = 0;
    int maxEnergy = 0;
    int armor = 0;
    int mineralPrice = 0;
    int gasPrice = 0;
    int buildTime = 0;
    int supplyRequired = 0;
    int supplyProvided = 0;
    int spaceRequired = 255;
    int spaceProvided = 0;
    int buildScore = 0;
    int destroyScore = 0;
    int size = UnitSizeTypes::Enum::None;
    int tileWidth = 1;
    int tileHeight = 1;
    int dimensionLeft = 0;
    int dimensionUp = 0;
    int dimensionRight = 0;
    int dimensionDown = 0;
    int seekRange = 0;
    int sightRange = 0;
    int groundWeapon = WeaponTypes::Enum::None;
    int maxGroundHits = 0;
    int airWeapon = WeaponTypes::Enum::None;
    int maxAirHits = 0;
    double topSpeed = 0;
    int acceleration = 0;
    int haltDistance = 0;
    int turnRadius = 0;
    // A combination of UnitFlag bits; 0 means that none of the properties hold.
    std::uint64_t flags = 0;
};

namespace WeaponFlag
{
// Bits for WeaponTypeRecord::flags, tested one at a time by the WeaponType getters. With bit 8 as
// the highest, plain unsigned is wide enough.
enum : unsigned
{
    TargetsAir = 1u << 0,
    TargetsGround = 1u << 1,
    TargetsMechanical = 1u << 2,
    TargetsOrganic = 1u << 3,
    TargetsNonBuilding = 1u << 4,
    TargetsNonRobotic = 1u << 5,
    TargetsTerrain = 1u << 6,
    TargetsOrgOrMech = 1u << 7,
    TargetsOwn = 1u << 8,
};
}

// One weapon's data. The tech, user, upgrade, damage and explosion fields are ids that default to
// the None of their own kind.
struct WeaponTypeRecord
{
    int id = WeaponTypes::Enum::Unknown;
    int tech = TechTypes::Enum::None;
    int whatUses = UnitTypes::Enum::None;
    int damageAmount = 0;
    int damageBonus = 0;
    int damageCooldown = 0;
    int damageFactor = 0;
    int upgradeType = UpgradeTypes::Enum::None;
    int damageType = DamageTypes::Enum::None;
    int explosionType = ExplosionTypes::Enum::None;
    int minRange = 0;
    int maxRange = 0;
    int innerSplashRadius = 0;
    int medianSplashRadius = 0;
    int outerSplashRadius = 0;
    unsigned flags = 0;
};

// One technology's data, with prices, time and energy defaulting to 0 and the references to None.
struct TechTypeRecord
{
    int id = TechTypes::Enum::Unknown;
    int race = Races::Enum::None;
    int mineralPrice = 0;
    int gasPrice = 0;
    int researchTime = 0;
    int energyCost = 0;
    int whatResearches = UnitTypes::Enum::None;
    int requiredUnit = UnitTypes::Enum::None;
    int weapon = WeaponTypes::Enum::None;
    bool targetsUnit = false;
    bool targetsPosition = false;
    // Written as a literal, so it has to be kept equal to Orders::Enum::None by hand.
    int order = 189;   // Orders::Enum::None
};

// One upgrade's data. Prices and time are those of level 1; the matching factor is added once for
// each level above it, which UpgradeType.cpp computes.
struct UpgradeTypeRecord
{
    int id = UpgradeTypes::Enum::Unknown;
    int race = Races::Enum::None;
    int mineralPrice = 0;
    int mineralPriceFactor = 0;
    int gasPrice = 0;
    int gasPriceFactor = 0;
    int upgradeTime = 0;
    int upgradeTimeFactor = 0;
    int maxRepeats = 0;
    int whatUpgrades = UnitTypes::Enum::None;
    // The further building that levels 1, 2 and 3 need (None where nothing more is needed).
    int whatsRequired[3] = {UnitTypes::Enum::None, UnitTypes::Enum::None, UnitTypes::Enum::None};
};

// The tables, defined in the table files.
extern const UnitTypeRecord unitTypeTable[UnitType::Count];
// The fixed extent makes surplus rows a compile error, while missing rows at the end would be
// filled with defaults, whose id is Unknown.
extern const WeaponTypeRecord weaponTypeTable[WeaponType::Count];
extern const TechTypeRecord techTypeTable[TechType::Count];
extern const UpgradeTypeRecord upgradeTypeTable[UpgradeType::Count];

// True when every row of a table stands at the index of its own id.
template <class Record, int N>
constexpr bool rowsInIdOrder(const Record (&rows)[N])
{
    // N is deduced from the array, so the whole table is covered. Ids 0, 2, 1 fail at i = 1, where
    // the row would answer for the wrong type.
    for (int i = 0; i < N; ++i)
        if (rows[i].id != i) return false;
    return true;
}
}
