/*
 * Paints the analysis in layers, each over the last: ground, region outlines and centres,
 * resources, depot sites, then chokepoints, so the order of the loops decides what stays visible.
 * Map positions are scaled by scale / 8, since a walk tile is 8 map pixels wide. The helpers do no
 * clipping of their own, because RgbImage::set ignores points outside the picture.
 */
#include "TerrainPicture.h"
#include <cmath>
#include <cstdlib>

namespace BWTA
{
namespace
{
constexpr std::uint32_t Wall = 0x101010, Mineral = 0x30C0F0, Geyser = 0x20A040, Depot = 0xFFFFFF,
                        Start = 0xFFE020, Choke = 0xFF2020, Outline = 0x404040, Centre = 0x000000;

// A light tint per region, spread around the colour wheel by a golden-ratio step.
std::uint32_t tint(int region, bool buildable)
{
    // The fraction of the product picks the hue, in sixths of the wheel. Region 1 gives 0.618 * 6
    // = 3.708, so sector 3 with f = 0.708, far from region 0 at hue 0.
    const double hue = std::fmod(region * 0.618034, 1.0) * 6;
    const int sector = int(hue);
    const double f = hue - sector;
    const double v = buildable ? 0.85 : 0.6, s = 0.45;
    // The usual HSV conversion: p is the lowest channel, q falls and t rises across a sector.
    const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    double r = v, g = t, b = p;
    switch (sector)
    {
    case 1: r = q; g = v; b = p; break;
    case 2: r = p; g = v; b = t; break;
    case 3: r = p; g = q; b = v; break;
    case 4: r = t; g = p; b = v; break;
    case 5: r = v; g = p; b = q; break;
    // Sector 0 keeps the initial values. Buildable ground of region 0 comes out as 216, 119, 119.
    default: break;
    }
    return std::uint32_t(r * 255) << 16 | std::uint32_t(g * 255) << 8 | std::uint32_t(b * 255);
}

void fillTiles(RgbImage& image, int scale, BWAPI::TilePosition tile, BWAPI::TilePosition size, std::uint32_t rgb, bool solid)
{
    // Both corners are inclusive. At scale 2 a footprint 4 tiles wide at tile 10 covers columns 80
    // to 111.
    const int x0 = tile.x * 4 * scale, y0 = tile.y * 4 * scale;
    const int x1 = (tile.x + size.x) * 4 * scale - 1, y1 = (tile.y + size.y) * 4 * scale - 1;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (solid || x == x0 || x == x1 || y == y0 || y == y1) image.set(x, y, rgb);
}
}

void drawMapLine(RgbImage& image, int scale, BWAPI::Position a, BWAPI::Position b, std::uint32_t rgb)
{
    const double ax = a.x * scale / 8.0, ay = a.y * scale / 8.0, bx = b.x * scale / 8.0, by = b.y * scale / 8.0;
    // One step or more per picture pixel along the longer axis leaves no gaps, and the added 1
    // keeps the divisor above zero when both ends coincide.
    const int steps = int(std::max(std::abs(bx - ax), std::abs(by - ay))) + 1;
    for (int i = 0; i <= steps; ++i)
        image.set(int(ax + (bx - ax) * i / steps), int(ay + (by - ay) * i / steps), rgb);
}

void drawMapDot(RgbImage& image, int scale, BWAPI::Position p, int radius, std::uint32_t rgb)
{
    const int cx = p.x * scale / 8, cy = p.y * scale / 8;
    for (int y = cy - radius; y <= cy + radius; ++y)
        for (int x = cx - radius; x <= cx + radius; ++x) image.set(x, y, rgb);
}

RgbImage drawTerrain(const TerrainInput& terrain, const TerrainAnalysis& analysis, int scale)
{
    RgbImage image(terrain.walkWidth() * scale, terrain.walkHeight() * scale);
    for (int wy = 0; wy < terrain.walkHeight(); ++wy)
        for (int wx = 0; wx < terrain.walkWidth(); ++wx)
        {
            const Region* r = analysis.getRegionAtWalkTile(wx, wy);
            std::uint32_t rgb = Wall;
            // The tint number is the region's index in set order, so colours follow the numbering
            // of the set.
            if (r)
                rgb = tint(int(std::distance(analysis.getRegions().begin(), analysis.getRegions().find(const_cast<Region*>(r)))),
                           terrain.isBuildable(wx / 4, wy / 4));
            else if (terrain.isWalkable(wx, wy))
                rgb = 0x606060;   // a speck that belongs to no region
            for (int y = 0; y < scale; ++y)
                for (int x = 0; x < scale; ++x) image.set(wx * scale + x, wy * scale + y, rgb);
        }
    for (const Region* r : analysis.getRegions())
    {
        const Polygon& poly = r->getPolygon();
        // The modulo joins the last point back to the first.
        for (std::size_t i = 0; i < poly.size(); ++i) drawMapLine(image, scale, poly[i], poly[(i + 1) % poly.size()], Outline);
        drawMapDot(image, scale, r->getCenter(), scale, Centre);
    }
    // Other neutral buildings are not drawn, and a mineral field with amount 0 gets a darker blue.
    for (const TerrainInput::StaticUnit& u : terrain.units)
        if (u.type.isMineralField() || u.type == BWAPI::UnitTypes::Resource_Vespene_Geyser)
            fillTiles(image, scale, u.tile, u.type.tileSize(), u.type.isMineralField() ? (u.amount ? Mineral : 0x1070A0) : Geyser, true);
    for (const BaseLocation* b : analysis.getBaseLocations())
    {
        // Only the border of the 4 x 3 depot footprint is drawn, so the ground inside still shows.
        fillTiles(image, scale, b->getTilePosition(), {4, 3}, b->isStartLocation() ? Start : Depot, false);
        drawMapDot(image, scale, b->getPosition(), scale, b->isStartLocation() ? Start : Depot);
    }
    for (const Chokepoint* c : analysis.getChokepoints())
    {
        drawMapLine(image, scale, c->getSides().first, c->getSides().second, Choke);
        drawMapDot(image, scale, c->getCenter(), scale, Choke);
    }
    return image;
}
}
