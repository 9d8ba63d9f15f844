/*
 * Fixed tables that give the two waits between the start of an attack and its damage.
 * Combat::fire() counts delay() down to the release, and Combat::release() adds flightFrames() to
 * the current frame to set the landing.
 */
#include "AttackTiming.h"

namespace Arena::AttackTiming
{
using namespace BWAPI;

int delay(UnitType attacker)
{
    using namespace UnitTypes::Enum;
    switch (attacker)
    {
    case Protoss_Dragoon: return 7;
    case Protoss_Zealot:
    case Protoss_Dark_Templar: return 4;
    case Terran_Ghost:
    case Zerg_Hydralisk:
    case Zerg_Ultralisk: return 3;
    case Terran_SCV:
    case Terran_Marine:
    case Terran_Firebat:
    case Terran_Battlecruiser:
    case Zerg_Drone:
    case Zerg_Zergling:
    case Zerg_Lurker:
    case Zerg_Broodling:
    case Zerg_Sunken_Colony:
    case Protoss_Probe:
    case Protoss_Archon:
    case Protoss_Reaver: return 2;
    case Terran_Vulture:
    case Terran_Goliath:
    case Terran_Siege_Tank_Tank_Mode:
    case Terran_Siege_Tank_Siege_Mode: return 1;
    default: return 0;   // flyers, cannons, turrets, spores and suicide attackers fire at once
    }
}

// A result of 0 marks a weapon without flight, and flightFrames() tests for it before dividing.
int flightSpeed(WeaponType weapon)
{
    using namespace WeaponTypes::Enum;
    switch (weapon)
    {
    // The type's speed is a fraction in BWAPI, so the cast drops anything below a whole pixel.
    case Scarab: return int(UnitTypes::Protoss_Scarab.topSpeed());
    case Fragmentation_Grenade:
    case Hellfire_Missile_Pack:
    case Gemini_Missiles:
    case Longbolt_Missile:
    case Needle_Spines:
    case Anti_Matter_Missiles:
    case STS_Photon_Cannon:
    case STA_Photon_Cannon: return 12;
    case Phase_Disruptor:
    case Phase_Disruptor_Cannon:
    case Halo_Rockets:
    case Seeker_Spores: return 10;
    case Glave_Wurm: return 8;
    case Acid_Spore:
    case Corrosive_Acid: return 6;
    default: return 0;
    }
}

int flightFrames(WeaponType weapon, int distance)
{
    const int speed = flightSpeed(weapon);
    // Rounds up to whole frames: 100 pixels at speed 12 give (100 + 11) / 12 = 9.
    return speed > 0 && distance > 0 ? (distance + speed - 1) / speed : 0;
}

bool isMelee(WeaponType weapon) { return weapon.maxRange() <= 32; }
}
