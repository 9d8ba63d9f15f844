#pragma once
// Making units, techs and upgrades in buildings and eggs. A producer trains its queue (at most
// five, each paid when queued and refunded when cancelled) one unit at a time: the unit exists,
// incomplete and inside the producer, from the frame its training starts, which waits for the
// supply; it steps out below the producer when done. Hatcheries, Lairs and Hives grow a larva
// every 342 frames while they have fewer than three. A larva morphs into an egg, a Hydralisk into
// a lurker egg, a Mutalisk into a cocoon: each hatches what it was given (two Zerglings or Scourge
// from one egg). Two templar merge into an Archon. Research and upgrades run in their building.
// Protoss buildings without power halt what they make.
#include "ArenaUnit.h"

namespace Arena
{
class ArenaPlayer;
class Movement;
class World;

class Production
{
public:
    static constexpr int LarvaFrames = 342;
    static constexpr int BirthFrames = 16;    // a hatched unit shows ZergBirth this long
    static constexpr int MaxQueue = 5;

    Production(World& world, Movement& movement);

    void train(ArenaUnit& producer, BWAPI::UnitType type);
    void cancelTrain(ArenaUnit& producer, int slot);   // -2 the last
    // A larva, a Hydralisk or Mutalisk, or a Hatchery, Lair, Spire or Creep Colony.
    void morph(ArenaUnit& unit, BWAPI::UnitType type);
    // An egg, cocoon or morphing building goes back to what it was.
    void cancelMorph(ArenaUnit& unit);
    void research(ArenaUnit& unit, BWAPI::TechType tech);
    void cancelResearch(ArenaUnit& unit);
    void upgrade(ArenaUnit& unit, BWAPI::UpgradeType upgrade);
    void cancelUpgrade(ArenaUnit& unit);
    void buildAddon(ArenaUnit& host, BWAPI::UnitType type);
    void cancelAddon(ArenaUnit& host);
    // Two High Templar (Archon_Warp) or Dark Templar (Dark_Archon_Meld) walk together and merge.
    void merge(ArenaUnit& templar, ArenaUnit& partner);
    void advanceMerge(ArenaUnit& templar);

    // One frame of the unit's queue, research, upgrade, larvae and egg.
    void advance(ArenaUnit& unit);
    void unitLeaving(ArenaUnit& unit);

    // Prices: paid only when the side has them.
    static bool pay(ArenaPlayer& player, int minerals, int gas);
    static void refund(ArenaPlayer& player, int minerals, int gas);
    // Whether a building that needs psi has it (cached until the structures change).
    static bool powered(const World& world, ArenaUnit& unit);
    // The hit points (and shields) a growing unit gains in the frame that brings it from `done - 1`
    // to `done` of `total` frames: from a tenth of its maximum, or from `from` hit points, to full.
    static void grow(UnitState& s, int done, int total, int fromHitPoints, int fromShields);
    // Scarabs and interceptors are made inside their Reaver or Carrier and counted there, not
    // units of their own: up to 5 (10 with Reaver_Capacity) and 4 (8 with Carrier_Capacity).
    static bool isAmmunition(BWAPI::UnitType type);
    static int ammunitionCapacity(const World& world, const UnitState& producer);

private:
    void advanceTraining(ArenaUnit& producer);
    void startTraining(ArenaUnit& producer);
    void finishTraining(ArenaUnit& producer);
    void hatch(ArenaUnit& egg);
    void spawnLarva(ArenaUnit& hatchery);
    BWAPI::Position exitPosition(const ArenaUnit& producer, BWAPI::UnitType type) const;

    World& _world;
    Movement& _movement;
};
}
