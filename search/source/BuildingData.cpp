/*
 * Keeps the production buildings of a search state and answers which of them can take an action
 * and when. The queries and queueAction walk the list in order and put one BuildRequest to each
 * building's canBuild. canBuildAction and shortestWait also count busy buildings, whereas
 * queueAction needs one that is free now, so the wait has to be passed with advance before
 * queueing.
 */
#include "BuildingData.h"
#include <sstream>

namespace ZARN
{
void BuildingData::addBuilding(ActionType action)
{
    addBuilding(action, 0, ActionTypes::None, ActionTypes::None);
}

void BuildingData::addBuilding(ActionType action, int timeRemaining, ActionType constructing, ActionType addon)
{
    ZARN_ASSERT(action.isBuilding(), "Trying to add a non-building to the building data");
    // Dropped silently, so size() can be smaller than the number of buildings added.
    if (!action.buildsSomething()) return;
    _buildings.push_back(BuildingStatus(action, timeRemaining, constructing, addon));
}

void BuildingData::advance(int frames)
{
    // No time passes when an action starts at once, which is often.
    if (frames == 0) return;
    for (std::uint32_t i = 0; i < _buildings.size(); ++i) _buildings[i].advance(frames);
}

bool BuildingData::canBuildAction(const BuildRequest& request) const
{
    for (const BuildingStatus& building : _buildings)
        if (building.canBuild(request)) return true;
    return false;
}

int BuildingData::timeUntilFree(ActionType action) const
{
    int minTime = 0;
    const bool minset = shortestWait(BuildRequest(action), minTime);
    // Without a capable building minTime is still 0, which would read as free now.
    ZARN_ASSERT(minset, "Min was not set");
    return minTime;
}

bool BuildingData::shortestWait(const BuildRequest& request, int& wait) const
{
    bool found = false;
    for (const BuildingStatus& building : _buildings)
    {
        if (!building.canBuild(request)) continue;
        // The found flag makes the first candidate count whatever the caller left in wait.
        // Remaining times of 40, 15 and 15 give 15; when none qualifies, wait is untouched.
        if (!found || building.getTimeRemaining() < wait)
        {
            wait = building.getTimeRemaining();
            found = true;
        }
    }
    return found;
}

// f has to be the figures of this same action, since both the request and the building's timer are
// taken from it.
void BuildingData::queueAction(ActionType action, const ActionType::Figures& f)
{
    const BuildRequest request(action, f);
    for (std::uint32_t i = 0; i < _buildings.size(); ++i)
    {
        BuildingStatus& building = _buildings[i];
        if (building.getTimeRemaining() > 0 || !building.canBuild(request)) continue;
        if (request.isAddon && building.getAddon() != ActionTypes::None) continue;
        // canBuild also accepts a required addon that is still under construction; here it must be
        // attached already.
        if (request.requiredAddon != ActionTypes::None && building.getAddon() != request.requiredAddon) continue;
        building.queueAction(action, f);
        return;
    }
    ZARN_ASSERT(false, "Didn't find a building to queue this type of unit in: %s", action.getName().c_str());
}

std::string BuildingData::toString() const
{
    auto nameOf = [](ActionType a) { return a == ActionTypes::None ? std::string("None") : a.getName(); };
    std::ostringstream out;
    out << "Buildings\n\n";
    for (const BuildingStatus& b : _buildings)
        out << b.getType().getName() << "   " << b.getTimeRemaining() << "   " << nameOf(b.getConstructing()) << "   "
            << nameOf(b.getAddon()) << "\n";
    return out.str();
}
}
