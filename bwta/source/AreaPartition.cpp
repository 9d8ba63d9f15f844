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
constexpr double SaddleRatio = 0.85;
// Ground that stays this high (tenths of a walk tile: about 18 build tiles across) is open ground,
// not a passage, however the altitude rises beyond it.
constexpr int MaxSaddleAltitude = 360;
// An area that ends up smaller than this (walk tiles: 64 build tiles, a depot with room around it)
// is a nook of the area it meets, however it was kept apart.
constexpr int MinRegionSize = 1024;
// Meeting tiles of the same pair of areas closer than this (walk tiles, either axis) are one passage.
constexpr int PassageGap = 3;
// The narrow stretch around a saddle: ridge cells whose altitude differs from the saddle's by at
// most this fraction, at most this far (walk tiles) off the line along the passage, and at most
// this many of them.
constexpr double StretchSpread = 0.10;
constexpr double StretchOffset = 1.5;
constexpr int StretchCells = 400;
// How far (walk tiles) a passage open on one side looks for a wall across when it is the only one
// between its areas.
constexpr int OpenAcross = 128;
// Sides closer than this (walk tiles) are the same wall point.
constexpr double SameSide = 2.0;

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
        return std::min(size[a], size[b]) >= MinAreaSize && altitude <= MaxSaddleAltitude &&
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

// The tile off the field nearest to `cell` within `radius` (a tile just past the map's edge
// counts), only among those on the far side of `away` when `away` is given: the dot product of the
// two offsets from `cell` is negative.
int nearestWall(const WalkGrid& grid, int cell, int radius, int away = -1)
{
    const int cx = cell % grid.width, cy = cell / grid.width;
    const int ax = away < 0 ? 0 : away % grid.width - cx, ay = away < 0 ? 0 : away / grid.width - cy;
    int best = -1, bestD = -1;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
        {
            const int d = dx * dx + dy * dy;
            if (grid.isField(cx + dx, cy + dy) || (bestD >= 0 && d >= bestD) || (away >= 0 && dx * ax + dy * ay >= 0))
                continue;
            bestD = d;
            best = std::clamp(cy + dy, 0, grid.height - 1) * grid.width + std::clamp(cx + dx, 0, grid.width - 1);
        }
    return best;
}

// Whether the cell is on a ridge of the altitude: no lower than both neighbours along one line.
bool onRidge(const WalkGrid& grid, const std::vector<std::uint16_t>& altitude, int cell)
{
    const int x = cell % grid.width, y = cell / grid.width;
    auto at = [&](int nx, int ny) { return grid.isField(nx, ny) ? int(altitude[std::size_t(ny) * grid.width + nx]) : 0; };
    const int a = altitude[std::size_t(cell)];
    const int lines[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    for (const auto& l : lines)
        if (a >= at(x + l[0], y + l[1]) && a >= at(x - l[0], y - l[1])) return true;
    return false;
}

// The middle of the narrow stretch around a passage's saddle. A ramp or a corridor is about as
// narrow all along, and the areas often meet at one of its ends; the stretch is the ridge cells
// joined to the saddle whose altitude stays within StretchSpread of the saddle's and that lie on
// the line along the passage (within StretchOffset of it), the line across it running between
// the sides `sideA` and `sideB`.
int middleOfStretch(const WalkGrid& grid, const std::vector<std::uint16_t>& altitude, int saddle, int sideA, int sideB)
{
    double ux = sideB % grid.width - sideA % grid.width, uy = sideB / grid.width - sideA / grid.width;
    const double across = std::hypot(ux, uy);
    if (across == 0) return saddle;
    ux /= across;
    uy /= across;
    const int a = altitude[std::size_t(saddle)];
    const double low = a * (1 - StretchSpread), high = a * (1 + StretchSpread);
    std::vector<int> cells{saddle};
    std::map<int, int> index{{saddle, 0}};
    for (std::size_t i = 0; i < cells.size() && cells.size() < std::size_t(StretchCells); ++i)
    {
        const int x = cells[i] % grid.width, y = cells[i] / grid.width;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
            {
                if (!grid.isField(x + dx, y + dy)) continue;
                const int n = (y + dy) * grid.width + x + dx;
                if (std::abs((x + dx - saddle % grid.width) * ux + (y + dy - saddle / grid.width) * uy) > StretchOffset)
                    continue;
                if (index.count(n) || altitude[std::size_t(n)] < low || altitude[std::size_t(n)] > high ||
                    !onRidge(grid, altitude, n))
                    continue;
                index[n] = int(cells.size());
                cells.push_back(n);
            }
    }
    auto steps = [&](int from) {
        std::vector<int> d(cells.size(), -1), queue{from};
        d[std::size_t(from)] = 0;
        for (std::size_t i = 0; i < queue.size(); ++i)
        {
            const int c = cells[std::size_t(queue[i])], x = c % grid.width, y = c / grid.width;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                {
                    const auto it = index.find((y + dy) * grid.width + x + dx);
                    if (it == index.end() || d[std::size_t(it->second)] >= 0) continue;
                    d[std::size_t(it->second)] = d[std::size_t(queue[i])] + 1;
                    queue.push_back(it->second);
                }
        }
        return d;
    };
    const std::vector<int> fromSaddle = steps(0);
    const int end1 = int(std::max_element(fromSaddle.begin(), fromSaddle.end()) - fromSaddle.begin());
    const std::vector<int> fromEnd1 = steps(end1);
    const int end2 = int(std::max_element(fromEnd1.begin(), fromEnd1.end()) - fromEnd1.begin());
    const std::vector<int> fromEnd2 = steps(end2);
    std::size_t best = 0;
    const auto score = [&](std::size_t k) { return std::pair{std::abs(fromEnd1[k] - fromEnd2[k]), fromEnd1[k] + fromEnd2[k]}; };
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (score(i) < score(best)) best = i;
    return cells[best];
}

// The sides of a passage at its centre: the nearest wall, and the nearest wall on the other side
// of the passage within `across` walk tiles (the centre's own tile when there is none: ground open
// on one side).
void placeSides(const WalkGrid& grid, const std::vector<std::uint16_t>& altitude, AreaPartition::Passage& p,
                int across = 0)
{
    const int reach = altitude[std::size_t(p.centerCell)] / 10 + 2;
    p.sideA = nearestWall(grid, p.centerCell, reach);
    p.sideB = nearestWall(grid, p.centerCell, std::max(across, 3 * reach), p.sideA);
    if (p.sideB < 0) p.sideB = p.centerCell;
}

bool openOnOneSide(const AreaPartition::Passage& p) { return p.sideB == p.centerCell; }

// Whether two walk tiles lie within SameSide of each other.
bool near(const WalkGrid& grid, int a, int b)
{
    return std::hypot(a % grid.width - b % grid.width, a / grid.width - b / grid.width) <= SameSide;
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
    placeSides(grid, altitude, p);
    const int middle = middleOfStretch(grid, altitude, p.centerCell, p.sideA, p.sideB);
    if (middle != p.centerCell && grid.open[std::size_t(middle)])
    {
        p.centerCell = middle;
        placeSides(grid, altitude, p);
    }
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

    // A nook smaller than MinRegionSize that stayed apart while the flood was young belongs to
    // the area it meets.
    for (bool merged = true; merged;)
    {
        merged = false;
        for (const Meeting& m : meetings)
        {
            const int a = flood.find(m.a), b = flood.find(m.b);
            if (a == b || std::min(flood.size[a], flood.size[b]) >= MinRegionSize) continue;
            flood.unite(a, b);
            merged = true;
        }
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
        std::vector<AreaPartition::Passage> found;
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
            if (makePassage(grid, altitude, pair.first, pair.second, group, passage)) found.push_back(passage);
        }
        // Where the areas meet by the side of one wall only, the ground is open there: that is no
        // passage when they meet through another one; when they meet only so, the line runs on
        // to whatever wall lies across.
        if (std::all_of(found.begin(), found.end(), openOnOneSide) && !found.empty())
        {
            found.erase(found.begin() + 1, found.end());
            placeSides(grid, altitude, found.front(), OpenAcross);
        }
        std::erase_if(found, openOnOneSide);
        for (const AreaPartition::Passage& passage : found)
        {
            // Two passages across the same narrowing (the same pair of walls) are one.
            const bool known = std::any_of(result.passages.begin(), result.passages.end(), [&](const auto& other) {
                return (near(grid, passage.sideA, other.sideA) && near(grid, passage.sideB, other.sideB)) ||
                       (near(grid, passage.sideA, other.sideB) && near(grid, passage.sideB, other.sideA));
            });
            if (!known) result.passages.push_back(passage);
        }
    }
    return result;
}
}
