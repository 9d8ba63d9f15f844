#pragma once
// The game's damage rules, on whole weapons and units. Hit points and shields are kept to 1/256 of
// a point (the fraction lost below the shown value is in the unit's state), as the game keeps them.
// One hit of a weapon does its amount plus its bonus per level of the weapon's upgrade; shields
// take it first, less the shield armour (Protoss_Plasma_Shields levels), whatever the damage type;
// what gets through the shields loses the target's armour (its type's armour plus its armour
// upgrade's levels) and is scaled by the damage type against the target's size (explosive 50 / 75
// / 100 % on small, medium, large; concussive 100 / 50 / 25 %), but never below half a point.
// Independent damage does one point a hit; Ignore_Armor skips the armour. Splash scales the hit
// before all this.
#include "UnitState.h"
#include <BWAPI/WeaponType.h>

namespace Arena
{
class World;

namespace Damage
{
constexpr int Fraction = 256;
constexpr int MinimumDamage = Fraction / 2;

// The damage of one hit in whole points, with the owner's weapon upgrades.
int perHit(const World& world, int owner, BWAPI::WeaponType weapon);
// The target's armour and shield armour in whole points, with its owner's upgrades.
int armour(const World& world, const UnitState& target);
int shieldArmour(const World& world, const UnitState& target);

// Hit points and shields to the fraction.
long long hitPoints256(const UnitState& s);
long long shields256(const UnitState& s);
void setHitPoints256(UnitState& s, long long value);
void setShields256(UnitState& s, long long value);
// Adds hit points (a fraction of 256 each), up to the type's maximum.
void heal256(UnitState& s, long long amount);

// Per frame, to 1/256 of a point: shields (Protoss units and buildings) come back by 7, the hit
// points of Zerg units and buildings by 4, and a Terran building below a third of its hit points
// burns, losing 20, until it is repaired or destroyed. Only finished units regenerate or burn.
constexpr int ShieldRegeneration = 7;
constexpr int ZergRegeneration = 4;
constexpr int BurnDamage = 20;
// One frame of regeneration and burning; answers whether the unit burned down.
bool regenerate(UnitState& s);

// One hit of `damage` whole points of the type on the target at `percent` (splash) of its full
// strength. Answers whether the target has no hit points left.
bool applyHit(UnitState& target, int damage, BWAPI::DamageType type, int armour, int shieldArmour, int percent = 100);
}
}
