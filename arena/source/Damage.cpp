/*
 * Works out hits, healing and burning in 1/256 points, using 64-bit integers. A value is spread
 * over two fields, a whole number rounded up and the fraction missing from it; the setters write
 * both together, so changes should go through them. perHit(), armour() and shieldArmour() give
 * whole points, the form in which applyHit() takes them.
 */
#include "Damage.h"
#include "World.h"
#include <algorithm>

namespace Arena::Damage
{
using namespace BWAPI;

int perHit(const World& world, int owner, WeaponType weapon)
{
    int level = 0;
    // Only owners 0 and 1 have their upgrade levels looked up; for others the weapon does its
    // plain amount.
    if (owner >= 0 && owner < 2 && weapon.upgradeType() != UpgradeTypes::None)
        level = world.player(owner).upgradeLevel[std::size_t(weapon.upgradeType().getID())];
    return weapon.damageAmount() + weapon.damageBonus() * level;
}

int armour(const World& world, const UnitState& target)
{
    int value = target.type.armor();
    if (target.owner < 2)
    {
        const ArenaPlayer& p = world.player(target.owner);
        if (target.type.armorUpgrade() != UpgradeTypes::None)
            value += p.upgradeLevel[std::size_t(target.type.armorUpgrade().getID())];
        if (target.type == UnitTypes::Zerg_Ultralisk)
            value += 2 * p.upgradeLevel[std::size_t(UpgradeTypes::Chitinous_Plating.getID())];
    }
    return value;
}

int shieldArmour(const World& world, const UnitState& target)
{
    if (target.owner >= 2) return 0;
    return world.player(target.owner).upgradeLevel[std::size_t(UpgradeTypes::Protoss_Plasma_Shields.getID())];
}

long long hitPoints256(const UnitState& s) { return (long long)s.hitPoints * Fraction - s.hitPointsLost; }
long long shields256(const UnitState& s) { return (long long)s.shields * Fraction - s.shieldsLost; }

void setHitPoints256(UnitState& s, long long value)
{
    value = std::max(0LL, value);
    // A value of 1000 gives (1000 + 255) / 256 = 4 points with 1024 - 1000 = 24 lost. Rounding up
    // means the shown number is 0 only when nothing at all is left, which the death tests rely on.
    s.hitPoints = int((value + Fraction - 1) / Fraction);   // a point partly lost still shows
    s.hitPointsLost = int((long long)s.hitPoints * Fraction - value);
}

void setShields256(UnitState& s, long long value)
{
    value = std::max(0LL, value);
    s.shields = int((value + Fraction - 1) / Fraction);
    s.shieldsLost = int((long long)s.shields * Fraction - value);
}

void heal256(UnitState& s, long long amount)
{
    setHitPoints256(s, std::min((long long)s.type.maxHitPoints() * Fraction, hitPoints256(s) + amount));
}

bool regenerate(UnitState& s)
{
    if (!s.completed) return false;
    const UnitType t = s.type;
    if (s.shields < t.maxShields() || s.shieldsLost > 0)
        setShields256(s, std::min((long long)t.maxShields() * Fraction, shields256(s) + ShieldRegeneration));
    if (t.getRace() == Races::Zerg)
    {
        if (s.hitPoints < t.maxHitPoints() || s.hitPointsLost > 0) heal256(s, ZergRegeneration);
    }
    else if (t.getRace() == Races::Terran && t.isBuilding() && hitPoints256(s) * 3 < (long long)t.maxHitPoints() * Fraction)
    {
        setHitPoints256(s, hitPoints256(s) - BurnDamage);
        return s.hitPoints <= 0;
    }
    return false;
}

bool applyHit(UnitState& target, int damage, DamageType type, int armourPoints, int shieldArmourPoints, int percent)
{
    if (type == DamageTypes::Independent)
    {
        damage = 1;
        armourPoints = shieldArmourPoints = 0;
    }
    long long d = (long long)damage * Fraction * percent / 100;
    const long long shields = shields256(target);
    if (shields > 0)
    {
        const long long reaching = std::max(0LL, d - (long long)shieldArmourPoints * Fraction);
        // A hit that exactly uses up the shields still ends here, with no minimum damage to the
        // hit points.
        if (reaching <= shields)
        {
            setShields256(target, shields - reaching);
            return false;
        }
        setShields256(target, 0);
        // The rest goes on with the shield armour already taken off.
        d = reaching - shields;
    }
    if (type != DamageTypes::Ignore_Armor) d = std::max(0LL, d - (long long)armourPoints * Fraction);
    // Armour goes off before the scaling: 10 explosive damage on a small target with 1 armour is
    // (2560 - 256) * 50 / 100 = 1152, or 4.5 points.
    d = d * type.damagePercent(target.type.size()) / 100;
    d = std::max<long long>(d, MinimumDamage);
    setHitPoints256(target, hitPoints256(target) - d);
    return target.hitPoints <= 0;
}
}
