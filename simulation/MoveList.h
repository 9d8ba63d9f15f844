#pragma once
// The moves open to one side at one moment: a row per acting unit, by the unit's position in its
// side's acting order. Fixed capacity, reused turn after turn without allocation.
//
// A row holds its moves in runs, in this order: a RELOAD when the unit's weapon is not ready, its
// ATTACKs, its four MOVEs by direction 0 to 3 when it can move, and a PASS when it has nothing
// else. The list keeps only what the moves are made of (the targets, and where the MOVEs start
// and how far they go) and makes a move when it is asked for one.
#include "Constants.h"
#include "Tables.h"
#include "UnitMove.h"

#include <BWAPI.h>
#include <array>
#include <cstdint>

namespace Clashmere
{
class GameState;

class MoveList
{
public:
    // Empties the list; a row is emptied when it is opened again.
    void clear() { _numRows = 0; }

    int numRows() const { return _numRows; }
    int numMoves(int row) const { return _rows[std::size_t(row)].count; }
    UnitMove move(int row, int index) const
    {
        const Row& r = _rows[std::size_t(row)];
        if (index >= r.attackFirst && index < r.attackEnd) return attack(row, r.targets[index - r.attackFirst]);
        if (index >= r.attackEnd && index < r.stepEnd) return step(row, index - r.attackEnd);
        return UnitMove(std::uint8_t(row), _side, index < r.attackFirst ? ActionKinds::RELOAD : ActionKinds::PASS, 0);
    }

    // GameState::closestEnemy of the row's unit when the moves were generated, without and with
    // the cloak check: the generator finds it from the distances it works out for the ATTACKs.
    int nearestEnemy(int row, bool checkCloak) const { return _rows[std::size_t(row)].nearest[checkCloak ? 1 : 0]; }
    // GameState::hasInRange of the row's unit against that enemy.
    bool nearestInRange(int row, bool checkCloak) const { return _rows[std::size_t(row)].nearestInRange[checkCloak ? 1 : 0]; }

    // The indices of the row's ATTACKs and of its MOVEs, first to end. Empty in a row without them.
    struct Run
    {
        int first;
        int end;
    };
    Run attacks(int row) const { return {_rows[std::size_t(row)].attackFirst, _rows[std::size_t(row)].attackEnd}; }
    Run steps(int row) const { return {_rows[std::size_t(row)].attackEnd, _rows[std::size_t(row)].stepEnd}; }
    // The enemy position that the ATTACK at the index (in the row's ATTACK run) targets.
    int target(int row, int index) const
    {
        const Row& r = _rows[std::size_t(row)];
        return r.targets[index - r.attackFirst];
    }
    bool hasReload(int row) const { return _rows[std::size_t(row)].attackFirst != 0; }
    // The row's ATTACK on the enemy at the position, and its MOVE in the direction (0 to 3).
    UnitMove attack(int row, int target) const
    {
        return UnitMove(std::uint8_t(row), _side, ActionKinds::ATTACK, std::uint8_t(target));
    }
    UnitMove step(int row, int direction) const
    {
        const Row& r = _rows[std::size_t(row)];
        const BWAPI::Position to = r.from + moveDirection(direction) * r.stepDistance;
        return UnitMove(std::uint8_t(row), _side, ActionKinds::MOVE, std::uint8_t(direction), to.x, to.y);
    }

private:
    friend class GameState;   // the generator fills the rows

    // A row's targets past its ATTACKs are never read, so a new list leaves them unfilled.
    struct Row
    {
        Row() {}
        // The runs: a RELOAD before attackFirst (0 or 1), the ATTACKs to attackEnd, the MOVEs
        // to stepEnd, and a PASS to count when the row has nothing else.
        std::uint8_t attackFirst = 0, attackEnd = 0, stepEnd = 0, count = 0;
        std::array<std::int8_t, 2> nearest{};
        std::array<bool, 2> nearestInRange{};
        // The MOVEs go `stepDistance` pixels from `from` in each direction.
        BWAPI::Position from;
        int stepDistance = 0;
        // For the generator: where the unit is at the frame, how far its weapon reaches (squared,
        // and as far as it may attack now: -1 while it is not ready) and the layers it hits
        // (ground, air).
        BWAPI::Position at;
        int rangeSquared = 0;
        int attackRangeSquared = 0;
        std::array<bool, 2> hits{};
        union
        {
            std::uint8_t targets[Constants::Max_Units];
        };
    };

    void begin(int side)
    {
        _numRows = 0;
        _side = std::uint8_t(side);
    }
    // Opens the next row; the generator opens rows in acting order, one per acting unit.
    Row& addRow() { return _rows[std::size_t(_numRows++)]; }

    std::array<Row, Constants::Max_Units> _rows;
    int _numRows = 0;
    std::uint8_t _side = 0;
};
}
