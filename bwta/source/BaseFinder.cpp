#include "BaseFinder.h"
#include <algorithm>
#include <cmath>
#include <numeric>

namespace BWTA::detail
{
namespace
{
// Largest gap in tiles between two footprints of the same cluster...
constexpr int FieldGap = 4;    // between two mineral fields
constexpr int GeyserGap = 8;   // between a geyser and another resource
// ...and the longest walk between them, in walk tiles: across the gap, around at most one tile.
constexpr int walkLimit(int gapTiles) { return 4 * (gapTiles + 1) + 1; }
// A cluster is a base when it has a geyser or at least this many fields.
constexpr int MinFieldsWithoutGeyser = 3;
// How far on foot from the cluster's footprints the depot may stand, in walk tiles.
constexpr int DepotReach = 4 * 12;
// How far a start tile may be from the depot site found for its resources.
constexpr int StartReach = 10;

struct Box
{
    int x0, y0, x1, y1;   // tiles, x1 and y1 exclusive
};

Box footprint(const TerrainInput::StaticUnit& u)
{
    return {u.tile.x, u.tile.y, u.tile.x + u.type.tileWidth(), u.tile.y + u.type.tileHeight()};
}

int gap(const Box& a, const Box& b)
{
    const int gx = std::max({0, b.x0 - a.x1, a.x0 - b.x1});
    const int gy = std::max({0, b.y0 - a.y1, a.y0 - b.y1});
    return std::max(gx, gy);
}

bool isGeyser(const TerrainInput::StaticUnit& u)
{
    return u.type.isRefinery() || u.type == BWAPI::UnitTypes::Resource_Vespene_Geyser;
}

bool isBaseResource(const TerrainInput::StaticUnit& u)
{
    return isGeyser(u) || (u.type.isMineralField() && u.amount >= MinFieldAmount);
}

// The ground level of a tile: heights come in pairs, a level and the doodads on it.
int levelAt(const TerrainInput& t, int x, int y)
{
    return t.groundHeight[std::size_t(std::clamp(y, 0, t.height - 1)) * t.width + std::clamp(x, 0, t.width - 1)] / 2;
}

// Walks on foot over one ground level: from a set of footprints, over walkable walk tiles (and
// the tiles under the resources) of that level, in steps of one walk tile, diagonals included.
class LevelWalk
{
public:
    explicit LevelWalk(const TerrainInput& t) : w(t.walkWidth()), h(t.walkHeight()),
        ground(std::size_t(w) * h, NoGround), stamp(std::size_t(w) * h, 0), steps(std::size_t(w) * h, 0)
    {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (t.walkable[std::size_t(y) * w + x]) ground[std::size_t(y) * w + x] = std::uint8_t(levelAt(t, x / 4, y / 4));
        for (const auto& u : t.units)
            if (isBaseResource(u))
                forEachCell(footprint(u), [&](int c) { ground[std::size_t(c)] = std::uint8_t(levelAt(t, c % w / 4, c / w / 4)); });
    }

    // Walks from the footprints at most `maxSteps` steps on ground of the given level.
    void walk(const std::vector<Box>& from, int level, int maxSteps)
    {
        ++round;
        queue.clear();
        for (const Box& b : from)
            forEachCell(b, [&](int c) { reach(c, 0); });
        for (std::size_t i = 0; i < queue.size(); ++i)
        {
            const int c = queue[i], s = steps[std::size_t(c)];
            if (s >= maxSteps) continue;
            const int x = c % w, y = c / w;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    const int n = ny * w + nx;
                    if (ground[std::size_t(n)] == level) reach(n, s + 1);
                }
        }
    }
    // The fewest steps of the last walk onto the footprint; -1 when it was not reached.
    int stepsTo(const Box& b) const
    {
        int best = -1;
        forEachCell(b, [&](int c) {
            if (stamp[std::size_t(c)] == round && (best < 0 || steps[std::size_t(c)] < best)) best = steps[std::size_t(c)];
        });
        return best;
    }

private:
    template <class F>
    void forEachCell(const Box& b, F f) const
    {
        for (int y = std::max(0, b.y0 * 4); y < std::min(h, b.y1 * 4); ++y)
            for (int x = std::max(0, b.x0 * 4); x < std::min(w, b.x1 * 4); ++x) f(y * w + x);
    }
    void reach(int c, int s)
    {
        if (stamp[std::size_t(c)] == round) return;
        stamp[std::size_t(c)] = round;
        steps[std::size_t(c)] = s;
        queue.push_back(c);
    }

    static constexpr std::uint8_t NoGround = 255;
    int w, h;
    std::vector<std::uint8_t> ground;   // per walk tile: its level where one can walk, NoGround elsewhere
    std::vector<int> stamp, steps, queue;
    int round = 0;
};

struct Cluster
{
    std::vector<int> units;   // indices into the terrain's units, in input order
    int level = 0;
    bool hasGeyser = false;
    int fields = 0;
};

int resourceLevel(const TerrainInput& t, const TerrainInput::StaticUnit& u) { return levelAt(t, u.tile.x, u.tile.y); }

// Resources join when they lie close together and one can walk from one to the other on their
// ground level, not around or over a wall.
std::vector<Cluster> clusterResources(const TerrainInput& t, LevelWalk& walk)
{
    std::vector<int> members;
    for (int i = 0; i < int(t.units.size()); ++i)
        if (isBaseResource(t.units[std::size_t(i)])) members.push_back(i);
    std::vector<int> parent(members.size());
    std::iota(parent.begin(), parent.end(), 0);
    auto find = [&](int a) {
        while (parent[std::size_t(a)] != a) a = parent[std::size_t(a)] = parent[std::size_t(parent[std::size_t(a)])];
        return a;
    };
    for (std::size_t i = 0; i < members.size(); ++i)
    {
        const auto& a = t.units[std::size_t(members[i])];
        const Box ba = footprint(a);
        const int level = resourceLevel(t, a);
        // A field checks the fields near it; a geyser checks every resource near it.
        const int reach = isGeyser(a) ? GeyserGap : FieldGap;
        bool walked = false;
        for (std::size_t j = 0; j < members.size(); ++j)
        {
            const auto& b = t.units[std::size_t(members[j])];
            if (j == i || (!isGeyser(a) && isGeyser(b)) || find(int(i)) == find(int(j))) continue;
            const Box bb = footprint(b);
            const int apart = gap(ba, bb);
            if (apart > reach || resourceLevel(t, b) != level) continue;
            if (apart == 0)   // touching: nothing lies between them
            {
                parent[std::size_t(find(int(i)))] = find(int(j));
                continue;
            }
            if (!walked) walk.walk({ba}, level, walkLimit(reach));
            walked = true;
            const int steps = walk.stepsTo(bb);
            if (steps >= 0 && steps <= walkLimit(reach)) parent[std::size_t(find(int(i)))] = find(int(j));
        }
    }
    std::vector<Cluster> clusters;
    std::vector<int> clusterOf(members.size(), -1);
    for (std::size_t i = 0; i < members.size(); ++i)
    {
        int& c = clusterOf[std::size_t(find(int(i)))];
        if (c < 0)
        {
            c = int(clusters.size());
            clusters.push_back({{}, resourceLevel(t, t.units[std::size_t(members[i])]), false, 0});
        }
        Cluster& cl = clusters[std::size_t(c)];
        cl.units.push_back(members[i]);
        if (isGeyser(t.units[std::size_t(members[i])]))
            cl.hasGeyser = true;
        else
            ++cl.fields;
    }
    std::erase_if(clusters, [](const Cluster& c) { return !c.hasGeyser && c.fields < MinFieldsWithoutGeyser; });
    return clusters;
}

// Per build tile: whether a depot's footprint may cover it. Resources keep depots 3 tiles away,
// blocker fields and neutral buildings only off their own footprint.
std::vector<bool> depotTiles(const TerrainInput& t)
{
    std::vector<bool> ok(std::size_t(t.width) * t.height);
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) ok[std::size_t(y) * t.width + x] = t.isBuildable(x, y);
    auto clear = [&](const Box& b) {
        for (int y = std::max(0, b.y0); y < std::min(t.height, b.y1); ++y)
            for (int x = std::max(0, b.x0); x < std::min(t.width, b.x1); ++x) ok[std::size_t(y) * t.width + x] = false;
    };
    for (const auto& u : t.units)
    {
        const Box b = footprint(u);
        if (isBaseResource(u))
            clear({b.x0 - DepotResourceGap, b.y0 - DepotResourceGap, b.x1 + DepotResourceGap, b.y1 + DepotResourceGap});
        else if (u.type.isBuilding() || u.type.isMineralField())
            clear(b);
    }
    return ok;
}

// The game's distance between a depot at the tile and a resource: between the edges of the two
// footprints, in pixels, as the workers' trips are measured.
double edgeDistance(BWAPI::TilePosition depot, const Box& r)
{
    const int dx = std::max({0, r.x0 * 32 - (depot.x + DepotWidth) * 32, depot.x * 32 - r.x1 * 32});
    const int dy = std::max({0, r.y0 * 32 - (depot.y + DepotHeight) * 32, depot.y * 32 - r.y1 * 32});
    return std::hypot(dx, dy);
}

double centreDistance(BWAPI::TilePosition depot, const Box& r)
{
    return std::hypot((depot.x * 2 + DepotWidth - r.x0 - r.x1) * 16.0, (depot.y * 2 + DepotHeight - r.y0 - r.y1) * 16.0);
}

// The legal depot tile on the cluster's ground level, reached on foot from its resources, with the
// shortest mining trips (the sum of the edge distances; the sum of the centre distances on a tie);
// None when there is none.
BWAPI::TilePosition bestDepotTile(const TerrainInput& t, const std::vector<bool>& tileOk, LevelWalk& walk,
                                  const Cluster& c)
{
    std::vector<Box> boxes;
    Box all{t.width, t.height, 0, 0};
    for (int i : c.units)
    {
        const Box b = footprint(t.units[std::size_t(i)]);
        boxes.push_back(b);
        all = {std::min(all.x0, b.x0), std::min(all.y0, b.y0), std::max(all.x1, b.x1), std::max(all.y1, b.y1)};
    }
    walk.walk(boxes, c.level, DepotReach);
    const int reach = DepotReach / 4;
    const int x0 = std::max(0, all.x0 - reach), y0 = std::max(0, all.y0 - reach);
    const int x1 = std::min(t.width, all.x1 + reach), y1 = std::min(t.height, all.y1 + reach);
    // Per tile of the search box: whether a depot's footprint may cover it for this cluster.
    std::vector<bool> fits(std::size_t(x1 - x0) * (y1 - y0), false);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            fits[std::size_t(y - y0) * (x1 - x0) + x - x0] = tileOk[std::size_t(y) * t.width + x] &&
                                                            levelAt(t, x, y) == c.level && walk.stepsTo({x, y, x + 1, y + 1}) >= 0;
    BWAPI::TilePosition best = BWAPI::TilePositions::None;
    std::pair<double, double> bestCost;
    for (int y = y0; y + DepotHeight <= y1; ++y)
        for (int x = x0; x + DepotWidth <= x1; ++x)
        {
            bool ok = true;
            for (int dy = 0; dy < DepotHeight && ok; ++dy)
                for (int dx = 0; dx < DepotWidth && ok; ++dx) ok = fits[std::size_t(y + dy - y0) * (x1 - x0) + x + dx - x0];
            if (!ok) continue;
            std::pair<double, double> cost{0, 0};
            for (const Box& r : boxes)
            {
                cost.first += edgeDistance({x, y}, r);
                cost.second += centreDistance({x, y}, r);
            }
            // Sites that mirror each other tie; the sums' rounding must not pick between them.
            constexpr double Tie = 1e-6;
            const bool better = cost.first < bestCost.first - Tie ||
                                (cost.first <= bestCost.first + Tie && cost.second < bestCost.second - Tie);
            if (best == BWAPI::TilePositions::None || better)
            {
                best = {x, y};
                bestCost = cost;
            }
        }
    return best;
}

bool overlap(BWAPI::TilePosition a, BWAPI::TilePosition b)
{
    return std::abs(a.x - b.x) < DepotWidth && std::abs(a.y - b.y) < DepotHeight;
}
}

BaseSites findBaseSites(const TerrainInput& terrain)
{
    const std::vector<bool> tileOk = depotTiles(terrain);
    LevelWalk walk(terrain);
    std::vector<Cluster> clusters = clusterResources(terrain, walk);
    std::vector<BWAPI::TilePosition> tiles;
    for (const Cluster& c : clusters) tiles.push_back(bestDepotTile(terrain, tileOk, walk, c));
    // Two clusters whose best sites overlap are served by one depot: one base.
    for (bool merged = true; merged;)
    {
        merged = false;
        for (std::size_t i = 0; i < clusters.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < clusters.size() && !merged; ++j)
            {
                if (tiles[i] == BWAPI::TilePositions::None || tiles[j] == BWAPI::TilePositions::None ||
                    !overlap(tiles[i], tiles[j]))
                    continue;
                Cluster& c = clusters[i];
                c.units.insert(c.units.end(), clusters[j].units.begin(), clusters[j].units.end());
                std::sort(c.units.begin(), c.units.end());
                c.hasGeyser = c.hasGeyser || clusters[j].hasGeyser;
                c.fields += clusters[j].fields;
                clusters.erase(clusters.begin() + std::ptrdiff_t(j));
                tiles.erase(tiles.begin() + std::ptrdiff_t(j));
                tiles[i] = bestDepotTile(terrain, tileOk, walk, c);
                merged = true;
            }
    }

    BaseSites result;
    for (std::size_t i = 0; i < clusters.size(); ++i)
        if (tiles[i] == BWAPI::TilePositions::None)
            result.unplaced.push_back(clusters[i].units);
        else
            result.sites.push_back({tiles[i], clusters[i].units, false});
    std::vector<BaseSite>& sites = result.sites;
    // A start tile takes over the nearest site found for its resources; without one it is a site
    // of its own.
    for (BWAPI::TilePosition s : terrain.startTiles)
    {
        BaseSite* nearest = nullptr;
        int nearestD = StartReach + 1;
        for (BaseSite& site : sites)
        {
            const int d = std::max(std::abs(site.tile.x - s.x), std::abs(site.tile.y - s.y));
            if (!site.start && d < nearestD)
            {
                nearest = &site;
                nearestD = d;
            }
        }
        if (!nearest)
        {
            sites.push_back({s, {}, true});
            continue;
        }
        nearest->tile = s;
        nearest->start = true;
    }
    std::sort(sites.begin(), sites.end(), [](const BaseSite& a, const BaseSite& b) {
        return a.tile.y < b.tile.y || (a.tile.y == b.tile.y && a.tile.x < b.tile.x);
    });
    return result;
}
}
