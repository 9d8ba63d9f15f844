#pragma once
#include <BWAPI/Type.h>
#include <BWAPI/UnitSizeType.h>

namespace BWAPI
{
#define BWAPI_DAMAGE_TYPE_LIST(X) \
    X(Independent) X(Explosive) X(Concussive) X(Normal) X(Ignore_Armor) X(None) X(Unknown)

namespace DamageTypes
{
BWAPI_DECLARE_TYPE_LIST(BWAPI_DAMAGE_TYPE_LIST)
}

class DamageType : public Type<DamageType, DamageTypes::Enum::None, DamageTypes::Enum::Unknown>
{
public:
    using Type::Type;
    const std::string& getName() const;
    const std::string& toString() const { return getName(); }
    // The share of the damage that reaches a unit of the given size, in per cent: explosive
    // 50/75/100 against small/medium/large, concussive 100/50/25, every other type 100.
    int damagePercent(UnitSizeType size) const;
};

namespace DamageTypes
{
using TypeClass = DamageType;
BWAPI_DECLARE_TYPE_CONSTANTS(BWAPI_DAMAGE_TYPE_LIST)
const std::set<DamageType>& allDamageTypes();
DamageType fromName(std::string_view name);
}
}
