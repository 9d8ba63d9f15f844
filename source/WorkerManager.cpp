/*
 * Keeps our workers employed by giving each a job in _roster and then issuing the commands that
 * some jobs need. Unit events enrol and drop workers and depots; update then runs once per frame,
 * first turning workers whose orders no longer fit their job idle, then staffing refineries from
 * the miners, then finding work for the idle. Movers, fighters and cargo carriers are steered by
 * their own steps. The services further down let callers borrow a worker as builder, scout,
 * fighter or mover, and returnToPool gives it back. The roster is the shared record of who does
 * what, so a job change in one step is seen by the next.
 */
#include "WorkerManager.h"

#include "AssertReporter.h"
#include "Building.h"
#include "Config.h"
#include "InformationManager.h"
#include "Micro.h"
#include "UnitUtil.h"

#include <algorithm>

using namespace BWAPI;
using Job = WorkerRoster::Job;

namespace
{
// These distances are in pixels, 32 to a build tile, so 64 is two tiles.
constexpr int SelfDefenceRange = 64;
constexpr int ThreatSearchBound = 1000;
constexpr int RefineryDepotRange = 600;
constexpr int CargoReturnRange = 600;
constexpr int MoveCargoReturnRange = 256;
constexpr int MoverArrivedRange = 32;   // a worker sent ahead this near its target has arrived
// The two maluses are added to a busy worker's distance, so that a free one somewhat farther away
// is preferred.
constexpr int BuilderMalus = 96;
constexpr int RepairerMalus = 64;
constexpr double WalkingAllowanceFrames = 50;

bool isOwn(Unit unit) { return unit->getPlayer() == Broodwar->self(); }

bool isRefineryType(UnitType type)
{
    return type == UnitTypes::Terran_Refinery || type == UnitTypes::Zerg_Extractor ||
           type == UnitTypes::Protoss_Assimilator;
}

// A depot that takes miners: completed, or a Lair or Hive while it morphs.
bool isWorkingDepot(Unit unit)
{
    const UnitType type = unit->getType();
    // A Lair or Hive grows out of a depot that goes on taking minerals, so its miners can stay; a
    // Hatchery, Nexus or Command Center under construction fails both tests.
    return type.isResourceDepot() &&
           (unit->isCompleted() || type == UnitTypes::Zerg_Lair || type == UnitTypes::Zerg_Hive);
}

bool carries(Unit worker) { return worker->isCarryingMinerals() || worker->isCarryingGas(); }

bool orderIn(Unit unit, std::initializer_list<Order> orders)
{
    const Order order = unit->getOrder();
    return std::find(orders.begin(), orders.end(), order) != orders.end();
}

// Answers true for null, so that a caller can put it first in an || chain and skip the worker
// before anything dereferences it.
bool reportNullWorker(Unit worker)
{
    if (!worker)
    {
        AssertReporter::report("worker != nullptr", __FILE__, __LINE__, "Worker was null");
        return true;
    }
    return false;
}
}

WorkerManager& WorkerManager::Instance()
{
    static WorkerManager instance;
    return instance;
}

void WorkerManager::update()
{
    // The order matters: a worker released here can be given a depot by employIdleWorkers in the
    // same frame. Refineries are staffed in between and draw on miners only, so a worker just
    // released is not sent straight to gas.
    reconcileJobs();
    staffRefineries();
    employIdleWorkers();
    resumeAfterDelivery();
    directMovingWorkers();
    directFightingWorkers();
    drawJobLetters();
    drawWorkerList();
    _roster.drawDepotCounts();
    assignRepairs();
}

// ---- Unit events ----

void WorkerManager::onUnitShow(Unit unit)
{
    if (!unit || !unit->exists())
    {
        AssertReporter::report("unit && unit->exists()", __FILE__, __LINE__, "bad unit");
        return;
    }
    if (!isOwn(unit))
    {
        return;
    }
    // A depot is enrolled even while it is under construction; isWorkingDepot keeps new miners
    // away from it until it is done.
    if (unit->getType().isResourceDepot())
    {
        _roster.enrolDepot(unit);
    }
    if (unit->getType().isWorker() && unit->getHitPoints() >= 0)
    {
        _roster.enrolWorker(unit);
    }
}

void WorkerManager::onUnitMorph(Unit unit)
{
    if (!unit)
    {
        AssertReporter::report("unit != nullptr", __FILE__, __LINE__, "Unit was null");
        return;
    }
    if (!isOwn(unit))
    {
        return;
    }
    const UnitType type = unit->getType();
    // A Drone hatches from its egg as the same unit, so it arrives here as a morph.
    if (type.isWorker() && unit->getHitPoints() >= 0)
    {
        _roster.enrolWorker(unit);
    }
    else if (type.isBuilding() && unit->getPlayer()->getRace() == Races::Zerg)
    {
        _roster.dropWorker(unit);   // a drone became a building
        // A Hatchery made by a drone (or a Lair or Hive) shows no show event of its own.
        if (type.isResourceDepot())
        {
            _roster.enrolDepot(unit);
        }
    }
}

void WorkerManager::onUnitDestroy(Unit unit)
{
    if (!unit)
    {
        AssertReporter::report("unit != nullptr", __FILE__, __LINE__, "Unit was null");
        return;
    }
    const UnitType type = unit->getType();
    if (isOwn(unit) && type.isResourceDepot())
    {
        _roster.dropDepot(unit);
    }
    else if (isOwn(unit) && type.isWorker())
    {
        _roster.dropWorker(unit);
    }
    else if (type.isMineralField())
    {
        // Mineral fields belong to the neutral player, which is why this case has no ownership
        // test.
        releaseSurplusMiners(unit);
    }
}

// ---- Per-frame steps ----

void WorkerManager::makeIdle(Unit worker)
{
    if (worker->exists())
    {
        _roster.assignJob(worker, Job::Idle);
    }
}

Unit WorkerManager::nearestThreatTo(Unit worker) const
{
    Unit best = nullptr;
    // Starting at the bound with a strict comparison makes it a cut-off: an enemy 1000 pixels away
    // or more is not found, and the answer is then null.
    int bestDistance = ThreatSearchBound;
    for (Unit enemy : Broodwar->enemy()->getUnits())
    {
        // Workers cannot hit targets in the air, nor pick out an enemy that is hidden or
        // undetected.
        if (!enemy->isVisible() || !enemy->isDetected() || enemy->getType().isFlyer() || enemy->isLifted())
        {
            continue;
        }
        const int distance = enemy->getDistance(worker);
        if (distance < bestDistance)
        {
            best = enemy;
            bestDistance = distance;
        }
    }
    return best;
}

// A standing (or stuck) enemy within reach of the worker is attacked; true when one was.
bool WorkerManager::threatInReach(Unit worker)
{
    const Unit threat = nearestThreatTo(worker);
    // Only the nearest threat is judged. If that one is moving freely the worker keeps to its job,
    // even when a standing enemy is a little farther away, and is not drawn off in a chase.
    if (threat && (!threat->isMoving() || threat->isStuck()) && threat->getDistance(worker) <= SelfDefenceRange)
    {
        Micro::attackUnit(worker, threat);
        return true;
    }
    return false;
}

void WorkerManager::reconcileJobs()
{
    using namespace Orders::Enum;
    for (Unit worker : _roster.getWorkers())
    {
        if (reportNullWorker(worker) || !worker->isCompleted())
        {
            continue;
        }
        // A miner that is heading for gas would be counted at its depot while it fills a refinery,
        // so it loses the job.
        if (_roster.hasJob(worker, Job::Minerals) && orderIn(worker, {MoveToGas, WaitForGas, ReturnGas}))
        {
            makeIdle(worker);
        }
        // The job is read after the step above, so a miner just made idle is not tested as a miner
        // again below.
        const Job job = _roster.jobOf(worker);
        if (worker->isIdle() || worker->getOrder() == Orders::PlayerGuard)
        {
            // Builders, movers and scouts may stand and wait without losing their job, and a miner
            // is left to the order test below. The others go back to the pool, which is how a
            // repairer that has finished returns to mining.
            if (job != Job::Minerals && job != Job::Build && job != Job::Move && job != Job::Scout)
            {
                makeIdle(worker);
                continue;
            }
        }
        if (job == Job::Gas)
        {
            const Unit refinery = _roster.resourceOf(worker);
            if (!refinery || !refinery->exists() || refinery->getHitPoints() <= 0)
            {
                makeIdle(worker);
            }
            else if (!threatInReach(worker) &&
                     !orderIn(worker, {MoveToGas, WaitForGas, HarvestGas, ReturnGas, ResetCollision}))
            {
                // Reached only when no threat was attacked: an attacking worker shows none of the
                // gas orders and would otherwise lose its refinery for defending itself.
                makeIdle(worker);
            }
        }
        else if (job == Job::Minerals)
        {
            // threatInReach does more than ask: it gives the attack command. It has to come before
            // the order test, because its true answer keeps the worker's job during the fight.
            // ResetCollision is listed as a passing state of normal mining.
            if (!threatInReach(worker) &&
                !orderIn(worker, {MoveToMinerals, WaitForMinerals, MiningMinerals, ReturnMinerals, ResetCollision}))
            {
                makeIdle(worker);
            }
        }
    }
}

bool WorkerManager::refineryHasDepot(Unit refinery) const
{
    for (Unit unit : Broodwar->self()->getUnits())
    {
        if (isWorkingDepot(unit) && unit->getDistance(refinery) < RefineryDepotRange)
        {
            return true;
        }
    }
    return false;
}

Unit WorkerManager::pickGasWorker(Unit refinery) const
{
    if (!refinery)
    {
        AssertReporter::report("refinery != nullptr", __FILE__, __LINE__, "Refinery was null");
        return nullptr;
    }
    Unit best = nullptr;
    int bestDistance = 0;
    for (Unit worker : _roster.getWorkers())
    {
        // Only miners with empty hands that are not at work on a patch are taken, so no mining
        // trip is wasted. Idle workers have to be given minerals first.
        if (!_roster.hasJob(worker, Job::Minerals) || worker->isCarryingMinerals() ||
            worker->getOrder() == Orders::MiningMinerals)
        {
            continue;
        }
        const int distance = worker->getDistance(refinery);
        // The first candidate is accepted at any distance, so the starting value 0 of bestDistance
        // is never compared. The other searches that start this way work alike.
        if (!best || distance < bestDistance)
        {
            best = worker;
            bestDistance = distance;
        }
    }
    return best;
}

void WorkerManager::staffRefineries()
{
    for (Unit refinery : Broodwar->self()->getUnits())
    {
        if (!isRefineryType(refinery->getType()) || !refinery->isCompleted())
        {
            continue;
        }
        const bool hasDepot = refineryHasDepot(refinery);
        if (_collectGas && hasDepot)
        {
            // With 3 workers per refinery and 1 assigned, 2 are wanted; at or above the full
            // number the loop does not run.
            const int wanted = Config::Macro::WorkersPerRefinery - _roster.countAssigned(refinery);
            for (int i = 0; i < wanted; ++i)
            {
                // The worker just assigned no longer has the minerals job, so the next pick finds
                // another one.
                const Unit worker = pickGasWorker(refinery);
                if (!worker)
                {
                    return;   // later refineries wait for the next frame
                }
                if (worker->exists())
                {
                    _roster.assignJob(worker, Job::Gas, refinery);
                }
            }
            continue;
        }
        // Gas workers outside their refinery leave: all of them when gas is not collected, only
        // this refinery's when it merely lacks a depot (the others' refineries are fine).
        std::map<Unit, Unit> assignments;
        // Working on a copy lets makeIdle change the roster while the loop walks the assignments.
        _roster.copyRefineryAssignments(assignments);
        for (const auto& [worker, itsRefinery] : assignments)
        {
            const bool concerned = !_collectGas || itsRefinery == refinery;
            // A worker inside the refinery keeps its job for now, and is released in a later frame
            // that finds it outside.
            if (concerned && worker->getOrder() != Orders::HarvestGas)
            {
                makeIdle(worker);
            }
        }
    }
}

int WorkerManager::saturation(Unit depot) const
{
    // Adding 0.5 rounds to the nearest whole number: 7 patches at 1.5 workers each make 10.5,
    // which gives 11.
    return int(_roster.countPatchesNear(depot) * Config::Macro::WorkersPerPatch + 0.5);
}

// A depot exactly at its saturation is closed. One without patches has a saturation of 0 and so is
// never open.
bool WorkerManager::isOpen(Unit depot) { return _roster.countAssigned(depot) < saturation(depot); }

Unit WorkerManager::nearestOpenDepot(Unit worker)
{
    // The answer is null when all working depots are full or without patches; the callers then
    // leave the worker's job as it is.
    Unit best = nullptr;
    int bestDistance = 0;
    for (Unit unit : Broodwar->self()->getUnits())
    {
        if (!isWorkingDepot(unit) || !isOpen(unit))
        {
            continue;
        }
        const int distance = unit->getDistance(worker);
        if (!best || distance < bestDistance)
        {
            best = unit;
            bestDistance = distance;
        }
    }
    return best;
}

void WorkerManager::sendCargoHome(Unit worker)
{
    // The depot found here only proves that there is somewhere to go. resumeAfterDelivery looks it
    // up again and gives the command; with none open the worker stays idle with its load and is
    // tried again next frame.
    if (nearestOpenDepot(worker))
    {
        _roster.assignJob(worker, Job::ReturnCargo);
    }
}

void WorkerManager::employIdleWorkers()
{
    for (Unit worker : _roster.getWorkers())
    {
        if (reportNullWorker(worker) || !_roster.hasJob(worker, Job::Idle))
        {
            continue;
        }
        // A load is delivered before new work is given, and this covers gas as well as minerals.
        if (carries(worker))
        {
            sendCargoHome(worker);
        }
        else if (const Unit depot = nearestOpenDepot(worker))
        {
            // The depot is looked up anew for each worker, since an assignment just made may have
            // filled one.
            _roster.assignJob(worker, Job::Minerals, depot);
        }
    }
}

void WorkerManager::resumeAfterDelivery()
{
    for (Unit worker : _roster.getWorkers())
    {
        if (reportNullWorker(worker) || !_roster.hasJob(worker, Job::ReturnCargo))
        {
            continue;
        }
        const Unit depot = nearestOpenDepot(worker);
        // The load is taken home only from less than 600 pixels away. An empty worker, or a loaded
        // one farther off, gets the minerals job at that depot instead, which ends the delivery.
        if (carries(worker) && depot && depot->getDistance(worker) < CargoReturnRange)
        {
            Micro::returnCargo(worker);
        }
        else if (depot)
        {
            _roster.assignJob(worker, Job::Minerals, depot);
        }
    }
}

void WorkerManager::directMovingWorkers()
{
    for (Unit worker : _roster.getWorkers())
    {
        if (reportNullWorker(worker) || !_roster.hasJob(worker, Job::Move))
        {
            continue;
        }
        // A loaded mover delivers first when an open depot is within 256 pixels. It keeps the move
        // job meanwhile, so once its hands are empty the next frame sends it on to its target.
        const Unit depot = carries(worker) ? nearestOpenDepot(worker) : nullptr;
        if (depot && depot->getDistance(worker) <= MoveCargoReturnRange)
        {
            Micro::returnCargo(worker);
        }
        else if (const WorkerMoveOrder* order = _roster.moveOrderOf(worker))
        {
            // Once there it waits without being told again (a move given in the frame its build
            // command comes would undo the build).
            if (worker->isMoving() || worker->getDistance(order->target) > MoverArrivedRange)
            {
                Micro::move(worker, order->target);
            }
        }
    }
}

Unit WorkerManager::pickFightTarget(Unit worker) const
{
    Unit best = nullptr;
    double bestScore = 9999;
    for (Unit enemy : Broodwar->enemy()->getUnits())
    {
        if (enemy->getType().isFlyer() || enemy->isLifted())
        {
            continue;
        }
        // The score is a distance with corrections, and the lowest wins. A standing enemy 300
        // pixels away scores 172 and beats a slow moving one at 200; an enemy on the move that is
        // at least as fast as the worker scores 264 at 200, as it could simply run away.
        double score = enemy->getDistance(worker);
        if (!enemy->isMoving() || enemy->isBraking() || enemy->isStuck())
        {
            score -= 128;
        }
        if (enemy->getType().topSpeed() >= worker->getType().topSpeed())
        {
            score += 64;
        }
        if (score < bestScore)
        {
            best = enemy;
            bestScore = score;
        }
    }
    return best;
}

void WorkerManager::directFightingWorkers()
{
    for (Unit worker : _roster.getWorkers())
    {
        if (reportNullWorker(worker) || !_roster.hasJob(worker, Job::Combat))
        {
            continue;
        }
        if (Config::Debug::DrawWorkerInfo)
        {
            Broodwar->drawCircleMap(worker->getPosition(), 4, 135, true);
        }
        // Without a target the fighter gets no command here; once it stands idle, reconcileJobs
        // takes it out of combat.
        if (const Unit target = pickFightTarget(worker))
        {
            Micro::attackUnit(worker, target);
        }
    }
}

void WorkerManager::drawJobLetters()
{
    if (!Config::Debug::DrawResourceInfo)
    {
        return;
    }
    for (Unit worker : _roster.getWorkers())
    {
        const Position p = worker->getPosition();
        // The leading \x07 and \x03 bytes are the host's text colour codes and take no room in the
        // text.
        Broodwar->drawTextMap(p.x, p.y - 5, "\x07%c", _roster.jobLetter(worker));
        Broodwar->drawTextMap(p.x, p.y + 5, "\x03%s", worker->getOrder().getName().c_str());
        Broodwar->drawLineMap(p, worker->getTargetPosition(), 128);
        if (const Unit depot = _roster.depotOf(worker))
        {
            Broodwar->drawLineMap(p, depot->getPosition(), 179);
        }
    }
}

void WorkerManager::drawWorkerList()
{
    if (!Config::Debug::DrawWorkerInfo)
    {
        return;
    }
    Broodwar->drawTextScreen(450, 20, "\x04 Workers %d", _roster.countMineralWorkers());
    Broodwar->drawTextScreen(450, 40, "\x04 UnitID");
    Broodwar->drawTextScreen(500, 40, "\x04 State");
    int y = 60;
    for (Unit worker : _roster.getWorkers())
    {
        Broodwar->drawTextScreen(450, y, "\x03 %d", worker->getID());
        Broodwar->drawTextScreen(500, y, "\x03 %c", _roster.jobLetter(worker));
        y += 10;
    }
}

void WorkerManager::assignRepairs()
{
    // Of the three races only Terran workers can repair.
    if (Broodwar->self()->getRace() != Races::Terran)
    {
        return;
    }
    for (Unit unit : Broodwar->self()->getUnits())
    {
        if (!unit)
        {
            AssertReporter::report("unit != nullptr", __FILE__, __LINE__, "Unit was null");
            continue;
        }
        const UnitType type = unit->getType();
        if (type.isBuilding() && unit->isCompleted() && unit->getHitPoints() < type.maxHitPoints())
        {
            // The loop ends at the first damaged building, so at most one repair is handed out per
            // frame, and later buildings wait until this one is whole. pickRepairer may find
            // nobody, which sendToRepair accepts.
            sendToRepair(pickRepairer(unit), unit);
            return;
        }
    }
}

Unit WorkerManager::pickRepairer(Unit building)
{
    if (!building)
    {
        AssertReporter::report("enemyUnit != nullptr", __FILE__, __LINE__, "enemyUnit was null");
    }
    // Keeping the last repairer stops each frame from drawing another miner to the same damage. It
    // is passed over once it is dead or has been given other work, such as building or scouting.
    if (UnitUtil::IsUsableUnit(_lastRepairer) && _lastRepairer->getType().isWorker())
    {
        const Job job = _roster.jobOf(_lastRepairer);
        if (job == Job::Minerals || job == Job::Idle || job == Job::Repair)
        {
            return _lastRepairer;
        }
    }
    Unit best = nullptr;
    int bestDistance = 0;
    for (Unit worker : _roster.getWorkers())
    {
        if (!_roster.hasJob(worker, Job::Minerals) || !building)
        {
            continue;
        }
        // A loaded miner 100 pixels away counts as 164 and loses to an empty one at 150.
        const int distance = worker->getDistance(building) + (carries(worker) ? RepairerMalus : 0);
        if (!best || distance < bestDistance)
        {
            best = worker;
            bestDistance = distance;
        }
    }
    // This may store null, which IsUsableUnit rejects, so the next call searches afresh.
    _lastRepairer = best;
    return best;
}

void WorkerManager::sendToRepair(Unit worker, Unit target)
{
    if (worker && worker->exists())
    {
        _roster.assignJob(worker, Job::Repair, target);
    }
}

void WorkerManager::releaseSurplusMiners(Unit patch)
{
    // The vanished patch's own miners go first, so that no worker keeps pointing at it and its
    // load leaves the table; then every depot is brought to its new saturation.
    for (Unit worker : _roster.getWorkers())
    {
        if (_roster.hasJob(worker, Job::Minerals) && _roster.resourceOf(worker) == patch)
        {
            makeIdle(worker);
        }
    }
    for (Unit worker : _roster.getWorkers())
    {
        if (!_roster.hasJob(worker, Job::Minerals))
        {
            continue;
        }
        const Unit depot = _roster.depotOf(worker);
        // The count is read again for each miner, so releases end once the depot has dropped below
        // its saturation. employIdleWorkers then looks for a depot with room for those set free.
        if (!depot || _roster.countAssigned(depot) >= saturation(depot))
        {
            makeIdle(worker);
        }
    }
}

// ---- Services ----

Unit WorkerManager::chooseBuilder(const Building& b, bool setJob)
{
    // The conversion scales by 32 to the tile's top left pixel: tile (10, 20) becomes (320, 640).
    const Position site(b.siteTile);
    Unit bestMiner = nullptr;
    Unit bestMover = nullptr;
    int minerDistance = 0;
    int moverDistance = 0;
    for (Unit worker : _roster.getWorkers())
    {
        // For a gas steal the first scout in the roster is taken at once, whatever its distance,
        // and ends the search even if a nearer miner was already noted.
        if (b.gasSteal && _roster.hasJob(worker, Job::Scout))
        {
            if (setJob)
            {
                _roster.assignBuildJob(worker, b.type);
            }
            return worker;
        }
        const bool miner = _roster.hasJob(worker, Job::Minerals);
        const bool mover = _roster.hasJob(worker, Job::Move);
        if (!worker->isCompleted() || (!miner && !mover))
        {
            continue;
        }
        // A miner at work on a patch 100 pixels away counts as 196, so a free one at 150 is
        // chosen.
        const bool busy = carries(worker) || worker->getOrder() == Orders::MiningMinerals;
        const int distance = worker->getDistance(site) + (busy ? BuilderMalus : 0);
        if (miner && (!bestMiner || distance < minerDistance))
        {
            bestMiner = worker;
            minerDistance = distance;
        }
        if (mover && (!bestMover || distance < moverDistance))
        {
            bestMover = worker;
            moverDistance = distance;
        }
    }
    // A worker that was sent ahead wins over any miner, however near, so that its walk is not
    // wasted. Null means that there is neither.
    const Unit builder = bestMover ? bestMover : bestMiner;
    // With setJob false this is only a question, and the roster stays unchanged.
    if (setJob && builder)
    {
        _roster.assignBuildJob(builder, b.type);
    }
    return builder;
}

void WorkerManager::returnToPool(Unit worker)
{
    if (!worker)
    {
        AssertReporter::report("unit != nullptr", __FILE__, __LINE__, "Unit was null");
        return;
    }
    // Once idle, the worker is picked up by employIdleWorkers, which sends a load home or assigns
    // a depot.
    _roster.assignJob(worker, Job::Idle);
}

void WorkerManager::markAsScout(Unit worker)
{
    if (!reportNullWorker(worker) && worker->exists())
    {
        _roster.assignJob(worker, Job::Scout);
    }
}

void WorkerManager::markAsFighter(Unit worker)
{
    if (!reportNullWorker(worker) && worker->exists())
    {
        _roster.assignJob(worker, Job::Combat);
    }
}

bool WorkerManager::isAvailable(Unit worker) const
{
    // Workers that build, scout, fight, repair, move, fetch gas or return cargo are not available.
    return worker && (_roster.hasJob(worker, Job::Minerals) || _roster.hasJob(worker, Job::Idle));
}

bool WorkerManager::holdsAsScout(Unit worker) const { return worker && _roster.hasJob(worker, Job::Scout); }

// Both overloads only look a worker up and leave its job alone; assignMoveJob is what changes it.
Unit WorkerManager::pickMoveWorker(Position place) const { return nearestMiner(place, BuilderMalus, true); }

Unit WorkerManager::pickMoveWorker(Unit place) const { return place ? nearestMiner(place, BuilderMalus, true) : nullptr; }

void WorkerManager::assignMoveJob(int mineralsNeeded, int gasNeeded, Position position)
{
    // The search arguments differ from those in pickMoveWorker, so the worker sent may not be the
    // one that it named for the same place.
    if (const Unit worker = nearestMiner(position, RepairerMalus, false))
    {
        _roster.assignMoveJob(worker, WorkerMoveOrder{mineralsNeeded, gasNeeded, position});
    }
}

// Picks by the worker's present distance alone: the target of its own move order is not compared
// with the place. Null when nobody has the move job.
Unit WorkerManager::workerSentAhead(Position place) const
{
    Unit best = nullptr;
    int bestDistance = 0;
    for (Unit worker : _roster.getWorkers())
    {
        if (!_roster.hasJob(worker, Job::Move))
        {
            continue;
        }
        const int distance = worker->getDistance(place);
        if (!best || distance < bestDistance)
        {
            best = worker;
            bestDistance = distance;
        }
    }
    return best;
}

bool WorkerManager::canAffordOnArrival(int minerals, int gas, double distance) const
{
    // The amounts are what is still lacking; with nothing lacking the walk does not matter.
    if (minerals <= 0 && gas <= 0)
    {
        return true;
    }
    const double speed = Broodwar->self()->getRace().getWorker().topSpeed();
    // This guards the division below, and the negated form also catches a speed that is not a
    // number.
    if (!(speed > 0))
    {
        AssertReporter::report("speed > 0", __FILE__, __LINE__, "Speed is negative");
        return false;   // no walking time can be worked out
    }
    // At 5 pixels per frame, 500 pixels take 100 frames, and the allowance makes it 150.
    const double frames = distance / speed + WalkingAllowanceFrames;
    // Minerals and gas are tested apart, and the income during the walk must cover each of them
    // alone, since the stock in hand is not looked at.
    return _roster.countMineralWorkers() * MineralsPerWorkerFrame * frames >= minerals &&
           _roster.countGasWorkers() * GasPerWorkerFrame * frames >= gas;
}

int WorkerManager::workerTarget() const
{
    InformationManager& info = InformationManager::Instance();
    // With 7 patches at 1.5 workers and one refinery at 3, the sum 13.5 rounds to 14, and the
    // extra worker makes 15. The cap below has the last word.
    const int wanted = int(info.countOwnMineralPatches() * Config::Macro::WorkersPerPatch +
                           info.countOwnRefineries() * Config::Macro::WorkersPerRefinery + 0.5) + 1;
    return std::min(Config::Macro::WorkerCap, wanted);
}
