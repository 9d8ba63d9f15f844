#pragma once
// What units do besides walking, working and fighting: siege and unsiege (the tank takes its siege
// type when it starts to siege and its tank type when it has unsieged; nothing commands it
// between), burrow and unburrow, cloaking and permanent cloak, stim packs (hit points for speed and
// quicker attacks), the scanner sweep (a detector of the side over the spot for a while), medics
// healing (walking up to the unit; they look for the wounded themselves when idle or on an
// attack-move), SCVs repairing (for a third of the unit's price over a full repair), energy
// regeneration and the timed life of spell units. No other spell is carried out: the host refuses
// the commands to use one (simulates).
#include "ArenaUnit.h"

namespace Arena
{
class Movement;
class World;

class Abilities
{
public:
    static constexpr int SiegeFrames = 48;
    static constexpr int UnsiegeFrames = 48;
    static constexpr int BurrowFrames = 12;
    static constexpr int UnburrowFrames = 12;
    static constexpr int StimFrames = 240;
    static constexpr int StimHitPoints = 10;
    static constexpr int ScanFrames = 262;
    static constexpr int EnergyPerFrame = 8;       // of 256: about one point every 32 frames
    static constexpr int CloakDrainPerFrame = 13;  // of 256, while cloaked by a spell
    static constexpr int HealPerFrame = 200;       // hit points of 256
    static constexpr int HealEnergyPerFrame = 100; // energy of 256
    static constexpr int HealReach = 30;
    static constexpr int LookFrames = 8;           // how often an idle medic looks for the wounded

    Abilities(World& world, Movement& movement);

    // Every frame, every unit: energy, the stim timer, cloak, timed life.
    void tick(ArenaUnit& unit);
    // One frame of an ability's order; false when the unit's order is none of them.
    bool advance(ArenaUnit& unit);

    void siege(ArenaUnit& tank);
    void unsiege(ArenaUnit& tank);
    void burrow(ArenaUnit& unit);
    void unburrow(ArenaUnit& unit);
    void cloak(ArenaUnit& unit);
    void decloak(ArenaUnit& unit);
    void stim(ArenaUnit& unit);
    void scan(ArenaUnit& comsat, BWAPI::Position position);
    void heal(ArenaUnit& medic, ArenaUnit& target);
    void repair(ArenaUnit& scv, ArenaUnit& target);

    static void spendEnergy(UnitState& s, int amount256);
    // The techs the arena carries out: stim packs, siege mode, burrowing, both cloaks, the scanner
    // sweep, healing and the two archon merges. A command to use any other is refused.
    static bool simulates(BWAPI::TechType tech);

private:
    bool healable(const ArenaUnit& medic, const ArenaUnit* target) const;
    ArenaUnit* wounded(const ArenaUnit& medic) const;
    // One frame of healing the target; false when it is done or cannot go on.
    bool healStep(ArenaUnit& medic);
    bool medic(ArenaUnit& unit);
    bool repairStep(ArenaUnit& scv);
    // Walks to touch the target, looking where it went every few frames; true once touching.
    bool approach(ArenaUnit& unit, ArenaUnit& target, int reach);

    World& _world;
    Movement& _movement;
};
}
