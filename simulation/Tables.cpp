/*
 * Turns the host's type data and a few fixed rows into arrays indexed by id, which the accessors
 * at the end read during a fight. A range or armour look-up goes from the type's row to its
 * upgrade, from there to the side's level, and back to column 0 or 1 of the row. Units copy their
 * range, armour and attack timing when they are constructed, so initTables has to run before the
 * first Unit is made.
 */
#include "Tables.h"

#include "Constants.h"
#include "EnumNameTable.h"
#include "Enumerations.h"
#include "Unit.h"

#include <array>
#include <limits>

namespace Clashmere
{
using namespace BWAPI;

std::array<TypeFigures, UnitType::Count> detail::typeFigures{};

namespace
{
// The range of a weapon and the upgrade that lengthens it.
struct WeaponRow
{
    // None is looked up like any other upgrade, so a weapon without a range upgrade needs no
    // special case.
    UpgradeType rangeUpgrade = UpgradeTypes::None;
    int range[2] = {0, 0};   // by upgrade level 0 and 1
};

// An armour bonus on top of the type's own armour and the upgrade that grants it.
struct UnitRow
{
    UpgradeType armourUpgrade = UpgradeTypes::None;
    int bonus[2] = {0, 0};   // by upgrade level 0 and 1
};

// Indexed by id; the host's ids are dense, so every type has a row.
std::array<std::pair<int, int>, UnitType::Count> AttackFrames{};
std::array<WeaponRow, WeaponType::Count> WeaponTable{};
std::array<UnitRow, UnitType::Count> UnitTable{};
// One row per side, then one column per upgrade id; upgradeLevel keeps other side values away from
// it.
std::array<std::array<int, UpgradeType::Count>, 2> PlayerUpgradeLevels{};

// Rows by damage type id, columns by unit size id.
constexpr float DamageMultipliers[DamageType::Count][UnitSizeType::Count] = {
    {0, 0, 0, 0, 0, 0},              // Independent
    {0, 0.5f, 0.75f, 1.0f, 0, 0},    // Explosive
    {0, 1.0f, 0.5f, 0.25f, 0, 0},    // Concussive
    {0, 1.0f, 1.0f, 1.0f, 0, 0},     // Normal
    {0, 1.0f, 1.0f, 1.0f, 0, 0},     // Ignore_Armor
    {0, 0, 0, 0, 0, 0},              // None
    {0, 0, 0, 0, 0, 0},              // Unknown
};

// The order is shared with ScriptedChoice::stepDirection: a point straight below the unit gives 2
// there, which is (0, 1) here. Reordering one without the other would send units the wrong way.
constexpr Position MoveDirections[Constants::Num_Directions] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};

// The rows hold raw frames, which the Unit constructor adjusts: it adds 2 to the first figure and
// raises the second to at least 1. The Dragoon's 7 and 3 thus become 9 and 3 busy frames.
void buildAttackFrames()
{
    struct Row { UnitType type; int first, repeat; };
    static constexpr Row rows[] = {
        {UnitTypes::Protoss_Probe, 2, 2},
        {UnitTypes::Protoss_Zealot, 8, 7},
        {UnitTypes::Protoss_Dragoon, 7, 3},
        {UnitTypes::Protoss_Dark_Templar, 9, 9},
        {UnitTypes::Protoss_Scout, 2, 2},
        {UnitTypes::Protoss_Corsair, 8, 8},
        {UnitTypes::Protoss_Arbiter, 2, 2},
        {UnitTypes::Protoss_Archon, 1, 1},
        {UnitTypes::Protoss_Photon_Cannon, 1, 1},
        {UnitTypes::Terran_SCV, 2, 2},
        {UnitTypes::Terran_Marine, 8, 6},
        {UnitTypes::Terran_Firebat, 8, 8},
        {UnitTypes::Terran_Ghost, 3, 2},
        {UnitTypes::Terran_Vulture, 1, 1},
        {UnitTypes::Terran_Goliath, 1, 1},
        {UnitTypes::Terran_Siege_Tank_Tank_Mode, 1, 1},
        {UnitTypes::Terran_Siege_Tank_Siege_Mode, 1, 1},
        {UnitTypes::Terran_Wraith, 2, 2},
        {UnitTypes::Terran_Battlecruiser, 2, 2},
        {UnitTypes::Terran_Valkyrie, 40, 40},
        {UnitTypes::Terran_Missile_Turret, 1, 1},
        {UnitTypes::Zerg_Drone, 2, 2},
        {UnitTypes::Zerg_Zergling, 5, 5},
        {UnitTypes::Zerg_Hydralisk, 3, 2},
        {UnitTypes::Zerg_Lurker, 2, 2},
        {UnitTypes::Zerg_Ultralisk, 14, 14},
        {UnitTypes::Zerg_Mutalisk, 1, 1},
        {UnitTypes::Zerg_Devourer, 9, 9},
        {UnitTypes::Zerg_Sunken_Colony, 1, 1},
        {UnitTypes::Zerg_Spore_Colony, 1, 1},
    };
    // Types missing from the list keep (0, 0), which attackFrames passes on as it is.
    AttackFrames.fill({0, 0});
    for (const Row& row : rows) AttackFrames[std::size_t(row.type.getID())] = {row.first, row.repeat};
}

void buildWeaponTable()
{
    // Both levels start at maxRange, so a weapon that no override names has the same range at
    // every level.
    for (WeaponType weapon : WeaponTypes::allWeaponTypes())
        WeaponTable[std::size_t(weapon.getID())] = {UpgradeTypes::None, {weapon.maxRange(), weapon.maxRange()}};

    struct Override { WeaponType weapon; UpgradeType upgrade; int upgradedRange; };
    static constexpr Override overrides[] = {
        {WeaponTypes::Gauss_Rifle, UpgradeTypes::U_238_Shells, 160},
        {WeaponTypes::Hellfire_Missile_Pack, UpgradeTypes::Charon_Boosters, 256},
        {WeaponTypes::Needle_Spines, UpgradeTypes::Grooved_Spines, 160},
        {WeaponTypes::Phase_Disruptor, UpgradeTypes::Singularity_Charge, 192},
    };
    // Has to follow the loop above, which replaces whole rows. Only column 1 changes: Gauss_Rifle
    // keeps its maxRange at level 0 and reads 160 from level 1 on.
    for (const Override& o : overrides)
    {
        WeaponRow& row = WeaponTable[std::size_t(o.weapon.getID())];
        row.rangeUpgrade = o.upgrade;
        row.range[1] = o.upgradedRange;
    }
}

void buildUnitTable()
{
    UnitTable.fill(UnitRow{});
    // Level 0 adds nothing, level 1 adds 2; the other types have None and a bonus of 0 in both
    // columns.
    UnitTable[std::size_t(UnitTypes::Zerg_Ultralisk.getID())] = {UpgradeTypes::Chitinous_Plating, {0, 2}};
}

// A name's place in its list is its id, so each list must keep the order of its enum's constants:
// in PlayerModels, "AlphaBeta" is 0 and "AttackWeakest" is 4. A name inserted in the middle shifts
// all ids after it.
void buildNameTables()
{
    struct Names { EnumNameTable& table; const char* enumName; std::initializer_list<const char*> values; };
    const Names all[] = {
        {EnumNames::players, "Players", {"Player One", "Player Two", "Player None", "Player Both"}},
        {EnumNames::searchMethod, "SearchMethod", {"AlphaBeta", "IDAlphaBeta", "MiniMax"}},
        {EnumNames::playerModels, "PlayerModels",
         {"AlphaBeta", "AttackClosest", "Kiter", "Random", "AttackWeakest", "AttackDPS", "KiterDPS", "NOKDPS",
          "Kiter_NOKDPS", "Cluster", "PortfolioGreedySearch", "UCT", "None"}},
        {EnumNames::evaluationMethods, "EvaluationMethods", {"LTD", "LTD2", "Playout"}},
        {EnumNames::searchNodeType, "SearchNodeType",
         {"Default", "RootNode", "SoloNode", "FirstSimNode", "SecondSimNode"}},
        {EnumNames::moveOrderMethod, "MoveOrderMethod", {"ScriptFirst", "None"}},
        {EnumNames::playerToMove, "PlayerToMove", {"Random", "Alternate", "Not_Alternate"}},
    };
    for (const Names& names : all)
    {
        names.table.reset(names.enumName, int(names.values.size()));
        int id = 0;
        for (const char* value : names.values) names.table.set(id++, value);
    }
}

// Works from host data alone, damagePerFrame included, so it does not depend on the other
// builders. The designated initialisers must stay in the declaration order of TypeFigures. At a
// top speed of 5, a step takes 3.2 frames, giving a fullStepWait of 3 and a fullStep of 16;
// stepDistance then answers 15 for a wait of 3 and 16 for a wait of 4. An infinite stepFrames is
// replaced by the largest int, because converting it to int is undefined.
void buildTypeFigures()
{
    for (UnitType type : UnitTypes::allUnitTypes())
    {
        const int sight = type.sightRange();
        const double stepFrames = 16.0 / type.topSpeed();   // infinite for a type that cannot move
        detail::typeFigures[std::size_t(type.getID())] = {
            .flyer = type.isFlyer(),
            .permanentCloak = type.hasPermanentCloak(),
            .detector = type.isDetector(),
            .canMove = type.canMove(),
            .groundDamage = type.groundWeapon().damageAmount(),
            .airDamage = type.airWeapon().damageAmount(),
            .hits = {type.groundWeapon().damageAmount() > 0, type.airWeapon().damageAmount() > 0},
            .sightSquared = sight * sight,
            .damagePerFrame = damagePerFrame(type),
            .topSpeed = type.topSpeed(),
            .groundCooldown = type.groundWeapon().damageCooldown(),
            .fullStepWait = stepFrames < double(std::numeric_limits<int>::max()) ? int(stepFrames) : std::numeric_limits<int>::max(),
            .fullStep = type.topSpeed() > 0 ? int(type.topSpeed() * stepFrames) : 0,
        };
    }
}

// The rows have just two columns, so every level above 0 shares column 1.
int levelIndex(int level) { return level > 0 ? 1 : 0; }
}

void initTables()
{
    buildAttackFrames();
    buildWeaponTable();
    buildUnitTable();
    buildNameTables();
    buildTypeFigures();
}

std::pair<int, int> attackFrames(UnitType type) { return AttackFrames[std::size_t(type.getID())]; }

// For a side that is neither player the level reads 0, which gives the range without the upgrade.
int weaponRange(WeaponType weapon, int side)
{
    const WeaponRow& row = WeaponTable[std::size_t(weapon.getID())];
    return row.range[levelIndex(upgradeLevel(side, row.rangeUpgrade))];
}

int armourBonus(UnitType type, int side)
{
    const UnitRow& row = UnitTable[std::size_t(type.getID())];
    return row.bonus[levelIndex(upgradeLevel(side, row.armourUpgrade))];
}

// Both ids index the array directly, so its rows and columns must keep the host's id order. An
// Explosive hit on a Small unit reads 0.5.
float damageMultiplier(DamageType damage, UnitSizeType size)
{
    return DamageMultipliers[damage.getID()][size.getID()];
}

// The direction is not checked and must be 0 to 3.
Position moveDirection(int direction) { return MoveDirections[direction]; }

int upgradeLevel(int side, UpgradeType upgrade)
{
    // Tested before indexing, since the level table has rows for the two players only.
    if (side != Players::Player_One && side != Players::Player_Two) return 0;
    return PlayerUpgradeLevels[std::size_t(side)][std::size_t(upgrade.getID())];
}
}
