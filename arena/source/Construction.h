#pragma once
// Buildings going up, per race. The worker walks to the site (PlaceBuilding, or DroneStartBuild
// for a drone) and, touching it, starts the building if the site is still free and the side still
// has the price, which is paid then. A Terran SCV stays and builds (ConstructingBuilding; the
// building's build unit) until the building is done; without it the building halts until an SCV
// resumes it. A Protoss probe is free once the warp-in starts (CreateProtossBuilding for that one
// frame). A Zerg drone becomes the building (same handle, morphing). A refinery turns its geyser's
// handle into the side's building; a drone that makes an Extractor is used up. Hit points rise as
// the building grows; a morphing building (Lair, Hive, Greater Spire, Sunken and Spore Colony)
// grows from the hit points it had. Cancelling gives three quarters of the price back.
#include "ArenaUnit.h"

namespace Arena
{
class Movement;
class World;

class Construction
{
public:
    Construction(World& world, Movement& movement);

    void build(ArenaUnit& worker, BWAPI::UnitType type, BWAPI::TilePosition tile);
    // An SCV walks to an unfinished Terran building that has no SCV and goes on building it.
    void resume(ArenaUnit& scv, ArenaUnit& building);
    void halt(ArenaUnit& scv);
    void cancel(ArenaUnit& building);
    // One frame of a worker's construction order; false when the order is not one of them.
    bool advance(ArenaUnit& worker);
    // One frame of an unfinished building.
    void advanceBuilding(ArenaUnit& building);
    // The worker takes another order: it leaves its site or its building.
    void release(ArenaUnit& worker);
    void unitLeaving(ArenaUnit& unit);

private:
    void start(ArenaUnit& worker);
    void finish(ArenaUnit& building);
    void becomeIdle(ArenaUnit& worker);
    ArenaUnit* geyserAt(BWAPI::TilePosition tile) const;

    World& _world;
    Movement& _movement;
};
}
