#pragma once
// A region: a 4-connected area of walkable walk tiles that the analysis keeps apart from its
// neighbours because the ground narrows between them (the narrowing is a chokepoint), or because
// no walkable ground joins them at all. Every walkable walk tile of the map belongs to exactly one
// region, except specks of walkable ground too small to stand a building on.
//
// Invariants: the centre is a walkable point of the region (the one farthest from any wall), so it
// is always a valid position; the polygon is the region's outline. A handle is owned by the
// analysis, valid until the next BWTA::analyze (for the whole game), and never changes.
#include <BWTA/Polygon.h>
#include <set>

namespace BWTA
{
class BaseLocation;
class Chokepoint;

class Region
{
public:
    // The outer outline, for drawing.
    const Polygon& getPolygon() const { return polygon; }
    // The walkable point of the region farthest from any wall, in pixels.
    BWAPI::Position getCenter() const { return center; }
    // The chokepoints on this region's border, in the analysis's chokepoint order.
    const std::set<Chokepoint*>& getChokepoints() const { return chokepoints; }
    // The base locations whose depot stands in this region, in the analysis's base order.
    const std::set<BaseLocation*>& getBaseLocations() const { return baseLocations; }
    // Whether ground units can walk from this region to the other one.
    bool isReachable(const Region* other) const { return other && other->component == component; }

    // ---- Filled by the analysis only ----
private:
    friend class TerrainAnalysis;
    Polygon polygon;
    BWAPI::Position center;
    std::set<Chokepoint*> chokepoints;
    std::set<BaseLocation*> baseLocations;
    int component = -1;   // the walkable component; regions with the same number are connected
};
}
