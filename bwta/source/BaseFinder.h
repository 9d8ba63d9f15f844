#pragma once
// Finds the base sites of a map: clusters of resources that belong together (mineral fields and
// geysers close to one another on foot, on the same ground level), each with the depot tile that
// serves them best among those on which the game lets a resource depot stand. Each start tile
// becomes the site of the cluster around it.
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

struct BaseSites
{
    std::vector<BaseSite> sites;               // ordered by depot tile (row, then column)
    std::vector<std::vector<int>> unplaced;    // clusters without a legal depot site near them
};

// The depot footprint of every race (Command Center, Nexus, Hatchery).
constexpr int DepotWidth = 4, DepotHeight = 3;
// The game keeps a depot's footprint this many tiles away from any mineral field or geyser.
constexpr int DepotResourceGap = 3;
// Fields with fewer minerals than this block paths; they are no one's resources and keep no depot
// away (only their own footprint is taken).
constexpr int MinFieldAmount = 16;

BaseSites findBaseSites(const TerrainInput& terrain);
}
