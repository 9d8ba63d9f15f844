/*
 * Defines the damage type names and how much damage each unit size takes.
 */
#include <BWAPI/DamageType.h>
#include "TypeNames.h"

namespace BWAPI
{
BWAPI_DEFINE_TYPE_NAMES(DamageType, DamageTypes, allDamageTypes, BWAPI_DAMAGE_TYPE_LIST)

int DamageType::damagePercent(UnitSizeType size) const
{
    switch (_id)
    {
    case DamageTypes::Enum::Explosive:
        // Sizes other than Small and Medium, including None, take the last figure.
        return size == UnitSizeTypes::Small ? 50 : size == UnitSizeTypes::Medium ? 75 : 100;
    case DamageTypes::Enum::Concussive:
        return size == UnitSizeTypes::Small ? 100 : size == UnitSizeTypes::Medium ? 50 : 25;
    default: return 100;
    }
}
}
