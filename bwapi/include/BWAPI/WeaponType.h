#pragma once
// A weapon: damage per hit, the bonus per upgrade level, the frames between attacks, ranges in
// pixels, damage type and splash radii, and what it can target.
#include <BWAPI/DamageType.h>
#include <BWAPI/ExplosionType.h>
#include <BWAPI/Type.h>
#include <BWAPI/WeaponTypeList.h>

namespace BWAPI
{
class TechType;
class UnitType;
class UpgradeType;

namespace WeaponTypes
{
BWAPI_DECLARE_TYPE_LIST(BWAPI_WEAPON_TYPE_LIST)
}

class WeaponType : public Type<WeaponType, WeaponTypes::Enum::None, WeaponTypes::Enum::Unknown>
{
public:
    using Type::Type;
    const std::string& getName() const;
    const std::string& toString() const { return getName(); }

    TechType getTech() const;           // the spell it belongs to, None for ordinary weapons
    UnitType whatUses() const;
    int damageAmount() const;           // per hit
    int damageBonus() const;            // added per upgrade level
    int damageCooldown() const;         // frames
    int damageFactor() const;           // hits per attack
    UpgradeType upgradeType() const;
    DamageType damageType() const;
    ExplosionType explosionType() const;
    int minRange() const;               // pixels
    int maxRange() const;               // pixels; 0 for None
    int innerSplashRadius() const;
    int medianSplashRadius() const;
    int outerSplashRadius() const;

    bool targetsAir() const;
    bool targetsGround() const;
    bool targetsMechanical() const;
    bool targetsOrganic() const;
    bool targetsNonBuilding() const;
    bool targetsNonRobotic() const;
    bool targetsTerrain() const;
    bool targetsOrgOrMech() const;
    bool targetsOwn() const;
};

namespace WeaponTypes
{
using TypeClass = WeaponType;
BWAPI_DECLARE_TYPE_CONSTANTS(BWAPI_WEAPON_TYPE_LIST)
const std::set<WeaponType>& allWeaponTypes();   // every id, None included
WeaponType fromName(std::string_view name);
}
}
