#pragma once
// The configuration file: its sections overwrite the settings (Config), its "Strategy" section
// chooses this game's strategy and defines the strategy records that StrategyManager keeps. The
// "/set" chat command changes some of the same settings while a game runs.
//
// Choices of this reader where the file could make it misbehave:
// - A file whose text is not a JSON object ("[]", "42") counts as not parsed, like invalid JSON.
// - The weight key is "Weight" and the number of start locations in decimal ("Weight4"; a map
//   outside 2 to 8 is reported and still gets its key, such as "Weight12").
// - Mix weights below 0 count as 0; a mix whose weights add up to 0 fails with "random strategy
//   fell through".
// - "StrategyCombos" objects that lead to further objects are followed at most MaxComboDepth
//   times, so a cycle fails the choice with a report instead of recursing without end.
// - An opening holds at most MaxOpeningLength items; a counted entry beyond that is cut with one
//   report per strategy. The count itself saturates at the int maximum.
// - A counted entry also takes a capital X ("2 X Pylon"), as items are read without regard to case.
#include <BWAPI/Race.h>
#include <rapidjson/document.h>

#include <optional>
#include <string>
#include <utility>

namespace ParseUtils
{
constexpr int MaxOpeningLength = 1000;
constexpr int MaxComboDepth = 32;

// Reads the file at Config::ConfigFile::ConfigFileLocation, with the number of start locations of
// the terrain analysis.
void readConfiguration();
// The same for a map with this many start locations.
void readConfiguration(int mapSize);

// The file's whole text; empty (after a game message when it cannot be opened) otherwise.
std::string readConfigFileText();

// Keys that may hold a plain value or an object keyed by race name. An absent key is reported and
// gives false, 0 or 0.0; a value of the wrong type (an object without our race's value of the right
// type included) gives the same without a report. A double takes any JSON number ("3" is 3.0).
bool readRaceBool(const char* key, const rapidjson::Value& section);
int readRaceInt(const char* key, const rapidjson::Value& section);
double readRaceDouble(const char* key, const rapidjson::Value& section);

// "Protoss", "Terran", "Zerg" and "Random", exactly; anything else is reported and gives None.
BWAPI::Race parseRace(const std::string& text);

// A strategy name from a strategy value: a name, or an object whose member under the mix key is a
// name or a weighted mix, each passed through the combos when there are any. Nothing on failure.
std::optional<std::string> chooseStrategy(const rapidjson::Value& value, const std::string& weightKey,
                                          const std::string& mixKey, const rapidjson::Value* combos, int depth = 0);
// The name as the combos turn it: unchanged when they do not name it, another name for a string,
// a further choice for an object; nothing (after a game message) for any other value.
std::optional<std::string> resolveStrategyCombo(const std::string& name, const std::string& weightKey,
                                                const std::string& mixKey, const rapidjson::Value& combos,
                                                int depth = 0);

// "true" or "false" without regard to case; any other word is reported (as typed) and gives false.
bool parseBool(const std::string& text);

// A line typed in the chat, "/set <variable> <value>": writes one of the settings that may change
// while the game runs, and hands the speed, the frame skip and the host flags to the host. Words
// after the value are ignored; any other command, an unknown variable and an empty text value are
// reported, and the settings are left as they were.
void handleChatCommand(const std::string& text);

// An opening entry as count and item text: "3 x Zerg_Drone" is (3, "Zerg_Drone"); an entry that
// is not wholly digits, blanks, x, blanks and letters, underscores and blanks is (1, entry).
std::pair<int, std::string> splitCountedItem(const std::string& entry);
}
