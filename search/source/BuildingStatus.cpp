#include "BuildingStatus.h"

namespace ZARN
{
BuildingStatus::BuildingStatus(ActionType type, int timeRemaining, ActionType constructing, ActionType addon)
    : _type(type), _timeRemaining(timeRemaining), _isConstructing(constructing), _addon(addon)
{
}

bool BuildingStatus::isBusyWith(bool (ActionType::*kind)() const) const
{
    return _timeRemaining > 0 && _isConstructing != ActionTypes::None && (_isConstructing.*kind)();
}

bool BuildingStatus::canBuild(ActionType action) const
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

void BuildingStatus::queueAction(ActionType action)
{
    _timeRemaining = action.buildTime();
    _isConstructing = action;
}

void BuildingStatus::advance(int frames)
{
    if (_timeRemaining <= 0) return;
    if (_timeRemaining > frames)
    {
        _timeRemaining -= frames;
        return;
    }
    ZARN_ASSERT(_isConstructing != ActionTypes::None, "We can't be building a unit without a type %s %d",
                _type.getName().c_str(), _timeRemaining);
    _timeRemaining = 0;
    if (_isConstructing.isAddon()) _addon = _isConstructing;
    if (_isConstructing.isMorphed()) _type = _isConstructing;
    _isConstructing = ActionTypes::None;
}
}
