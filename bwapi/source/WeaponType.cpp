/*
 * Answers questions about a WeaponType from its row in weaponTypeTable. Ids become typed values on
 * return, numbers come back unchanged, and the targeting questions each test one bit of the row's
 * flags.
 */
#include <BWAPI/TechType.h>
#include <BWAPI/UnitType.h>
#include <BWAPI/UpgradeType.h>
#include <BWAPI/WeaponType.h>
#include "TypeNames.h"
#include "TypeRecords.h"

namespace BWAPI
{
BWAPI_DEFINE_TYPE_NAMES(WeaponType, WeaponTypes, allWeaponTypes, BWAPI_WEAPON_TYPE_LIST)

namespace
{
// id must lie between 0 and WeaponType::Count - 1; the table is indexed without a check.
const detail::WeaponTypeRecord& row(int id) { return detail::weaponTypeTable[id]; }
}

TechType WeaponType::getTech() const { return row(_id).tech; }
UnitType WeaponType::whatUses() const { return row(_id).whatUses; }
// Names the upgrade that belongs to the weapon. The other getters do not apply it, so damage and
// ranges here are the values without upgrades.
UpgradeType WeaponType::upgradeType() const { return row(_id).upgradeType; }
DamageType WeaponType::damageType() const { return row(_id).damageType; }
ExplosionType WeaponType::explosionType() const { return row(_id).explosionType; }

int WeaponType::damageAmount() const { return row(_id).damageAmount; }
int WeaponType::damageBonus() const { return row(_id).damageBonus; }
int WeaponType::damageCooldown() const { return row(_id).damageCooldown; }
int WeaponType::damageFactor() const { return row(_id).damageFactor; }
int WeaponType::minRange() const { return row(_id).minRange; }
int WeaponType::maxRange() const { return row(_id).maxRange; }
int WeaponType::innerSplashRadius() const { return row(_id).innerSplashRadius; }
int WeaponType::medianSplashRadius() const { return row(_id).medianSplashRadius; }
int WeaponType::outerSplashRadius() const { return row(_id).outerSplashRadius; }
// Air and ground are separate bits: a weapon may have both, and the absence of one says nothing
// about the other.
bool WeaponType::targetsAir() const { return (row(_id).flags & detail::WeaponFlag::TargetsAir) != 0; }
bool WeaponType::targetsGround() const { return (row(_id).flags & detail::WeaponFlag::TargetsGround) != 0; }
// The targeting bits are reported singly; a caller that wants to know whether a target is allowed
// has to combine them.
bool WeaponType::targetsMechanical() const { return (row(_id).flags & detail::WeaponFlag::TargetsMechanical) != 0; }
bool WeaponType::targetsOrganic() const { return (row(_id).flags & detail::WeaponFlag::TargetsOrganic) != 0; }
bool WeaponType::targetsNonBuilding() const { return (row(_id).flags & detail::WeaponFlag::TargetsNonBuilding) != 0; }
bool WeaponType::targetsNonRobotic() const { return (row(_id).flags & detail::WeaponFlag::TargetsNonRobotic) != 0; }
bool WeaponType::targetsTerrain() const { return (row(_id).flags & detail::WeaponFlag::TargetsTerrain) != 0; }
// Has a bit of its own and is not derived from the two it names. Flags of TargetsMechanical |
// TargetsOrganic are 4 + 8 = 12, and 12 & 128 is 0, so this answers false.
bool WeaponType::targetsOrgOrMech() const { return (row(_id).flags & detail::WeaponFlag::TargetsOrgOrMech) != 0; }
bool WeaponType::targetsOwn() const { return (row(_id).flags & detail::WeaponFlag::TargetsOwn) != 0; }
}
