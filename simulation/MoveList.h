#pragma once
// The moves open to one side at one moment: a row per acting unit, by the unit's position in its
// side's acting order. Fixed capacity, reused turn after turn without allocation.
#include "Constants.h"
#include "UnitMove.h"

#include <array>

namespace Clashmere
{
class MoveList
{
public:
    // Empties the rows in use.
    void clear();
    // Opens the next row; the generator opens rows in acting order, one per acting unit.
    void addRow() { _rows[std::size_t(_numRows++)].nearest = {-1, -1}; }
    // Appends the move to the row of its unit. No bound is checked: a row never receives more
    // than one ATTACK per enemy, four MOVEs and a PASS.
    void add(const UnitMove& move) { _rows[move.unit()].moves[_rows[move.unit()].count++] = move; }
    // Opens `count` more moves at the end of the row, for the caller to write in place.
    UnitMove* extend(int row, int count)
    {
        Row& opened = _rows[std::size_t(row)];
        UnitMove* first = opened.moves + opened.count;
        opened.count += count;
        return first;
    }

    int numRows() const { return _numRows; }
    int numMoves(int row) const { return _rows[std::size_t(row)].count; }
    const UnitMove& move(int row, int index) const { return _rows[std::size_t(row)].moves[std::size_t(index)]; }

    // GameState::closestEnemy of the row's unit when the moves were generated, without and with
    // the cloak check: the generator finds it from the distances it works out for the ATTACKs.
    // -1 for a row the generator did not fill.
    int nearestEnemy(int row, bool checkCloak) const { return _rows[std::size_t(row)].nearest[checkCloak ? 1 : 0]; }
    void setNearestEnemy(int row, int plain, int cloakChecked) { _rows[std::size_t(row)].nearest = {plain, cloakChecked}; }

private:
    // A row's slots past its count are never read, so a new list leaves them unfilled: a playout
    // makes two lists of 126 KB each.
    struct Row
    {
        Row() {}
        int count = 0;
        std::array<int, 2> nearest{};
        union
        {
            UnitMove moves[Constants::Max_Unit_Moves];
        };
    };

    std::array<Row, Constants::Max_Units> _rows;
    int _numRows = 0;
};
}
