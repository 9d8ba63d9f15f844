// Whole arena games of the bot as Zerg, planned by the Zerg planner once its opening is over: every
// Zerg opening of the shipped configuration hands over to the planner without leaving the queue
// empty, and a game against the passive opponent goes on to frame 20000 with more drones, more
// hatcheries and the tech it aimed for. The table of games against every built-in opponent of each
// race on each shipped map is here too, disabled; scripts/zerg-table runs it case by case.
#include "ZergGame.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <fstream>
#include <iostream>
#include <sstream>

using namespace BWAPI;

namespace
{
std::string mapPath(const std::string& map) { return std::string(BRACKENFOLD_MAPS "/") + map; }

const char* const shippedMaps[] = {"(2)Saltmarsh.txt", "(3)Thornfield.txt", "(4)Hollowmere.txt"};

// The Zerg strategies of the shipped configuration.
std::vector<std::string> zergStrategies()
{
    std::ifstream in(BRACKENFOLD_CONFIG);
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document document;
    document.Parse(text.str().c_str());
    std::vector<std::string> names;
    if (document.HasParseError() || !document.IsObject())
    {
        return names;
    }
    for (const auto& member : document["Strategy"]["Strategies"].GetObject())
    {
        if (std::string(member.value["Race"].GetString()) == "Zerg")
        {
            names.push_back(member.name.GetString());
        }
    }
    return names;
}

std::string identifier(std::string text)
{
    for (char& c : text)
    {
        if (!std::isalnum(static_cast<unsigned char>(c)))
        {
            c = '_';
        }
    }
    return text;
}

// ---- Every Zerg opening hands over to the planner ----

struct ZergHandOverTest : ::testing::TestWithParam<std::string>
{
};

// The queue runs dry at the opening's end and at each plan's end; the planner refills it on the
// frame it is found empty, so it never stays empty for long.
TEST_P(ZergHandOverTest, the_planner_follows_the_opening_without_an_empty_queue)
{
    constexpr int FramesAfterOpening = 3000;
    OpeningGame::Game game(mapPath("(2)Saltmarsh.txt"), Races::Zerg, GetParam(), 20000);
    int openingEnd = -1;
    game.play([&] {
        const int frame = Broodwar->getFrameCount();
        if (openingEnd < 0 && game.watch.openingDone())
        {
            openingEnd = frame;
        }
        return game.watch.abandonedFrame >= 0 || (openingEnd >= 0 && frame >= openingEnd + FramesAfterOpening);
    });
    const OpeningGame::Watch& watch = game.watch;
    ASSERT_TRUE(watch.openingDone()) << "abandoned at frame " << watch.abandonedFrame;
    ASSERT_GE(openingEnd, 0);
    EXPECT_GE(watch.plansLoaded, 3) << "fresh plans after the opening";
    EXPECT_LE(watch.longestEmptyQueueAfterOpening, 48);
}

INSTANTIATE_TEST_SUITE_P(Shipped, ZergHandOverTest, ::testing::ValuesIn(zergStrategies()),
                         [](const auto& c) { return identifier(c.param); });

// ---- A whole game goes on after the opening ----

TEST(ZergGame, against_the_passive_opponent_the_planner_grows_the_economy_and_reaches_its_tech)
{
    ZergGame::Game zerg(mapPath("(2)Saltmarsh.txt"), "12HatchMuta", {"passive", Races::Terran}, 20000,
                        {8000, 14000, 20000});
    zerg.play();
    const OpeningGame::Watch& watch = zerg.game.watch;
    ASSERT_EQ(zerg.game.result.framesPlayed, 20000);
    ASSERT_TRUE(watch.openingDone());
    const ZergGame::Sample& early = zerg.samples[0];
    const ZergGame::Sample& late = zerg.samples[2];
    EXPECT_GT(late.drones, early.drones + 10);
    EXPECT_GT(late.hatcheries, early.hatcheries);
    EXPECT_GT(late.armySupply, early.armySupply);
    EXPECT_NE(zerg.firstTarget, ZergTechTarget::None);
    EXPECT_TRUE(zerg.firstTargetReached) << StrategyZoveZerg::techTargetName(zerg.firstTarget);
    EXPECT_LE(watch.longestSupplyBlockAfterOpening, 300);
    EXPECT_LE(watch.longestEmptyQueueAfterOpening, 48);
}

// ---- The table of games ----

struct TableCase
{
    std::string opponent;
    Race race;
    std::string map;
};

void PrintTo(const TableCase& c, std::ostream* out) { *out << c.opponent << " " << c.race.getName() << " on " << c.map; }

std::vector<TableCase> tableCases()
{
    std::vector<TableCase> cases;
    for (const char* opponent : {"passive", "rush", "timing", "macro"})
    {
        for (Race race : {Races::Protoss, Races::Terran, Races::Zerg})
        {
            for (const char* map : shippedMaps)
            {
                cases.push_back({opponent, race, map});
            }
        }
    }
    return cases;
}

// The opening the configuration weighs most for the matchup.
std::string openingAgainst(Race race)
{
    return race == Races::Protoss ? "3HatchHydra" : race == Races::Terran ? "12HatchMuta" : "9PoolSpeed";
}

struct ZergTableTest : ::testing::TestWithParam<TableCase>
{
};

TEST_P(ZergTableTest, DISABLED_table_row)
{
    const TableCase& c = GetParam();
    ZergGame::Game zerg(mapPath(c.map), openingAgainst(c.race), {c.opponent, c.race}, 20000, {8000, 14000, 20000});
    zerg.play();
    const OpeningGame::Watch& watch = zerg.game.watch;
    std::cout << "TABLE|" << c.opponent << "|" << c.race.getName() << "|" << c.map << "|" << openingAgainst(c.race);
    for (const ZergGame::Sample& s : zerg.samples)
    {
        if (s.frame < 0)
        {
            std::cout << "|-";
        }
        else
        {
            std::cout << "|" << s.drones << " / " << s.hatcheries << " / " << s.armySupply << " / " << s.tech;
        }
    }
    std::cout << "|" << (zerg.won() ? "won" : "lost") << " at " << zerg.game.result.framesPlayed << " ("
              << zerg.game.result.reason << ")"
              << "|" << (watch.openingDone() ? std::to_string(watch.lastTakenFrame()) : std::string("not finished"))
              << "|" << watch.longestSupplyBlockAfterOpening << "|" << watch.longestEmptyQueueAfterOpening << "|"
              << StrategyZoveZerg::techTargetName(zerg.firstTarget) << (zerg.firstTargetReached ? " reached" : "")
              << "|" << zerg.game.result.times[0].max << "\n";
}

INSTANTIATE_TEST_SUITE_P(Shipped, ZergTableTest, ::testing::ValuesIn(tableCases()), [](const auto& c) {
    return identifier(c.param.opponent + "_" + c.param.race.getName() + "_on_" + c.param.map);
});
}
