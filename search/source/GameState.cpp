#include "GameState.h"
#include <algorithm>
#include <climits>
#include <cstdint>
#include <sstream>

namespace ZARN
{
namespace
{
// A failed check whose condition text names the resource it is about.
void check(bool holds, const char* condition, int line, const char* message)
{
    if (!holds) [[unlikely]]
        reportAssertionFailure(condition, __FILE__, line, "%s", message);
}

// The workers of a state as its actions under way finish one after another, changed exactly as
// finishing them changes the state: a Terran builder back on the minerals, a new worker there, a
// refinery drawing up to three from them.
struct WorkerForecast
{
    int mineral;
    int gas;
    int building;

    void finish(ActionType action, RaceID race)
    {
        const ActionType::Figures& finished = action.knownFigures();
        if (race == Races::Terran && finished.isBuilding && !finished.isAddon && building > 0)
        {
            --building;
            ++mineral;
        }
        if (finished.isWorker) ++mineral;
        if (finished.isRefinery)
        {
            const int moved = std::min(UnitData::WorkersPerRefinery, mineral);
            mineral -= moved;
            gas += moved;
        }
    }
};
}

GameState::GameState() = default;

GameState::GameState(RaceID race) : _units(race), _race(race) {}

bool GameState::isLegal(ActionType action) const
{
    // The one check of the action: the state's race is valid from here on.
    return action.getRace() == _race && isLegalWith(action, action.figures());
}

bool GameState::isLegalWith(ActionType action, const ActionType::Figures& f) const
{
    const ActionTypes::Specials& special = specials();
    if (!_units.hasPrerequisitesOf(f)) return false;

    // Actions that take no supply never wait for it (a Pylon, a Gateway, a Lair).
    const int supply = f.supplyOnStart;
    if (supply > 0 && _units.getCurrentSupply() + supply > _units.getMaxSupply() + _units.getSupplyInProgress())
        return false;

    if (f.takesWorker && lacksWorkersFor(f, special)) return false;
    if (_gas < f.gasPrice && getNumGasWorkers() == 0 && _units.getNumTotalOfKnown(special.refinery) == 0) return false;
    if (_minerals < f.mineralPrice && !mineralsWillComeFor(f)) return false;
    // A unit from larva needs a hatchery, standing or under way.
    if (f.fromLarva && getHatcheryData().numHatcheries() == 0 && _units.getNumInProgress(special.resourceDepot) == 0)
        return false;
    return !f.moreToTest || passesRareTests(action, f);
}

// The tests of isLegal that few actions need.
bool GameState::passesRareTests(ActionType action, const ActionType::Figures& f) const
{
    const ActionTypes::Specials& special = specials();
    if (action == special.larva) return false;
    if (f.isRefinery && _units.getNumTotalOfKnown(special.refinery) >= _units.getNumTotalOfKnown(special.resourceDepot))
        return false;
    if (f.isSupplyProvider && _units.getMaxSupply() + _units.getSupplyInProgress() > SupplyCeiling) return false;
    if (f.isTech() && _units.getNumCompleted(action) + _units.getNumInProgress(action) * f.numProduced > 0)
        return false;
    // A unit that needs an addon needs a host that has it or is getting it (never one under way).
    if (f.requiresAddon && !_units.getBuildingData().canBuildAction(BuildRequest(action, f))) return false;

    // Work that needs a building of the builder's type that is free of the same kind of work: an
    // addon, or a morph of a building (a second Lair while the only Hatchery is becoming one could
    // never start).
    const ActionType builder(_race, f.builderID);
    if (f.isAddon || (f.isMorphed && f.whatBuildsIsBuilding))
    {
        if (!_units.getBuildingData().canBuildAction(BuildRequest(action, f)) && _units.getNumInProgress(builder) == 0)
            return false;
    }
    return true;
}

bool GameState::lacksWorkersFor(ActionType action) const
{
    const ActionType::Figures& f = action.figures();
    if (!f.takesWorker) return false;
    return lacksWorkersFor(f, ActionTypes::specialsOf(_race));
}

// For a building that takes a worker.
bool GameState::lacksWorkersFor(const ActionType::Figures& f, const ActionTypes::Specials& special) const
{
    const int refineriesUnderWay = _units.getNumInProgress(special.refinery);
    const int workersPerRefinery = UnitData::WorkersPerRefinery;
    if (f.isRefinery && getNumMineralWorkers() <= workersPerRefinery * refineriesUnderWay + 4) return true;
    const int workersNeeded = workersPerRefinery * refineriesUnderWay + (_race == Races::Protoss ? 0 : 1);
    return getNumMineralWorkers() + getNumBuildingWorkers() + _units.getNumInProgress(special.worker) < workersNeeded;
}

void GameState::getLegalActions(ActionSet& legal) const
{
    const RaceID race = _race;
    ZARN_ASSERT(race < Races::NUM_RACES, "Race is not valid: %d", int(race));
    for (ActionType action : ActionTypes::GetAllActionTypes(race))
        if (isLegal(action)) legal.push_back(action);
}

int GameState::earliestStartFrame(ActionType action) const
{
    // The checks of the action and of the state's race.
    const ActionType::Figures& f = action.figures();
    ActionTypes::specialsOf(_race);
    return startFrameWith(action, f);
}

// Each part is worked out only where it can hold the action back.
int GameState::startFrameWith(ActionType action, const ActionType::Figures& f) const
{
    int frame = _currentFrame;
    frame = std::max(frame, prerequisitesReadyFrame(action, f));
    if (_minerals < f.mineralPrice) frame = std::max(frame, incomeReadyFrame<false>(f.mineralPrice - _minerals, true));
    if (_gas < f.gasPrice) frame = std::max(frame, incomeReadyFrame<true>(f.gasPrice - _gas, true));
    if (_race == Races::Zerg && f.fromLarva && getHatcheryData().numLarva() == 0) frame = std::max(frame, larvaReadyFrame());
    if (f.supplyOnStart > 0) frame = std::max(frame, supplyReadyFrame(f));
    if (f.builderIsWorker) frame = std::max(frame, workerReadyFrame());
    return minerReadyFrame(f, frame);
}

int GameState::prerequisitesReadyFrame(ActionType action, const ActionType::Figures& f) const
{
    if (f.whatBuildsIsBuilding) return builderReadyFrame(action, f);
    if ((f.prerequisiteIds & unfinishedMask()) == 0) return _currentFrame;
    const int finish = prerequisitesUnderWayFinish(f, ActionTypes::None);
    return finish == INT_MIN ? _currentFrame : finish;
}

int GameState::prerequisitesUnderWayFinish(const ActionType::Figures& f, ActionType skip) const
{
    // Mostly none is under way and unfinished.
    const std::uint64_t unfinished = f.prerequisiteIds & unfinishedMask();
    if (unfinished == 0) return INT_MIN;
    const ActionInProgress& progress = _units.getActionsInProgress();
    // Each prerequisite once: leaving out the first of type `skip` leaves out its id.
    if (f.uniquePrerequisites)
    {
        const std::uint64_t skipped = skip == ActionTypes::None ? 0 : std::uint64_t(1) << skip.ID();
        return (unfinished & ~skipped) == 0 ? INT_MIN : progress.whenIdsFinished(unfinished & ~skipped);
    }
    int latest = INT_MIN;
    bool skipped = false;
    for (const ActionCount& entry : *f.prerequisites)
    {
        if (!skipped && entry.type == skip)
        {
            skipped = true;
            continue;
        }
        if (_units.getNumInProgress(entry.type) > 0 && _units.getNumCompleted(entry.type) == 0)
            latest = std::max(latest, progress.nextFinishTime(entry.type));
    }
    return latest;
}

int GameState::builderReadyFrame(ActionType action, const ActionType::Figures& f) const
{
    const ActionType builder(_race, f.builderID);
    ZARN_ASSERT(f.builderIsBuilding, "The thing that builds this is not a building");

    const BuildingData& buildings = _units.getBuildingData();
    int whenConstructedIsFree = INT_MAX - 10;
    int whenInProgressIsDone = INT_MAX - 10;
    int wait = 0;
    const bool buildingIsConstructed = buildings.shortestWait(BuildRequest(action, f), wait);
    if (buildingIsConstructed) whenConstructedIsFree = _currentFrame + wait;
    const bool buildingInProgress = _units.getNumInProgress(builder) > 0;
    ZARN_ASSERT(buildingIsConstructed || (!f.requiresAddon && buildingInProgress),
                "We will never be able to build action: %s", f.name->c_str());
    if (!f.requiresAddon && buildingInProgress)
        whenInProgressIsDone = _units.getActionsInProgress().nextFinishTime(builder);

    const int frame = std::min(whenConstructedIsFree, whenInProgressIsDone);
    if ((f.prerequisiteIds & unfinishedMask()) == 0) return frame;
    return std::max(frame, prerequisitesUnderWayFinish(f, builder));
}

// Minerals for the action will come in: a worker stays on the minerals whatever the refineries under
// way draw from them (the miners less three per such refinery never go down), or the walk of the
// income finds them before the last miners have gone to gas or while a miner is left at the end.
bool GameState::mineralsWillComeFor(const ActionType::Figures& f) const
{
    const int toGas = UnitData::WorkersPerRefinery * _units.getNumInProgress(specials().refinery);
    if (getNumMineralWorkers() > toGas) return true;
    return _units.hasMineralIncome() && incomeReadyFrame<false>(f.mineralPrice - _minerals, false) >= 0;
}

// When the minerals (or gas) still missing will have come in. The walk goes through the actions
// under way in finishing order and changes the worker counts exactly as finishing them does. With
// no worker left to collect the rest it is a failed check when `mustArrive`, and -1 otherwise.
template <bool Gas>
int GameState::incomeReadyFrame(int missing, bool mustArrive) const
{
    constexpr std::int64_t rate = Gas ? GasPerWorkerFrame : MineralsPerWorkerFrame;
    WorkerForecast forecast{getNumMineralWorkers(), getNumGasWorkers(), getNumBuildingWorkers()};
    std::int64_t stillMissing = missing;
    int last = _currentFrame;
    for (const ActionInProgress::Entry& e : _units.getActionsInProgress())
    {
        const std::int64_t segment = std::int64_t(Gas ? forecast.gas : forecast.mineral) * (e.finishFrame - last) * rate;
        if (segment >= stillMissing) break;
        stillMissing -= segment;
        last = e.finishFrame;
        forecast.finish(e.action, _race);
    }

    // The rest comes in whole frames at the rate after the last finish walked.
    const int workers = Gas ? forecast.gas : forecast.mineral;
    if (!mustArrive && workers == 0) return -1;
    if (Gas) check(workers > 0, "currentGasWorkers > 0", __LINE__, "Shouldn't have 0 gas workers");
    else check(workers > 0, "currentMineralWorkers > 0", __LINE__, "Shouldn't have 0 mineral workers");
    const std::int64_t perFrame = workers * rate;
    return last + int((stillMissing + perFrame - 1) / perFrame);
}

// For a unit from larva while there is none.
int GameState::larvaReadyFrame() const
{
    // Without any hatchery the first larva comes with the next one to finish.
    if (getHatcheryData().numHatcheries() == 0)
        return _units.getActionsInProgress().nextFinishTime(specials().resourceDepot);
    return (_currentFrame / HatcheryData::LarvaPeriod + 1) * HatcheryData::LarvaPeriod;
}

// The first frame at which the supply providers and depots under way, counted together in
// finishing order, cover what is missing.
int GameState::supplyReadyFrame(const ActionType::Figures& f) const
{
    const int supply = f.supplyOnStart;
    const int missing = supply + _units.getCurrentSupply() - _units.getMaxSupply();
    const ActionInProgress& progress = _units.getActionsInProgress();
    if (supply <= 0 || missing <= 0 || progress.isEmpty()) return _currentFrame;

    int coming = 0;
    for (const ActionInProgress::Entry& e : progress)
    {
        const int supplyAdded = e.action.knownFigures().supplyUnderWay;
        if (supplyAdded == 0) continue;
        coming += supplyAdded;
        if (coming >= missing) return e.finishFrame;
    }
    return NeverFrame;
}

int GameState::workerReadyFrame() const
{
    const ActionTypes::Specials& special = specials();
    if (_race == Races::Protoss && getNumMineralWorkers() > 0) return _currentFrame;
    if (getNumMineralWorkers() > UnitData::WorkersPerRefinery * _units.getNumInProgress(special.refinery))
        return _currentFrame;
    ZARN_ASSERT(_units.getNumInProgress(special.worker) > 0 || getNumBuildingWorkers() > 0,
                "No worker will ever be free");
    const ActionInProgress& progress = _units.getActionsInProgress();
    const int workerDone = _units.getNumInProgress(special.worker) > 0 ? progress.nextFinishTime(special.worker) : INT_MAX;
    const int builderBack = getNumBuildingWorkers() > 0 ? progress.nextBuildingFinishTime() : INT_MAX;
    return std::min(workerDone, builderBack);
}

// The first frame from `frame` on at which a worker is on the minerals, for an action that takes
// one. A refinery that finishes meanwhile draws up to three workers from the minerals, so one that
// is there now, or that comes back first, may be gone by the start; then the start waits for the
// next finish that leaves one there. While the miners outnumber three per refinery under way, which
// never stops once it holds, there is always one. When none is ever left the frame stays as it is
// and starting reports it.
int GameState::minerReadyFrame(const ActionType::Figures& f, int frame) const
{
    if (!f.takesMiner) return frame;
    const int toGas = UnitData::WorkersPerRefinery * _units.getNumInProgress(specials().refinery);
    if (getNumMineralWorkers() > toGas) return frame;

    WorkerForecast forecast{getNumMineralWorkers(), getNumGasWorkers(), getNumBuildingWorkers()};
    const ActionInProgress& progress = _units.getActionsInProgress();
    int start = frame;
    for (const ActionInProgress::Entry& e : progress)
    {
        const int t = e.finishFrame;
        if (t > start)
        {
            if (forecast.mineral > 0) return start;
            start = t;
        }
        forecast.finish(e.action, _race);
    }
    return forecast.mineral > 0 ? start : frame;
}

FinishedActions GameState::advanceTo(int frame)
{
    ZARN_ASSERT(frame >= _currentFrame, "Cannot advance to an earlier frame: %d < %d", frame, _currentFrame);
    const int start = _currentFrame;
    _units.advanceBuildings(frame - _currentFrame);

    FinishedActions finished;
    int last = _currentFrame;
    std::int64_t minerals = 0;
    std::int64_t gas = 0;
    // Each segment is paid at the worker counts before the completion that ends it.
    while (!_units.getActionsInProgress().isEmpty() && _units.getActionsInProgress().nextActionFinishTime() <= frame)
    {
        const int t = _units.getActionsInProgress().nextActionFinishTime();
        minerals += std::int64_t(getNumMineralWorkers()) * (t - last) * MineralsPerWorkerFrame;
        gas += std::int64_t(getNumGasWorkers()) * (t - last) * GasPerWorkerFrame;
        finished.push_back(_units.finishNextActionInProgress());
        last = t;
    }

    _currentFrame = frame;
    _minerals += int(std::int64_t(getNumMineralWorkers()) * (frame - last) * MineralsPerWorkerFrame + minerals);
    _gas += int(std::int64_t(getNumGasWorkers()) * (frame - last) * GasPerWorkerFrame + gas);
    if (_race == Races::Zerg) _units.advanceLarva(start, frame);
    return finished;
}

bool GameState::cannotProgress() const
{
    if (getNumMineralWorkers() == 0) return true;
    if (_units.getNumTotal(ActionTypes::ResourceDepotOf(_race)) == 0) return true;
    return !isLegal(ActionTypes::WorkerOf(_race)) && !isLegal(ActionTypes::SupplyProviderOf(_race));
}

FinishedActions GameState::issueAction(ActionType action)
{
    ZARN_ASSERT(action.getRace() == _race, "Race of action does not match race of the state");
    _actionsPerformed.push_back({action, 0, 0, 0});
    ZARN_ASSERT(isLegal(action), "Trying to perform an illegal action: %s %s", action.getName().c_str(),
                performedActionsString().c_str());
    return issueAt(action, earliestStartFrame(action), true);
}

FinishedActions GameState::issueLegalAction(ActionType action, int startFrame)
{
    return issueAt(action, startFrame, false);
}

FinishedActions GameState::issueAt(ActionType action, int ffTime, bool entryAdded)
{
    _lastAction = action;
    ZARN_ASSERT(ffTime >= 0 && ffTime < 1000000, "FFTime is very strange: %d", ffTime);
    FinishedActions finished = advanceTo(ffTime);

    const PerformedAction entry{action, _currentFrame, _minerals, _gas};
    if (entryAdded) _actionsPerformed.back() = entry;
    else _actionsPerformed.push_back(entry);
    const int sinceLastAction = _currentFrame - _lastActionFrame;
    _lastActionFrame = _currentFrame;

    // Checked by isLegal before.
    const ActionType::Figures& f = action.knownFigures();
    ZARN_ASSERT(_minerals >= f.mineralPrice, "Minerals less than price: %ld < %d, ffTime=%d %s", long(_minerals),
                f.mineralPrice, sinceLastAction, action.getName().c_str());
    ZARN_ASSERT(_gas >= f.gasPrice, "Gas less than price: %ld < %d, ffTime=%d %s", long(_gas), f.gasPrice,
                sinceLastAction, action.getName().c_str());
    _minerals -= f.mineralPrice;
    _gas -= f.gasPrice;
    startAction(action, f);
    return finished;
}

void GameState::startAction(ActionType action, const ActionType::Figures& f)
{
    const int finishFrame = _currentFrame + f.buildTime;
    if (_race == Races::Terran && f.isBuilding && !f.isAddon)
    {
        ZARN_ASSERT(getNumMineralWorkers() > 0, "Don't have any mineral workers to assign");
        _units.setBuildingWorker();
    }
    if (_race == Races::Zerg && f.isUnit())
    {
        if (f.isBuilding || f.isMorphed)
        {
            // A drone becomes the building, a Hydralisk the Lurker, a Hatchery the Lair.
            _units.morph(ActionType(_race, f.builderID), action, f, finishFrame);
            return;
        }
        ZARN_ASSERT(getHatcheryData().numLarva() > 0, "We should have a larva to use");
        _units.useLarva();
    }
    _units.addInProgress(action, f, finishFrame, true);
}

std::string GameState::toString() const
{
    const RaceID race = _race;
    ZARN_ASSERT(race < Races::NUM_RACES, "Race is not valid: %d", int(race));
    std::ostringstream out;
    out << "\n-----------------------------------------------------------\n";
    out << "Current Frame: " << _currentFrame << " (" << _currentFrame / 1440 << "m " << (_currentFrame / 24) % 60
        << "s)\n\n";

    out << "Units Completed:\n";
    for (ActionType action : ActionTypes::GetAllActionTypes(race))
        if (_units.getNumCompleted(action) > 0)
            out << "\t" << _units.getNumCompleted(action) << "\t" << action.getName() << "\n";

    out << "\nUnits In Progress:\n";
    const ActionInProgress& progress = _units.getActionsInProgress();
    for (std::uint32_t i = 0; i < progress.size(); ++i)
        out << "\t" << progress.getTime(i) << "\t" << progress.getAction(i).getName() << "\n";

    if (race == Races::Zerg)
    {
        out << "\nHatcheries:\n";
        out << "\t" << getHatcheryData().numHatcheries() << " Hatcheries\n";
        out << "\t" << getHatcheryData().numLarva() << " Larva\n";
    }

    out << "\nLegal Actions:\n";
    ActionSet legal;
    getLegalActions(legal);
    for (ActionType action : legal) out << "\t" << action.getName() << "\n";

    out << "\nResources:\n";
    out << "\t" << _minerals / 1000 << "\tMinerals\n";
    out << "\t" << _gas / 1000 << "\tGas\n";
    out << "\t" << getNumMineralWorkers() << "\tMineral Workers\n";
    out << "\t" << getNumGasWorkers() << "\tGas Workers\n";
    out << "\t" << getNumBuildingWorkers() << "\tBuilding Workers\n";
    out << "\n\t" << _units.getCurrentSupply() / 2 << " / " << _units.getMaxSupply() / 2 << "\tSupply\n";
    out << "-----------------------------------------------------------\n";
    return out.str();
}

std::string GameState::performedActionsString() const
{
    std::ostringstream out;
    out << "\n";
    for (const PerformedAction& p : _actionsPerformed)
        out << p.frame << " " << p.minerals << " " << p.gas << " " << p.action.getName() << "\n";
    return out.str();
}
}
