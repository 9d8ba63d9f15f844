// The configuration reader: its readers, the sections, the strategy choice and the strategy records.
#include "BotScenario.h"
#include "ConfigFile.h"
#include "JSONTools.h"
#include "ParseUtils.h"
#include "StrategyManager.h"

#include <gtest/gtest.h>

#include <map>

using namespace BWAPI;

namespace
{
// We play Zerg against a Protoss opponent called "Some Bot". The expectations rest on that:
// race-keyed values come from the "Zerg" member, the matchup key is "ZvP", and enemy-specific
// entries are looked up under that name.
struct ConfigurationReaderTest : ::testing::Test
{
    BotScenario game{Races::Zerg, Races::Protoss, "Some Bot"};
    ConfigFile file;

    // Reads the file with this text on a map with this many start locations.
    void read(const std::string& text, int mapSize = 2)
    {
        // Messages are cleared just before the read, so later checks see the reports of this read
        // alone. Settings are not reset here: a second read in the same test starts from what the
        // first one left.
        file.write(text);
        game.clearMessages();
        ParseUtils::readConfiguration(mapSize);
    }
    static rapidjson::Document parse(const std::string& text)
    {
        rapidjson::Document document;
        document.Parse(text.c_str());
        // ASSERT cannot be used in a function that returns a value, so a bad text is recorded as a
        // failure and the test goes on.
        EXPECT_FALSE(document.HasParseError()) << text;
        return document;
    }
    // The chosen name of a strategy section, read afresh.
    std::string choose(const std::string& strategySection, int mapSize = 2)
    {
        // The marker shows whether the reader made a choice at all: it survives when no entry of
        // the section gives a usable name.
        Config::Strategy::ChosenStrategy = "unchanged";
        read(R"({"Strategy": )" + strategySection + "}", mapSize);
        return Config::Strategy::ChosenStrategy;
    }
};
}

TEST_F(ConfigurationReaderTest, plain_readers_by_key_and_type)
{
    const auto section = parse(R"({"b": true, "i": 7, "s": "text", "big": 3000000000, "f": 1.5, "n": null,
                                   "e": "", "o": {}, "a": [1]})");
    // One row type serves the three loops. Each loop compares the column of its own type, and the
    // other columns are filler.
    struct Case
    {
        const char* key;
        bool boolean; int integer; const char* string;   // the settings after reading, from true, 5, "old"
        const char* report;                               // "" for none
    };
    // A bool of the wrong type does not keep its old value: "i" holds 7, so the setting goes from
    // true to false and a report is made. A missing key leaves true and stays silent.
    const Case boolCases[] = {
        {"b", true, 0, "", ""},
        {"missing", true, 0, "", ""},
        {"i", false, 0, "", "i should be a bool"},
        {"n", false, 0, "", "n should be a bool"},
        {"o", false, 0, "", "o should be a bool"},
    };
    for (const Case& c : boolCases)
    {
        game.clearMessages();
        bool setting = true;
        JSONTools::readBool(c.key, section, setting);
        EXPECT_EQ(setting, c.boolean) << c.key;
        // The first character of the report tells whether one is expected, since "" starts with
        // the terminating zero.
        EXPECT_EQ(game.reportCount(), *c.report ? 1 : 0) << c.key;
        if (*c.report)
        {
            EXPECT_TRUE(game.reported(c.report)) << c.key;
        }
    }
    // Unlike a bool, an int of the wrong type keeps its old value. 3000000000 is above 2147483647
    // and 1.5 has a fraction, so both are refused and 5 stays, with no wrapping or rounding.
    const Case intCases[] = {
        {"i", false, 7, "", ""},
        {"missing", false, 5, "", ""},
        {"big", false, 5, "", "big should be an int"},
        {"f", false, 5, "", "f should be an int"},
        {"s", false, 5, "", "s should be an int"},
        {"b", false, 5, "", "b should be an int"},
    };
    for (const Case& c : intCases)
    {
        game.clearMessages();
        int setting = 5;
        JSONTools::readInt(c.key, section, setting);
        EXPECT_EQ(setting, c.integer) << c.key;
        EXPECT_EQ(game.reportCount(), *c.report ? 1 : 0) << c.key;
        if (*c.report)
        {
            EXPECT_TRUE(game.reported(c.report)) << c.key;
        }
    }
    // A present but empty string is a value and replaces "old". A missing key or a wrong type
    // leaves "old" in place.
    const Case stringCases[] = {
        {"s", false, 0, "text", ""},
        {"e", false, 0, "", ""},
        {"missing", false, 0, "old", ""},
        {"i", false, 0, "old", "i should be a string"},
        {"a", false, 0, "old", "a should be a string"},
    };
    for (const Case& c : stringCases)
    {
        game.clearMessages();
        std::string setting = "old";
        JSONTools::readString(c.key, section, setting);
        EXPECT_EQ(setting, c.string) << c.key;
        EXPECT_EQ(game.reportCount(), *c.report ? 1 : 0) << c.key;
        if (*c.report)
        {
            EXPECT_TRUE(game.reported(c.report)) << c.key;
        }
    }
}

TEST_F(ConfigurationReaderTest, race_keyed_readers_take_a_value_or_our_race_member)
{
    // We play Zerg.
    const auto section = parse(R"({
        "plain": 3, "plainDouble": 2.5, "exponent": 3e0, "flag": true,
        "mine": {"Zerg": 4, "Protoss": 9}, "mineDouble": {"Zerg": 2.5, "Protoss": 3.0},
        "others": {"Protoss": 9}, "wrongInside": {"Zerg": "4"}, "integerInside": {"Zerg": 3},
        "text": "4", "list": [4], "fraction": 3.0, "mineFlag": {"Zerg": false, "Terran": true},
        "mineFlagWrong": {"Zerg": 1}})");
    struct Case { const char* key; int integer; double real; bool flag; bool reported; };
    // A result of 0 or false stands for no usable value, and only a missing key is reported. The
    // int reader goes by how the number is written: 3.0 and 3e0 are doubles in JSON and give 0,
    // while the double reader takes a plain 3 as 3.0. Inside an object only our own race counts,
    // so "others" with Protoss 9 gives 0, and the string "4" under Zerg gives 0 without a report.
    const Case cases[] = {
        {"plain", 3, 3.0, false, false},
        {"plainDouble", 0, 2.5, false, false},
        {"exponent", 0, 3.0, false, false},
        {"fraction", 0, 3.0, false, false},
        {"flag", 0, 0.0, true, false},
        {"mine", 4, 4.0, false, false},
        {"mineDouble", 0, 2.5, false, false},
        {"others", 0, 0.0, false, false},
        {"wrongInside", 0, 0.0, false, false},
        {"integerInside", 3, 3.0, false, false},
        {"text", 0, 0.0, false, false},
        {"list", 0, 0.0, false, false},
        {"mineFlag", 0, 0.0, false, false},
        {"mineFlagWrong", 1, 1.0, false, false},
        {"missing", 0, 0.0, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        game.clearMessages();
        EXPECT_EQ(ParseUtils::readRaceInt(c.key, section), c.integer);
        EXPECT_EQ(ParseUtils::readRaceDouble(c.key, section), c.real);
        EXPECT_EQ(ParseUtils::readRaceBool(c.key, section), c.flag);
        // Three readers run on the same key and each reports it missing, hence 3.
        EXPECT_EQ(game.reportCount(), c.reported ? 3 : 0);
        if (c.reported)
        {
            EXPECT_TRUE(game.reported("Wrong/missing config entry 'missing'"));
        }
    }
    const auto terranFlag = parse(R"({"k": {"Zerg": false, "Terran": true}})");
    EXPECT_FALSE(ParseUtils::readRaceBool("k", terranFlag));
}

// The words are case-sensitive, and "None" is refused although it is also the name of the value
// returned for an unknown word.
TEST_F(ConfigurationReaderTest, parse_race_knows_four_words_exactly)
{
    EXPECT_EQ(ParseUtils::parseRace("Protoss"), Races::Protoss);
    EXPECT_EQ(ParseUtils::parseRace("Terran"), Races::Terran);
    EXPECT_EQ(ParseUtils::parseRace("Zerg"), Races::Zerg);
    EXPECT_EQ(ParseUtils::parseRace("Random"), Races::Random);
    // This count must come before the failing words, because messages are not cleared within this
    // test.
    EXPECT_EQ(game.reportCount(), 0);
    EXPECT_EQ(ParseUtils::parseRace("zerg"), Races::None);
    EXPECT_TRUE(game.reported("Race not found: zerg"));
    EXPECT_EQ(ParseUtils::parseRace("None"), Races::None);
    EXPECT_TRUE(game.reported("Race not found: None"));
}

// An entry splits when it is digits, blanks, an x in either case, one blank and then an item.
// Otherwise the whole text comes back unchanged with a count of 1.
TEST_F(ConfigurationReaderTest, counted_entries_split_only_when_the_whole_entry_matches)
{
    struct Case { const char* entry; int count; const char* item; };
    // The item may hold letters, underscores and blanks but no digit or @, so "3 x U_238_Shells"
    // and "3 x Zerg_Hatchery @ natural" stay whole. Blanks are needed on both sides of the x, and
    // nothing may stand before the digits. In "3 x  " the first blank after the x separates and
    // the second is the item, while "3 x " has nothing left for an item. A count of 0 is kept, and
    // one too large for an int becomes 2147483647.
    const Case cases[] = {
        {"3 x Zerg_Drone", 3, "Zerg_Drone"},
        {"12   x   zerg drone", 12, "zerg drone"},
        {"2\tx\tPylon", 2, "Pylon"},
        {"2 X Pylon", 2, "Pylon"},
        {"0 x Zerg_Drone", 0, "Zerg_Drone"},
        {"99999999999 x Zerg_Drone", 2147483647, "Zerg_Drone"},
        {"3 x Zerg_Hatchery @ natural", 1, "3 x Zerg_Hatchery @ natural"},
        {"3x Zerg_Drone", 1, "3x Zerg_Drone"},
        {"3 xZerg_Drone", 1, "3 xZerg_Drone"},
        {"3 x U_238_Shells", 1, "3 x U_238_Shells"},
        {"-3 x Zerg_Drone", 1, "-3 x Zerg_Drone"},
        {" 3 x Zerg_Drone", 1, " 3 x Zerg_Drone"},
        {"3 x Zerg_Drone ", 3, "Zerg_Drone "},
        {"3 x ", 1, "3 x "},
        {"3 x  ", 3, " "},
        {"3 x", 1, "3 x"},
        {"x Zerg_Drone", 1, "x Zerg_Drone"},
        {"", 1, ""},
    };
    for (const Case& c : cases)
    {
        const auto [count, item] = ParseUtils::splitCountedItem(c.entry);
        EXPECT_EQ(count, c.count) << '"' << c.entry << '"';
        EXPECT_EQ(item, c.item) << '"' << c.entry << '"';
    }
}

TEST_F(ConfigurationReaderTest, sections_overwrite_their_settings_and_absent_ones_keep_the_defaults)
{
    // ProductionJamFrameLimit is given per race here and the other Macro settings as plain
    // numbers. The unknown section repeats the key BotName, which must not reach the setting.
    read(R"({
        "Bot Info": {"BotName": "Other", "Authors": "Someone", "PrintInfoOnStart": true},
        "BWAPI": {"SetLocalSpeed": 0, "SetFrameSkip": 2, "UserInput": false, "CompleteMapInformation": true},
        "Macro": {"ZARNFrameLimit": 80, "PylonSpacing": 2, "ProductionJamFrameLimit": {"Zerg": 500},
                  "BuildingSpacing": 2, "WorkersPerRefinery": 2, "WorkersPerPatch": 3},
        "Debug": {"ErrorLogFilename": "log.txt", "DrawMapGrid": true, "DrawGameInfo": false, "DrawZARNStateInfo": true},
        "Modules": {"UseStrategyIO": true},
        "Tools": {"MapGridSize": 160},
        "Unknown Section": {"BotName": "Never"}
    })");
    EXPECT_TRUE(Config::ConfigFile::FileWasFound);
    EXPECT_TRUE(Config::ConfigFile::FileWasParsed);
    EXPECT_EQ(Config::BotInfo::BotName, "Other");
    EXPECT_EQ(Config::BotInfo::Authors, "Someone");
    EXPECT_TRUE(Config::BotInfo::PrintInfoOnStart);
    EXPECT_EQ(Config::BWAPI::SetLocalSpeed, 0);
    EXPECT_EQ(Config::BWAPI::SetFrameSkip, 2);
    EXPECT_FALSE(Config::BWAPI::UserInput);
    EXPECT_TRUE(Config::BWAPI::CompleteMapInformation);
    EXPECT_EQ(Config::Macro::ZARNFrameLimit, 80);
    EXPECT_EQ(Config::Macro::PylonSpacing, 2);
    EXPECT_EQ(Config::Macro::ProductionJamFrameLimit, 500);
    EXPECT_EQ(Config::Macro::BuildingSpacing, 2);
    EXPECT_EQ(Config::Macro::WorkersPerRefinery, 2);
    EXPECT_EQ(Config::Macro::WorkersPerPatch, 3.0);   // an integer is that number
    EXPECT_EQ(Config::Debug::ErrorLogFilename, "log.txt");
    EXPECT_TRUE(Config::Debug::DrawMapGrid);
    EXPECT_FALSE(Config::Debug::DrawGameInfo);
    EXPECT_TRUE(Config::Debug::DrawZARNStateInfo);
    EXPECT_TRUE(Config::Debug::DrawProductionInfo);   // absent: default
    EXPECT_TRUE(Config::Modules::UseStrategyIO);
    EXPECT_EQ(Config::Tools::MapGridSize, 160);
    // No Micro and no Strategy section: every setting there keeps its default.
    EXPECT_EQ(Config::Micro::RegroupRadius, 300);
    EXPECT_TRUE(Config::Micro::KiteWithRangedUnits);
    EXPECT_TRUE(Config::Strategy::ScoutHarassEnemy);
    EXPECT_EQ(Config::Strategy::ChosenStrategy, "9PoolSpeed");
    // Sections that are absent are passed over without a report, unlike race-keyed settings
    // missing from a section that is present.
    EXPECT_EQ(game.reportCount(), 0);
}

TEST_F(ConfigurationReaderTest, a_present_section_zeroes_its_missing_race_keyed_settings)
{
    // The race-keyed readers return 0 or false for a missing key, and that result is stored. A
    // section that leaves such a setting out therefore loses the default.
    read(R"({"Micro": {"KiteWithRangedUnits": true, "RegroupRadius": 200}})");
    EXPECT_TRUE(Config::Micro::KiteWithRangedUnits);
    EXPECT_EQ(Config::Micro::RegroupRadius, 200);
    EXPECT_FALSE(Config::Micro::WorkersDefendRush);
    EXPECT_EQ(Config::Micro::UnitNearEnemyRadius, 0);
    EXPECT_EQ(Config::Micro::ScoutDefenseRadius, 0);
    EXPECT_TRUE(game.reported("Wrong/missing config entry 'ScoutDefenseRadius'"));
    // Two settings are given, and the five missing race-keyed ones are reported once each.
    EXPECT_EQ(game.reportCount(), 5);

    // The 200 from the first read does not survive either: the key is now missing, so the radius
    // becomes 0 and not 200 or the default 300.
    read(R"({"Micro": {"KiteWithRangedUnits": true}})");
    EXPECT_EQ(Config::Micro::RegroupRadius, 0);
}

TEST_F(ConfigurationReaderTest, kite_longer_ranged_units_takes_unit_items_only)
{
    // Names are accepted with or without the race in front. The number 5 adds no unit, and the
    // second Mutalisk disappears in the set. Stim_Packs is a known item but not a unit, so it is
    // refused at this step, while "bogus" also fails the name lookup before it and leaves two
    // messages.
    read(R"({"Micro": {"KiteLongerRangedUnits": ["Mutalisk", "Terran_Vulture", 5, "Stim_Packs", "bogus", "Mutalisk"]}})");
    EXPECT_EQ(Config::Micro::KiteLongerRangedUnits,
              (std::set<UnitType>{UnitTypes::Zerg_Mutalisk, UnitTypes::Terran_Vulture}));
    EXPECT_TRUE(game.said("can't KiteLongerRangedUnits 'Stim_Packs'"));
    EXPECT_TRUE(game.said("can't KiteLongerRangedUnits 'bogus'"));
    EXPECT_TRUE(game.reported("Could not find MacroAct with name: bogus"));
}

TEST_F(ConfigurationReaderTest, a_missing_empty_or_broken_file_changes_no_setting)
{
    // The reader is called directly here, because read() would write the fixture's file.
    Config::ConfigFile::ConfigFileLocation = (std::filesystem::path(::testing::TempDir()) / "no-such-file.json").string();
    ParseUtils::readConfiguration(2);
    EXPECT_FALSE(Config::ConfigFile::FileWasFound);
    EXPECT_FALSE(Config::ConfigFile::FileWasParsed);
    EXPECT_TRUE(game.said("Could not open file: " + Config::ConfigFile::ConfigFileLocation));

    // The reader must be pointed back at the fixture's file, or the reads below would still look
    // for the missing one.
    Config::ConfigFile::ConfigFileLocation = file.path.string();
    read("");
    EXPECT_FALSE(Config::ConfigFile::FileWasFound);
    // An empty file also counts as not found but, unlike a missing one, leaves no message.
    EXPECT_TRUE(game.messages().empty());

    // These files are found but not accepted: an object cut short, roots that are not objects, a
    // broken word, and an object with a second one after it. The first already holds a BotName,
    // which must not be applied before the whole text has parsed.
    for (const char* text : {R"({"Bot Info": {"BotName": "X"})", "[]", "42", R"("Bot Info")", "nul", "{} {}"})
    {
        read(text);
        EXPECT_TRUE(Config::ConfigFile::FileWasFound) << text;
        EXPECT_FALSE(Config::ConfigFile::FileWasParsed) << text;
        EXPECT_EQ(Config::BotInfo::BotName, "Brackenfold") << text;
    }
    EXPECT_TRUE(StrategyManager::Instance().strategies().empty());
}

TEST_F(ConfigurationReaderTest, a_bad_map_size_is_reported_and_still_keyed)
{
    // The map size becomes part of the weight key, so size 12 looks for Weight12. Neither entry
    // has a plain Weight to fall back on, which makes the choice show which key was read.
    const std::string mix = R"({"ZvP": {"StrategyMix": [{"Strategy": "A", "Weight4": 1}, {"Strategy": "B", "Weight12": 5}]}})";
    for (int size : {0, 1, 9})
    {
        choose(mix, size);
        EXPECT_TRUE(game.reported("bad map size")) << size;
    }
    // Only B has a Weight12. A finds no weight and counts as nothing, so the draw is certain.
    EXPECT_EQ(choose(mix, 12), "B");
    EXPECT_EQ(choose(mix, 4), "A");
    // Each read clears the messages, so this looks at the read with size 4 only.
    EXPECT_FALSE(game.reported("bad map size"));
}

TEST_F(ConfigurationReaderTest, settings_that_would_overflow_or_flood_the_frame_are_held_in_their_range)
{
    // The pointer lets one loop check different global settings after each read.
    struct Case
    {
        const char* file;
        const int* setting;
        int expected;
        const char* report;   // empty: none
    };
    // A value outside the range becomes the nearest bound and is reported with the number that was
    // given: -320 turns into 32, and 2147483647 into 8192. Values inside the range pass unchanged
    // without such a report. For a race-keyed setting the range applies to our race's member, as
    // with the Zerg value of ProductionJamFrameLimit.
    const Case cases[] = {
        {R"({"Tools": {"MapGridSize": 2147483647}})", &Config::Tools::MapGridSize, 8192,
         "MapGridSize must be from 32 to 8192, not 2147483647: 8192 is used"},
        {R"({"Tools": {"MapGridSize": 2147479552}})", &Config::Tools::MapGridSize, 8192,
         "MapGridSize must be from 32 to 8192, not 2147479552: 8192 is used"},
        {R"({"Tools": {"MapGridSize": 1}})", &Config::Tools::MapGridSize, 32,
         "MapGridSize must be from 32 to 8192, not 1: 32 is used"},
        {R"({"Tools": {"MapGridSize": -320}})", &Config::Tools::MapGridSize, 32,
         "MapGridSize must be from 32 to 8192, not -320: 32 is used"},
        {R"({"Tools": {"MapGridSize": 320}})", &Config::Tools::MapGridSize, 320, ""},
        {R"({"Macro": {"ZARNFrameLimit": 2147483647}})", &Config::Macro::ZARNFrameLimit, 1000000,
         "ZARNFrameLimit must be from 0 to 1000000, not 2147483647: 1000000 is used"},
        {R"({"Macro": {"ProductionJamFrameLimit": {"Zerg": 2147483647}}})", &Config::Macro::ProductionJamFrameLimit,
         1000000, "ProductionJamFrameLimit must be from 0 to 1000000, not 2147483647: 1000000 is used"},
        {R"({"Macro": {"ProductionJamFrameLimit": -1}})", &Config::Macro::ProductionJamFrameLimit, 0,
         "ProductionJamFrameLimit must be from 0 to 1000000, not -1: 0 is used"},
        {R"({"Macro": {"ProductionJamFrameLimit": 360, "ZARNFrameLimit": 160}})",
         &Config::Macro::ProductionJamFrameLimit, 360, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        read(c.file);
        EXPECT_EQ(*c.setting, c.expected);
        if (*c.report)
        {
            EXPECT_TRUE(game.reported(c.report));
        }
        // The loop searches for the wording and does not count reports, because a section with
        // missing race-keyed keys makes reports of its own.
        const bool anyRangeReport = std::any_of(game.messages().begin(), game.messages().end(), [](const std::string& m) {
            return m.find(" must be from ") != std::string::npos;
        });
        EXPECT_EQ(anyRangeReport, *c.report != '\0');
    }
}

TEST_F(ConfigurationReaderTest, the_matchup_entry_comes_first_then_the_race_entry)
{
    struct Case { const char* section; const char* chosen; };
    // An unusable matchup entry falls back to the entry of our race. One bad element spoils a
    // whole mix: with A at weight 1 and a stray 7 beside it, A is not drawn and B from "Zerg" is
    // used. ZvT does not fit this opponent, and "Protoss" is the enemy's race and not ours, so
    // neither is taken. When no entry is usable, the earlier choice stays.
    const Case cases[] = {
        {R"({"ZvP": "A", "Zerg": "B"})", "A"},
        {R"({"ZvP": {"StrategyMix": "A"}, "Zerg": "B"})", "A"},
        {R"({"ZvT": "A", "Zerg": "B"})", "B"},
        {R"({"ZvP": 5, "Zerg": {"StrategyMix": "B"}})", "B"},
        {R"({"ZvP": {"Other": "A"}, "Zerg": "B"})", "B"},
        {R"({"ZvP": {"StrategyMix": 3}, "Zerg": "B"})", "B"},
        {R"({"ZvP": {"StrategyMix": [{"Weight": 1}]}, "Zerg": "B"})", "B"},
        {R"({"ZvP": {"StrategyMix": [{"Strategy": "A", "Weight": 1}, 7]}, "Zerg": "B"})", "B"},
        {R"({"ZvP": {"StrategyMix": [{"Strategy": "A"}]}, "Zerg": "B"})", "B"},
        {R"({"ZvP": {"StrategyMix": []}, "Zerg": "B"})", "B"},
        {R"({"ZvP": 5, "Zerg": 5})", "unchanged"},
        {R"({"Protoss": "A"})", "unchanged"},
        {R"({})", "unchanged"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(choose(c.section), c.chosen) << c.section;
    }
}

TEST_F(ConfigurationReaderTest, a_mix_draws_by_the_weight_of_the_map_or_the_plain_weight)
{
    // On a map for 2, A weighs 1 and B falls back to its plain weight 0, so A is certain. On a map
    // for 4, B uses Weight4, which is 3, while A has no such key and keeps 1, so B gets 3 draws in
    // 4.
    const std::string mix =
        R"({"ZvP": {"StrategyMix": [{"Strategy": "A", "Weight": 1}, {"Strategy": "B", "Weight4": 3, "Weight": 0}]}})";
    // A single draw could give A by chance even with wrong weights, so it is repeated.
    for (int i = 0; i < 50; ++i)
    {
        ASSERT_EQ(choose(mix, 2), "A");
    }
    std::map<std::string, int> drawn;
    for (int i = 0; i < 2000; ++i)
    {
        ++drawn[choose(mix, 4)];
    }
    // The size must be checked before drawn["B"] is read, because operator[] would add B if it had
    // never been drawn. A third name, such as "unchanged", would show here too.
    EXPECT_EQ(drawn.size(), 2u);
    // 3 in 4 for B; far outside these bounds is a broken draw, not chance.
    EXPECT_GT(drawn["B"], 1300);
    // The mean for B is 2000 x 3/4 = 1500 with a standard deviation of about 19, so both bounds
    // lie some ten deviations away.
    EXPECT_LT(drawn["B"], 1700);
}

TEST_F(ConfigurationReaderTest, a_mix_without_positive_weights_falls_through)
{
    // A weight that is not an integer counts as 0, just like a negative one: "3" is a string and
    // 2.5 a double, so the last mix has no weight at all. With no "Zerg" entry to fall back on,
    // the choice stays as it was.
    for (const char* mix : {R"([{"Strategy": "A", "Weight": 0}])", R"([{"Strategy": "A", "Weight": -5}])",
                            R"([{"Strategy": "A", "Weight": "3"}, {"Strategy": "B", "Weight": 2.5}])"})
    {
        EXPECT_EQ(choose(std::string(R"({"ZvP": {"StrategyMix": )") + mix + "}}"), "unchanged") << mix;
        EXPECT_TRUE(game.reported("random strategy fell through")) << mix;
    }
    // A negative weight counts as nothing; it cannot take the draw away from the others.
    for (int i = 0; i < 30; ++i)
    {
        // If -100 were summed as it stands, the total would be -99 and B could not be drawn.
        ASSERT_EQ(choose(R"({"ZvP": {"StrategyMix": [{"Strategy": "A", "Weight": -100}, {"Strategy": "B", "Weight": 1}]}})"), "B");
    }
    // The two weights add up to 4294967294, more than an int can hold. Either name is a fair
    // result, so only the length is compared: 1 for A or B, against 9 for "unchanged".
    EXPECT_EQ(choose(R"({"ZvP": {"StrategyMix": [{"Strategy": "A", "Weight": 2147483647},
                                                  {"Strategy": "B", "Weight": 2147483647}]}})")
                  .size(),
              1u);
}

TEST_F(ConfigurationReaderTest, combos_turn_a_chosen_name_into_another)
{
    struct Case { const char* section; const char* chosen; const char* message; };
    // A string combo ends the lookup, but the name drawn from a combo object goes through the
    // combos again: A gives B by its mix, and B then gives C. A combo that exists but cannot be
    // used fails the whole matchup choice, so "Zerg" supplies D, whereas a name without a combo is
    // kept as it is.
    const Case cases[] = {
        {R"({"ZvP": "A", "StrategyCombos": {"A": "B"}})", "B", ""},
        // A string combo is not looked up again.
        {R"({"ZvP": "A", "StrategyCombos": {"A": "B", "B": "C"}})", "B", ""},
        {R"({"ZvP": "A", "StrategyCombos": {"A": {"StrategyMix": "B"}, "B": "C"}})", "C", ""},
        {R"({"ZvP": "A", "StrategyCombos": {"B": "C"}})", "A", ""},
        {R"({"ZvP": "A", "StrategyCombos": {"A": 5}, "Zerg": "D"})", "D", "StrategyCombo A is not valid"},
        {R"({"ZvP": "A", "StrategyCombos": {"A": {"Other": "B"}}, "Zerg": "D"})", "D", ""},
        // Combos that are not an object are no combos.
        {R"({"ZvP": "A", "StrategyCombos": ["A", "B"]})", "A", ""},
        {R"({"ZvP": "A", "StrategyCombos": "B"})", "A", ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(choose(c.section), c.chosen) << c.section;
        if (*c.message)
        {
            EXPECT_TRUE(game.said(c.message)) << c.section;
        }
    }
}

TEST_F(ConfigurationReaderTest, a_cycle_of_combo_objects_fails_the_choice_after_a_bounded_depth)
{
    // A leads to B and B back to A until the depth limit stops it. The failure discards the
    // matchup choice, and Z has no combo, so it is taken as it stands.
    EXPECT_EQ(choose(R"({"ZvP": "A", "Zerg": "Z", "StrategyCombos": {"A": {"StrategyMix": "B"}, "B": {"StrategyMix": "A"}}})"),
              "Z");
    // Which of the two names is being looked up at the limit depends on whether the limit is odd
    // or even, so either is accepted.
    EXPECT_TRUE(game.reported("StrategyCombo B nests too deep") || game.reported("StrategyCombo A nests too deep"));
    // One for the cycle, two for the section's missing ScoutHarassEnemy and SurrenderWhenHopeIsLost.
    EXPECT_EQ(game.reportCount(), 3);
}

TEST_F(ConfigurationReaderTest, an_enemy_specific_entry_wins_when_enabled_and_keyed_by_our_race)
{
    const std::string specific =
        R"("ZvP": "Matchup", "EnemySpecificStrategy": {"Some Bot": {"Zerg": "Special", "Protoss": "Wrong"}})";
    // The entry for this opponent exists, but the same section switches the feature off, so the
    // matchup name is used.
    EXPECT_EQ(choose("{" + specific + R"(, "UseEnemySpecificStrategy": false})"), "Matchup");
    EXPECT_FALSE(Config::Strategy::EnemySpecificChosen);
    // The false read above would last through the following reads, whose sections do not name the
    // switch, so it is turned on by hand.
    Config::Strategy::UseEnemySpecificStrategy = true;

    // The opponent's name must match in case as well, and the entry below it is looked up by our
    // race: "some bot" and a Protoss-only entry both miss.
    EXPECT_EQ(choose(R"({"ZvP": "Matchup", "EnemySpecificStrategy": {"some bot": {"Zerg": "Special"}}})"), "Matchup");
    EXPECT_EQ(choose(R"({"ZvP": "Matchup", "EnemySpecificStrategy": {"Some Bot": {"Protoss": "Special"}}})"), "Matchup");
    EXPECT_FALSE(Config::Strategy::EnemySpecificChosen);

    // The mix may stand directly under the race as a list, without a StrategyMix object around it.
    EXPECT_EQ(choose(R"({"ZvP": "Matchup", "EnemySpecificStrategy": {"Some Bot": {"Zerg": [{"Strategy": "Mixed", "Weight": 1}]}}})"),
              "Mixed");
    EXPECT_TRUE(Config::Strategy::EnemySpecificChosen);

    // Once set, the flag keeps the matchup choice away for the rest of the process.
    EXPECT_EQ(choose(R"({"ZvP": "Matchup"})"), "unchanged");
}

TEST_F(ConfigurationReaderTest, strategies_register_with_their_race_group_and_opening)
{
    // The opening ends up with 8 items: three drones, the pool, the scout command, the hatchery,
    // the gas command and the pylon. The count of 0 and "none" add nothing, while "bogus" and 7
    // are reported and left out. The pylon belongs to another race, which is reported, but it
    // stays in the list.
    read(R"({"Strategy": {"Strategies": {
        "Pool": {"Race": "Zerg", "OpeningGroup": "zerglings",
                 "OpeningBuildOrder": ["3 x Zerg_Drone", "Spawning_Pool", "go scout", "0 x Zerg_Drone", "bogus",
                                       7, "Zerg_Hatchery @ natural", "go gas until 100", "pylon", "none"]},
        "NoRace": {"OpeningGroup": "x"},
        "NumberRace": {"Race": 3},
        "OddRace": {"Race": "zerg", "OpeningGroup": 5},
        "Bare": {"Race": "Protoss", "OpeningBuildOrder": "pylon"},
        "NotAnObject": 5
    }}})");
    const auto& strategies = StrategyManager::Instance().strategies();
    // Only Pool, OddRace and Bare have a Race string. The test stops here on a wrong count, since
    // at() below throws for a missing name.
    ASSERT_EQ(strategies.size(), 3u);

    const StrategyRecord& pool = strategies.at("Pool");
    EXPECT_EQ(pool._name, "Pool");
    EXPECT_EQ(pool._race, Races::Zerg);
    EXPECT_EQ(pool._openingGroup, "zerglings");
    EXPECT_EQ(pool._wins, 0);
    EXPECT_EQ(pool._losses, 0);
    std::vector<std::string> names;
    for (const MacroAct& act : pool._buildOrder.items()) names.push_back(act.getName());
    EXPECT_EQ(names, (std::vector<std::string>{"Zerg_Drone", "Zerg_Drone", "Zerg_Drone", "Zerg_Spawning_Pool", "go scout",
                                               "Zerg_Hatchery", "go gas until 100", "Protoss_Pylon"}));
    // Drones take indexes 0 to 2, the pool 3 and the scout command 4, so the hatchery is at 5. Its
    // "@ natural" becomes the placement hint and is not part of the name.
    EXPECT_EQ(pool._buildOrder[5].getPlacementHint(), PlacementHint::Natural);
    EXPECT_TRUE(game.reported("Build order item must be a string Pool"));
    EXPECT_TRUE(game.reported("Could not find MacroAct with name: bogus"));
    EXPECT_TRUE(game.reported("Trying to add different Race MacroAct to build order"));

    EXPECT_TRUE(game.reported("Strategy must have a Race string. Skipping strategy NoRace"));
    EXPECT_TRUE(game.reported("Strategy must have a Race string. Skipping strategy NumberRace"));
    EXPECT_TRUE(game.reported("Strategy must have a Race string. Skipping strategy NotAnObject"));
    // Race only has to be a string for the strategy to register. "zerg" is not a known word, so
    // the race is None, and a group that is not a string stays empty.
    EXPECT_EQ(strategies.at("OddRace")._race, Races::None);
    EXPECT_EQ(strategies.at("OddRace")._openingGroup, "");
    // An opening given as a plain string is not read as a list of one item.
    EXPECT_TRUE(strategies.at("Bare")._buildOrder.empty());
}

TEST_F(ConfigurationReaderTest, a_repeated_strategy_name_keeps_the_last_definition)
{
    // The parsed document keeps both members named S, so the reader meets the name twice and the
    // later record must replace the earlier one.
    read(R"({"Strategy": {"Strategies": {"S": {"Race": "Zerg", "OpeningGroup": "first"},
                                          "S": {"Race": "Terran", "OpeningGroup": "second"}}}})");
    ASSERT_EQ(StrategyManager::Instance().strategies().size(), 1u);
    EXPECT_EQ(StrategyManager::Instance().strategies().at("S")._openingGroup, "second");
}

TEST_F(ConfigurationReaderTest, a_huge_count_is_cut_at_the_longest_opening)
{
    // The overlord takes one place and the first drone entry fills the other 999, so neither the
    // second count nor "go scout" gets in. The cut must happen while items are added: building two
    // thousand million of them first would exhaust memory.
    read(R"({"Strategy": {"Strategies": {"S": {"Race": "Zerg", "OpeningBuildOrder":
            ["Zerg_Overlord", "2000000000 x Zerg_Drone", "99999999999999999999 x Zerg_Drone", "go scout"]}}}})");
    const BuildOrder& order = StrategyManager::Instance().strategies().at("S")._buildOrder;
    // The size is asserted because the lines below index the first and last items.
    ASSERT_EQ(order.size(), std::size_t(ParseUtils::MaxOpeningLength));
    EXPECT_EQ(order[0].getUnitType(), UnitTypes::Zerg_Overlord);
    EXPECT_EQ(order[order.size() - 1].getUnitType(), UnitTypes::Zerg_Drone);
    EXPECT_EQ(game.reportCount(), 3);   // with the section's two missing race-keyed keys
    // The cut is reported once, although two more entries follow the one that filled the list.
    EXPECT_TRUE(game.reported("Build order of S cut at 1000 items"));
}

TEST_F(ConfigurationReaderTest, strategy_section_settings_and_directories)
{
    // Both race-keyed settings are given here, so the read leaves no report. The directories are
    // kept as written, with the slash at the end.
    read(R"({"Strategy": {"ReadDirectory": "in/", "WriteDirectory": "out/", "UseEnemySpecificStrategy": false,
                          "ScoutHarassEnemy": {"Zerg": false}, "SurrenderWhenHopeIsLost": {"Zerg": true}}})");
    EXPECT_EQ(Config::Strategy::ReadDirectory, "in/");
    EXPECT_EQ(Config::Strategy::WriteDirectory, "out/");
    EXPECT_FALSE(Config::Strategy::UseEnemySpecificStrategy);
    EXPECT_FALSE(Config::Strategy::ScoutHarassEnemy);
    EXPECT_TRUE(Config::Strategy::SurrenderWhenHopeIsLost);
    EXPECT_EQ(game.reportCount(), 0);
}
