#pragma once
// The economy of one player of one race at one frame, as the build-order searches model it:
// finished units, actions under way, production buildings and their work, larva, resources (x 1000)
// and the history of the actions issued. Income is a fixed rate per worker, every building that is
// not a morph takes 120 frames longer than its build time, larva grow on a 336-frame clock.
//
// Transitions: isLegal (will the action become possible by waiting), earliestStartFrame (when,
// without changing the state), issueAction (wait, pay, start) and advanceTo (finish what is due,
// collect income, grow larva).
//
// A state is a value. Apart from its history vector it is one flat block; assigning a state to
// another that already holds a history reuses that vector's memory, so a search that keeps its
// states in place allocates nothing once warm.
//
// States come from the running game (the constructor from the host), from GameStateBuilder (a
// hand-made state of a race, for tests and benchmarks), or default (race None, a placeholder).
#include "ActionType.h"
#include "Array.h"
#include "PerformedAction.h"
#include "UnitData.h"
#include <BWAPI/Game.h>
#include <BWAPI/Player.h>
#include <BWAPI/UnitType.h>
#include <string>
#include <vector>

namespace ZARN
{
// The actions that finished during one step, in finishing order. At most everything that was
// under way, so a fixed capacity of 50.
using FinishedActions = Vec<ActionType, 50>;

class GameState
{
public:
    static constexpr int MineralsPerWorkerFrame = 45;   // thousandths of a mineral
    static constexpr int GasPerWorkerFrame = 70;        // thousandths of a gas
    static constexpr int SupplyCeiling = 400;           // half units
    static constexpr int NeverFrame = 99999;            // supply that nothing under way will bring

    GameState();
    // Our side of the running game now, read through the host's game interface. Buildings that
    // are planned but not yet placed enter as under way from now. The game argument is not read.
    GameState(BWAPI::Game* game, BWAPI::Player self, const std::vector<BWAPI::UnitType>& plannedBuildings);

    RaceID getRace() const { return _race; }
    int getCurrentFrame() const { return _currentFrame; }
    ActionType getLastAction() const { return _lastAction; }
    int getMinerals() const { return _minerals; }
    int getGas() const { return _gas; }
    const UnitData& getUnitData() const { return _units; }
    const HatcheryData& getHatcheryData() const { return _units.getHatcheryData(); }
    std::uint16_t getNumMineralWorkers() const { return _units.getNumMineralWorkers(); }
    std::uint16_t getNumGasWorkers() const { return _units.getNumGasWorkers(); }
    std::uint16_t getNumBuildingWorkers() const { return _units.getNumBuildingWorkers(); }
    const std::vector<PerformedAction>& getActionsPerformed() const { return _actionsPerformed; }
    // Room for this many history entries, kept through assignments from shorter histories.
    void reserveHistory(std::size_t entries) { _actionsPerformed.reserve(entries); }

    bool canAffordMinerals(ActionType action) const { return _minerals >= action.mineralPrice(); }
    bool canAffordGas(ActionType action) const { return _gas >= action.gasPrice(); }

    bool isLegal(ActionType action) const;
    // Appends every legal action of the race, in id order.
    void getLegalActions(ActionSet& legal) const;
    // The first frame, not before now, at which the action can start.
    int earliestStartFrame(ActionType action) const;
    // Waits until the action can start, pays and starts it; returns what finished while waiting.
    FinishedActions issueAction(ActionType action);
    // The same two for an action of the state race's own list (ActionTypes::GetAllActionTypes of
    // getRace()), which names a record for certain: the search's inner loop, whose actions come
    // from that list, without the check of the action. The start frame is asked only of an
    // action legal in this state.
    bool isLegalOwn(ActionType action) const
    {
        return action.getRace() == _race && isLegalWith(action, action.knownFigures());
    }
    int earliestStartFrameOwn(ActionType action) const { return startFrameWith(action, action.knownFigures()); }
    // issueAction for an action of the state's race that the caller has just found legal in this
    // very state, with the start frame that earliestStartFrame gave for it: the search's inner
    // loop, which knows both already.
    FinishedActions issueLegalAction(ActionType action, int startFrame);
    // Moves time forward to the frame (not earlier than now); returns what finished.
    FinishedActions advanceTo(int frame);
    // Nothing can ever be made: no worker on the minerals, no depot of the race's own depot type
    // (for Zerg a Lair or Hive does not count), or neither a worker nor a supply provider is legal.
    bool cannotProgress() const;

    // The state report and the history, one line per issued action.
    std::string toString() const;
    std::string performedActionsString() const;

    // Supply the action takes when it starts: a pair of Zerglings takes both halves, a morph the
    // difference to its source.
    int supplyNeeded(ActionType action) const { return action.supplyOnStart(); }
    // A building that is neither a morph nor an addon needs workers: a refinery more than 3 per
    // refinery under way + 4 on the minerals, and every such building, counting the workers under
    // way and those away building, 3 per refinery under way plus one more unless Protoss.
    bool lacksWorkersFor(ActionType action) const;

private:
    friend class GameStateBuilder;
    explicit GameState(RaceID race);

    // The race's specials; the state's race was checked before (by the action's check in isLegal,
    // by earliestStartFrame).
    const ActionTypes::Specials& specials() const { return ActionTypes::specials[_race]; }
    bool isLegalWith(ActionType action, const ActionType::Figures& f) const;
    int startFrameWith(ActionType action, const ActionType::Figures& f) const;
    [[gnu::noinline]] bool passesRareTests(ActionType action, const ActionType::Figures& f) const;
    [[gnu::noinline]] bool lacksWorkersFor(const ActionType::Figures& f, const ActionTypes::Specials& special) const;
    int prerequisitesReadyFrame(ActionType action, const ActionType::Figures& f) const;
    int builderReadyFrame(ActionType action, const ActionType::Figures& f) const;
    // The latest of the earliest finish frames of the action's direct prerequisites that are under
    // way and not yet finished, leaving out the first of type `skip`; INT_MIN when there is none.
    int prerequisitesUnderWayFinish(const ActionType::Figures& f, ActionType skip) const;
    // One bit per action id (1 << id) that is under way and has none finished.
    std::uint64_t unfinishedMask() const
    {
        return _units.getActionsInProgress().underWayMask() & ~_units.finishedMask();
    }
    // The parts of earliestStartFrame, from the action's figures.
    template <bool Gas>
    int incomeReadyFrame(int missing, bool mustArrive) const;
    bool mineralsWillComeFor(const ActionType::Figures& f) const;
    int larvaReadyFrame() const;
    int supplyReadyFrame(const ActionType::Figures& f) const;
    int workerReadyFrame() const;
    int minerReadyFrame(const ActionType::Figures& f, int frame) const;
    // Records the action in the history (in the entry issueAction added for it when entryAdded).
    FinishedActions issueAt(ActionType action, int startFrame, bool entryAdded);
    void startAction(ActionType action, const ActionType::Figures& f);
    void readUnit(BWAPI::Unit unit, int now);
    void readFinishedBuilding(BWAPI::Unit unit, ActionType type, int now);
    ActionType findTrainedUnit(BWAPI::Unit building, int now, int& timeUntilFree);

    UnitData _units;
    RaceID _race = Races::None;
    ActionType _lastAction = ActionTypes::None;
    int _currentFrame = 0;
    int _lastActionFrame = 0;
    int _minerals = 0;
    int _gas = 0;
    std::vector<PerformedAction> _actionsPerformed;
};
}
