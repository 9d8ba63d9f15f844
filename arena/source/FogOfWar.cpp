/*
 * Keeps per-tile maps of what is visible, detected and ever explored, filled in by the units'
 * sight. After clear(), addSight() is called for each unit that should count, and it marks tiles
 * row by row inside the sight circle. Ground units do not see tiles that lie higher than their
 * own.
 */
#include "FogOfWar.h"
#include "ArenaUnit.h"
#include <algorithm>
#include <cmath>

namespace Arena
{
FogOfWar::FogOfWar(const Map& map)
    : _map(map), _level(std::size_t(map.width() * map.height())), _visible(std::size_t(map.width() * map.height()), 0),
      _detected(std::size_t(map.width() * map.height()), 0), _explored(std::size_t(map.width() * map.height()), 0)
{
    for (int y = 0; y < map.height(); ++y)
        for (int x = 0; x < map.width(); ++x) _level[index(x, y)] = (unsigned char)map.sightLevel(x, y);
}

// The explored tiles are left alone, since they stay known once seen.
void FogOfWar::clear()
{
    std::fill(_visible.begin(), _visible.end(), 0);
    std::fill(_detected.begin(), _detected.end(), 0);
}

void FogOfWar::explore(int x, int y)
{
    if (_map.isValidTile(x, y)) _explored[index(x, y)] = 1;
}

// Does no range check, unlike explore(), so the tile must lie on the map.
void FogOfWar::see(int x, int y, bool detects)
{
    const std::size_t i = index(x, y);
    _visible[i] = 1;
    _explored[i] = 1;
    if (detects) _detected[i] = 1;
}

void FogOfWar::addSight(const ArenaUnit& unit)
{
    const UnitState& s = unit.state();
    const bool detects = s.type.isDetector() && s.completed;
    const TileRect own = unit.tiles();
    // A unit's own tiles are marked whatever its sight range or the height of the ground.
    for (int y = own.top; y <= own.bottom; ++y)
        for (int x = own.left; x <= own.right; ++x) see(x, y, detects);

    const int range = s.type.sightRange();
    if (range <= 0) return;
    const int cx = s.position.x, cy = s.position.y;
    const bool ground = !unit.trueFlying();
    const int width = _map.width();
    const int level = _level[index(std::clamp(cx / 32, 0, width - 1), std::clamp(cy / 32, 0, _map.height() - 1))];
    const int top = std::max(0, (cy - range) / 32), bottom = std::min(_map.height() - 1, (cy + range) / 32);
    const long long r2 = (long long)range * range;
    // Static detectors detect within 7 tiles, less than they see; the others as far as they see.
    const long long detect2 = !detects ? -1 : s.type.isBuilding() ? std::min(r2, 224LL * 224) : r2;
    for (int y = top; y <= bottom; ++y)
    {
        // The tiles of this row whose centres lie in the circle.
        const long long dy = y * 32 + 16 - cy;
        const long long room = r2 - dy * dy;
        if (room < 0) continue;
        const int reach = int(std::sqrt(double(room)));
        const long long detectRoom = detect2 - dy * dy;
        const int detectReach = detectRoom < 0 ? -1 : int(std::sqrt(double(detectRoom)));
        if (cx + reach - 16 < 0) continue;
        // A tile counts when its centre is within reach, so the left end rounds up: centre 100 and
        // reach 50 give (34 + 31) / 32 = 2, whose centre is 80, while tile 1 at 48 is outside. The
        // right end rounds down to 134 / 32 = 4.
        const int left = cx - reach - 16 < 0 ? 0 : (cx - reach - 16 + 31) / 32;
        const int right = std::min((cx + reach - 16) / 32, width - 1);
        const std::size_t row = std::size_t(y * width);
        for (int x = left; x <= right; ++x)
        {
            const std::size_t i = row + std::size_t(x);
            if (ground && _level[i] > level) continue;
            _visible[i] = 1;
            _explored[i] = 1;
            if (detectReach >= 0 && std::abs(x * 32 + 16 - cx) <= detectReach) _detected[i] = 1;
        }
    }
}
}
