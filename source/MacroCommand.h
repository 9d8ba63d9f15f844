#pragma once
// A macro command: a build item that changes what other managers do instead of spending resources
// (scout now, stop gas, turn aggressive, ...). Written in a build order by its name text; only
// "go gas until" takes an amount.
#include <string>
#include <vector>

enum class MacroCommandType
{
    None,
    Scout,
    ScoutIfNeeded,
    ScoutLocation,
    StartGas,
    StopGas,
    GasUntil,
    StealGas,
    ExtractorTrick,
    Aggressive,
    Defensive,
};

class MacroCommand
{
public:
    MacroCommand() = default;
    MacroCommand(MacroCommandType type, int amount) : _type(type), _amount(amount) {}

    // The command's name text ("go scout", "go gas until"); an unknown value is reported and gives
    // "go none".
    static std::string typeName(MacroCommandType type);
    // Every command a build order can name, Scout through Defensive in enum order (not None).
    static const std::vector<MacroCommandType>& commandTypeList();
    static bool hasArgument(MacroCommandType type) { return type == MacroCommandType::GasUntil; }

    MacroCommandType getType() const { return _type; }
    int getAmount() const { return _amount; }
    bool hasArgument() const { return hasArgument(_type); }
    // The type's text, with a blank and the amount for GasUntil ("go gas until 100").
    std::string getName() const;

private:
    MacroCommandType _type = MacroCommandType::None;
    int _amount = 0;   // used by GasUntil only
};
