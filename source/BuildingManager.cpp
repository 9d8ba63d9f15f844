/*
 * Carries each planned building from the request to the finished structure. A task first gets a
 * site and a worker, the worker then explores the site and receives the build command, the
 * structure that appears is matched to the task by type and tile, and the task ends when that
 * structure is complete. The tasks share running totals of promised minerals and gas, and claims
 * on footprints held by BuildingSiteFinder, so a change of stage has to keep both in step.
 * update() drives the stages in an order that matters.
 */
#include "BuildingManager.h"

#include "AssertReporter.h"
#include "BuildingSiteFinder.h"
#include "Config.h"
#include "InformationManager.h"
#include "MapTools.h"
#include "Micro.h"
#include "ScoutManager.h"
#include "UnitUtil.h"
#include "WorkerManager.h"

#include <BWTA.h>

#include <algorithm>

using namespace BWAPI;

namespace
{
bool isRefineryType(UnitType type)
{
    return type == UnitTypes::Terran_Refinery || type == UnitTypes::Zerg_Extractor ||
           type == UnitTypes::Protoss_Assimilator;
}

Race ourRace() { return Broodwar->self()->getRace(); }

int spacingFor(UnitType type)
{
    if (type == UnitTypes::Terran_Bunker || type == UnitTypes::Protoss_Photon_Cannon ||
        type == UnitTypes::Zerg_Creep_Colony)
    {
        return 0;
    }
    if (type == UnitTypes::Protoss_Pylon)
    {
        // Completed Pylons are counted, so several planned while only two stand all use the
        // configured spacing.
        return UnitUtil::CountCompletedOwn(UnitTypes::Protoss_Pylon) < 3 ? Config::Macro::PylonSpacing : 2;
    }
    return Config::Macro::BuildingSpacing;
}

bool spacedHorizontallyOnly(UnitType type)
{
    return type == UnitTypes::Protoss_Gateway || type == UnitTypes::Protoss_Forge ||
           type == UnitTypes::Protoss_Stargate || type == UnitTypes::Protoss_Citadel_of_Adun ||
           type == UnitTypes::Protoss_Templar_Archives;
}

// True only when the whole footprint has been explored, since the game refuses a building on
// unexplored ground. Explored tiles stay explored, so fog that returns later does not matter.
bool footprintExplored(UnitType type, TilePosition tile)
{
    for (int x = tile.x; x < tile.x + type.tileWidth(); ++x)
    {
        for (int y = tile.y; y < tile.y + type.tileHeight(); ++y)
        {
            if (!Broodwar->isExplored(x, y))
            {
                return false;
            }
        }
    }
    return true;
}

// The tests run from left to right, so nothing is asked of a null pointer. A unit that still
// exists but no longer has a building type also counts as lost.
bool structureLost(Unit structure)
{
    return !structure || !structure->exists() || structure->getHitPoints() < 1 || !structure->getType().isBuilding();
}
}

BuildingManager& BuildingManager::Instance()
{
    static BuildingManager instance;
    return instance;
}

Building& BuildingManager::addTask(const MacroAct& act, bool gasSteal, TilePosition desired)
{
    if (!act.isBuilding())
    {
        AssertReporter::report("act.isBuilding()", __FILE__, __LINE__, "trying to build a non-building");
    }
    Building task;
    task.type = act.isUnit() ? act.getUnitType() : UnitTypes::None;
    task.placementHint = act.getPlacementHint();
    task.wantedTile = desired;
    task.gasSteal = gasSteal;
    // The list never moves its elements, so the returned reference, and the task pointers that
    // other methods collect, stay valid until that very task is erased.
    _buildings.push_back(task);
    // Reserves on the copy in the list, not on the local one, because priceReserved has to be set
    // on the task that stays.
    reserve(_buildings.back());
    return _buildings.back();
}

void BuildingManager::update()
{
    // Lost structures go first, so that the later steps do not work on them. Starts must be noted
    // before lost builders are replaced: a Zerg task whose drone has turned into the structure
    // would otherwise look like one with a dead worker, go back to NoBuilder and be built a second
    // time.
    dropInvalidTasks();
    assignBuilders();
    orderConstruction();
    noteStartedBuildings();
    replaceLostBuilders();
    retireFinishedBuildings();
}

// The flag lets callers reserve or unreserve without checking first. A Gateway adds its 150
// minerals once in addTask; the second call, in assignBuilders, adds nothing unless the price was
// let go in between.
void BuildingManager::reserve(Building& task)
{
    if (!task.priceReserved)
    {
        _promisedMinerals += task.type.mineralPrice();
        _promisedGas += task.type.gasPrice();
        task.priceReserved = true;
    }
}

// Subtracts what reserve added, which comes out even only if the task's type has not changed
// since.
void BuildingManager::unreserve(Building& task)
{
    if (task.priceReserved)
    {
        _promisedMinerals -= task.type.mineralPrice();
        _promisedGas -= task.type.gasPrice();
        task.priceReserved = false;
    }
}

// Gives up the worker only: status, site and footprint claim stay as they are. A task that has to
// start over needs unassign instead.
void BuildingManager::releaseBuilder(Building& task)
{
    if (task.builderUnit && task.builderUnit->exists())
    {
        // The worker of a gas steal goes back to scouting.
        if (task.gasSteal)
        {
            ScoutManager::Instance().takeScoutWorker(task.builderUnit);
        }
        else
        {
            WorkerManager::Instance().returnToPool(task.builderUnit);
        }
    }
    task.builderUnit = nullptr;
}

// Puts the task back to NoBuilder and frees its footprint. The price stays reserved, so a caller
// that wants the money freed must also call unreserve. siteTile keeps its value, because
// removeTasks still reads it to free the base of a cancelled depot.
void BuildingManager::unassign(Building& task)
{
    if (task.builderUnit && task.builderUnit->exists())
    {
        WorkerManager::Instance().returnToPool(task.builderUnit);
    }
    task.builderUnit = nullptr;
    task.orderIssued = false;
    task.status = BuildingStatus::NoBuilder;
    BuildingSiteFinder::Instance().releaseFootprint(task.type, task.siteTile);
}

void BuildingManager::dropInvalidTasks()
{
    // Collected first and removed after the loop, since erasing inside it would invalidate the
    // iterator. No price is given back here: noteStartedBuildings already did that when the task
    // became Constructing.
    std::vector<Building*> lost;
    for (Building& task : _buildings)
    {
        if (task.status == BuildingStatus::Constructing && structureLost(task.buildingUnit))
        {
            // A Terran builder would otherwise keep its Build job with nothing to build.
            if (ourRace() == Races::Terran)
            {
                releaseBuilder(task);
            }
            lost.push_back(&task);
        }
    }
    removeTasks(lost);
}

// Picks the top-left tile for the task, with special cases before the general search. An invalid
// tile means that there is no site for now, and assignBuilders leaves the task waiting.
TilePosition BuildingManager::chooseSite(Building& task)
{
    InformationManager& info = InformationManager::Instance();
    if (task.gasSteal)
    {
        BWTA::BaseLocation* enemyBase = info.getEnemyMainBase();
        if (!enemyBase)
        {
            AssertReporter::report("enemyBaseLocation", __FILE__, __LINE__, "Should find enemy base before gas steal");
        }
        else if (enemyBase->getGeysers().empty())
        {
            AssertReporter::report("enemyBaseLocation->getGeysers().size() > 0", __FILE__, __LINE__,
                                   "Should have spotted an enemy geyser");
        }
        else
        {
            // The initial tile is known even while the geyser is out of sight, when its current
            // position could not be read.
            return (*enemyBase->getGeysers().begin())->getInitialTilePosition();
        }
    }
    const UnitType type = task.type;
    // Without a finished Pylon there is no psi anywhere, so a search would be wasted.
    if (type.requiresPsi() && UnitUtil::CountCompletedOwn(UnitTypes::Protoss_Pylon) == 0)
    {
        return TilePositions::None;
    }
    if (isRefineryType(type))
    {
        return BuildingSiteFinder::Instance().refineryTile();
    }
    if (type.isResourceDepot())
    {
        const PlacementHint hint = task.placementHint;
        // A natural that is already taken (or planned) would refuse the depot for ever; the next
        // free expansion is taken instead.
        if (hint == PlacementHint::Natural && info.getNaturalBase() &&
            MapTools::Instance().isFreeBase(info.getNaturalBase()))
        {
            return info.getNaturalBase()->getTilePosition();
        }
        if (hint != PlacementHint::Macro)
        {
            // A Natural hint that gets here passes false twice and is treated like a plain
            // expansion. Macro depots skip this and use the ordinary search, as they need no base
            // location.
            return MapTools::Instance().pickExpansionTile(hint == PlacementHint::Hidden, hint == PlacementHint::MinOnly);
        }
    }
    return BuildingSiteFinder::Instance().findSiteNear(task, spacingFor(type), spacedHorizontallyOnly(type));
}

// Finds the site before the worker, because chooseBuilder is given the task with its site filled
// in. New tasks are appended, so the oldest are served first when a frame's searches run short.
void BuildingManager::assignBuilders()
{
    const int frame = Broodwar->getFrameCount();
    WorkerManager& workers = WorkerManager::Instance();
    for (Building& task : _buildings)
    {
        if (task.status != BuildingStatus::NoBuilder || frame < task.retryFrame)
        {
            continue;
        }
        if (!BuildingSiteFinder::Instance().hasCandidatesLeft())
        {
            break;   // this frame's site searches are spent; the other tasks look next frame
        }
        // A worker sent ahead waits on the site predicted for this building: the site is chosen
        // with it as the builder, so that it does not stand in its own way.
        task.builderUnit = workers.workerSentAhead(Position(task.wantedTile));
        const TilePosition site = chooseSite(task);
        // The worker was lent to the search only. Left in place, it would make a task without a
        // site appear to have a builder.
        task.builderUnit = nullptr;
        if (!site.isValid())
        {
            // No site at all (not one only half searched): look again a little later.
            if (task.siteSearchNext == 0)
            {
                // A search that is only half done keeps its old retryFrame, so it resumes on the
                // next call without this delay.
                task.retryFrame = frame + NoSiteRetryFrames;
            }
            continue;
        }
        task.siteTile = site;
        task.builderUnit = workers.chooseBuilder(task, true);
        if (task.builderUnit && task.builderUnit->exists())
        {
            // Claimed only once a worker is found, so a task without one does not block the tiles
            // for others. The claim ends in unassign or when the structure is noticed.
            BuildingSiteFinder::Instance().claimFootprint(task.type, task.siteTile);
            task.status = BuildingStatus::BuilderAssigned;
            // Matters only for a task that let go of its price after a refused site; for the
            // others it changes nothing.
            reserve(task);
        }
        else
        {
            task.builderUnit = nullptr;
            task.retryFrame = frame + NoSiteRetryFrames;   // no worker to take it yet
        }
    }
}

// Moves each assigned task toward its structure: the worker walks until the footprint is explored,
// then gets one build command, and is left alone while it carries that out. A refused command is
// sorted by its cause into giving up, looking for another site or asking again.
void BuildingManager::orderConstruction()
{
    const int frame = Broodwar->getFrameCount();
    std::vector<Building*> unbuildable;
    for (Building& task : _buildings)
    {
        if (task.status != BuildingStatus::BuilderAssigned || frame < task.retryFrame)
        {
            continue;
        }
        const Unit builder = task.builderUnit;
        if (!builder)
        {
            AssertReporter::report("b.builderUnit", __FILE__, __LINE__, "bad builder unit");
            continue;
        }
        // A builder that died waits for replaceLostBuilders, after the started structures are
        // noticed (a drone that made an Extractor is gone in the frame its structure appears).
        if (!builder->exists() || builder->isConstructing())
        {
            continue;
        }
        if (!footprintExplored(task.type, task.siteTile))
        {
            Micro::move(builder, Position(task.siteTile));
        }
        else if (!task.orderIssued)
        {
            // The order of the branches matters. A blocked gas steal has no other site to turn to
            // and is cancelled before the general case of a blocked site can send it searching
            // again.
            if (builder->build(task.type, task.siteTile))
            {
                task.orderIssued = true;
            }
            else if (task.gasSteal && !Broodwar->canBuildHere(task.siteTile, task.type, builder, false))
            {
                unbuildable.push_back(&task);   // the enemy's geyser is taken: the steal is given up
            }
            else if (!Broodwar->canBuildHere(task.siteTile, task.type, builder, false))
            {
                // The site is taken (units or a building on it, a geyser already used). The task
                // looks for a site and a worker again after a while (units move on; an ordinary
                // building may find room elsewhere), and meanwhile lets go of its price so that
                // production goes on behind it.
                unassign(task);
                unreserve(task);
                task.retryFrame = frame + NoSiteRetryFrames;
            }
            else if (lacksBuildingFor(MacroAct(task.type)))
            {
                unbuildable.push_back(&task);   // what it needs is gone: no use asking again
            }
            else
            {
                // Site and worker are kept, so the next attempt repeats the command without a new
                // search.
                task.retryFrame = frame + RefusedBuildRetryFrames;   // the money, say, is not there yet
            }
        }
        else
        {
            unassign(task);   // the order was lost
        }
    }
    // Done after the loop, because cancelTask erases the task from the list being walked.
    for (Building* task : unbuildable)
    {
        cancelTask(*task);
    }
}

// Links structures that have begun to the tasks that asked for them. Only BuilderAssigned tasks
// are considered, so a structure already linked is not taken up again by its own task.
void BuildingManager::noteStartedBuildings()
{
    const bool terran = ourRace() == Races::Terran;
    for (Unit unit : Broodwar->self()->getUnits())
    {
        const UnitType type = unit->getType();
        const bool started = unit->isMorphing() || (!unit->isCompleted() && (!terran || unit->getBuildUnit()));
        if (!type.isBuilding() || !started)
        {
            continue;
        }
        const TilePosition tile = unit->getTilePosition();
        for (Building& task : _buildings)
        {
            if (task.status != BuildingStatus::BuilderAssigned || task.siteTile != tile || task.type != type)
            {
                continue;
            }
            // The game charges the price when the structure starts, so holding it any longer would
            // count it twice.
            unreserve(task);
            task.startSeen = true;
            task.buildingUnit = unit;
            // A Protoss probe is free as soon as the warp-in begins. An SCV has to stay until the
            // end, so a Terran task keeps its builder here and gives it up in
            // retireFinishedBuildings.
            if (ourRace() == Races::Zerg)
            {
                task.builderUnit = nullptr;   // the drone became the building
            }
            else if (ourRace() == Races::Protoss)
            {
                releaseBuilder(task);
            }
            task.status = BuildingStatus::Constructing;
            // The structure now occupies the tiles itself, so the claim has done its work.
            BuildingSiteFinder::Instance().releaseFootprint(task.type, task.siteTile);
            // One structure answers one task; another task of the same type and tile goes on
            // waiting.
            break;
        }
    }
}

void BuildingManager::replaceLostBuilders()
{
    for (Building& task : _buildings)
    {
        if (task.status == BuildingStatus::BuilderAssigned && !(task.builderUnit && task.builderUnit->exists()))
        {
            unassign(task);   // the worker died on its way
        }
    }
    // Protoss and Zerg structures finish without a worker, while a Terran one stands still when
    // its SCV is gone.
    if (ourRace() != Races::Terran)
    {
        return;
    }
    for (Building& task : _buildings)
    {
        if (task.status != BuildingStatus::Constructing)
        {
            continue;
        }
        if (!task.buildingUnit)
        {
            AssertReporter::report("b.buildingUnit", __FILE__, __LINE__, "null buildingUnit");
            continue;
        }
        if (UnitUtil::IsUsableUnit(task.builderUnit))
        {
            continue;
        }
        task.builderUnit = WorkerManager::Instance().chooseBuilder(task, true);
        if (task.builderUnit && task.builderUnit->exists())
        {
            // A right click by an SCV on an unfinished Terran building resumes its construction.
            task.builderUnit->rightClick(task.buildingUnit);
        }
    }
}

void BuildingManager::retireFinishedBuildings()
{
    std::vector<Building*> finished;
    for (Building& task : _buildings)
    {
        if (task.status != BuildingStatus::Constructing)
        {
            continue;
        }
        if (!task.buildingUnit)
        {
            AssertReporter::report("b.buildingUnit", __FILE__, __LINE__, "null buildingUnit");
            continue;
        }
        if (task.buildingUnit->isCompleted())
        {
            if (ourRace() == Races::Terran)
            {
                // The SCV is released before the task is erased, since the task holds the pointer
                // through which it is given back.
                releaseBuilder(task);
            }
            finished.push_back(&task);
        }
    }
    // Uses eraseTasks and not removeTasks, which would release the base on which a finished depot
    // now stands.
    eraseTasks(finished);
}

// Gives back whatever the task holds at its stage, then removes it. The reference is dead after
// removeTasks, so nothing may use the task beyond that call.
void BuildingManager::cancelTask(Building& task)
{
    switch (task.status)
    {
    case BuildingStatus::NoBuilder:
        unreserve(task);
        removeTasks({&task});
        break;
    case BuildingStatus::BuilderAssigned:
        unreserve(task);
        if (task.gasSteal)
        {
            // Has to come before unassign, which would send the worker to the pool. releaseBuilder
            // leaves a null builder, so unassign then has no one to return.
            releaseBuilder(task);   // back to scouting
        }
        unassign(task);
        removeTasks({&task});
        break;
    case BuildingStatus::Constructing:
        // No price is unreserved at this stage, because it was let go when the structure was
        // noticed. One that is already complete is left standing and only its task goes.
        if (task.buildingUnit && task.buildingUnit->exists() && !task.buildingUnit->isCompleted())
        {
            task.buildingUnit->cancelConstruction();
            BuildingSiteFinder::Instance().releaseFootprint(task.type, task.siteTile);
        }
        if (ourRace() == Races::Terran)
        {
            releaseBuilder(task);
        }
        removeTasks({&task});
        break;
    default: AssertReporter::report("false", __FILE__, __LINE__, "unexpected building status"); break;
    }
}

void BuildingManager::cancelTasksOfType(UnitType type)
{
    // The pointers are gathered first because cancelTask erases. Erasing one list element leaves
    // pointers to the others valid, so they can be cancelled one after another.
    std::vector<Building*> ofType;
    for (Building& task : _buildings)
    {
        if (task.type == type)
        {
            ofType.push_back(&task);
        }
    }
    for (Building* task : ofType)
    {
        cancelTask(*task);
    }
}

// For tasks that end without a finished structure. An expansion depot gives its base back so that
// it can be chosen again; a Macro depot took none, and a task that never had a site fails the
// isValid test.
void BuildingManager::removeTasks(const std::vector<Building*>& tasks)
{
    for (const Building* task : tasks)
    {
        if (task->type.isResourceDepot() && task->placementHint != PlacementHint::Macro && task->siteTile.isValid())
        {
            InformationManager::Instance().releaseBase(task->siteTile.x, task->siteTile.y);
        }
    }
    eraseTasks(tasks);
}

void BuildingManager::eraseTasks(const std::vector<Building*>& tasks)
{
    _buildings.remove_if([&](const Building& task) {
        // Compares addresses, not contents, so two tasks with the same type and site remain
        // distinct. The pointers must therefore point into the list, not to copies.
        return std::find(tasks.begin(), tasks.end(), &task) != tasks.end();
    });
}

// True when a building the item depends on, either its producer or a requirement, is neither owned
// nor planned. orderConstruction uses it to tell a hopeless build command from one that is merely
// too early.
bool BuildingManager::lacksBuildingFor(const MacroAct& act) const
{
    const Player self = Broodwar->self();
    // Ours, even unfinished, or planned; a building morphed further still counts as what it was.
    const auto absent = [&](UnitType type) {
        int count = self->allUnitCount(type);
        if (type == UnitTypes::Zerg_Hatchery || type == UnitTypes::Zerg_Lair)
        {
            // With no Hatchery but one Lair, a needed Hatchery counts 0 + 0 + 1 = 1 and is
            // present. A needed Lair accepts a Hive in its place, but not a Hatchery.
            count += self->allUnitCount(UnitTypes::Zerg_Hive) +
                     (type == UnitTypes::Zerg_Hatchery ? self->allUnitCount(UnitTypes::Zerg_Lair) : 0);
        }
        if (type == UnitTypes::Zerg_Spire)
        {
            count += self->allUnitCount(UnitTypes::Zerg_Greater_Spire);
        }
        // Producers that are not buildings, such as a Drone, are never absent by this test, nor is
        // None, which stands for no requirement.
        return type.isBuilding() && count == 0 && !isPlanned(type);
    };
    std::vector<UnitType> needed{act.whatBuilds()};
    if (act.isUnit())
    {
        for (const auto& [required, count] : act.getUnitType().requiredUnits())
        {
            needed.push_back(required);
        }
    }
    else if (act.isTech())
    {
        needed.push_back(act.getTechType().requiredUnit());
    }
    else if (act.isUpgrade())
    {
        const UpgradeType upgrade = act.getUpgradeType();
        // Asks about the next level, as requirements can grow: with Protoss ground weapons at
        // level 1 it looks up level 2, which needs the Templar Archives.
        needed.push_back(upgrade.whatsRequired(self->getUpgradeLevel(upgrade) + 1));
    }
    return std::any_of(needed.begin(), needed.end(), absent);
}

// Counts a task at any stage, Constructing included.
bool BuildingManager::isPlanned(UnitType type) const
{
    return std::any_of(_buildings.begin(), _buildings.end(), [&](const Building& task) { return task.type == type; });
}

// Returns one entry per task, so two planned Pylons appear twice. Constructing tasks are left out,
// since their structures already exist as units.
std::vector<UnitType> BuildingManager::pendingTypes() const
{
    std::vector<UnitType> types;
    for (const Building& task : _buildings)
    {
        if (task.status == BuildingStatus::NoBuilder || task.status == BuildingStatus::BuilderAssigned)
        {
            types.push_back(task.type);
        }
    }
    return types;
}

void BuildingManager::drawTasks() const
{
    if (!Config::Debug::DrawBuildingInfo)
    {
        return;
    }
    for (Unit unit : Broodwar->getAllUnits())
    {
        const Position p = unit->getPosition();
        if (unit->getPlayer() == Broodwar->self())
        {
            Broodwar->drawTextMap(p.x, p.y + 5, "\x07%d", unit->getID());
        }
        else if (unit->getType() == UnitTypes::Resource_Vespene_Geyser)
        {
            Broodwar->drawTextMap(p.x, p.y + 5, "\x07%d", unit->getType().getID());
        }
    }
    Broodwar->drawTextScreen(200, 50, "\x04 Building Information:");
    Broodwar->drawTextScreen(200, 70, "\x04 Name");
    Broodwar->drawTextScreen(350, 70, "\x04 State");
    int y = 90;
    for (const Building& task : _buildings)
    {
        // The string is kept in a local because name points into it until the end of the loop
        // body.
        const std::string typeName = task.type.getName();
        const char* name = typeName.c_str();
        const char letter = task.builderUnit ? 'W' : 'X';
        // A tile is 32 pixels, so a Gateway of 4 by 3 tiles gets a box of 128 by 96.
        const int w = task.type.tileWidth() * 32;
        const int h = task.type.tileHeight() * 32;
        switch (task.status)
        {
        case BuildingStatus::NoBuilder:
        {
            Broodwar->drawTextScreen(200, y, "\x03 %s", name);
            Broodwar->drawTextScreen(350, y, "\x03 Need %c", letter);
            // No site is settled at this stage, so the box shows where the search starts.
            const Position p(task.wantedTile);
            Broodwar->drawBoxMap(p.x, p.y, p.x + w, p.y + h, 117, false);
            break;
        }
        case BuildingStatus::BuilderAssigned:
        {
            Broodwar->drawTextScreen(200, y, "\x03 %s %d", name, task.builderUnit ? task.builderUnit->getID() : -1);
            Broodwar->drawTextScreen(350, y, "\x03 A %c (%d,%d)", letter, task.siteTile.x, task.siteTile.y);
            const Position p(task.siteTile);
            if (task.builderUnit)
            {
                Broodwar->drawLineMap(task.builderUnit->getPosition(), Position(p.x + w / 2, p.y + h / 2), 179);
            }
            Broodwar->drawBoxMap(p.x, p.y, p.x + w, p.y + h, 111, false);
            break;
        }
        case BuildingStatus::Constructing:
            Broodwar->drawTextScreen(200, y, "\x03 %s %d", name, task.buildingUnit ? task.buildingUnit->getID() : -1);
            Broodwar->drawTextScreen(350, y, "\x03 Const %c", letter);
            break;
        }
        y += 10;
    }
}
