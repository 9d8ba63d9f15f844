#include "Movement.h"
#include "Collision.h"
#include "Pathing.h"
#include "World.h"
#include <array>
#include <climits>
#include <cmath>

namespace Arena
{
using namespace BWAPI;

namespace
{
long long distance2(Position a, Position b)
{
    const long long dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

Position rounded(double x, double y) { return {int(std::lround(x)), int(std::lround(y))}; }

// The larger of the two axis gaps between the boxes (0 when they overlap).
int boxGap(const ArenaUnit& a, const ArenaUnit& b)
{
    return std::max({0, a.boxLeft() - b.boxRight(), b.boxLeft() - a.boxRight(), a.boxTop() - b.boxBottom(),
                     b.boxTop() - a.boxBottom()});
}

// The turns tried when stepping aside: 30, 60 and 90 degrees, then 120 and 150 to back away.
constexpr std::array<double, 5> TurnCos{0.8660254037844387, 0.5, 0.0, -0.5, -0.8660254037844387};
constexpr std::array<double, 5> TurnSin{0.5, 0.8660254037844387, 1.0, 0.8660254037844387, 0.5};
}

Movement::Movement(World& world, Pathing& pathing) : _world(world), _pathing(pathing) {}

void Movement::walkTo(ArenaUnit& unit, Position point) { walkToBox(unit, point, point.x, point.y, point.x, point.y); }

void Movement::walkTo(ArenaUnit& unit, const ArenaUnit& target)
{
    const UnitType t = unit.state().type;
    const int left = target.boxLeft() - t.dimensionRight() - 1, top = target.boxTop() - t.dimensionDown() - 1;
    const int right = target.boxRight() + t.dimensionLeft() + 1, bottom = target.boxBottom() + t.dimensionUp() + 1;
    Position aim = target.state().position;
    if (Collision::occupiesSpace(unit) && !target.trueFlying() && boxGap(unit, target) <= SurroundReach)
        aim = placeBeside(unit, target, left, top, right, bottom);
    walkToBox(unit, aim, left, top, right, bottom);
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
    s.blockedFrames = 0;
    s.offPath = false;
    if (unit.trueFlying())
    {
        s.path.assign(1, aim);
        s.goalReachable = true;
    }
    else
        s.goalReachable = _pathing.findPath(s.position, aim, left / 32, top / 32, right / 32, bottom / 32, s.path,
                                            clearance(unit));
    s.moving = !arrived(unit);
}

// The free place nearest to the walker on the edge of the goal box around the target, where the
// walker would touch the target without overlapping any other unit; the target's centre when
// there is none.
Position Movement::placeBeside(const ArenaUnit& unit, const ArenaUnit& target, int left, int top, int right,
                               int bottom)
{
    const UnitType type = unit.state().type;
    _near.clear();
    _world.index().visit({(left - 32) / 32, (top - 32) / 32, (right + 32) / 32, (bottom + 32) / 32}, [&](ArenaUnit* u) {
        if (u != &unit && u != &target && Collision::occupiesSpace(*u)) _near.push_back(u);
    });
    const bool structure = World::blocksGround(target);
    const TileRect footprint = target.tiles();
    const Position from = unit.state().position;
    Position best = target.state().position;
    long long bestDistance = LLONG_MAX;
    auto consider = [&](int x, int y) {
        const Position p{x, y};
        const long long d = distance2(p, from);
        if (d >= bestDistance || x < 0 || y < 0) return;
        const int tx = x / 32, ty = y / 32;
        const bool onTarget = structure && tx >= footprint.left && tx <= footprint.right && ty >= footprint.top &&
                              ty <= footprint.bottom;
        if (!onTarget && !_pathing.isPassable(tx, ty)) return;
        for (const ArenaUnit* u : _near)
            if (Collision::overlaps(type, p, *u)) return;
        best = p;
        bestDistance = d;
    };
    for (int x = left; x < right; x += 8)
    {
        consider(x, top);
        consider(x, bottom);
    }
    for (int y = top; y < bottom; y += 8)
    {
        consider(left, y);
        consider(right, y);
    }
    consider(right, bottom);
    return best;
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
    s.blockedFrames = 0;
    s.offPath = false;
}

Movement::Step Movement::follow(const UnitState& s, double budget) const
{
    Step step{s.exactX, s.exactY, s.pathStep};
    while (budget > 0 && step.pathStep < s.path.size())
    {
        const Position next = s.path[step.pathStep];
        const double dx = next.x - step.x, dy = next.y - step.y;
        const double d = std::sqrt(dx * dx + dy * dy);
        if (d <= budget)
        {
            step.x = next.x;
            step.y = next.y;
            budget -= d;
            ++step.pathStep;
        }
        else
        {
            step.x += dx / d * budget;
            step.y += dy / d * budget;
            budget = 0;
        }
        // Stop at the edge of the goal box rather than walking on into it.
        const Position p = rounded(step.x, step.y);
        if (p.x >= s.goalLeft && p.x <= s.goalRight && p.y >= s.goalTop && p.y <= s.goalBottom) break;
    }
    return step;
}

bool Movement::walkable(const UnitState& s, Position p, bool goal)
{
    const int tx = p.x / 32, ty = p.y / 32;
    if (p.x < 0 || p.y < 0 || !_world.map().isValidTile(tx, ty)) return false;
    // A unit on a blocked tile (just out of a footprint) may go anywhere to get off it, as its path does.
    if ((tx == s.position.x / 32 && ty == s.position.y / 32) || !_pathing.isPassable(s.position.x / 32, s.position.y / 32))
        return true;
    if (goal && tx >= s.goalLeft / 32 && tx <= s.goalRight / 32 && ty >= s.goalTop / 32 && ty <= s.goalBottom / 32)
        return true;
    return _pathing.isPassable(tx, ty);
}

int Movement::clearance(const ArenaUnit& unit)
{
    if (!Collision::occupiesSpace(unit)) return 0;
    const UnitType t = unit.state().type;
    return std::min({MaxClearance, std::max({t.dimensionLeft(), t.dimensionUp(), t.dimensionRight(), t.dimensionDown()})});
}

int Movement::wallOverlap(const UnitState& s, Position p, bool goal)
{
    const UnitType t = s.type;
    const int left = p.x - t.dimensionLeft(), top = p.y - t.dimensionUp();
    const int right = p.x + t.dimensionRight(), bottom = p.y + t.dimensionDown();
    int area = 0;
    for (int y = std::max(top, 0) / 32; y <= bottom / 32; ++y)
        for (int x = std::max(left, 0) / 32; x <= right / 32; ++x)
            if (!walkable(s, {x * 32, y * 32}, goal))
                area += (std::min(right, x * 32 + 31) - std::max(left, x * 32) + 1) *
                        (std::min(bottom, y * 32 + 31) - std::max(top, y * 32) + 1);
    return area;
}

bool Movement::roomAt(const UnitState& s, Position p, bool goal)
{
    return walkable(s, p, goal) && wallOverlap(s, p, goal) <= wallOverlap(s, s.position, goal);
}

bool Movement::pushable(const ArenaUnit& other, const ArenaUnit& walker)
{
    const UnitState& o = other.state();
    return o.owner == walker.state().owner && o.completed && !o.moving && !o.attacking && o.pendingCommands == 0 &&
           o.type.canMove() && o.order == World::idleOrder(o.type);
}

// The idle unit gives way sideways, to the side of the walker's line it stands on (else the
// other), as far as leaves the walker's way but at most twice the walker's step a frame, or else
// ahead of the walker by its step, shoving on ahead of it the idle units of the side in its way (a
// queue in a narrow passage).
bool Movement::shove(ArenaUnit& other, const ArenaUnit& walker, double dirX, double dirY, double length, int depth)
{
    const UnitState& o = other.state();
    const UnitType wt = walker.state().type, ot = o.type;
    const double across = -dirY * (o.exactX - walker.state().exactX) + dirX * (o.exactY - walker.state().exactY);
    const double side = across >= 0 ? 1 : -1;
    // Sideways, the two half sizes apart (for boxes, nearly: the larger half of each).
    const double apart = std::max({wt.dimensionLeft(), wt.dimensionUp(), wt.dimensionRight(), wt.dimensionDown()}) +
                         std::max({ot.dimensionLeft(), ot.dimensionUp(), ot.dimensionRight(), ot.dimensionDown()}) + 1;
    const double sideA = std::clamp(apart - std::abs(across), length + 1, 2 * (length + 1));
    const double sideB = std::clamp(apart + std::abs(across), length + 1, 2 * (length + 1));
    const std::array<std::array<double, 3>, 3> ways{{{-dirY * side, dirX * side, sideA},
                                                     {dirY * side, -dirX * side, sideB},
                                                     {dirX, dirY, length + 1}}};
    // One shoved on by another only goes on the same way, as in a queue.
    for (std::size_t i = depth < ShoveDepth ? 2 : 0; i < ways.size(); ++i)
    {
        const auto& way = ways[i];
        const Position p = rounded(o.exactX + way[0] * way[2], o.exactY + way[1] * way[2]);
        if (!roomAt(o, p, false)) continue;
        ArenaUnit* next = Collision::blockerAt(_world, other, p);
        if (next && (depth == 0 || next == &walker || !pushable(*next, other) ||
                     !shove(*next, other, way[0], way[1], way[2], depth - 1) || Collision::blockerAt(_world, other, p)))
            continue;
        _world.moveUnit(other, p);
        return true;
    }
    return false;
}

Movement::Way Movement::makeWay(ArenaUnit& unit, Step& step, double budget)
{
    UnitState& s = unit.state();
    // Off its path (after stepping aside), the walker may meet the ground's edge too.
    const bool ground = walkable(s, rounded(step.x, step.y), true);
    ArenaUnit* blocker = ground ? Collision::blockerAt(_world, unit, rounded(step.x, step.y)) : nullptr;
    if (ground && !blocker) return Way::Clear;
    const double dx = step.x - s.exactX, dy = step.y - s.exactY;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (!ground) s.offPath = true;   // look for a path from here next frame
    if (length == 0) return Way::Blocked;
    const double ux = dx / length, uy = dy / length;
    if (blocker && pushable(*blocker, unit))
    {
        if (shove(*blocker, unit, ux, uy, length, ShoveDepth) && !(blocker = Collision::blockerAt(_world, unit, rounded(step.x, step.y))))
            return Way::Clear;
        // Still in the way (a narrow passage): shoved on ahead instead.
        if (blocker && pushable(*blocker, unit) && shove(*blocker, unit, ux, uy, length, ShoveDepth - 1) &&
            !Collision::blockerAt(_world, unit, rounded(step.x, step.y)))
            return Way::Clear;
    }
    // Others crowd round the waypoint: go on to the next one when the way there is clear.
    if (s.pathStep + 1 < s.path.size())
    {
        const int left = s.goalLeft / 32, top = s.goalTop / 32, right = s.goalRight / 32, bottom = s.goalBottom / 32;
        if (_pathing.isClearWalk(s.position, s.path[s.pathStep + 1], left, top, right, bottom, clearance(unit)))
        {
            ++s.pathStep;
            const Step onwards = follow(s, budget);
            const Position p = rounded(onwards.x, onwards.y);
            if (walkable(s, p, true) && !Collision::blockerAt(_world, unit, p))
            {
                step = onwards;
                return Way::Clear;
            }
            --s.pathStep;
        }
    }
    // Step aside; after waiting a while, also back away to let the jam loosen.
    const std::size_t turns = s.blockedFrames >= YieldFrames ? TurnCos.size() : 3;
    for (const int side : {s.steerSide, -s.steerSide})
        for (std::size_t i = 0; i < turns; ++i)
        {
            const double c = TurnCos[i], n = TurnSin[i] * side;
            const double x = s.exactX + (ux * c - uy * n) * length, y = s.exactY + (ux * n + uy * c) * length;
            const Position p = rounded(x, y);
            if (p == s.position || !roomAt(s, p, true) || Collision::blockerAt(_world, unit, p)) continue;
            step = {x, y, s.pathStep};
            s.steerSide = side;
            s.offPath = true;
            return Way::Aside;
        }
    return Way::Blocked;
}

void Movement::rejoinPath(ArenaUnit& unit)
{
    UnitState& s = unit.state();
    s.offPath = false;
    if (s.pathStep >= s.path.size()) return;
    const int left = s.goalLeft / 32, top = s.goalTop / 32, right = s.goalRight / 32, bottom = s.goalBottom / 32;
    if (_pathing.isClearWalk(s.position, s.path[s.pathStep], left, top, right, bottom, clearance(unit))) return;
    const Position goal = s.path.back();
    _pathing.findPath(s.position, goal, left, top, right, bottom, s.path, clearance(unit));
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
    const bool solid = Collision::occupiesSpace(unit);
    if (solid && s.offPath) rejoinPath(unit);
    const double budget = speed(unit);
    Step step = follow(s, budget);
    const Way way = solid ? makeWay(unit, step, budget) : Way::Clear;
    if (way == Way::Blocked) s.velocityX = s.velocityY = 0;
    // Kept off its way too long (waiting, or edging round others): near the goal it is as close as
    // it gets; further away it looks for another way from where it stands.
    s.blockedFrames = way == Way::Clear ? 0 : s.blockedFrames + 1;
    if (s.blockedFrames > MaxBlockedFrames)
    {
        const Position goal = s.path.empty() ? s.position : s.path.back();
        if (distance2(s.position, goal) <= (long long)CrowdReach * CrowdReach)
        {
            stop(unit);
            return true;
        }
        s.blockedFrames = 0;
        s.offPath = true;
    }
    if (way == Way::Blocked) return false;
    const double startX = s.exactX, startY = s.exactY;
    s.pathStep = step.pathStep;
    _world.moveUnit(unit, rounded(step.x, step.y));
    s.exactX = step.x;   // moveUnit rounds; keep the fraction
    s.exactY = step.y;
    s.velocityX = step.x - startX;
    s.velocityY = step.y - startY;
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
