/*
 * Decides whether one building can make an action and runs its current work to the end. Finished
 * work changes what canBuild answers later, since advance updates the type or the addon that the
 * tests read.
 */
#include "BuildingStatus.h"

namespace ZARN
{
BuildingStatus::BuildingStatus(ActionType type, int timeRemaining, ActionType constructing, ActionType addon)
    : _type(type), _timeRemaining(timeRemaining), _isConstructing(constructing), _addon(addon)
{
}

bool BuildingStatus::canBuildBeyondType(const BuildRequest& r) const
{
    if (_type != r.builder && !(r.zergStandIns && _type.canBuild(r.action))) return false;
    if (r.isAddon && (_addon != ActionTypes::None || isBusyWith(&ActionType::Figures::isAddon))) return false;
    if (r.requiredAddon != ActionTypes::None && _addon != r.requiredAddon && _isConstructing != r.requiredAddon)
        return false;
    // _type keeps its old value until a morph finishes, so the type test alone would accept a
    // second morph meanwhile.
    if (r.isMorphed && isBusyWith(&ActionType::Figures::isMorphed)) return false;
    return true;
}

void BuildingStatus::advance(int frames)
{
    // Written without a branch on the timer, which the search's many steps could not predict; only
    // finishing, which is rare, takes one.
    const int t = _timeRemaining;
    if ((t > 0) & (t <= frames)) [[unlikely]]
    {
        ZARN_ASSERT(_isConstructing != ActionTypes::None, "We can't be building a unit without a type %s %d",
                    _type.getName().c_str(), _timeRemaining);
        _timeRemaining = 0;
        // Both tests need the finished action, so _isConstructing is cleared after them.
        const ActionType::Figures& f = _isConstructing.knownFigures();
        if (f.isAddon) _addon = _isConstructing;
        if (f.isMorphed) _type = _isConstructing;
        _isConstructing = ActionTypes::None;
        return;
    }
    // A timer of 10 advanced by 4 becomes 6; a free building's 0 stays 0.
    _timeRemaining = t - (t > frames ? frames : 0);
}
}
