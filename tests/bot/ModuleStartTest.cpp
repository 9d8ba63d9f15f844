// The module driven directly on an arena scenario: its start sequence and its frame gate.
#include "Config.h"
#include "PanelExpectations.h"
#include "VellingroveModule.h"

#include <Scenario.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace BWAPI;

namespace
{
// Runs in a working directory of its own, where no configuration file is found.
struct ModuleStartTest : ::testing::Test
{
    // Declared before the module, so it is constructed first and destroyed last.
    Arena::Scenario scenario{64, 64};
    Vellingrove::VellingroveModule module;
    // Taken while the fixture is constructed, before SetUp changes the directory, so TearDown can
    // return to it.
    std::filesystem::path home = std::filesystem::current_path();
    // The running test's name is part of the path, which keeps the tests' directories apart.
    std::filesystem::path workDir = std::filesystem::path(::testing::TempDir()) /
                                    ("start-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));

    void SetUp() override
    {
        std::filesystem::create_directories(workDir);
        std::filesystem::current_path(workDir);
    }
    void TearDown() override
    {
        // Step out first: some platforms refuse to remove a process's current directory.
        std::filesystem::current_path(home);
        std::filesystem::remove_all(workDir);
    }
    // True only if a whole message of the current frame equals the text; a partial match does not
    // count.
    bool printed(const std::string& text)
    {
        const auto& messages = frameRecord().messages;
        return std::find(messages.begin(), messages.end(), text) != messages.end();
    }

    Arena::ArenaGame& game() { return scenario.as(0); }

    // The starting flag is raised just for the onStart call. Settings that onStart is to apply
    // must be assigned before this.
    void start()
    {
        scenario.as(0).setStarting(true);
        module.onStart();
        scenario.as(0).setStarting(false);
    }
    // No test here advances the scenario, so what start() prints and what a later onFrame draws
    // land in the same frame's record.
    const Arena::FrameRecord& frameRecord() { return scenario.world().record(0).at(scenario.world().frame()); }
};
}

TEST_F(ModuleStartTest, start_applies_the_settings_and_prints_the_banner_when_asked)
{
    // With no configuration file in the working directory, these values are still in place when
    // onStart applies them.
    Config::BWAPI::SetLocalSpeed = 0;
    Config::BWAPI::SetFrameSkip = 3;
    Config::BWAPI::CompleteMapInformation = true;
    Config::BotInfo::PrintInfoOnStart = true;
    start();

    const Arena::Record& record = scenario.world().record(0);
    EXPECT_EQ(record.localSpeed, 0);
    EXPECT_EQ(record.frameSkip, 3);
    EXPECT_TRUE(game().isFlagEnabled(Flag::CompleteMapInformation));
    EXPECT_TRUE(game().isFlagEnabled(Flag::UserInput));
    // After what the configuration reader had to say (no file, and no start locations on this map).
    ASSERT_FALSE(frameRecord().messages.empty());
    // The banner has to be the last message. The ASSERT above ends the test on an empty list,
    // where back() would be undefined.
    EXPECT_EQ(frameRecord().messages.back(), "Brackenfold by Ned Varlo, based on Vellingrove.");
    EXPECT_TRUE(printed("Could not open file: bwapi-data/AI/Brackenfold_1.2.3.json"));
    EXPECT_TRUE(frameRecord().hostMessages.empty());
}

TEST_F(ModuleStartTest, start_leaves_the_flags_and_the_banner_off_when_not_asked)
{
    // Only UserInput is changed here; the map flag and the banner rest on the values they already
    // had.
    Config::BWAPI::UserInput = false;
    start();

    EXPECT_FALSE(game().isFlagEnabled(Flag::CompleteMapInformation));
    EXPECT_FALSE(game().isFlagEnabled(Flag::UserInput));
    EXPECT_FALSE(printed("Brackenfold by Ned Varlo, based on Vellingrove."));
}

TEST_F(ModuleStartTest, a_frame_with_a_file_that_did_not_parse_draws_the_parse_error_panel)
{
    start();
    // Set after start(), which found no file: a file found but not parsed selects this panel
    // instead of the not-found one.
    Config::ConfigFile::FileWasFound = true;
    Config::BotInfo::BotName = "Other";
    Config::ConfigFile::ConfigFileLocation = "somewhere/else.json";
    module.onFrame();
    PanelExpectations::expectPanel(frameRecord().drawings,
                                   PanelExpectations::parseErrorLines("Other", "somewhere/else.json"));
}

TEST_F(ModuleStartTest, the_parse_error_panel_has_four_lines)
{
    // The result is dropped: the call is made for what scenario.as(0) does before a static draw
    // that is handed no game.
    game();
    Vellingrove::VellingroveModule::drawConfigParseErrorPanel();
    PanelExpectations::expectPanel(frameRecord().drawings,
                                   PanelExpectations::parseErrorLines("Brackenfold", "bwapi-data/AI/Brackenfold_1.2.3.json"));
}

TEST_F(ModuleStartTest, text_in_the_settings_is_drawn_as_text_not_as_a_format)
{
    game();
    // Used as a format, %s and %n would read and write through arguments that were not passed; the
    // panel must show these characters unchanged.
    Config::BotInfo::BotName = "%s%n%d";
    Config::ConfigFile::ConfigFileLocation = "%n%n%s.json";
    Vellingrove::VellingroveModule::drawConfigNotFoundPanel();
    PanelExpectations::expectPanel(frameRecord().drawings, PanelExpectations::notFoundLines("%s%n%d", "%n%n%s.json"));
}
