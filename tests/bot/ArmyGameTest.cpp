// Whole arena games of the bot with its shipped configuration: against the passive opponent the
// army reaches the enemy main and destroys it, a win before the frame limit; against a rush the
// defence keeps our main alive. A few games run with the tests; the two tables (every race on
// every shipped map against passive, and against the rush of each race) are here too, disabled,
// and scripts/army-table plays them case by case.
#include "Config.h"
#include "VellingroveModule.h"

#include <MapLoader.h>
#include <Match.h>
#include <ScriptedOpponent.h>

#include <gtest/gtest.h>

#include <iostream>
#include <memory>

using namespace BWAPI;

namespace
{
// Long enough for a slow win; every game in the tables ends by then.
constexpr int FrameLimit = 30000;
// A rush game is judged here: the rush has come and kept coming for many minutes by then.
constexpr int RushFrames = 14000;

struct ArmyCase
{
    Race race;
    std::string opponent;   // "passive" or "rush"
    Race opponentRace;
    std::string map;
};

void PrintTo(const ArmyCase& c, std::ostream* out)
{
    *out << c.race.getName() << " vs " << c.opponent << " " << c.opponentRace.getName() << " on " << c.map;
}

std::string caseName(const ::testing::TestParamInfo<ArmyCase>& info)
{
    std::string name = info.param.race.getName() + "_vs_" + info.param.opponent + "_" +
                       info.param.opponentRace.getName() + "_on_" + info.param.map;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// The bot as shipped, except that it leaves the opponent record files alone.
class Module : public Vellingrove::VellingroveModule
{
public:
    void onStart() override
    {
        VellingroveModule::onStart();
        Config::Modules::UseStrategyIO = false;
    }
};

struct ArmyGame
{
    std::unique_ptr<Arena::Match> match;
    Arena::MatchResult result;
    bool depotStanding = false;
    int frameLimit;

    explicit ArmyGame(const ArmyCase& c, int frames) : frameLimit(frames)
    {
        Arena::MatchSettings settings;
        settings.seed = 1;
        settings.frameLimit = frames;
        settings.keepRecords = false;
        settings.sides = {Arena::MeleeStart::Side{"Brackenfold", c.race},
                          Arena::MeleeStart::Side{c.opponent, c.opponentRace}};
        match = std::make_unique<Arena::Match>(Arena::MapLoader::load("maps/" + c.map), settings);
        match->attach(0, Arena::ModuleEntry{{}, [] { return new Module; }});
        const std::string opponent = c.opponent;
        match->attach(1, Arena::ModuleEntry{{}, [opponent]() -> AIModule* {
                          if (opponent == "passive") return new Arena::PassiveModule;
                          return new Arena::ScriptedOpponent(opponent);
                      }});
    }

    void play()
    {
        result = match->run();
        match->game(0).activate();
        const TilePosition start = Broodwar->self()->getStartLocation();
        for (Unit unit : Broodwar->self()->getUnits())
            if (unit->getType().isResourceDepot() && unit->getTilePosition() == start && unit->exists()) depotStanding = true;
    }
    bool won() const { return result.winner == 0; }
    // Our main held: the game was not lost before the frame limit (a bot with nothing left to fight
    // with gives up; at the limit the higher score wins) and our resource depot still stands on our
    // start tile.
    bool mainHeld() const { return depotStanding && (result.winner != 1 || result.framesPlayed >= frameLimit); }
};

const char* const shippedMaps[] = {"(2)Saltmarsh.txt", "(3)Thornfield.txt", "(4)Hollowmere.txt"};
const Race races[] = {Races::Protoss, Races::Terran, Races::Zerg};

std::vector<ArmyCase> tableCases()
{
    std::vector<ArmyCase> cases;
    for (Race race : races)
        for (const char* map : shippedMaps)
        {
            cases.push_back({race, "passive", Races::Terran, map});
            for (Race enemy : races) cases.push_back({race, "rush", enemy, map});
        }
    return cases;
}

struct ArmyTable : ::testing::TestWithParam<ArmyCase>
{
};

struct AgainstPassive : ::testing::TestWithParam<ArmyCase>
{
};

struct AgainstRush : ::testing::TestWithParam<ArmyCase>
{
};
}

TEST_P(AgainstPassive, the_army_destroys_the_enemy_main_before_the_frame_limit)
{
    ArmyGame game(GetParam(), FrameLimit);
    game.play();
    EXPECT_TRUE(game.won()) << game.result.reason << " at frame " << game.result.framesPlayed;
    EXPECT_LT(game.result.framesPlayed, FrameLimit);
}

INSTANTIATE_TEST_SUITE_P(Games, AgainstPassive,
                         ::testing::Values(ArmyCase{Races::Protoss, "passive", Races::Terran, "(2)Saltmarsh.txt"},
                                           ArmyCase{Races::Terran, "passive", Races::Zerg, "(3)Thornfield.txt"},
                                           ArmyCase{Races::Zerg, "passive", Races::Protoss, "(2)Saltmarsh.txt"}),
                         caseName);

TEST_P(AgainstRush, the_defence_keeps_our_main_alive)
{
    ArmyGame game(GetParam(), RushFrames);
    game.play();
    EXPECT_TRUE(game.mainHeld()) << game.result.reason << " at frame " << game.result.framesPlayed;
}

INSTANTIATE_TEST_SUITE_P(Games, AgainstRush,
                         ::testing::Values(ArmyCase{Races::Protoss, "rush", Races::Zerg, "(2)Saltmarsh.txt"},
                                           ArmyCase{Races::Terran, "rush", Races::Zerg, "(2)Saltmarsh.txt"}),
                         caseName);

// One row of the tables, printed as a TABLE| line for scripts/army-table.
TEST_P(ArmyTable, DISABLED_table_row)
{
    const ArmyCase c = GetParam();
    ArmyGame game(c, c.opponent == "rush" ? RushFrames : FrameLimit);
    game.play();
    const Arena::FrameTimes& times = game.result.times[0];
    const char* outcome = game.won() ? "win" : game.result.winner == 1 ? "loss" : "none";
    std::cout << "TABLE|" << c.opponent << "|" << c.race.getName() << "|" << c.opponentRace.getName() << "|"
              << c.map.substr(0, c.map.size() - 4) << "|" << outcome << "|" << game.result.framesPlayed << "|"
              << (game.mainHeld() ? "yes" : "no") << "|" << times.max << "|" << times.over55ms << "\n";
}

INSTANTIATE_TEST_SUITE_P(Shipped, ArmyTable, ::testing::ValuesIn(tableCases()), caseName);
