#pragma once
// Workers gathering. A miner walks to its mineral field (MoveToMinerals), waits while another
// worker mines it (WaitForMinerals, and after a while moves on to a free field close by), mines
// (MiningMinerals) and carries 8 minerals (ReturnMinerals) to the nearest completed depot of its
// side, then goes back to its field. A gas worker walks to its refinery (MoveToGas), waits while
// another is inside (WaitForGas), harvests inside (HarvestGas) and carries 8 gas (ReturnGas; 2 once
// the geyser is empty). A field with nothing left disappears; its miners move to the nearest field
// left near it. A worker's field or refinery is its order target and its target.
#include "ArenaUnit.h"

namespace Arena
{
class Movement;
class World;

class Gathering
{
public:
    // The game's times: a worker mines a field for 75 frames and stays 37 inside a refinery. The
    // rest of the trip is the walk at top speed and the turnarounds: the game's workers brake,
    // turn and accelerate at each end, which a walk at constant speed leaves out, so a worker
    // pauses instead, at the field before it starts to mine and at the depot after it hands over
    // its cargo. With the fields three tiles from the depot as on the maps, a miner brings about
    // 0.045 minerals a frame and three workers on a refinery about 0.21 gas.
    static constexpr int MiningFrames = 75;
    static constexpr int HarvestGasFrames = 37;
    static constexpr int FieldPauseFrames = 24;
    static constexpr int DepotPauseFrames = 40;
    static constexpr int SwitchAfterFrames = 8;   // a waiting miner looks for a free field then
    static constexpr int SwitchReach = 96;        // pixels between the fields' boxes
    static constexpr int NewFieldReach = 384;     // for a field that was mined out

    Gathering(World& world, Movement& movement);

    // Gather from a mineral field or an own refinery (a worker with cargo returns it first).
    void gather(ArenaUnit& worker, ArenaUnit& resource);
    void returnCargo(ArenaUnit& worker);
    // One frame of a gathering order; false when the order is not one of gathering.
    bool advance(ArenaUnit& worker);
    // The worker stops gathering (another order, or its death): it frees its field or refinery.
    void release(ArenaUnit& worker);

    static bool isGatherOrder(BWAPI::Order order);

private:
    void goTo(ArenaUnit& worker, ArenaUnit& resource);
    void startReturn(ArenaUnit& worker);
    void deliver(ArenaUnit& worker);
    void tryToStart(ArenaUnit& worker);
    void finishTrip(ArenaUnit& worker);
    void becomeIdle(ArenaUnit& worker);
    bool usable(const ArenaUnit& worker, const ArenaUnit* resource) const;
    ArenaUnit* nearestDepot(const ArenaUnit& worker) const;
    ArenaUnit* freeFieldNear(const ArenaUnit& field, int reach, const ArenaUnit* except) const;

    World& _world;
    Movement& _movement;
};
}
