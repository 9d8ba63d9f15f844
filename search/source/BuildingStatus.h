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
    bool canBuild(ActionType action) const;
    void queueAction(ActionType action);
    // Runs the timer down; work that finishes attaches its addon or turns the building into its
    // morph.
    void advance(int frames);

private:
    bool isBusyWith(bool (ActionType::*kind)() const) const;

    ActionType _type;
    int _timeRemaining = 0;
    ActionType _isConstructing;
    ActionType _addon;
};
}
