#pragma once
// Ground paths over the build-tile grid. A tile is passable when at least half of its walk tiles
// are walkable and no structure stands on it (buildings on the ground, mineral fields, geysers);
// the grid of structures is rebuilt when the world's structures change. A path is a list of
// waypoints: A* over the eight neighbours (no corner cutting), pulled straight wherever the line
// between two points crosses passable tiles only, ending at the goal point itself. A unit standing
// on a blocked tile may walk off it. When the goal cannot be reached the path ends at the reachable
// tile nearest to it.
#include <BWAPI/Position.h>
#include <cstdint>
#include <vector>

namespace Arena
{
class World;

class Pathing
{
public:
    explicit Pathing(const World& world);

    // Fills `path` from `from` to `to`, clearing it first. The goal counts as reached on any tile
    // of [goalLeft, goalRight] x [goalTop, goalBottom] (build tiles), which may be blocked (a
    // mineral field to walk up to). Answers whether the path reaches the goal.
    bool findPath(BWAPI::Position from, BWAPI::Position to, int goalLeft, int goalTop, int goalRight, int goalBottom,
                  std::vector<BWAPI::Position>& path);
    bool isPassable(int tileX, int tileY);

private:
    void refresh();
    bool passable(int i) const { return _terrain[std::size_t(i)] && !_blocked[std::size_t(i)]; }
    // Whether a straight walk between the points crosses only passable tiles (or tiles of the goal
    // box, or the start tile).
    bool clearLine(BWAPI::Position a, BWAPI::Position b, int startTile, int goalLeft, int goalTop, int goalRight,
                   int goalBottom) const;

    const World& _world;
    int _width;
    int _height;
    std::vector<unsigned char> _terrain;   // passable ground
    std::vector<unsigned char> _blocked;   // a structure stands on the tile
    unsigned _structureVersion = ~0u;
    // A* scratch, kept between searches: cost, parent and the search that last touched a tile.
    std::vector<int> _cost;
    std::vector<int> _parent;
    std::vector<std::uint32_t> _seen;
    std::vector<std::uint32_t> _closed;
    std::uint32_t _search = 0;
    std::vector<std::pair<int, int>> _open;   // (estimate, tile), a binary heap
    std::vector<int> _tiles;
};
}
