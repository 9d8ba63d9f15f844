#pragma once
// The bookkeeping of our workers: which workers and resource depots we know, each worker's job
// and the details of that job (depot and mineral patch, refinery, repair target, move order,
// building type), and how many workers mine at each depot, refinery and patch. It decides nothing;
// WorkerManager, its only owner, does. Every map is ordered by unit handle.
//
// A mineral patch is a unit of any of the three mineral-field types.
//
// Invariants: every enrolled worker has a job (Unset when enrolled); a worker has a depot and a
// patch exactly while its job is Minerals, a refinery while Gas, a repair target while Repair, a
// move order while Move and a building type while Build; each depot, refinery and patch count
// equals the number of workers whose job details point at it (a missing entry counts 0).
//
// Enrolling a known worker or depot again changes nothing, and releasing the job of a worker that
// was never enrolled does nothing, so repeated or stray unit events cannot skew the counts.
#include <BWAPI.h>

#include <map>

struct WorkerMoveOrder
{
    int mineralsNeeded = 0;
    int gasNeeded = 0;
    BWAPI::Position target;
};

class WorkerRoster
{
public:
    enum class Job
    {
        Minerals,
        Gas,
        Build,
        Combat,
        Idle,
        Repair,
        Move,
        Scout,
        ReturnCargo,
        Unset,
    };

    // Every mineral field the host lists gets a patch count of 0.
    WorkerRoster();

    void enrolWorker(BWAPI::Unit unit);
    void dropWorker(BWAPI::Unit unit);
    void enrolDepot(BWAPI::Unit depot);
    // The depot's miners (those still alive) become Idle.
    void dropDepot(BWAPI::Unit depot);

    // Releases the old job first. Minerals takes a depot (the patch is chosen here and
    // right-clicked), Gas a refinery (right-clicked), Repair the unit to repair (ordered unless the
    // worker repairs already); other jobs take no target and issue nothing.
    void assignJob(BWAPI::Unit worker, Job job, BWAPI::Unit target = nullptr);
    // No command: the building manager walks and commands the builder.
    void assignBuildJob(BWAPI::Unit worker, BWAPI::UnitType type);
    void assignMoveJob(BWAPI::Unit worker, const WorkerMoveOrder& order);
    // Erases the job and its details and lowers the counts they held; the caller sets a new job.
    void releaseJob(BWAPI::Unit worker);
    void adjustPatchLoad(BWAPI::Unit patch, int amount);

    int countMineralWorkers() const { return countJob(Job::Minerals); }
    int countGasWorkers() const { return countJob(Job::Gas); }
    int countReturningWorkers() const { return countJob(Job::ReturnCargo); }
    int countFightingWorkers() const { return countJob(Job::Combat); }
    int countIdleWorkers() const { return countJob(Job::Idle); }

    // Patches within 300 of the depot; every patch when none is that close.
    BWAPI::Unitset patchesNearDepot(BWAPI::Unit depot) const;
    // Patches within 200 of the depot: the base of its mining saturation.
    int countPatchesNear(BWAPI::Unit depot) const;
    // The least loaded patch near the worker's depot, nearer the depot on equal load.
    BWAPI::Unit choosePatch(BWAPI::Unit worker);
    // The patch of a Minerals worker or the refinery of a Gas worker; null otherwise.
    BWAPI::Unit resourceOf(BWAPI::Unit worker) const;
    // Workers at a depot or a refinery; 0 for anything else.
    int countAssigned(BWAPI::Unit unit);
    int countOnPatch(BWAPI::Unit patch) const;
    char jobLetter(BWAPI::Unit worker) const;
    // Unset for a worker without a job entry.
    Job jobOf(BWAPI::Unit worker) const;
    bool hasJob(BWAPI::Unit worker, Job job) const;
    BWAPI::Unit depotOf(BWAPI::Unit worker) const;
    BWAPI::Unit repairTargetOf(BWAPI::Unit worker) const;
    const WorkerMoveOrder* moveOrderOf(BWAPI::Unit worker) const;
    void copyRefineryAssignments(std::map<BWAPI::Unit, BWAPI::Unit>& destination) const;

    const BWAPI::Unitset& getWorkers() const { return _workers; }
    const BWAPI::Unitset& getDepots() const { return _depots; }

    void drawDepotCounts();

private:
    int countJob(Job job) const;
    static bool isRefineryType(BWAPI::UnitType type);

    BWAPI::Unitset _workers;
    BWAPI::Unitset _depots;
    std::map<BWAPI::Unit, Job> _jobOf;
    std::map<BWAPI::Unit, BWAPI::Unit> _depotOf;
    std::map<BWAPI::Unit, BWAPI::Unit> _refineryOf;
    std::map<BWAPI::Unit, BWAPI::Unit> _repairTargetOf;
    std::map<BWAPI::Unit, WorkerMoveOrder> _moveOrderOf;
    std::map<BWAPI::Unit, BWAPI::UnitType> _buildTypeOf;
    std::map<BWAPI::Unit, int> _workersAtDepot;
    std::map<BWAPI::Unit, int> _workersAtRefinery;
    std::map<BWAPI::Unit, int> _workersOnPatch;
    std::map<BWAPI::Unit, BWAPI::Unit> _patchOf;
};
