/*
 * Checks the text of a failed-check report in the places it goes to: the error stream, the game's
 * messages and the error log. The tests capture the error stream around the calls to report and
 * compare what arrived. The fixture supplies a game that keeps its messages and a log path named
 * after the running test. The log switch and name are global Config values, so a test sets them
 * before it reports. The last test uses no fixture, because it needs the state before a game
 * exists.
 */
#include "AssertReporter.h"
#include "Config.h"
#include "HelperFakes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

namespace
{
// A host that keeps its game messages.
struct MessageGame : HelperFakes::Game
{
    std::vector<std::string> messages;

    // Receives the format and arguments still apart and stores the finished text, so tests compare
    // what a player would read. vsnprintf cuts at 4095 characters plus the terminator, well above
    // the 1023-character message limit tested below.
    void vPrintf(const char* format, va_list args) override
    {
        char text[4096];
        std::vsnprintf(text, sizeof text, format, args);
        messages.emplace_back(text);
    }
};

struct AssertReporterTest : ::testing::Test
{
    MessageGame game;
    std::filesystem::path log;

    void SetUp() override
    {
        // Naming the log after the test keeps tests from reading each other's reports.
        log = std::filesystem::path(::testing::TempDir()) /
              (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".log");
        // A log left by an interrupted run would break the tests that expect no file or an exact
        // content, since reports are appended.
        std::filesystem::remove(log);
        Config::Debug::ErrorLogFilename = log.string();
    }
    void TearDown() override { std::filesystem::remove(log); }

    // A file that cannot be opened gives an empty string, so a missing log shows up as a failed
    // comparison.
    static std::string readFile(const std::filesystem::path& path)
    {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// The report without its time, which depends on the clock and the locale.
std::string withoutTime(const std::string& report)
{
    // Matches the date's shape as well as the label. A time line in another form is left as it is
    // and makes the comparison with "<time>" fail.
    static const std::regex time("Time:      [0-9]{4}-[0-9]{2}-[0-9]{2}_[^\n]+\n");
    return std::regex_replace(report, time, "Time:      <time>\n");
}
}

TEST_F(AssertReporterTest, report_has_the_six_line_layout_on_the_error_stream_and_as_a_game_message)
{
    ::testing::internal::CaptureStderr();
    // The directory part is there to be dropped: the report is expected to name just UnitUtil.cpp.
    AssertReporter::report("unit != nullptr", "/somewhere/source/UnitUtil.cpp", 57, "Unit %s was %d", "marine", 7);
    const std::string err = ::testing::internal::GetCapturedStderr();

    const std::string expected = "\n"
                                 "!Assert:   unit != nullptr\n"
                                 "File:      UnitUtil.cpp\n"
                                 "Message:   Unit marine was 7\n"
                                 "Line:      57\n"
                                 "Time:      <time>\n";
    EXPECT_EQ(withoutTime(err), expected);
    ASSERT_EQ(game.messages.size(), 1u);
    // Compared with the time still in it, so both outputs must carry the same text to the last
    // character.
    EXPECT_EQ(game.messages[0], err);
}

TEST_F(AssertReporterTest, a_null_format_leaves_the_message_line_empty)
{
    ::testing::internal::CaptureStderr();
    AssertReporter::report("false", "Config.cpp", 3, nullptr);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("\nMessage:   \nLine:      3\n"), std::string::npos) << err;
}

TEST_F(AssertReporterTest, a_long_message_is_cut_to_1023_characters)
{
    // The newline expected right after 1023 letters makes the check exact: with 1022 or 1024
    // letters the search would find nothing.
    const std::string longText(5000, 'a');
    ::testing::internal::CaptureStderr();
    AssertReporter::report("false", "X.cpp", 1, "%s", longText.c_str());
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Message:   " + std::string(1023, 'a') + "\nLine:"), std::string::npos);
}

TEST_F(AssertReporterTest, nothing_is_logged_unless_logging_is_on)
{
    Config::Debug::LogAssertToErrorFile = false;
    ::testing::internal::CaptureStderr();
    AssertReporter::report("false", "X.cpp", 1, "not logged");
    ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(std::filesystem::exists(log));
}

TEST_F(AssertReporterTest, reports_are_appended_to_the_error_log_in_order)
{
    Config::Debug::LogAssertToErrorFile = true;
    {
        // The inner block closes the stream, so the earlier text is on disk before the reporter
        // opens the same file.
        std::ofstream earlier(log);
        earlier << "earlier text\n";
    }
    ::testing::internal::CaptureStderr();
    AssertReporter::report("a == b", "A.cpp", 10, "first");
    AssertReporter::report("false", "B.cpp", 20, "second");
    const std::string err = ::testing::internal::GetCapturedStderr();

    const std::string logged = readFile(log);
    // Proves two things at once: the old content survives, and the log receives the same bytes as
    // the error stream.
    EXPECT_EQ(logged, "earlier text\n" + err);
    const std::string expected = "earlier text\n"
                                 "\n!Assert:   a == b\nFile:      A.cpp\nMessage:   first\nLine:      10\nTime:      <time>\n"
                                 "\n!Assert:   false\nFile:      B.cpp\nMessage:   second\nLine:      20\nTime:      <time>\n";
    EXPECT_EQ(withoutTime(logged), expected);
}

TEST_F(AssertReporterTest, the_log_name_is_read_at_each_report)
{
    Config::Debug::LogAssertToErrorFile = true;
    // TearDown removes just the fixture's own log, so this second file is removed by the test,
    // before and after use.
    const std::filesystem::path other = log.string() + ".other";
    std::filesystem::remove(other);
    ::testing::internal::CaptureStderr();
    AssertReporter::report("false", "A.cpp", 1, "to the first log");
    Config::Debug::ErrorLogFilename = other.string();
    AssertReporter::report("false", "A.cpp", 2, "to the other log");
    ::testing::internal::GetCapturedStderr();

    EXPECT_NE(readFile(log).find("to the first log"), std::string::npos);
    EXPECT_EQ(readFile(log).find("to the other log"), std::string::npos);
    EXPECT_NE(readFile(other).find("to the other log"), std::string::npos);
    std::filesystem::remove(other);
}

TEST_F(AssertReporterTest, a_log_that_cannot_be_opened_is_skipped)
{
    Config::Debug::LogAssertToErrorFile = true;
    // Opening a file for writing does not create its directory, so this path fails to open on any
    // platform.
    Config::Debug::ErrorLogFilename = (std::filesystem::path(::testing::TempDir()) / "no-such-dir" / "log.txt").string();
    ::testing::internal::CaptureStderr();
    AssertReporter::report("false", "A.cpp", 1, "still reported");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("still reported"), std::string::npos);
    EXPECT_EQ(game.messages.size(), 1u);
}

TEST(AssertReporterWithoutGame, reports_before_the_host_hands_over_the_game)
{
    // A precondition, not the subject: the pointer must be null here even when fixture tests ran
    // earlier in the same process.
    ASSERT_EQ(BWAPI::BroodwarPtr, nullptr);
    ::testing::internal::CaptureStderr();
    AssertReporter::report("false", "A.cpp", 1, "early");
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("Message:   early\n"), std::string::npos);
}
