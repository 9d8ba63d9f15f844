#include "FogOfWar.h"
#include "ArenaUnit.h"
#include <algorithm>

namespace Arena
{
FogOfWar::FogOfWar(const Map& map)
    : _map(map), _visible(std::size_t(map.width() * map.height()), 0),
      _detected(std::size_t(map.width() * map.height()), 0), _explored(std::size_t(map.width() * map.height()), 0)
{
}

void FogOfWar::clear()
{
    std::fill(_visible.begin(), _visible.end(), 0);
    std::fill(_detected.begin(), _detected.end(), 0);
}

void FogOfWar::explore(int x, int y)
{
    if (_map.isValidTile(x, y)) _explored[index(x, y)] = 1;
}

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
    for (int y = own.top; y <= own.bottom; ++y)
        for (int x = own.left; x <= own.right; ++x) see(x, y, detects);

    const int range = s.type.sightRange();
    if (range <= 0) return;
    const int cx = s.position.x, cy = s.position.y;
    const bool ground = !unit.trueFlying();
    const int level = _map.sightLevel(cx / 32, cy / 32);
    const int left = std::max(0, (cx - range) / 32), right = std::min(_map.width() - 1, (cx + range) / 32);
    const int top = std::max(0, (cy - range) / 32), bottom = std::min(_map.height() - 1, (cy + range) / 32);
    const long long r2 = (long long)range * range;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
        {
            const long long dx = x * 32 + 16 - cx, dy = y * 32 + 16 - cy;
            if (dx * dx + dy * dy > r2) continue;
            if (ground && _map.sightLevel(x, y) > level) continue;
            see(x, y, detects);
        }
}
}
