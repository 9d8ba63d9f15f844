/*
 * Turns raw terrain into regions, chokepoints and base locations that point at one another, and
 * answers position queries from two label grids, one per walk tile and one per build tile. The
 * constructor's order matters: buildRegions fills the grids, buildBases looks its regions up in
 * them, and findEntrances needs the bases, regions and chokepoints together. The links are plain
 * pointers into the member vectors, so each vector gets its final size before an address in it is
 * taken, and must not grow afterwards.
 */
#include <BWTA/TerrainAnalysis.h>
#include "Altitude.h"
#include "AreaPartition.h"
#include "BaseFinder.h"
#include "Entrances.h"
#include "Outline.h"
#include "WalkGrid.h"
#include <algorithm>

namespace BWTA
{
namespace
{
// Pixel centre of a walk tile given by its row-major index: in a grid 128 wide, cell 130 is column
// 2, row 1, so its centre is (20, 12).
BWAPI::Position walkCentre(int cell, int walkWidth) { return {cell % walkWidth * 8 + 4, cell / walkWidth * 8 + 4}; }
}

TerrainAnalysis::TerrainAnalysis(const TerrainInput& terrain) : width(terrain.width), height(terrain.height)
{
    const detail::WalkGrid grid = detail::makeWalkGrid(terrain);
    buildRegions(grid);
    buildBases(terrain);
    findEntrances();
}

void TerrainAnalysis::buildRegions(const detail::WalkGrid& grid)
{
    detail::AreaPartition partition = detail::partitionAreas(grid, detail::computeAltitude(grid));
    // Area i becomes regions[i] below, so a label in this grid doubles as an index into regions,
    // with negative labels for tiles of no region.
    walkRegion = std::move(partition.areaOf);

    regions.resize(partition.areas.size());
    for (std::size_t i = 0; i < regions.size(); ++i)
    {
        const auto& area = partition.areas[i];
        Region& r = regions[i];
        r.center = walkCentre(area.centreCell, grid.width);
        r.component = area.component;
        // The search runs in row order, so it yields the first tile of the area, which
        // traceOutline needs as its starting point.
        const int first = int(std::find(walkRegion.begin(), walkRegion.end(), int(i)) - walkRegion.begin());
        r.polygon = detail::traceOutline(walkRegion, grid.width, grid.height, int(i), first);
        regionSet.insert(&r);
    }

    // Sorting by centre cell numbers the chokepoints by their place on the map, row by row, and
    // has to come before the pointers to them are handed out.
    std::sort(partition.passages.begin(), partition.passages.end(),
              [](const auto& a, const auto& b) { return a.centerCell < b.centerCell; });
    chokepoints.resize(partition.passages.size());
    for (std::size_t i = 0; i < chokepoints.size(); ++i)
    {
        const auto& p = partition.passages[i];
        Chokepoint& c = chokepoints[i];
        c.regions = {&regions[std::size_t(p.areaA)], &regions[std::size_t(p.areaB)]};
        c.center = walkCentre(p.centerCell, grid.width);
        c.sides = {walkCentre(p.sideA, grid.width), walkCentre(p.sideB, grid.width)};
        c.regions.first->chokepoints.insert(&c);
        c.regions.second->chokepoints.insert(&c);
        chokeSet.insert(&c);
    }

    // A build tile belongs to the region that holds most of its walk tiles (the first met on a tie).
    tileRegion.assign(std::size_t(width) * height, -1);
    for (int ty = 0; ty < height; ++ty)
        for (int tx = 0; tx < width; ++tx)
        {
            // Sixteen walk tiles can carry at most sixteen different labels, so the arrays cannot
            // overflow; the first n slots are in use, in the order the labels were met.
            int labels[16], counts[16], n = 0;
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 4; ++i)
                {
                    const int label = walkRegion[std::size_t(ty * 4 + j) * grid.width + tx * 4 + i];
                    // Tiles without a region have no vote: a build tile with 15 such tiles and one
                    // of region 3 still goes to region 3, and one with none at all stays at -1.
                    if (label < 0) continue;
                    const int k = int(std::find(labels, labels + n, label) - labels);
                    if (k == n) { labels[n] = label; counts[n++] = 0; }
                    ++counts[k];
                }
            // max_element returns the first of equal counts, which settles a tie for the label met
            // first.
            if (n) tileRegion[std::size_t(ty) * width + tx] = labels[std::max_element(counts, counts + n) - counts];
        }
}

void TerrainAnalysis::buildBases(const TerrainInput& terrain)
{
    const detail::BaseSites found = detail::findBaseSites(terrain);
    // The clusters hold indices into terrain.units; they are resolved to copies of the units here,
    // so the result does not depend on the input's lifetime.
    for (const std::vector<int>& cluster : found.unplaced)
    {
        unplacedBases.emplace_back();
        for (int u : cluster) unplacedBases.back().push_back(terrain.units[std::size_t(u)]);
    }
    const std::vector<detail::BaseSite>& sites = found.sites;
    bases.resize(sites.size());
    std::vector<int> startComponents;
    for (std::size_t i = 0; i < sites.size(); ++i)
    {
        const detail::BaseSite& site = sites[i];
        BaseLocation& b = bases[i];
        b.tile = site.tile;
        // The site's tile is the depot's top left corner. A build tile is 32 pixels wide, so 16
        // per tile of the depot's size leads to its centre.
        b.position = {site.tile.x * 32 + detail::DepotWidth * 16, site.tile.y * 32 + detail::DepotHeight * 16};
        b.region = getRegion(b.position);
        b.startLocation = site.start;
        for (int u : site.units)
        {
            const TerrainInput::StaticUnit& unit = terrain.units[std::size_t(u)];
            const bool field = unit.type.isMineralField();
            (field ? b.mineralDeposits : b.gasDeposits).push_back({unit.unit, unit.amount});
            // A deposit with no unit behind it still counts with its amount, but it cannot join
            // the sets of units.
            if (unit.unit) (field ? b.staticMinerals : b.geysers).insert(unit.unit);
        }
        b.mineralOnly = b.gasDeposits.empty();
        if (b.region) b.region->baseLocations.insert(&b);
        if (b.startLocation && b.region) startComponents.push_back(b.region->component);
        baseSet.insert(&b);
        if (b.startLocation) startSet.insert(&b);
    }
    // This takes a second pass because a base can be judged only once the components of all start
    // locations are known. A base is an island when it has no region or when no start location
    // shares its region's component.
    for (BaseLocation& b : bases)
        b.island = !b.region ||
                   std::find(startComponents.begin(), startComponents.end(), b.region->component) == startComponents.end();
}

// Translates the pointers between bases, regions and chokepoints into vector indices for
// detail::findEntrances, then turns the indices it returns back into pointers. Bases, regions and
// chokepoints are passed in vector order, so that position i means the same element on both sides.
void TerrainAnalysis::findEntrances()
{
    detail::EntranceInput input;
    for (std::size_t i = 0; i < bases.size(); ++i)
    {
        const BaseLocation& b = bases[i];
        input.basePositions.push_back(b.position);
        // The pointer's distance from the start of the vector is the region's index.
        input.baseRegions.push_back(b.region ? int(b.region - regions.data()) : -1);
        if (b.startLocation) input.startBases.push_back(int(i));
    }
    for (const Region& r : regions)
    {
        input.regionChokes.emplace_back();
        for (const Chokepoint* c : r.chokepoints) input.regionChokes.back().push_back(int(c - chokepoints.data()));
    }
    for (const Chokepoint& c : chokepoints)
    {
        input.chokeCentres.push_back(c.center);
        input.chokeRegions.push_back({int(c.regions.first - regions.data()), int(c.regions.second - regions.data())});
    }
    const std::vector<int> entrances = detail::findEntrances(input);
    for (std::size_t i = 0; i < bases.size(); ++i)
        bases[i].entrance = entrances[i] < 0 ? nullptr : &chokepoints[std::size_t(entrances[i])];
}

// Matches the exact build tile of a start location; a tile beside it gives null.
BaseLocation* TerrainAnalysis::getStartLocation(BWAPI::TilePosition tile) const
{
    for (BaseLocation* b : startSet)
        if (b->getTilePosition() == tile) return b;
    return nullptr;
}

// Takes walk tile coordinates, four to a build tile each way; null off the map or where no region
// lies.
Region* TerrainAnalysis::getRegionAtWalkTile(int walkX, int walkY) const
{
    if (walkX < 0 || walkY < 0 || walkX >= 4 * width || walkY >= 4 * height) return nullptr;
    const int r = walkRegion[std::size_t(walkY) * 4 * width + walkX];
    return r < 0 ? nullptr : const_cast<Region*>(&regions[std::size_t(r)]);
}

Region* TerrainAnalysis::getRegion(int tileX, int tileY) const
{
    if (tileX < 0 || tileY < 0 || tileX >= width || tileY >= height) return nullptr;
    const int r = tileRegion[std::size_t(tileY) * width + tileX];
    return r < 0 ? nullptr : const_cast<Region*>(&regions[std::size_t(r)]);
}

Region* TerrainAnalysis::getRegion(BWAPI::Position position) const
{
    // Integer division rounds towards zero, so without this test x = -5 would become tile 0 and
    // pass the range checks that follow.
    if (position.x < 0 || position.y < 0) return nullptr;
    // The walk tile gives the exact answer. Where it belongs to no region, the build tile around
    // it answers with the region that prevails there.
    if (Region* r = getRegionAtWalkTile(position.x / 8, position.y / 8)) return r;
    return getRegion(position.x / 32, position.y / 32);
}

bool TerrainAnalysis::isConnected(BWAPI::TilePosition a, BWAPI::TilePosition b) const
{
    const Region* ra = getRegion(a.x, a.y);
    // A first tile without a region gives false at once; the second tile's region is passed on
    // even when it is null.
    return ra && ra->isReachable(getRegion(b.x, b.y));
}
}
