#pragma once
// Splits the field into areas by flooding down from the altitude peaks: tiles are taken from the
// highest altitude down, each joins the area of an already taken neighbour, and where two areas
// meet they merge unless both are large and the meeting tile lies well below both of their peaks.
// Tiles where two areas met without merging form the passages between them. The areas are then
// cut back to open ground; an area without open ground is dropped with its passages.
#include "WalkGrid.h"
#include <vector>

namespace BWTA::detail
{
struct AreaPartition
{
    struct Area
    {
        int centreCell = 0;     // the open tile of highest altitude (the first such in row order)
        int component = 0;      // the piece of open ground the area lies in
    };
    // One passage between two areas.
    struct Passage
    {
        int areaA = 0, areaB = 0;   // areaA < areaB
        int centerCell = 0;         // the middle of the passage's narrow stretch, on open ground
        int sideA = 0, sideB = 0;   // walk tiles just past the walls on either side of the centre
    };

    std::vector<int> areaOf;   // per walk tile, -1 off open ground
    std::vector<Area> areas;   // ordered by centre cell (row-major)
    std::vector<Passage> passages;
};

AreaPartition partitionAreas(const WalkGrid& grid, const std::vector<std::uint16_t>& altitude);
}
