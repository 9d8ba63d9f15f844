/*
 * Computes wall distances in two sweeps over the grid, the first carrying them from above and the
 * left, the second from below and the right.
 */
#include "Altitude.h"
#include <algorithm>

namespace BWTA::detail
{
std::vector<std::uint16_t> computeAltitude(const WalkGrid& grid)
{
    const int w = grid.width, h = grid.height;
    constexpr int Straight = 10, Diagonal = 14, Far = 60000;
    std::vector<int> d(std::size_t(w) * h);
    for (std::size_t i = 0; i < d.size(); ++i) d[i] = grid.field[i] ? Far : 0;
    // Outside the map counts as a wall.
    auto at = [&](int x, int y) { return x < 0 || y < 0 || x >= w || y >= h ? 0 : d[std::size_t(y) * w + x]; };

    // Across a long vertical corridor three tiles wide, this sweep leaves 10, 20, 14 and the next
    // lowers the 14 to 10.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            int& v = d[std::size_t(y) * w + x];
            if (v == 0) continue;
            v = std::min({v, at(x - 1, y) + Straight, at(x, y - 1) + Straight, at(x - 1, y - 1) + Diagonal,
                          at(x + 1, y - 1) + Diagonal});
        }
    for (int y = h - 1; y >= 0; --y)
        for (int x = w - 1; x >= 0; --x)
        {
            int& v = d[std::size_t(y) * w + x];
            if (v == 0) continue;
            v = std::min({v, at(x + 1, y) + Straight, at(x, y + 1) + Straight, at(x + 1, y + 1) + Diagonal,
                          at(x - 1, y + 1) + Diagonal});
        }
    // Values start at Far or 0 and only shrink, so they fit 16 bits.
    return {d.begin(), d.end()};
}
}
