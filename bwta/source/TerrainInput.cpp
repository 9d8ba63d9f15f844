/*
 * Makes terrain by hand: open yields a map that is walkable and buildable throughout at height 0,
 * and setTiles opens or closes rectangles of build tiles in both grids, so that they stay in step.
 */
#include <BWTA/TerrainInput.h>

namespace BWTA
{
TerrainInput TerrainInput::open(int width, int height)
{
    TerrainInput t;
    t.width = width;
    t.height = height;
    // Each build tile covers 4 x 4 walk tiles.
    t.walkable.assign(std::size_t(16) * width * height, 1);
    t.buildable.assign(std::size_t(width) * height, 1);
    t.groundHeight.assign(std::size_t(width) * height, 0);
    return t;
}

void TerrainInput::setTiles(int x, int y, int w, int h, bool isOpen)
{
    for (int ty = y; ty < y + h; ++ty)
        for (int tx = x; tx < x + w; ++tx)
        {
            // A rectangle may reach over the map's edge; the part outside is skipped.
            if (tx < 0 || ty < 0 || tx >= width || ty >= height) continue;
            buildable[std::size_t(ty) * width + tx] = isOpen;
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 4; ++i) walkable[std::size_t(ty * 4 + j) * walkWidth() + tx * 4 + i] = isOpen;
        }
}
}
