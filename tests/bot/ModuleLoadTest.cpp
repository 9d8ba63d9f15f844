// The module library as the host loads it, in a whole game on a shipped map, from a working
// directory without a configuration file.
#include "PanelExpectations.h"

#include <MapLoader.h>
#include <Match.h>
#include <ModuleLoader.h>

#include <gtest/gtest.h>

#include <filesystem>

using namespace BWAPI;

namespace
{
struct ModuleLoadTest : ::testing::Test
{
    std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::path workDir;

    void SetUp() override
    {
        workDir = std::filesystem::path(::testing::TempDir()) /
                  ("module-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(workDir);
        std::filesystem::create_directories(workDir);
        std::filesystem::current_path(workDir);
    }
    void TearDown() override
    {
        std::filesystem::current_path(home);
        std::filesystem::remove_all(workDir);
    }
};
}

TEST_F(ModuleLoadTest, without_a_configuration_file_every_frame_only_draws_the_not_found_panel)
{
    ASSERT_FALSE(std::filesystem::exists("bwapi-data/AI/Brackenfold_1.2.3.json"));
    Arena::ModuleLibrary library(BRACKENFOLD_MODULE);

    Arena::MatchSettings settings;
    settings.frameLimit = 60;
    settings.sides = {Arena::MeleeStart::Side{"Brackenfold", Races::Zerg}, Arena::MeleeStart::Side{"passive", Races::Terran}};
    Arena::Match match(Arena::MapLoader::load(BRACKENFOLD_MAPS "/(2)Saltmarsh.txt"), settings);
    match.attach(0, Arena::ModuleEntry{[&](Game* g) { library.gameInit(g); }, [&] { return library.newAIModule(); }});
    match.attach(1, Arena::ModuleEntry{{}, [] { return new Arena::PassiveModule; }});
    const Arena::MatchResult result = match.run();
    ASSERT_EQ(result.framesPlayed, 60);

    const Arena::Record& record = match.world().record(0);
    EXPECT_EQ(record.localSpeed, 42);
    EXPECT_EQ(record.frameSkip, 0);
    EXPECT_TRUE(match.game(0).isFlagEnabled(Flag::UserInput));
    EXPECT_FALSE(match.game(0).isFlagEnabled(Flag::CompleteMapInformation));
    EXPECT_EQ(record.commandsGiven(), 0);

    const auto lines = PanelExpectations::notFoundLines("Brackenfold", "bwapi-data/AI/Brackenfold_1.2.3.json");
    int framesDrawn = 0;
    for (const Arena::FrameRecord& frame : record.frames())
    {
        SCOPED_TRACE("frame " + std::to_string(frame.frame));
        EXPECT_TRUE(frame.commands.empty());
        EXPECT_TRUE(frame.messages.empty());
        EXPECT_TRUE(frame.sentText.empty());
        PanelExpectations::expectPanel(frame.drawings, lines);
        ++framesDrawn;
    }
    EXPECT_EQ(framesDrawn, result.framesPlayed);
}
