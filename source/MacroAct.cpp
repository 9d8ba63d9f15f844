/*
 * Turns a line of build-order text into a build item and answers questions about the item by its
 * kind. The text constructor normalises its input, tries the macro commands, splits off a location
 * after "@", then looks the rest up among units, techs and upgrades, in that order. Each
 * successful step assigns a whole new item over this one and returns, so reaching the end leaves
 * the default empty item. The other constructors fill only the field of their own kind, and the
 * price, name and builder queries switch on that kind to pick the field to read.
 */
#include "MacroAct.h"

#include "AssertReporter.h"
#include "TextUtils.h"

#include <optional>
#include <utility>
#include <vector>

using namespace BWAPI;

namespace
{
// Underscores become blanks and letters lower case (plain ASCII), so that names compare without
// regard to case or to the choice between underscore and blank.
std::string normalise(const std::string& name)
{
    // Each character is replaced in place, so the length never changes: "Min_Only" becomes "min
    // only". Bytes outside A to Z and the underscore pass through untouched.
    std::string text = name;
    for (char& c : text)
    {
        if (c == '_')
        {
            c = ' ';
        }
        else if (c >= 'A' && c <= 'Z')
        {
            c = char(c - 'A' + 'a');
        }
    }
    return text;
}

// Plain range tests do not depend on the locale and, unlike the <cctype> functions, are well
// defined for negative char values.
bool isLower(char c) { return c >= 'a' && c <= 'z'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
// White space as a regular expression's \s knows it.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The patterns below are matched by hand rather than with <regex>: the library's recursive matcher
// can exhaust the stack on a long entry, and these patterns need no backtracking.

// "go gas until (\d+)", the whole text: the amount (clamped to the int range), or nothing.
std::optional<int> gasUntilAmount(const std::string& text)
{
    // The text must be longer than the prefix, so at least one character is left to be the amount;
    // "go gas until " alone gives nothing.
    const std::string prefix = MacroCommand::typeName(MacroCommandType::GasUntil) + " ";
    if (text.size() <= prefix.size() || text.compare(0, prefix.size(), prefix) != 0)
    {
        return std::nullopt;
    }
    // One character that is not a digit refuses the whole text, so a sign, a decimal point or a
    // trailing blank gives no amount.
    for (std::size_t i = prefix.size(); i < text.size(); ++i)
    {
        if (!isDigit(text[i]))
        {
            return std::nullopt;
        }
    }
    return TextUtils::ToInt(text.substr(prefix.size()));
}

// "([a-z0-9_ ]+[a-z0-9])\s*@\s*([a-z][a-z ]+)", the whole text: the name and the location word.
// Digits are allowed in the name (unlike letters only) so that "U_238_Shells @ main" still names
// its upgrade.
std::optional<std::pair<std::string, std::string>> splitLocation(const std::string& text)
{
    // Splits at the first "@"; a second one lands in the location word and fails its character
    // test below. For "nexus @ natural" the "@" is at 6, nameEnd steps back to 5 and wordStart
    // moves on to 8, giving "nexus" and "natural".
    const std::size_t at = text.find('@');
    if (at == std::string::npos)
    {
        return std::nullopt;
    }
    std::size_t nameEnd = at;
    while (nameEnd > 0 && isSpace(text[nameEnd - 1]))
    {
        --nameEnd;
    }
    const std::string name = text.substr(0, nameEnd);
    // The size test comes first because back() needs a non-empty string; it also refuses a text
    // that begins with "@".
    if (name.size() < 2 || !(isLower(name.back()) || isDigit(name.back())))
    {
        return std::nullopt;
    }
    for (char c : name)
    {
        if (!(isLower(c) || isDigit(c) || c == '_' || c == ' '))
        {
            return std::nullopt;
        }
    }
    std::size_t wordStart = at + 1;
    while (wordStart < text.size() && isSpace(text[wordStart]))
    {
        ++wordStart;
    }
    const std::string word = text.substr(wordStart);
    if (word.size() < 2 || !isLower(word[0]))
    {
        return std::nullopt;
    }
    for (char c : word)
    {
        if (!(isLower(c) || c == ' '))
        {
            return std::nullopt;
        }
    }
    return std::make_pair(name, word);
}

// A unit type with its normalised name and the short form without the race (empty when the name
// is too short to have one; only the race name's length is skipped, not compared).
struct UnitName
{
    UnitType type;
    std::string full;
    std::string shortForm;
    bool hasShortForm;
};

const std::vector<UnitName>& unitNames()
{
    // Built once, on the first call, so later items do not normalise every unit name again. The
    // returned reference stays valid because the list is static.
    static const std::vector<UnitName> names = [] {
        std::vector<UnitName> list;
        for (UnitType type : UnitTypes::allUnitTypes())
        {
            const std::string full = normalise(type.getName());
            const std::size_t raceLength = type.getRace().getName().size();
            // Being strictly shorter than the name keeps raceLength + 1 within its size, so substr
            // cannot throw. For "protoss pylon" the race length is 7 and the short form starts at
            // 8: "pylon".
            const bool hasShort = raceLength < full.size();
            list.push_back({type, full, hasShort ? full.substr(raceLength + 1) : std::string(), hasShort});
        }
        return list;
    }();
    return names;
}
}

MacroAct::MacroAct(UnitType type) : MacroAct(type, PlacementHint::Anywhere) {}

MacroAct::MacroAct(UnitType type, PlacementHint hint)
    : _type(MacroActs::Unit), _race(type.getRace()), _unitType(type), _placement(hint)
{
}

MacroAct::MacroAct(TechType type) : _type(MacroActs::Tech), _race(type.getRace()), _techType(type) {}

MacroAct::MacroAct(UpgradeType type) : _type(MacroActs::Upgrade), _race(type.getRace()), _upgradeType(type) {}

// The race of a command stays None, as in an empty item, so only the kind tells the two apart.
MacroAct::MacroAct(MacroCommandType type) : _type(MacroActs::Command), _macroCommand(type, 0)
{
    if (MacroCommand::hasArgument(type))
    {
        AssertReporter::report("!hasArgument(type)", __FILE__, __LINE__, "missing MacroCommand argument");
    }
}

MacroAct::MacroAct(MacroCommandType type, int amount) : _type(MacroActs::Command), _macroCommand(type, amount)
{
    if (!MacroCommand::hasArgument(type))
    {
        AssertReporter::report("hasArgument(type)", __FILE__, __LINE__, "extra MacroCommand argument");
    }
}

MacroAct::MacroAct(const std::string& name)
{
    std::string text = normalise(name);

    // The blank is part of the test: "goliath" is not tried as a command. A text that starts with
    // "go " but matches no command still goes on to the name lookups.
    if (text.compare(0, 3, "go ") == 0)
    {
        for (MacroCommandType type : MacroCommand::commandTypeList())
        {
            if (MacroCommand::hasArgument(type))
            {
                if (const auto amount = gasUntilAmount(text))
                {
                    *this = MacroAct(type, *amount);
                    return;
                }
            }
            else if (text == MacroCommand::typeName(type))
            {
                *this = MacroAct(type);
                return;
            }
        }
    }

    PlacementHint hint = PlacementHint::Anywhere;
    // When the text does not fit the pattern it keeps its "@" and is looked up whole.
    if (const auto located = splitLocation(text))
    {
        // The word is judged before the name is looked up, so a bad location is reported even if
        // the name then matches nothing. With a good name, "nexus @ nowhere" still gives a Nexus,
        // placed Anywhere.
        hint = parsePlacementHint(located->second);
        text = located->first;
    }

    for (const UnitName& unit : unitNames())
    {
        // The flag stops an empty text from matching a unit type that has no short form.
        if (unit.full == text || (unit.hasShortForm && unit.shortForm == text))
        {
            *this = MacroAct(unit.type, hint);
            return;
        }
    }
    for (TechType type : TechTypes::allTechTypes())
    {
        if (normalise(type.getName()) == text)
        {
            *this = MacroAct(type);
            return;
        }
    }
    for (UpgradeType type : UpgradeTypes::allUpgradeTypes())
    {
        if (normalise(type.getName()) == text)
        {
            *this = MacroAct(type);
            return;
        }
    }

    // Reports the name as it was passed in, not the normalised text, so it can be found in the
    // configuration.
    AssertReporter::report("false", __FILE__, __LINE__, "Could not find MacroAct with name: %s", name.c_str());
}

PlacementHint MacroAct::parsePlacementHint(const std::string& word)
{
    // The entries must be lower case with blanks, because they are compared with normalised text;
    // one with a capital or an underscore would never match.
    static const std::pair<const char*, PlacementHint> words[] = {
        {"macro", PlacementHint::Macro},   {"expo", PlacementHint::Expo},     {"min only", PlacementHint::MinOnly},
        {"hidden", PlacementHint::Hidden}, {"main", PlacementHint::Main},     {"natural", PlacementHint::Natural},
    };
    const std::string text = normalise(word);
    for (const auto& [w, hint] : words)
    {
        if (text == w)
        {
            return hint;
        }
    }
    AssertReporter::report("false", __FILE__, __LINE__, "config file - bad location '%s' after @", word.c_str());
    return PlacementHint::Anywhere;
}

UnitType MacroAct::getUnitType() const
{
    // The report does not change the answer: the field is returned either way, and it holds None
    // unless the unit constructor filled it.
    if (_type != MacroActs::Unit)
    {
        AssertReporter::report("_type == MacroActs::Unit", __FILE__, __LINE__, "getUnitType of non-unit");
    }
    return _unitType;
}

UpgradeType MacroAct::getUpgradeType() const
{
    if (_type != MacroActs::Upgrade)
    {
        AssertReporter::report("_type == MacroActs::Upgrade", __FILE__, __LINE__, "getUpgradeType of non-upgrade");
    }
    return _upgradeType;
}

MacroCommand MacroAct::getCommandType() const
{
    // For another kind the answer is the default-made command.
    if (_type != MacroActs::Command)
    {
        AssertReporter::report("_type == MacroActs::Command", __FILE__, __LINE__, "getCommandType of non-command");
    }
    return _macroCommand;
}

UnitType MacroAct::whatBuilds() const
{
    switch (_type)
    {
    // BWAPI answers with a pair of builder type and number needed; the number is dropped, so an
    // Archon gives High Templar without saying that it takes two.
    case MacroActs::Unit: return _unitType.whatBuilds().first;
    case MacroActs::Tech: return _techType.whatResearches();
    case MacroActs::Upgrade: return _upgradeType.whatUpgrades();
    case MacroActs::Command:
    case MacroActs::Empty: break;
    }
    return UnitTypes::None;
}

int MacroAct::mineralPrice() const
{
    switch (_type)
    {
    case MacroActs::Unit: return _unitType.mineralPrice();
    case MacroActs::Tech: return _techType.mineralPrice();
    // Later levels may cost more than is counted here: Terran infantry weapons take 100 minerals
    // at level 1 and 175 at level 2, yet count as 100 each time.
    case MacroActs::Upgrade: return _upgradeType.mineralPrice(1);
    case MacroActs::Command: return _macroCommand.getType() == MacroCommandType::ExtractorTrick ? 100 : 0;
    case MacroActs::Empty: break;
    }
    return 0;
}

int MacroAct::gasPrice() const
{
    switch (_type)
    {
    case MacroActs::Unit: return _unitType.gasPrice();
    case MacroActs::Tech: return _techType.gasPrice();
    case MacroActs::Upgrade: return _upgradeType.gasPrice(1);
    // The amount held by a GasUntil command does not enter the price.
    case MacroActs::Command:
    case MacroActs::Empty: break;
    }
    return 0;
}

// For units, techs and upgrades the name can be read back by the text constructor, but the
// placement hint is not part of it and would be lost.
std::string MacroAct::getName() const
{
    switch (_type)
    {
    case MacroActs::Unit: return _unitType.getName();
    case MacroActs::Tech: return _techType.getName();
    case MacroActs::Upgrade: return _upgradeType.getName();
    case MacroActs::Command: return _macroCommand.getName();
    case MacroActs::Empty: break;
    }
    AssertReporter::report("false", __FILE__, __LINE__, "bad MacroAct");
    return "error";
}
