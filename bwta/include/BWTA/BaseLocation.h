#pragma once
// A base location: a cluster of resources (mineral fields and geysers that belong together, on one
// ground level and reached from one another on foot) and the depot site that serves them: the 4 x 3
// tiles on their ground level, reached from them on foot, on which the game lets a resource depot
// stand (its footprint keeps 3 tiles away from every mineral field and geyser) with the shortest
// mining trips.
// A start location is the base location at a player's start tile; its tile is that start tile.
//
// Invariants: the static resources, the tile, the region and the flags never change after the
// analysis; minerals(), gas() and getMinerals() follow the host's amounts. A handle is
// owned by the analysis, valid until the next BWTA::analyze (for the whole game).
#include <BWAPI/Position.h>
#include <BWAPI/Unitset.h>
#include <vector>

namespace BWTA
{
class Chokepoint;
class Region;

class BaseLocation
{
public:
    // The centre of the depot site, in pixels.
    BWAPI::Position getPosition() const { return position; }
    // The top-left tile of the depot site.
    BWAPI::TilePosition getTilePosition() const { return tile; }
    // The region the depot site stands in.
    Region* getRegion() const { return region; }

    // The minerals left in the base's fields: each field's amount as the host reports it while
    // the field is accessible (exists), else the amount last read so, at first the amount at game
    // start. A field never read (out of sight, or no host handle) counts its starting amount.
    int minerals() const;
    // The gas left in the base's geysers, counted the same way.
    int gas() const;
    // The base's mineral fields that exist now (in sight, or every one with complete map
    // information) and still hold minerals; mined-out fields drop out.
    BWAPI::Unitset getMinerals() const;
    // The base's mineral fields as at game start.
    const BWAPI::Unitset& getStaticMinerals() const { return staticMinerals; }
    // The base's geysers (the same handle carries a refinery built on it).
    const BWAPI::Unitset& getGeysers() const { return geysers; }

    // Straight-line distance between the two depot centres, in pixels.
    double getAirDistance(const BaseLocation* other) const;
    // No ground path joins this base to any start location.
    bool isIsland() const { return island; }
    // The base has mineral fields but no geyser.
    bool isMineralOnly() const { return mineralOnly; }
    bool isStartLocation() const { return startLocation; }
    // The chokepoint through which the ground path from this base to the nearest other player's
    // start location leaves its region (a main's ramp, a natural's way out); the start nearest to
    // the base is its own player's. Null where that is not clear: a region without chokepoints, or
    // no other start to walk to and more than one chokepoint.
    Chokepoint* getEntrance() const { return entrance; }

    // ---- Filled by the analysis only ----
private:
    friend class TerrainAnalysis;
    struct Deposit
    {
        BWAPI::Unit unit = nullptr;   // null when the terrain came without host handles
        mutable int lastAmount = 0;   // the amount at game start, then the last one read
    };
    static int amountLeft(const std::vector<Deposit>& deposits);

    BWAPI::TilePosition tile;
    BWAPI::Position position;
    Region* region = nullptr;
    Chokepoint* entrance = nullptr;
    std::vector<Deposit> mineralDeposits;
    std::vector<Deposit> gasDeposits;
    BWAPI::Unitset staticMinerals;
    BWAPI::Unitset geysers;
    bool island = false;
    bool mineralOnly = false;
    bool startLocation = false;
};
}
