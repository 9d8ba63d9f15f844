#pragma once
// The unit side of a search state: workers and supply, the finished count of every action, the
// larva, everything under way and the production buildings. A plain value of fixed size.
//
// Worker counts never go below zero: a refinery that finishes takes at most the mineral workers
// there are, and a Terran building that finishes sends a worker back only when one is away
// building.
#include "ActionInProgress.h"
#include "ActionType.h"
#include "Array.h"
#include "BuildingData.h"
#include "HatcheryData.h"
#include <cstdint>

namespace ZARN
{
class UnitData
{
public:
    static constexpr int WorkersPerRefinery = 3;
    // Every building that is not a morph takes this much longer than its build time.
    static constexpr int BuildingDelay = 120;

    explicit UnitData(RaceID race = Races::None);

    RaceID getRace() const { return _race; }
    std::uint16_t getNumCompleted(ActionType action) const { return _numUnits[action.ID()]; }
    std::uint16_t getNumInProgress(ActionType action) const { return _progress.numInProgress(action); }
    // Finished plus under way, an action under way counting as many units as it produces.
    int getNumTotal(ActionType action) const
    {
        return getNumCompleted(action) + getNumInProgress(action) * action.numberProduced();
    }
    // The same for an action that names a record for certain (a special of the state's race).
    int getNumTotalOfKnown(ActionType action) const
    {
        return getNumCompleted(action) + getNumInProgress(action) * action.knownFigures().numProduced;
    }
    // The supply that the race's supply providers and depots under way will add, half units.
    int getSupplyInProgress() const { return _progress.supplyUnderWay(); }
    bool hasMineralIncome() const
    {
        return _mineralWorkers > 0 || _buildingWorkers > 0 || getNumInProgress(ActionTypes::WorkerOf(_race)) > 0;
    }
    // Every entry's total reaches its count; prerequisites under way count as present, and for Zerg
    // a Lair or Hive stands for a Hatchery, a Hive for a Lair and a Greater Spire for a Spire.
    bool hasPrerequisites(const PrerequisiteSet& required) const;
    // The total, for Zerg with the morphs that stand for the action: a Lair or Hive for a Hatchery,
    // a Hive for a Lair, a Greater Spire for a Spire.
    int getNumTotalWithStandIns(ActionType action) const
    {
        return _race == Races::Zerg ? getNumTotalWithZergStandIns(action) : getNumTotal(action);
    }
    // The same for the action's own prerequisites, read from its figures.
    bool hasPrerequisitesOf(const ActionType::Figures& action) const;
    // One bit per action id (1 << id) with a finished count above 0.
    std::uint64_t finishedMask() const { return _finished; }
    // The action's direct prerequisites that are under way and not yet finished, each with count 1.
    PrerequisiteSet getPrerequisitesInProgress(ActionType action) const;

    std::uint16_t getNumMineralWorkers() const { return _mineralWorkers; }
    std::uint16_t getNumGasWorkers() const { return _gasWorkers; }
    std::uint16_t getNumBuildingWorkers() const { return _buildingWorkers; }
    int getMaxSupply() const { return _maxSupply; }
    int getCurrentSupply() const { return _currentSupply; }
    const HatcheryData& getHatcheryData() const { return _hatcheryData; }
    const ActionInProgress& getActionsInProgress() const { return _progress; }
    const BuildingData& getBuildingData() const { return _buildings; }

    // Starts an action that finishes at the given frame (a building 120 frames later still); with
    // queueing, a production building becomes busy with it.
    void addActionInProgress(ActionType action, int finishFrame, bool queueOnBuilding)
    {
        addInProgress(action, action.figures(), finishFrame, queueOnBuilding);
    }
    // The same with the action's figures, read by the caller.
    void addInProgress(ActionType action, const ActionType::Figures& f, int finishFrame, bool queueOnBuilding);
    // A finished action: from the simulation (simulated) or a finished non-building unit of the
    // running game.
    void addCompletedAction(ActionType action, bool simulated) { addCompleted(action, action.figures(), simulated); }
    // A finished building of the running game with its current work.
    void addCompletedBuilding(ActionType action, int timeUntilFree, ActionType constructing, ActionType addon,
                              std::uint16_t numLarva);
    // A building of the running game that is morphing into `target`: it stands and works like a
    // finished one (supply, larva, production) but no longer counts as its own type, since it
    // becomes the target, which the caller enters as under way.
    void addMorphingBuilding(ActionType source, ActionType target, int timeUntilFree, std::uint16_t numLarva);
    // A supply user of the running game that is not entered through the operations above.
    void addCurrentSupply(int supply) { _currentSupply += supply; }

    // A Terran worker leaves the minerals to construct.
    void setBuildingWorker();
    // A unit or building turns into another: the source is used up and the target is under way.
    void morphUnit(ActionType from, ActionType to, int finishFrame) { morph(from, to, to.figures(), finishFrame); }
    // The same for the morph's target of known figures, whose builder is the source.
    void morph(ActionType from, ActionType to, const ActionType::Figures& target, int finishFrame);
    // Finishes the earliest action under way and returns it.
    ActionType finishNextActionInProgress();

    void advanceBuildings(int frames) { _buildings.advance(frames); }
    void advanceLarva(int fromFrame, int toFrame) { _hatcheryData.advanceLarva(fromFrame, toFrame); }
    void useLarva() { _hatcheryData.useLarva(); }

private:
    void moveWorkersToGas();
    void addCompleted(ActionType action, const ActionType::Figures& f, bool simulated);
    int getNumTotalWithZergStandIns(ActionType action) const;
    void addFinished(ActionType action, int count);
    // Supply, refinery workers, production and larva of a building that stands in the running game.
    void addStandingBuilding(ActionType action, int timeUntilFree, ActionType constructing, ActionType addon,
                             std::uint16_t numLarva);

    RaceID _race;
    std::uint16_t _mineralWorkers = 0;
    std::uint16_t _gasWorkers = 0;
    std::uint16_t _buildingWorkers = 0;
    int _maxSupply = 0;
    int _currentSupply = 0;
    FullArray<std::uint16_t, 64> _numUnits = FullArray<std::uint16_t, 64>(0);
    std::uint64_t _finished = 0;
    HatcheryData _hatcheryData;
    ActionInProgress _progress;
    BuildingData _buildings;
};
}
