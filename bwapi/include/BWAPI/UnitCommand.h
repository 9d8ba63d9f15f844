#pragma once
// One command to one unit: its type, target unit or position, and the type or tech it names.
#include <BWAPI/Position.h>
#include <BWAPI/UnitCommandType.h>
#include <BWAPI/UnitType.h>

namespace BWAPI
{
class UnitInterface;
class TechType;
class UpgradeType;
using Unit = UnitInterface*;

class UnitCommand
{
public:
    UnitCommand() = default;
    // `extra` is the unit type, tech or upgrade id the command names (or a slot or flag), as
    // getUnitType, getTechType and getUpgradeType read it.
    UnitCommand(Unit unit, UnitCommandType type, Unit target, int x, int y, int extra)
        : _unit(unit), _type(type), _target(target), _x(x), _y(y), _extra(extra)
    {
    }
    UnitCommand(Unit unit, UnitCommandType type, Unit target, Position position, int extra = 0)
        : UnitCommand(unit, type, target, position.x, position.y, extra)
    {
    }

    Unit getUnit() const { return _unit; }
    UnitCommandType getType() const { return _type; }
    Unit getTarget() const { return _target; }
    Position getTargetPosition() const { return {_x, _y}; }
    TilePosition getTargetTilePosition() const { return {_x, _y}; }
    // The named unit type; None for a command that names none (clamped to the table otherwise).
    UnitType getUnitType() const;
    TechType getTechType() const;
    UpgradeType getUpgradeType() const;
    int getSlot() const { return _extra; }
    int getExtra() const { return _extra; }

    bool operator==(const UnitCommand&) const = default;

private:
    Unit _unit = nullptr;
    UnitCommandType _type = UnitCommandTypes::None;
    Unit _target = nullptr;
    int _x = Positions::None.x;
    int _y = Positions::None.y;
    int _extra = 0;
};
}
