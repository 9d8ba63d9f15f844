#pragma once
// A build item: one step of production. It makes a unit or building, researches a tech, upgrades
// an upgrade (its next level) or carries out a macro command. A small plain value, copied freely.
//
// Made from text by the configuration reader: see MacroAct(const std::string&) for the syntax.
#include "MacroCommand.h"

#include <BWAPI/Race.h>
#include <BWAPI/TechType.h>
#include <BWAPI/UnitType.h>
#include <BWAPI/UpgradeType.h>
#include <string>

enum class MacroActs
{
    Unit,      // a unit or building type (addons included)
    Tech,
    Upgrade,
    Command,
    Empty,     // a default-made item, and what a name that matches nothing reads as
};

// Where a building should go: the word after "@" in a build order.
enum class PlacementHint
{
    Anywhere,   // no "@" part
    Macro,      // "macro"
    Expo,       // "expo"
    MinOnly,    // "min only"
    Hidden,     // "hidden"
    Main,       // "main"
    Natural,    // "natural"
};

class MacroAct
{
public:
    MacroAct() = default;
    MacroAct(BWAPI::UnitType type);
    MacroAct(BWAPI::UnitType type, PlacementHint hint);
    MacroAct(BWAPI::TechType type);
    MacroAct(BWAPI::UpgradeType type);
    // GasUntil needs an amount: made without one it is reported (and made with 0).
    MacroAct(MacroCommandType type);
    // Only GasUntil takes an amount: any other type is reported (and made with the amount).
    MacroAct(MacroCommandType type, int amount);

    // Reads a build item from its text, without regard to case and with underscores equal to
    // blanks: a unit type name (the race prefix may be left out: "pylon", "scv"), a tech or upgrade
    // name, or a macro command ("go scout", "go gas until 100"). A unit name may be followed by "@"
    // and a location word ("Nexus @ natural"); a tech or upgrade drops it, and an unknown word is
    // reported and leaves the hint Anywhere. A text that names nothing is reported and gives an
    // empty item (race None), which callers drop.
    explicit MacroAct(const std::string& name);

    // The hint for a location word exactly as written after "@" (lower case); an unknown word is
    // reported and gives Anywhere.
    static PlacementHint parsePlacementHint(const std::string& word);

    bool isUnit() const { return _type == MacroActs::Unit; }
    bool isTech() const { return _type == MacroActs::Tech; }
    bool isUpgrade() const { return _type == MacroActs::Upgrade; }
    bool isCommand() const { return _type == MacroActs::Command; }
    bool isBuilding() const { return isUnit() && _unitType.isBuilding(); }

    MacroActs getKind() const { return _type; }
    BWAPI::Race getRace() const { return _race; }
    BWAPI::TechType getTechType() const { return _techType; }
    PlacementHint getPlacementHint() const { return _placement; }
    // Asked of an item of another kind, these report and answer the stored None value.
    BWAPI::UnitType getUnitType() const;
    BWAPI::UpgradeType getUpgradeType() const;
    MacroCommand getCommandType() const;

    // The unit type that makes, researches or upgrades it; None for a command.
    BWAPI::UnitType whatBuilds() const;
    // Prices as production counts them: upgrades at their first level; commands cost nothing
    // except the extractor trick (100 minerals, for the drone's extractor).
    int mineralPrice() const;
    int gasPrice() const;

    // The host's name of the type ("Protoss_Pylon") or the command's name; an empty item is
    // reported and named "error".
    std::string getName() const;

private:
    MacroActs _type = MacroActs::Empty;
    BWAPI::Race _race = BWAPI::Races::None;
    BWAPI::UnitType _unitType = BWAPI::UnitTypes::None;
    BWAPI::TechType _techType = BWAPI::TechTypes::None;
    BWAPI::UpgradeType _upgradeType = BWAPI::UpgradeTypes::None;
    MacroCommand _macroCommand;
    PlacementHint _placement = PlacementHint::Anywhere;
};
