/*
 * Looks up the chosen opening, keeps win and loss counts against the opponent in a file, and plans
 * production. The opening group, adopted from the chosen strategy, selects a branch in the goal
 * functions, which may themselves move it on to another group. Urgent needs are pushed on top of
 * the running queue, while a refill loads a whole new build order: for Zerg straight from the Zerg
 * planner, for the others from a search that is started in one call and collected in a later one.
 * Strategies must be registered before their counts can be loaded, and the counts loaded before a
 * result is added.
 */
#include "StrategyManager.h"

#include "AssertReporter.h"
#include "Building.h"
#include "BuildingManager.h"
#include "CombatCommander.h"
#include "Config.h"
#include "InformationManager.h"
#include "MapTools.h"
#include "OpponentRecordFile.h"
#include "ProductionManager.h"
#include "StrategyZoveZerg.h"
#include "UnitUtil.h"
#include "WorkerManager.h"
#include "ZARNManager.h"

#include <BWAPI/Game.h>
#include <BWAPI/Player.h>
#include <BWTA.h>
#include <algorithm>
#include <climits>
#include <filesystem>
#include <sstream>

using namespace BWAPI;

namespace
{
Race raceOf(Player player) { return player ? player->getRace() : Races::None; }

// The record's path in the directory; empty without an enemy player.
std::string recordPath(const std::string& directory)
{
    // Directory and file name are joined as they stand, with no separator added between them.
    const Player enemy = Broodwar->enemy();
    return enemy ? directory + OpponentRecordFile::fileName(enemy->getName()) : std::string();
}

void countOne(int& count)
{
    // The count stops at INT_MAX, because overflowing a signed int is undefined.
    if (count < INT_MAX)
    {
        ++count;
    }
}

int allOwn(UnitType type) { return UnitUtil::CountAllOwn(type); }
int completedOwn(UnitType type) { return UnitUtil::CountCompletedOwn(type); }

// Callers pass totals with the units already owned included, not the number to add: with 4
// zealots, zealots + 6 asks for 10.
void want(MacroActCounts& goal, UnitType type, int count) { goal.push_back({MacroAct(type), count}); }
void want(MacroActCounts& goal, UpgradeType type) { goal.push_back({MacroAct(type), 1}); }
void want(MacroActCounts& goal, TechType type) { goal.push_back({MacroAct(type), 1}); }

// An upgrade that has not begun: level 0 and not under way.
bool notStarted(UpgradeType type)
{
    return Broodwar->self()->getUpgradeLevel(type) == 0 && !Broodwar->self()->isUpgrading(type);
}

// The unit type that the order names, for the commands that start one; None otherwise.
UnitType orderedType(const UnitCommand& command)
{
    const UnitCommandType type = command.getType();
    if (type == UnitCommandTypes::Build || type == UnitCommandTypes::Build_Addon || type == UnitCommandTypes::Train ||
        type == UnitCommandTypes::Morph)
    {
        return command.getUnitType();
    }
    return UnitTypes::None;
}
}

// The races are read when Instance is first called, so that call must come after the game has
// started and the players exist. Without an enemy player the enemy race is None.
StrategyManager::StrategyManager()
    : _selfRace(raceOf(Broodwar->self())), _enemyRace(raceOf(Broodwar->enemy())), _emptyBuildOrder(_selfRace)
{
}

StrategyManager& StrategyManager::Instance()
{
    static StrategyManager instance;
    return instance;
}

void StrategyManager::registerStrategy(const std::string& name, const StrategyRecord& record)
{
    _strategies[name] = record;
    // Fresh records hold no counts from the file.
    _recordLoaded = false;
}

const BuildOrder& StrategyManager::chosenBuildOrder()
{
    const auto it = _strategies.find(Config::Strategy::ChosenStrategy);
    if (it == _strategies.end())
    {
        AssertReporter::report("false", __FILE__, __LINE__, "Strategy not found: %s, returning empty initial build order",
                               Config::Strategy::ChosenStrategy.c_str());
        // A member is returned rather than a temporary, so the reference outlives the call.
        return _emptyBuildOrder;
    }
    return it->second._buildOrder;
}

void StrategyManager::adoptOpeningGroup()
{
    const auto it = _strategies.find(Config::Strategy::ChosenStrategy);
    // An unknown strategy leaves the opening group as it was.
    if (it != _strategies.end())
    {
        _openingGroup = it->second._openingGroup;
    }
}

std::string StrategyManager::readPath() const { return recordPath(Config::Strategy::ReadDirectory); }

std::string StrategyManager::writePath() const { return recordPath(Config::Strategy::WriteDirectory); }

void StrategyManager::loadOpponentRecord()
{
    const std::string path = readPath();
    if (path.empty())
    {
        return;
    }
    std::string text;
    const auto status = OpponentRecordFile::readText(path, text);
    // An unreadable file is remembered, so that saving does not replace it, and the record stays
    // unloaded, so the next countResult tries to read it again.
    _recordUnreadable = status == OpponentRecordFile::ReadStatus::Unreadable;
    if (_recordUnreadable)
    {
        Broodwar->printf("Could not read opponent record: %s", path.c_str());
        return;
    }
    _recordLoaded = true;

    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
    {
        const auto entry = OpponentRecordFile::parseLine(line);
        if (!entry)
        {
            continue;
        }
        const auto it = _strategies.find(entry->name);
        // Only strategies registered by now receive their counts, which is why registering one
        // marks the record as not loaded.
        if (it != _strategies.end())
        {
            it->second._wins = entry->wins;
            it->second._losses = entry->losses;
        }
    }
}

void StrategyManager::saveOpponentRecord()
{
    const std::string path = writePath();
    if (path.empty())
    {
        return;
    }
    std::error_code error;
    // Two different spellings can name the same file, so equivalent is asked when the paths differ
    // as text. With the error argument it returns false instead of throwing, for instance when a
    // file is missing. A write to a different file goes ahead even though the read failed.
    if (_recordUnreadable && (path == readPath() || std::filesystem::equivalent(path, readPath(), error)))
    {
        Broodwar->printf("Opponent record %s could not be read, so it is not replaced", path.c_str());
        return;
    }

    std::string text;
    for (const auto& [name, record] : _strategies)
    {
        text += OpponentRecordFile::formatLine(record._name, record._wins, record._losses);
    }
    if (!OpponentRecordFile::writeText(path, text))
    {
        Broodwar->printf("Could not write opponent record: %s", path.c_str());
    }
}

void StrategyManager::countResult(bool isWinner)
{
    // The stored counts must be in place before the new result is added, since saving writes the
    // totals held in memory. With 3 wins and 1 loss on file, a win saves 4 and 1; without the load
    // it would save 1 and 0.
    if (!_recordLoaded)
    {
        loadOpponentRecord();
    }
    StrategyRecord& record = _strategies[Config::Strategy::ChosenStrategy];
    countOne(isWinner ? record._wins : record._losses);
    saveOpponentRecord();
}

// ---- Production planning ----

void StrategyManager::fixUrgentNeeds(BuildOrderQueue& queue)
{
    // Zerg queues are patched by their own planner, and none of the steps below apply to them.
    if (_selfRace == Races::Zerg)
    {
        StrategyZoveZerg::Instance().patchQueue(queue);
        return;
    }

    // Supply is checked at frames 1, 25, 49 and so on. A provider pushed here is seen by the next
    // check: on top of the queue it needs no supply itself, so it is not blocked, and
    // supplyRunningLow counts what it will provide.
    if (Broodwar->getFrameCount() % 24 == 1)
    {
        const bool blocked = supplyBlocked(queue);
        if (blocked && Config::Debug::DrawBuildOrderSearchInfo)
        {
            Broodwar->printf("Supply block, building supply!");
        }
        if (blocked || supplyRunningLow(queue))
        {
            queue.pushTop(MacroAct(_selfRace.getSupplyProvider()));
        }
    }

    // Gas collection is only ever switched on here, when the next item costs more gas than is in
    // hand.
    if (!queue.isEmpty() && Broodwar->self()->gas() < ProductionManager::gasPriceOf(queue.topItem().macroAct))
    {
        WorkerManager::Instance().setCollectGas(true);
    }

    if (InformationManager::Instance().enemyShowsMobileCloak())
    {
        defendAgainstCloak(queue);
    }
}

void StrategyManager::defendAgainstCloak(BuildOrderQueue& queue) const
{
    UnitType defence = UnitTypes::None;
    UnitType techBuilding = UnitTypes::None;
    int wanted = 0;
    if (_selfRace == Races::Protoss)
    {
        defence = UnitTypes::Protoss_Photon_Cannon;
        techBuilding = UnitTypes::Protoss_Forge;
        wanted = 2;
    }
    else if (_selfRace == Races::Terran)
    {
        defence = UnitTypes::Terran_Missile_Turret;
        techBuilding = UnitTypes::Terran_Engineering_Bay;
        wanted = 3;
    }
    else
    {
        return;
    }

    const BuildingManager& buildings = BuildingManager::Instance();
    // One defence queued or planned is enough to stop here, so repeated calls do not pile up more.
    // Otherwise the full number is pushed whatever already stands: a Terran with one turret left
    // gets three more.
    if (Broodwar->self()->allUnitCount(defence) >= wanted || queue.hasUnit(defence) || buildings.isPlanned(defence))
    {
        return;
    }
    for (int i = 0; i < wanted; ++i)
    {
        queue.pushTop(MacroAct(defence));
    }
    // On top of the defences, so that it is made first.
    if (Broodwar->self()->allUnitCount(techBuilding) == 0 && !buildings.isPlanned(techBuilding) &&
        !queue.hasUnit(techBuilding))
    {
        queue.pushTop(MacroAct(techBuilding));
    }
}

void StrategyManager::refillQueue()
{
    // The Zerg plan is ready at once; the other races wait for the search and may get nothing from
    // this call.
    if (_selfRace == Races::Zerg)
    {
        ProductionManager::Instance().loadBuildOrder(StrategyZoveZerg::Instance().planAhead());
        return;
    }
    runBuildSearch();
}

// Each call takes one step: it loads a finished result, waits while a search runs, or starts a new
// search. A search that ended with an empty result is therefore started again, with a goal made
// from the current counts.
void StrategyManager::runBuildSearch()
{
    if (!readyToPlan())
    {
        return;
    }
    ZARNManager& search = ZARNManager::Instance();
    const BuildOrder result = search.resultBuildOrder();
    if (!result.empty())
    {
        ProductionManager::Instance().loadBuildOrder(result);
        // The result was copied above, so it can be cleared here; left in place, it would be
        // loaded again by the next call instead of a new search starting.
        search.clearResults();
        return;
    }
    if (!search.isSearching())
    {
        search.beginSearch(searchGoal());
    }
}

bool StrategyManager::readyToPlan() const
{
    for (Unit unit : Broodwar->self()->getUnits())
    {
        const int remaining = unit->getRemainingTrainTime();
        // Remaining time equal to the full build time means that production has only just begun. A
        // Marine takes 360 frames, so planning waits at 360 and may go on at 359. An order that
        // starts no unit gives None, whose build time of 0 cannot match a nonzero remainder.
        if (remaining != 0 && remaining == orderedType(unit->getLastCommand()).buildTime())
        {
            return false;
        }
    }
    return true;
}

// Making a goal can also change the opening group and the combat commander's aggression, so call
// this only when a search is really about to start. Other races get an empty goal.
MacroActCounts StrategyManager::searchGoal()
{
    if (_selfRace == Races::Protoss)
    {
        return protossGoal();
    }
    if (_selfRace == Races::Terran)
    {
        return terranGoal();
    }
    return {};
}

bool StrategyManager::timeToExpand() const
{
    const BWTA::BaseLocation* base = MapTools::Instance().pickExpansionBase(false, false);
    // Without a place to build, neither money nor time matters, so this test comes first.
    if (!base || base->getTilePosition() == TilePositions::None)
    {
        return false;
    }
    if (WorkerManager::Instance().roster().countIdleWorkers() >= 4 || Broodwar->self()->minerals() > 600)
    {
        return true;
    }

    const int bases = allOwn(UnitTypes::Zerg_Hive) + allOwn(UnitTypes::Zerg_Lair) + allOwn(UnitTypes::Zerg_Hatchery) +
                      allOwn(UnitTypes::Protoss_Nexus) + allOwn(UnitTypes::Terran_Command_Center);
    // The division drops the part minute: frame 8639 still gives 5, and 8640 is the first to give
    // 6, when the clock first asks a player with one base to expand.
    const int minutes = Broodwar->getFrameCount() / 1440;
    // One more base once more than 5 whole minutes have passed with one base, 9 with two, and so on.
    constexpr int expansionMinutes[] = {5, 9, 13, 17, 21, 25};
    // Entry i applies to fewer than i + 2 bases. With 2 bases at minute 10, the first entry fails
    // on the bases and the second holds, as 10 is more than 9. From 7 bases on, the clock asks for
    // no more.
    for (int i = 0; i < int(std::size(expansionMinutes)); ++i)
    {
        if (bases < i + 2 && minutes > expansionMinutes[i])
        {
            return true;
        }
    }
    return false;
}

bool StrategyManager::supplyBlocked(const BuildOrderQueue& queue) const
{
    // BWAPI counts supply in halves, so 400 is the game's limit of 200, beyond which a provider
    // adds nothing.
    if (queue.isEmpty() || Broodwar->self()->supplyTotal() >= 400)
    {
        return false;
    }
    // A provider already planned will lift the block, so a second one is not asked for.
    if (BuildingManager::Instance().isPlanned(_selfRace.getSupplyProvider()))
    {
        return false;
    }
    const int freeSupply = Broodwar->self()->supplyTotal() - Broodwar->self()->supplyUsed();
    const MacroAct& top = queue.topItem().macroAct;
    const int needed = top.isUnit() ? top.getUnitType().supplyRequired() : 0;
    // Free supply turns negative when providers are lost; taking it as 0 keeps items that need no
    // supply from counting as blocked. With 34 total and 32 used, 2 are free: a Dragoon needing 4
    // is blocked, a Probe needing 2 is not.
    return needed > std::max(freeSupply, 0);
}

bool StrategyManager::supplyRunningLow(const BuildOrderQueue& queue) const
{
    const Player self = Broodwar->self();
    if (self->supplyTotal() >= 400)
    {
        return false;
    }
    const UnitType provider = _selfRace.getSupplyProvider();
    // A provider deep in the queue comes too late to count; one at the top (as pushed here) does.
    int coming = 0;
    // The top of the queue is the back of the container, so the loop reads in reverse, and the
    // minimum keeps it inside a short queue.
    const int nextItems = std::min(queue.size(), QueuedProviderLookahead);
    for (auto it = queue.queue.rbegin(); it != queue.queue.rbegin() + nextItems; ++it)
    {
        if (it->macroAct.isUnit() && it->macroAct.getUnitType() == provider)
        {
            coming += provider.supplyProvided();
        }
    }
    for (const Building& task : BuildingManager::Instance().getTasks())
    {
        if (task.type == provider)
        {
            coming += provider.supplyProvided();
        }
    }
    const int freeSupply = self->supplyTotal() - self->supplyUsed() + coming;
    // With 34 total, 30 used and one Pylon coming with 16, the free supply is 20. A margin of
    // exactly 20 does not yet count as low.
    return freeSupply < supplyMargin();
}

// Estimates the supply that production will use up while one more provider is being built. Two
// limits are worked out, what the producing buildings can turn out and what the minerals can pay
// for, and the smaller one counts. With no producing building the margin is 0.
int StrategyManager::supplyMargin() const
{
    const Player self = Broodwar->self();
    int producers = 0;
    for (Unit unit : self->getUnits())
    {
        const UnitType type = unit->getType();
        if (unit->isCompleted() && type.isBuilding() && type.canProduce())
        {
            ++producers;
        }
    }
    // What the money on hand and the minerals mined meanwhile buy, at the common price of supply.
    const int frames = _selfRace.getSupplyProvider().buildTime();
    // Minerals promised to planned buildings cannot buy units. With 150 in hand and 200 promised
    // the rest counts as 0, not -50, and the expected income is added to that.
    const int minerals = std::max(0, self->minerals() - BuildingManager::Instance().getPromisedMinerals()) +
                         int(WorkerManager::Instance().roster().countMineralWorkers() *
                             WorkerManager::MineralsPerWorkerFrame * frames);
    return std::min(SupplyPerProducerDuringBuild * producers, minerals / MineralsPerHalfSupply);
}

// Builds the goal from what is owned now, so the targets rise with each search. The opening group
// gives the army; the detection, worker and expansion goals after it are added for each group.
MacroActCounts StrategyManager::protossGoal()
{
    const int nexusCompleted = Broodwar->self()->completedUnitCount(UnitTypes::Protoss_Nexus);
    const int nexusAll = allOwn(UnitTypes::Protoss_Nexus);
    const int probes = allOwn(UnitTypes::Protoss_Probe);
    const int zealots = allOwn(UnitTypes::Protoss_Zealot);
    const int dragoons = allOwn(UnitTypes::Protoss_Dragoon);
    const int darkTemplar = allOwn(UnitTypes::Protoss_Dark_Templar);
    const int reavers = allOwn(UnitTypes::Protoss_Reaver);
    const int corsairs = allOwn(UnitTypes::Protoss_Corsair);
    const int carriers = allOwn(UnitTypes::Protoss_Carrier);
    const int stargatesCompleted = completedOwn(UnitTypes::Protoss_Stargate);
    const int workerTarget = WorkerManager::Instance().workerTarget();
    const bool archives = completedOwn(UnitTypes::Protoss_Templar_Archives) > 0;

    MacroActCounts goal;
    if (_openingGroup == "zealots")
    {
        want(goal, UnitTypes::Protoss_Zealot, zealots + 6);
        if (nexusAll >= 3)
        {
            want(goal, UpgradeTypes::Carrier_Capacity);
            want(goal, UnitTypes::Protoss_Carrier, carriers + 1);
        }
        else if (nexusAll == 2)
        {
            want(goal, UpgradeTypes::Singularity_Charge);
            want(goal, UnitTypes::Protoss_Dragoon, dragoons + 4);
        }
        if (dragoons > 0)
        {
            want(goal, UpgradeTypes::Leg_Enhancements);
        }
        // The way to templar is taken in steps over several searches: a Citadel leads to the
        // Archives, and only completed Archives lead to the templar themselves.
        if (allOwn(UnitTypes::Protoss_Citadel_of_Adun) > 0)
        {
            want(goal, UnitTypes::Protoss_Templar_Archives, 1);
        }
        if (archives)
        {
            // Asks for at least three without going below the number owned: 1 gives 3, and 5 stays
            // 5.
            want(goal, UnitTypes::Protoss_Dark_Templar, std::max(darkTemplar, 3));
            want(goal, UnitTypes::Protoss_High_Templar, 2);
        }
    }
    else if (_openingGroup == "dragoons")
    {
        want(goal, UpgradeTypes::Singularity_Charge);
        want(goal, UnitTypes::Protoss_Dragoon, dragoons + 6);
        if (nexusAll >= 2)
        {
            want(goal, UnitTypes::Protoss_Reaver, reavers + 1);
        }
        if (archives)
        {
            want(goal, UnitTypes::Protoss_Dark_Templar, std::max(darkTemplar, 3));
        }
    }
    else if (_openingGroup == "dark templar")
    {
        want(goal, UnitTypes::Protoss_Dark_Templar, darkTemplar + 2);
        if (nexusAll >= 2)
        {
            want(goal, UpgradeTypes::Singularity_Charge);
            want(goal, UnitTypes::Protoss_Dragoon, dragoons + 4);
        }
    }
    else if (_openingGroup == "drop")
    {
        want(goal, UnitTypes::Protoss_Dark_Templar, darkTemplar + 2);
        // The drop happens once: this goal still asks for two more Dark Templar, and the next one
        // follows the dragoon branch.
        _openingGroup = "dragoons";
    }
    else
    {
        AssertReporter::report("false", __FILE__, __LINE__, "Unknown Opening Group: %s", _openingGroup.c_str());
    }

    // Corsairs are added one per goal up to six, and only while none has been lost; the first loss
    // ends this for the rest of the game.
    if (_enemyRace == Races::Zerg && stargatesCompleted > 0 && corsairs < 6 &&
        Broodwar->self()->deadUnitCount(UnitTypes::Protoss_Corsair) == 0)
    {
        want(goal, UnitTypes::Protoss_Corsair, corsairs + 1);
    }
    // The facility is asked for first, and Observers only once it is completed.
    if (nexusCompleted >= 2 || InformationManager::Instance().enemyShowsCloakTech())
    {
        want(goal, UnitTypes::Protoss_Robotics_Facility, 1);
        if (Broodwar->self()->completedUnitCount(UnitTypes::Protoss_Robotics_Facility) > 0)
        {
            want(goal, UnitTypes::Protoss_Observer, 2);
        }
    }
    // With 20 Probes and a worker target of 24 the goal is 24, not 28.
    want(goal, UnitTypes::Protoss_Probe, std::min(probes + 8, workerTarget));
    if (timeToExpand())
    {
        want(goal, UnitTypes::Protoss_Nexus, nexusAll + 1);
    }
    return goal;
}

// Works like protossGoal, but more of its branches move the opening group on when a count is
// reached. The counts are taken at the start, so a step they unlock shows up in a later search,
// once the units exist.
MacroActCounts StrategyManager::terranGoal()
{
    const int scvs = allOwn(UnitTypes::Terran_SCV);
    const int commandCenters = allOwn(UnitTypes::Terran_Command_Center);
    const int refineries = allOwn(UnitTypes::Terran_Refinery);
    const int marines = allOwn(UnitTypes::Terran_Marine);
    const int medics = allOwn(UnitTypes::Terran_Medic);
    const int vultures = allOwn(UnitTypes::Terran_Vulture);
    const int goliaths = allOwn(UnitTypes::Terran_Goliath);
    // Sieged and unsieged tanks are different unit types, so both are counted; otherwise tanks
    // would drop out of the total whenever they siege.
    const int tanks = allOwn(UnitTypes::Terran_Siege_Tank_Siege_Mode) + allOwn(UnitTypes::Terran_Siege_Tank_Tank_Mode);
    const bool engineeringBay = completedOwn(UnitTypes::Terran_Engineering_Bay) > 0;
    const bool academy = completedOwn(UnitTypes::Terran_Academy) > 0;
    const bool armory = completedOwn(UnitTypes::Terran_Armory) > 0;
    const int workerTarget = WorkerManager::Instance().workerTarget();

    auto academyAndRefinery = [&](MacroActCounts& goal) {
        want(goal, UnitTypes::Terran_Academy, 1);
        if (refineries == 0)
        {
            want(goal, UnitTypes::Terran_Refinery, 1);
        }
    };

    MacroActCounts goal;
    if (_openingGroup == "anti-rush")
    {
        // Aggression stays off for as long as this branch is used. It is switched on again below,
        // together with the change to bio, and those two steps must stay paired or the army would
        // stay passive.
        CombatCommander::Instance().setAggression(false);
        const int barracks = allOwn(UnitTypes::Terran_Barracks);
        // One more Marine for each Barracks: 4 Marines and 2 Barracks give a goal of 6.
        want(goal, UnitTypes::Terran_Marine, marines + barracks);
        want(goal, UnitTypes::Terran_SCV, std::min(scvs + 1, workerTarget));
        want(goal, UnitTypes::Terran_Bunker, 1);
        if (Broodwar->self()->minerals() > 250)
        {
            want(goal, UnitTypes::Terran_Barracks, barracks + 1);
        }
        if (marines >= 10)
        {
            _openingGroup = "bio";
            CombatCommander::Instance().setAggression(true);
        }
    }
    else if (_openingGroup == "bio")
    {
        want(goal, UnitTypes::Terran_Marine, marines + 8);
        if (marines >= 10)
        {
            academyAndRefinery(goal);
        }
        if (academy)
        {
            // One Medic for each six whole Marines: 20 Marines ask for 3, and Medics beyond that
            // are kept in the goal.
            want(goal, UnitTypes::Terran_Medic, std::max(medics, marines / 6));
            // Stim comes first, and the Marines' range upgrade only after it has been researched.
            if (!Broodwar->self()->hasResearched(TechTypes::Stim_Packs))
            {
                want(goal, TechTypes::Stim_Packs);
            }
            else
            {
                want(goal, UpgradeTypes::U_238_Shells);
            }
        }
        if (marines > 16)
        {
            want(goal, UnitTypes::Terran_Engineering_Bay, 1);
        }
        if (engineeringBay)
        {
            // Weapons go before armor. While the weapons upgrade is under way its level is still
            // 0, so neither is asked for, and armor waits until level 1 is reached.
            if (notStarted(UpgradeTypes::Terran_Infantry_Weapons))
            {
                want(goal, UpgradeTypes::Terran_Infantry_Weapons);
            }
            else if (Broodwar->self()->getUpgradeLevel(UpgradeTypes::Terran_Infantry_Weapons) > 0 &&
                     notStarted(UpgradeTypes::Terran_Infantry_Armor))
            {
                want(goal, UpgradeTypes::Terran_Infantry_Armor);
            }
        }
    }
    else if (_openingGroup == "vultures")
    {
        want(goal, UnitTypes::Terran_Vulture, vultures + 3);
        want(goal, UpgradeTypes::Ion_Thrusters);
        // This goal still asks for Vultures; the change takes effect in the next one.
        if (vultures >= 6)
        {
            _openingGroup = "tanks";
        }
    }
    else if (_openingGroup == "tanks")
    {
        want(goal, UnitTypes::Terran_Vulture, vultures + 1);
        want(goal, UnitTypes::Terran_Siege_Tank_Tank_Mode, tanks + 3);
        want(goal, TechTypes::Tank_Siege_Mode);
        if (tanks >= 8)
        {
            want(goal, UnitTypes::Terran_Goliath, goliaths + 4);
            want(goal, UpgradeTypes::Ion_Thrusters);
        }
        if (goliaths >= 4)
        {
            want(goal, UpgradeTypes::Charon_Boosters);
        }
        if (Broodwar->self()->hasResearched(TechTypes::Tank_Siege_Mode))
        {
            want(goal, UnitTypes::Terran_Science_Vessel, 1);
        }
    }
    else if (_openingGroup == "drop")
    {
        want(goal, UpgradeTypes::Ion_Thrusters);
        want(goal, UnitTypes::Terran_Vulture, vultures + 1);
        // The drop goal is used once, and the enemy's race then decides which group follows.
        _openingGroup = _enemyRace == Races::Zerg ? "bio" : "tanks";
    }
    else
    {
        Broodwar->printf("Unknown Opening Group: %s", _openingGroup.c_str());
    }

    if (commandCenters > 1 || InformationManager::Instance().enemyShowsCloakTech())
    {
        academyAndRefinery(goal);
    }
    if (commandCenters > 0 && academy)
    {
        // One Comsat Station for each completed Command Center, since each can carry one; those
        // still under construction are left out.
        want(goal, UnitTypes::Terran_Comsat_Station, Broodwar->self()->completedUnitCount(UnitTypes::Terran_Command_Center));
    }
    if (armory && notStarted(UpgradeTypes::Terran_Vehicle_Weapons))
    {
        want(goal, UpgradeTypes::Terran_Vehicle_Weapons);
    }
    // The group is read after the branches above may have changed it. In the call where anti-rush
    // turns into bio, this larger SCV goal is therefore added besides the smaller one from that
    // branch.
    if (_openingGroup != "anti-rush")
    {
        want(goal, UnitTypes::Terran_SCV, std::min(scvs + 6, workerTarget));
    }
    if (timeToExpand())
    {
        want(goal, UnitTypes::Terran_Command_Center, commandCenters + 1);
    }
    return goal;
}
