#include "ActionInProgress.h"
#include <algorithm>
#include <iostream>

namespace ZARN
{
void ActionInProgress::add(ActionType action, int finishFrame)
{
    // The entries that finish later come first: the place is their count, taken without a branch
    // per entry.
    std::uint32_t index = 0;
    for (const Entry& entry : _inProgress) index += entry.finishFrame > finishFrame ? 1 : 0;
    _inProgress.addAtIndex({action, finishFrame}, index);
    ++_numProgress[action.ID()];
    _underWay |= std::uint64_t(1) << action.ID();
    _supplyUnderWay += action.knownFigures().supplyUnderWay;
}

ActionType ActionInProgress::getAction(std::uint32_t i) const
{
    ZARN_ASSERT(i < _inProgress.size(), "index out of bounds");
    return _inProgress[i].action;
}

int ActionInProgress::getTime(std::uint32_t i) const
{
    ZARN_ASSERT(i < _inProgress.size(), "index out of bounds");
    return _inProgress[i].finishFrame;
}

int ActionInProgress::lastFinishTime() const { return _inProgress.isEmpty() ? 0 : _inProgress[0].finishFrame; }

ActionType ActionInProgress::nextAction() const
{
    ZARN_ASSERT(_inProgress.size() > 0, "Set is empty");
    return _inProgress.back().action;
}

int ActionInProgress::nextActionFinishTime() const
{
    ZARN_ASSERT(_inProgress.size() > 0, "Set is empty");
    return _inProgress.back().finishFrame;
}

void ActionInProgress::popNextAction()
{
    ZARN_ASSERT(_inProgress.size() > 0, "Can't pop from empty set");
    const ActionType action = _inProgress.back().action;
    _inProgress.pop_back();
    const std::uint16_t left = --_numProgress[action.ID()];
    _underWay &= ~(std::uint64_t(left == 0 ? 1 : 0) << action.ID());
    _supplyUnderWay -= action.knownFigures().supplyUnderWay;
}

int ActionInProgress::nextFinishTime(ActionType a) const
{
    ZARN_ASSERT(numInProgress(a) > 0, "Tried to get next finish time from empty set");
    for (std::uint32_t i = _inProgress.size(); i-- > 0;)
        if (_inProgress[i].action == a) return _inProgress[i].finishFrame;
    ZARN_ASSERT(false, "Tried to get next finish time from empty set");
}

int ActionInProgress::nextBuildingFinishTime() const
{
    ZARN_ASSERT(_inProgress.size() > 0, "There are no buildings in progress");
    for (std::uint32_t i = _inProgress.size(); i-- > 0;)
    {
        const ActionType a = _inProgress[i].action;
        const ActionType::Figures& f = a.knownFigures();
        if (f.isBuilding && !f.isAddon && !f.isMorphed) return _inProgress[i].finishFrame;
    }
    for (std::uint32_t i = _inProgress.size(); i-- > 0;) std::cout << _inProgress[i].action.getName() << "\n";
    ZARN_ASSERT(false, "There were no buildings in progress");
}

int ActionInProgress::whenActionsFinished(const PrerequisiteSet& actions) const
{
    ZARN_ASSERT(!actions.isEmpty(), "Action set is empty!");
    int latest = 0;
    for (const ActionCount& entry : actions)
        if (numInProgress(entry.type) > 0) latest = std::max(latest, nextFinishTime(entry.type));
    return latest;
}
}
