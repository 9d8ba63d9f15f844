#pragma once
// One action of one simulated unit. Units and targets are named by their position in their
// side's acting order at the moment the moves were generated, not by slot or id.
#include <cstdint>

namespace Clashmere
{
namespace ActionKinds
{
enum { NONE = 0, ATTACK = 1, RELOAD = 2, MOVE = 3, PASS = 4, HEAL = 5 };
}

// "ATTACK", "RELOAD", "MOVE", "PASS", "HEAL", and "NONE" for any other value.
const char* actionKindName(int kind);

class UnitMove
{
public:
    constexpr UnitMove() = default;
    constexpr UnitMove(std::uint8_t unit, std::uint8_t player, std::uint8_t kind, std::uint8_t index, int x = 0,
                       int y = 0)
        : _unit(unit), _player(player), _kind(kind), _index(index), _x(x), _y(y)
    {
    }

    std::uint8_t unit() const { return _unit; }
    std::uint8_t player() const { return _player; }
    std::uint8_t kind() const { return _kind; }
    // ATTACK: the target's position in the enemy's acting order; MOVE: the direction index.
    std::uint8_t index() const { return _index; }
    // The destination of a MOVE.
    int x() const { return _x; }
    int y() const { return _y; }

    bool operator==(const UnitMove&) const = default;

private:
    std::uint8_t _unit = 255;
    std::uint8_t _player = 255;
    std::uint8_t _kind = ActionKinds::NONE;
    std::uint8_t _index = 255;
    int _x = 0;
    int _y = 0;
};
}
