/*
 * Turns the JSON configuration into the global Config settings, picks this game's strategy name
 * and registers the strategy records with StrategyManager. readConfiguration loads and parses the
 * text, hands each section to its own reader, and then clamps a few settings to a range. The
 * Strategy section goes further: a configured entry becomes a name by way of a weighted draw and
 * the combos, and openings are expanded item by item into build orders. Chat lines take a separate
 * path later, through a table that ties each variable name to the same Config fields. Most results
 * land in Config rather than in return values, so the order of the reads matters wherever one
 * setting steers another.
 */
#include "ParseUtils.h"

#include "AssertReporter.h"
#include "BuildOrder.h"
#include "Config.h"
#include "JSONTools.h"
#include "MacroAct.h"
#include "StrategyManager.h"
#include "StrategyRecord.h"
#include "TextUtils.h"

#include <BWAPI/Game.h>
#include <BWAPI/Player.h>
#include <BWTA.h>
#include <RandomSource.h>
#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <fstream>
#include <random>
#include <sstream>
#include <type_traits>
#include <variant>
#include <vector>

using namespace BWAPI;
using JSONTools::member;
using JSONTools::text;
using rapidjson::Value;

namespace ParseUtils
{
namespace
{
// A null player yields the name of Races::None, so the matchup text can be built even when there
// is no enemy.
std::string raceName(Player player) { return (player ? player->getRace() : Races::None).getName(); }

// The section when the document has it as an object.
const Value* section(const Value& document, const char* name)
{
    const Value* value = member(document, name);
    return value && value->IsObject() ? value : nullptr;
}

// Shared lookup behind the three readRace functions: fits tests the JSON type and get extracts the
// value. The plain value is tried first and then applies to every race; otherwise the member named
// after our own race is tried. With {"Zerg": 300, "Terran": 200} a Zerg bot gets 300, and a
// Protoss bot gets T(), which is 0.
template <class T, class Fits, class Get>
T readRaceKeyed(const char* key, const Value& section, Fits fits, Get get)
{
    const Value* value = member(section, key);
    if (!value)
    {
        AssertReporter::report("false", __FILE__, __LINE__, "Wrong/missing config entry '%s'", key);
        return T();
    }
    if (fits(*value))
    {
        return get(*value);
    }
    if (const Value* ours = member(*value, raceName(Broodwar->self())); ours && fits(*ours))
    {
        return get(*ours);
    }
    return T();
}

// The same characters as \s in the pattern of splitCountedItem. Unlike std::isspace, the result
// does not depend on the locale and is defined for negative char values.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
// Digits are not item characters, so an entry such as "3 x 4" is not taken as a counted one.
bool isItemChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ' '; }

// The name drawn from a weighted mix; nothing when an element is not an object with a string
// "Strategy", or when no weight is above 0.
std::optional<std::string> drawFromMix(const Value& mix, const std::string& weightKey)
{
    // Each name is kept with the sum of the weights up to and including its own. Weights 30, 0 and
    // 70 give totals 30, 30 and 100, so r from 0 to 29 picks the first name and 30 to 99 the
    // third.
    std::vector<std::pair<std::string, long long>> kept;   // name, running total
    // Wider than int, because several large int weights can add up to more than an int holds.
    long long total = 0;
    for (const Value& element : mix.GetArray())
    {
        const Value* strategy = member(element, "Strategy");
        if (!strategy || !strategy->IsString())
        {
            // A malformed element fails the whole mix, whereas an element that only lacks a usable
            // weight is left out of the draw below.
            return std::nullopt;
        }
        const Value* weight = member(element, weightKey);
        // The weight for this map size wins; an absent or non-integer one falls back to the
        // general "Weight".
        if (!weight || !weight->IsInt())
        {
            weight = member(element, "Weight");
        }
        if (!weight || !weight->IsInt())
        {
            continue;
        }
        total += std::max(0, weight->GetInt());
        kept.emplace_back(text(*strategy), total);
    }
    // The distribution needs a range whose lower end is not above its upper end, so a total of 0,
    // which would ask for 0 to -1, must not get there.
    if (total > 0)
    {
        std::mt19937 generator(RandomSource::seed());
        const long long r = std::uniform_int_distribution<long long>(0, total - 1)(generator);
        for (const auto& [name, runningTotal] : kept)
        {
            // The comparison has to be strict. An element of weight 0 repeats the total before it,
            // so whenever its total exceeds r an earlier element has already been returned.
            if (runningTotal > r)
            {
                return name;
            }
        }
    }
    AssertReporter::report("false", __FILE__, __LINE__, "random strategy fell through");
    return std::nullopt;
}

void readBotInfo(const Value& s)
{
    JSONTools::readString("BotName", s, Config::BotInfo::BotName);
    JSONTools::readString("Authors", s, Config::BotInfo::Authors);
    JSONTools::readBool("PrintInfoOnStart", s, Config::BotInfo::PrintInfoOnStart);
}

void readBWAPI(const Value& s)
{
    JSONTools::readInt("SetLocalSpeed", s, Config::BWAPI::SetLocalSpeed);
    JSONTools::readInt("SetFrameSkip", s, Config::BWAPI::SetFrameSkip);
    JSONTools::readBool("UserInput", s, Config::BWAPI::UserInput);
    JSONTools::readBool("CompleteMapInformation", s, Config::BWAPI::CompleteMapInformation);
}

void readMicro(const Value& s)
{
    // The race-keyed results are assigned whatever happens, so leaving a key out of the section
    // sets the field to false or 0 instead of keeping its earlier value.
    Config::Micro::KiteWithRangedUnits = readRaceBool("KiteWithRangedUnits", s);
    Config::Micro::WorkersDefendRush = readRaceBool("WorkersDefendRush", s);
    Config::Micro::RetreatMeleeUnitShields = readRaceInt("RetreatMeleeUnitShields", s);
    Config::Micro::RetreatMeleeUnitHP = readRaceInt("RetreatMeleeUnitHP", s);
    Config::Micro::RegroupRadius = readRaceInt("RegroupRadius", s);
    Config::Micro::UnitNearEnemyRadius = readRaceInt("UnitNearEnemyRadius", s);
    Config::Micro::ScoutDefenseRadius = readRaceInt("ScoutDefenseRadius", s);

    const Value* kite = member(s, "KiteLongerRangedUnits");
    // Without a list the set of units stays as it is. Entries of a list are added to the set,
    // which is not cleared first.
    if (!kite || !kite->IsArray())
    {
        return;
    }
    for (const Value& entry : kite->GetArray())
    {
        if (!entry.IsString())
        {
            continue;
        }
        const MacroAct act(text(entry));
        if (act.isUnit())
        {
            Config::Micro::KiteLongerRangedUnits.insert(act.getUnitType());
        }
        else
        {
            Broodwar->printf("can't KiteLongerRangedUnits '%s'", entry.GetString());
        }
    }
}

void readMacro(const Value& s)
{
    JSONTools::readInt("ZARNFrameLimit", s, Config::Macro::ZARNFrameLimit);
    JSONTools::readInt("PylonSpacing", s, Config::Macro::PylonSpacing);
    // As in readMicro, an absent race-keyed entry overwrites the setting with 0.
    Config::Macro::ProductionJamFrameLimit = readRaceInt("ProductionJamFrameLimit", s);
    Config::Macro::BuildingSpacing = readRaceInt("BuildingSpacing", s);
    Config::Macro::WorkersPerRefinery = readRaceInt("WorkersPerRefinery", s);
    Config::Macro::WorkersPerPatch = readRaceDouble("WorkersPerPatch", s);
}

void readDebug(const Value& s)
{
    using namespace Config::Debug;
    JSONTools::readString("ErrorLogFilename", s, ErrorLogFilename);
    JSONTools::readBool("LogAssertToErrorFile", s, LogAssertToErrorFile);
    // Each key is paired with the address of the flag it fills. A new drawing switch needs a row
    // here to be read from the file.
    const std::pair<const char*, bool*> flags[] = {
        {"DrawGameInfo", &DrawGameInfo},
        {"DrawBuildOrderSearchInfo", &DrawBuildOrderSearchInfo},
        {"DrawUnitHealthBars", &DrawUnitHealthBars},
        {"DrawResourceInfo", &DrawResourceInfo},
        {"DrawWorkerInfo", &DrawWorkerInfo},
        {"DrawProductionInfo", &DrawProductionInfo},
        {"DrawScoutInfo", &DrawScoutInfo},
        {"DrawSquadInfo", &DrawSquadInfo},
        {"DrawCombatSimInfo", &DrawCombatSimInfo},
        {"DrawBuildingInfo", &DrawBuildingInfo},
        {"DrawModuleTimers", &DrawModuleTimers},
        {"DrawMouseCursorInfo", &DrawMouseCursorInfo},
        {"DrawEnemyUnitInfo", &DrawEnemyUnitInfo},
        {"DrawBWTAInfo", &DrawBWTAInfo},
        {"DrawMapGrid", &DrawMapGrid},
        {"DrawMapDistances", &DrawMapDistances},
        {"DrawBaseInfo", &DrawBaseInfo},
        {"DrawStrategyZoveInfo", &DrawStrategyZoveInfo},
        {"DrawUnitTargetInfo", &DrawUnitTargetInfo},
        {"DrawUnitOrders", &DrawUnitOrders},
        {"DrawReservedBuildingTiles", &DrawReservedBuildingTiles},
        {"DrawZARNStateInfo", &DrawZARNStateInfo},
    };
    for (const auto& [key, flag] : flags)
    {
        JSONTools::readBool(key, s, *flag);
    }
}

// The enemy-specific entry first, when enabled; otherwise the matchup entry, then the race entry.
void chooseConfiguredStrategy(const Value& s, const std::string& matchup, const std::string& weightKey,
                              const Value* combos)
{
    const std::string ourRace = raceName(Broodwar->self());
    const Value* specific = member(s, "EnemySpecificStrategy");
    // UseEnemySpecificStrategy must already hold the file's value at this point, which is why
    // readStrategy reads it before calling this method. The enemy is checked for null because its
    // name is the lookup key.
    if (Config::Strategy::UseEnemySpecificStrategy && specific && specific->IsObject() && Broodwar->enemy())
    {
        if (const Value* entry = member(*specific, Broodwar->enemy()->getName()))
        {
            // Entries for a particular enemy are keyed by our race name instead of "StrategyMix",
            // so one enemy can have a different choice for each race we play.
            if (const auto name = chooseStrategy(*entry, weightKey, ourRace, combos))
            {
                Config::Strategy::ChosenStrategy = *name;
                Config::Strategy::EnemySpecificChosen = true;
            }
        }
    }
    // An enemy entry that yields no name leaves the flag unset, and the choice goes on to the
    // matchup and race entries.
    if (Config::Strategy::EnemySpecificChosen)
    {
        return;
    }
    std::optional<std::string> name;
    if (const Value* entry = member(s, matchup))
    {
        name = chooseStrategy(*entry, weightKey, "StrategyMix", combos);
    }
    // The race entry serves both when the matchup has no entry and when its entry failed to give a
    // name.
    if (!name)
    {
        if (const Value* entry = member(s, ourRace))
        {
            name = chooseStrategy(*entry, weightKey, "StrategyMix", combos);
        }
    }
    // When every source fails, ChosenStrategy keeps the value it had before.
    if (name)
    {
        Config::Strategy::ChosenStrategy = *name;
    }
}

// Expands the opening's entries into single build order items. A strategy without an array of
// items gets an empty order, and a bad entry is skipped without giving up the rest.
BuildOrder readOpening(const std::string& name, Race race, const Value& strategy)
{
    BuildOrder order(race);
    const Value* items = member(strategy, "OpeningBuildOrder");
    if (!items || !items->IsArray())
    {
        return order;
    }
    // Remembers that the cut was reported, so later entries that do not fit stay quiet.
    bool cut = false;
    for (const Value& item : items->GetArray())
    {
        if (!item.IsString())
        {
            AssertReporter::report("false", __FILE__, __LINE__, "Build order item must be a string %s", name.c_str());
            continue;
        }
        // The count and the text are a modifiable copy, since count may be lowered below.
        auto [count, itemText] = splitCountedItem(text(item));
        const MacroAct act(itemText);
        // An item with neither a race nor a command is dropped before it uses up any room.
        if (act.getRace() == Races::None && !act.isCommand())
        {
            continue;
        }
        // The count is compared with the room left instead of being added to the size, which would
        // overflow for a count at the int maximum. With 998 items in the order, "5 x Zerg_Drone"
        // has room for 2, so 2 are added; for later entries the room is 0 and the loop adds
        // nothing.
        const int room = MaxOpeningLength - int(order.size());
        if (count > room)
        {
            if (!cut)
            {
                AssertReporter::report("false", __FILE__, __LINE__, "Build order of %s cut at %d items", name.c_str(),
                                       MaxOpeningLength);
            }
            cut = true;
            count = room;
        }
        for (int i = 0; i < count; ++i)
        {
            order.add(act);
        }
    }
    return order;
}

// Registers one record per member of "Strategies", named by the member's key. A member without a
// race string is reported and skipped, and the remaining ones are still registered.
void readStrategies(const Value& s)
{
    const Value* strategies = member(s, "Strategies");
    if (!strategies || !strategies->IsObject())
    {
        return;
    }
    for (const auto& entry : strategies->GetObject())
    {
        const std::string name = text(entry.name);
        const Value* race = member(entry.value, "Race");
        if (!race || !race->IsString())
        {
            AssertReporter::report("false", __FILE__, __LINE__, "Strategy must have a Race string. Skipping strategy %s",
                                   name.c_str());
            continue;
        }
        // A race text that parseRace does not know is reported there, and the record is registered
        // with Races::None.
        const Race strategyRace = parseRace(text(*race));
        const Value* group = member(entry.value, "OpeningGroup");
        // The group is optional; an absent or non-string one becomes an empty string without a
        // report.
        const std::string openingGroup = group && group->IsString() ? text(*group) : std::string();
        StrategyManager::Instance().registerStrategy(
            name, StrategyRecord(name, strategyRace, openingGroup, readOpening(name, strategyRace, entry.value)));
    }
}

void readStrategy(const Value& s, const std::string& matchup, const std::string& weightKey)
{
    const Value* combos = member(s, "StrategyCombos");
    // Combos that are not an object count as absent, so chosen names are then used unchanged.
    if (combos && !combos->IsObject())
    {
        combos = nullptr;
    }
    Config::Strategy::ScoutHarassEnemy = readRaceBool("ScoutHarassEnemy", s);
    Config::Strategy::SurrenderWhenHopeIsLost = readRaceBool("SurrenderWhenHopeIsLost", s);
    JSONTools::readString("ReadDirectory", s, Config::Strategy::ReadDirectory);
    JSONTools::readString("WriteDirectory", s, Config::Strategy::WriteDirectory);
    JSONTools::readBool("UseEnemySpecificStrategy", s, Config::Strategy::UseEnemySpecificStrategy);
    // This must come after UseEnemySpecificStrategy is read. It may come before readStrategies
    // because the choice works on names alone and does not look at the registered records.
    chooseConfiguredStrategy(s, matchup, weightKey, combos);
    readStrategies(s);
}
}

namespace
{
// Whole-number settings whose values outside a range would break the bot: a map grid cell smaller
// than a tile clears millions of cells a frame, one larger than any map leaves the grid without
// cells, and frame limits near the int maximum overflow where frames are added to them ("never"
// would become "at once"). A million frames is far longer than any game, so the top of the range
// still means "never".
struct SettingRange
{
    const char* key;
    // Points at the live Config field, so a correction takes effect in place.
    int* setting;
    // Both bounds are allowed values.
    int lowest, highest;
};
const std::array<SettingRange, 3> SettingRanges{{
    {"ZARNFrameLimit", &Config::Macro::ZARNFrameLimit, 0, 1000000},
    {"ProductionJamFrameLimit", &Config::Macro::ProductionJamFrameLimit, 0, 1000000},
    {"MapGridSize", &Config::Tools::MapGridSize, 32, 8192},
}};

// Pulls each listed setting to the nearest bound and reports the change; a MapGridSize of 16
// becomes 32. None of these settings appears in ChatVariables, so one pass after reading the file
// is enough. A setting listed in both tables would need a check after "/set" as well.
void keepSettingsInRange()
{
    for (const SettingRange& range : SettingRanges)
    {
        // Copied before the clamp so that the report can show both the refused value and the one
        // used instead.
        const int value = *range.setting;
        if (value < range.lowest || value > range.highest)
        {
            *range.setting = std::clamp(value, range.lowest, range.highest);
            AssertReporter::report("false", __FILE__, __LINE__, "%s must be from %d to %d, not %d: %d is used",
                                   range.key, range.lowest, range.highest, value, *range.setting);
        }
    }
}
}

// The number of start locations comes from BWTA, so its map data has to be available before this
// call.
void readConfiguration() { readConfiguration(int(BWTA::getStartLocations().size())); }

void readConfiguration(int mapSize)
{
    const std::string ourRace = raceName(Broodwar->self());
    const std::string enemyRace = raceName(Broodwar->enemy());
    // The key is made of the first letters of both races, so Zerg against Terran looks up "ZvT".
    const std::string matchup = ourRace.substr(0, 1) + "v" + enemyRace.substr(0, 1);

    if (mapSize < 2 || mapSize > 8)
    {
        AssertReporter::report("mapSize >= 2 && mapSize <= 8", __FILE__, __LINE__, "bad map size");
    }
    const std::string weightKey = "Weight" + std::to_string(mapSize);

    const std::string fileText = readConfigFileText();
    // An empty file is treated like one that could not be opened: neither flag of
    // Config::ConfigFile is set and no setting changes.
    if (fileText.empty())
    {
        return;
    }
    // Set before parsing, so a file that exists but holds invalid JSON ends with FileWasFound true
    // and FileWasParsed not set by this call.
    Config::ConfigFile::FileWasFound = true;

    // The iterative parser keeps deeply nested input off the call stack.
    rapidjson::Document document;
    document.Parse<rapidjson::kParseIterativeFlag>(fileText.data(), fileText.size());
    if (document.HasParseError() || !document.IsObject())
    {
        return;
    }

    // Each section is optional; the settings of an absent one are not touched, not even the
    // race-keyed ones that an existing section would reset.
    if (const Value* s = section(document, "Bot Info")) readBotInfo(*s);
    if (const Value* s = section(document, "BWAPI")) readBWAPI(*s);
    if (const Value* s = section(document, "Micro")) readMicro(*s);
    if (const Value* s = section(document, "Macro")) readMacro(*s);
    if (const Value* s = section(document, "Debug")) readDebug(*s);
    if (const Value* s = section(document, "Modules")) JSONTools::readBool("UseStrategyIO", *s, Config::Modules::UseStrategyIO);
    if (const Value* s = section(document, "Tools")) JSONTools::readInt("MapGridSize", *s, Config::Tools::MapGridSize);
    if (const Value* s = section(document, "Strategy")) readStrategy(*s, matchup, weightKey);
    // Has to follow the sections, because it checks values that the "Macro" and "Tools" sections
    // may have just written.
    keepSettingsInRange();

    // Means that the text was a JSON object and its sections were gone through, not that each
    // section was there or that a strategy was chosen.
    Config::ConfigFile::FileWasParsed = true;
}

std::string readConfigFileText()
{
    const std::string& location = Config::ConfigFile::ConfigFileLocation;
    std::ifstream in(location);
    if (!in)
    {
        Broodwar->printf("Could not open file: %s", location.c_str());
        return {};
    }
    std::ostringstream content;
    // Copies the whole stream buffer at once. An empty file yields an empty string just like a
    // failed open, but without the game message.
    content << in.rdbuf();
    return content.str();
}

bool readRaceBool(const char* key, const Value& section)
{
    return readRaceKeyed<bool>(key, section, [](const Value& v) { return v.IsBool(); },
                               [](const Value& v) { return v.GetBool(); });
}

int readRaceInt(const char* key, const Value& section)
{
    // Only whole numbers within the int range fit. JSON such as 2.0 or 3000000000 does not, and
    // gives 0.
    return readRaceKeyed<int>(key, section, [](const Value& v) { return v.IsInt(); },
                              [](const Value& v) { return v.GetInt(); });
}

double readRaceDouble(const char* key, const Value& section)
{
    // An integer is that number too ("WorkersPerPatch": 3 is 3.0).
    return readRaceKeyed<double>(key, section, [](const Value& v) { return v.IsNumber(); },
                                 [](const Value& v) { return v.GetDouble(); });
}

Race parseRace(const std::string& raceText)
{
    if (raceText == "Protoss") return Races::Protoss;
    if (raceText == "Terran") return Races::Terran;
    if (raceText == "Zerg") return Races::Zerg;
    if (raceText == "Random") return Races::Random;
    AssertReporter::report("false", __FILE__, __LINE__, "Race not found: %s", raceText.c_str());
    return Races::None;
}

// Gets a name from the value itself, from the string under mixKey or from a draw, then lets
// resolveStrategyCombo translate it. The two methods call each other, with depth counting how many
// combo objects have been entered so far.
std::optional<std::string> chooseStrategy(const Value& value, const std::string& weightKey, const std::string& mixKey,
                                          const Value* combos, int depth)
{
    std::optional<std::string> name;
    if (value.IsString())
    {
        name = text(value);
    }
    else
    {
        const Value* mix = member(value, mixKey);
        if (mix && mix->IsString())
        {
            name = text(*mix);
        }
        else if (mix && mix->IsArray())
        {
            name = drawFromMix(*mix, weightKey);
        }
    }
    // A failed choice has no name to look up, so it is returned as nothing, as is any name when
    // there are no combos.
    if (name && combos)
    {
        return resolveStrategyCombo(*name, weightKey, mixKey, *combos, depth);
    }
    return name;
}

// Looks the name up once and acts on the type of its entry. An object is handed back to
// chooseStrategy with the same keys, so a mix inside a combo is weighted for the map size too.
std::optional<std::string> resolveStrategyCombo(const std::string& name, const std::string& weightKey,
                                                const std::string& mixKey, const Value& combos, int depth)
{
    const Value* combo = member(combos, name);
    if (!combo)
    {
        return name;
    }
    if (combo->IsString())
    {
        // The replacement is final and is not looked up again: with {"A": "B", "B": "C"}, the name
        // A becomes B and not C.
        return text(*combo);
    }
    if (combo->IsObject())
    {
        // Stops combos that lead back to themselves. With "A" defined as {"StrategyMix": "A"},
        // each round looks up A again one level deeper, until depth 32 is reported and the choice
        // fails.
        if (depth >= MaxComboDepth)
        {
            AssertReporter::report("depth < MaxComboDepth", __FILE__, __LINE__, "StrategyCombo %s nests too deep",
                                   name.c_str());
            return std::nullopt;
        }
        // The only place where the depth grows, so every pass through a combo object must go by
        // here for the limit to hold.
        return chooseStrategy(*combo, weightKey, mixKey, &combos, depth + 1);
    }
    Broodwar->printf("StrategyCombo %s is not valid", name.c_str());
    return std::nullopt;
}

// Walks the entry once with the index i: digits, blanks, x, blanks, item. In "12 x Zerg_Drone" the
// digits end at 2, the x is at 3, the second run of blanks starts at 4 and the item at 5, giving
// (12, "Zerg_Drone"). As soon as the form does not match, the untouched entry is returned with a
// count of 1.
std::pair<int, std::string> splitCountedItem(const std::string& entry)
{
    // By hand rather than with <regex> (see MacroAct): "([0-9]+)\s+[xX]\s+([a-zA-Z_ ]+)", whole entry.
    const std::pair<int, std::string> whole{1, entry};
    std::size_t i = 0;
    long long count = 0;
    while (i < entry.size() && entry[i] >= '0' && entry[i] <= '9')
    {
        // Clamped at every digit and not just at the end, so even a very long run of digits cannot
        // overflow the long long.
        count = std::min<long long>(count * 10 + (entry[i] - '0'), INT_MAX);
        ++i;
    }
    const std::size_t digitsEnd = i;
    while (i < entry.size() && isSpace(entry[i]))
    {
        ++i;
    }
    // Requires at least one digit, at least one blank and then the x. "3x Zerg_Drone" and "x
    // Zerg_Drone" therefore stay whole. The end test must precede the read of entry[i].
    if (digitsEnd == 0 || i == digitsEnd || i == entry.size() || (entry[i] != 'x' && entry[i] != 'X'))
    {
        return whole;
    }
    // Steps over the x and marks where the second run of blanks begins, so that its length can be
    // checked.
    const std::size_t blanksStart = ++i;
    while (i < entry.size() && isSpace(entry[i]))
    {
        ++i;
    }
    if (i == blanksStart)
    {
        return whole;
    }
    std::string item = entry.substr(i);
    if (item.empty())
    {
        // The pattern's last group can take back the final blank of the run, if at least one
        // white-space character is left before it.
        if (i - blanksStart < 2 || entry.back() != ' ')
        {
            return whole;
        }
        // Reached by an entry like "3 x" followed by two blanks: the first blank separates and the
        // second becomes the item. With only one blank the entry stays whole.
        item = " ";
    }
    // Blanks inside or after the item are accepted and kept, while a tab, a digit or other
    // punctuation makes the entire entry uncounted.
    if (!std::all_of(item.begin(), item.end(), isItemChar))
    {
        return whole;
    }
    // The cast loses nothing, because the count was held to the int maximum while it was read.
    return {int(count), item};
}

namespace
{
// One variable of "/set": the setting it writes, and what the host is told after the write.
struct ChatVariable
{
    // Compared exactly and written in lower case, so a variable typed with capitals is not found.
    const char* name;
    // The pointer's type decides how the typed word is converted in writeChatValue.
    std::variant<int*, bool*, std::string*> setting;
    // Null for settings that only the bot itself uses.
    void (*tellHost)();
};

// In the order the names are tried. A flag set to false leaves an enabled host flag as it is.
const std::array<ChatVariable, 27> ChatVariables{{
    {"setlocalspeed", &Config::BWAPI::SetLocalSpeed, [] { Broodwar->setLocalSpeed(Config::BWAPI::SetLocalSpeed); }},
    {"setframeskip", &Config::BWAPI::SetFrameSkip, [] { Broodwar->setFrameSkip(Config::BWAPI::SetFrameSkip); }},
    {"userinput", &Config::BWAPI::UserInput,
     [] { if (Config::BWAPI::UserInput) Broodwar->enableFlag(Flag::UserInput); }},
    {"completemapinformation", &Config::BWAPI::CompleteMapInformation,
     [] { if (Config::BWAPI::CompleteMapInformation) Broodwar->enableFlag(Flag::CompleteMapInformation); }},
    {"workersdefendrush", &Config::Micro::WorkersDefendRush, nullptr},
    {"regroupradius", &Config::Micro::RegroupRadius, nullptr},
    {"unitnearenemyradius", &Config::Micro::UnitNearEnemyRadius, nullptr},
    {"buildingspacing", &Config::Macro::BuildingSpacing, nullptr},
    {"pylonspacing", &Config::Macro::PylonSpacing, nullptr},
    {"errorlogfilename", &Config::Debug::ErrorLogFilename, nullptr},
    {"drawbuildordersearchinfo", &Config::Debug::DrawBuildOrderSearchInfo, nullptr},
    {"drawunithealthbars", &Config::Debug::DrawUnitHealthBars, nullptr},
    {"drawproductioninfo", &Config::Debug::DrawProductionInfo, nullptr},
    {"drawenemyunitinfo", &Config::Debug::DrawEnemyUnitInfo, nullptr},
    {"drawmoduletimers", &Config::Debug::DrawModuleTimers, nullptr},
    {"drawresourceinfo", &Config::Debug::DrawResourceInfo, nullptr},
    {"drawcombatsiminfo", &Config::Debug::DrawCombatSimInfo, nullptr},
    {"drawunittargetinfo", &Config::Debug::DrawUnitTargetInfo, nullptr},
    {"drawbwtainfo", &Config::Debug::DrawBWTAInfo, nullptr},
    {"drawmapgrid", &Config::Debug::DrawMapGrid, nullptr},
    {"drawmapdistances", &Config::Debug::DrawMapDistances, nullptr},
    {"drawsquadinfo", &Config::Debug::DrawSquadInfo, nullptr},
    {"drawworkerinfo", &Config::Debug::DrawWorkerInfo, nullptr},
    {"drawmousecursorinfo", &Config::Debug::DrawMouseCursorInfo, nullptr},
    {"drawbuildinginfo", &Config::Debug::DrawBuildingInfo, nullptr},
    {"drawreservedbuildingtiles", &Config::Debug::DrawReservedBuildingTiles, nullptr},
    {"usestrategyio", &Config::Modules::UseStrategyIO, nullptr},
}};

// Command, variable and value: the first three words, empty when the text has fewer.
std::array<std::string, 3> chatWords(const std::string& text)
{
    // The words start out empty, and an extraction that finds nothing more leaves them so: "/set"
    // alone gives the command and two empty strings.
    std::array<std::string, 3> words;
    std::istringstream in(text);
    for (std::string& word : words)
    {
        in >> word;
    }
    return words;
}

// Writes the converted value; false when the value was refused. An empty text is refused because
// the only text setting is the error log's file name, and a log named "" fails without a word.
bool writeChatValue(const ChatVariable& variable, const std::string& value)
{
    // The branch is selected at compile time for each pointer type, so each assignment is compiled
    // only for the setting type it suits.
    return std::visit(
        [&](auto* setting) {
            using Setting = std::remove_pointer_t<decltype(setting)>;
            if constexpr (std::is_same_v<Setting, int>)
            {
                *setting = TextUtils::ToInt(value);
            }
            else if constexpr (std::is_same_v<Setting, bool>)
            {
                *setting = parseBool(value);
            }
            else
            {
                if (value.empty())
                {
                    AssertReporter::report("false", __FILE__, __LINE__, "Missing value for /set: %s", variable.name);
                    // Returning false also keeps handleChatCommand from calling tellHost.
                    return false;
                }
                *setting = value;
            }
            return true;
        },
        variable.setting);
}
}

bool parseBool(const std::string& text)
{
    std::string lower = text;
    // The characters pass through unsigned char because std::tolower is undefined for negative
    // values other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (lower == "true")
    {
        return true;
    }
    if (lower != "false")
    {
        // Reports the text as typed rather than the lowered copy, then falls through to false.
        // "/set drawmapgrid on" is thus reported and switches the flag off.
        AssertReporter::report("false", __FILE__, __LINE__, "Unknown bool from string: %s", text.c_str());
    }
    return false;
}

// Splits the line, finds the variable's row and writes through it. Both lookups that can fail
// return before anything is written.
void handleChatCommand(const std::string& text)
{
    const auto [command, variable, value] = chatWords(text);
    if (command != "/set")
    {
        AssertReporter::report("false", __FILE__, __LINE__, "Unknown command: %s", command.c_str());
        return;
    }
    const auto it = std::find_if(ChatVariables.begin(), ChatVariables.end(),
                                 [&](const ChatVariable& v) { return variable == v.name; });
    if (it == ChatVariables.end())
    {
        AssertReporter::report("false", __FILE__, __LINE__, "Unknown variable name for /set: %s", variable.c_str());
        return;
    }
    // The write must come first, since the tellHost functions take no argument and read the new
    // value back from Config.
    if (writeChatValue(*it, value) && it->tellHost)
    {
        it->tellHost();
    }
}
}
