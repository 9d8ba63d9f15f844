#pragma once
// Whether the host takes a command, and what taking it does at once: the unit's order and targets,
// its last command and that command's frame change in the same frame, the command goes into the
// module's record (taken or not) and waits for the dynamics, which carry out its effect with the
// next frame (production) or once the latency has passed (unit orders). `checkCommandability`
// also asks whether the unit is the viewer's own, alive, finished and free to take orders at all.
#include <BWAPI/Order.h>
#include <BWAPI/TechType.h>
#include <BWAPI/UnitCommand.h>

namespace Arena
{
class ArenaUnit;
class World;

namespace CommandRules
{
// Also sets the viewer's last error: None when the command passes, Incompatible_TechType for a
// spell the arena does not simulate, Unit_Does_Not_Exist, Unit_Not_Owned or Unit_Busy when the
// unit cannot take commands, Unknown for any other refusal.
bool canIssue(const World& world, const ArenaUnit& unit, const BWAPI::UnitCommand& command, bool checkCommandability);
// A spell the arena does not carry out is refused (and the refused command leaves a host message).
bool refusedAsNotSimulated(const BWAPI::UnitCommand& command);
bool issue(World& world, ArenaUnit& unit, BWAPI::UnitCommand command);
// The order a unit shows once the command is taken.
BWAPI::Order orderFor(const ArenaUnit& unit, const BWAPI::UnitCommand& command);
// Whether units of the type can use the tech (cast it, or switch into it).
bool usesTech(BWAPI::UnitType type, BWAPI::TechType tech);
}
}
