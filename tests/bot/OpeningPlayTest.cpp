// Whole arena games against the passive opponent: each opening of the shipped configuration is
// played item by item, in order, none skipped or abandoned, and everything it asks for shows in
// the game. One opening per race runs with the tests; the whole table (every opening on every
// shipped map) is here too, disabled, and scripts/opening-table runs it case by case.
#include "OpeningGame.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

using namespace BWAPI;

namespace
{
struct OpeningCase
{
    std::string strategy;
    Race race;
    std::string map;
};

void PrintTo(const OpeningCase& c, std::ostream* out) { *out << c.strategy << " on " << c.map; }

const char* const shippedMaps[] = {"(2)Saltmarsh.txt", "(3)Thornfield.txt", "(4)Hollowmere.txt"};

// Every strategy of the shipped configuration on every shipped map.
std::vector<OpeningCase> shippedCases()
{
    std::ifstream in(BRACKENFOLD_CONFIG);
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document document;
    document.Parse(text.str().c_str());
    std::vector<OpeningCase> cases;
    if (document.HasParseError() || !document.IsObject())
    {
        return cases;
    }
    for (const auto& member : document["Strategy"]["Strategies"].GetObject())
    {
        const std::string race = member.value["Race"].GetString();
        const Race r = race == "Protoss" ? Races::Protoss : race == "Terran" ? Races::Terran : Races::Zerg;
        for (const char* map : shippedMaps)
        {
            cases.push_back({member.name.GetString(), r, map});
        }
    }
    return cases;
}

std::string caseName(const ::testing::TestParamInfo<OpeningCase>& info)
{
    std::string name = info.param.strategy + "_on_" + info.param.map;
    for (char& c : name)
    {
        if (!std::isalnum(static_cast<unsigned char>(c)))
        {
            c = '_';
        }
    }
    return name;
}

// Long enough for the slowest opening and its last buildings.
constexpr int FrameCap = 20000;

struct PlayedOpening
{
    std::unique_ptr<OpeningGame::Game> game;

    explicit PlayedOpening(const OpeningCase& c)
    {
        game = std::make_unique<OpeningGame::Game>(std::string(BRACKENFOLD_MAPS "/") + c.map, c.race, c.strategy,
                                                   FrameCap);
        // Done once every item was taken and everything it made shows in the game, or once the
        // opening was given up.
        game->play([this] {
            return game->watch.abandonedFrame >= 0 || (game->watch.openingDone() && game->missingFromGame().empty());
        });
    }

    void expectPlayedWhole()
    {
        const OpeningGame::Watch& watch = game->watch;
        SCOPED_TRACE("game ended at frame " + std::to_string(game->result.framesPlayed) + ": " + game->result.reason);
        ASSERT_FALSE(watch.opening.empty());
        EXPECT_EQ(watch.abandonedFrame, -1) << "the opening was given up";
        EXPECT_EQ(watch.remaining, 0u) << "items never taken";
        for (std::size_t i = 0; i < watch.takenFrame.size(); ++i)
        {
            EXPECT_GE(watch.takenFrame[i], 0) << "item " << i << " " << watch.opening[i].getName();
            if (i > 0)
            {
                EXPECT_GE(watch.takenFrame[i], watch.takenFrame[i - 1]) << "item " << i << " out of order";
            }
        }
        const std::vector<std::string> missing = game->missingFromGame();
        EXPECT_TRUE(missing.empty()) << "not in the game: " << ::testing::PrintToString(missing);
    }

    // One line of the opening table, for scripts/opening-table.
    void printTableLine(const OpeningCase& c)
    {
        const OpeningGame::Watch& watch = game->watch;
        // No opening at all (the configuration not found, say) is nothing played, not a whole one.
        const bool whole = !watch.opening.empty() && watch.openingDone() && game->missingFromGame().empty();
        std::string played = "whole";
        if (watch.opening.empty())
        {
            played = "no opening";
        }
        else if (!whole)
        {
            const auto stuck = std::find(watch.takenFrame.begin(), watch.takenFrame.end(), -1);
            played = stuck == watch.takenFrame.end()
                         ? "not all in the game"
                         : "stuck at item " + std::to_string(stuck - watch.takenFrame.begin() + 1) + " (" +
                               watch.opening[std::size_t(stuck - watch.takenFrame.begin())].getName() + ")";
        }
        const auto frameOrDash = [](int frame) { return frame < 0 ? std::string("-") : std::to_string(frame); };
        std::cout << "TABLE|" << c.race.getName() << "|" << c.strategy << "|" << c.map << "|" << watch.opening.size()
                  << "|" << played << "|" << frameOrDash(whole ? watch.lastTakenFrame() : -1) << "|"
                  << frameOrDash(whole ? game->allAppearedFrame() : -1) << "|" << game->result.times[0].max << "|"
                  << watch.maxSliceMs << "\n";
    }
};

struct OpeningPlayTest : ::testing::TestWithParam<OpeningCase>
{
};

TEST_P(OpeningPlayTest, DISABLED_table_row)
{
    PlayedOpening played(GetParam());
    played.printTableLine(GetParam());
    played.expectPlayedWhole();
}

INSTANTIATE_TEST_SUITE_P(Shipped, OpeningPlayTest, ::testing::ValuesIn(shippedCases()), caseName);

// One opening per race, on the two-player map.
TEST(OpeningPlay, protoss_zealot_rush_is_played_whole)
{
    PlayedOpening({"ZealotRush", Races::Protoss, "(2)Saltmarsh.txt"}).expectPlayedWhole();
}

TEST(OpeningPlay, terran_marine_medic_is_played_whole)
{
    PlayedOpening({"MarineMedic", Races::Terran, "(2)Saltmarsh.txt"}).expectPlayedWhole();
}

TEST(OpeningPlay, zerg_nine_pool_speed_is_played_whole)
{
    PlayedOpening({"9PoolSpeed", Races::Zerg, "(2)Saltmarsh.txt"}).expectPlayedWhole();
}
}
