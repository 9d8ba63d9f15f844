#pragma once
// Carries a building from the moment production decides to make it until the structure is
// finished. A task's price is reserved from its creation until its structure starts (or the task
// is cancelled), so that later production does not spend it; its site's tiles are claimed from the
// choice of its worker until the structure starts. Each frame, in this order: tasks whose
// structure was lost are dropped, waiting tasks get a site and a worker, workers walk to their
// sites and are given the build command once, started structures are noticed (price and tiles
// freed, the worker released or kept by race), lost builders are replaced, and finished buildings
// are retired.
//
// Tasks live in a list, so a task (handed out by reference) stays where it is while others are
// added and removed; a task is identified by its address.
//
// Beyond the plain steps: a worker of a task waiting for construction that dies sends the task
// back to find a site and a worker (its tiles freed); so does a site that became illegal so that
// the host refuses the build command (units standing on it, say), but then the task waits
// NoSiteRetryFrames before it looks again and lets go of its price meanwhile (taken again with its
// next worker), so that production is not held up by money promised to a building that cannot go
// up; a build command refused for a free site is given again only after RefusedBuildRetryFrames,
// and a task whose type needs a building we no longer have at all is dropped, as is a gas steal
// whose geyser is taken (its worker goes back to scouting); a depot for the natural goes to the next free expansion once the
// natural is taken; a started structure is matched by its tile and its type; the Terran worker
// of a task that is dropped or cancelled is given back to the worker pool; a task that finds no
// site (or no worker) waits NoSiteRetryFrames before it looks again, and the frame's site searches
// share a bounded number of candidate tiles (BuildingSiteFinder); and the site of a task is chosen
// with the worker sent ahead as its builder, so that the worker waiting on the predicted site does
// not count as standing in the way.
#include "Building.h"
#include "MacroAct.h"

#include <BWAPI.h>

#include <list>
#include <vector>

class BuildingManager
{
public:
    // A task that found no site or no worker waits this long before it looks again.
    static constexpr int NoSiteRetryFrames = 48;
    // A build command the host refused on a site that is free waits this long to be given again.
    static constexpr int RefusedBuildRetryFrames = 12;

    static BuildingManager& Instance();

    Building& addTask(const MacroAct& act, bool gasSteal, BWAPI::TilePosition desired);

    // The six per-frame steps, in this order.
    void update();
    void dropInvalidTasks();
    void assignBuilders();
    void orderConstruction();
    void noteStartedBuildings();
    void replaceLostBuilders();
    void retireFinishedBuildings();

    void cancelTask(Building& task);
    void cancelTasksOfType(BWAPI::UnitType type);
    // An ordinary site search resumes where the task's last one stopped (see BuildingSiteFinder).
    BWAPI::TilePosition chooseSite(Building& task);

    bool isPlanned(BWAPI::UnitType type) const;
    // Some building the item needs (its producer, when that is a building, or a building it
    // requires) we neither have, not even unfinished, nor plan.
    bool lacksBuildingFor(const MacroAct& act) const;
    // The types of the tasks whose structure has not started, in task order.
    std::vector<BWAPI::UnitType> pendingTypes() const;
    int getPromisedMinerals() const { return _promisedMinerals; }
    int getPromisedGas() const { return _promisedGas; }
    const std::list<Building>& getTasks() const { return _buildings; }

    void drawTasks() const;

private:
    BuildingManager() = default;

    // Back to NoBuilder: the worker (if any) to the pool, the site's tiles freed.
    void unassign(Building& task);
    // A Terran builder that is done (or whose task is gone) goes back: to the scout for a gas
    // steal, otherwise to the worker pool.
    void releaseBuilder(Building& task);
    // The task's price into or out of the reserves (once each way).
    void reserve(Building& task);
    void unreserve(Building& task);
    void removeTasks(const std::vector<Building*>& tasks);
    void eraseTasks(const std::vector<Building*>& tasks);

    std::list<Building> _buildings;
    int _promisedMinerals = 0;
    int _promisedGas = 0;
};
