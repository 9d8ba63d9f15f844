#pragma once
// Fighting: targets, chasing, weapons and deaths. A unit with a weapon that reaches its target
// (ground or air, between the weapon's minimum and maximum range, edge to edge) stops and fires
// whenever its cooldown has run out; otherwise it walks towards the target, if it can move. A
// given target (Attack_Unit) is chased for as long as the side can see it. Units look for targets
// themselves every few frames: on an attack-move or a patrol within their sight, standing idle
// within their seek range (workers do not), holding position, sieged, burrowed (lurkers), as static
// defence and inside a bunker within their range; they prefer units that can fight back, then the
// nearest, and only an attack-move or a patrol takes on buildings that cannot fight. A unit hit
// while idle turns on its attacker when it can hit it.
// An attack commits the unit: it releases its weapon after its type's attack delay and does
// nothing else until then; the damage lands on release or, for a projectile, when it arrives
// (AttackTiming.h), also when the attacker has died meanwhile. A ranged attack from a ground unit
// onto a ground target on a higher level misses 136 times in 256, drawn from the world's generator
// at release; a miss does no damage. Damage follows the game's rules (Damage.h); splash weapons hurt
// what stands around the target (radial splash own units too); a Mutalisk's glaive bounces twice;
// a Lurker's spines hit along their line. A Reaver fires its scarabs, a Carrier sends its
// interceptors (they hit for it; they are not units on the map). A unit out of hit points dies;
// its killer's counts and scores go up. Shields and Zerg hit points regenerate and Terran
// buildings in the red burn down (Damage.h).
#include "ArenaUnit.h"
#include <BWAPI/WeaponType.h>
#include <vector>

namespace Arena
{
class Movement;
class World;

class Combat
{
public:
    static constexpr int AcquireFrames = 8;           // how often a unit looks for a target
    static constexpr int ChaseFrames = 8;             // how often a chaser looks where its target went
    static constexpr int AttackAnimationFrames = 3;   // isAttackFrame from the attack's start
    static constexpr int ReaverCooldown = 60;
    static constexpr int CarrierCooldown = 30;
    static constexpr int LaunchRange = 256;           // Reaver and Carrier
    static constexpr int BunkerRangeBonus = 32;
    static constexpr int UphillMissChance = 136;     // of 256

    Combat(World& world, Movement& movement);

    // Every frame, every unit: cooldowns, the attack flags, the release of a started attack,
    // regeneration and burning (the unit may die of it).
    void tick(ArenaUnit& unit);
    // Once a frame, after the units: the projectiles that arrive now hit.
    void landShots();
    // Whether the unit has started an attack it has not released yet (it takes no order then).
    static bool committed(const ArenaUnit& unit) { return unit.state().releaseTimer > 0; }
    int shotsInFlight() const { return int(_shots.size()); }
    // One frame of a fighting order (attack, attack-move, patrol, idle guard, hold position,
    // static defence, a unit in a bunker); false when the unit's order is none of them.
    bool advance(ArenaUnit& unit);
    void attack(ArenaUnit& unit, ArenaUnit& target);
    void attackMove(ArenaUnit& unit, BWAPI::Position position);
    void patrol(ArenaUnit& unit, BWAPI::Position position);
    // A unit out of hit points dies; the killer's side is `killer` (-1 for none).
    void kill(ArenaUnit& victim, ArenaUnit* killer);

    // The weapon the unit would use on the target (None when it has none for it), and its reach.
    static BWAPI::WeaponType weaponAgainst(const UnitState& attacker, const ArenaUnit& target);
    static int maxRange(const World& world, const UnitState& attacker, BWAPI::WeaponType weapon);
    // Whether the target may be attacked by the side at all: alive, on the map, seen and, when
    // cloaked or burrowed, detected.
    static bool targetable(const World& world, const ArenaUnit& target, int side);
    // The edge-to-edge distance (the host's approximation) from the unit (from its bunker when it
    // is in one) to the target.
    static int distance(const ArenaUnit& unit, const ArenaUnit& target);
    static bool inRange(const World& world, const ArenaUnit& unit, const ArenaUnit& target);

private:
    // A released attack on its way to the target.
    struct Shot
    {
        ArenaUnit* attacker;
        ArenaUnit* target;
        BWAPI::WeaponType weapon;
        int hits;
        bool missed;
        int landFrame;
    };
    enum class Stance { Chase, Guard, Hold };
    Stance stanceOf(const ArenaUnit& unit) const;
    bool canFight(ArenaUnit& unit) const;
    // The best target within `radius` pixels, or null; standing units leave harmless buildings.
    ArenaUnit* acquire(ArenaUnit& unit, int radius, bool harmlessBuildings = true);
    // One frame against the current target; false when the target is lost.
    bool engage(ArenaUnit& unit, Stance stance);
    void resume(ArenaUnit& unit);
    // Walks on to the attack-move's or patrol's point. A point no ground path reaches is searched
    // for once: from then on the walk heads for the nearest reachable point that search found.
    void walkOn(ArenaUnit& unit);
    // Starts an attack: the cooldown and the animation begin, the weapon is released after the delay.
    void fire(ArenaUnit& unit, ArenaUnit& target, BWAPI::WeaponType weapon);
    void release(ArenaUnit& unit);
    void land(const Shot& shot);
    // Whether a shot of the weapon from `from` onto the target is fired up to a higher level.
    bool uphill(const ArenaUnit& from, const ArenaUnit& target, BWAPI::WeaponType weapon) const;
    void strike(ArenaUnit& attacker, ArenaUnit& victim, BWAPI::WeaponType weapon, int hits, int percent);
    void splash(ArenaUnit& attacker, ArenaUnit& target, BWAPI::WeaponType weapon, int hits);
    void bounce(ArenaUnit& attacker, ArenaUnit& target, BWAPI::WeaponType weapon);
    void line(ArenaUnit& attacker, ArenaUnit& target, BWAPI::WeaponType weapon);
    void retaliate(ArenaUnit& victim, ArenaUnit& attacker);

    World& _world;
    Movement& _movement;
    std::vector<ArenaUnit*> _found;   // scratch for splash, kept between frames
    std::vector<Shot> _shots;         // in the order they were released
};
}
