// Whole arena games of the drop openings of the shipped configuration (Protoss ReaverDrop, Terran
// VultureDrop) against the macro opponent, with the bot's own rules commanding the army: the drop
// squad's load is gathered and boarded, flown and unloaded in the enemy main, and fights there.
// One game runs with the tests; the whole table (each drop opening on each shipped map) is here
// too, disabled, and `scripts/opening-table drops` runs it case by case.
#include "InformationManager.h"
#include "OpeningGame.h"
#include "SquadData.h"

#include <gtest/gtest.h>

#include <iostream>

using namespace BWAPI;

namespace
{
struct DropCase
{
    std::string strategy;
    Race race;
    std::string map;
};

void PrintTo(const DropCase& c, std::ostream* out) { *out << c.strategy << " on " << c.map; }

std::string caseName(const ::testing::TestParamInfo<DropCase>& info)
{
    std::string name = info.param.strategy + "_on_" + info.param.map;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// Long enough for the drop of the slower opening on the largest ring.
constexpr int FrameCap = 16000;
// How long the landed units are watched fighting.
constexpr int FightFrames = 480;
// A passenger this near the enemy main's position has landed there.
constexpr int LandedRadius = 600;

// The drop squad's life as the game goes: the frames at which its stages began.
struct DropWatch
{
    int loadFrame = -1;       // "Load up"
    int flightFrame = -1;     // "Go drop!": everything aboard
    int landedFrame = -1;     // every passenger of the flight on the ground near the enemy main
    int passengers = 0;       // aboard when the flight began
    int landed = 0;
    int killsAtLanding = 0;
    int killsAfter = 0;       // by the end of the fight window
    Unitset aboard;
    Unitset landedUnits;
    bool watched = false;     // the fight window is over: the test ended the game

    // Once a frame, seen from our side; true when the fight window after the landing is over.
    bool observe()
    {
        const int frame = Broodwar->getFrameCount();
        SquadData& squads = CombatCommander::Instance().squadData();
        if (!squads.squadExists("Drop")) return false;
        const Squad& drop = squads.getSquad("Drop");
        const std::string& status = drop.getSquadOrder().getStatus();
        if (loadFrame < 0 && status == "Load up") loadFrame = frame;
        if (flightFrame < 0 && status == "Go drop!")
        {
            flightFrame = frame;
            for (Unit u : drop.getUnits())
                if (u->isLoaded()) aboard.insert(u);
            passengers = int(aboard.size());
        }
        const BWTA::BaseLocation* enemyMain = InformationManager::Instance().getEnemyMainBase();
        if (flightFrame >= 0 && landedFrame < 0 && enemyMain && !aboard.empty())
        {
            // Seen on the ground there once counts, whatever befalls it later.
            for (Unit u : aboard)
                if (u->exists() && !u->isLoaded() && u->getDistance(enemyMain->getPosition()) < LandedRadius)
                    landedUnits.insert(u);
            landed = int(landedUnits.size());
            if (landed == passengers)
            {
                landedFrame = frame;
                killsAtLanding = Broodwar->self()->killedUnitCount();
            }
        }
        if (landedFrame >= 0)
        {
            killsAfter = Broodwar->self()->killedUnitCount() - killsAtLanding;
            watched = frame >= landedFrame + FightFrames;
            return watched;
        }
        return false;
    }
};

struct PlayedDrop
{
    std::unique_ptr<OpeningGame::Game> game;
    DropWatch drop;

    explicit PlayedDrop(const DropCase& c)
    {
        game = std::make_unique<OpeningGame::Game>(std::string(BRACKENFOLD_MAPS "/") + c.map, c.race, c.strategy,
                                                   FrameCap, std::function<void()>{}, 1,
                                                   OpeningGame::Opponent{"macro", Races::Terran});
        game->holdArmy = false;
        game->play([this] { return drop.observe(); });
    }

    void expectLanded()
    {
        EXPECT_GE(drop.loadFrame, 0) << "never loaded";
        EXPECT_GE(drop.flightFrame, 0) << "never flew";
        EXPECT_GT(drop.passengers, 0);
        EXPECT_GE(drop.landedFrame, 0) << drop.landed << " of " << drop.passengers << " landed";
    }

    // One line of the drop table, for scripts/opening-table.
    void printTableLine(const DropCase& c)
    {
        std::cout << "TABLE|" << c.race.getName() << "|" << c.strategy << "|" << c.map << "|" << drop.loadFrame << "|"
                  << drop.flightFrame << "|" << drop.landedFrame << "|" << drop.landed << "/" << drop.passengers << "|"
                  << (drop.landedFrame >= 0 ? std::to_string(drop.killsAfter) : "-") << "|"
                  << game->watch.maxFrameMs << "|" << game->result.framesPlayed << " ("
                  << (drop.watched ? "watch over" : game->result.reason) << ")|" << std::endl;
    }
};

struct DropTable : ::testing::TestWithParam<DropCase>
{
};

std::vector<DropCase> tableCases()
{
    std::vector<DropCase> cases;
    for (const char* map : {"(2)Saltmarsh.txt", "(3)Thornfield.txt", "(4)Hollowmere.txt"})
    {
        cases.push_back({"ReaverDrop", Races::Protoss, map});
        cases.push_back({"VultureDrop", Races::Terran, map});
    }
    return cases;
}
}

TEST_P(DropTable, DISABLED_table_row)
{
    PlayedDrop played(GetParam());
    played.printTableLine(GetParam());
    played.expectLanded();
}

INSTANTIATE_TEST_SUITE_P(Shipped, DropTable, ::testing::ValuesIn(tableCases()), caseName);

TEST(DropGame, the_reaver_drop_lands_in_the_enemy_main)
{
    PlayedDrop played({"ReaverDrop", Races::Protoss, "(2)Saltmarsh.txt"});
    played.expectLanded();
}
