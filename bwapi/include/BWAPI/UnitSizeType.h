/*
 * Defines the unit sizes that damagePercent weighs damage by.
 */
#pragma once
#include <BWAPI/Type.h>

namespace BWAPI
{
/* The order sets the ids: Independent is 0, Small 1, None 4. Unknown must stay last, since Type
   turns larger ids into it. */
#define BWAPI_UNIT_SIZE_TYPE_LIST(X) X(Independent) X(Small) X(Medium) X(Large) X(None) X(Unknown)

namespace UnitSizeTypes
{
BWAPI_DECLARE_TYPE_LIST(BWAPI_UNIT_SIZE_TYPE_LIST)
}

class UnitSizeType : public Type<UnitSizeType, UnitSizeTypes::Enum::None, UnitSizeTypes::Enum::Unknown>
{
public:
    using Type::Type;
    const std::string& getName() const;
    const std::string& toString() const { return getName(); }
};

namespace UnitSizeTypes
{
using TypeClass = UnitSizeType;
BWAPI_DECLARE_TYPE_CONSTANTS(BWAPI_UNIT_SIZE_TYPE_LIST)
const std::set<UnitSizeType>& allUnitSizeTypes();
UnitSizeType fromName(std::string_view name);
}
}
