#pragma once
// A picture of an analysed map: the terrain (walls black, walkable ground tinted by region, darker
// where it is not buildable), mineral fields and geysers, each base's depot site (start locations
// in yellow), region outlines and centres, and each chokepoint as a red line between its sides.
#include "PngWriter.h"
#include <BWTA/TerrainAnalysis.h>

namespace BWTA
{
// `scale` pixels of the picture per walk tile.
RgbImage drawTerrain(const TerrainInput& terrain, const TerrainAnalysis& analysis, int scale = 2);
// A line between two map positions (pixels of the map) onto a picture drawn at `scale`.
void drawMapLine(RgbImage& image, int scale, BWAPI::Position a, BWAPI::Position b, std::uint32_t rgb);
// A filled square of `radius` picture pixels around a map position.
void drawMapDot(RgbImage& image, int scale, BWAPI::Position p, int radius, std::uint32_t rgb);
}
