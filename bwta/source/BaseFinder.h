#pragma once
// Finds the base sites of a map: clusters of resources that belong together (mineral fields close
// to one another on the same ground level, and the geysers beside them), each with the depot tile
// nearest to its resources on which the game lets a resource depot stand. Each start tile becomes
// the site of the cluster around it.
#include <BWTA/TerrainInput.h>
#include <vector>

namespace BWTA::detail
{
struct BaseSite
{
    BWAPI::TilePosition tile;   // top-left tile of the depot site
    std::vector<int> units;     // indices into TerrainInput::units, in input order
    bool start = false;
};

// The depot footprint of every race (Command Center, Nexus, Hatchery).
constexpr int DepotWidth = 4, DepotHeight = 3;
// The game keeps a depot's footprint this many tiles away from any mineral field or geyser.
constexpr int DepotResourceGap = 3;

// Base sites ordered by depot tile (row, then column).
std::vector<BaseSite> findBaseSites(const TerrainInput& terrain);
}
