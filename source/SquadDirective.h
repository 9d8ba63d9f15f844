#pragma once
// The order of a squad: what to do (the directive type), where (a position and a radius within
// which enemies are engaged) and a short status text for the debug drawings. A plain value, copied
// into the squad and into each of its micro managers.
#include <BWAPI/Position.h>

#include <string>

// The kinds of order. What each makes a squad do is described with Squad::update.
enum class SquadDirectiveType
{
    None = 0,
    Idle = 1,
    Attack = 2,
    Defend = 3,
    Hold = 4,
    Load = 5,
    Drop = 6,
    Survey = 7,
};

class SquadDirective
{
public:
    // Type None, radius 0, position (0, 0), no status.
    SquadDirective() = default;
    SquadDirective(SquadDirectiveType type, BWAPI::Position position, int radius, std::string status);

    SquadDirectiveType getType() const { return static_cast<SquadDirectiveType>(_type); }
    int getRadius() const { return _radius; }
    BWAPI::Position getPosition() const { return _position; }
    const std::string& getStatus() const { return _status; }

    // The letter the squad table shows: '-', 'I', 'a', 'd', 'H', 'L', 'D', 'S'; '?' for a type
    // outside the table.
    char getLetter() const;
    // Attack, Defend, Hold and Drop: the orders under which the micro managers fight.
    bool isFightingOrder() const;

private:
    int _type = int(SquadDirectiveType::None);
    int _radius = 0;
    BWAPI::Position _position{0, 0};
    std::string _status;
};
