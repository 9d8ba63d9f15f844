/*
 * Plays whole matches between scripted sides on real maps and checks the winner and the length. A
 * GameCase names the map, strategies and races; play turns it into settings and two attached
 * modules, runs the match and returns its result. The two parameterised suites share this path and
 * differ in what they accept as a winner.
 */
#include <MapLoader.h>
#include <Match.h>
#include <ScriptedOpponent.h>
#include <gtest/gtest.h>

namespace
{
using namespace Arena;
using namespace BWAPI;

// Any name but "passive" is handed on as a ScriptedOpponent strategy. The lambda captures the name
// by copy, because the factory is called after this function's reference parameter is gone.
ModuleEntry entryFor(const std::string& name)
{
    if (name == "passive") return {{}, [] { return new PassiveModule; }};
    return {{}, [name] { return new ScriptedOpponent(name); }};
}

struct GameCase
{
    const char* map;
    const char* first;
    Race firstRace;
    const char* second;
    Race secondRace;
};

// Shared by the match settings and the assertions, so that a match stopped by the limit fails the
// strict less-than check.
constexpr int FrameLimit = 40000;

MatchResult play(const GameCase& c)
{
    MatchSettings settings;
    settings.seed = 1;
    settings.frameLimit = FrameLimit;
    settings.keepRecords = false;
    // The suffixes keep the two side names distinct when both play the same strategy, as in macro
    // against macro.
    settings.sides = {MeleeStart::Side{std::string(c.first) + " 1", c.firstRace},
                      MeleeStart::Side{std::string(c.second) + " 2", c.secondRace}};
    Match match(MapLoader::load(std::string("maps/") + c.map + ".txt"), settings);
    match.attach(0, entryFor(c.first));
    match.attach(1, entryFor(c.second));
    return match.run();
}

std::string nameOf(const testing::TestParamInfo<GameCase>& param)
{
    // Test names may not contain parentheses, so the three characters of a prefix such as "(2)"
    // are cut, leaving "Saltmarsh_rush_Terran_passive_Zerg". A map name without such a prefix
    // would lose real letters.
    std::string name = std::string(param.param.map).substr(3) + "_" + param.param.first + "_" +
                       param.param.firstRace.getName() + "_" + param.param.second + "_" + param.param.secondRace.getName();
    return name;
}

class RushBeatsPassive : public testing::TestWithParam<GameCase>
{
};

TEST_P(RushBeatsPassive, destroying_every_building_within_the_frame_limit)
{
    const MatchResult result = play(GetParam());
    // The rushing side is listed first in each case, so it is side 0.
    EXPECT_EQ(result.winner, 0) << result.reason;
    EXPECT_LT(result.framesPlayed, FrameLimit);
}

// The nine cases cover each pairing of attacker race and passive race once, three on each map.
INSTANTIATE_TEST_SUITE_P(
    EachMapAndRace, RushBeatsPassive,
    testing::Values(GameCase{"(2)Saltmarsh", "rush", Races::Terran, "passive", Races::Zerg},
                    GameCase{"(2)Saltmarsh", "rush", Races::Protoss, "passive", Races::Terran},
                    GameCase{"(2)Saltmarsh", "rush", Races::Zerg, "passive", Races::Protoss},
                    GameCase{"(3)Thornfield", "rush", Races::Terran, "passive", Races::Protoss},
                    GameCase{"(3)Thornfield", "rush", Races::Protoss, "passive", Races::Zerg},
                    GameCase{"(3)Thornfield", "rush", Races::Zerg, "passive", Races::Terran},
                    GameCase{"(4)Hollowmere", "rush", Races::Terran, "passive", Races::Terran},
                    GameCase{"(4)Hollowmere", "rush", Races::Protoss, "passive", Races::Protoss},
                    GameCase{"(4)Hollowmere", "rush", Races::Zerg, "passive", Races::Zerg}),
    nameOf);

class OpponentsPlayEachOther : public testing::TestWithParam<GameCase>
{
};

TEST_P(OpponentsPlayEachOther, to_a_winner_within_the_frame_limit)
{
    const MatchResult result = play(GetParam());
    // Either side may win; a negative winner fails.
    EXPECT_GE(result.winner, 0) << result.reason;
    EXPECT_LT(result.framesPlayed, FrameLimit);
}

INSTANTIATE_TEST_SUITE_P(
    EachMap, OpponentsPlayEachOther,
    testing::Values(GameCase{"(2)Saltmarsh", "rush", Races::Zerg, "timing", Races::Protoss},
                    GameCase{"(2)Saltmarsh", "macro", Races::Terran, "macro", Races::Zerg},
                    GameCase{"(3)Thornfield", "timing", Races::Terran, "macro", Races::Zerg},
                    GameCase{"(3)Thornfield", "macro", Races::Protoss, "rush", Races::Terran},
                    GameCase{"(4)Hollowmere", "rush", Races::Protoss, "macro", Races::Terran},
                    GameCase{"(4)Hollowmere", "timing", Races::Zerg, "macro", Races::Protoss}),
    nameOf);
}
