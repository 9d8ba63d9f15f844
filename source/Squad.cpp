/*
 * Turns a squad's order into commands for its members. Each update() first drops unusable members,
 * then notes who is near an enemy, then deals the members out to the managers by type; the later
 * steps read these results, so the order counts. For an Attack order needsToRegroup() weighs the
 * fight by simulation, and holdDecision() damps its switches between retreat and attack. The
 * fighting managers then either execute the order or regroup at one common point. An early Survey
 * and a Load order leave update() before that decision, and medics and detectors are served on one
 * frame in eight.
 */
#include "Squad.h"

#include "AssertReporter.h"
#include "CombatSim.h"
#include "Config.h"
#include "FrameCommander.h"
#include "InformationManager.h"
#include "MapGrid.h"
#include "MapTools.h"
#include "Micro.h"
#include "StrategyManager.h"
#include "UnitUtil.h"
#include "WorkerManager.h"

#include <BWTA.h>

using namespace BWAPI;

namespace
{
bool carried(Unit unit) { return unit->getTransport() != nullptr; }

// Shoots from a distance: a ground weapon reaching beyond 32 pixels, a few special attackers, and
// the fighters whose only weapon is against air (Valkyrie, Corsair, Devourer), which the melee
// manager, limited to ground targets, could only send at what they cannot hit.
bool isRangedType(UnitType type)
{
    const bool airOnly = type.groundWeapon() == WeaponTypes::None && type.airWeapon() != WeaponTypes::None;
    // Reaver and Carrier strike with scarabs and interceptors, so the range of their own weapon
    // does not show that they fight from afar.
    return type.groundWeapon().maxRange() > 32 || type == UnitTypes::Zerg_Scourge ||
           type == UnitTypes::Protoss_Reaver || type == UnitTypes::Protoss_Carrier || airOnly;
}

bool enemyWithin(Unit unit, int radius)
{
    Unitset near;   // a fresh set: collectUnitsNear only adds
    MapGrid::Instance().collectUnitsNear(near, unit->getPosition(), radius, false, true);
    return !near.empty();
}

// A Load from this transport that is still on its way: the passenger is not aboard yet and the
// transport is picking it up (or the command still waits for its latency).
bool loadUnderway(Unit transport)
{
    const UnitCommand last = transport->getLastCommand();
    const Unit passenger = last.getTarget();
    // A passenger that is gone or already aboard ends the load, which frees the transport for the
    // next one.
    if (last.getType() != UnitCommandTypes::Load || !passenger || !passenger->exists() || carried(passenger))
    {
        return false;
    }
    return transport->getOrder() == Orders::PickupTransport ||
           Broodwar->getFrameCount() - transport->getLastCommandFrame() <= Broodwar->getLatencyFrames();
}
}

Squad::Squad() : _name("Default") {}

Squad::Squad(const std::string& name, const SquadDirective& order, unsigned int priority)
    : _name(name), _priority(priority), _order(order)
{
}

void Squad::update()
{
    updateUnits();
    updateNearEnemy();
    // Runs before the empty check so that a squad that has lost its last member also empties its
    // managers' sets.
    distributeUnits();
    if (_units.empty())
    {
        return;
    }

    // Placed ahead of the order branches, so templars are updated under Survey and Load as well.
    _highTemplarManager.update();

    const SquadDirectiveType type = _order.getType();
    // Up to frame 23 a single member is sent off and nothing else happens; from frame 24 a Survey
    // order runs through the normal path below.
    if (type == SquadDirectiveType::Survey && Broodwar->getFrameCount() < 24)
    {
        if (const Unit first = *_units.begin(); first->exists())
        {
            Micro::move(first, _order.getPosition());
        }
        return;
    }
    if (type == SquadDirectiveType::Load)
    {
        loadTransport();
        return;
    }
    if (type == SquadDirectiveType::Drop)
    {
        _transportManager.update();
    }

    // Called once per update because it is more than a query: it can move the retreat switch and
    // it rewrites the status text.
    const bool regroup = needsToRegroup();
    if (Config::Debug::DrawSquadInfo && type == SquadDirectiveType::Attack)
    {
        Broodwar->drawTextScreen(200, 350, "%c%s", char(0x04), _regroupStatus.c_str());
    }
    if (regroup)
    {
        regroupFightingManagers();
    }
    else
    {
        executeFightingManagers();
    }
    stimIfNeeded();
    // True on frames 3, 11, 19 and so on.
    if (Broodwar->getFrameCount() % 8 == 3)
    {
        updateSupportManagers();
    }
}

void Squad::executeFightingManagers()
{
    _meleeManager.execute(_order);
    _rangedManager.execute(_order);
    _lurkerManager.execute(_order);
    _tankManager.execute(_order);
}

void Squad::regroupFightingManagers()
{
    const Position position = calcRegroupPosition();
    if (Config::Debug::DrawCombatSimInfo)
    {
        Broodwar->drawTextScreen(200, 150, "REGROUP");
    }
    if (Config::Debug::DrawSquadInfo)
    {
        Broodwar->drawCircleMap(position, 30, Color(164), true);
    }
    _meleeManager.regroup(position);
    _rangedManager.regroup(position);
    _lurkerManager.regroup(position);
    _tankManager.regroup(position);
}

// The exits for an empty squad, another order and an all-in attack do not touch the retreat
// switch, so a decision made before them is still in force when the simulation is consulted again.
bool Squad::needsToRegroup()
{
    if (_units.empty())
    {
        _regroupStatus = "No attackers available";
        return false;
    }
    if (_order.getType() != SquadDirectiveType::Attack)
    {
        _regroupStatus = "No attack order";
        return false;
    }
    if (goAllIn())
    {
        return false;
    }

    // Without a fight in sight the squad fights again, but not before a regroup has held.
    const Unit closest = unitClosestToOrder();
    // The null test comes first, so past the quiet exit closest can be dereferenced.
    const char* quiet = !closest ? "No closest unit" : !enemyInReach() ? "No enemy units in range" : nullptr;
    if (quiet)
    {
        // The false asks to fight, yet a retreat begun shortly before can still be the answer.
        const bool retreat = holdDecision(false);
        _regroupStatus = retreat ? "Retreat" : quiet;
        return retreat;
    }

    ModuleTimers& timers = FrameCommander::Instance().timers();
    timers.resume(ModuleTimers::Timer::CombatSim);
    CombatSim sim;
    sim.collectUnits(closest->getPosition());
    // A score below 0 asks for a retreat, 0 or more for an attack; an empty result means the
    // simulation failed.
    const std::optional<int> score = sim.simulate();
    timers.stop(ModuleTimers::Timer::CombatSim);

    // A failed simulation leaves the decision as it stands.
    const bool retreat = holdDecision(score ? *score < 0 : _lastRetreatSwitchVal);
    _regroupStatus = retreat ? "Retreat" : "Attack";
    return retreat;
}

// Two thresholds keep the squad from wavering. The game counts supply in halves, so 390 is 195 on
// screen and 320 is 160. At 392 with 1200 minerals the attack starts, at 330 it goes on although
// the first condition no longer holds, and at 318 it ends.
bool Squad::goAllIn()
{
    const Player self = Broodwar->self();
    const int supply = self->supplyUsed();
    if (supply >= 390 && (self->minerals() > 1000 || WorkerManager::Instance().roster().countMineralWorkers() > 12))
    {
        _attackAtMax = true;
    }
    if (_attackAtMax)
    {
        if (supply >= 320)
        {
            _regroupStatus = "Maxed. Banzai!";
            return true;
        }
        _attackAtMax = false;
    }
    // With this opening the squad attacks without simulating until the first Dark Templar has
    // died.
    if (StrategyManager::Instance().currentOpeningGroup() == "dark templar" &&
        self->deadUnitCount(UnitTypes::Protoss_Dark_Templar) == 0)
    {
        _regroupStatus = "Go dark templar!";
        return true;
    }
    return false;
}

// Works on the recorded enemies and their last known positions, so units that have slipped out of
// sight still count. An enemy that cannot attack the member in question is passed over.
bool Squad::enemyInReach() const
{
    // Both tank modes get the siege reach, since a tank can change mode: 384 + 64, and with the
    // 128 added below 576 pixels. Other types use their sight, for a Marine 224 + 128 = 352.
    const int tankReach = UnitTypes::Terran_Siege_Tank_Siege_Mode.groundWeapon().maxRange() + 64;
    for (const auto& [enemy, info] : InformationManager::Instance().findUnitRecord(Broodwar->enemy()))
    {
        const bool tank = info.type == UnitTypes::Terran_Siege_Tank_Tank_Mode ||
                          info.type == UnitTypes::Terran_Siege_Tank_Siege_Mode;
        const double reach = (tank ? tankReach : info.type.sightRange()) + 128;
        for (Unit unit : _units)
        {
            if (unit->exists() && !carried(unit) && UnitUtil::TypeHasAttackOn(info.type, unit->getType()) &&
                reach >= info.lastPosition.getDistance(unit->getPosition()))
            {
                return true;
            }
        }
    }
    return false;
}

// Going over to retreat takes effect at once; going back to attack has to wait RegroupHoldFrames.
// Repeated wishes to retreat leave through the first return and do not restart the wait: after a
// switch at frame 1000 it counts from 1000, however often retreat was asked for since.
bool Squad::holdDecision(bool retreat)
{
    const int now = Broodwar->getFrameCount();
    if (retreat == _lastRetreatSwitchVal)
    {
        return retreat;
    }
    if (retreat || now - _lastRetreatSwitch >= RegroupHoldFrames)
    {
        _lastRetreatSwitch = now;
        _lastRetreatSwitchVal = retreat;
        return retreat;
    }
    return true;   // back to fighting only once the regroup has held
}

// Prefers a member that is itself out of the enemy's reach: the one nearest to the target in a
// straight line that has no enemy close by, is not a detector and is not being carried. If there
// is none, our natural or main base serves as the gathering place.
Position Squad::calcRegroupPosition() const
{
    Unit nearest = nullptr;
    int nearestDistance = 100000;
    for (Unit unit : _units)
    {
        const auto entry = _nearEnemy.find(unit);
        // A member without an entry in _nearEnemy counts as having no enemy near.
        if ((entry != _nearEnemy.end() && entry->second) || unit->getType().isDetector() || carried(unit))
        {
            continue;
        }
        const int distance = unit->getDistance(_order.getPosition());
        if (distance < nearestDistance)
        {
            nearest = unit;
            nearestDistance = distance;
        }
    }
    if (nearest && nearest->getPosition() != Position(0, 0))
    {
        return nearest->getPosition();
    }

    InformationManager& info = InformationManager::Instance();
    BWTA::BaseLocation* natural = info.getNaturalBase();
    // The natural is used only while we own it; otherwise the squad falls back to the main.
    BWTA::BaseLocation* base =
        natural && info.getBaseInfo(natural)._owner == Broodwar->self() ? natural : info.getOwnMainBase();
    const BWTA::Region* region = base ? BWTA::getRegion(base->getTilePosition()) : nullptr;
    // Without a known base or its region the squad gathers where it stands.
    return region ? region->getCenter() : calcCenter();
}

void Squad::updateSupportManagers()
{
    const Unit closest = unitClosestToOrder();
    // The closest member can be null, for example when no member has a ground path to the target;
    // the squad's centre then stands in for the medics, while the detectors are handed the null.
    const Position center = closest && closest->getPosition().isValid() ? closest->getPosition() : calcCenter();
    _medicManager.update(center);
    _detectorManager.setUnitClosestToEnemy(closest);
    _detectorManager.execute(_order);
}

// The four ability flags are reset and derived from the kept members alone, so they cannot outlast
// a lost unit.
void Squad::updateUnits()
{
    Unitset kept;
    _hasAir = _hasGround = _canAttackAir = _canAttackGround = false;
    for (Unit unit : _units)
    {
        if (!UnitUtil::IsUsableUnit(unit))
        {
            continue;
        }
        kept.insert(unit);
        const UnitType type = unit->getType();
        // A lifted Terran building counts as air although its type is not a flyer.
        if (type.isFlyer() || unit->isLifted())
        {
            _hasAir = true;
        }
        else
        {
            _hasGround = true;
        }
        _canAttackAir = _canAttackAir || UnitUtil::CanAttackAir(type);
        _canAttackGround = _canAttackGround || UnitUtil::CanAttackGround(type);
    }
    _units = std::move(kept);
}

// Rebuilt from nothing each time, so no entry of a departed unit remains for calcRegroupPosition()
// or stimIfNeeded() to read.
void Squad::updateNearEnemy()
{
    _nearEnemy.clear();
    for (Unit unit : _units)
    {
        if (!unit->exists() || carried(unit))
        {
            continue;
        }
        const bool near = unitNearEnemy(unit);
        _nearEnemy[unit] = near;
        if (Config::Debug::DrawSquadInfo)
        {
            const Position p = unit->getPosition();
            const UnitType t = unit->getType();
            Broodwar->drawBoxMap(p.x - t.dimensionLeft(), p.y - t.dimensionUp(), p.x + t.dimensionRight(),
                                 p.y + t.dimensionDown(), near ? Config::Debug::ColorRed : Config::Debug::ColorGreen);
        }
    }
}

bool Squad::unitNearEnemy(Unit unit) const
{
    if (!unit)
    {
        AssertReporter::report("unit", __FILE__, __LINE__, "missing unit");
        return false;
    }
    return enemyWithin(unit, 400);
}

// The first matching branch wins, so the special types must be tested before isRangedType(): by
// its weapon range a Siege Tank or Lurker would land with the ranged units, and a Medic, having no
// weapon, with melee. The fresh local sets replace the managers' old ones completely.
void Squad::distributeUnits()
{
    Unitset melee, ranged, detectors, templar, lurkers, medics, tanks, transports;
    for (Unit unit : _units)
    {
        // A unit on its way into a transport or bunker is left to it.
        if (!unit->isCompleted() || unit->getHitPoints() <= 0 || !unit->exists() || carried(unit) ||
            UnitUtil::BoardingTarget(unit) || unit->getType().isWorker())
        {
            continue;
        }
        const UnitType type = unit->getType();
        if (type == UnitTypes::Protoss_High_Templar)
        {
            templar.insert(unit);
        }
        else if (type == UnitTypes::Terran_Medic)
        {
            medics.insert(unit);
        }
        else if (type == UnitTypes::Zerg_Lurker)
        {
            lurkers.insert(unit);
        }
        else if (type == UnitTypes::Terran_Siege_Tank_Siege_Mode || type == UnitTypes::Terran_Siege_Tank_Tank_Mode)
        {
            tanks.insert(unit);
        }
        else if (type.isDetector() && !type.isBuilding())
        {
            detectors.insert(unit);
        }
        else if (type == UnitTypes::Protoss_Shuttle || type == UnitTypes::Terran_Dropship)
        {
            transports.insert(unit);
        }
        else if (isRangedType(type))
        {
            ranged.insert(unit);
        }
        else
        {
            melee.insert(unit);
        }
    }
    _meleeManager.setUnits(melee);
    _rangedManager.setUnits(ranged);
    _detectorManager.setUnits(detectors);
    _highTemplarManager.setUnits(templar);
    _lurkerManager.setUnits(lurkers);
    _medicManager.setUnits(medics);
    _tankManager.setUnits(tanks);
    _transportManager.setUnits(transports);
}

// Workers are given back as Idle, or they would keep the job they held in the squad. The managers'
// sets are not touched here; they change with the next distributeUnits().
void Squad::clear()
{
    for (Unit unit : _units)
    {
        if (unit->getType().isWorker())
        {
            WorkerManager::Instance().roster().assignJob(unit, WorkerRoster::Job::Idle);
        }
    }
    _units.clear();
}

Position Squad::calcCenter() const
{
    // Also guards the division by the member count below.
    if (_units.empty())
    {
        if (Config::Debug::DrawSquadInfo)
        {
            Broodwar->printf("Squad::calcCenter() of empty squad");
        }
        return {0, 0};
    }
    int x = 0;
    int y = 0;
    for (Unit unit : _units)
    {
        x += unit->getPosition().x;
        y += unit->getPosition().y;
    }
    const int n = int(_units.size());
    return {x / n, y / n};
}

// Distance is walking distance in tiles, and -1 means no path, so members that cannot get there on
// the ground are skipped. If none is left the result is null, which needsToRegroup() reports as
// "No closest unit".
Unit Squad::unitClosestToOrder() const
{
    const Position target = _order.getPosition();
    if (!target.isValid())
    {
        // No ground distance to a point off the map.
        AssertReporter::report("_order.getPosition().isValid()", __FILE__, __LINE__, "bad order position");
        return nullptr;
    }
    Unit closest = nullptr;
    int closestDistance = 100000;
    for (Unit unit : _units)
    {
        if (unit->getType().isDetector() || carried(unit))
        {
            continue;
        }
        const int distance = MapTools::Instance().groundTileDistance(unit->getPosition(), target);
        if (distance != -1 && distance < closestDistance)
        {
            closest = unit;
            closestDistance = distance;
        }
    }
    return closest;
}

void Squad::loadTransport()
{
    // The loads first: a member picked up this frame must not be sent walking in the same frame,
    // or the walk would cancel its boarding.
    Unitset boarding;
    for (Unit transport : _transportManager.getUnits())
    {
        if (!transport->exists())
        {
            continue;
        }
        if (loadUnderway(transport))
        {
            boarding.insert(transport->getLastCommand().getTarget());   // one load at a time
            continue;
        }
        for (Unit unit : _units)
        {
            if (transport->getSpaceRemaining() == 0)
            {
                break;
            }
            if (unit == transport || carried(unit))
            {
                continue;   // the host would refuse these
            }
            // A refused command, for instance for a unit too large for the space left, moves on to
            // the next member; the first accepted one ends the search for this transport.
            if (transport->issueCommand(UnitCommand(transport, UnitCommandTypes::Load, unit, Positions::None)))
            {
                boarding.insert(unit);
                break;
            }
        }
    }
    for (Unit unit : _units)
    {
        // Types that offer space themselves are not sent, so the transports stay where their
        // passengers are heading. Members already entering from an earlier pass are left alone
        // too.
        if (unit->exists() && !carried(unit) && unit->getType().spaceProvided() == 0 && !boarding.contains(unit) &&
            unit->getOrder() != Orders::EnterTransport)
        {
            Micro::move(unit, _order.getPosition());
        }
    }
}

void Squad::stimIfNeeded()
{
    // Only a squad that is sent to fight: an idle or waiting squad does not burn its hit points.
    if (!_order.isFightingOrder() || Broodwar->self()->getRace() != Races::Terran ||
        !Broodwar->self()->hasResearched(TechTypes::Stim_Packs) || _nearEnemy.empty())
    {
        return;
    }
    // The medics' energy forms one budget for the whole squad, lowered by 5 for each unit stimmed.
    int energy = 0;
    for (Unit medic : _medicManager.getUnits())
    {
        energy += medic->getEnergy();
    }
    const auto stimNear = [&](const Unitset& units, UnitType type, int minHitPoints, int healthyHitPoints, int radius) {
        for (Unit unit : units)
        {
            // The lower limit applies always, the higher one once the budget is spent. With energy
            // 7, two Marines at 35 hit points qualify (7, 2, then -3); a third at 35 is refused
            // because it would now need 40.
            if (unit->getType() != type || !unit->getPosition().isValid() || unit->getHitPoints() < minHitPoints ||
                (energy <= 0 && unit->getHitPoints() < healthyHitPoints))
            {
                continue;
            }
            if (enemyWithin(unit, radius))
            {
                Micro::stim(unit);
                energy -= 5;
            }
        }
    };
    // Firebats draw on the budget before the Marines. Their search radius is smaller, 64 against
    // 160 pixels, in keeping with their short weapon range.
    stimNear(_meleeManager.getUnits(), UnitTypes::Terran_Firebat, 35, 45, 64);
    stimNear(_rangedManager.getUnits(), UnitTypes::Terran_Marine, 31, 40, 160);
}
