#pragma once
// The analysis of a map as a report for people (text) and for tools (JSON): start locations, base
// locations (depot tile, resources, flags), regions and chokepoints, in the analysis's set order.
// Positions are pixels, tiles are build tiles.
#include <BWTA/TerrainAnalysis.h>
#include <ostream>
#include <string>

namespace BWTA
{
void writeTextReport(std::ostream& out, const std::string& mapName, const TerrainAnalysis& analysis);
void writeJsonReport(std::ostream& out, const std::string& mapName, const TerrainAnalysis& analysis);
}
