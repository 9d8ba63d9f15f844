#include "Entrances.h"
#include <algorithm>
#include <limits>

namespace BWTA::detail
{
namespace
{
constexpr int Unreached = std::numeric_limits<int>::max();

// Steps on open ground from the cell to every cell (diagonal steps count one); stops early once
// every cell of `wanted` is reached, when it is given.
std::vector<int> stepsFrom(const WalkGrid& grid, int from, const std::vector<int>& wanted = {})
{
    std::vector<int> steps(grid.open.size(), Unreached);
    if (from < 0 || !grid.open[std::size_t(from)]) return steps;
    std::size_t left = wanted.size();
    std::vector<int> queue{from};
    steps[std::size_t(from)] = 0;
    for (std::size_t i = 0; i < queue.size(); ++i)
    {
        const int c = queue[i], x = c % grid.width, y = c / grid.width;
        if (!wanted.empty() && std::count(wanted.begin(), wanted.end(), c) && --left == 0) break;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
            {
                if (!grid.isOpen(x + dx, y + dy)) continue;
                const int n = (y + dy) * grid.width + x + dx;
                if (steps[std::size_t(n)] != Unreached) continue;
                steps[std::size_t(n)] = steps[std::size_t(c)] + 1;
                queue.push_back(n);
            }
    }
    return steps;
}

// The start whose steps reach the cell first, other than `except`; -1 when none reaches it.
int nearestStart(const std::vector<std::vector<int>>& fromStart, int cell, int except)
{
    int best = -1;
    for (std::size_t s = 0; s < fromStart.size(); ++s)
        if (int(s) != except && fromStart[s][std::size_t(cell)] != Unreached &&
            (best < 0 || fromStart[s][std::size_t(cell)] < fromStart[std::size_t(best)][std::size_t(cell)]))
            best = int(s);
    return best;
}
}

std::vector<int> findEntrances(const WalkGrid& grid, const EntranceInput& in)
{
    std::vector<std::vector<int>> fromStart;
    for (int s : in.startBases) fromStart.push_back(stepsFrom(grid, in.baseCells[std::size_t(s)]));

    std::vector<int> entrances(in.baseCells.size(), -1);
    for (std::size_t b = 0; b < in.baseCells.size(); ++b)
    {
        const int region = in.baseRegions[b];
        if (region < 0) continue;
        const std::vector<int>& chokes = in.regionChokes[std::size_t(region)];
        if (chokes.empty()) continue;
        // The base's own start is the nearest on foot; the entrance leads towards the next one.
        const int cell = in.baseCells[b];
        const int other = nearestStart(fromStart, cell, nearestStart(fromStart, cell, -1));
        if (other < 0)
        {
            if (chokes.size() == 1) entrances[b] = chokes.front();
            continue;
        }
        // The way out towards it: the chokepoint on the shortest path through one.
        std::vector<int> chokeCells;
        for (int c : chokes) chokeCells.push_back(in.chokeCells[std::size_t(c)]);
        const std::vector<int> fromBase = stepsFrom(grid, cell, chokeCells);
        const std::vector<int>& fromOther = fromStart[std::size_t(other)];
        long bestSteps = 0;
        for (int c : chokes)
        {
            const std::size_t cc = std::size_t(in.chokeCells[std::size_t(c)]);
            if (fromBase[cc] == Unreached || fromOther[cc] == Unreached) continue;
            const long total = long(fromBase[cc]) + fromOther[cc];
            if (entrances[b] < 0 || total < bestSteps)
            {
                entrances[b] = c;
                bestSteps = total;
            }
        }
    }
    return entrances;
}
}
