/*
 * Builds small fights unit by unit and checks how the game state orders them, generates moves,
 * applies them and scores the result. Most tests add units, ask for one side's moves or apply
 * hand-written ones, then read the state back; finishTurn() must follow makeMove() before
 * positions and times can be relied on. Positions in a side's list differ from unit ids: moves
 * name positions, and a finished turn may change them. One long test plays two whole fights and
 * compares each generated row with a plain search over the enemies.
 */
#include "SimulationFixture.h"

#include <simulation/Enumerations.h>
#include <simulation/MoveList.h>
#include <simulation/Player.h>
#include <simulation/Tables.h>

using namespace BWAPI;
using namespace Clashmere;
using SimulationTest::fatalMessage;
using SimulationTest::makeUnit;
using SimulationTest::makeUnitWithHp;

namespace
{
using Clashmere::Unit;   // not the host's unit handle

// GoogleTest builds a new fixture for each test, so state starts empty and ids start at 0 again.
// Tests that need a second situation declare their own GameState but may still generate into the
// shared moves.
class FightState : public SimulationTest::Simulation
{
protected:
    // The kinds of row `row` of the side's generated moves, with ATTACK targets by position.
    std::vector<std::pair<int, int>> movesOf(int side, int row = 0)
    {
        // The list stays filled after the call, so a test can check the kinds first and then read
        // coordinates from moves. The next generateMoves() on the same list replaces them.
        state.generateMoves(moves, side);
        std::vector<std::pair<int, int>> kinds;
        for (int i = 0; i < moves.numMoves(row); ++i) kinds.emplace_back(moves.move(row, i).kind(), moves.move(row, i).index());
        return kinds;
    }

    GameState state;
    MoveList moves;
};

using Kinds = std::vector<std::pair<int, int>>;
// Plain ints give std::make_pair(ATTACK, 1) the same type as the pairs movesOf() returns, so the
// two compare directly.
constexpr int ATTACK = ActionKinds::ATTACK, RELOAD = ActionKinds::RELOAD, MOVE = ActionKinds::MOVE, PASS = ActionKinds::PASS;

// Ids run on across both sides: the marines get 0, 1 and 2, and the zergling gets 3 although it is
// at position 0 of its own side.
TEST_F(FightState, gives_ids_in_the_order_of_addition_whatever_the_caller_set)
{
    // The 77 is the id the caller asks for; addUnit() must replace it, or the three copies would
    // share one id.
    Unit marine(UnitTypes::Terran_Marine, {0, 0}, 77, 0, 40, 0, 0, 0);
    for (int i = 0; i < 3; ++i) state.addUnit(marine);
    state.addUnit(makeUnit(UnitTypes::Zerg_Zergling, 100, 0, 1));
    EXPECT_EQ(state.getUnit(0, 0).id(), 0);
    EXPECT_EQ(state.getUnit(0, 2).id(), 2);
    EXPECT_EQ(state.getUnit(1, 0).id(), 3);
    EXPECT_EQ(state.numUnits(0), 3);
    EXPECT_EQ(state.numUnits(1), 1);
}

TEST_F(FightState, takes_100_units_a_side_and_refuses_the_101st)
{
    // The limit itself must still fit, so the loop fills the side exactly and the extra unit below
    // is the first one refused.
    for (int i = 0; i < Constants::Max_Units; ++i) state.addUnit(makeUnit(UnitTypes::Zerg_Zergling, 2 * i, 0, 1));
    EXPECT_EQ(state.numUnits(1), 100);
    EXPECT_NE(fatalMessage([&] { state.addUnit(makeUnit(UnitTypes::Zerg_Zergling, 0, 0, 1)); })
                  .find("GameState has too many units. Constants::Max_Units = 100"),
              std::string::npos);
    state.addUnit(makeUnit(UnitTypes::Terran_Marine, 0, 0, 0));   // the other side still has room
}

// A refused unit must leave no trace, which the final count of 0 over both sides checks.
TEST_F(FightState, refuses_units_of_neither_side_and_units_without_hit_points)
{
    EXPECT_NE(fatalMessage([&] { state.addUnit(makeUnit(UnitTypes::Terran_Marine, 0, 0, 2)); })
                  .find("GameState can only hold units of player 0 or 1, not 2"),
              std::string::npos);
    // A bunker's marines are made from its hit points and may have none left.
    EXPECT_NE(fatalMessage([&] { state.addUnit(makeUnitWithHp(UnitTypes::Terran_Marine, 0, 0, 1, 0)); })
                  .find("GameState cannot add a unit without hit points: Terran_Marine"),
              std::string::npos);
    EXPECT_EQ(state.numUnits(0) + state.numUnits(1), 0);
}

// An ATTACK's index is the enemy's position in its list, so the skipped zergling leaves a gap: 0
// and 2. A MOVE's index is its direction: 0 left, 1 right, 3 up. The range limit is inclusive, as
// the third zergling at y = 260 is 260 - 100 = 160 pixels away and still gets an ATTACK.
TEST_F(FightState, a_ready_unit_gets_attacks_on_enemies_in_range_and_four_moves)
{
    state.addUnit(makeUnit(UnitTypes::Terran_Marine, 100, 100, 0));
    state.addUnit(makeUnit(UnitTypes::Zerg_Zergling, 200, 100, 1));   // in range
    state.addUnit(makeUnit(UnitTypes::Zerg_Zergling, 500, 100, 1));   // out of range
    state.addUnit(makeUnit(UnitTypes::Zerg_Zergling, 100, 260, 1));   // at exactly 160
    EXPECT_EQ(movesOf(0), (Kinds{{ATTACK, 0}, {ATTACK, 2}, {MOVE, 0}, {MOVE, 1}, {MOVE, 2}, {MOVE, 3}}));

    // Speed 4, the weapon is ready: 16 / 4 = 4 frames of travel, 16 pixels.
    EXPECT_EQ(Position(moves.move(0, 2).x(), moves.move(0, 2).y()), Position(84, 100));
    // The two attacks fill entries 0 and 1, so entry 5 is direction 3: up, from y = 100 to 84.
    EXPECT_EQ(Position(moves.move(0, 5).x(), moves.move(0, 5).y()), Position(100, 84));
}

TEST_F(FightState, a_unit_whose_weapon_is_not_ready_gets_a_reload_and_shorter_moves)
{
    // The last argument is the frame of the next attack and the one before it that of the next
    // move. The unit can act now, at frame 0, but cannot shoot before frame 2, so the zergling 50
    // pixels away yields no ATTACK.
    state.addUnit(Unit(UnitTypes::Terran_Marine, {100, 100}, 0, 0, 40, 0, 0, 2));
    state.addUnit(makeUnit(UnitTypes::Zerg_Zergling, 150, 100, 1, 50));
    // RELOAD takes entry 0 and pushes the steps back by one, which makes entry 2 the step to the
    // right: 100 + 8 = 108.
    EXPECT_EQ(movesOf(0), (Kinds{{RELOAD, 0}, {MOVE, 0}, {MOVE, 1}, {MOVE, 2}, {MOVE, 3}}));
    // Two frames until the attack at speed 4: 8 pixels.
    EXPECT_EQ(moves.move(0, 2).x(), 108);
}

// A cannon cannot walk, so without an enemy in range neither ATTACK nor MOVE is possible. PASS
// keeps its row from being empty, and a player can still pick one move per row.
TEST_F(FightState, a_defence_without_a_target_passes)
{
    state.addUnit(makeUnit(UnitTypes::Protoss_Photon_Cannon, 100, 100, 0));
    state.addUnit(makeUnit(UnitTypes::Zerg_Zergling, 1000, 100, 1, 50));
    EXPECT_EQ(movesOf(0), (Kinds{{PASS, 0}}));
}

// Two of the three marines act at frame 0; the one at frame 5 gets no row, and neither does the
// enemy at frame 3.
TEST_F(FightState, only_the_units_acting_at_the_first_time_get_rows)
{
    state.addUnit(makeUnit(UnitTypes::Terran_Marine, 100, 100, 0, 0));
    state.addUnit(makeUnit(UnitTypes::Terran_Marine, 100, 120, 0, 5));
    state.addUnit(makeUnit(UnitTypes::Terran_Marine, 100, 140, 0, 0));
    state.addUnit(makeUnit(UnitTypes::Zerg_Zergling, 800, 100, 1, 3));
    state.generateMoves(moves, 0);
    EXPECT_EQ(moves.numRows(), 2);
}

TEST_F(FightState, a_cloaked_enemy_is_attacked_only_when_a_detector_sees_it)
{
    // The templar is nearer (50 pixels against 100) and comes first in the list, so an ATTACK on
    // position 1 can only mean that it was passed over.
    state.addUnit(makeUnit(UnitTypes::Terran_Marine, 100, 100, 0));
    state.addUnit(makeUnit(UnitTypes::Protoss_Dark_Templar, 150, 100, 1));
    state.addUnit(makeUnit(UnitTypes::Protoss_Zealot, 200, 100, 1));
    EXPECT_EQ(movesOf(0).front(), std::make_pair(ATTACK, 1));
    // The last argument asks for cloak to be respected: true skips an enemy no detector sees,
    // false takes the nearest one regardless.
    EXPECT_EQ(state.closestEnemyUnit(0, 0, true).type(), UnitTypes::Protoss_Zealot);
    EXPECT_EQ(state.closestEnemyUnit(0, 0, false).type(), UnitTypes::Protoss_Dark_Templar);
    // The generator notes the same nearest enemies for the players.
    EXPECT_EQ(moves.nearestEnemy(0, true), 1);
    EXPECT_EQ(moves.nearestEnemy(0, false), 0);

    // Sight is in pixels (9 tiles for an overlord): it sees the templar 52 pixels inside its
    // sight, not 48 pixels beyond.
    const int sight = UnitTypes::Zerg_Overlord.sightRange();
    ASSERT_EQ(sight, 9 * 32);
    // The copy takes the overlord that is too far away, so state still has no detector when the
    // second overlord is added.
    GameState far = state;
    // The overlord stands at y = 100 + 288 + 48 = 436, which is 336 pixels from the templar and
    // beyond its sight of 288.
    far.addUnit(makeUnit(UnitTypes::Zerg_Overlord, 150, 100 + sight + 48, 0));
    far.generateMoves(moves, 0);
    EXPECT_EQ(moves.move(0, 0), UnitMove(0, 0, ActionKinds::ATTACK, 1));

    // At y = 100 + 288 - 52 = 336 the distance is 236, within sight. The templar becomes a target
    // and, being nearer, the nearest enemy with cloak checked as well.
    state.addUnit(makeUnit(UnitTypes::Zerg_Overlord, 150, 100 + sight - 52, 0));
    EXPECT_EQ(movesOf(0).front(), std::make_pair(ATTACK, 0));
    EXPECT_EQ(state.closestEnemyUnit(0, 0, true).type(), UnitTypes::Protoss_Dark_Templar);
    EXPECT_EQ(moves.nearestEnemy(0, true), 0);
}

// The limit is inclusive. The zergling at 1001 is put at position 0 so that a fallback to that
// position could not pass for finding the hydralisk at 1000.
TEST_F(FightState, the_nearest_enemy_is_looked_for_within_1000_pixels)
{
    state.addUnit(makeUnit(UnitTypes::Terran_Marine, 0, 0, 0));
    state.addUnit(makeUnit(UnitTypes::Zerg_Zergling, 1001, 0, 1));
    state.addUnit(makeUnit(UnitTypes::Zerg_Hydralisk, 1000, 0, 1));
    EXPECT_EQ(state.closestEnemyUnit(0, 0, false).type(), UnitTypes::Zerg_Hydralisk);

    GameState beyond;
    beyond.addUnit(makeUnit(UnitTypes::Terran_Marine, 0, 0, 0));
    beyond.addUnit(makeUnit(UnitTypes::Zerg_Zergling, 1500, 0, 1));
    // At 1001 the hydralisk is nearer than the zergling at 1500, but both are past the limit. The
    // answer is then position 0, not the nearest enemy, so callers must not take it for the
    // closest one.
    beyond.addUnit(makeUnit(UnitTypes::Zerg_Hydralisk, 1001, 0, 1));
    EXPECT_EQ(beyond.closestEnemyUnit(0, 0, false).type(), UnitTypes::Zerg_Zergling) << "none near: position 0";
}

TEST_F(FightState, only_the_side_to_act_may_generate_and_apply_moves)
{
    // Equal first action times make it both sides' turn, so moves may be generated for either.
    state.addUnit(makeUnit(UnitTypes::Terran_Marine, 0, 0, 0, 10));
    state.addUnit(makeUnit(UnitTypes::Zerg_Zergling, 500, 0, 1, 10));
    EXPECT_EQ(state.sideToAct(), Players::Player_Both);
    state.generateMoves(moves, 0);
    state.generateMoves(moves, 1);

    GameState later;
    // The marine acts at 12 and the zergling at 10, so the state's time is the smaller, 10, and
    // only side 1 may act. The second argument of UnitMove is the side, which is how makeMove()
    // can tell that this move belongs to the wrong one.
    later.addUnit(makeUnit(UnitTypes::Terran_Marine, 0, 0, 0, 12));
    later.addUnit(makeUnit(UnitTypes::Zerg_Zergling, 500, 0, 1, 10));
    EXPECT_EQ(later.sideToAct(), Players::Player_Two);
    EXPECT_EQ(later.getTime(), 10);
    EXPECT_NE(fatalMessage([&] { later.generateMoves(moves, 0); })
                  .find("GameState Error - Called generateMoves() for a player that cannot currently move"),
              std::string::npos);
    EXPECT_NE(fatalMessage([&] { later.makeMove({UnitMove(0, 0, ActionKinds::PASS, 0)}); })
                  .find("GameState Error - Called makeMove() for a player that cannot currently move"),
              std::string::npos);
}

TEST_F(FightState, applying_an_attack_damages_and_kills)
{
    state.addUnit(makeUnit(UnitTypes::Protoss_Zealot, 0, 0, 0));
    state.addUnit(makeUnitWithHp(UnitTypes::Terran_Marine, 20, 0, 1, 16));
    state.addUnit(makeUnit(UnitTypes::Terran_Marine, 20, 10, 1));
    // The target has 16 hit points and this one attack takes them all. numUnits() drops at once,
    // but the list is not closed up until finishTurn(), so position 0 is still the dead marine and
    // the other moves of the turn can keep using their positions.
    state.makeMove({UnitMove(0, 0, ActionKinds::ATTACK, 0)});
    EXPECT_EQ(state.numUnits(1), 1);
    EXPECT_EQ(state.getUnit(1, 0).hp(), 0);   // the dead keep their position until the turn ends
    state.finishTurn();
    // Position 0 now holds the second marine, moved up into the gap.
    EXPECT_EQ(state.getUnit(1, 0).hp(), 40);
    EXPECT_EQ(state.getTime(), 0);   // the second marine has not acted yet
    EXPECT_EQ(state.getUnit(0, 0).nextMoveTime(), 10);
}

TEST_F(FightState, a_turn_re_orders_the_units_that_acted_or_died_among_the_others)
{
    // Side 0 acts at frames 0, 5, 10 and 15 (ids 0 to 3); the marines at positions 0 and 2 pass
    // to frame 20, where id 0 goes before id 2, and the zealot (id 4), acting again at frame 10
    // after its attack, kills the weak marine of side 1.
    for (const int time : {0, 5, 10, 15}) state.addUnit(makeUnit(UnitTypes::Terran_Marine, 0, 20 * time, 0, time));
    // Frame 30 puts the zealot last, at position 4. Its attack is applied at the state's time, 0,
    // and sets its next action to 10, so it has to move forward past the marine at 15 while the
    // passing marines move back.
    state.addUnit(makeUnit(UnitTypes::Protoss_Zealot, 0, 400, 0, 30));
    state.addUnit(makeUnitWithHp(UnitTypes::Terran_Marine, 20, 400, 1, 16, 40));
    state.addUnit(makeUnit(UnitTypes::Terran_Marine, 20, 410, 1, 40));
    // The moves name positions as they were before the turn; none of the three may shift the
    // others while they are applied.
    state.makeMove({UnitMove(0, 0, ActionKinds::PASS, 0), UnitMove(2, 0, ActionKinds::PASS, 0),
                    UnitMove(4, 0, ActionKinds::ATTACK, 0)});
    state.finishTurn();

    std::vector<int> ids;
    for (int u = 0; u < state.numUnits(0); ++u) ids.push_back(state.getUnit(0, u).id());
    EXPECT_EQ(state.getUnit(0, 1).firstActionTime(), 10);
    // The first action frames are 5, 10, 15, 20 and 20 in this order; the lower id settles the tie
    // at the end.
    EXPECT_EQ(ids, (std::vector<int>{1, 4, 3, 0, 2}));
    ASSERT_EQ(state.numUnits(1), 1);
    EXPECT_EQ(state.getUnit(1, 0).id(), 6);
    EXPECT_EQ(state.getTime(), 5);
    // The last place belongs to id 2, which started at y = 20 * 10 = 200: the whole unit has
    // moved, not just its id.
    EXPECT_EQ(state.getUnit(0, 4).position(), Position(0, 200));
}

// Large fights walk the enemies sorted by x from each acting unit outward, smaller ones without
// cloaked units four at a time: their rows must hold what a look at every enemy one by one gives,
// turn after turn as units move and die. The blocks on a grid give many enemies at equal
// distances.
TEST_F(FightState, the_moves_of_a_fight_are_those_of_a_look_at_every_enemy)
{
    // A side repeats its six types until it has perSide units. leastRows is a lower bound on the
    // rows checked, so a fight that ended early could not pass without having tested much.
    struct Fight
    {
        UnitType armies[2][6];
        int perSide, leastRows;
    };
    const Fight fights[] = {
        {{{UnitTypes::Terran_Marine, UnitTypes::Protoss_Dark_Templar, UnitTypes::Terran_Siege_Tank_Tank_Mode,
           UnitTypes::Protoss_Dragoon, UnitTypes::Zerg_Mutalisk, UnitTypes::Protoss_Observer},
          {UnitTypes::Zerg_Zergling, UnitTypes::Zerg_Hydralisk, UnitTypes::Protoss_Dark_Templar, UnitTypes::Terran_Goliath,
           UnitTypes::Terran_Firebat, UnitTypes::Protoss_Archon}},
         Constants::Max_Units, 1000},
        {{{UnitTypes::Terran_Marine, UnitTypes::Protoss_Zealot, UnitTypes::Terran_Siege_Tank_Tank_Mode,
           UnitTypes::Protoss_Dragoon, UnitTypes::Terran_Vulture, UnitTypes::Zerg_Mutalisk},
          {UnitTypes::Zerg_Zergling, UnitTypes::Zerg_Hydralisk, UnitTypes::Terran_Goliath, UnitTypes::Terran_Firebat,
           UnitTypes::Zerg_Lurker, UnitTypes::Protoss_Archon}},
         20, 500},
    };
    for (const Fight& fight : fights)
    {
        // Adds the army size to failure messages, which otherwise would not tell which of the two
        // fights failed.
        SCOPED_TRACE(fight.perSide);
        state = GameState();
        // Ten units stand in a rank, 24 pixels apart, with the front columns facing each other at
        // x = 400 and 700. As types repeat by six and columns by ten, the ranks are mixed: unit 13
        // is type 1, in column 3 of the second rank, at x = 328 or 772 and y = 224.
        for (int i = 0; i < fight.perSide; ++i)
            for (int side = 0; side < 2; ++side)
                state.addUnit(makeUnit(fight.armies[side][i % 6], side == 0 ? 400 - 24 * (i % 10) : 700 + 24 * (i % 10),
                                       200 + 24 * (i / 10), side));

        // The slow reference for detection: a permanently cloaked target counts as seen when at
        // least one live detector of the side has it within sight at the state's current time.
        const auto seen = [&](int side, const Unit& target)
        {
            if (!typeFigures(target.type()).permanentCloak) return true;
            for (int d = 0; d < state.numUnits(side); ++d)
            {
                const Unit& detector = state.getUnit(side, d);
                if (typeFigures(detector.type()).detector &&
                    detector.distanceSquared(target, state.getTime()) <= typeFigures(detector.type()).sightSquared)
                    return true;
            }
            return false;
        };
        const std::array<std::shared_ptr<Clashmere::Player>, 2> players{makePlayer(0, PlayerModels::NOKDPS),
                                                                       makePlayer(1, PlayerModels::NOKDPS)};
        // Each side has its own list and choice because on a tie both are needed together before
        // either is applied.
        std::array<MoveList, 2> lists;
        std::array<std::vector<UnitMove>, 2> chosen;
        int rows = 0;
        // Generates one side's moves, checks each row against a plain search and then lets the
        // side's player choose. A failed ASSERT returns from this lambda only, before the player
        // has chosen.
        const auto generate = [&](int side, int turn)
        {
            MoveList& list = lists[std::size_t(side)];
            state.generateMoves(list, side);
            for (int u = 0; u < list.numRows(); ++u, ++rows)
            {
                // Row u belongs to the unit at position u, since the units acting first are at the
                // front of the side's list.
                const Unit& unit = state.getUnit(side, u);
                std::vector<int> expected, attacks;
                // A unit whose weapon is ready later than its next move has no ATTACKs at all, so
                // expected must stay empty for it.
                if (unit.nextAttackTime() <= unit.nextMoveTime())
                    for (int j = 0; j < state.numUnits(1 - side); ++j)
                        if (unit.hasInRange(state.getUnit(1 - side, j), state.getTime()) && seen(side, state.getUnit(1 - side, j)))
                            expected.push_back(j);
                for (int i = 0; i < list.numMoves(u); ++i)
                    if (list.move(u, i).kind() == ActionKinds::ATTACK) attacks.push_back(list.move(u, i).index());
                // Both vectors are in list order, so this checks the order of the ATTACKs too, not
                // just which enemies they name.
                ASSERT_EQ(attacks, expected) << "turn " << turn << " row " << u;
                // The players read the ATTACKs and MOVEs from the row's runs alone.
                for (int i = 0; i < list.numMoves(u); ++i)
                {
                    const int kind = list.move(u, i).kind();
                    // A run is half open: first is included, end is not. The checks go both ways,
                    // so a run may neither miss a move of its kind nor take in another kind.
                    const MoveList::Run attackRun = list.attacks(u), stepRun = list.steps(u);
                    ASSERT_EQ(kind == ActionKinds::ATTACK, i >= attackRun.first && i < attackRun.end) << "turn " << turn << " row " << u;
                    ASSERT_EQ(kind == ActionKinds::MOVE, i >= stepRun.first && i < stepRun.end) << "turn " << turn << " row " << u;
                }
                for (const bool checkCloak : {false, true})
                {
                    // Comparing addresses demands the very same unit. On the grid several enemies
                    // can be equally near, so both searches must also settle ties alike.
                    ASSERT_EQ(&state.getUnit(1 - side, list.nearestEnemy(u, checkCloak)), &state.closestEnemyUnit(side, u, checkCloak))
                        << "turn " << turn << " row " << u;
                    ASSERT_EQ(list.nearestInRange(u, checkCloak), state.hasInRange(side, u, list.nearestEnemy(u, checkCloak)))
                        << "turn " << turn << " row " << u;
                }
            }
            players[std::size_t(side)]->chooseMoves(state, list, chosen[std::size_t(side)]);
        };
        // As a playout plays: on a tie both sides choose first, and side 1's moves go first.
        for (int turn = 0; turn < 2000 && !state.fightOver(); ++turn)
        {
            const bool tie = state.sideToAct() == Players::Player_Both;
            // A tie leaves first at 0, so side 0 generates before side 1.
            const int first = state.sideToAct() == Players::Player_Two ? 1 : 0;
            generate(first, turn);
            if (tie) generate(1, turn);
            // An ASSERT inside generate() does not end the test by itself; without this line the
            // loop would go on with moves that were never chosen.
            if (HasFatalFailure()) return;
            // Both choices were made from the same state, so applying side 1's moves first does
            // not change what side 0 has chosen.
            if (tie) state.makeMove(chosen[1]);
            state.makeMove(chosen[std::size_t(first)]);
            state.finishTurn();
        }
        EXPECT_GT(rows, fight.leastRows);
        // Reaching the cap of 2000 turns with both sides still able to fight is a failure too.
        EXPECT_TRUE(state.sideDefeated(0) || state.sideDefeated(1));
    }
}

// Turns are counted by finishTurn(), even when no move was made. In the second state two quiet
// turns come first, so the 0 at the end shows that the hit reset the count.
TEST_F(FightState, counts_turns_without_a_change_of_hit_points)
{
    state.addUnit(makeUnit(UnitTypes::Terran_Marine, 0, 0, 0));
    state.addUnit(makeUnit(UnitTypes::Zerg_Zergling, 900, 0, 1));
    for (int turn = 0; turn < 10; ++turn) state.finishTurn();
    EXPECT_EQ(state.turnsWithoutHpChange(), 10);

    GameState hit;
    hit.addUnit(makeUnit(UnitTypes::Terran_Marine, 0, 0, 0));
    hit.addUnit(makeUnit(UnitTypes::Zerg_Zergling, 100, 0, 1));
    hit.finishTurn();
    hit.finishTurn();
    hit.makeMove({UnitMove(0, 0, ActionKinds::ATTACK, 0)});
    hit.finishTurn();
    EXPECT_EQ(hit.turnsWithoutHpChange(), 0);
}

// Having live units is not enough: two overlords without a weapon count as defeated, and so does a
// side with no units.
TEST_F(FightState, a_side_without_a_damaging_weapon_is_defeated)
{
    state.addUnit(makeUnit(UnitTypes::Zerg_Overlord, 0, 0, 0));
    state.addUnit(makeUnit(UnitTypes::Zerg_Overlord, 0, 0, 0));
    state.addUnit(makeUnit(UnitTypes::Terran_Missile_Turret, 0, 0, 1));
    EXPECT_TRUE(state.sideDefeated(0));
    EXPECT_FALSE(state.sideDefeated(1)) << "the turret's air weapon counts";
    EXPECT_TRUE(GameState().sideDefeated(0));
}

// Both conditions are needed. At 600 pixels neither building can reach the other or walk; at 250
// one of them has a target; and a marine 900 pixels away can still walk into range.
TEST_F(FightState, is_over_when_nothing_can_move_and_nothing_is_in_range)
{
    state.addUnit(makeUnit(UnitTypes::Protoss_Photon_Cannon, 0, 0, 0));
    state.addUnit(makeUnit(UnitTypes::Zerg_Sunken_Colony, 600, 0, 1));
    EXPECT_TRUE(state.fightOver());

    GameState inRange;
    inRange.addUnit(makeUnit(UnitTypes::Protoss_Photon_Cannon, 0, 0, 0));
    inRange.addUnit(makeUnit(UnitTypes::Zerg_Sunken_Colony, 250, 0, 1));
    EXPECT_FALSE(inRange.fightOver());

    GameState mobile;
    mobile.addUnit(makeUnit(UnitTypes::Terran_Marine, 0, 0, 0));
    mobile.addUnit(makeUnit(UnitTypes::Zerg_Sunken_Colony, 900, 0, 1));
    EXPECT_FALSE(mobile.fightOver());
}

TEST_F(FightState, scores_remaining_strength_and_defeat)
{
    state.addUnit(makeUnit(UnitTypes::Terran_Marine, 0, 0, 0));
    state.addUnit(makeUnit(UnitTypes::Terran_Marine, 0, 10, 0));
    // The score is the share of the side's full strength, scaled to 1000, so two untouched marines
    // score the same as one would. An empty side scores 0.
    EXPECT_EQ(state.ltd2(0), 1000);
    EXPECT_EQ(state.ltd(0), 1000);
    EXPECT_EQ(state.ltd2(1), 0);
    // The value is own score minus enemy score, with 100000 added when only the enemy is defeated:
    // 1000 - 0 + 100000. The Size method below gets neither part and yields 0.
    EXPECT_EQ(state.eval(0, EvaluationMethods::LTD2, 0, 0)._value, 1000 + 100000);
    EXPECT_EQ(state.eval(0, EvaluationMethods::LTD, 0, 0)._value, 1000 + 100000);
    EXPECT_EQ(state.eval(0, EvaluationMethods::Size, 0, 0)._value, 0);
    EXPECT_EQ(GameState().eval(0, EvaluationMethods::LTD2, 0, 0)._value, 0) << "both sides wiped out";

    // Two marines, one of them at 10 of 40 hit points: (sqrt(40) + sqrt(10)) / (2 sqrt(40)) = 0.75.
    GameState hurt;
    hurt.addUnit(makeUnit(UnitTypes::Terran_Marine, 0, 0, 0));
    hurt.addUnit(makeUnitWithHp(UnitTypes::Terran_Marine, 0, 10, 0, 10));
    hurt.addUnit(makeUnit(UnitTypes::Terran_Marine, 300, 0, 1));
    // 750 for the hurt side minus 1000 for the whole marine gives -250. Neither side is defeated,
    // so no 100000 enters, and the tolerance of 1 leaves room for rounding.
    EXPECT_NEAR(hurt.eval(0, EvaluationMethods::LTD2, 0, 0)._value, -250, 1);
}

TEST_F(FightState, a_defeated_side_loses_even_when_the_strengths_balance)
{
    // An overlord against a zergling, both untouched: 1000 - 1000 = 0, but the overlord's side
    // cannot fight.
    state.addUnit(makeUnit(UnitTypes::Zerg_Overlord, 0, 0, 0));
    state.addUnit(makeUnit(UnitTypes::Zerg_Zergling, 50, 0, 1));
    // The zergling can still move, yet the fight is over, because one side being defeated is
    // enough.
    EXPECT_TRUE(state.fightOver());
    EXPECT_EQ(state.eval(0, EvaluationMethods::LTD2, 0, 0)._value, -100000);
    EXPECT_EQ(state.eval(1, EvaluationMethods::LTD2, 0, 0)._value, 100000);
}

TEST_F(FightState, counts_live_units_by_side_and_type)
{
    EXPECT_EQ(state.unitCountString(), "");
    state.addUnit(makeUnit(UnitTypes::Zerg_Zergling, 0, 0, 1));
    state.addUnit(makeUnit(UnitTypes::Protoss_Zealot, 0, 0, 0));
    state.addUnit(makeUnit(UnitTypes::Terran_Marine, 0, 0, 0));
    state.addUnit(makeUnit(UnitTypes::Terran_Marine, 0, 0, 0));
    // Lines are grouped by side and then by type, not in order of addition: the zealot was added
    // before the marines but is listed after them.
    EXPECT_EQ(state.unitCountString(), "P0 2 Terran_Marine\nP0 1 Protoss_Zealot\nP1 1 Zerg_Zergling\n");
}
}
