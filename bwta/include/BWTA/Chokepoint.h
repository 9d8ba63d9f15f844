#pragma once
// A chokepoint: the narrow passage where two regions meet. Its centre is the walkable point of
// the passage farthest from any wall; its sides are the nearest wall points on either side of the
// centre, so the passage's width is the distance between them.
//
// Invariants: the two regions differ and both list this chokepoint; the centre lies on walkable
// ground. A handle is owned by the analysis and stays valid until the next BWTA::analyze (for
// the whole game); nothing about it changes after the analysis.
#include <BWAPI/Position.h>
#include <utility>

namespace BWTA
{
class Region;

class Chokepoint
{
public:
    // The two regions joined here, the one with the lower index first.
    const std::pair<Region*, Region*>& getRegions() const { return regions; }
    // The two wall points that bound the passage, in pixels.
    const std::pair<BWAPI::Position, BWAPI::Position>& getSides() const { return sides; }
    // The centre of the passage, in pixels.
    BWAPI::Position getCenter() const { return center; }
    // The distance between the sides, in pixels.
    double getWidth() const;

    // ---- Filled by the analysis only ----
private:
    friend class TerrainAnalysis;
    std::pair<Region*, Region*> regions{nullptr, nullptr};
    std::pair<BWAPI::Position, BWAPI::Position> sides;
    BWAPI::Position center;
};
}
