#pragma once
// A simulated unit: a plain, fixed-size record of type, side, hit points and the frames at which
// it may act and attack again. Positions are pixels, times game frames.
//
// While a MOVE is under way `position()` already holds its destination; `positionAt` interpolates
// between the start and the destination, and caches the last answer because the move generator
// and the players ask for the same frame many times.
#include "Tables.h"
#include "UnitMove.h"

#include <BWAPI.h>
#include <array>
#include <cstdint>

namespace Clashmere
{
class Unit
{
public:
    // The empty slot: type None, id and side 255, no hit points.
    Unit() = default;
    // Units of an unsupported type cannot be made: the constructor raises the type's fatal error.
    // `hp` is hit points plus shields. The state that takes the unit replaces its id.
    Unit(BWAPI::UnitType type, BWAPI::Position position, std::uint8_t id, std::uint8_t player, std::int16_t hp,
         std::int16_t energy, int nextMoveTime, int nextAttackTime);

    // Whether the simulator can fight with units of the type. Callers test before they make one.
    static bool isSupportedType(BWAPI::UnitType type);
    // The same test; the first failing rule raises its fatal error.
    static void requireSupportedType(BWAPI::UnitType type);

    BWAPI::UnitType type() const { return _type; }
    int range() const { return _range; }
    // Where the unit is, or where its current MOVE ends.
    BWAPI::Position position() const { return _position; }
    std::uint8_t id() const { return _id; }
    std::uint8_t player() const { return _player; }
    std::int16_t hp() const { return _hp; }
    std::int16_t energy() const { return _energy; }
    bool isAlive() const { return _hp > 0; }
    int nextMoveTime() const { return _nextMoveTime; }
    int nextAttackTime() const { return _nextAttackTime; }
    // The frame of the unit's next action of any kind.
    int firstActionTime() const { return _nextMoveTime < _nextAttackTime ? _nextMoveTime : _nextAttackTime; }
    const UnitMove& previousMove() const { return _previousMove; }
    int previousMoveTime() const { return _previousMoveTime; }

    BWAPI::Position positionAt(int time) const
    {
        return isMovingAt(time) ? positionDuringMove(time) : _position;
    }
    // Whether the unit is in the middle of a MOVE at the frame.
    bool isMovingAt(int time) const { return _previousMove.kind() == ActionKinds::MOVE && time < _nextMoveTime; }
    int distanceSquared(const Unit& other, int time) const
    {
        const BWAPI::Position d = positionAt(time) - other.positionAt(time);
        return d.x * d.x + d.y * d.y;
    }
    // Whether the unit's weapon against the target's layer does damage and the target is within
    // `range()` at that frame. The range is the same against ground and air targets.
    bool hasInRange(const Unit& target, int time) const
    {
        const TypeFigures& mine = typeFigures(_type);
        const int damage = typeFigures(target._type).flyer ? mine.airDamage : mine.groundDamage;
        return damage > 0 && _range * _range >= distanceSquared(target, time);
    }

    // The damage step: this unit is hit once by the attacker.
    void receiveHit(const Unit& attacker);
    // The attacker's timing after an ATTACK at the time.
    void startAttack(const UnitMove& move, int time);
    // Position and timing after a MOVE at the time.
    void startMove(const UnitMove& move, int time);
    // Waits until the attack is ready again.
    void startReload(const UnitMove& move, int time);
    // Idles for 20 frames.
    void startPass(const UnitMove& move, int time);

    // The acting order: live units before dead ones, then by first action time, then by id.
    bool operator<(const Unit& other) const
    {
        if (!isAlive()) return false;
        if (!other.isAlive()) return true;
        return actingKey() < other.actingKey();
    }
    // The acting order of live units as one number: first action time, then id.
    std::int64_t actingKey() const { return std::int64_t(firstActionTime()) * 256 + _id; }

private:
    friend class GameState;   // assigns the ids

    // Where the unit is at a frame before its MOVE ends.
    BWAPI::Position positionDuringMove(int time) const;
    // The same, worked out afresh: from the start of the MOVE toward its end, by the share of its
    // frames gone.
    BWAPI::Position travelledTo(int time) const;

    BWAPI::UnitType _type = BWAPI::UnitTypes::None;
    int _range = 0;
    BWAPI::Position _position;
    std::uint8_t _id = 255;
    std::uint8_t _player = 255;
    std::int16_t _hp = 0;
    std::int16_t _energy = 0;
    int _nextMoveTime = 0;
    int _nextAttackTime = 0;
    UnitMove _previousMove;
    int _previousMoveTime = 0;
    BWAPI::Position _previousPosition;
    mutable int _cacheTime = 0;
    mutable BWAPI::Position _cachePosition;

    // The figures of the unit's type and side that its actions and the hits it takes read, worked
    // out when it is made (upgrade levels never change after the tables are built).
    std::int16_t _maxHp = 0;                        // hit points plus shields
    std::int16_t _armour = 0;                       // with its upgrade and bonus
    std::array<std::int16_t, 2> _hitDamage{};       // a hit before armour, on ground and air targets
    std::array<BWAPI::DamageType, 2> _hitDamageType{};   // of those weapons
    BWAPI::UnitSizeType _size;
    bool _flyer = false;
    bool _hitsTwice = false;
    bool _canMove = false;
    std::int16_t _cooldown = 1;       // of the main weapon, at least 1
    std::int16_t _firstBusy = 2;      // frames busy after a first attack
    std::int16_t _repeatBusy = 1;     // after a repeated one, at least 1
};

// Damage per frame of the type's ground weapon (a Zealot's two blades counted), at least 0.1;
// the weight of a unit in evaluation and target choice.
float damagePerFrame(BWAPI::UnitType type);
}
