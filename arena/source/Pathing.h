#pragma once
// Ground paths over the build-tile grid. A tile is passable when at least half of its walk tiles
// are walkable and no structure stands on it (buildings on the ground, mineral fields, geysers);
// the grid of structures is rebuilt when the world's structures change. A path is a list of
// waypoints: A* over the eight neighbours (no corner cutting), pulled straight wherever the line
// between two points crosses passable tiles only, ending at the goal point itself. A unit standing
// on a blocked tile may walk off it. When the goal cannot be reached the path ends at the reachable
// tile nearest to it (found without searching the whole region: passable tiles are labelled by
// the region they belong to).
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
    // mineral field to walk up to). Answers whether the path reaches the goal. With a clearance,
    // straight stretches keep that many pixels from blocked tiles on either side (away from their
    // ends), so that units who occupy space go through the middle of a narrow passage.
    bool findPath(BWAPI::Position from, BWAPI::Position to, int goalLeft, int goalTop, int goalRight, int goalBottom,
                  std::vector<BWAPI::Position>& path, int clearance = 0);
    bool isPassable(int tileX, int tileY);
    // Whether a straight walk from `from` to `to` crosses passable tiles only (or tiles of the goal
    // box, or the tile it starts on), with the clearance as above.
    bool isClearWalk(BWAPI::Position from, BWAPI::Position to, int goalLeft, int goalTop, int goalRight, int goalBottom,
                     int clearance = 0);

private:
    void refresh();
    bool passable(int i) const { return _terrain[std::size_t(i)] && !_blocked[std::size_t(i)]; }
    bool open(int x, int y) const { return x >= 0 && y >= 0 && x < _width && y < _height && passable(y * _width + x); }
    // A* from the start tile to the goal box; the tile reached, or the one nearest to the box.
    int search(int start, int goalLeft, int goalTop, int goalRight, int goalBottom, bool& found);
    // The regions of passable tiles (connected by the search's moves), numbered from 1.
    void label();
    // Whether the search from a passable start tile would reach the goal box, and when it would
    // not, the tile of the start's region nearest to the box.
    bool reachable(int start, int goalLeft, int goalTop, int goalRight, int goalBottom);
    int nearestReachable(int start, int goalLeft, int goalTop, int goalRight, int goalBottom) const;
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
    int _clearance = 0;   // of the search under way
    // A* scratch, kept between searches: cost, parent and the search that last touched a tile.
    std::vector<int> _cost;
    std::vector<int> _parent;
    std::vector<std::uint32_t> _seen;
    std::vector<std::uint32_t> _closed;
    std::vector<int> _region;   // per tile: its region, 0 when not passable
    unsigned _labelVersion = ~0u;
    std::uint32_t _search = 0;
    std::vector<std::pair<int, int>> _open;   // (estimate, tile), a binary heap
    std::vector<int> _tiles;
};
}
