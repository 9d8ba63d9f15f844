#pragma once
// One production building of a search state: its type, how long it stays busy, what it is making
// and the finished addon attached to it.
#include "ActionType.h"

namespace ZARN
{
// What a building must offer to make an action, read from the action once for a walk over the
// buildings.
struct BuildRequest
{
    explicit BuildRequest(ActionType a) : BuildRequest(a, a.figures()) {}
    BuildRequest(ActionType a, const ActionType::Figures& f)
        : action(a), builder(a.getRace(), f.builderID), requiredAddon(f.requiredAddonRace, f.requiredAddonID),
          isAddon(f.isAddon), isMorphed(f.isMorphed), zergStandIns(f.zergStandIns)
    {
    }

    ActionType action;
    ActionType builder;
    ActionType requiredAddon;   // None when it needs none
    bool isAddon;
    bool isMorphed;
    bool zergStandIns;          // a Lair, Hive or Greater Spire may make it in its builder's place
};

class BuildingStatus
{
public:
    BuildingStatus() = default;
    BuildingStatus(ActionType type, int timeRemaining, ActionType constructing, ActionType addon);

    ActionType getType() const { return _type; }
    int getTimeRemaining() const { return _timeRemaining; }   // 0 or less: free
    ActionType getConstructing() const { return _isConstructing; }
    ActionType getAddon() const { return _addon; }

    // Whether this building can make the action once its current work is done. An addon under
    // construction already counts for the actions that need it.
    bool canBuild(ActionType action) const { return canBuild(BuildRequest(action)); }
    // The type test first, in place: a walk over the buildings mostly ends there.
    bool canBuild(const BuildRequest& r) const
    {
        if (_type != r.builder && !r.zergStandIns) return false;
        return canBuildBeyondType(r);
    }
    void queueAction(ActionType action) { queueAction(action, action.figures()); }
    void queueAction(ActionType action, const ActionType::Figures& f)
    {
        _timeRemaining = f.buildTime;
        _isConstructing = action;
    }
    // Runs the timer down; work that finishes attaches its addon or turns the building into its
    // morph.
    void advance(int frames);

private:
    bool canBuildBeyondType(const BuildRequest& r) const;
    bool isBusyWith(bool ActionType::Figures::*kind) const
    {
        return _timeRemaining > 0 && _isConstructing != ActionTypes::None && _isConstructing.knownFigures().*kind;
    }

    ActionType _type;
    int _timeRemaining = 0;
    ActionType _isConstructing;
    ActionType _addon;
};
}
