#include "Entrances.h"
#include <limits>
#include <queue>

namespace BWTA::detail
{
namespace
{
constexpr double Unreached = std::numeric_limits<double>::infinity();

// The ground distance from a base to every chokepoint: straight to those of its region, then
// from chokepoint to chokepoint through the regions they share.
std::vector<double> chokeDistances(const EntranceInput& in, int base)
{
    std::vector<double> d(in.chokeCentres.size(), Unreached);
    using Entry = std::pair<double, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    const int region = in.baseRegions[std::size_t(base)];
    for (int c : in.regionChokes[std::size_t(region)])
    {
        d[std::size_t(c)] = in.basePositions[std::size_t(base)].getDistance(in.chokeCentres[std::size_t(c)]);
        open.push({d[std::size_t(c)], c});
    }
    while (!open.empty())
    {
        const auto [dist, c] = open.top();
        open.pop();
        if (dist > d[std::size_t(c)]) continue;
        for (const int r : {in.chokeRegions[std::size_t(c)].first, in.chokeRegions[std::size_t(c)].second})
            for (int n : in.regionChokes[std::size_t(r)])
            {
                const double via = dist + in.chokeCentres[std::size_t(c)].getDistance(in.chokeCentres[std::size_t(n)]);
                if (via >= d[std::size_t(n)]) continue;
                d[std::size_t(n)] = via;
                open.push({via, n});
            }
    }
    return d;
}

// The ground distance from a base to a start, and the chokepoint of the base's region that the
// path leaves by (-1 when both share the region or no path joins them).
std::pair<double, int> pathToStart(const EntranceInput& in, int base, int start,
                                   const std::vector<double>& fromStart)
{
    const int region = in.baseRegions[std::size_t(base)];
    if (region == in.baseRegions[std::size_t(start)])
        return {in.basePositions[std::size_t(base)].getDistance(in.basePositions[std::size_t(start)]), -1};
    std::pair<double, int> best{Unreached, -1};
    for (int c : in.regionChokes[std::size_t(region)])
    {
        const double d = in.basePositions[std::size_t(base)].getDistance(in.chokeCentres[std::size_t(c)]) +
                         fromStart[std::size_t(c)];
        if (d < best.first) best = {d, c};
    }
    return best;
}
}

std::vector<int> findEntrances(const EntranceInput& in)
{
    std::vector<std::vector<double>> fromStart;
    for (int s : in.startBases)
        fromStart.push_back(in.baseRegions[std::size_t(s)] < 0 ? std::vector<double>(in.chokeCentres.size(), Unreached)
                                                                : chokeDistances(in, s));

    std::vector<int> entrances(in.basePositions.size(), -1);
    for (std::size_t b = 0; b < in.basePositions.size(); ++b)
    {
        const int region = in.baseRegions[b];
        if (region < 0 || in.regionChokes[std::size_t(region)].empty()) continue;
        // The base's own start is the nearest on foot; the entrance leads towards the next one.
        std::vector<std::pair<double, int>> paths;
        for (std::size_t s = 0; s < in.startBases.size(); ++s)
            paths.push_back(in.baseRegions[std::size_t(in.startBases[s])] < 0
                                ? std::pair{Unreached, -1}
                                : pathToStart(in, int(b), in.startBases[s], fromStart[s]));
        std::size_t own = paths.size(), other = paths.size();
        for (std::size_t s = 0; s < paths.size(); ++s)
            if (paths[s].first < Unreached && (own == paths.size() || paths[s].first < paths[own].first)) own = s;
        for (std::size_t s = 0; s < paths.size(); ++s)
            if (s != own && paths[s].first < Unreached && (other == paths.size() || paths[s].first < paths[other].first))
                other = s;
        if (other < paths.size())
            entrances[b] = paths[other].second;
        else if (in.regionChokes[std::size_t(region)].size() == 1)
            entrances[b] = in.regionChokes[std::size_t(region)].front();
    }
    return entrances;
}
}
