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
    const int dx = x < left ? left - x : (x > right ? x - right : 0);
    const int dy = y < top ? top - y : (y > bottom ? y - bottom : 0);
    return 10 * std::max(dx, dy) + 4 * std::min(dx, dy);
}
}

Pathing::Pathing(const World& world)
    : _world(world), _width(world.map().width()), _height(world.map().height()),
      _terrain(std::size_t(_width * _height)), _blocked(std::size_t(_width * _height)),
      _cost(std::size_t(_width * _height)), _parent(std::size_t(_width * _height)),
      _seen(std::size_t(_width * _height), 0), _closed(std::size_t(_width * _height), 0)
{
    const Map& map = world.map();
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x)
        {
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
    _structureVersion = _world.structureVersion();
}

bool Pathing::isPassable(int tileX, int tileY)
{
    if (tileX < 0 || tileY < 0 || tileX >= _width || tileY >= _height) return false;
    refresh();
    return passable(tileY * _width + tileX);
}

bool Pathing::clearLine(Position a, Position b, int startTile, int gl, int gt, int gr, int gb) const
{
    const int dx = b.x - a.x, dy = b.y - a.y;
    const int steps = std::max(std::abs(dx), std::abs(dy)) / 8 + 1;
    for (int i = 0; i <= steps; ++i)
    {
        const int x = (a.x + dx * i / steps) / 32, y = (a.y + dy * i / steps) / 32;
        if (x < 0 || y < 0 || x >= _width || y >= _height) return false;
        const int t = y * _width + x;
        if (t == startTile || passable(t) || (x >= gl && x <= gr && y >= gt && y <= gb)) continue;
        return false;
    }
    return true;
}

bool Pathing::findPath(Position from, Position to, int gl, int gt, int gr, int gb, std::vector<Position>& path)
{
    refresh();
    path.clear();
    const int sx = std::clamp(from.x / 32, 0, _width - 1), sy = std::clamp(from.y / 32, 0, _height - 1);
    const int start = sy * _width + sx;
    auto inGoal = [&](int x, int y) { return x >= gl && x <= gr && y >= gt && y <= gb; };
    if (inGoal(sx, sy) || clearLine(from, to, start, gl, gt, gr, gb))
    {
        path.push_back(to);
        return true;
    }

    ++_search;
    _open.clear();
    _cost[std::size_t(start)] = 0;
    _parent[std::size_t(start)] = -1;
    _seen[std::size_t(start)] = _search;
    _open.emplace_back(estimate(sx, sy, gl, gt, gr, gb), start);
    int best = start, bestEstimate = estimate(sx, sy, gl, gt, gr, gb), found = -1;
    const auto later = std::greater<std::pair<int, int>>();
    while (!_open.empty())
    {
        std::pop_heap(_open.begin(), _open.end(), later);
        const int tile = _open.back().second;
        _open.pop_back();
        if (_closed[std::size_t(tile)] == _search) continue;
        _closed[std::size_t(tile)] = _search;
        const int x = tile % _width, y = tile / _width;
        if (inGoal(x, y))
        {
            found = tile;
            break;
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

    const int end = found >= 0 ? found : best;
    _tiles.clear();
    for (int t = end; t != -1; t = _parent[std::size_t(t)]) _tiles.push_back(t);
    std::reverse(_tiles.begin(), _tiles.end());
    const Position last = found >= 0 ? to : centreOf(end, _width);
    // Pull the path straight: from each anchor, go to the farthest tile in a clear line.
    Position anchor = from;
    int anchorTile = start;
    std::size_t i = 0;
    while (i + 1 < _tiles.size())
    {
        if (clearLine(anchor, last, anchorTile, gl, gt, gr, gb)) break;
        std::size_t j = _tiles.size() - 1;
        while (j > i + 1 && !clearLine(anchor, centreOf(_tiles[j], _width), anchorTile, gl, gt, gr, gb)) --j;
        anchor = centreOf(_tiles[j], _width);
        anchorTile = _tiles[j];
        path.push_back(anchor);
        i = j;
    }
    path.push_back(last);
    return found >= 0;
}
}
