/*
 * Expands one name list twice, into ids and then into typed constants such as
 * UnitCommandTypes::Stop.
 */
#pragma once
// The kinds of command a module can give a unit.
#include <BWAPI/Type.h>
#include <BWAPI/UnitCommandTypeList.h>

namespace BWAPI
{
namespace UnitCommandTypes
{
BWAPI_DECLARE_TYPE_LIST(BWAPI_UNIT_COMMAND_TYPE_LIST)
}

class UnitCommandType : public Type<UnitCommandType, UnitCommandTypes::Enum::None, UnitCommandTypes::Enum::Unknown>
{
public:
    using Type::Type;
    const std::string& getName() const;
    const std::string& toString() const { return getName(); }
};

namespace UnitCommandTypes
{
using TypeClass = UnitCommandType;
// Must follow the complete class and the TypeClass alias, because the macro defines each constant
// as a TypeClass object.
BWAPI_DECLARE_TYPE_CONSTANTS(BWAPI_UNIT_COMMAND_TYPE_LIST)
const std::set<UnitCommandType>& allUnitCommandTypes();
UnitCommandType fromName(std::string_view name);
}
}
