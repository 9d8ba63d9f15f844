#pragma once
// One production building of a search state: its type, how long it stays busy, what it is making
// and the finished addon attached to it.
#include "ActionType.h"

namespace ZARN
{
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
    bool canBuild(ActionType action) const
    {
        if (!_type.canBuild(action)) return false;
        if (action.isAddon() && (_addon != ActionTypes::None || isBusyWith(&ActionType::isAddon))) return false;
        if (action.requiresAddon())
        {
            const ActionType addon = action.requiredAddonType();
            if (_addon != addon && _isConstructing != addon) return false;
        }
        if (action.isMorphed() && isBusyWith(&ActionType::isMorphed)) return false;
        return true;
    }
    void queueAction(ActionType action);
    // Runs the timer down; work that finishes attaches its addon or turns the building into its
    // morph.
    void advance(int frames);

private:
    bool isBusyWith(bool (ActionType::*kind)() const) const
    {
        return _timeRemaining > 0 && _isConstructing != ActionTypes::None && (_isConstructing.*kind)();
    }

    ActionType _type;
    int _timeRemaining = 0;
    ActionType _isConstructing;
    ActionType _addon;
};
}
