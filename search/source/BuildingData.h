#pragma once
// The production buildings of a search state, in the order added. Only buildings that can make
// something are kept: a Photon Cannon, a bunker or a refinery is never asked for, and leaving them
// out keeps a late-game base within the 70 slots.
#include "Array.h"
#include "BuildingStatus.h"
#include <string>

namespace ZARN
{
class BuildingData
{
public:
    // An idle building, or one from the running game with its current work.
    void addBuilding(ActionType action);
    void addBuilding(ActionType action, int timeRemaining, ActionType constructing, ActionType addon);

    std::uint32_t size() const { return _buildings.size(); }
    const BuildingStatus& getBuilding(std::uint32_t i) const { return _buildings[i]; }

    void advance(int frames);
    // Some building can make the action once it is free.
    bool canBuildAction(ActionType action) const { return canBuildAction(BuildRequest(action)); }
    bool canBuildAction(const BuildRequest& request) const;
    // The shortest wait among the buildings that can make the action; one must exist.
    int timeUntilFree(ActionType action) const;
    // Both at once: false when no building can make the action, else the shortest wait.
    bool shortestWait(const BuildRequest& request, int& wait) const;
    // Puts the action on the first free building that can take it now (its addon attached).
    void queueAction(ActionType action) { queueAction(action, action.figures()); }
    void queueAction(ActionType action, const ActionType::Figures& f);

    std::string toString() const;

private:
    Vec<BuildingStatus, 70> _buildings;
};
}
