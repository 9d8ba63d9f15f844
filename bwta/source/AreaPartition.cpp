#include "AreaPartition.h"
#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

namespace BWTA::detail
{
namespace
{
// Two areas stay apart only when both hold at least this many walk tiles (about 6 build tiles)...
constexpr int MinAreaSize = 100;
// ...both peaks stand at least this high (tenths of a walk tile: a room at least ~3 build tiles wide)...
constexpr int MinPeakAltitude = 60;
// ...and the meeting tile is below this fraction of the lower peak.
constexpr double SaddleRatio = 0.90;
// Meeting tiles of the same pair of areas closer than this (walk tiles, either axis) are one passage.
constexpr int PassageGap = 3;

struct Flood
{
    std::vector<int> parent, size, peakAltitude;

    int find(int a)
    {
        while (parent[a] != a) a = parent[a] = parent[parent[a]];
        return a;
    }
    int add(int altitude)
    {
        parent.push_back(int(parent.size()));
        size.push_back(0);
        peakAltitude.push_back(altitude);
        return parent.back();
    }
    // Joins two roots; the larger area's root survives (the older one on a tie).
    int unite(int a, int b)
    {
        if (size[b] > size[a] || (size[b] == size[a] && b < a)) std::swap(a, b);
        parent[b] = a;
        size[a] += size[b];
        peakAltitude[a] = std::max(peakAltitude[a], peakAltitude[b]);
        return a;
    }
    bool keepApart(int a, int b, int altitude) const
    {
        return std::min(size[a], size[b]) >= MinAreaSize &&
               std::min(peakAltitude[a], peakAltitude[b]) >= MinPeakAltitude &&
               altitude < SaddleRatio * std::min(peakAltitude[a], peakAltitude[b]);
    }
};

// The open tiles in the order they are flooded: highest altitude first, row order on a tie.
std::vector<int> floodOrder(const std::vector<std::uint16_t>& altitude)
{
    const int top = *std::max_element(altitude.begin(), altitude.end());
    std::vector<int> start(std::size_t(top) + 2, 0);
    for (std::uint16_t a : altitude)
        if (a) ++start[std::size_t(top - a) + 1];
    std::partial_sum(start.begin(), start.end(), start.begin());
    std::vector<int> order(std::size_t(start.back()));
    for (std::size_t i = 0; i < altitude.size(); ++i)
        if (altitude[i]) order[std::size_t(start[std::size_t(top - altitude[i])]++)] = int(i);
    return order;
}

// The tile off the field nearest to `cell` within `radius` (a tile just past the map's edge counts).
int nearestWall(const WalkGrid& grid, int cell, int radius)
{
    const int cx = cell % grid.width, cy = cell / grid.width;
    int best = cell, bestD = -1;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
        {
            const int d = dx * dx + dy * dy;
            if (grid.isField(cx + dx, cy + dy) || (bestD >= 0 && d >= bestD)) continue;
            bestD = d;
            best = std::clamp(cy + dy, 0, grid.height - 1) * grid.width + std::clamp(cx + dx, 0, grid.width - 1);
        }
    return best;
}

// The first tile off the field met going from `cell` in direction (dx, dy), or the last tile
// before the map's edge.
int wallAlong(const WalkGrid& grid, int cell, double dx, double dy)
{
    const double len = std::hypot(dx, dy);
    if (len == 0) return cell;
    double x = cell % grid.width + 0.5, y = cell / grid.width + 0.5;
    int last = cell;
    for (int step = 0; step < 4 * (grid.width + grid.height); ++step)
    {
        x += dx / len * 0.5;
        y += dy / len * 0.5;
        const int ix = int(std::floor(x)), iy = int(std::floor(y));
        if (ix < 0 || iy < 0 || ix >= grid.width || iy >= grid.height) return last;
        last = iy * grid.width + ix;
        if (!grid.isField(ix, iy)) return last;
    }
    return last;
}

// A passage through the meeting tiles; false when none of them is open ground.
bool makePassage(const WalkGrid& grid, const std::vector<std::uint16_t>& altitude, int a, int b,
                 const std::vector<int>& cells, AreaPartition::Passage& p)
{
    p.areaA = a;
    p.areaB = b;
    p.centerCell = -1;
    for (int c : cells)
        if (grid.open[std::size_t(c)] && (p.centerCell < 0 || altitude[c] > altitude[p.centerCell])) p.centerCell = c;
    if (p.centerCell < 0) return false;
    // The sides: the nearest wall, and the wall straight across the passage from it.
    const int wall = nearestWall(grid, p.centerCell, altitude[p.centerCell] / 10 + 2);
    const int ax = wall % grid.width - p.centerCell % grid.width, ay = wall / grid.width - p.centerCell / grid.width;
    p.sideA = wallAlong(grid, p.centerCell, ax, ay);
    p.sideB = wallAlong(grid, p.centerCell, -ax, -ay);
    return true;
}
}

AreaPartition partitionAreas(const WalkGrid& grid, const std::vector<std::uint16_t>& altitude)
{
    const int w = grid.width, h = grid.height;
    AreaPartition result;
    std::vector<int>& areaOf = result.areaOf;
    areaOf.assign(std::size_t(w) * h, -1);

    Flood flood;
    struct Meeting { int cell, a, b; };
    std::vector<Meeting> meetings;
    for (int cell : floodOrder(altitude))
    {
        const int x = cell % w, y = cell / w;
        int roots[4], n = 0;
        const int neighbours[4][2] = {{x, y - 1}, {x - 1, y}, {x + 1, y}, {x, y + 1}};
        for (const auto& nb : neighbours)
        {
            if (!grid.isField(nb[0], nb[1])) continue;
            const int area = areaOf[std::size_t(nb[1]) * w + nb[0]];
            if (area < 0) continue;
            const int r = flood.find(area);
            if (std::find(roots, roots + n, r) == roots + n) roots[n++] = r;
        }
        int home;
        if (n == 0)
            home = flood.add(altitude[cell]);
        else
        {
            home = *std::max_element(roots, roots + n, [&](int p, int q) {
                return flood.size[p] < flood.size[q] || (flood.size[p] == flood.size[q] && p > q);
            });
            for (int i = 0; i < n; ++i)
            {
                if (roots[i] == home) continue;
                if (flood.keepApart(home, roots[i], altitude[cell]))
                    meetings.push_back({cell, home, roots[i]});
                else
                    home = flood.unite(home, roots[i]);
            }
        }
        areaOf[cell] = home;
        ++flood.size[home];
    }

    // Cut the areas back to open ground and number those left by their centre, the open tile of
    // highest altitude, so that the order does not depend on the flood.
    std::vector<int> centre(flood.parent.size(), -1);
    for (std::size_t c = 0; c < areaOf.size(); ++c)
    {
        if (areaOf[c] < 0) continue;
        areaOf[c] = flood.find(areaOf[c]);
        if (!grid.open[c]) continue;
        int& best = centre[std::size_t(areaOf[c])];
        if (best < 0 || altitude[c] > altitude[std::size_t(best)]) best = int(c);
    }
    std::vector<int> roots;
    for (int i = 0; i < int(flood.parent.size()); ++i)
        if (centre[std::size_t(i)] >= 0) roots.push_back(i);
    std::sort(roots.begin(), roots.end(), [&](int p, int q) { return centre[std::size_t(p)] < centre[std::size_t(q)]; });
    std::vector<int> number(flood.parent.size(), -1);
    for (int i = 0; i < int(roots.size()); ++i)
    {
        number[std::size_t(roots[std::size_t(i)])] = i;
        const int c = centre[std::size_t(roots[std::size_t(i)])];
        result.areas.push_back({c, grid.component[std::size_t(c)]});
    }
    for (std::size_t c = 0; c < areaOf.size(); ++c)
        if (areaOf[c] >= 0) areaOf[c] = grid.open[c] ? number[std::size_t(areaOf[c])] : -1;

    // Group the meetings by pair of areas, then split each group into passages by distance.
    std::map<std::pair<int, int>, std::vector<int>> byPair;
    for (const Meeting& m : meetings)
    {
        int a = number[flood.find(m.a)], b = number[flood.find(m.b)];
        if (a == b || a < 0 || b < 0) continue;
        if (a > b) std::swap(a, b);
        byPair[{a, b}].push_back(m.cell);
    }
    for (auto& [pair, cells] : byPair)
    {
        std::vector<bool> taken(cells.size(), false);
        for (std::size_t s = 0; s < cells.size(); ++s)
        {
            if (taken[s]) continue;
            std::vector<int> group{cells[s]};
            taken[s] = true;
            for (std::size_t g = 0; g < group.size(); ++g)
                for (std::size_t i = 0; i < cells.size(); ++i)
                    if (!taken[i] && std::abs(cells[i] % w - group[g] % w) <= PassageGap &&
                        std::abs(cells[i] / w - group[g] / w) <= PassageGap)
                    {
                        taken[i] = true;
                        group.push_back(cells[i]);
                    }
            AreaPartition::Passage passage;
            if (!makePassage(grid, altitude, pair.first, pair.second, group, passage)) continue;
            result.passages.push_back(passage);
        }
    }
    return result;
}
}
