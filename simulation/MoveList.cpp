/*
 * Empties a move list by zeroing its open rows' counts before the row count that bounds them.
 */
#include "MoveList.h"

namespace Clashmere
{
void MoveList::clear()
{
    for (int row = 0; row < _numRows; ++row) _rows[std::size_t(row)].count = 0;
    _numRows = 0;
}
}
