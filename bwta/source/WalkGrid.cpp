#include "WalkGrid.h"
#include <BWTA/TerrainInput.h>
#include <algorithm>

namespace BWTA::detail
{
namespace
{
constexpr int MinSpeckSize = 64;    // walk tiles: a 2 x 2 building
constexpr int MaxLakeSize = 256;    // walk tiles: 16 build tiles

// Labels the 4-connected pieces of tiles whose byte equals `value`; calls `done` with each piece
// and the labels of the other tiles that touch it (duplicates included).
template <class Done>
void forEachPiece(const std::vector<std::uint8_t>& grid, int w, int h, std::uint8_t value, Done done)
{
    std::vector<bool> seen(grid.size(), false);
    std::vector<int> piece, border;
    for (std::size_t s = 0; s < grid.size(); ++s)
    {
        if (grid[s] != value || seen[s]) continue;
        piece.assign(1, int(s));
        border.clear();
        seen[s] = true;
        for (std::size_t i = 0; i < piece.size(); ++i)
        {
            const int c = piece[i], x = c % w, y = c / w;
            const int next[4][2] = {{x, y - 1}, {x - 1, y}, {x + 1, y}, {x, y + 1}};
            for (const auto& n : next)
            {
                if (n[0] < 0 || n[1] < 0 || n[0] >= w || n[1] >= h)
                {
                    border.push_back(-1);   // the map's edge
                    continue;
                }
                const int k = n[1] * w + n[0];
                if (grid[std::size_t(k)] != value)
                    border.push_back(k);
                else if (!seen[std::size_t(k)])
                {
                    seen[std::size_t(k)] = true;
                    piece.push_back(k);
                }
            }
        }
        done(piece, border);
    }
}
}

WalkGrid makeWalkGrid(const TerrainInput& terrain)
{
    const int w = terrain.walkWidth(), h = terrain.walkHeight();
    WalkGrid grid{w, h, terrain.walkable, {}, std::vector<int>(terrain.walkable.size(), -1)};
    std::vector<int>& component = grid.component;
    int components = 0;
    forEachPiece(grid.open, w, h, 1, [&](const std::vector<int>& piece, const std::vector<int>&) {
        if (piece.size() < std::size_t(MinSpeckSize))
            for (int c : piece) grid.open[std::size_t(c)] = 0;
        else
        {
            for (int c : piece) component[std::size_t(c)] = components;
            ++components;
        }
    });
    grid.field = grid.open;
    // A small closed patch that touches neither the map's edge nor two pieces of open ground.
    forEachPiece(grid.open, w, h, 0, [&](const std::vector<int>& piece, const std::vector<int>& border) {
        if (piece.size() > std::size_t(MaxLakeSize) || border.empty()) return;
        const int first = border.front() < 0 ? -1 : component[std::size_t(border.front())];
        const bool lake = first >= 0 && std::all_of(border.begin(), border.end(), [&](int b) {
            return b >= 0 && component[std::size_t(b)] == first;
        });
        if (lake)
            for (int c : piece) grid.field[std::size_t(c)] = 1;
    });
    return grid;
}
}
