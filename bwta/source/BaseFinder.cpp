#include "BaseFinder.h"
#include <algorithm>
#include <cmath>
#include <numeric>

namespace BWTA::detail
{
namespace
{
// Fields with fewer minerals than this block paths; they are no one's resources.
constexpr int MinFieldAmount = 16;
// Largest gap in tiles between two footprints of the same cluster.
constexpr int FieldGap = 4;    // between two mineral fields
constexpr int GeyserGap = 8;   // between a geyser and another resource
// A cluster is a base when it has a geyser or at least this many fields.
constexpr int MinFieldsWithoutGeyser = 3;
// How far from the cluster's footprints the depot may stand, in tiles.
constexpr int DepotReach = 12;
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

bool isResource(const TerrainInput::StaticUnit& u) { return u.type.isMineralField() || u.type.isRefinery() || u.type == BWAPI::UnitTypes::Resource_Vespene_Geyser; }

bool isBaseResource(const TerrainInput::StaticUnit& u)
{
    return u.type == BWAPI::UnitTypes::Resource_Vespene_Geyser || (u.type.isMineralField() && u.amount >= MinFieldAmount);
}

int groundLevel(const TerrainInput& t, const Box& b)
{
    const int x = std::clamp(b.x0, 0, t.width - 1), y = std::clamp(b.y0, 0, t.height - 1);
    return t.groundHeight[std::size_t(y) * t.width + x] / 2;
}

BWAPI::Position centre(const Box& b) { return {(b.x0 + b.x1) * 16, (b.y0 + b.y1) * 16}; }

// Sum of the distances from the depot's centre to the resources' centres: smaller is closer.
double depotCost(BWAPI::TilePosition tile, const std::vector<Box>& resources)
{
    const BWAPI::Position depot{tile.x * 32 + DepotWidth * 16, tile.y * 32 + DepotHeight * 16};
    double cost = 0;
    for (const Box& r : resources) cost += depot.getDistance(centre(r));
    return cost;
}

struct Cluster
{
    std::vector<int> units;
    int fields = 0;
    int geysers = 0;
};

std::vector<Cluster> clusterResources(const TerrainInput& t)
{
    std::vector<int> members;
    for (int i = 0; i < int(t.units.size()); ++i)
        if (isBaseResource(t.units[i])) members.push_back(i);
    std::vector<int> parent(members.size());
    std::iota(parent.begin(), parent.end(), 0);
    auto find = [&](int a) {
        while (parent[a] != a) a = parent[a] = parent[parent[a]];
        return a;
    };
    for (std::size_t i = 0; i < members.size(); ++i)
        for (std::size_t j = i + 1; j < members.size(); ++j)
        {
            const auto &a = t.units[members[i]], &b = t.units[members[j]];
            const Box ba = footprint(a), bb = footprint(b);
            const int limit = a.type.isMineralField() && b.type.isMineralField() ? FieldGap : GeyserGap;
            if (gap(ba, bb) <= limit && groundLevel(t, ba) == groundLevel(t, bb))
                parent[find(int(i))] = find(int(j));
        }
    std::vector<Cluster> clusters;
    std::vector<int> clusterOf(members.size(), -1);
    for (std::size_t i = 0; i < members.size(); ++i)
    {
        int& c = clusterOf[find(int(i))];
        if (c < 0)
        {
            c = int(clusters.size());
            clusters.emplace_back();
        }
        Cluster& cl = clusters[c];
        cl.units.push_back(members[i]);
        (t.units[members[i]].type.isMineralField() ? cl.fields : cl.geysers)++;
    }
    std::erase_if(clusters, [](const Cluster& c) { return c.geysers == 0 && c.fields < MinFieldsWithoutGeyser; });
    return clusters;
}

// The legal depot tile nearest to the cluster's resources; None when there is none.
BWAPI::TilePosition bestDepotTile(const TerrainInput& t, const std::vector<bool>& tileOk, const Cluster& c)
{
    std::vector<Box> boxes;
    Box all{t.width, t.height, 0, 0};
    for (int i : c.units)
    {
        const Box b = footprint(t.units[i]);
        boxes.push_back(b);
        all = {std::min(all.x0, b.x0), std::min(all.y0, b.y0), std::max(all.x1, b.x1), std::max(all.y1, b.y1)};
    }
    BWAPI::TilePosition best = BWAPI::TilePositions::None;
    double bestCost = 0;
    for (int y = std::max(0, all.y0 - DepotReach - DepotHeight); y <= std::min(t.height - DepotHeight, all.y1 + DepotReach); ++y)
        for (int x = std::max(0, all.x0 - DepotReach - DepotWidth); x <= std::min(t.width - DepotWidth, all.x1 + DepotReach); ++x)
        {
            bool ok = true;
            for (int dy = 0; dy < DepotHeight && ok; ++dy)
                for (int dx = 0; dx < DepotWidth && ok; ++dx) ok = tileOk[std::size_t(y + dy) * t.width + x + dx];
            if (!ok) continue;
            const double cost = depotCost({x, y}, boxes);
            if (best == BWAPI::TilePositions::None || cost < bestCost)
            {
                best = {x, y};
                bestCost = cost;
            }
        }
    return best;
}

// Per build tile: whether a depot's footprint may cover it.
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
        if (isResource(u))
            clear({b.x0 - DepotResourceGap, b.y0 - DepotResourceGap, b.x1 + DepotResourceGap, b.y1 + DepotResourceGap});
        else if (u.type.isBuilding())
            clear(b);
    }
    return ok;
}
}

std::vector<BaseSite> findBaseSites(const TerrainInput& terrain)
{
    const std::vector<bool> tileOk = depotTiles(terrain);
    std::vector<BaseSite> sites;
    for (const Cluster& c : clusterResources(terrain))
    {
        const BWAPI::TilePosition tile = bestDepotTile(terrain, tileOk, c);
        if (tile != BWAPI::TilePositions::None) sites.push_back({tile, c.units, false});
    }
    // A start tile takes over the nearest site found for its resources; without one it is a site
    // of its own.
    for (BWAPI::TilePosition s : terrain.startTiles)
    {
        BaseSite* nearest = nullptr;
        int nearestD = StartReach + 1;
        for (BaseSite& site : sites)
        {
            const int d = std::max(std::abs(site.tile.x - s.x), std::abs(site.tile.y - s.y));
            if (!site.start && d < nearestD) { nearest = &site; nearestD = d; }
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
    return sites;
}
}
