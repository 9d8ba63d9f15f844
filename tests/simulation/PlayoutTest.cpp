#include "SimulationFixture.h"

#include <simulation/Enumerations.h>
#include <simulation/Player.h>
#include <simulation/Playout.h>

using namespace BWAPI;
using namespace Clashmere;
using SimulationTest::makeUnit;

namespace
{
using Clashmere::Unit;   // not the host's unit handle

class Fight : public SimulationTest::Simulation
{
protected:
    // Plays the state out between the two models and returns the end state.
    GameState playOut(int limit = 2000, int firstModel = PlayerModels::NOKDPS, int secondModel = PlayerModels::NOKDPS)
    {
        Playout playout(state, makePlayer(0, firstModel), makePlayer(1, secondModel), limit);
        playout.play();
        turns = playout.turnsPlayed();
        return playout.state();
    }

    static int hpSum(const GameState& s, int side)
    {
        int sum = 0;
        for (int u = 0; u < s.numUnits(side); ++u) sum += s.getUnit(side, u).hp();
        return sum;
    }

    GameState state;
    int turns = -1;
};

TEST_F(Fight, two_marines_ready_in_the_same_frame_die_in_the_same_frame)
{
    state.addUnit(makeUnit(UnitTypes::Terran_Marine, 100, 100, 0));
    state.addUnit(makeUnit(UnitTypes::Terran_Marine, 200, 100, 1));

    Playout first(state, makePlayer(0, PlayerModels::NOKDPS), makePlayer(1, PlayerModels::NOKDPS), 1);
    first.play();
    EXPECT_EQ(first.state().getUnit(0, 0).hp(), 34) << "both shots land in the first frame";
    EXPECT_EQ(first.state().getUnit(1, 0).hp(), 34);

    const GameState end = playOut();
    EXPECT_EQ(end.numUnits(0), 0);
    EXPECT_EQ(end.numUnits(1), 0);
    EXPECT_EQ(end.eval(0, EvaluationMethods::LTD2, 0, 0)._value, 0);
    EXPECT_EQ(end.eval(1, EvaluationMethods::LTD2, 0, 0)._value, 0);
}

TEST_F(Fight, mirrored_armies_end_even)
{
    const UnitType army[] = {UnitTypes::Terran_Marine, UnitTypes::Protoss_Zealot, UnitTypes::Protoss_Dragoon,
                             UnitTypes::Zerg_Hydralisk, UnitTypes::Zerg_Zergling, UnitTypes::Terran_Vulture};
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < 12; ++i)
        {
            const int x = 300 + 20 * (i % 3);
            state.addUnit(makeUnit(army[i % 6], side == 0 ? x : 1000 - x, 100 + 25 * i, side));
        }

    const GameState end = playOut();
    EXPECT_EQ(hpSum(end, 0), hpSum(end, 1));
    EXPECT_EQ(end.numUnits(0), end.numUnits(1));
    EXPECT_EQ(end.eval(0, EvaluationMethods::LTD2, 0, 0)._value, 0);
}

TEST_F(Fight, a_dark_templar_beats_an_army_without_a_detector)
{
    state.addUnit(makeUnit(UnitTypes::Protoss_Dark_Templar, 100, 100, 0));
    for (int i = 0; i < 6; ++i) state.addUnit(makeUnit(UnitTypes::Terran_Marine, 300, 60 + 20 * i, 1));
    const GameState end = playOut();
    EXPECT_EQ(end.numUnits(1), 0);
    EXPECT_EQ(end.getUnit(0, 0).hp(), 120) << "never hit";
    EXPECT_GT(end.eval(0, EvaluationMethods::LTD2, 0, 0)._value, 100000);

    // With an overlord watching, the marines shoot back.
    state.addUnit(makeUnit(UnitTypes::Zerg_Overlord, 300, 100, 1));
    EXPECT_LT(playOut().getUnit(0, 0).hp(), 120);
}

TEST_F(Fight, marines_lose_less_against_zerglings_without_overkill)
{
    for (int i = 0; i < 12; ++i) state.addUnit(makeUnit(UnitTypes::Terran_Marine, 100 + 15 * (i % 3), 100 + 20 * i, 0));
    for (int i = 0; i < 12; ++i) state.addUnit(makeUnit(UnitTypes::Zerg_Zergling, 330, 100 + 20 * i, 1));

    const int spreadFire = playOut(2000, PlayerModels::NOKDPS).eval(0, EvaluationMethods::LTD2, 0, 0)._value;
    const int overkill = playOut(2000, PlayerModels::AttackDPS).eval(0, EvaluationMethods::LTD2, 0, 0)._value;
    EXPECT_GT(spreadFire, overkill);
}

TEST_F(Fight, ends_within_the_turn_limit)
{
    for (int i = 0; i < 20; ++i)
    {
        state.addUnit(makeUnit(i % 2 ? UnitTypes::Protoss_Dragoon : UnitTypes::Protoss_Zealot, 100, 100 + 20 * i, 0));
        state.addUnit(makeUnit(i % 2 ? UnitTypes::Zerg_Hydralisk : UnitTypes::Zerg_Zergling, 800, 100 + 20 * i, 1));
    }
    playOut(25);
    EXPECT_EQ(turns, 25);

    const GameState end = playOut(0);
    EXPECT_TRUE(end.fightOver());
    EXPECT_GT(turns, 25);
    EXPECT_LE(turns, 2000);
}

// The fight's end is judged from counts of live units kept as units die: once the zergling, the
// only unit that can move, falls to the sunken, the cannon and the sunken stand out of each
// other's range and the fight is over at once, not after 200 turns without a hit.
TEST_F(Fight, is_over_as_soon_as_the_last_unit_that_can_move_dies)
{
    state.addUnit(makeUnit(UnitTypes::Protoss_Photon_Cannon, 100, 100, 0));
    state.addUnit(makeUnit(UnitTypes::Zerg_Zergling, 650, 100, 0));
    state.addUnit(makeUnit(UnitTypes::Zerg_Sunken_Colony, 800, 100, 1));
    const GameState end = playOut(0);
    EXPECT_EQ(end.numUnits(0), 1);
    EXPECT_EQ(end.getUnit(0, 0).type(), UnitTypes::Protoss_Photon_Cannon);
    EXPECT_TRUE(end.fightOver());
    EXPECT_LT(turns, 200) << "it waited for 200 turns without a hit";
}

TEST_F(Fight, plays_no_turn_when_it_is_over_before_it_starts)
{
    state.addUnit(makeUnit(UnitTypes::Protoss_Photon_Cannon, 100, 100, 0));
    state.addUnit(makeUnit(UnitTypes::Zerg_Sunken_Colony, 800, 100, 1));
    playOut();
    EXPECT_EQ(turns, 0);

    GameState alone;
    alone.addUnit(makeUnit(UnitTypes::Terran_Marine, 100, 100, 0));
    state = alone;
    playOut(0);
    EXPECT_EQ(turns, 0);
}

TEST_F(Fight, defences_in_range_fight_to_the_end)
{
    state.addUnit(makeUnit(UnitTypes::Protoss_Photon_Cannon, 100, 100, 0));
    state.addUnit(makeUnit(UnitTypes::Zerg_Sunken_Colony, 300, 100, 1));
    const GameState end = playOut();
    // The Sunken Colony's explosive spines outlast the cannon's shields and hit points.
    EXPECT_EQ(end.numUnits(0), 0);
    EXPECT_EQ(end.numUnits(1), 1);
    EXPECT_LT(end.eval(0, EvaluationMethods::LTD2, 0, 0)._value, -100000);
}

TEST_F(Fight, a_silent_standoff_ends_after_200_quiet_turns)
{
    // Two sieged tanks far apart, each with an overlord that keeps to its own side: the overlords
    // can move, so the fight is not over at once, but no hit point ever changes.
    state.addUnit(makeUnit(UnitTypes::Terran_Siege_Tank_Siege_Mode, 100, 100, 0));
    state.addUnit(makeUnit(UnitTypes::Zerg_Overlord, 100, 100, 0));
    state.addUnit(makeUnit(UnitTypes::Terran_Siege_Tank_Siege_Mode, 1200, 100, 1));
    state.addUnit(makeUnit(UnitTypes::Zerg_Overlord, 1200, 100, 1));
    const GameState end = playOut(0, PlayerModels::Cluster, PlayerModels::Cluster);
    EXPECT_TRUE(end.fightOver());
    EXPECT_GT(end.turnsWithoutHpChange(), 200);
}

TEST_F(Fight, playout_evaluation_plays_nokdps_for_random_and_judges_the_end)
{
    for (int i = 0; i < 5; ++i)
    {
        state.addUnit(makeUnit(UnitTypes::Protoss_Zealot, 100, 100 + 20 * i, 0));
        state.addUnit(makeUnit(UnitTypes::Terran_Marine, 400, 100 + 20 * i, 1));
    }
    const EvalScore nokdps = state.eval(0, EvaluationMethods::Playout, PlayerModels::NOKDPS, PlayerModels::NOKDPS);
    const EvalScore random = state.eval(0, EvaluationMethods::Playout, PlayerModels::Random, PlayerModels::Random);
    EXPECT_EQ(random._value, nokdps._value);
    EXPECT_EQ(random._numMoves, nokdps._numMoves);
    EXPECT_GT(nokdps._numMoves, 0);

    const GameState end = playOut(200);
    EXPECT_EQ(nokdps._value, end.eval(0, EvaluationMethods::LTD2, 0, 0)._value);
    EXPECT_GT(std::abs(nokdps._value), 100000) << "one side is wiped out at the end";
}

TEST_F(Fight, every_model_plays_a_mixed_fight_to_its_end)
{
    const UnitType army[] = {UnitTypes::Terran_Marine, UnitTypes::Protoss_Zealot, UnitTypes::Protoss_Dragoon,
                             UnitTypes::Zerg_Mutalisk, UnitTypes::Zerg_Zergling, UnitTypes::Terran_Goliath};
    for (int i = 0; i < 18; ++i)
    {
        state.addUnit(makeUnit(army[i % 6], 100 + 10 * (i % 4), 100 + 20 * i, 0));
        state.addUnit(makeUnit(army[(i + 3) % 6], 600 - 10 * (i % 4), 100 + 20 * i, 1));
    }
    // Each model's fight ends on its own, well before the limit; the spread fire of NOKDPS beats
    // random fire by far, and of two NOKDPS sides in this deployment side 0 wins.
    for (int model = 0; model < PlayerModels::Size; ++model)
    {
        const GameState end = playOut(2000, model, PlayerModels::NOKDPS);
        EXPECT_TRUE(end.fightOver()) << model;
        EXPECT_LT(turns, 2000) << model;
        const int score = end.eval(0, EvaluationMethods::LTD2, 0, 0)._value;
        if (model == PlayerModels::Random)
        {
            EXPECT_EQ(end.numUnits(0), 0);
            EXPECT_GE(end.numUnits(1), 10) << "random fire kills few";
            EXPECT_LT(score, -100000);
        }
        if (model == PlayerModels::NOKDPS)
        {
            EXPECT_EQ(end.numUnits(1), 0);
            EXPECT_GT(end.numUnits(0), 0);
            EXPECT_GT(score, 100000);
        }
    }
}

// Every type the simulator accepts can fight: none stops the simulation with a fatal error.
TEST_F(Fight, every_accepted_type_fights_without_error)
{
    for (UnitType type : UnitTypes::allUnitTypes())
    {
        // Spell effects and other objects without hit points pass the type test but are no units.
        if (!Unit::isSupportedType(type) || type.maxHitPoints() + type.maxShields() == 0) continue;
        for (int side = 0; side < 2; ++side)
        {
            // As in a game, the fight starts at a later frame: the check for a unit acting twice
            // in one frame does not run at frame 0.
            const int frame = 1000;
            GameState fight;
            fight.addUnit(makeUnit(type, 200, 200, side, frame));
            fight.addUnit(makeUnit(type, 260, 200, side, frame));
            fight.addUnit(makeUnit(UnitTypes::Zerg_Ultralisk, 300, 200, 1 - side, frame));
            fight.addUnit(makeUnit(UnitTypes::Zerg_Mutalisk, 300, 260, 1 - side, frame));
            fight.addUnit(makeUnit(UnitTypes::Zerg_Overlord, 300, 260, 1 - side, frame));
            state = fight;
            EXPECT_NO_THROW(playOut()) << type.getName();
        }
    }
}
}
