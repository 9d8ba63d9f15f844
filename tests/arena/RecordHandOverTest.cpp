// The record folders that a series of games hands over, read from the bot's configuration.
#include <RecordHandOver.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// Runs in a fresh folder of its own, since the folders are read relative to the working directory.
struct RecordHandOverTest : ::testing::Test
{
    // Named after the running test, so that tests never share a folder.
    fs::path root = fs::path(::testing::TempDir()) /
                    ("handover-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    void SetUp() override
    {
        // Clears what an interrupted earlier run may have left.
        fs::remove_all(root);
        fs::create_directories(root / "bwapi-data/AI");
        ASSERT_EQ(::chdir(root.c_str()), 0);
    }
    void TearDown() override { fs::remove_all(root); }
    static void write(const std::string& name, const std::string& text)
    {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the configuration is read.
        std::ofstream(fs::path("bwapi-data/AI") / name) << text;
    }
};
}

// The first file has no Strategy section and is skipped; the third names another read folder,
// which must not replace the second's "in/".
TEST_F(RecordHandOverTest, folders_come_from_the_first_configuration_that_names_them)
{
    write("a.json", "{\"Bot Info\": {\"BotName\": \"x\"}}");
    write("b.json", "{\"Strategy\": {\"ReadDirectory\": \"in/\", \"WriteDirectory\": \"out/\"}}");
    write("c.json", "{\"Strategy\": {\"ReadDirectory\": \"other/\"}}");
    const Arena::RecordDirectories directories = Arena::recordDirectories();
    EXPECT_EQ(directories.read, "in/");
    EXPECT_EQ(directories.write, "out/");
}

TEST_F(RecordHandOverTest, a_configuration_nested_very_deep_is_passed_over_without_exhausting_the_stack)
{
    const int depth = 200000;
    // Strategy stands after the nested value, so "deep/" is found only if the reader gets past all
    // 200000 brackets.
    write("a.json", "{\"x\": " + std::string(depth, '[') + std::string(depth, ']') +
                        ", \"Strategy\": {\"ReadDirectory\": \"deep/\"}}");
    write("b.json", std::string(depth, '['));   // not even closed
    const Arena::RecordDirectories directories = Arena::recordDirectories();
    EXPECT_EQ(directories.read, "deep/");
    // The first file names no write folder, so the default applies.
    EXPECT_EQ(directories.write, "bwapi-data/write/");
}

TEST_F(RecordHandOverTest, written_records_are_copied_into_the_read_folder)
{
    fs::create_directories("w");
    std::ofstream("w/Some_Bot.txt") << "Alpha 1 0\n";
    // The test creates only "w/", so the hand-over has to make "r/" itself. The result is the
    // number of files copied.
    EXPECT_EQ(Arena::handOverRecords({"r/", "w/"}), 1);
    std::ifstream in("r/Some_Bot.txt");
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "Alpha 1 0");
}
