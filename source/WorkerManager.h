#pragma once
// Keeps every worker of ours busy. Each frame it checks each worker's job against what the
// worker really does, staffs the refineries, sends idle workers to mine at the nearest depot that
// is not saturated, brings cargo home, walks the workers sent ahead to a building site, lets
// workers with the Combat job fight, and (Terran) sends a worker to repair a damaged building.
// Other managers ask it for builders, scouts, fighters and workers sent ahead, and change jobs
// only through its services. Built on first use, never reset; workers and depots arrive through
// the unit events.
//
// A depot's saturation is int(patches within 200 x WorkersPerPatch + 0.5); a depot is open while
// fewer workers are assigned to it. Only completed depots, or a Lair or Hive while it morphs,
// count as depots.
//
// Repairs go to finished buildings only (the host does not repair a building under construction,
// and growing hit points would call a repairer every frame), and the worker last chosen for
// repairs is reused only while it is free (mining, idle or repairing), never the builder or scout.
// A refinery without a depot near lets go only its own gas workers.
#include "WorkerRoster.h"

#include <BWAPI.h>

struct Building;

class WorkerManager
{
public:
    // What one worker gathers per frame.
    static constexpr double MineralsPerWorkerFrame = 0.045;
    static constexpr double GasPerWorkerFrame = 0.07;

    static WorkerManager& Instance();

    void update();

    void onUnitShow(BWAPI::Unit unit);
    void onUnitMorph(BWAPI::Unit unit);
    void onUnitDestroy(BWAPI::Unit unit);

    // The builder for a planned building: the scout for a gas steal, else the nearest worker sent
    // ahead (job Move), else the nearest miner. With setJob the worker gets the Build job.
    BWAPI::Unit chooseBuilder(const Building& b, bool setJob);
    void returnToPool(BWAPI::Unit worker);
    void markAsScout(BWAPI::Unit worker);
    void markAsFighter(BWAPI::Unit worker);
    bool isAvailable(BWAPI::Unit worker) const;
    bool holdsAsScout(BWAPI::Unit worker) const;
    BWAPI::Unit pickMoveWorker(BWAPI::Position place) const;
    BWAPI::Unit pickMoveWorker(BWAPI::Unit place) const;
    void assignMoveJob(int mineralsNeeded, int gasNeeded, BWAPI::Position position);
    // The worker sent ahead (job Move) nearest the place; null when none is.
    BWAPI::Unit workerSentAhead(BWAPI::Position place) const;
    // Whether our gatherers bring in the amounts while a worker walks the distance (in pixels).
    bool canAffordOnArrival(int minerals, int gas, double distance) const;
    int workerTarget() const;
    void sendToRepair(BWAPI::Unit worker, BWAPI::Unit target);
    BWAPI::Unit pickRepairer(BWAPI::Unit building);

    void setCollectGas(bool collect) { _collectGas = collect; }
    bool isCollectingGas() const { return _collectGas; }

    WorkerRoster& roster() { return _roster; }
    const WorkerRoster& roster() const { return _roster; }

    // The per-frame steps, in the order update() runs them.
    void reconcileJobs();
    void staffRefineries();
    void employIdleWorkers();
    void resumeAfterDelivery();
    void directMovingWorkers();
    void directFightingWorkers();
    void drawJobLetters();
    void drawWorkerList();
    void assignRepairs();

    // After a mineral patch vanished: miners beyond their depot's new saturation become Idle.
    void releaseSurplusMiners(BWAPI::Unit patch);

private:
    WorkerManager() = default;

    void makeIdle(BWAPI::Unit worker);
    void sendCargoHome(BWAPI::Unit worker);
    void checkRepairer(BWAPI::Unit worker);
    BWAPI::Unit nearestThreatTo(BWAPI::Unit worker) const;
    bool threatInReach(BWAPI::Unit worker);
    BWAPI::Unit nearestOpenDepot(BWAPI::Unit worker);
    bool isOpen(BWAPI::Unit depot);
    bool refineryHasDepot(BWAPI::Unit refinery) const;
    BWAPI::Unit pickGasWorker(BWAPI::Unit refinery) const;
    BWAPI::Unit pickFightTarget(BWAPI::Unit worker) const;
    // The completed miner nearest the place (a position or a unit), `malus` added for one that
    // carries cargo or, with miningCounts, is mining.
    template <class Place>
    BWAPI::Unit nearestMiner(Place place, int malus, bool miningCounts) const
    {
        BWAPI::Unit best = nullptr;
        int bestDistance = 0;
        for (BWAPI::Unit worker : _roster.getWorkers())
        {
            if (!worker->isCompleted() || !_roster.hasJob(worker, WorkerRoster::Job::Minerals))
            {
                continue;
            }
            const bool busy = worker->isCarryingMinerals() || worker->isCarryingGas() ||
                              (miningCounts && worker->getOrder() == BWAPI::Orders::MiningMinerals);
            const int distance = worker->getDistance(place) + (busy ? malus : 0);
            if (!best || distance < bestDistance)
            {
                best = worker;
                bestDistance = distance;
            }
        }
        return best;
    }
    int saturation(BWAPI::Unit depot) const;

    WorkerRoster _roster;
    BWAPI::Unit _lastRepairer = nullptr;
    bool _collectGas = true;
};
