#pragma once
// A simulated fight: up to 100 units per side, the current frame and the acting order. Units stay
// in fixed slots; each side's acting order lists slot numbers, live units first, sorted by the
// frame of their next action and then by id. Moves name units by their position in this order.
//
// A turn is: generateMoves for the side (or sides) whose first unit acts now, the players'
// choice, makeMove, finishTurn. finishTurn re-sorts the order, so between turns the first
// `numUnits(side)` positions are exactly the side's live units. Within a turn a killed unit keeps
// its position until finishTurn.
//
// The state is a plain value with all its storage inside: copying it copies the fight.
#include "Constants.h"
#include "EvalScore.h"
#include "MoveList.h"
#include "Tables.h"
#include "Unit.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Clashmere
{
class GameState
{
public:
    GameState();

    // Adds a copy of the unit to its side, which must be 0 or 1, with an id chosen by the state:
    // the number of live units of both sides before the addition. The unit must have hit points.
    void addUnit(const Unit& unit);

    // Fills the list with the moves of the side's units that act at the side's first action time.
    void generateMoves(MoveList& moves, int side) const;
    // Applies the moves in order at the current frame.
    void makeMove(const std::vector<UnitMove>& moves);
    // Re-orders the units, advances time to the next action and counts turns without damage.
    void finishTurn();

    // Players::Player_One or Player_Two when that side acts first, Player_Both on a tie.
    int sideToAct() const;
    // The enemy unit nearest to the side's unit at `position`, within 1000 pixels; the enemy at
    // position 0 when there is none. With `checkCloak`, permanently cloaked enemies that no
    // detector of the side sees are passed over.
    const Unit& closestEnemyUnit(int side, int position, bool checkCloak) const;

    // No live unit, or none with a damaging weapon.
    bool sideDefeated(int side) const;
    bool fightOver() const;

    // The side's score: LTD and LTD2 are the difference of the sides' weighted remaining hit
    // points; the side with the only survivors gains 100,000 and the side left without them loses
    // 100,000. The two models are the scripted players of the Playout method.
    EvalScore eval(int side, int method, int firstModel, int secondModel) const;
    int ltd(int side) const;
    int ltd2(int side) const;
    // One line per side and unit type with live units: "P<side> <count> <type name>".
    std::string unitCountString() const;

    int numUnits(int side) const { return _liveCount[std::size_t(side)]; }
    // The unit at the position of the side's acting order.
    const Unit& getUnit(int side, int position) const { return _units[std::size_t(side)][order(side, position)]; }
    int getTime() const { return _time; }
    int moveCount(int side) const { return _moveCount[std::size_t(side)]; }
    int turnsWithoutHpChange() const { return _turnsWithoutHpChange; }

private:
    // The playout evaluation behind eval with EvaluationMethods::Playout.
    EvalScore evalByPlayout(int side, int firstModel, int secondModel) const;

    std::size_t order(int side, int position) const
    {
        return std::size_t(_order[std::size_t(side)][std::size_t(position)]);
    }
    Unit& unitAt(int side, int position) { return _units[std::size_t(side)][order(side, position)]; }
    int firstActionTime(int side) const { return getUnit(side, 0).firstActionTime(); }
    // Whether a live detector of the side sees the unit.
    bool detects(int side, const Unit& target) const;
    // Whether the side may attack the enemy: it is not permanently cloaked, or a detector sees it.
    bool canTarget(int side, const Unit& target) const
    {
        return !typeFigures(target.type()).permanentCloak || detects(side, target);
    }
    // Positions below this bound hold every unit that was alive at the last re-ordering.
    int knownCount(int side) const;
    void applyUnitMove(const UnitMove& move);
    void computeNormalisers();
    void requireUniqueIds() const;

    std::array<std::array<Unit, Constants::Max_Units>, 2> _units;
    std::array<std::array<int, Constants::Max_Units>, 2> _order;
    // Where the unit at each position of the acting order is at the current frame, refreshed when
    // the order is: the moves of a turn start at its frame and do not change where a unit is then.
    std::array<std::array<BWAPI::Position, Constants::Max_Units>, 2> _positions{};
    std::array<std::uint8_t, 2> _liveCount{};
    std::array<std::uint8_t, 2> _orderedCount{};
    std::array<float, 2> _ltdNormaliser{};
    std::array<float, 2> _ltd2Normaliser{};
    std::array<int, 2> _moveCount{};
    std::array<int, 2> _lastHpSum{};
    std::array<int, 2> _liveHpSum{};   // hit points of each side's live units, kept as hits land
    int _time = 0;
    int _maxUnits = Constants::Max_Units;
    int _turnsWithoutHpChange = 0;
};
}
