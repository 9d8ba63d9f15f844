/*
 * Answers questions about units by joining the host's live unit state with its static type data.
 * The type-level checks know only weapons and named exceptions, while the unit-level ones also see
 * whether a target is lifted and who owns the attacker. GetWeapon picks the weapon that
 * AttackRangeAgainst measures, after the types that fight without a weapon of their own are dealt
 * with. The counts walk our whole unit list on each call, so nothing here has to be kept up to
 * date.
 */
#include "UnitUtil.h"

#include "AssertReporter.h"

using namespace BWAPI;

namespace UnitUtil
{
namespace
{
bool IsTheirs(Unit unit) { return unit->getPlayer() == Broodwar->enemy(); }

bool WeHave(UpgradeType upgrade) { return Broodwar->self()->getUpgradeLevel(upgrade) >= 1; }

// A target in the air for weapon choice: a flyer, or a building lifted off.
bool IsAirTarget(Unit target) { return target->getType().isFlyer() || target->isLifted(); }

// An order for the type that the host took and whose training has not advanced a frame yet.
bool HasFreshOrderFor(Unit unit, UnitType type)
{
    // A remaining time equal to the full build time means that no frame of training has passed;
    // the last command then has to confirm what was ordered.
    const int remaining = unit->getRemainingTrainTime();
    if (remaining <= 0 || remaining != type.buildTime())
    {
        return false;
    }
    const UnitCommand command = unit->getLastCommand();
    const UnitCommandType kind = command.getType();
    const bool producing = kind == UnitCommandTypes::Build || kind == UnitCommandTypes::Build_Addon ||
                           kind == UnitCommandTypes::Train || kind == UnitCommandTypes::Morph;
    return producing && command.getUnitType() == type;
}
}

bool IsMorphTargetBuilding(UnitType type)
{
    return type == UnitTypes::Zerg_Sunken_Colony || type == UnitTypes::Zerg_Spore_Colony ||
           type == UnitTypes::Zerg_Lair || type == UnitTypes::Zerg_Hive ||
           type == UnitTypes::Zerg_Greater_Spire;
}

bool IsUsableUnit(Unit unit)
{
    // The null test comes first because the later tests call into the unit.
    return unit && unit->exists() && (unit->isCompleted() || IsMorphTargetBuilding(unit->getType())) &&
           unit->getHitPoints() > 0 && unit->getType() != UnitTypes::Unknown &&
           unit->getPosition().isValid();
}

bool IsFightingUnit(Unit unit)
{
    if (!unit)
    {
        AssertReporter::report("unit != nullptr", __FILE__, __LINE__, "Unit was null");
        return false;
    }
    const UnitType type = unit->getType();
    // This exclusion stands before canAttack, which workers and armed buildings would pass.
    if (type.isWorker() || type.isBuilding() || type == UnitTypes::Protoss_Interceptor)
    {
        return false;
    }
    if (type.canAttack())
    {
        return true;
    }
    if (type == UnitTypes::Terran_Medic || type == UnitTypes::Protoss_High_Templar ||
        type == UnitTypes::Protoss_Observer)
    {
        return true;
    }
    return unit->isFlying() && type.spaceProvided() > 0;
}

bool CanAttackAir(UnitType attacker)
{
    // Bunker and Carrier are named because their type data has no weapon: marines inside and
    // Interceptors do the shooting.
    return attacker.airWeapon() != WeaponTypes::None || attacker == UnitTypes::Terran_Bunker ||
           attacker == UnitTypes::Protoss_Carrier;
}

bool CanAttackGround(UnitType attacker)
{
    return attacker.groundWeapon() != WeaponTypes::None || attacker == UnitTypes::Terran_Bunker ||
           attacker == UnitTypes::Protoss_Carrier || attacker == UnitTypes::Protoss_Reaver;
}

bool TypeHasAttackOn(UnitType attacker, UnitType target)
{
    // Only types are known here, so a lifted building counts as a ground target, whereas GetWeapon
    // treats it as one in the air.
    return target.isFlyer() ? CanAttackAir(attacker) : CanAttackGround(attacker);
}

WeaponType GetWeapon(Unit attacker, Unit target)
{
    return IsAirTarget(target) ? attacker->getType().airWeapon() : attacker->getType().groundWeapon();
}

int AttackRangeAgainst(Unit attacker, Unit target)
{
    const UnitType type = attacker->getType();
    if (type == UnitTypes::Protoss_Reaver && !IsAirTarget(target))
    {
        return 8;
    }
    if (type == UnitTypes::Protoss_Carrier)
    {
        return 8;
    }
    if (type == UnitTypes::Terran_Bunker)
    {
        // The range of the marines inside.
        return IsTheirs(attacker) || WeHave(UpgradeTypes::U_238_Shells) ? 6 * 32 : 5 * 32;
    }

    // Reaching this point with a Bunker or Carrier would answer 0, as GetWeapon finds no weapon
    // for them.
    const WeaponType weapon = GetWeapon(attacker, target);
    if (weapon == WeaponTypes::None)
    {
        return 0;
    }
    const int range = weapon.maxRange();

    if (type == UnitTypes::Protoss_Dragoon)
    {
        return IsTheirs(attacker) || WeHave(UpgradeTypes::Singularity_Charge) ? 6 * 32 : range;
    }
    if (type == UnitTypes::Terran_Marine)
    {
        return IsTheirs(attacker) || WeHave(UpgradeTypes::U_238_Shells) ? 5 * 32 : range;
    }
    // Charon Boosters lengthens only the missiles, so the range against ground targets stays as it
    // is.
    if (type == UnitTypes::Terran_Goliath && target->isFlying())
    {
        return IsTheirs(attacker) || WeHave(UpgradeTypes::Charon_Boosters) ? 8 * 32 : range;
    }
    if (type == UnitTypes::Zerg_Hydralisk)
    {
        return IsTheirs(attacker) || WeHave(UpgradeTypes::Grooved_Spines) ? 5 * 32 : range;
    }
    return range;
}

int CountAllOwn(UnitType type)
{
    int count = 0;
    for (Unit unit : Broodwar->self()->getUnits())
    {
        if (unit->getType() == type)
        {
            ++count;
        }
        // An egg has a type of its own, and what it will become is read from its build type; an
        // egg of Zerglings adds 2.
        if (unit->getType() == UnitTypes::Zerg_Egg && unit->getBuildType() == type)
        {
            count += type.isTwoUnitsInOneEgg() ? 2 : 1;
        }
        if (HasFreshOrderFor(unit, type))
        {
            ++count;
        }
    }
    return count;
}

int CountCompletedOwn(UnitType type)
{
    int count = 0;
    for (Unit unit : Broodwar->self()->getUnits())
    {
        if (unit->getType() == type && unit->isCompleted())
        {
            ++count;
        }
    }
    return count;
}

Unit BoardingTarget(Unit unit)
{
    if (unit->getType().spaceProvided() > 0)
    {
        return nullptr;   // a transport's own Load command picks up others
    }
    if (unit->getOrder() == Orders::EnterTransport)
    {
        return unit->getOrderTarget();
    }
    // A Load command shows up as an order only after the latency has passed, so until then the
    // last command is the evidence. With a latency of 3 frames, a Load given in frame 100 counts
    // through frame 103.
    const UnitCommand last = unit->getLastCommand();
    const bool loadUnderWay = last.getType() == UnitCommandTypes::Load &&
                              Broodwar->getFrameCount() - unit->getLastCommandFrame() <= Broodwar->getLatencyFrames();
    return loadUnderWay ? last.getTarget() : nullptr;
}
}
