#pragma once
// Checks of a chokepoint's geometry against the terrain it was found on.
#include <BWTA/Chokepoint.h>
#include <BWTA/TerrainInput.h>
#include <cmath>

namespace BWTATest
{
// The walk tiles on the line between the chokepoint's sides that are not walkable, not counting
// the tiles within one walk tile of either side.
inline int blockedTilesAcross(const BWTA::TerrainInput& t, const BWTA::Chokepoint& c)
{
    const BWAPI::Position a = c.getSides().first, b = c.getSides().second;
    const double length = a.getDistance(b);
    int blocked = 0, lastX = -1, lastY = -1;
    for (double d = 8; d < length - 8; d += 2)
    {
        const int x = int((a.x + (b.x - a.x) * d / length) / 8), y = int((a.y + (b.y - a.y) * d / length) / 8);
        if ((x != lastX || y != lastY) && !t.isWalkable(x, y)) ++blocked;
        lastX = x;
        lastY = y;
    }
    return blocked;
}

// How far the chokepoint's centre lies from the line between its sides, in pixels.
inline double centreOffLine(const BWTA::Chokepoint& c)
{
    const BWAPI::Position a = c.getSides().first, b = c.getSides().second, p = c.getCenter();
    const double length = a.getDistance(b);
    if (length == 0) return p.getDistance(a);
    return std::abs(double(b.x - a.x) * (a.y - p.y) - double(a.x - p.x) * (b.y - a.y)) / length;
}
}
