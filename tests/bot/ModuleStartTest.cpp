// The module driven directly on an arena scenario: its start sequence and its frame gate.
#include "Config.h"
#include "PanelExpectations.h"
#include "VellingroveModule.h"

#include <Scenario.h>

#include <gtest/gtest.h>

using namespace BWAPI;

namespace
{
struct ModuleStartTest : ::testing::Test
{
    Arena::Scenario scenario{64, 64};
    Vellingrove::VellingroveModule module;

    Arena::ArenaGame& game() { return scenario.as(0); }

    void start()
    {
        scenario.as(0).setStarting(true);
        module.onStart();
        scenario.as(0).setStarting(false);
    }
    const Arena::FrameRecord& frameRecord() { return scenario.world().record(0).at(scenario.world().frame()); }
};
}

TEST_F(ModuleStartTest, start_applies_the_settings_and_prints_the_banner_when_asked)
{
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
    EXPECT_EQ(frameRecord().messages, std::vector<std::string>{"Brackenfold by Ned Varlo, based on Vellingrove."});
    EXPECT_TRUE(frameRecord().hostMessages.empty());
}

TEST_F(ModuleStartTest, start_leaves_the_flags_and_the_banner_off_when_not_asked)
{
    Config::BWAPI::UserInput = false;
    start();

    EXPECT_FALSE(game().isFlagEnabled(Flag::CompleteMapInformation));
    EXPECT_FALSE(game().isFlagEnabled(Flag::UserInput));
    EXPECT_TRUE(frameRecord().messages.empty());
}

TEST_F(ModuleStartTest, a_frame_with_a_file_that_did_not_parse_draws_the_parse_error_panel)
{
    start();
    Config::ConfigFile::FileWasFound = true;
    Config::BotInfo::BotName = "Other";
    Config::ConfigFile::ConfigFileLocation = "somewhere/else.json";
    module.onFrame();
    PanelExpectations::expectPanel(frameRecord().drawings,
                                   PanelExpectations::parseErrorLines("Other", "somewhere/else.json"));
}

TEST_F(ModuleStartTest, the_parse_error_panel_has_four_lines)
{
    game();
    Vellingrove::VellingroveModule::drawConfigParseErrorPanel();
    PanelExpectations::expectPanel(frameRecord().drawings,
                                   PanelExpectations::parseErrorLines("Brackenfold", "bwapi-data/AI/Brackenfold_1.2.3.json"));
}

TEST_F(ModuleStartTest, text_in_the_settings_is_drawn_as_text_not_as_a_format)
{
    game();
    Config::BotInfo::BotName = "%s%n%d";
    Config::ConfigFile::ConfigFileLocation = "%n%n%s.json";
    Vellingrove::VellingroveModule::drawConfigNotFoundPanel();
    PanelExpectations::expectPanel(frameRecord().drawings, PanelExpectations::notFoundLines("%s%n%d", "%n%n%s.json"));
}
