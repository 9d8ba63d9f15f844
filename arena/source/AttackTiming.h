#pragma once
// When an attack's damage lands. An attack starts when the unit begins its attack animation; after
// the type's attack delay the weapon is released, and from then on the unit may act again. A
// weapon that fires a projectile (the Dragoon's ball, the Hydralisk's spine, missiles, a scarab)
// hits when the projectile arrives, after its flight over the distance at its speed; every other
// weapon hits on the frame of the release. The figures are the game's (docs/host.md lists them
// with their source).
#include <BWAPI/UnitType.h>
#include <BWAPI/WeaponType.h>

namespace Arena::AttackTiming
{
// Frames from the start of the attack to the release of the weapon.
int delay(BWAPI::UnitType attacker);
// The projectile's speed in pixels per frame, 0 for a weapon that hits on release.
int flightSpeed(BWAPI::WeaponType weapon);
// Frames of flight over `distance` pixels (centre to centre); 0 for a weapon that hits on release.
int flightFrames(BWAPI::WeaponType weapon, int distance);
// Melee weapons strike from beside the target (32 pixels or less); they never miss up a cliff.
bool isMelee(BWAPI::WeaponType weapon);
}
