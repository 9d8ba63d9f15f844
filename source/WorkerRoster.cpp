/*
 * Carries out job changes as updates of several maps that must agree. The three assign methods
 * first call releaseJob, which reads the old job to know which details and counts to undo, and
 * only then write the new job and its details. Lost depots and workers go through the same
 * release. choosePatch reads the patch loads that these changes keep up to date, so miners spread
 * over the patches near their depot.
 */
#include "WorkerRoster.h"

#include "Config.h"
#include "Micro.h"

using namespace BWAPI;

namespace
{
bool isPatch(Unit unit) { return unit->getType().isMineralField(); }

// Reads without inserting, unlike operator[], so it works on const maps and a question about an
// unknown unit leaves no entry behind. The fallback is what an absent entry means to the caller,
// such as 0 for a count.
template <class Map>
typename Map::mapped_type lookup(const Map& map, Unit key, typename Map::mapped_type fallback)
{
    const auto it = map.find(key);
    return it == map.end() ? fallback : it->second;
}
}

WorkerRoster::WorkerRoster()
{
    // A patch not listed at this moment gets its entry later, when operator[] in choosePatch or
    // adjustPatchLoad first touches it and starts it at 0.
    for (Unit unit : Broodwar->getAllUnits())
    {
        if (isPatch(unit))
        {
            _workersOnPatch[unit] = 0;
        }
    }
}

bool WorkerRoster::isRefineryType(UnitType type)
{
    return type == UnitTypes::Terran_Refinery || type == UnitTypes::Zerg_Extractor ||
           type == UnitTypes::Protoss_Assimilator;
}

void WorkerRoster::enrolWorker(Unit unit)
{
    if (unit && unit->exists() && !_workers.contains(unit))
    {
        _workers.insert(unit);
        _jobOf[unit] = Job::Unset;
    }
}

// Makes no exists() test, unlike enrolWorker: a worker that has just died must still give back its
// place at the depot, patch or refinery.
void WorkerRoster::dropWorker(Unit unit)
{
    if (!unit)
    {
        return;
    }
    releaseJob(unit);
    _workers.erase(unit);
}

void WorkerRoster::enrolDepot(Unit depot)
{
    if (depot && depot->exists() && !_depots.contains(depot))
    {
        _depots.insert(depot);
        _workersAtDepot[depot] = 0;
    }
}

void WorkerRoster::dropDepot(Unit depot)
{
    if (!depot)
    {
        return;
    }
    // The miners are released before the depot's count goes, so that no release re-creates a
    // count for the lost depot. Dead miners are released too (their job entry stays until their
    // own destroy event drops them), so no stale depot entry is left behind.
    for (Unit worker : _workers)
    {
        if (lookup(_depotOf, worker, nullptr) == depot)
        {
            releaseJob(worker);
            _jobOf[worker] = Job::Idle;
        }
    }
    _depots.erase(depot);
    _workersAtDepot.erase(depot);
}

void WorkerRoster::assignJob(Unit worker, Job job, Unit target)
{
    if (!worker || !worker->exists())
    {
        return;
    }
    // Releasing comes before choosing, so a miner sent to mine again no longer weighs on its old
    // patch. If that patch had load 1 through this worker alone, it now competes with load 0.
    releaseJob(worker);
    _jobOf[worker] = job;
    switch (job)
    {
    case Job::Minerals:
    {
        ++_workersAtDepot[target];
        // choosePatch finds the depot through _depotOf, so this entry must be written before the
        // call; without it no patch would be chosen.
        _depotOf[worker] = target;
        if (const Unit patch = choosePatch(worker))
        {
            _patchOf[worker] = patch;
            adjustPatchLoad(patch, 1);
            Micro::rightClick(worker, patch);
        }
        break;
    }
    case Job::Gas:
        ++_workersAtRefinery[target];
        _refineryOf[worker] = target;
        Micro::rightClick(worker, target);
        break;
    case Job::Repair:
        _repairTargetOf[worker] = target;
        if (!worker->isRepairing())
        {
            Micro::repair(worker, target);
        }
        break;
    default: break;
    }
}

void WorkerRoster::assignBuildJob(Unit worker, UnitType type)
{
    if (!worker)
    {
        return;
    }
    releaseJob(worker);
    _jobOf[worker] = Job::Build;
    _buildTypeOf[worker] = type;
}

void WorkerRoster::assignMoveJob(Unit worker, const WorkerMoveOrder& order)
{
    if (!worker || !worker->exists())
    {
        return;
    }
    releaseJob(worker);
    _jobOf[worker] = Job::Move;
    _moveOrderOf[worker] = order;
}

// The stored job picks the details to undo, so its entry is erased last. Combat, Idle, Scout,
// ReturnCargo and Unset hold no details and lose just that entry. Afterwards jobOf answers Unset,
// and a second call returns at once.
void WorkerRoster::releaseJob(Unit worker)
{
    const auto job = worker ? _jobOf.find(worker) : _jobOf.end();
    if (job == _jobOf.end())
    {
        return;   // never enrolled, or already released
    }
    switch (job->second)
    {
    case Job::Minerals:
    {
        --_workersAtDepot[_depotOf[worker]];
        _depotOf.erase(worker);
        const auto patch = _patchOf.find(worker);
        // The patch entry is absent when choosePatch found none, so only a load that was really
        // added is taken off.
        if (patch != _patchOf.end())
        {
            adjustPatchLoad(patch->second, -1);
            _patchOf.erase(patch);
        }
        break;
    }
    case Job::Gas:
        --_workersAtRefinery[_refineryOf[worker]];
        _refineryOf.erase(worker);
        break;
    case Job::Build: _buildTypeOf.erase(worker); break;
    case Job::Repair: _repairTargetOf.erase(worker); break;
    case Job::Move: _moveOrderOf.erase(worker); break;
    default: break;
    }
    _jobOf.erase(job);
}

void WorkerRoster::adjustPatchLoad(Unit patch, int amount) { _workersOnPatch[patch] += amount; }

int WorkerRoster::countJob(Job job) const
{
    int count = 0;
    for (Unit worker : _workers)
    {
        if (lookup(_jobOf, worker, Job::Unset) == job)
        {
            ++count;
        }
    }
    return count;
}

Unitset WorkerRoster::patchesNearDepot(Unit depot) const
{
    Unitset near;
    Unitset all;
    for (Unit unit : Broodwar->getAllUnits())
    {
        if (!isPatch(unit))
        {
            continue;
        }
        all.insert(unit);
        if (unit->getDistance(depot) < 300)
        {
            near.insert(unit);
        }
    }
    return near.empty() ? all : near;
}

// The limit is tighter than in patchesNearDepot: a patch 250 away is offered to the depot's miners
// but does not raise its saturation.
int WorkerRoster::countPatchesNear(Unit depot) const
{
    int count = 0;
    for (Unit unit : Broodwar->getAllUnits())
    {
        if (isPatch(unit) && unit->getDistance(depot) < 200)
        {
            ++count;
        }
    }
    return count;
}

// Load decides first; distance to the depot, not to the worker, breaks ties. With loads 1, 1 and 2
// at distances 90, 60 and 40 the second patch wins: the third is nearest but has more workers.
// Nothing is reserved here; assignJob adds the load.
Unit WorkerRoster::choosePatch(Unit worker)
{
    const Unit depot = lookup(_depotOf, worker, nullptr);
    if (!depot)
    {
        return nullptr;
    }
    Unit best = nullptr;
    int bestCount = 10000;
    int bestDistance = 100000;
    for (Unit patch : patchesNearDepot(depot))
    {
        const int count = _workersOnPatch[patch];
        const int distance = patch->getDistance(depot);
        if (count < bestCount || (count == bestCount && distance < bestDistance))
        {
            best = patch;
            bestCount = count;
            bestDistance = distance;
        }
    }
    return best;
}

Unit WorkerRoster::resourceOf(Unit worker) const
{
    switch (jobOf(worker))
    {
    case Job::Minerals: return lookup(_patchOf, worker, nullptr);
    case Job::Gas: return lookup(_refineryOf, worker, nullptr);
    default: return nullptr;
    }
}

int WorkerRoster::countAssigned(Unit unit)
{
    if (!unit)
    {
        return 0;
    }
    if (unit->getType().isResourceDepot())
    {
        return lookup(_workersAtDepot, unit, 0);
    }
    if (isRefineryType(unit->getType()))
    {
        // May add a zero entry for a refinery that nobody works at, so this method cannot be
        // const.
        return _workersAtRefinery[unit];
    }
    return 0;
}

int WorkerRoster::countOnPatch(Unit patch) const { return lookup(_workersOnPatch, patch, 0); }

char WorkerRoster::jobLetter(Unit worker) const
{
    if (!worker)
    {
        return 'X';
    }
    const auto it = _jobOf.find(worker);
    if (it == _jobOf.end())
    {
        return '?';
    }
    switch (it->second)
    {
    case Job::Minerals: return 'M';
    case Job::Gas: return 'G';
    case Job::Build: return 'B';
    case Job::Combat: return 'C';
    case Job::Idle: return 'I';
    case Job::Repair: return 'R';
    case Job::Move: return '>';
    case Job::Scout: return 'S';
    case Job::ReturnCargo: return '$';
    case Job::Unset: return '?';
    }
    return 'X';
}

WorkerRoster::Job WorkerRoster::jobOf(Unit worker) const { return lookup(_jobOf, worker, Job::Unset); }

bool WorkerRoster::hasJob(Unit worker, Job job) const
{
    const auto it = _jobOf.find(worker);
    return it != _jobOf.end() && it->second == job;
}

Unit WorkerRoster::depotOf(Unit worker) const { return lookup(_depotOf, worker, nullptr); }

Unit WorkerRoster::repairTargetOf(Unit worker) const { return lookup(_repairTargetOf, worker, nullptr); }

// The pointer leads into the map, so it is good only until the worker's job is released or
// changed; copy the order before assigning another job.
const WorkerMoveOrder* WorkerRoster::moveOrderOf(Unit worker) const
{
    const auto it = _moveOrderOf.find(worker);
    return it == _moveOrderOf.end() ? nullptr : &it->second;
}

// Merges into the destination: entries of other workers there stay, and one for the same worker is
// overwritten.
void WorkerRoster::copyRefineryAssignments(std::map<Unit, Unit>& destination) const
{
    for (const auto& [worker, refinery] : _refineryOf)
    {
        destination[worker] = refinery;
    }
}

void WorkerRoster::drawDepotCounts()
{
    if (!Config::Debug::DrawWorkerInfo)
    {
        return;
    }
    for (Unit depot : _depots)
    {
        const Position p = depot->getPosition();
        Broodwar->drawBoxMap(p.x - 66, p.y - 33, p.x + 11, p.y - 18, Colors::Black, true);
        Broodwar->drawTextMap(p.x - 64, p.y - 32, "\x04 Workers: %d", countAssigned(depot));
    }
}
