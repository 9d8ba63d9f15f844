/*
 * Paints a game in layers, each over the one before: terrain by walk tile, then units as boxes,
 * then the drawings both modules made in the current frame. Units and drawings come in map pixels
 * and are brought to picture pixels by scale / 8, since a walk tile is 8 map pixels wide.
 */
#include "MatchPicture.h"
#include "TerrainPicture.h"
#include <cmath>

namespace Arena
{
using namespace BWAPI;

namespace
{
// The host's palette bytes the modules use, the others grey.
std::uint32_t rgbOf(int palette)
{
    switch (palette)
    {
    case Colors::Black: return 0x000000;
    case Colors::Red: return 0xf02020;
    case Colors::Green: return 0x20e020;
    case Colors::Cyan: return 0x20e0e0;
    case Colors::Yellow: return 0xf0f020;
    case Colors::Purple: return 0xb040f0;
    case Colors::Blue: return 0x3050f0;
    case Colors::Orange: return 0xf09020;
    case Colors::White: return 0xffffff;
    default: return 0x909090;
    }
}

std::uint32_t playerColour(int owner) { return owner == 0 ? 0xd02828 : owner == 1 ? 0x2850e0 : 0xa0a0a0; }

void fillMapBox(BWTA::RgbImage& image, int scale, int left, int top, int right, int bottom, std::uint32_t rgb)
{
    // Multiplying before dividing keeps small scales from rounding to zero. Both ends are
    // included: at scale 2 a box from 10 to 41 covers picture pixels 2 to 10, and even a box of
    // one map pixel shows.
    for (int y = top * scale / 8; y <= bottom * scale / 8; ++y)
        for (int x = left * scale / 8; x <= right * scale / 8; ++x) image.set(x, y, rgb);
}

void outlineMapBox(BWTA::RgbImage& image, int scale, int left, int top, int right, int bottom, std::uint32_t rgb)
{
    BWTA::drawMapLine(image, scale, {left, top}, {right, top}, rgb);
    BWTA::drawMapLine(image, scale, {right, top}, {right, bottom}, rgb);
    BWTA::drawMapLine(image, scale, {right, bottom}, {left, bottom}, rgb);
    BWTA::drawMapLine(image, scale, {left, bottom}, {left, top}, rgb);
}

void drawRecorded(BWTA::RgbImage& image, int scale, const Drawing& d)
{
    // Drawings placed relative to the screen or the mouse have no fixed spot on the map, so they
    // are left out.
    if (d.coordinates != CoordinateType::Map) return;
    const std::uint32_t rgb = rgbOf(d.color);
    switch (d.shape)
    {
    case Drawing::Shape::Line: BWTA::drawMapLine(image, scale, {d.x1, d.y1}, {d.x2, d.y2}, rgb); break;
    case Drawing::Shape::Box:
        if (d.solid) fillMapBox(image, scale, d.x1, d.y1, d.x2, d.y2, rgb);
        else outlineMapBox(image, scale, d.x1, d.y1, d.x2, d.y2, rgb);
        break;
    case Drawing::Shape::Circle:
    {
        // For a circle x2 is the radius. The number of segments grows with its size in the
        // picture: radius 64 at scale 2 gives 32, and small circles get at least 8.
        const int steps = std::max(8, d.x2 * scale / 4);
        for (int i = 0; i < steps; ++i)
        {
            const double a = 2 * M_PI * i / steps, b = 2 * M_PI * (i + 1) / steps;
            BWTA::drawMapLine(image, scale, {d.x1 + int(d.x2 * std::cos(a)), d.y1 + int(d.x2 * std::sin(a))},
                              {d.x1 + int(d.x2 * std::cos(b)), d.y1 + int(d.x2 * std::sin(b))}, rgb);
        }
        // A solid circle is filled with a square of 7/10 of the radius to each side. For radius
        // 100 its corners lie about 99 from the centre, so it stays within the outline.
        if (d.solid) fillMapBox(image, scale, d.x1 - d.x2 * 7 / 10, d.y1 - d.x2 * 7 / 10, d.x1 + d.x2 * 7 / 10, d.y1 + d.x2 * 7 / 10, rgb);
        break;
    }
    case Drawing::Shape::Text:
    case Drawing::Shape::Dot: BWTA::drawMapDot(image, scale, {d.x1, d.y1}, 1, rgb); break;
    }
}
}

BWTA::RgbImage drawMatch(const World& world, int scale)
{
    const Map& map = world.map();
    if (scale <= 0) scale = map.width() <= 128 && map.height() <= 128 ? 2 : 1;
    // A build tile is 4 walk tiles wide, so a map of 128 by 128 at scale 2 gives 1024 by 1024
    // pixels.
    BWTA::RgbImage image(map.width() * 4 * scale, map.height() * 4 * scale);
    for (int wy = 0; wy < map.height() * 4; ++wy)
        for (int wx = 0; wx < map.width() * 4; ++wx)
        {
            std::uint32_t rgb = 0x000000;
            if (map.isWalkable(wx, wy))
            {
                // Height is capped at 5, which makes the shade at most 0x78. Added to the largest
                // base channel, 0x60, that is 0xd8, so no colour channel overflows into the next.
                const int shade = 0x18 * std::min(map.groundHeight(wx / 4, wy / 4), 5);
                rgb = map.isBuildable(wx / 4, wy / 4) ? 0x506040 : 0x383c30;
                rgb += std::uint32_t(shade << 16 | shade << 8 | shade);
            }
            for (int y = 0; y < scale; ++y)
                for (int x = 0; x < scale; ++x) image.set(wx * scale + x, wy * scale + y, rgb);
        }
    for (const ArenaUnit* u : world.units())
    {
        const UnitState& s = u->state();
        // Units that are dead, loaded, still in training or mere spells get no box.
        if (!s.alive || s.transport || s.inTraining || s.type.isSpell()) continue;
        std::uint32_t rgb = playerColour(s.owner);
        // Resources take their own colour in place of their owner's.
        if (s.type.isMineralField()) rgb = 0x40b0ff;
        else if (s.type == UnitTypes::Resource_Vespene_Geyser) rgb = 0x30c060;
        fillMapBox(image, scale, u->boxLeft(), u->boxTop(), u->boxRight(), u->boxBottom(), rgb);
        if (s.type.isBuilding() && s.owner < 2)
            outlineMapBox(image, scale, u->boxLeft(), u->boxTop(), u->boxRight(), u->boxBottom(), 0xffffff);
    }
    // A side without a record for this frame adds nothing; side 1's drawings go over side 0's.
    for (int side = 0; side < 2; ++side)
        if (const FrameRecord* frame = world.record(side).find(world.frame()))
            for (const Drawing& d : frame->drawings) drawRecorded(image, scale, d);
    return image;
}
}
