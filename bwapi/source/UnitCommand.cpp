/*
 * Reads a command's _extra back as a unit, tech or upgrade type, depending on the command type. A
 * Train command carrying Terran_SCV gives that type from getUnitType and None from the other two
 * getters.
 */
#include <BWAPI/TechType.h>
#include <BWAPI/UnitCommand.h>
#include <BWAPI/UpgradeType.h>

namespace BWAPI
{
UnitType UnitCommand::getUnitType() const
{
    using namespace UnitCommandTypes::Enum;
    switch (_type)
    {
    case Build:
    case Build_Addon:
    case Train:
    case Morph: return UnitType(_extra);
    // For other commands _extra is not a unit type, so it must not be converted.
    default: return UnitTypes::None;
    }
}

TechType UnitCommand::getTechType() const
{
    using namespace UnitCommandTypes::Enum;
    switch (_type)
    {
    case Research:
    case Use_Tech:
    case Use_Tech_Position:
    case Use_Tech_Unit: return TechType(_extra);
    default: return TechTypes::None;
    }
}

UpgradeType UnitCommand::getUpgradeType() const
{
    return _type == UnitCommandTypes::Upgrade ? UpgradeType(_extra) : UpgradeTypes::None;
}
}
