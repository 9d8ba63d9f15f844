#pragma once
// Questions about units and unit types that the whole bot asks the same way: is a unit usable this
// frame, does it fight, can one type hit another, how far an attacker reaches against a target, how
// many units of a type we have or have on the way. Free functions over the host's state and type
// data; no state of their own. Units passed in are not null unless a function says otherwise.
#include <BWAPI.h>

namespace UnitUtil
{
// Buildings that stay usable while they morph: Sunken and Spore Colony, Lair, Hive, Greater Spire.
bool IsMorphTargetBuilding(BWAPI::UnitType type);

// Exists, is completed (or morphing into a building above), has hit points, a known type and a
// position on the map. A null unit is not usable.
bool IsUsableUnit(BWAPI::Unit unit);

// A unit for the army: one that attacks, a Medic, High Templar or Observer, or a flying unit that
// carries others (transports and the Overlord). Workers, buildings and Interceptors are not. A null
// unit is reported and is not a fighting unit.
bool IsFightingUnit(BWAPI::Unit unit);

// Whether the attacker type can hit the target type at all; Bunker and Carrier hit both ground and
// air, the Reaver only ground.
bool TypeHasAttackOn(BWAPI::UnitType attacker, BWAPI::UnitType target);
// The same against any air / any ground target.
bool CanAttackAir(BWAPI::UnitType attacker);
bool CanAttackGround(BWAPI::UnitType attacker);

// The air weapon against a flyer or a lifted building, else the ground weapon.
BWAPI::WeaponType GetWeapon(BWAPI::Unit attacker, BWAPI::Unit target);

// The attacker's reach against the target in pixels, with range upgrades: ours as we have them, the
// enemy's assumed done. Reaver (against ground) and Carrier answer the number 8, which callers
// compare with pixels as it is; no weapon against the target answers 0.
int AttackRangeAgainst(BWAPI::Unit attacker, BWAPI::Unit target);

// Our units of the type, with what eggs hold (two for a two-per-egg type) and with orders for it
// that the host took but that have not yet advanced.
int CountAllOwn(BWAPI::UnitType type);

// Our completed units of exactly the type.
int CountCompletedOwn(BWAPI::UnitType type);


// The transport or bunker that the unit walks into, or was told by its own Load command to board
// while that command may still wait out the host's latency; null otherwise. Another command to
// the unit in that time would undo the boarding.
BWAPI::Unit BoardingTarget(BWAPI::Unit unit);
}
