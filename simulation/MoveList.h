#pragma once
// The moves open to one side at one moment: a row per acting unit, by the unit's position in its
// side's acting order. Fixed capacity, reused turn after turn without allocation.
#include "Constants.h"
#include "UnitMove.h"

#include <array>
#include <cstdint>

namespace Clashmere
{
class MoveList
{
public:
    // Empties the list; a row is emptied when it is opened again.
    void clear() { _numRows = 0; }
    // Opens the next row; the generator opens rows in acting order, one per acting unit.
    void addRow()
    {
        Row& opened = _rows[std::size_t(_numRows++)];
        opened.count = 0;
        opened.nearest = {-1, -1};
        opened.runs = {};
    }
    // Appends the move to the row of its unit. No bound is checked: a row never receives more
    // than one ATTACK per enemy, four MOVEs and a PASS.
    void add(const UnitMove& move) { _rows[move.unit()].moves[_rows[move.unit()].count++] = move; }
    // Opens `count` MOVEs at the end of the row, for the caller to write in place.
    UnitMove* extendSteps(int row, int count)
    {
        Row& opened = _rows[std::size_t(row)];
        UnitMove* first = opened.moves + opened.count;
        opened.runs.stepFirst = std::uint8_t(opened.count);
        opened.count += count;
        opened.runs.stepEnd = std::uint8_t(opened.count);
        return first;
    }
    // Notes that the row's moves from `first` to its end are its ATTACKs.
    void markAttacks(int row, int first)
    {
        Row& marked = _rows[std::size_t(row)];
        marked.runs.attackFirst = std::uint8_t(first);
        marked.runs.attackEnd = std::uint8_t(marked.count);
    }

    int numRows() const { return _numRows; }
    int numMoves(int row) const { return _rows[std::size_t(row)].count; }
    const UnitMove& move(int row, int index) const { return _rows[std::size_t(row)].moves[std::size_t(index)]; }

    // GameState::closestEnemy of the row's unit when the moves were generated, without and with
    // the cloak check: the generator finds it from the distances it works out for the ATTACKs.
    // -1 for a row the generator did not fill.
    int nearestEnemy(int row, bool checkCloak) const { return _rows[std::size_t(row)].nearest[checkCloak ? 1 : 0]; }
    void setNearestEnemy(int row, int plain, int cloakChecked) { _rows[std::size_t(row)].nearest = {plain, cloakChecked}; }

    // The generator writes each kind of move of a row in one run: these are the indices of the
    // row's ATTACKs and of its MOVEs, first to end. Empty in a row without them.
    struct Run
    {
        int first;
        int end;
    };
    Run attacks(int row) const
    {
        const Runs& runs = _rows[std::size_t(row)].runs;
        return {runs.attackFirst, runs.attackEnd};
    }
    Run steps(int row) const
    {
        const Runs& runs = _rows[std::size_t(row)].runs;
        return {runs.stepFirst, runs.stepEnd};
    }

private:
    // A row's slots past its count are never read, so a new list leaves them unfilled: a playout
    // makes two lists of 126 KB each.
    struct Runs
    {
        std::uint8_t attackFirst = 0, attackEnd = 0, stepFirst = 0, stepEnd = 0;
    };
    struct Row
    {
        Row() {}
        int count = 0;
        std::array<int, 2> nearest{};
        Runs runs;
        union
        {
            UnitMove moves[Constants::Max_Unit_Moves];
        };
    };

    std::array<Row, Constants::Max_Units> _rows;
    int _numRows = 0;
};
}
