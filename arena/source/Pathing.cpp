/*
 * Plans ground walks on a grid of 32-pixel tiles and returns them as a short list of pixel
 * waypoints. Terrain is read once from the map, while the layer of tiles under structures is
 * rebuilt when the world's structure version changes. A path is first tried as one straight line;
 * failing that, an A* search yields a chain of tiles, which is then pulled straight with the same
 * line test. Region labels tell beforehand whether the goal can be reached, so that a hopeless
 * search is aimed at the nearest reachable tile. Calls share scratch members, among them the
 * clearance that the line test reads, so each public query sets up its own state first.
 */
#include "Pathing.h"
#include "World.h"
#include <algorithm>
#include <cstdlib>
#include <functional>

namespace Arena
{
using namespace BWAPI;

namespace
{
Position centreOf(int tile, int width) { return {tile % width * 32 + 16, tile / width * 32 + 16}; }

// Octile distance in tenths of a tile.
int estimate(int x, int y, int left, int top, int right, int bottom)
{
    // Each gap is 0 inside the box's span. A tile 3 columns and 1 row outside gives 10 * 3 + 4 * 1
    // = 34, just what the search pays for one diagonal step (14) and two straight ones (20), so
    // the estimate never exceeds the real cost.
    const int dx = x < left ? left - x : (x > right ? x - right : 0);
    const int dy = y < top ? top - y : (y > bottom ? y - bottom : 0);
    return 10 * std::max(dx, dy) + 4 * std::min(dx, dy);
}
}

Pathing::Pathing(const World& world)
    : _world(world), _width(world.map().width()), _height(world.map().height()),
      _terrain(std::size_t(_width * _height)), _blocked(std::size_t(_width * _height)),
      _cost(std::size_t(_width * _height)), _parent(std::size_t(_width * _height)),
      _seen(std::size_t(_width * _height), 0), _closed(std::size_t(_width * _height), 0),
      _region(std::size_t(_width * _height))
{
    const Map& map = world.map();
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x)
        {
            // A tile holds 4 by 4 walk squares and counts as ground when at least half of the 16
            // are walkable: 8 pass, 7 do not.
            int walkable = 0;
            for (int dy = 0; dy < 4; ++dy)
                for (int dx = 0; dx < 4; ++dx) walkable += map.isWalkable(x * 4 + dx, y * 4 + dy) ? 1 : 0;
            _terrain[std::size_t(y * _width + x)] = walkable >= 8;
        }
}

void Pathing::refresh()
{
    if (_structureVersion == _world.structureVersion()) return;
    std::fill(_blocked.begin(), _blocked.end(), 0);
    for (const ArenaUnit* u : _world.units())
    {
        if (!World::blocksGround(*u)) continue;
        const TileRect r = u->tiles();
        for (int y = r.top; y <= r.bottom; ++y)
            for (int x = r.left; x <= r.right; ++x) _blocked[std::size_t(y * _width + x)] = 1;
    }
    // The region labels carry their own version, so they now count as out of date and are redone
    // only when reachable next needs them.
    _structureVersion = _world.structureVersion();
}

bool Pathing::isPassable(int tileX, int tileY)
{
    // Must come before the index is formed: column -1 of row 1 would otherwise read the last tile
    // of row 0.
    if (tileX < 0 || tileY < 0 || tileX >= _width || tileY >= _height) return false;
    refresh();
    return passable(tileY * _width + tileX);
}

bool Pathing::isClearWalk(Position from, Position to, int gl, int gt, int gr, int gb, int clearance)
{
    refresh();
    // clearLine takes its clearance from this member, not from a parameter, so it has to be set
    // before the call.
    _clearance = clearance;
    const int sx = std::clamp(from.x / 32, 0, _width - 1), sy = std::clamp(from.y / 32, 0, _height - 1);
    return clearLine(from, to, sy * _width + sx, gl, gt, gr, gb);
}

// Steps from tile edge to tile edge along the line, then samples the room beside it. The start
// tile and the goal box's tiles count as free even when blocked, since a walk may begin in a
// footprint or end against one.
bool Pathing::clearLine(Position a, Position b, int startTile, int gl, int gt, int gr, int gb) const
{
    auto freeTile = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= _width || y >= _height) return false;
        const int t = y * _width + x;
        return t == startTile || passable(t) || (x >= gl && x <= gr && y >= gt && y <= gb);
    };
    // The sign is tested on the pixels because division truncates towards zero: -5 / 32 is 0 and
    // would pass for the first tile.
    auto free = [&](int px, int py) { return px >= 0 && py >= 0 && freeTile(px / 32, py / 32); };
    const int dx = b.x - a.x, dy = b.y - a.y;
    // Every tile the centre crosses (through a corner, both tiles beside it).
    int x = a.x / 32, y = a.y / 32;
    if (a.x < 0 || a.y < 0 || !freeTile(x, y)) return false;
    const int endX = b.x / 32, endY = b.y / 32, stepX = dx > 0 ? 1 : -1, stepY = dy > 0 ? 1 : -1;
    const double never = 1e30;
    // The fraction of the line at which it crosses the next vertical tile edge. From x 40 with dx
    // 64 the edge at 64 comes at 0.375, and the one at 96 a span of 0.5 later, at 0.875. An axis
    // without movement gets a huge value, so it is not chosen.
    double nextX = dx == 0 ? never : double((dx > 0 ? (x + 1) * 32 : x * 32) - a.x) / dx;
    double nextY = dy == 0 ? never : double((dy > 0 ? (y + 1) * 32 : y * 32) - a.y) / dy;
    const double spanX = dx == 0 ? never : 32.0 / std::abs(dx), spanY = dy == 0 ? never : 32.0 / std::abs(dy);
    while ((x != endX || y != endY) && std::min(nextX, nextY) <= 1.0)
    {
        if (nextX == nextY)
        {
            if (!freeTile(x + stepX, y) || !freeTile(x, y + stepY)) return false;
            x += stepX;
            y += stepY;
            nextX += spanX;
            nextY += spanY;
        }
        else if (nextX < nextY)
        {
            x += stepX;
            nextX += spanX;
        }
        else
        {
            y += stepY;
            nextY += spanY;
        }
        if (!freeTile(x, y)) return false;
    }
    const int c = _clearance;
    if (c == 0) return true;
    // Room on either side, away from the ends (which touch what the walk starts or ends at).
    const int length = std::max(std::abs(dx), std::abs(dy)), steps = length / 8 + 1;
    for (int i = 0; i <= steps; ++i)
    {
        // Samples lie at most 8 pixels apart on the longer axis, and steps is at least 1, so a
        // line of no length does not divide by zero. With a clearance of 15 the first and last 30
        // pixels are skipped, which leaves lines of up to 60 pixels unsampled.
        const int along = length * i / steps;
        if (along <= 2 * c || along >= length - 2 * c) continue;
        const int px = a.x + dx * i / steps, py = a.y + dy * i / steps;
        // The four corners stand for the whole square as long as the clearance stays below 16: its
        // sides then span no more than two tiles.
        if (!(free(px - c, py - c) && free(px + c, py - c) && free(px - c, py + c) && free(px + c, py + c))) return false;
    }
    return true;
}

// Returns whether the goal box itself is reached. The path gets at least one waypoint either way;
// on false it ends at the centre of the tile that came closest.
bool Pathing::findPath(Position from, Position to, int gl, int gt, int gr, int gb, std::vector<Position>& path,
                       int clearance)
{
    refresh();
    _clearance = clearance;
    path.clear();
    const int sx = std::clamp(from.x / 32, 0, _width - 1), sy = std::clamp(from.y / 32, 0, _height - 1);
    const int start = sy * _width + sx;
    auto inGoal = [&](int x, int y) { return x >= gl && x <= gr && y >= gt && y <= gb; };
    if (inGoal(sx, sy) || clearLine(from, to, start, gl, gt, gr, gb))
    {
        path.push_back(to);
        return true;
    }
    // A goal out of reach would have the search comb the whole region: head for the reachable tile
    // nearest to it instead.
    int end;
    bool found;
    // Only passable tiles carry a region label, so a start inside a footprint skips this test and
    // leaves it to the search to get off.
    if (passable(start) && !reachable(start, gl, gt, gr, gb))
    {
        // Relies on the labels that reachable has just brought up to date.
        const int near = nearestReachable(start, gl, gt, gr, gb);
        end = search(start, near % _width, near / _width, near % _width, near / _width, found);
        // The search may well have found the substitute tile, but the caller must hear that the
        // real goal was not reached.
        found = false;
    }
    else end = search(start, gl, gt, gr, gb, found);

    // label uses the same vector as its stack, so the chain may be collected only after the
    // reachability test.
    _tiles.clear();
    for (int t = end; t != -1; t = _parent[std::size_t(t)]) _tiles.push_back(t);
    std::reverse(_tiles.begin(), _tiles.end());
    const Position last = found ? to : centreOf(end, _width);
    // Pull the path straight: from each anchor, go to the farthest tile in a clear line.
    Position anchor = from;
    int anchorTile = start;
    std::size_t i = 0;
    while (i + 1 < _tiles.size())
    {
        if (clearLine(anchor, last, anchorTile, gl, gt, gr, gb)) break;
        // Tries the farthest tile first. The very next tile is accepted without a test, so each
        // round moves on by at least one tile and the loop ends.
        std::size_t j = _tiles.size() - 1;
        while (j > i + 1 && !clearLine(anchor, centreOf(_tiles[j], _width), anchorTile, gl, gt, gr, gb)) --j;
        anchor = centreOf(_tiles[j], _width);
        anchorTile = _tiles[j];
        path.push_back(anchor);
        i = j;
    }
    path.push_back(last);
    return found;
}

// A* from the start tile to any tile of the goal box. Without success it returns the closed tile
// with the lowest estimate to the box, the earliest one on a tie. The parent links it leaves
// behind are what findPath reads back.
int Pathing::search(int start, int gl, int gt, int gr, int gb, bool& found)
{
    auto inGoal = [&](int x, int y) { return x >= gl && x <= gr && y >= gt && y <= gb; };
    const int sx = start % _width, sy = start / _width;
    // A tile's marks count only when they equal the current search number, so raising it voids all
    // earlier marks without clearing the arrays.
    ++_search;
    _open.clear();
    _cost[std::size_t(start)] = 0;
    _parent[std::size_t(start)] = -1;
    _seen[std::size_t(start)] = _search;
    _open.emplace_back(estimate(sx, sy, gl, gt, gr, gb), start);
    int best = start, bestEstimate = estimate(sx, sy, gl, gt, gr, gb);
    found = false;
    const auto later = std::greater<std::pair<int, int>>();
    while (!_open.empty())
    {
        std::pop_heap(_open.begin(), _open.end(), later);
        const int tile = _open.back().second;
        _open.pop_back();
        // A tile reached more cheaply is pushed again rather than updated in the heap; its older,
        // dearer entries surface later and are dropped here.
        if (_closed[std::size_t(tile)] == _search) continue;
        _closed[std::size_t(tile)] = _search;
        const int x = tile % _width, y = tile / _width;
        if (inGoal(x, y))
        {
            found = true;
            return tile;
        }
        const int h = estimate(x, y, gl, gt, gr, gb);
        if (h < bestEstimate)
        {
            best = tile;
            bestEstimate = h;
        }
        // A unit on a blocked tile (a start inside a footprint) may step anywhere to get off it.
        const bool escaping = !passable(tile);
        auto open = [&](int nx, int ny) {
            return nx >= 0 && ny >= 0 && nx < _width && ny < _height &&
                   (escaping || passable(ny * _width + nx) || inGoal(nx, ny));
        };
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
            {
                if (dx == 0 && dy == 0) continue;
                const int nx = x + dx, ny = y + dy;
                if (!open(nx, ny)) continue;
                // A diagonal step needs both tiles beside the corner open, the rule clearLine also
                // applies when a line passes exactly through a corner.
                if (dx != 0 && dy != 0 && !(open(x + dx, y) && open(x, y + dy))) continue;
                const int next = ny * _width + nx;
                const int cost = _cost[std::size_t(tile)] + (dx != 0 && dy != 0 ? 14 : 10);
                if (_closed[std::size_t(next)] == _search) continue;
                if (_seen[std::size_t(next)] == _search && _cost[std::size_t(next)] <= cost) continue;
                _seen[std::size_t(next)] = _search;
                _cost[std::size_t(next)] = cost;
                _parent[std::size_t(next)] = tile;
                _open.emplace_back(cost + estimate(nx, ny, gl, gt, gr, gb), next);
                std::push_heap(_open.begin(), _open.end(), later);
            }
    }
    return best;
}

// Flood-fills the passable tiles into regions numbered from 1; 0 stays on impassable ones. It uses
// the search's diagonal rule, since a looser one would join areas that the search cannot walk
// between.
void Pathing::label()
{
    std::fill(_region.begin(), _region.end(), 0);
    int regions = 0;
    for (int first = 0; first < _width * _height; ++first)
    {
        if (_region[std::size_t(first)] != 0 || !passable(first)) continue;
        _region[std::size_t(first)] = ++regions;
        _tiles.assign(1, first);
        while (!_tiles.empty())
        {
            const int tile = _tiles.back();
            _tiles.pop_back();
            const int x = tile % _width, y = tile / _width;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                {
                    const int nx = x + dx, ny = y + dy;
                    if (!open(nx, ny) || _region[std::size_t(ny * _width + nx)] != 0) continue;
                    if (dx != 0 && dy != 0 && !(open(x + dx, y) && open(x, y + dy))) continue;
                    // Marked when pushed, not when popped, so no tile enters the stack twice.
                    _region[std::size_t(ny * _width + nx)] = regions;
                    _tiles.push_back(ny * _width + nx);
                }
        }
    }
    _labelVersion = _structureVersion;
}

// Expects a passable start and a refreshed blocked layer. The goal may consist wholly of blocked
// tiles, such as a structure's footprint: it is enough that a tile of the start's region borders
// it.
bool Pathing::reachable(int start, int gl, int gt, int gr, int gb)
{
    if (_labelVersion != _structureVersion) label();
    const int region = _region[std::size_t(start)];
    auto inGoal = [&](int x, int y) { return x >= gl && x <= gr && y >= gt && y <= gb; };
    auto ours = [&](int x, int y) { return open(x, y) && _region[std::size_t(y * _width + x)] == region; };
    auto enterable = [&](int x, int y) { return open(x, y) || (x >= 0 && y >= 0 && x < _width && y < _height && inGoal(x, y)); };
    for (int y = std::max(gt, 0); y <= std::min(gb, _height - 1); ++y)
        for (int x = std::max(gl, 0); x <= std::min(gr, _width - 1); ++x)
        {
            if (ours(x, y)) return true;
            // A goal tile is entered from a tile of the region beside it, by the search's rules.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if ((dx != 0 || dy != 0) && ours(x + dx, y + dy) &&
                        (dx == 0 || dy == 0 || (enterable(x, y + dy) && enterable(x + dx, y))))
                        return true;
        }
    return false;
}

int Pathing::nearestReachable(int start, int gl, int gt, int gr, int gb) const
{
    const int region = _region[std::size_t(start)];
    const int sx = start % _width, sy = start / _width;
    // The start belongs to its own region, so there is always an answer, and with a way of 0 it
    // wins ties.
    int best = start, bestEstimate = estimate(sx, sy, gl, gt, gr, gb), bestWay = 0;
    // Rings round the goal box; every tile of ring r is at least 10 r away. Of tiles as near, the
    // one nearer to the start.
    for (int r = 1; 10 * r <= bestEstimate; ++r)
        for (int y = gt - r; y <= gb + r; ++y)
            for (int x = gl - r; x <= gr + r; x += (y == gt - r || y == gb + r) ? 1 : gr - gl + 2 * r)
            {
                if (!open(x, y) || _region[std::size_t(y * _width + x)] != region) continue;
                const int e = estimate(x, y, gl, gt, gr, gb), way = estimate(x, y, sx, sy, sx, sy);
                if (e < bestEstimate || (e == bestEstimate && way < bestWay))
                {
                    best = y * _width + x;
                    bestEstimate = e;
                    bestWay = way;
                }
            }
    return best;
}
}
