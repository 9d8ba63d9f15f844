#pragma once
// One analysis of one map: the regions, chokepoints and base locations computed from a
// TerrainInput, and the look-ups that the BWTA functions answer from. BWTA::analyze keeps one as
// the current analysis; tests and tools may build their own.
//
// Invariants: every set iterates in a fixed order, the same in every run: base locations by depot
// tile (row, then column), regions by their centre (row, then column), chokepoints by their
// centre. Handles point into arrays that never change size, so set order is index order. The
// analysis owns every handle; handles live as long as the analysis.
#include <BWTA/BaseLocation.h>
#include <BWTA/Chokepoint.h>
#include <BWTA/Region.h>
#include <BWTA/TerrainInput.h>
#include <set>
#include <vector>

namespace BWTA
{
namespace detail
{
struct WalkGrid;
}

class TerrainAnalysis
{
public:
    explicit TerrainAnalysis(const TerrainInput& terrain);
    TerrainAnalysis(const TerrainAnalysis&) = delete;
    TerrainAnalysis& operator=(const TerrainAnalysis&) = delete;

    const std::set<BaseLocation*>& getBaseLocations() const { return baseSet; }
    const std::set<BaseLocation*>& getStartLocations() const { return startSet; }
    const std::set<Region*>& getRegions() const { return regionSet; }
    const std::set<Chokepoint*>& getChokepoints() const { return chokeSet; }

    // The start location whose depot tile is the given tile; null if none.
    BaseLocation* getStartLocation(BWAPI::TilePosition tile) const;
    // The region of a walk tile; null off the map and on ground that belongs to no region.
    Region* getRegionAtWalkTile(int walkX, int walkY) const;
    // The region holding most of the build tile's walkable walk tiles; null off the map and when
    // none of them is walkable.
    Region* getRegion(int tileX, int tileY) const;
    // The region of the walk tile under the point, or else of its build tile.
    Region* getRegion(BWAPI::Position position) const;
    // Ground connectivity of two build tiles; false when either has no region.
    bool isConnected(BWAPI::TilePosition a, BWAPI::TilePosition b) const;

    // Resource clusters that would make a base but have no legal depot site on their ground level
    // within reach on foot: they are no base location; each lists its fields and geysers.
    const std::vector<std::vector<TerrainInput::StaticUnit>>& getUnplacedBases() const { return unplacedBases; }

    int mapWidth() const { return width; }
    int mapHeight() const { return height; }

private:
    void buildRegions(const detail::WalkGrid& grid);
    void buildBases(const TerrainInput& terrain);
    void findEntrances();

    int width = 0;
    int height = 0;
    std::vector<Region> regions;
    std::vector<Chokepoint> chokepoints;
    std::vector<BaseLocation> bases;
    std::vector<std::vector<TerrainInput::StaticUnit>> unplacedBases;
    std::vector<int> walkRegion;   // region index per walk tile, -1 for none
    std::vector<int> tileRegion;   // region index per build tile, -1 for none
    std::set<BaseLocation*> baseSet;
    std::set<BaseLocation*> startSet;
    std::set<Region*> regionSet;
    std::set<Chokepoint*> chokeSet;
};
}
