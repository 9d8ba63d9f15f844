#pragma once
// Altitude: how far each walk tile of the field is from the nearest tile off the field or the
// map's edge, in tenths of a walk tile (chamfer distance: 10 per straight step, 14 per diagonal
// step). Tiles off the field have altitude 0; a tile beside a wall has 10. Peaks of the altitude
// are the middles of rooms, saddles the middles of passages.
#include "WalkGrid.h"

namespace BWTA::detail
{
std::vector<std::uint16_t> computeAltitude(const WalkGrid& grid);
}
