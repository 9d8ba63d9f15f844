/*
 * Builds the order value and answers two questions about its type: its letter in the squad table
 * and whether it is a fighting order.
 */
#include "SquadDirective.h"

#include <utility>

SquadDirective::SquadDirective(SquadDirectiveType type, BWAPI::Position position, int radius, std::string status)
    : _type(int(type)), _radius(radius), _position(position), _status(std::move(status))
{
}

char SquadDirective::getLetter() const
{
    // Indexed by the enum's numbers, so it must keep their order.
    static constexpr char letters[] = {'-', 'I', 'a', 'd', 'H', 'L', 'D', 'S'};
    return _type >= 0 && _type < int(sizeof letters) ? letters[_type] : '?';
}

bool SquadDirective::isFightingOrder() const
{
    const SquadDirectiveType type = getType();
    return type == SquadDirectiveType::Attack || type == SquadDirectiveType::Defend ||
           type == SquadDirectiveType::Hold || type == SquadDirectiveType::Drop;
}
