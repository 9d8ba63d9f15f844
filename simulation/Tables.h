#pragma once
// The simulator's process-wide tables: attack timing per unit type, weapon ranges and armour
// bonuses by upgrade level, the damage multipliers by damage type and unit size, the four MOVE
// directions and each side's upgrade levels. They hold defaults from load; initTables fills them
// once at start, before any fight is simulated, and afterwards they are only read.
//
// Nothing in the library changes an upgrade level, so every level reads 0: ranges are the
// weapon's maxRange and the extra armour bonus is 0.
#include <BWAPI.h>
#include <array>
#include <utility>

namespace Clashmere
{
// Builds the tables from the host's type data. A second call rebuilds the same contents.
void initTables();

// Frames a unit of the type is busy after its first attack and after a repeated attack; (0, 0)
// for a type without a timing row.
std::pair<int, int> attackFrames(BWAPI::UnitType type);
// The weapon's range in pixels at the side's level of its range upgrade.
int weaponRange(BWAPI::WeaponType weapon, int side);
// The extra armour of the unit type at the side's level of its armour-bonus upgrade.
int armourBonus(BWAPI::UnitType type, int side);
// The share of a hit's damage that reaches a unit of the size (0 for the Independent, None and
// Unknown rows and columns).
float damageMultiplier(BWAPI::DamageType damage, BWAPI::UnitSizeType size);
// The unit step of MOVE direction 0 to 3: left, right, down (larger y), up.
BWAPI::Position moveDirection(int direction);
// The side's level of the upgrade; 0 for a unit of neither side.
int upgradeLevel(int side, BWAPI::UpgradeType upgrade);

// The host's figures of a unit type that the move generator, the end tests and the players read
// for every pair of units in every turn, copied into one record per type by initTables.
struct TypeFigures
{
    bool flyer = false;
    bool permanentCloak = false;
    bool detector = false;
    bool canMove = false;
    int groundDamage = 0;       // damageAmount of the ground weapon
    int airDamage = 0;          // damageAmount of the air weapon
    // Whether its weapons do damage by the target's layer: ground, air.
    std::array<bool, 2> hits{};
    int sightSquared = 0;       // squared sight range in pixels
    float damagePerFrame = 0;   // Clashmere::damagePerFrame of the type
    double topSpeed = 0;        // pixels per frame
    int groundCooldown = 0;     // damageCooldown of the ground weapon
    // A MOVE lasts at most the frames a step of 16 pixels takes, 16 / topSpeed, and ends sooner
    // when the weapon is ready sooner: the whole frames of the longest step that ends no later
    // than the full one, and the pixels of a full step.
    int fullStepWait = 0;
    int fullStep = 0;

    // The pixels of a MOVE when the weapon is ready in `wait` frames (0: a full step).
    int stepDistance(int wait) const { return wait == 0 || wait > fullStepWait ? fullStep : int(topSpeed * wait); }
};

namespace detail
{
extern std::array<TypeFigures, BWAPI::UnitType::Count> typeFigures;
}

inline const TypeFigures& typeFigures(BWAPI::UnitType type) { return detail::typeFigures[std::size_t(type.getID())]; }
}
