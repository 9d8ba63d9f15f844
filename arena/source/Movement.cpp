#include "Movement.h"
#include "Pathing.h"
#include "World.h"
#include <cmath>

namespace Arena
{
using namespace BWAPI;

Movement::Movement(World& world, Pathing& pathing) : _world(world), _pathing(pathing) {}

void Movement::walkTo(ArenaUnit& unit, Position point) { walkToBox(unit, point, point.x, point.y, point.x, point.y); }

void Movement::walkTo(ArenaUnit& unit, const ArenaUnit& target)
{
    const UnitType t = unit.state().type;
    walkToBox(unit, target.state().position, target.boxLeft() - t.dimensionRight() - 1,
              target.boxTop() - t.dimensionDown() - 1, target.boxRight() + t.dimensionLeft() + 1,
              target.boxBottom() + t.dimensionUp() + 1);
}

void Movement::walkToBox(ArenaUnit& unit, Position aim, int left, int top, int right, int bottom)
{
    UnitState& s = unit.state();
    s.goalLeft = left;
    s.goalTop = top;
    s.goalRight = right;
    s.goalBottom = bottom;
    s.targetPosition = aim;
    s.pathStep = 0;
    s.stuck = false;
    if (unit.trueFlying())
    {
        s.path.assign(1, aim);
        s.goalReachable = true;
    }
    else
        s.goalReachable = _pathing.findPath(s.position, aim, left / 32, top / 32, right / 32, bottom / 32, s.path);
    s.moving = !arrived(unit);
}

bool Movement::arrived(const ArenaUnit& unit)
{
    const UnitState& s = unit.state();
    return s.position.x >= s.goalLeft && s.position.x <= s.goalRight && s.position.y >= s.goalTop &&
           s.position.y <= s.goalBottom;
}

bool Movement::touches(const ArenaUnit& unit, const ArenaUnit& target, int reach)
{
    return unit.boxLeft() <= target.boxRight() + reach && unit.boxRight() >= target.boxLeft() - reach &&
           unit.boxTop() <= target.boxBottom() + reach && unit.boxBottom() >= target.boxTop() - reach;
}

double Movement::speed(const ArenaUnit& unit) const
{
    using namespace UnitTypes::Enum;
    const UnitState& s = unit.state();
    auto has = [&](UpgradeType u) { return s.owner < 2 && _world.player(s.owner).upgradeLevel[std::size_t(u.getID())] > 0; };
    double factor = 1;
    switch (s.type)
    {
    case Zerg_Zergling: factor = has(UpgradeTypes::Metabolic_Boost) ? 1.5 : 1; break;
    case Zerg_Hydralisk: factor = has(UpgradeTypes::Muscular_Augments) ? 1.5 : 1; break;
    case Zerg_Overlord: factor = has(UpgradeTypes::Pneumatized_Carapace) ? 4 : 1; break;
    case Zerg_Ultralisk: factor = has(UpgradeTypes::Anabolic_Synthesis) ? 1.25 : 1; break;
    case Terran_Vulture: factor = has(UpgradeTypes::Ion_Thrusters) ? 1.5 : 1; break;
    case Protoss_Zealot: factor = has(UpgradeTypes::Leg_Enhancements) ? 1.5 : 1; break;
    case Protoss_Shuttle: factor = has(UpgradeTypes::Gravitic_Drive) ? 1.5 : 1; break;
    case Protoss_Observer: factor = has(UpgradeTypes::Gravitic_Boosters) ? 1.5 : 1; break;
    case Protoss_Scout: factor = has(UpgradeTypes::Gravitic_Thrusters) ? 4.0 / 3 : 1; break;
    default: break;
    }
    if (s.stimTimer > 0) factor *= 1.5;
    return s.type.topSpeed() * factor;
}

void Movement::stop(ArenaUnit& unit)
{
    UnitState& s = unit.state();
    s.moving = false;
    s.velocityX = s.velocityY = 0;
    s.path.clear();
    s.pathStep = 0;
}

bool Movement::advance(ArenaUnit& unit)
{
    UnitState& s = unit.state();
    if (arrived(unit))
    {
        stop(unit);
        return true;
    }
    double budget = speed(unit);
    const double startX = s.exactX, startY = s.exactY;
    while (budget > 0 && s.pathStep < s.path.size())
    {
        const Position next = s.path[s.pathStep];
        const double dx = next.x - s.exactX, dy = next.y - s.exactY;
        const double d = std::sqrt(dx * dx + dy * dy);
        if (d <= budget)
        {
            s.exactX = next.x;
            s.exactY = next.y;
            budget -= d;
            ++s.pathStep;
        }
        else
        {
            s.exactX += dx / d * budget;
            s.exactY += dy / d * budget;
            budget = 0;
        }
        // Stop at the edge of the goal box rather than walking on into it.
        const int x = int(std::lround(s.exactX)), y = int(std::lround(s.exactY));
        if (x >= s.goalLeft && x <= s.goalRight && y >= s.goalTop && y <= s.goalBottom) break;
    }
    const double ex = s.exactX, ey = s.exactY;
    _world.moveUnit(unit, {int(std::lround(ex)), int(std::lround(ey))});
    s.exactX = ex;   // moveUnit rounds; keep the fraction
    s.exactY = ey;
    s.velocityX = ex - startX;
    s.velocityY = ey - startY;
    if (s.velocityX != 0 || s.velocityY != 0) s.angle = std::atan2(s.velocityY, s.velocityX);
    if (arrived(unit))
    {
        stop(unit);
        return true;
    }
    if (s.pathStep >= s.path.size())
    {
        stop(unit);
        s.stuck = true;
        return true;
    }
    return false;
}
}
