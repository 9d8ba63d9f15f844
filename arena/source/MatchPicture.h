#pragma once
// A picture of a game as it stands, for people: the terrain (cliffs and water black, ground shaded
// by height, unbuildable ground darker), mineral fields and geysers, every unit as its box in its
// player's colour (buildings outlined in white), and what each module drew on the map this frame
// (lines, boxes, circles and dots in their palette colours; texts as a dot where they start).
#include "PngWriter.h"
#include "World.h"

namespace Arena
{
// `scale` picture pixels per walk tile (8 map pixels); 0 picks 2 for maps up to 128 tiles, else 1.
BWTA::RgbImage drawMatch(const World& world, int scale = 0);
}
