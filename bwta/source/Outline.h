#pragma once
// The outline of one area of a label grid: the closed ring of walk-tile corners around the area's
// outer edge, clockwise on the screen, simplified so that no dropped corner lies farther than one
// walk tile from the ring. The area must be 4-connected; holes are ignored.
#include <BWTA/Polygon.h>
#include <vector>

namespace BWTA::detail
{
// `firstCell` is the area's first tile in row order.
Polygon traceOutline(const std::vector<int>& labels, int width, int height, int label, int firstCell);
}
