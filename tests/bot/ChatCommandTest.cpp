// The "/set" chat command: every settable variable, the value forms, what is refused, what the
// host is told, and typed text that must stay plain text.
#include "AssertReporter.h"
#include "BotScenario.h"
#include "BuildOrder.h"
#include "Config.h"
#include "ParseUtils.h"
#include "StrategyManager.h"
#include "StrategyRecord.h"
#include "VellingroveModule.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <variant>

using namespace BWAPI;
namespace fs = std::filesystem;

namespace
{
using SettingPointer = std::variant<int*, bool*, std::string*>;

// Pairs the word typed after "/set" with the address of the Config field it must write. The
// pointer's type also picks which value forms EveryVariableTest types.
struct Settable
{
    const char* variable;
    SettingPointer setting;
};

// A row added here joins snapshot() and gets its own run of EveryVariableTest, so the table serves
// both as the list of cases and as the watch list for stray writes.
const Settable SettableVariables[] = {
    {"setlocalspeed", &Config::BWAPI::SetLocalSpeed},
    {"setframeskip", &Config::BWAPI::SetFrameSkip},
    {"userinput", &Config::BWAPI::UserInput},
    {"completemapinformation", &Config::BWAPI::CompleteMapInformation},
    {"workersdefendrush", &Config::Micro::WorkersDefendRush},
    {"regroupradius", &Config::Micro::RegroupRadius},
    {"unitnearenemyradius", &Config::Micro::UnitNearEnemyRadius},
    {"buildingspacing", &Config::Macro::BuildingSpacing},
    {"pylonspacing", &Config::Macro::PylonSpacing},
    {"errorlogfilename", &Config::Debug::ErrorLogFilename},
    {"drawbuildordersearchinfo", &Config::Debug::DrawBuildOrderSearchInfo},
    {"drawunithealthbars", &Config::Debug::DrawUnitHealthBars},
    {"drawproductioninfo", &Config::Debug::DrawProductionInfo},
    {"drawenemyunitinfo", &Config::Debug::DrawEnemyUnitInfo},
    {"drawmoduletimers", &Config::Debug::DrawModuleTimers},
    {"drawresourceinfo", &Config::Debug::DrawResourceInfo},
    {"drawcombatsiminfo", &Config::Debug::DrawCombatSimInfo},
    {"drawunittargetinfo", &Config::Debug::DrawUnitTargetInfo},
    {"drawbwtainfo", &Config::Debug::DrawBWTAInfo},
    {"drawmapgrid", &Config::Debug::DrawMapGrid},
    {"drawmapdistances", &Config::Debug::DrawMapDistances},
    {"drawsquadinfo", &Config::Debug::DrawSquadInfo},
    {"drawworkerinfo", &Config::Debug::DrawWorkerInfo},
    {"drawmousecursorinfo", &Config::Debug::DrawMouseCursorInfo},
    {"drawbuildinginfo", &Config::Debug::DrawBuildingInfo},
    {"drawreservedbuildingtiles", &Config::Debug::DrawReservedBuildingTiles},
    {"usestrategyio", &Config::Modules::UseStrategyIO},
};

// Settings that the chat may not change; they must survive every line.
const SettingPointer FixedSettings[] = {
    &Config::Debug::DrawGameInfo,         &Config::Debug::DrawScoutInfo,
    &Config::Debug::DrawBaseInfo,         &Config::Debug::DrawStrategyZoveInfo,
    &Config::Debug::DrawUnitOrders,       &Config::Debug::DrawZARNStateInfo,
    &Config::Debug::LogAssertToErrorFile, &Config::Micro::ScoutDefenseRadius,
    &Config::Micro::KiteWithRangedUnits,  &Config::Macro::ZARNFrameLimit,
    &Config::BotInfo::BotName,            &Config::Strategy::ChosenStrategy,
};

// Turns a setting of any of the three types into text, so that snapshots can be compared as plain
// strings.
std::string show(const SettingPointer& setting)
{
    // std::visit needs one return type for all alternatives; the generic lambda meets this by
    // returning a std::string for int, bool and string alike.
    return std::visit(
        [](auto* value) {
            std::ostringstream text;
            // Without boolalpha a bool would print as 0 or 1 and would not match the "true" and
            // "false" that the steps expect.
            text << std::boolalpha << *value;
            return text.str();
        },
        setting);
}

// Every settable and fixed setting, by name, as text.
std::vector<std::pair<std::string, std::string>> snapshot()
{
    // Entries keep table order, settable ones first, so two snapshots can be compared position by
    // position.
    std::vector<std::pair<std::string, std::string>> values;
    for (const Settable& s : SettableVariables) values.emplace_back(s.variable, show(s.setting));
    int i = 0;
    // Fixed settings have no typed name and get a number instead: DrawGameInfo, first in the list,
    // becomes "fixed 0". The space in it keeps it apart from the variable names.
    for (const SettingPointer& s : FixedSettings) values.emplace_back("fixed " + std::to_string(i++), show(s));
    return values;
}

struct ChatCommandTest : ::testing::Test
{
    BotScenario game;

    // Looks only at the world's current frame; host messages of earlier frames are not in this
    // entry.
    const Arena::FrameRecord& frameRecord() { return game.scenario.world().record(0).at(game.scenario.world().frame()); }
    const Arena::Record& record() { return game.scenario.world().record(0); }
    bool flagEnabled(int flag) { return game.scenario.as(0).isFlagEnabled(flag); }
    // Counts whole-text matches in the current frame. The count grows until clearHostMessages() or
    // a new frame, so a test that expects an exact number must clear first.
    int flagRefusals()
    {
        const auto& messages = frameRecord().hostMessages;
        return int(std::count(messages.begin(), messages.end(), "Flags can only be enabled at the start of a game."));
    }
    // Walks the path to the record again because frameRecord() hands out a const reference.
    void clearHostMessages() { game.scenario.world().record(0).at(game.scenario.world().frame()).hostMessages.clear(); }

    // A typed line that is reported once with its message and changes no setting.
    struct RefusedLine
    {
        const char* typed;
        const char* message;
    };
    // Taking the array by reference lets the compiler deduce N, so a line added to a table needs
    // no count to be updated.
    template <std::size_t N>
    void expectRefused(const RefusedLine (&cases)[N])
    {
        // Taken once, before the first line. A line that changes a setting therefore fails itself
        // and also the lines after it; the first failure names the culprit.
        const auto before = snapshot();
        for (const RefusedLine& c : cases)
        {
            // Drops the report of the previous line; otherwise the second line would already count
            // 2.
            game.clearMessages();
            ParseUtils::handleChatCommand(c.typed);
            EXPECT_EQ(game.reportCount(), 1) << c.typed;
            EXPECT_TRUE(game.reported(c.message)) << c.typed;
            EXPECT_EQ(snapshot(), before) << c.typed;
        }
    }
};

// GoogleTest finds this through the parameter's type, so it must stay in the same namespace as
// Settable. Failures then show the variable name instead of raw bytes.
void PrintTo(const Settable& settable, std::ostream* out) { *out << settable.variable; }

// ChatCommandTest is a plain fixture, so the parameter interface is added here to give TEST_P its
// GetParam().
struct EveryVariableTest : ChatCommandTest, ::testing::WithParamInterface<Settable>
{
};
}

// ---- Every variable ----

// Two values in turn, each different from the one before, and nothing else may move.
TEST_P(EveryVariableTest, set_writes_only_its_own_setting)
{
    const Settable& target = GetParam();
    struct Step { std::string typed; std::string expected; };
    // The visit does two jobs: it gives the target a known starting value and returns the steps
    // that suit its type. An int goes from 5 to 77 to -12, a bool from false to true to false.
    const std::vector<Step> steps = std::visit(
        [&](auto* value) -> std::vector<Step> {
            using T = std::remove_pointer_t<decltype(value)>;
            // The branch has to be chosen at compile time: a plain if would also compile the
            // string assignment for an int pointer and fail.
            if constexpr (std::is_same_v<T, int>)
            {
                *value = 5;
                // The negative step shows that the sign is kept and the value is not clamped at
                // zero.
                return {{"77", "77"}, {"-12", "-12"}};
            }
            else if constexpr (std::is_same_v<T, bool>)
            {
                *value = false;
                return {{"true", "true"}, {"false", "false"}};
            }
            else
            {
                *value = "before.txt";
                // The second name holds a format specifier and must be stored letter for letter.
                return {{"after.txt", "after.txt"}, {"%s-log.txt", "%s-log.txt"}};
            }
        },
        target.setting);

    for (const Step& step : steps)
    {
        // Taken again for each step, so it holds the result of the step before. Only the target's
        // entry is then replaced, and any other difference is a stray write.
        auto expected = snapshot();
        for (auto& [name, value] : expected)
            if (name == target.variable) value = step.expected;
        // The std::string comes first so that + joins text; two character pointers could not be
        // added.
        ParseUtils::handleChatCommand(std::string("/set ") + target.variable + " " + step.typed);
        EXPECT_EQ(snapshot(), expected) << step.typed;
    }
    // Holds for the two flag variables too: a refusal by the host appears among the host's
    // messages, not among the bot's reports.
    EXPECT_EQ(game.reportCount(), 0);
}

// The variable name becomes part of the test name. GoogleTest accepts only letters, digits and
// underscores there and wants no repeats, which binds the names in the table as well.
INSTANTIATE_TEST_SUITE_P(Variables, EveryVariableTest, ::testing::ValuesIn(SettableVariables),
                         [](const ::testing::TestParamInfo<Settable>& param) { return std::string(param.param.variable); });

// ---- Value forms ----

TEST_F(ChatCommandTest, integer_values_take_the_leading_number_and_zero_otherwise)
{
    struct Case { const char* typed; int expected; };
    // Reading stops at the first character that is no decimal digit: "12abc" gives 12, and "0x10"
    // gives 0 because it stops at the x. Numbers too large for an int end at its nearest limit
    // instead of wrapping round.
    const Case cases[] = {
        {"/set regroupradius 123", 123},
        {"/set regroupradius -40", -40},
        {"/set regroupradius +7", 7},
        {"/set regroupradius 12abc", 12},
        {"/set regroupradius abc", 0},
        {"/set regroupradius 0x10", 0},
        {"/set regroupradius", 0},
        {"/set regroupradius 99999999999999999999", INT_MAX},
        {"/set regroupradius -99999999999999999999", INT_MIN},
    };
    for (const Case& c : cases)
    {
        // 300 is none of the expected results, so a line that writes nothing fails, even where 0
        // is expected.
        Config::Micro::RegroupRadius = 300;
        ParseUtils::handleChatCommand(c.typed);
        EXPECT_EQ(Config::Micro::RegroupRadius, c.expected) << c.typed;
    }
    // A number that does not convert still writes, silently.
    EXPECT_EQ(game.reportCount(), 0);
}

TEST_F(ChatCommandTest, boolean_values_ignore_case_and_anything_else_is_reported_and_false)
{
    struct Case { const char* value; bool expected; bool reported; };
    // The whole word must match: "true1" is refused, whereas a number may have a tail. The last
    // value has bytes above 127, which are negative where char is signed, so changing case must
    // cope with them.
    const Case cases[] = {
        {"true", true, false},   {"TRUE", true, false},   {"tRuE", true, false},
        {"false", false, false}, {"FALSE", false, false}, {"False", false, false},
        {"yes", false, true},    {"1", false, true},      {"true1", false, true},
        {"", false, true},       {"\xC4\xFF", false, true},
    };
    for (const Case& c : cases)
    {
        // The count below is per case, 0 or 1, so reports from the case before must go.
        game.clearMessages();
        // Start from the opposite, so that a missing write shows.
        Config::Debug::DrawMapGrid = !c.expected;
        ParseUtils::handleChatCommand(std::string("/set drawmapgrid ") + c.value);
        EXPECT_EQ(Config::Debug::DrawMapGrid, c.expected) << c.value;
        EXPECT_EQ(game.reportCount(), c.reported ? 1 : 0) << c.value;
        if (c.reported)
        {
            // The report quotes the value as typed. For the empty value the text looked for is
            // just the message's opening words.
            EXPECT_TRUE(game.reported(std::string("Unknown bool from string: ") + c.value)) << c.value;
        }
    }
}

TEST_F(ChatCommandTest, parse_bool_reports_with_the_condition_false)
{
    EXPECT_TRUE(ParseUtils::parseBool("True"));
    EXPECT_EQ(game.reportCount(), 0);
    EXPECT_FALSE(ParseUtils::parseBool("on"));
    // An ASSERT, because the next line indexes the first message and must not run on an empty
    // list.
    ASSERT_EQ(game.messages().size(), 1u);
    // The report prints the text of the failed condition, here the bare word false. The line break
    // in the pattern makes sure that nothing follows it.
    EXPECT_NE(game.messages()[0].find("!Assert:   false\n"), std::string::npos);
    EXPECT_TRUE(game.reported("Unknown bool from string: on"));
}

TEST_F(ChatCommandTest, words_after_the_value_and_extra_white_space_are_ignored)
{
    // Tabs part words just as spaces do, and leading space is skipped. In the last line the first
    // value counts, so the "false" after it must not win.
    const char* lines[] = {
        "/set drawmapgrid true extra words",
        "  /set   drawmapgrid\ttrue  ",
        "/set\tdrawmapgrid\ttrue\tfalse",
    };
    for (const char* line : lines)
    {
        // Reset for each line, or the true left by the line before would hide a line that did
        // nothing.
        Config::Debug::DrawMapGrid = false;
        ParseUtils::handleChatCommand(line);
        EXPECT_TRUE(Config::Debug::DrawMapGrid) << line;
    }
    Config::BWAPI::UserInput = false;
    ParseUtils::handleChatCommand("/set userinput true extra words");
    EXPECT_TRUE(Config::BWAPI::UserInput);
    EXPECT_EQ(game.reportCount(), 0);
}

// ---- What is refused ----

TEST_F(ChatCommandTest, unknown_variables_are_reported_and_change_nothing)
{
    // Variable names are matched exactly, case included, unlike boolean values, and a longer word
    // that begins with a valid name is refused. With no name at all the report ends after the
    // colon and space.
    const RefusedLine cases[] = {
        {"/set DrawMapGrid true", "Unknown variable name for /set: DrawMapGrid"},
        {"/set drawmapgridx true", "Unknown variable name for /set: drawmapgridx"},
        {"/set drawgameinfo false", "Unknown variable name for /set: drawgameinfo"},
        {"/set drawscoutinfo true", "Unknown variable name for /set: drawscoutinfo"},
        {"/set drawbaseinfo true", "Unknown variable name for /set: drawbaseinfo"},
        {"/set drawstrategyzoveinfo true", "Unknown variable name for /set: drawstrategyzoveinfo"},
        {"/set drawunitorders true", "Unknown variable name for /set: drawunitorders"},
        {"/set drawzarnstateinfo true", "Unknown variable name for /set: drawzarnstateinfo"},
        {"/set logasserttoerrorfile true", "Unknown variable name for /set: logasserttoerrorfile"},
        {"/set scoutdefenseradius 5", "Unknown variable name for /set: scoutdefenseradius"},
        {"/set", "Unknown variable name for /set: "},
        {"/set    ", "Unknown variable name for /set: "},
    };
    expectRefused(cases);
}

TEST_F(ChatCommandTest, a_line_that_is_not_the_set_command_is_reported_by_its_first_word)
{
    // The first word must be exactly "/set": capitals, a lost slash, a colon or text run into it
    // make another word. A blank line has an empty first word and is still reported.
    const RefusedLine cases[] = {
        {"hello there", "Unknown command: hello"},
        {"/SET drawmapgrid true", "Unknown command: /SET"},
        {"set drawmapgrid true", "Unknown command: set"},
        {"/setdrawmapgrid true", "Unknown command: /setdrawmapgrid"},
        {"/set: drawmapgrid true", "Unknown command: /set:"},
        {"", "Unknown command: "},
        {"   \t ", "Unknown command: "},
    };
    expectRefused(cases);
}

// An error log named "" could not be opened, and every later report would be lost from it.
TEST_F(ChatCommandTest, an_empty_error_log_name_is_refused)
{
    // Set before the snapshot, and not empty, so that an overwrite with "" would show as a
    // difference.
    Config::Debug::ErrorLogFilename = "kept.txt";
    const auto before = snapshot();
    ParseUtils::handleChatCommand("/set errorlogfilename");
    ParseUtils::handleChatCommand("/set errorlogfilename   ");
    EXPECT_EQ(snapshot(), before);
    // One report for each of the two lines; the check after this finds the text but does not say
    // how often it came.
    EXPECT_EQ(game.reportCount(), 2);
    EXPECT_TRUE(game.reported("Missing value for /set: errorlogfilename"));
}

// ---- What the host is told ----

TEST_F(ChatCommandTest, speed_and_frame_skip_go_to_the_host_at_once)
{
    // The member pointers let one loop check both host fields: "told" must receive the number and
    // "untold" must stay as it was.
    struct Case { const char* typed; int* setting; int Arena::Record::*told; int Arena::Record::*untold; int expected; };
    // The host gets the converted number: "fast" converts to 0 and 0 is passed on, and -3 goes
    // through unclamped.
    const Case cases[] = {
        {"/set setlocalspeed 0", &Config::BWAPI::SetLocalSpeed, &Arena::Record::localSpeed, &Arena::Record::frameSkip, 0},
        {"/set setlocalspeed 20", &Config::BWAPI::SetLocalSpeed, &Arena::Record::localSpeed, &Arena::Record::frameSkip, 20},
        {"/set setlocalspeed fast", &Config::BWAPI::SetLocalSpeed, &Arena::Record::localSpeed, &Arena::Record::frameSkip, 0},
        {"/set setframeskip 4", &Config::BWAPI::SetFrameSkip, &Arena::Record::frameSkip, &Arena::Record::localSpeed, 4},
        {"/set setframeskip -3", &Config::BWAPI::SetFrameSkip, &Arena::Record::frameSkip, &Arena::Record::localSpeed, -3},
    };
    Arena::Record& host = game.scenario.world().record(0);
    for (const Case& c : cases)
    {
        *c.setting = 42;
        // -99 is neither an expected value nor the old setting of 42, so a host that was not told
        // can be distinguished from one that was told the old value.
        host.localSpeed = host.frameSkip = -99;
        ParseUtils::handleChatCommand(c.typed);
        EXPECT_EQ(*c.setting, c.expected) << c.typed;
        EXPECT_EQ(host.*c.told, c.expected) << c.typed;
        EXPECT_EQ(host.*c.untold, -99) << c.typed;
    }
    // Other variables leave the host's settings alone.
    host.localSpeed = host.frameSkip = -99;
    ParseUtils::handleChatCommand("/set regroupradius 10");
    ParseUtils::handleChatCommand("/set drawmapgrid true");
    EXPECT_EQ(host.localSpeed, -99);
    EXPECT_EQ(host.frameSkip, -99);
    // None of the lines above names a flag variable, so no flag may have been asked for.
    EXPECT_EQ(flagRefusals(), 0);
}

TEST_F(ChatCommandTest, a_flag_set_to_true_is_asked_of_the_host_and_false_asks_nothing)
{
    struct Case { const char* variable; int flag; bool* setting; };
    const Case cases[] = {
        {"userinput", Flag::UserInput, &Config::BWAPI::UserInput},
        {"completemapinformation", Flag::CompleteMapInformation, &Config::BWAPI::CompleteMapInformation},
    };
    // The frame does not advance inside the loop. Without the clearing at its top, the refusal
    // counted for the first variable would make the second one's count 2.
    for (const Case& c : cases)
    {
        // During the game the host refuses, but the setting is written and the call is made.
        clearHostMessages();
        ParseUtils::handleChatCommand(std::string("/set ") + c.variable + " true");
        EXPECT_TRUE(*c.setting) << c.variable;
        EXPECT_EQ(flagRefusals(), 1) << c.variable;
        EXPECT_FALSE(flagEnabled(c.flag)) << c.variable;

        ParseUtils::handleChatCommand(std::string("/set ") + c.variable + " false");
        EXPECT_FALSE(*c.setting) << c.variable;
        // Still 1: had "false" also called the host, the refusal would have been counted a second
        // time.
        EXPECT_EQ(flagRefusals(), 1) << c.variable;

        // While the host takes flags, the one named is enabled, and only that one.
        game.scenario.as(0).setStarting(true);
        ParseUtils::handleChatCommand(std::string("/set ") + c.variable + " TRUE");
        // Closed again at once, because the next variable's first check needs the host to refuse.
        game.scenario.as(0).setStarting(false);
        EXPECT_TRUE(flagEnabled(c.flag)) << c.variable;
        // Only the bot's own setting goes back to false; the host keeps the flag it has enabled.
        ParseUtils::handleChatCommand(std::string("/set ") + c.variable + " false");
        EXPECT_TRUE(flagEnabled(c.flag)) << "false does not disable " << c.variable;
    }
}

// ---- Typed text stays text ----

TEST_F(ChatCommandTest, typed_text_is_never_a_format)
{
    // Used as a format, these words would make the formatter look for arguments that were not
    // passed, and %n would even write through one. The reports must repeat them unchanged.
    const char* lines[] = {"%s%s%n%x hello", "/set %n%s%d true", "/set drawmapgrid %n%s%p"};
    const char* messages[] = {"Unknown command: %s%s%n%x", "Unknown variable name for /set: %n%s%d",
                              "Unknown bool from string: %n%s%p"};
    // The bound must match the length of both arrays, which are paired by index.
    for (int i = 0; i < 3; ++i)
    {
        game.clearMessages();
        ParseUtils::handleChatCommand(lines[i]);
        EXPECT_EQ(game.reportCount(), 1) << lines[i];
        EXPECT_TRUE(game.reported(messages[i])) << lines[i];
    }
}

TEST_F(ChatCommandTest, a_very_long_word_is_cut_in_the_report)
{
    const std::string prefix = "Unknown command: ";
    const std::string word(5000, 'w');
    ParseUtils::handleChatCommand(word + " more");
    ASSERT_EQ(game.reportCount(), 1);
    // What fits is the buffer less its closing zero and the 17 characters of the prefix. With a
    // buffer of 1000, for example, 982 characters of the word would remain.
    const std::size_t kept = AssertReporter::MessageBufferSize - 1 - prefix.size();
    EXPECT_TRUE(game.reported(prefix + word.substr(0, kept)));

    const std::string longName(5000, 'n');
    Config::Debug::ErrorLogFilename = "x";
    ParseUtils::handleChatCommand("/set errorlogfilename " + longName);
    // The cut applies to report text only; the setting keeps all 5000 characters.
    EXPECT_EQ(Config::Debug::ErrorLogFilename, longName);
}

TEST_F(ChatCommandTest, a_new_error_log_name_takes_the_next_reports)
{
    const fs::path dir = fs::path(::testing::TempDir()) / "chat-error-log";
    // Clears what an interrupted run may have left behind, since an old log would break the check
    // that no file exists yet. A missing directory is no error here.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path log = dir / "other.txt";
    Config::Debug::LogAssertToErrorFile = true;
    ParseUtils::handleChatCommand("/set errorlogfilename " + log.string());
    EXPECT_EQ(Config::Debug::ErrorLogFilename, log.string());
    // Changing the name creates no file; the file appears with the first report written after it.
    EXPECT_FALSE(fs::exists(log));

    ParseUtils::handleChatCommand("hello there");
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    // The line break in the pattern shows that the message ends after "hello". If the log could
    // not be opened, the text is empty and this fails.
    EXPECT_NE(text.str().find("Message:   Unknown command: hello\n"), std::string::npos);
    fs::remove_all(dir);
}

// ---- Through the module ----

TEST_F(ChatCommandTest, the_module_hands_every_typed_line_to_the_command)
{
    Vellingrove::VellingroveModule module;
    Config::Debug::DrawMapGrid = false;
    module.onSendText("/set drawmapgrid true");
    EXPECT_TRUE(Config::Debug::DrawMapGrid);
    EXPECT_EQ(game.reportCount(), 0);

    // Ordinary chat gets no special treatment: it goes the same way as a command and ends in a
    // report.
    module.onSendText("gg");
    EXPECT_TRUE(game.reported("Unknown command: gg"));
    // Nothing is passed on to the other players.
    EXPECT_TRUE(frameRecord().sentText.empty());
}

TEST_F(ChatCommandTest, record_keeping_switched_on_during_the_game_keeps_the_history)
{
    const fs::path root = fs::path(::testing::TempDir()) / "chat-record";
    fs::remove_all(root);
    // Only "read" is made here. The result is later looked for in "write", which has to come into
    // being during the test.
    fs::create_directories(root / "read");
    Config::Strategy::ReadDirectory = (root / "read").string() + "/";
    Config::Strategy::WriteDirectory = (root / "write").string() + "/";
    BuildOrder order(Races::Zerg);
    order.add(UnitTypes::Zerg_Drone);
    // Registered under the name used in the history file, so that the line read there has a
    // strategy to belong to.
    StrategyManager::Instance().registerStrategy("Alpha", StrategyRecord("Alpha", Races::Zerg, "", order));
    Config::Strategy::ChosenStrategy = "Alpha";
    // The stream is a temporary and closes at the end of the statement, so the history is complete
    // on disk before the module runs.
    std::ofstream(root / "read" / "Enemy_Bot.txt") << "Alpha 3 5\n";

    Vellingrove::VellingroveModule module;
    // Switched on only now, after setup and before the end of the game, so the old results must
    // still be picked up before the new one is written.
    module.onSendText("/set usestrategyio true");
    module.onEnd(false);

    std::ifstream in(root / "write" / "Enemy_Bot.txt");
    std::stringstream text;
    text << in.rdbuf();
    // The false given to onEnd is a loss: 3 wins and 5 losses become 3 and 6. If the history had
    // been dropped, the line could not still show the 3 wins.
    EXPECT_EQ(text.str(), "Alpha 3 6\n");
    fs::remove_all(root);
}
