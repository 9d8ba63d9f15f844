/*
 * Keeps one unit's part in a fight: what it deals and takes, where it is, and when it may next
 * move or attack. The constructor works out the combat figures once from type and side, so that
 * receiveHit needs no host calls. Each start method records the chosen move and its time and sets
 * the next times; the following startAttack reads that record to pick its timing, and
 * positionDuringMove uses the same times to place a unit between two points.
 */
#include "Unit.h"

#include "FatalError.h"
#include "Tables.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Clashmere
{
using namespace BWAPI;

namespace
{
// The weapon that sets a unit's range and attack rate: its ground weapon, or its air weapon
// when it has no ground weapon (the Missile Turret), so that an air-only defence has a real
// range and does not fire again in the frame it fired.
WeaponType mainWeapon(UnitType type)
{
    return type.groundWeapon() != WeaponTypes::None ? type.groundWeapon() : type.airWeapon();
}

bool hitsTwice(UnitType type) { return type == UnitTypes::Protoss_Zealot || type == UnitTypes::Terran_Firebat; }

// The first rule of the supported-type test that the type breaks, or null. `withName` tells
// whether the message ends with the type's name.
const char* unsupportedReason(UnitType type, bool& withName)
{
    // Cleared again only for None and Unknown, whose message stands without a name.
    withName = true;
    if (type == UnitTypes::None || type == UnitTypes::Unknown)
    {
        withName = false;
        return "Unknown unit type in experiment file, not supported";
    }
    if (type == UnitTypes::Protoss_Corsair || type == UnitTypes::Zerg_Devourer || type == UnitTypes::Zerg_Scourge ||
        type == UnitTypes::Terran_Valkyrie)
        return "Units with just air weapons currently not supported correctly: ";
    // The three buildings named here go on to the later tests; all others stop, including the
    // Spore Colony, although it has a timing row.
    if (type.isBuilding() && type != UnitTypes::Protoss_Photon_Cannon && type != UnitTypes::Zerg_Sunken_Colony &&
        type != UnitTypes::Terran_Missile_Turret)
        return "Non-attacking buildings not currently supported: ";
    if (type.isSpellcaster()) return "Spell casting units not currently supported: ";
    if (type == UnitTypes::Terran_Vulture_Spider_Mine || type == UnitTypes::Protoss_Carrier ||
        type == UnitTypes::Protoss_Interceptor || type == UnitTypes::Protoss_Reaver ||
        type == UnitTypes::Protoss_Scarab || type == UnitTypes::Zerg_Broodling)
        return "Units which have unit projectiles not supported: ";
    return nullptr;
}
}

// Range and upgrades are read for the given side and then kept, so a later change of level would
// not reach this unit. Start and cached position equal the given position until the first move.
Unit::Unit(UnitType type, Position position, std::uint8_t id, std::uint8_t player, std::int16_t hp,
           std::int16_t energy, int nextMoveTime, int nextAttackTime)
    : _type(type),
      _range(weaponRange(mainWeapon(type), player) + 32),
      _position(position),
      _id(id),
      _player(player),
      _hp(hp),
      _energy(energy),
      _nextMoveTime(nextMoveTime),
      _nextAttackTime(nextAttackTime),
      _previousPosition(position),
      _cachePosition(position)
{
    requireSupportedType(type);

    // Shields and hit points form one pool: a Zealot's 100 and 60 make 160.
    _maxHp = std::int16_t(type.maxHitPoints() + type.maxShields());
    _armour = std::int16_t(type.armor() + upgradeLevel(player, type.armorUpgrade()) + armourBonus(type, player));
    // Index 0 is for ground targets and 1 for air; receiveHit picks the entry by the target's
    // _flyer.
    for (const bool air : {false, true})
    {
        const WeaponType weapon = air ? type.airWeapon() : type.groundWeapon();
        _hitDamage[air] = std::int16_t(weapon.damageAmount() + upgradeLevel(player, weapon.upgradeType()) * weapon.damageBonus());
        _hitDamageType[air] = weapon.damageType();
    }
    _size = type.size();
    _flyer = type.isFlyer();
    _hitsTwice = hitsTwice(type);
    _canMove = type.canMove();
    // A type without a timing row, or a weapon without a cooldown, must still leave the unit busy
    // for at least one frame: a unit that could act twice in one frame stops the fight.
    _cooldown = std::int16_t(std::max(mainWeapon(type).damageCooldown(), 1));
    const auto [first, repeat] = attackFrames(type);
    // The added 2 already keeps this above zero, while a repeat of 0 has to be raised to 1.
    _firstBusy = std::int16_t(first + 2);
    _repeatBusy = std::int16_t(std::max(repeat, 1));
}

bool Unit::isSupportedType(UnitType type)
{
    bool withName = false;
    return unsupportedReason(type, withName) == nullptr;
}

void Unit::requireSupportedType(UnitType type)
{
    bool withName = false;
    if (const char* reason = unsupportedReason(type, withName))
        fatalError(withName ? reason + type.getName() : std::string(reason));
}

// The start time is answered directly, and the last other time asked for is cached. The cache is
// keyed by time alone, so it relies on time moving forward from move to move.
Position Unit::positionDuringMove(int time) const
{
    if (time == _previousMoveTime) return _previousPosition;
    if (time != _cacheTime)
    {
        _cachePosition = travelledTo(time);
        _cacheTime = time;
    }
    return _cachePosition;
}

// Moves in a straight line at even speed, cut to whole pixels. From x 100 to 116 over frames 10 to
// 14, frame 11 gives a share of 0.25 and x 104. The move must last at least one frame, which
// startMove ensures.
Position Unit::travelledTo(int time) const
{
    const float f = float(time - _previousMoveTime) / float(_nextMoveTime - _previousMoveTime);
    const Position delta = _position - _previousPosition;
    return _previousPosition + Position(int(f * float(delta.x)), int(f * float(delta.y)));
}

// The order matters: armour comes off before the multiplier, and the minimum of 2 applies before
// doubling. Damage 20 against armour 1 at 0.5 gives 9.5, cut to 9; a unit that hits twice deals at
// least 4. Hit points may end below zero.
void Unit::receiveHit(const Unit& attacker)
{
    const int beforeArmour = attacker._hitDamage[_flyer];
    const float multiplier = damageMultiplier(attacker._hitDamageType[_flyer], _size);
    int damage = int(float(beforeArmour - _armour) * multiplier);
    damage = std::max(damage, 2);
    if (attacker._hitsTwice) damage *= 2;
    _hp = std::int16_t(std::min(_hp - damage, int(_maxHp)));
}

void Unit::startAttack(const UnitMove& move, int time)
{
    // Read before _previousMove is overwritten below. After an ATTACK or RELOAD the shorter repeat
    // timing applies: a Dragoon attacking at 100 is busy until 103, but until 109 after a MOVE,
    // which also delays its next attack by 4 frames.
    const int previous = _previousMove.kind();
    if (previous == ActionKinds::ATTACK || previous == ActionKinds::RELOAD)
    {
        _nextMoveTime = time + _repeatBusy;
        _nextAttackTime = time + _cooldown;
    }
    else
    {
        _nextMoveTime = time + _firstBusy;
        _nextAttackTime = time + _cooldown + (previous == ActionKinds::MOVE ? 4 : 0);
    }
    // Without the ability to move, the unit's next action waits for the weapon.
    if (!_canMove) _nextMoveTime = _nextAttackTime;

    _previousMove = move;
    _previousMoveTime = time;
}

void Unit::startMove(const UnitMove& move, int time)
{
    // Saved before _position becomes the destination, as travelledTo needs both ends.
    _previousPosition = _position;

    const int dx = move.x() - _position.x;
    const int dy = move.y() - _position.y;
    const int distance = dx == 0   ? std::abs(dy)
                         : dy == 0 ? std::abs(dx)
                                   : int(std::sqrt(float(dx * dx + dy * dy)));
    // Needs a top speed above 0. At speed 5, 16 pixels take 3.2 frames, cut to 3; the minimum of 1
    // makes time advance and keeps travelledTo from dividing by zero.
    const int moveTime = std::max(int(double(distance) / typeFigures(_type).topSpeed), 1);

    _nextMoveTime = time + moveTime;
    // The weapon cannot fire in mid-step: ready at 105 with the step ending at 110 becomes 110.
    _nextAttackTime = std::max(_nextAttackTime, _nextMoveTime);
    _position = Position(move.x(), move.y());
    _previousMove = move;
    _previousMoveTime = time;
}

void Unit::startReload(const UnitMove& move, int time)
{
    // The weapon must still be cooling down, or the unit would be free again in the same frame.
    _nextMoveTime = _nextAttackTime;
    _previousMove = move;
    _previousMoveTime = time;
}

void Unit::startPass(const UnitMove& move, int time)
{
    _nextMoveTime = time + 20;
    _nextAttackTime = time + 20;
    _previousMove = move;
    _previousMoveTime = time;
}

float damagePerFrame(UnitType type)
{
    const WeaponType weapon = type.groundWeapon();
    const int damage = weapon.damageAmount() * (type == UnitTypes::Protoss_Zealot ? 2 : 1);
    // The added 1 avoids dividing by a zero cooldown: damage 20 with cooldown 30 gives about 0.65.
    // The floor of 0.1 keeps types without a ground weapon above the players' starting score of 0,
    // so they can still be chosen as targets.
    const float perFrame = float(damage) / float(weapon.damageCooldown() + 1);
    return perFrame <= 0.1f ? 0.1f : perFrame;
}
}
