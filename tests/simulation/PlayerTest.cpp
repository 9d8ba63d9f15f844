/*
 * Checks which moves the scripted players choose from the generated lists. The tests set up a
 * state, have the fixture generate the moves and ask a fresh player of some model, then compare
 * its choice with a target or direction worked out by hand. Choosing does not advance the fight,
 * so several models can be asked about the same state in turn. Separate tests cover the choice of
 * a step's direction against a plain search, the replay of random choices, and the rule that a
 * choice holds one move for each row.
 */
#include "SimulationFixture.h"

#include <simulation/Enumerations.h>
#include <simulation/MoveList.h>
#include <simulation/Player.h>
#include <simulation/Player_Random.h>
#include <simulation/ScriptedChoice.h>

using namespace BWAPI;
using namespace Clashmere;
using SimulationTest::makeUnit;
using SimulationTest::makeUnitWithHp;

namespace
{
using Clashmere::Unit;   // not the host's unit handle

// The helper below reads the fixture's own state, so a test with a second situation builds it
// apart and assigns it to state before asking again.
class ScriptedPlayer : public SimulationTest::Simulation
{
protected:
    std::vector<UnitMove> choose(int model, int side = 0)
    {
        // The moves are generated anew on each call, so units added or a state assigned since the
        // last call are taken into account.
        state.generateMoves(moves, side);
        std::vector<UnitMove> chosen;
        // The player lives for this one call and so carries nothing over from an earlier choice,
        // such as damage already planned.
        makePlayer(side, model)->chooseMoves(state, moves, chosen);
        return chosen;
    }

    GameState state;
    MoveList moves;
};

// The side is fixed at 0, so this describes attacks by the first side only. unit and target are
// positions in the two sides' lists, not ids.
UnitMove attackOn(int unit, int target) { return UnitMove(std::uint8_t(unit), 0, ActionKinds::ATTACK, std::uint8_t(target)); }

TEST_F(ScriptedPlayer, the_factory_makes_each_model_and_nokdps_for_the_rest)
{
    // model is what is asked for and made is the id the player reports. AlphaBeta, UCT and None
    // have no scripted player here and give 7, the id of NOKDPS.
    struct Case { int model, made; };
    for (const Case& c : {Case{PlayerModels::AttackClosest, 1}, Case{PlayerModels::Kiter, 2}, Case{PlayerModels::Random, 3},
                          Case{PlayerModels::AttackWeakest, 4}, Case{PlayerModels::AttackDPS, 5},
                          Case{PlayerModels::KiterDPS, 6}, Case{PlayerModels::NOKDPS, 7},
                          Case{PlayerModels::Kiter_NOKDPS, 8}, Case{PlayerModels::Cluster, 9},
                          Case{PlayerModels::AlphaBeta, 7}, Case{PlayerModels::UCT, 7}, Case{PlayerModels::None, 7}})
    {
        const auto player = makePlayer(1, c.model);
        EXPECT_EQ(player->modelId(), c.made) << c.model;
        EXPECT_EQ(player->id(), 1);
    }
}

TEST_F(ScriptedPlayer, each_model_picks_its_own_target)
{
    // One marine has all three enemies in range, and each measure favours a different one. The
    // ultralisk's 30 hit points are more than the second zergling's 20, so the weakest target and
    // the one with the most damage per hit point cannot be the same.
    state.addUnit(makeUnit(UnitTypes::Terran_Marine, 100, 100, 0));
    state.addUnit(makeUnit(UnitTypes::Zerg_Zergling, 150, 100, 1));                 // 0: nearest
    state.addUnit(makeUnitWithHp(UnitTypes::Zerg_Zergling, 200, 100, 1, 20));       // 1: fewest hit points
    state.addUnit(makeUnitWithHp(UnitTypes::Zerg_Ultralisk, 220, 100, 1, 30));      // 2: most damage per hit point

    struct Case { int model, target; };
    for (const Case& c : {Case{PlayerModels::AttackClosest, 0}, Case{PlayerModels::Kiter, 0},
                          Case{PlayerModels::AttackWeakest, 1}, Case{PlayerModels::AttackDPS, 2},
                          Case{PlayerModels::KiterDPS, 2}, Case{PlayerModels::NOKDPS, 2},
                          Case{PlayerModels::Kiter_NOKDPS, 2}})
        EXPECT_EQ(choose(c.model), std::vector<UnitMove>{attackOn(0, c.target)}) << c.model;
}

TEST_F(ScriptedPlayer, no_overkill_sends_no_more_attacks_than_a_target_needs)
{
    // 35 hit points: the first marine's 6 leave 29, so the second attacks the same zergling.
    state.addUnit(makeUnit(UnitTypes::Terran_Marine, 100, 100, 0));
    // Both marines can reach the zergling, so a player that spread its fire without need would
    // also show up here.
    state.addUnit(makeUnit(UnitTypes::Terran_Marine, 100, 110, 0));
    state.addUnit(makeUnit(UnitTypes::Zerg_Zergling, 200, 100, 1));
    EXPECT_EQ(choose(PlayerModels::NOKDPS), (std::vector<UnitMove>{attackOn(0, 0), attackOn(1, 0)}));

    // 6 hit points: the first marine kills it, the others turn to the hydralisk.
    GameState two;
    two.addUnit(makeUnit(UnitTypes::Terran_Marine, 100, 100, 0));
    two.addUnit(makeUnit(UnitTypes::Terran_Marine, 100, 110, 0));
    two.addUnit(makeUnit(UnitTypes::Terran_Marine, 100, 120, 0));
    // One marine's 6 damage uses up the 6 hit points exactly: a target whose planned damage equals
    // its hit points must already count as dead.
    two.addUnit(makeUnitWithHp(UnitTypes::Zerg_Zergling, 200, 100, 1, 6));
    two.addUnit(makeUnit(UnitTypes::Zerg_Hydralisk, 220, 100, 1));
    // choose() reads the fixture's state, not a local one. The overkill check further down uses
    // this same state again.
    state = two;
    EXPECT_EQ(choose(PlayerModels::NOKDPS), (std::vector<UnitMove>{attackOn(0, 0), attackOn(1, 1), attackOn(2, 1)}));

    // With overkill every marine shoots the zergling.
    EXPECT_EQ(choose(PlayerModels::AttackDPS), (std::vector<UnitMove>{attackOn(0, 0), attackOn(1, 0), attackOn(2, 0)}));

    // Nothing left to shoot: the second marine steps toward the nearest enemy.
    GameState one;
    one.addUnit(makeUnit(UnitTypes::Terran_Marine, 100, 100, 0));
    one.addUnit(makeUnit(UnitTypes::Terran_Marine, 100, 110, 0));
    one.addUnit(makeUnitWithHp(UnitTypes::Zerg_Zergling, 200, 100, 1, 6));
    state = one;
    const auto chosen = choose(PlayerModels::NOKDPS);
    // The size is asserted first because chosen[1] is read next; going on after a mismatch could
    // read past the end.
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[1].kind(), ActionKinds::MOVE);
    EXPECT_EQ(chosen[1].index(), 1) << "right, toward the zergling";
}

TEST_F(ScriptedPlayer, between_attacks_units_wait_in_range_and_kiters_step_back)
{
    // The marine may move at frame 0 but not shoot until frame 5. The zergling, 100 pixels to the
    // right, is in range and acts at frame 50, so only side 0 is to act.
    state.addUnit(Unit(UnitTypes::Terran_Marine, {100, 100}, 0, 0, 40, 0, 0, 5));
    state.addUnit(makeUnit(UnitTypes::Zerg_Zergling, 200, 100, 1, 50));

    // For a MOVE, direction 0 is left, away from the zergling; a RELOAD has index 0 as well, so
    // the kind is what tells them apart. Kiter_NOKDPS waits here like the players that do not
    // kite, unlike Kiter and KiterDPS.
    struct Case { int model, kind, direction; };
    for (const Case& c : {Case{PlayerModels::NOKDPS, ActionKinds::RELOAD, 0},
                          Case{PlayerModels::AttackClosest, ActionKinds::RELOAD, 0},
                          Case{PlayerModels::Kiter_NOKDPS, ActionKinds::RELOAD, 0},
                          Case{PlayerModels::Kiter, ActionKinds::MOVE, 0},
                          Case{PlayerModels::KiterDPS, ActionKinds::MOVE, 0}})
    {
        const auto chosen = choose(c.model);
        ASSERT_EQ(chosen.size(), 1u);
        EXPECT_EQ(chosen[0].kind(), c.kind) << c.model;
        EXPECT_EQ(chosen[0].index(), c.direction) << c.model;
    }
}

TEST_F(ScriptedPlayer, out_of_range_units_walk_toward_the_nearest_enemy)
{
    // Diagonally up and left: left (0) and up (3) come equally close; the lower index wins.
    state.addUnit(makeUnit(UnitTypes::Terran_Marine, 500, 500, 0));
    state.addUnit(makeUnit(UnitTypes::Zerg_Zergling, 300, 300, 1));
    for (int model : {PlayerModels::NOKDPS, PlayerModels::AttackClosest, PlayerModels::Kiter})
    {
        const auto chosen = choose(model);
        // The whole move is compared, coordinates included: the marine's step is 16 pixels, so
        // left from 500 ends at x = 484 with y unchanged.
        EXPECT_EQ(chosen.at(0), UnitMove(0, 0, ActionKinds::MOVE, 0, 484, 500)) << model;
    }
}

// The step is chosen from the direction of the point; it must be the step whose squared distance
// to the point is least (or greatest), the lower direction on a tie.
TEST(StepDirection, is_the_step_of_the_least_or_greatest_distance_with_ties_to_the_lower_direction)
{
    const Position from(300, 200);
    // Offsets are cubes from -216 to 216. Equal dx and dy give ties, such as (8, 8), while 1 and 6
    // give a lopsided (1, 216). At dx = dy = 0 the point is the start itself and the four steps
    // tie, so direction 0 is expected for nearest and farthest alike.
    for (int dx = -6; dx <= 6; ++dx)
        for (int dy = -6; dy <= 6; ++dy)
            for (const bool farthest : {false, true})
            {
                const Position point = from + Position(dx * dx * dx, dy * dy * dy);   // ties and lopsided ones
                int expected = -1;
                long long best = 0;
                for (int d = 0; d < Constants::Num_Directions; ++d)
                {
                    const Position gap = from + moveDirection(d) - point;
                    const long long distance = (long long)gap.x * gap.x + (long long)gap.y * gap.y;
                    // The first direction is taken as it comes, and later ones must be strictly
                    // better, which is what gives a tie to the lower index. For a point 8 pixels
                    // to the right, the nearest step is 1 (right) and the farthest 0 (left).
                    if (expected < 0 || (farthest ? distance > best : distance < best)) expected = d, best = distance;
                }
                EXPECT_EQ(ScriptedChoice::stepDirection(from, point, farthest), expected) << dx << " " << dy << " " << farthest;
            }
}

TEST_F(ScriptedPlayer, no_overkill_walks_past_an_undetected_cloaked_unit)
{
    // The templar is 10 pixels to the left but unseen, and the zealot is 500 pixels to the right
    // and out of range. The row therefore has no ATTACK, and the index read below is a direction:
    // 1 toward the zealot, 0 toward the templar.
    state.addUnit(makeUnit(UnitTypes::Terran_Marine, 100, 100, 0));
    state.addUnit(makeUnit(UnitTypes::Protoss_Dark_Templar, 90, 100, 1));
    state.addUnit(makeUnit(UnitTypes::Protoss_Zealot, 600, 100, 1));
    EXPECT_EQ(choose(PlayerModels::NOKDPS).at(0).index(), 1) << "toward the zealot it can hit";
    EXPECT_EQ(choose(PlayerModels::AttackClosest).at(0).index(), 0) << "toward the templar";
}

TEST_F(ScriptedPlayer, a_defence_without_targets_passes)
{
    // With the zergling 800 pixels away the cannon's row holds a single PASS, so the player must
    // cope with a row that offers neither an attack nor a step.
    state.addUnit(makeUnit(UnitTypes::Protoss_Photon_Cannon, 100, 100, 0));
    state.addUnit(makeUnit(UnitTypes::Zerg_Zergling, 900, 100, 1));
    EXPECT_EQ(choose(PlayerModels::NOKDPS), std::vector<UnitMove>{UnitMove(0, 0, ActionKinds::PASS, 0)});
}

// The centre lies at x = 50, so the left marine goes right and the right one goes left. The
// zergling at 130 makes the second marine telling: a player walking toward the enemy would send it
// right. It is also in range of the ready marines, yet the first one steps instead of shooting.
TEST_F(ScriptedPlayer, cluster_steps_toward_the_centre_of_its_side)
{
    state.addUnit(makeUnit(UnitTypes::Terran_Marine, 0, 0, 0));
    state.addUnit(makeUnit(UnitTypes::Terran_Marine, 100, 0, 0));
    state.addUnit(makeUnit(UnitTypes::Zerg_Zergling, 130, 0, 1));
    const auto chosen = choose(PlayerModels::Cluster);
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0].kind(), ActionKinds::MOVE);
    EXPECT_EQ(chosen[0].index(), 1);
    EXPECT_EQ(chosen[1].index(), 0);
}

TEST_F(ScriptedPlayer, random_players_replay_their_choices_from_the_seed)
{
    for (int i = 0; i < 6; ++i) state.addUnit(makeUnit(UnitTypes::Terran_Marine, 100, 100 + 20 * i, 0));
    for (int i = 0; i < 6; ++i) state.addUnit(makeUnit(UnitTypes::Zerg_Zergling, 200, 100 + 20 * i, 1));
    // Generated once and shared by the sequences, so a difference between them can come only from
    // the seed.
    state.generateMoves(moves, 0);

    // One player makes five choices for six marines, 30 moves in all. Its random numbers run on
    // from call to call, so equal sequences show that the whole course is repeated and not just
    // the first choice.
    const auto sequence = [&](std::uint32_t seed) {
        Player_Random player(0, seed);
        std::vector<UnitMove> all, chosen;
        for (int call = 0; call < 5; ++call)
        {
            player.chooseMoves(state, moves, chosen);
            all.insert(all.end(), chosen.begin(), chosen.end());
        }
        return all;
    };
    EXPECT_EQ(sequence(42), sequence(42));
    EXPECT_NE(sequence(42), sequence(43));
}

TEST_F(ScriptedPlayer, every_model_picks_one_move_of_each_row)
{
    for (int i = 0; i < 5; ++i)
    {
        state.addUnit(makeUnit(i % 2 ? UnitTypes::Protoss_Dragoon : UnitTypes::Protoss_Zealot, 100 + 30 * i, 100, 0));
        state.addUnit(makeUnit(i % 2 ? UnitTypes::Zerg_Hydralisk : UnitTypes::Zerg_Zergling, 150 + 30 * i, 130, 1));
    }
    // The cannon adds a row without steps on side 0, next to the rows of units that can walk.
    state.addUnit(makeUnit(UnitTypes::Protoss_Photon_Cannon, 100, 300, 0));
    // Going up to Size takes in the models without a scripted player too, for which the factory
    // makes a NOKDPS player.
    for (int model = 0; model < PlayerModels::Size; ++model)
        for (int side = 0; side < 2; ++side)
        {
            state.generateMoves(moves, side);
            std::vector<UnitMove> chosen{UnitMove()};   // stale content is replaced
            makePlayer(side, model, 7)->chooseMoves(state, moves, chosen);
            ASSERT_EQ(int(chosen.size()), moves.numRows()) << model;
            for (int row = 0; row < moves.numRows(); ++row)
            {
                bool found = false;
                // Each choice is looked for in the row of the same number, so the players must
                // return their moves in row order and may not make up a move the generator did not
                // offer.
                for (int i = 0; i < moves.numMoves(row); ++i) found = found || moves.move(row, i) == chosen[std::size_t(row)];
                EXPECT_TRUE(found) << "model " << model << " row " << row;
            }
        }
}
}
