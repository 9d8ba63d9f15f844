// The module library as the host loads it, in a whole game on a shipped map, from a working
// directory without a configuration file.
#include "PanelExpectations.h"

#include <MapLoader.h>
#include <Match.h>
#include <ModuleLoader.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include <sstream>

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

    // Puts this text where the module looks for its configuration, relative to the working directory.
    static void writeConfiguration(const std::string& text)
    {
        std::filesystem::create_directories("bwapi-data/AI");
        std::ofstream("bwapi-data/AI/Brackenfold_1.2.3.json") << text;
    }

    // A game of the module (Zerg) against the passive module (Terran) on a shipped map.
    std::unique_ptr<Arena::Match> play(Arena::ModuleLibrary& library, int frames)
    {
        Arena::MatchSettings settings;
        settings.frameLimit = frames;
        settings.sides = {Arena::MeleeStart::Side{"Brackenfold", Races::Zerg},
                          Arena::MeleeStart::Side{"passive", Races::Terran}};
        auto match = std::make_unique<Arena::Match>(Arena::MapLoader::load(BRACKENFOLD_MAPS "/(2)Saltmarsh.txt"), settings);
        match->attach(0, Arena::ModuleEntry{[&](Game* g) { library.gameInit(g); }, [&] { return library.newAIModule(); }});
        match->attach(1, Arena::ModuleEntry{{}, [] { return new Arena::PassiveModule; }});
        EXPECT_EQ(match->run().framesPlayed, frames);
        return match;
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
        // The reader says once, at start, that it found no file.
        EXPECT_EQ(frame.messages, frame.frame == 0 ? std::vector<std::string>{"Could not open file: bwapi-data/AI/Brackenfold_1.2.3.json"}
                                                  : std::vector<std::string>{});
        EXPECT_TRUE(frame.sentText.empty());
        PanelExpectations::expectPanel(frame.drawings, lines);
        ++framesDrawn;
    }
    EXPECT_EQ(framesDrawn, result.framesPlayed);
}

TEST_F(ModuleLoadTest, with_a_file_that_is_not_json_every_frame_only_draws_the_parse_error_panel)
{
    writeConfiguration("{\"Bot Info\": {\"BotName\": \"Other\",}");
    Arena::ModuleLibrary library(BRACKENFOLD_MODULE);
    const auto match = play(library, 30);

    const Arena::Record& record = match->world().record(0);
    EXPECT_EQ(record.commandsGiven(), 0);
    const auto lines = PanelExpectations::parseErrorLines("Brackenfold", "bwapi-data/AI/Brackenfold_1.2.3.json");
    for (const Arena::FrameRecord& frame : record.frames())
    {
        SCOPED_TRACE("frame " + std::to_string(frame.frame));
        EXPECT_TRUE(frame.messages.empty());
        PanelExpectations::expectPanel(frame.drawings, lines);
    }
    EXPECT_EQ(record.frames().size(), 30u);
}

TEST_F(ModuleLoadTest, the_shipped_file_is_found_beside_the_game_and_the_record_written_at_the_end)
{
    {
        std::ifstream shipped(BRACKENFOLD_CONFIG);
        std::stringstream text;
        text << shipped.rdbuf();
        writeConfiguration(text.str());
    }
    Arena::ModuleLibrary library(BRACKENFOLD_MODULE);
    const auto match = play(library, 30);

    const Arena::Record& record = match->world().record(0);
    EXPECT_EQ(record.localSpeed, 0);   // as the file sets it
    ASSERT_FALSE(record.frames().empty());
    const auto& firstMessages = record.frames().front().messages;
    EXPECT_NE(std::find(firstMessages.begin(), firstMessages.end(), "Brackenfold by Ned Varlo, based on Vellingrove."),
              firstMessages.end());
    for (const Arena::FrameRecord& frame : record.frames())
    {
        for (const Arena::Drawing& d : frame.drawings)
        {
            EXPECT_EQ(d.text.find("Config File"), std::string::npos) << frame.frame;
        }
    }

    // The game ran to its frame limit: nobody won, so the chosen strategy counts one loss.
    std::ifstream in("bwapi-data/write/passive.txt");
    ASSERT_TRUE(in);
    int lines = 0, losses = 0;
    std::string name;
    int w = 0, l = 0;
    while (in >> name >> w >> l)
    {
        ++lines;
        EXPECT_EQ(w, 0) << name;
        losses += l;
    }
    EXPECT_GE(lines, 14);
    EXPECT_EQ(losses, 1);
}

namespace
{
// The losses summed over the lines of an opponent record.
int lossesIn(const std::string& path)
{
    std::ifstream in(path);
    int losses = 0, w = 0, l = 0;
    std::string name;
    while (in >> name >> w >> l) losses += l;
    return losses;
}
}

TEST_F(ModuleLoadTest, a_series_hands_each_games_record_to_the_next_as_tournaments_do)
{
    {
        std::ifstream shipped(BRACKENFOLD_CONFIG);
        std::stringstream text;
        text << shipped.rdbuf();
        writeConfiguration(text.str());
    }
    const std::string command = std::string("\"") + ARENA_PROGRAM + "\" --map \"" BRACKENFOLD_MAPS "/(2)Saltmarsh.txt\"" +
                                " --bot \"" BRACKENFOLD_MODULE "\" --race Zerg --opponent passive --opponent-race Terran" +
                                " --frames 30 --games 3 > series.txt 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << std::ifstream("series.txt").rdbuf();
    // Each game ends at the frame limit, a loss for the strategy played; the third game read the
    // two losses before it and wrote three.
    EXPECT_EQ(lossesIn("bwapi-data/read/passive.txt"), 2);
    EXPECT_EQ(lossesIn("bwapi-data/write/passive.txt"), 3);
}

namespace
{
// A text without its lines that hold measured frame times ("frame times:" in the printed report,
// "frameTimes" in the JSON one) or the local time of a failed-check report ("Time:"): the only
// figures of a report that may differ between runs.
std::string withoutFrameTimes(const std::string& path)
{
    std::ifstream in(path);
    std::string kept;
    for (std::string line; std::getline(in, line);)
    {
        if (line.find("frame times:") == std::string::npos && line.find("\"frameTimes\"") == std::string::npos &&
            line.rfind("Time:      ", 0) != 0)
        {
            kept += line + "\n";
        }
    }
    return kept;
}
}

TEST_F(ModuleLoadTest, one_seed_gives_the_same_game_on_every_run_although_the_search_stops_on_its_budget)
{
    {
        std::ifstream shipped(BRACKENFOLD_CONFIG);
        std::stringstream text;
        text << shipped.rdbuf();
        writeConfiguration(text.str());
    }
    // Protoss searches its build orders; with the machine's clock this game was won in one run and
    // lost in the next.
    std::vector<std::string> printed, written;
    for (int run = 0; run < 3; ++run)
    {
        const std::string out = "run" + std::to_string(run) + ".txt", json = "run" + std::to_string(run) + ".json";
        const std::string command = std::string("\"") + ARENA_PROGRAM + "\" --map \"" BRACKENFOLD_MAPS "/(2)Saltmarsh.txt\"" +
                                    " --bot \"" BRACKENFOLD_MODULE "\" --race Protoss --opponent timing --opponent-race Terran" +
                                    " --seed 3 --frames 12000 --report " + json + " > " + out + " 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << std::ifstream(out).rdbuf();
        printed.push_back(withoutFrameTimes(out));
        written.push_back(withoutFrameTimes(json));
    }
    EXPECT_NE(printed[0].find("result: "), std::string::npos) << printed[0];
    EXPECT_NE(written[0].find("\"score\""), std::string::npos) << written[0];
    for (int run = 1; run < 3; ++run)
    {
        EXPECT_EQ(printed[std::size_t(run)], printed[0]) << "run " << run;
        EXPECT_EQ(written[std::size_t(run)], written[0]) << "run " << run;
    }
}
