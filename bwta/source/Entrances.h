#pragma once
// The entrance of each base: the chokepoint through which the shortest ground path from the base
// to the nearest other player's start location leaves the base's region. A base's own player is
// the start nearest to it on foot (a start location's own, a natural's main's). A base that no
// other start can reach (an island, a map with one start) has an entrance only when its region has
// a single chokepoint; a region without chokepoints has none.
//
// Ground paths run from chokepoint to chokepoint: within a region a path is taken as the straight
// line between two of its points (its chokepoints' centres, a base's depot), which is close enough
// to tell which way out of a region is the shorter.
#include <BWAPI/Position.h>
#include <utility>
#include <vector>

namespace BWTA::detail
{
struct EntranceInput
{
    std::vector<BWAPI::Position> basePositions;     // per base: the depot's centre
    std::vector<int> baseRegions;                   // per base: its region, -1 for none
    std::vector<int> startBases;                    // the bases that are start locations
    std::vector<std::vector<int>> regionChokes;     // per region: its chokepoints
    std::vector<BWAPI::Position> chokeCentres;      // per chokepoint: its centre
    std::vector<std::pair<int, int>> chokeRegions;  // per chokepoint: the two regions it joins
};

// Per base: the index of its entrance chokepoint, -1 when none is clear.
std::vector<int> findEntrances(const EntranceInput& input);
}
