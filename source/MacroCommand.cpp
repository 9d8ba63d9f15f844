/*
 * Gives command types their build-order text and lists the types a build order may name. getName()
 * builds on typeName(), so both share one wording. A new command type needs a case in the switch
 * and an entry in the list.
 */
#include "MacroCommand.h"

#include "AssertReporter.h"

std::string MacroCommand::typeName(MacroCommandType t)
{
    switch (t)
    {
    case MacroCommandType::None: return "go none";
    case MacroCommandType::Scout: return "go scout";
    case MacroCommandType::ScoutIfNeeded: return "go scout if needed";
    case MacroCommandType::ScoutLocation: return "go scout location";
    case MacroCommandType::StartGas: return "go start gas";
    case MacroCommandType::StopGas: return "go stop gas";
    case MacroCommandType::GasUntil: return "go gas until";
    case MacroCommandType::StealGas: return "go steal gas";
    case MacroCommandType::ExtractorTrick: return "go extractor trick";
    case MacroCommandType::Aggressive: return "go aggressive";
    case MacroCommandType::Defensive: return "go defensive";
    }
    // Reached by a value with no case above, such as a number cast to the enum; None has its own
    // case and is not reported.
    AssertReporter::report("t == MacroCommandType::None", __FILE__, __LINE__, "unrecognized MacroCommandType");
    return "go none";
}

const std::vector<MacroCommandType>& MacroCommand::commandTypeList()
{
    // Built on the first call and then shared, so the returned reference stays valid between
    // calls.
    static const std::vector<MacroCommandType> list{
        MacroCommandType::Scout,      MacroCommandType::ScoutIfNeeded,  MacroCommandType::ScoutLocation,
        MacroCommandType::StartGas,   MacroCommandType::StopGas,        MacroCommandType::GasUntil,
        MacroCommandType::StealGas,   MacroCommandType::ExtractorTrick, MacroCommandType::Aggressive,
        MacroCommandType::Defensive,
    };
    return list;
}

std::string MacroCommand::getName() const
{
    if (_type == MacroCommandType::GasUntil)
    {
        return typeName(_type) + " " + std::to_string(_amount);
    }
    return typeName(_type);
}
