/*
 * Issues orders to single units while holding back those that would be redundant or would
 * interrupt a shot. Most orders pass the same stages: check the arguments, skip a unit that is
 * busy, skip a repeat of its last command, then send the order and draw it if debugging is on.
 * kite() decides between attacking and retreating and hands over to attackUnit() or move(),
 * whereas hitAndRun() sends its orders directly. scan() shares the map grid's cells to space out
 * sweeps.
 */
#include "Micro.h"

#include "AssertReporter.h"
#include "Config.h"
#include "MapGrid.h"

#include <algorithm>
#include <cmath>

using namespace BWAPI;

namespace Micro
{
namespace
{
bool isOwn(Unit unit) { return unit->getPlayer() == Broodwar->self(); }

bool usableOwn(Unit unit) { return unit && unit->exists() && isOwn(unit); }

// True once the unit has received a command in the current frame, so the first order of a frame
// wins and later ones are dropped.
bool alreadyCommanded(Unit unit) { return unit->getLastCommandFrame() >= Broodwar->getFrameCount(); }

// The two tests that come before any comparison of the last command.
bool busy(Unit unit) { return alreadyCommanded(unit) || unit->isAttackFrame(); }

void reportBadArg() { AssertReporter::report("false", __FILE__, __LINE__, "bad arg"); }

// The guards of a command on a target unit: a usable own unit and a live target (otherwise a
// bad-argument report), then nothing while the unit is busy or when its last command was this same
// command on this target (`repeated` None: repeats are allowed).
bool mayCommandOn(Unit unit, Unit target, UnitCommandType repeated)
{
    // The null tests come first because the calls after them dereference the pointers.
    if (!usableOwn(unit) || !target || !target->exists())
    {
        reportBadArg();
        return false;
    }
    // An order given during the attack animation can cancel the shot, so the unit is left alone
    // until it ends.
    if (busy(unit))
    {
        return false;
    }
    const UnitCommand last = unit->getLastCommand();
    return repeated == UnitCommandTypes::None || last.getType() != repeated || last.getTarget() != target;
}

void drawCommand(Unit unit, Position target, Color color)
{
    if (!Config::Debug::DrawUnitTargetInfo)
    {
        return;
    }
    const Position p = unit->getPosition();
    Broodwar->drawCircleMap(p.x, p.y, 2, color, true);
    Broodwar->drawCircleMap(target.x, target.y, 2, color, true);
    Broodwar->drawLineMap(p, target, color);
}

// Debug colours by order: red for attacking a unit, orange for attack-move, white for move, cyan
// for right-click and repair and for the retreat line in kite().
constexpr Color Red = 111;
constexpr Color Orange = 179;
constexpr Color White = 255;
constexpr Color Cyan = 128;
}

void attackUnit(Unit unit, Unit target)
{
    // The order is drawn only if the game accepted it, as && stops at the first failure.
    if (mayCommandOn(unit, target, UnitCommandTypes::Attack_Unit) && unit->attack(target))
    {
        drawCommand(unit, target->getPosition(), Red);
    }
}

void attackMove(Unit unit, Position target)
{
    if (!usableOwn(unit) || !target.isValid())
    {
        reportBadArg();
        return;
    }
    if (busy(unit))
    {
        return;
    }
    const UnitCommand last = unit->getLastCommand();
    if (last.getType() == UnitCommandTypes::Attack_Move && last.getTargetPosition() == target)
    {
        return;
    }
    if (unit->attack(target))
    {
        drawCommand(unit, target, Orange);
    }
}

void move(Unit unit, Position target)
{
    // Bad arguments are dropped without a report here, unlike in attackMove(). kite() passes its
    // retreat point unchecked, and near the map's edge that point can be invalid.
    if (!usableOwn(unit) || !target.isValid() || busy(unit))
    {
        return;
    }
    const UnitCommand last = unit->getLastCommand();
    // A repeat is skipped only while the unit is really moving; one that has stopped short gets
    // the same order again.
    if (last.getType() == UnitCommandTypes::Move && last.getTargetPosition() == target && unit->isMoving())
    {
        return;
    }
    if (unit->move(target))
    {
        drawCommand(unit, target, White);
    }
}

void rightClick(Unit unit, Unit target)
{
    if (mayCommandOn(unit, target, UnitCommandTypes::None) && unit->rightClick(target))
    {
        drawCommand(unit, target->getPosition(), Cyan);
    }
}

void repair(Unit unit, Unit target)
{
    if (mayCommandOn(unit, target, UnitCommandTypes::Repair) && unit->repair(target))
    {
        drawCommand(unit, target->getPosition(), Cyan);
    }
}

void returnCargo(Unit worker)
{
    if (!usableOwn(worker) || !worker->getType().isWorker())
    {
        reportBadArg();
        return;
    }
    if (!worker->isCarryingMinerals() && !worker->isCarryingGas())
    {
        return;
    }
    // Any earlier Return_Cargo that is still the last command counts as a repeat, whichever depot
    // it was for.
    if (busy(worker) || worker->getLastCommand().getType() == UnitCommandTypes::Return_Cargo)
    {
        return;
    }
    worker->returnCargo();
}

bool stim(Unit unit)
{
    const bool infantry = unit && (unit->getType() == UnitTypes::Terran_Marine ||
                                   unit->getType() == UnitTypes::Terran_Firebat);
    if (!infantry || !isOwn(unit))
    {
        AssertReporter::report("false", __FILE__, __LINE__, "bad unit");
        return false;
    }
    // A running stim is not renewed, since each use costs hit points. The attack animation is not
    // tested, so stim may be ordered in the middle of a shot.
    if (unit->getStimTimer() != 0 || alreadyCommanded(unit))
    {
        return false;
    }
    // The timer does not rise until the order takes effect, so a recent tech order blocks another:
    // after one at frame 100, frames up to 107 are refused and 108 is allowed.
    if (unit->getLastCommand().getType() == UnitCommandTypes::Use_Tech &&
        Broodwar->getFrameCount() - unit->getLastCommandFrame() < 8)
    {
        return false;
    }
    return unit->useTech(TechTypes::Stim_Packs);
}

bool mergeArchon(Unit templar1, Unit templar2)
{
    const auto isOwnTemplar = [](Unit u) {
        return u && isOwn(u) && u->getType() == UnitTypes::Protoss_High_Templar;
    };
    if (!isOwnTemplar(templar1) || !isOwnTemplar(templar2) || templar1 == templar2)
    {
        AssertReporter::report("false", __FILE__, __LINE__, "bad unit");
        return false;
    }
    // Both templar take part in the merge, so an order given to either this frame holds it back.
    // The command itself goes to the first, with the second as its target.
    if (alreadyCommanded(templar1) || alreadyCommanded(templar2))
    {
        return false;
    }
    return templar1->useTech(TechTypes::Archon_Warp, templar2);
}

bool scan(Position target)
{
    if (!target.isValid())
    {
        // No grid cell to look up: an invalid position cannot be swept.
        AssertReporter::report("targetPosition.isValid()", __FILE__, __LINE__, "bad position");
        return false;
    }
    MapGridCell& cell = MapGrid::Instance().getCellByPosition(target);
    // The wait applies to each cell: one swept at frame 1000 refuses until 1239 and accepts at
    // 1240, while a target in the next cell is judged on its own stamp.
    if (cell._lastScanFrame + 240 > Broodwar->getFrameCount())
    {
        return false;
    }
    Unit station = nullptr;
    // Starting at 49 demands at least 50 energy, the cost of a sweep. The strict comparison then
    // picks the fullest station, the first one on a tie.
    int bestEnergy = 49;
    for (Unit unit : Broodwar->self()->getUnits())
    {
        if (unit->getType() == UnitTypes::Terran_Comsat_Station && unit->getEnergy() > bestEnergy &&
            unit->canUseTech(TechTypes::Scanner_Sweep, target, true))
        {
            bestEnergy = unit->getEnergy();
            station = unit;
        }
    }
    if (!station || !station->useTech(TechTypes::Scanner_Sweep, target))
    {
        return false;
    }
    // Stamped after the order was accepted, so a failed attempt does not block the cell.
    cell._lastScanFrame = Broodwar->getFrameCount();
    return true;
}

void kite(Unit unit, Unit target)
{
    if (!usableOwn(unit) || !target || !target->exists())
    {
        reportBadArg();
        return;
    }
    const UnitType type = unit->getType();
    // The weapon type holds the range without upgrades, so the two upgraded ranges are set by hand
    // below. All are in pixels.
    double range = type.groundWeapon().maxRange();
    if (type == UnitTypes::Protoss_Dragoon && Broodwar->self()->getUpgradeLevel(UpgradeTypes::Singularity_Charge) >= 1)
    {
        range = 192;
    }
    else if (type == UnitTypes::Zerg_Hydralisk && Broodwar->self()->getUpgradeLevel(UpgradeTypes::Grooved_Spines) >= 1)
    {
        range = 160;
    }

    const bool listed = Config::Micro::KiteLongerRangedUnits.count(type) > 0;
    // The target's range is also taken without upgrades. Equal ranges do not allow kiting unless
    // the unit's type is listed in the settings.
    const bool allowed = listed || target->getType().groundWeapon().maxRange() < range;

    const double d = unit->getDistance(target);
    const double speed = type.topSpeed();
    // Frames needed to get back into range: at distance 192, range 128 and speed 4 that is 64 / 4
    // = 16. The speed test avoids dividing by zero.
    const double time = speed > 0.00001 ? std::max(d - range, 0.0) / speed : 0.0;

    // Attack once the weapon will be ready by the time the unit is in range: with 16 frames to
    // travel, a cooldown of 10 attacks and one of 22 retreats. A ready weapon, cooldown 0, passes
    // for any distance.
    if (time >= unit->getGroundWeaponCooldown() || target->getType().isBuilding() || !allowed)
    {
        attackUnit(unit, target);
        return;
    }
    // Mirrors the target's position through the unit: a unit at x 500 with its target at x 440
    // heads for x 560.
    const Position flee = unit->getPosition() + (unit->getPosition() - target->getPosition());
    if (Config::Debug::DrawUnitTargetInfo)
    {
        Broodwar->drawLineMap(unit->getPosition(), flee, Cyan);
    }
    move(unit, flee);
}

void hitAndRun(Unit unit, Unit target)
{
    const bool raider = unit && (unit->getType() == UnitTypes::Zerg_Mutalisk ||
                                 unit->getType() == UnitTypes::Terran_Vulture);
    if (!raider || !unit->exists() || !isOwn(unit) || !target || !target->exists())
    {
        reportBadArg();
        return;
    }
    const WeaponType weapon = unit->getType().groundWeapon();
    const int full = weapon.damageCooldown();
    const int range = weapon.maxRange();
    const int d = unit->getDistance(target);
    // Travel time plus a round trip of latency: 64 pixels out of range at speed 4 with latency 3
    // gives 16 + 6 = 22 frames.
    const int frames = int(std::max(d - range, 0) / unit->getType().topSpeed()) + 2 * Broodwar->getLatency();
    // On the frame an attack starts, the full cooldown is assumed instead of the current reading.
    const int current = unit->isStartingAttack() ? full : unit->getGroundWeaponCooldown();
    if (current <= frames)
    {
        // Sent without the busy and repeat tests of attackUnit(), so each call in this state
        // issues the order again.
        unit->attack(target);
        return;
    }
    // The arguments run from target to unit, so the vector points away from the target. If the
    // point falls off the map, no order is given.
    const Position flee = unit->getPosition() + fleeVector(target, unit);
    if (flee.isValid())
    {
        unit->rightClick(flee);
    }
}

// Gives a step of about 64 pixels in the direction from `from` to `to`, however far apart they
// are: an offset of (30, 40) becomes (38, 51) after truncation. Two units on the same spot give
// angle 0 and so (64, 0).
Position fleeVector(Unit from, Unit to)
{
    const Position delta = to->getPosition() - from->getPosition();
    const double angle = std::atan2(double(delta.y), double(delta.x));
    return {int(64 * std::cos(angle)), int(64 * std::sin(angle))};
}
}
