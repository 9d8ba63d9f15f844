#pragma once
// What one player sees: per build tile, visible in the current frame, detected (inside a detector's
// sight) and explored (seen at least once; it never goes back). Recomputed every frame from the
// sight of the player's units: a tile is seen when its centre lies within a unit's sight range of
// the unit's centre, or the unit covers it; a unit on the ground does not see ground on a higher
// level than its own tile.
#include "Map.h"
#include <vector>

namespace Arena
{
class ArenaUnit;

class FogOfWar
{
public:
    explicit FogOfWar(const Map& map);

    bool isVisible(int x, int y) const { return _map.isValidTile(x, y) && _visible[index(x, y)]; }
    bool isDetected(int x, int y) const { return _map.isValidTile(x, y) && _detected[index(x, y)]; }
    bool isExplored(int x, int y) const { return _map.isValidTile(x, y) && _explored[index(x, y)]; }

    void clear();
    // Adds one unit's sight (and detection, when it is a detector).
    void addSight(const ArenaUnit& unit);
    void explore(int x, int y);

private:
    std::size_t index(int x, int y) const { return std::size_t(y * _map.width() + x); }
    void see(int x, int y, bool detects);

    const Map& _map;
    std::vector<unsigned char> _level;   // the map's sight level per tile
    std::vector<unsigned char> _visible;
    std::vector<unsigned char> _detected;
    std::vector<unsigned char> _explored;
};
}
