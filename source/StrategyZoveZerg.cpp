/*
 * Plans Zerg production in two ways: small corrections to the queue each frame and a whole new
 * list of items on demand. patchQueue takes one snapshot of the game per frame, drops items from
 * the top that have become useless, handles crises and, on set frames, runs one of three reviews.
 * planAhead works from the same snapshot: it chooses ground or air, a tech target and a unit pair,
 * then plans economy, tech and units in that order. Both paths share the emergency flag and the
 * running counts of planned drones and units, which steer the share of drones. The helpers read
 * the snapshot and the supply tally, so refreshState has to come before them.
 */
#include "StrategyZoveZerg.h"

#include "AssertReporter.h"
#include "Building.h"
#include "BuildingManager.h"
#include "Config.h"
#include "InformationManager.h"
#include "ProductionManager.h"
#include "ScoutManager.h"
#include "TextUtils.h"
#include "UnitUtil.h"
#include "WorkerManager.h"

#include <BWTA.h>

#include <algorithm>

using namespace BWAPI;
using namespace UnitTypes;

namespace
{
int all(UnitType type) { return UnitUtil::CountAllOwn(type); }
int completed(UnitType type) { return UnitUtil::CountCompletedOwn(type); }
int level(UpgradeType type) { return Broodwar->self()->getUpgradeLevel(type); }
bool upgrading(UpgradeType type) { return Broodwar->self()->isUpgrading(type); }
// Level 0 and not under way.
bool notStarted(UpgradeType type) { return level(type) == 0 && !upgrading(type); }

// The supply a unit type takes once it hatches from its egg.
int eggSupply(UnitType type) { return type.supplyRequired() * (type.isTwoUnitsInOneEgg() ? 2 : 1); }

WorkerManager& workers() { return WorkerManager::Instance(); }
InformationManager& info() { return InformationManager::Instance(); }

// Left edge, in screen pixels, of the text column that drawStatus writes.
constexpr int StatusX = 500;
}

// The instance is made on the first call, and the constructor takes both players from Broodwar at
// that moment, so the first call has to come while a match is running.
StrategyZoveZerg& StrategyZoveZerg::Instance()
{
    static StrategyZoveZerg instance;
    return instance;
}

StrategyZoveZerg::StrategyZoveZerg()
    : _self(Broodwar->self()), _enemy(Broodwar->enemy()), _enemyRace(_enemy ? _enemy->getRace() : Races::None)
{
    // Needs _enemyRace to be set already. With no enemy the race is None, which gets the fallback
    // ratio of 0.2.
    resetEconomyRatio();
}

// ---- The per-frame schedule ----

void StrategyZoveZerg::patchQueue(BuildOrderQueue& queue)
{
    // Everything below reads _state and _supply, so the snapshot comes first.
    refreshState();

    // Dropping one item uncovers the next, which may be useless too, so the test repeats until the
    // top item passes. An empty queue ends the loop, because topItemUseless answers false for it.
    while (topItemUseless(queue))
    {
        // Used only before popTop, which removes the item this may refer to.
        const MacroAct& top = queue.topItem().macroAct;
        if (top.isUnit() && top.getUnitType() == Zerg_Hatchery)
        {
            // A dropped hatchery takes its building tasks with it, except those already under
            // construction; otherwise a drone could still go out to build what the queue no longer
            // wants.
            returnScout();
            cancelPendingTasks(Zerg_Hatchery);
        }
        queue.popTop();
    }

    // A crisis skips the reviews, which would push their own items above the rescue items.
    // Overlords are still planned, since the rescue drones need supply as well.
    if (handleCrisis(queue))
    {
        planOverlords(queue);
        return;
    }

    // The reviews are spread over a cycle of 32 frames so that no frame carries them all; frame
    // 100 gives 100 % 32 = 4 and does nothing here. Overlords are planned in two of the slots, so
    // every 16 frames outside a crisis.
    switch (Broodwar->getFrameCount() % 32)
    {
    case 0:
        // The review goes first, because planOverlords looks at the next unit in the queue and the
        // review may just have put a new one on top.
        reviewEconomy(queue);
        planOverlords(queue);
        break;
    case 16:
        reviewGroundThreat(queue);
        planOverlords(queue);
        break;
    case 24: reviewStaticDefense(); break;
    default: break;
    }
}

// ---- The snapshot ----

void StrategyZoveZerg::refreshState()
{
    const int frame = Broodwar->getFrameCount();
    // patchQueue and planAhead can both get here in one frame. The second call keeps the first
    // snapshot, so what was ordered in between shows up in the next frame at the earliest.
    if (_state.lastRefreshFrame == frame)
    {
        return;
    }

    const BuildingManager& buildings = BuildingManager::Instance();
    const WorkerRoster& roster = workers().roster();
    // Filled as a local and copied over _state whole, so that no value from an earlier frame
    // survives.
    Snapshot s;
    s.lastRefreshFrame = frame;
    // What is left after the sums promised to buildings, and never below zero: 200 minerals with
    // 300 promised count as 0. cancelForMinerals, by contrast, works with the player's full
    // minerals.
    s.minerals = std::max(0, _self->minerals() - buildings.getPromisedMinerals());
    s.gas = std::max(0, _self->gas() - buildings.getPromisedGas());
    s.lairs = all(Zerg_Lair);
    s.hives = all(Zerg_Hive);
    s.hatcheries = all(Zerg_Hatchery) + s.lairs + s.hives;
    // Lairs and Hives count in whatever state they are, since a hatchery goes on working while it
    // morphs into one. Only a new Hatchery has to be finished first.
    s.completedHatcheries = completed(Zerg_Hatchery) + s.lairs + s.hives;
    s.spores = all(Zerg_Spore_Colony);
    s.extractors = info().countOwnRefineries();
    s.freeGeysers = std::max(0, info().countOwnGeysers() - all(Zerg_Extractor));
    s.drones = all(Zerg_Drone);
    s.mineralDrones = roster.countMineralWorkers();
    s.gasDrones = roster.countGasWorkers();
    s.larvae = all(Zerg_Larva);
    s.zerglings = all(Zerg_Zergling);
    s.hydras = all(Zerg_Hydralisk);
    s.mutas = all(Zerg_Mutalisk);
    s.evolutionChambers = completed(Zerg_Evolution_Chamber);
    s.hasPool = completed(Zerg_Spawning_Pool) > 0;
    s.hasDen = completed(Zerg_Hydralisk_Den) > 0;
    s.hasQueensNest = completed(Zerg_Queens_Nest) > 0;
    s.hasUltraCavern = completed(Zerg_Ultralisk_Cavern) > 0;
    s.hasHive = completed(Zerg_Hive) > 0;
    s.hasLair = completed(Zerg_Lair) > 0;
    s.hasHydraSpeed = level(UpgradeTypes::Muscular_Augments) != 0;
    // A Greater Spire counts even while it is morphing, because it can only come from a finished
    // Spire.
    s.hasSpire = completed(Zerg_Spire) > 0 || all(Zerg_Greater_Spire) > 0;
    // Anabolic Synthesis has to be finished, while for Chitinous Plating it is enough that it is
    // under way. That matches planTech, which asks for the second only after the first is done.
    s.hasUltraUpgrades = level(UpgradeTypes::Anabolic_Synthesis) != 0 &&
                         (level(UpgradeTypes::Chitinous_Plating) != 0 || upgrading(UpgradeTypes::Chitinous_Plating));
    // hasLair goes false once the only Lair starts to become a Hive, though the tech of the Lair
    // remains. Tests that need the tech and not the building use this field.
    s.hasLairTech = s.hasLair || s.hives > 0;
    s.outOfBook = ProductionManager::Instance().hasLeftBook();
    s.bases = info().countBases(_self);
    s.freeBases = info().countFreeGroundBases();
    s.mineralPatches = info().countOwnMineralPatches();
    s.droneTarget = workers().workerTarget();
    _state = s;

    // The emergency runs out EmergencyFrames after reviewGroundThreat last raised it. Raising it
    // again moves _emergencyFrame forward and so prolongs it.
    if (_emergency && frame - _emergencyFrame >= EmergencyFrames)
    {
        _emergency = false;
    }
    tallySupply();
    drawStatus();
}

// Adds supply up unit by unit, which shows what is still in eggs: overlords to come go into
// pending, and other eggs already count as used. Everything is in half units, so an Overlord gives
// 16 and a Drone takes 2.
void StrategyZoveZerg::tallySupply()
{
    Supply tally;
    for (Unit unit : _self->getUnits())
    {
        const UnitType type = unit->getType();
        // An overlord that is just leaving its egg has the type Overlord but still has the
        // ZergBirth order, so it stays in pending until the birth is over.
        if (type == Zerg_Overlord)
        {
            (unit->getOrder() == Orders::ZergBirth ? tally.pending : tally.existing) += Zerg_Overlord.supplyProvided();
        }
        else if (type == Zerg_Egg)
        {
            const UnitType making = unit->getBuildType();
            if (making == Zerg_Overlord)
            {
                tally.pending += Zerg_Overlord.supplyProvided();
            }
            else
            {
                // An egg is charged with all that hatches from it: a zergling egg takes 2 half
                // units, one for each zergling.
                tally.used += eggSupply(making);
            }
        }
        else if (type.isResourceDepot())
        {
            // A Hatchery gives supply once it is finished, and until then it is not in pending
            // either. A Lair or Hive keeps giving supply while it morphs, so it needs no such
            // test.
            if (type != Zerg_Hatchery || unit->isCompleted())
            {
                tally.existing += type.supplyProvided();
            }
        }
        else
        {
            tally.used += type.supplyRequired();
        }
    }
    // Only the existing part is capped here; planOverlords caps the sum with pending itself.
    tally.existing = std::min(SupplyCap, tally.existing);
    _supply = tally;
}

// ---- Useless items ----

bool StrategyZoveZerg::topItemUseless(const BuildOrderQueue& queue) const
{
    if (queue.isEmpty())
    {
        return false;
    }
    const MacroAct& act = queue.topItem().macroAct;
    // With no extractor standing or planned, no more gas will come in, so an item that costs more
    // gas than we hold would block the top of the queue. An item whose gas we can just pay stays.
    if (_state.extractors == 0 && _state.gas < act.gasPrice() && !buildingPlanned(Zerg_Extractor))
    {
        return true;
    }
    // Upgrades and units get a test of their own. Anything else, such as a command, is judged by
    // the gas test alone.
    if (act.isUpgrade())
    {
        return upgradeUseless(act.getUpgradeType());
    }
    if (act.isUnit())
    {
        return unitUseless(act.getUnitType());
    }
    return false;
}

bool StrategyZoveZerg::upgradeUseless(UpgradeType upgrade) const
{
    // A level that is under way blocks the next one as well: the item would have to wait on top of
    // the queue until the running upgrade ends.
    if (level(upgrade) >= _self->getMaxUpgradeLevel(upgrade) || upgrading(upgrade))
    {
        return true;
    }
    const Snapshot& s = _state;
    if (upgrade == UpgradeTypes::Anabolic_Synthesis || upgrade == UpgradeTypes::Chitinous_Plating)
    {
        return !s.hasUltraCavern;
    }
    if (upgrade == UpgradeTypes::Pneumatized_Carapace)
    {
        return !s.hasLair;
    }
    // For the Den and for the Pool below, a building that is still going up is enough, so the
    // upgrade may wait for it. The Cavern, Lair and Evolution Chamber upgrades need the finished
    // building.
    if (upgrade == UpgradeTypes::Muscular_Augments || upgrade == UpgradeTypes::Grooved_Spines)
    {
        return !s.hasDen && all(Zerg_Hydralisk_Den) == 0;
    }
    if (upgrade == UpgradeTypes::Metabolic_Boost)
    {
        return !s.hasPool && all(Zerg_Spawning_Pool) == 0;
    }
    if (upgrade == UpgradeTypes::Adrenal_Glands)
    {
        return !s.hasPool || !s.hasHive;
    }
    if (upgrade == UpgradeTypes::Zerg_Carapace)
    {
        return s.evolutionChambers == 0;
    }
    if (upgrade == UpgradeTypes::Zerg_Melee_Attacks)
    {
        return s.evolutionChambers < 2;
    }
    return false;
}

bool StrategyZoveZerg::unitUseless(UnitType type) const
{
    const Snapshot& s = _state;
    if (type == Zerg_Overlord)
    {
        // In book the opening decides about overlords, so they are kept however much supply is
        // loose.
        if (!s.outOfBook)
        {
            return false;
        }
        const int total = _supply.existing + _supply.pending;
        // Past the book an Overlord is dropped at the cap or when an eighth of the supply plus one
        // whole Overlord is loose. With a total of 80 the limit is 80 / 8 + 16 = 26: 54 used drops
        // it, 55 used keeps it.
        return total >= SupplyCap || (total > 32 && total - _supply.used >= total / 8 + 16);
    }
    if (type == Zerg_Drone)
    {
        return s.drones >= s.droneTarget;
    }
    if (type == Zerg_Zergling || type == Zerg_Hydralisk || type == Zerg_Hydralisk_Den)
    {
        // The Hydralisk and its Den are tested against the Pool as well, because the Den cannot be
        // built without one.
        return !s.hasPool && all(Zerg_Spawning_Pool) == 0 && !buildingPlanned(Zerg_Spawning_Pool);
    }
    if (type == Zerg_Mutalisk || type == Zerg_Scourge)
    {
        return !s.hasSpire && all(Zerg_Spire) == 0 && !buildingPlanned(Zerg_Spire);
    }
    if (type == Zerg_Ultralisk)
    {
        return all(Zerg_Ultralisk_Cavern) == 0;
    }
    if (type == Zerg_Hatchery)
    {
        // All three conditions have to hold. With two finished hatcheries, 5 drones (fewer than 6)
        // and 600 minerals (less than 650) the item goes; with 6 drones or 650 minerals it stays.
        // Without a finished hatchery it is never dropped, since we then need one at any price.
        return s.drones < 3 * s.hatcheries && s.minerals < 300 * s.completedHatcheries + 50 &&
               s.completedHatcheries >= 1;
    }
    if (type == Zerg_Lair)
    {
        // A Lair is morphed from a Hatchery, so existing Lairs and Hives do not help here.
        return (!s.hasPool && !countedOrPlanned(Zerg_Spawning_Pool)) ||
               (all(Zerg_Hatchery) == 0 && !buildingPlanned(Zerg_Hatchery));
    }
    if (type == Zerg_Hive)
    {
        // The two overlord upgrades are researched in the Lair itself, and a Lair at work on one
        // cannot morph into a Hive.
        return !countedOrPlanned(Zerg_Queens_Nest) || all(Zerg_Lair) == 0 ||
               upgrading(UpgradeTypes::Pneumatized_Carapace) || upgrading(UpgradeTypes::Ventral_Sacs);
    }
    if (type == Zerg_Sunken_Colony)
    {
        // A Sunken Colony is morphed from a Creep Colony. reviewGroundThreat therefore pushes the
        // creep colony above it, so that one exists or is planned by the time this item reaches
        // the top.
        return !countedOrPlanned(Zerg_Spawning_Pool) || !countedOrPlanned(Zerg_Creep_Colony);
    }
    if (type == Zerg_Spore_Colony)
    {
        return !countedOrPlanned(Zerg_Evolution_Chamber) || !countedOrPlanned(Zerg_Creep_Colony);
    }
    if (type == Zerg_Spire)
    {
        return s.lairs + s.hives == 0;
    }
    if (type == Zerg_Extractor)
    {
        return s.freeGeysers == 0;
    }
    if (type == Zerg_Lurker)
    {
        return s.hydras == 0 ||
               (!_self->hasResearched(TechTypes::Lurker_Aspect) && !_self->isResearching(TechTypes::Lurker_Aspect));
    }
    return false;
}

// ---- Supply ----

void StrategyZoveZerg::planOverlords(BuildOrderQueue& queue)
{
    // An Overlord that is already next ends the matter, so that repeated calls, which come every
    // frame in a crisis, do not pile up more of them.
    const UnitType next = queue.nextUnitType();
    if (next == Zerg_Overlord)
    {
        return;
    }
    // Overlords still in their eggs count, or each call would order again what is already on its
    // way.
    const int total = std::min(SupplyCap, _supply.existing + _supply.pending);
    if (total >= SupplyCap)
    {
        return;
    }
    // The supply that will be loose once the next unit in the queue and the pending buildings are
    // accounted for. It may be negative.
    int excess = total - _supply.used;
    if (next != UnitTypes::None)
    {
        if (!next.isBuilding())
        {
            excess -= eggSupply(next);
        }
        else if (!UnitUtil::IsMorphTargetBuilding(next))
        {
            excess += Zerg_Drone.supplyRequired();   // the drone becomes the building
        }
    }
    // Each pending building will use up a drone too, and the 2 half units that drone holds come
    // free.
    excess += Zerg_Drone.supplyRequired() * int(BuildingManager::Instance().pendingTypes().size());

    const int perOverlord = Zerg_Overlord.supplyProvided();
    if (excess < 0)
    {
        // Rounds up to whole overlords. A lack of 17 gives (17 - 1) / 16 + 1 = 2 overlords and
        // leaves an excess of 15; a lack of 16 gives 1 and leaves 0.
        const int n = (-excess - 1) / perOverlord + 1;
        for (int i = 0; i < n; ++i)
        {
            queue.pushTop(MacroAct(Zerg_Overlord));
        }
        excess += perOverlord * n;
    }
    // One more Overlord ahead of need, with a margin that grows with our size. At a total of 36
    // the limit is 36 / 8 - 2 = 2, so an excess of 2 still adds one and an excess of 3 does not.
    if ((total > 20 && excess < 1) || (total > 32 && excess <= total / 8 - 2))
    {
        queue.pushTop(MacroAct(Zerg_Overlord));
    }
}

// ---- Helpers ----

int StrategyZoveZerg::countEggsOf(UnitType type) const
{
    // Counts eggs and not what hatches from them: an egg with two scourge is one here, and
    // reviewEconomy doubles the number.
    int count = 0;
    for (Unit unit : _self->getUnits())
    {
        if (unit->getType() == Zerg_Egg && unit->getBuildType() == type)
        {
            ++count;
        }
    }
    return count;
}

bool StrategyZoveZerg::buildingPlanned(UnitType type) const
{
    // The wrong type is only reported; the question still goes to the building manager.
    if (!type.isBuilding())
    {
        AssertReporter::report("unitType.isBuilding()", __FILE__, __LINE__, "not a building");
    }
    return BuildingManager::Instance().isPlanned(type);
}

bool StrategyZoveZerg::countedOrPlanned(UnitType type) const { return all(type) > 0 || buildingPlanned(type); }

// Cancels eggs and unfinished buildings in the order of the unit list until the expected minerals
// reach the amount. It may fall short when there is too little to cancel. Drone eggs are spared,
// because the crises that call this need drones.
void StrategyZoveZerg::cancelForMinerals(int amount)
{
    int minerals = _self->minerals();
    // Kept up to date as we cancel, so that one call cannot take the last hatchery or count a
    // freed supply slot twice.
    int hatcheriesLeft = _state.hatcheries;
    int freeSupply = _supply.existing - _supply.used;
    for (Unit unit : _self->getUnits())
    {
        if (minerals >= amount)
        {
            return;
        }
        const UnitType type = unit->getType();
        UnitType refunded = UnitTypes::None;
        if (type == Zerg_Egg)
        {
            const UnitType making = unit->getBuildType();
            if (making == Zerg_Overlord)
            {
                // An overlord egg is the supply to come: cancelled only while supply is loose.
                if (freeSupply > 5)
                {
                    refunded = making;
                }
            }
            else if (making != Zerg_Drone && making != UnitTypes::None)
            {
                refunded = making;
                // The supply of the cancelled egg counts as loose from here on, so an overlord egg
                // later in the list may now be cancelled too.
                freeSupply += eggSupply(making);
            }
        }
        else if (!unit->isCompleted() && (type == Zerg_Lair || type == Zerg_Creep_Colony ||
                                          type == Zerg_Evolution_Chamber || type == Zerg_Hydralisk_Den ||
                                          type == Zerg_Queens_Nest))
        {
            // An unfinished Spawning Pool, Spire or Extractor is not among these types and is
            // therefore kept.
            refunded = type;
        }
        else if (!unit->isCompleted() && type == Zerg_Hatchery && hatcheriesLeft > 1)
        {
            refunded = type;
            --hatcheriesLeft;
        }
        if (refunded != UnitTypes::None)
        {
            minerals += refunded.mineralPrice();
            unit->issueCommand(UnitCommand(unit, UnitCommandTypes::Cancel_Morph, nullptr, 0, 0, 0));
        }
    }
}

// Callers push their own items after this call; whatever was queued before it is lost.
void StrategyZoveZerg::restartQueue(BuildOrderQueue& queue)
{
    queue.clear();
    // Clears the production manager's queue too, leaves the opening book and sets the combat
    // commander aggressive.
    ProductionManager::Instance().leaveBook();
}

void StrategyZoveZerg::returnScout() { ScoutManager::Instance().returnScoutWorker(); }

// UnitTypes::None stands for tasks of every type. Tasks already under construction are left to
// finish.
void StrategyZoveZerg::cancelPendingTasks(UnitType type) const
{
    BuildingManager& buildings = BuildingManager::Instance();
    std::vector<Building*> pending;
    for (const Building& task : buildings.getTasks())
    {
        if ((type == UnitTypes::None || task.type == type) && task.status != BuildingStatus::Constructing)
        {
            // The manager hands its tasks out read-only; it is the manager that cancels them.
            pending.push_back(const_cast<Building*>(&task));
        }
    }
    // Cancelling waits until the walk over the task list is over, so that a change to the list
    // cannot upset that loop.
    for (Building* task : pending)
    {
        buildings.cancelTask(*task);
    }
}

// ---- Crises ----

bool StrategyZoveZerg::handleCrisis(BuildOrderQueue& queue)
{
    // The crises are tested from the worst to the mildest, and the first that applies is handled:
    // no drones, no hatchery, fewer than three drones, nobody mining. The result true makes
    // patchQueue skip the reviews for this frame.
    const Snapshot& s = _state;
    const UnitType next = queue.nextUnitType();

    if (s.drones == 0)
    {
        // Without a drone nobody can gather gas or start a building, so the pending tasks would
        // only tie up minerals needed for the next drone.
        workers().setCollectGas(false);
        cancelPendingTasks(UnitTypes::None);
        if (s.hatcheries == 0)
        {
            // Once the queue holds the drones and the hatchery (overlords may have come on top) it
            // is left alone: restarting it every frame would cancel eggs and buildings on and on.
            if (!queue.hasUnit(Zerg_Drone) || !queue.hasUnit(Zerg_Hatchery))
            {
                restartQueue(queue);
                queue.pushBottom(MacroAct(Zerg_Drone));
                queue.pushBottom(MacroAct(Zerg_Drone));
                queue.pushBottom(MacroAct(Zerg_Hatchery));
                // Enough for the three items just queued: two drones at 50 and a hatchery at 300.
                // One drone becomes the hatchery and the other is left to mine.
                cancelForMinerals(400);
            }
            return true;
        }
        // A drone egg that is already on its way is enough; without this test the queue would be
        // thrown away again while it hatches.
        if (next != Zerg_Drone && countEggsOf(Zerg_Drone) == 0)
        {
            restartQueue(queue);
            queue.pushBottom(MacroAct(Zerg_Drone));
            cancelForMinerals(50);
        }
        BuildingManager::Instance().cancelTasksOfType(Zerg_Hatchery);
        return true;
    }

    if (s.hatcheries == 0 && next != Zerg_Hatchery && !buildingPlanned(Zerg_Hatchery))
    {
        restartQueue(queue);
        queue.pushBottom(MacroAct(Zerg_Hatchery));
        // The hatchery would use up our last drone, so another drone goes in front of it. The
        // scout is called back because it may be that last drone. The sum is 50 for the drone and
        // 300 for the hatchery.
        if (s.drones == 1)
        {
            returnScout();
            queue.pushTop(MacroAct(Zerg_Drone));
            cancelForMinerals(350);
        }
        else
        {
            cancelForMinerals(300);
        }
        return true;
    }

    // Brings us back to three drones: one drone gets two more, two drones get one. An Overlord
    // that is next stays next, since the drones may be waiting for its supply, and a Drone that is
    // next keeps this from pushing more every frame.
    if (s.drones < 3 && next != Zerg_Drone && next != Zerg_Overlord)
    {
        returnScout();
        queue.pushTop(MacroAct(Zerg_Drone));
        if (s.drones < 2)
        {
            queue.pushTop(MacroAct(Zerg_Drone));
        }
        return true;
    }

    const WorkerRoster& roster = workers().roster();
    // All four counts have to be zero, since a returning, fighting or idle worker can still go to
    // the minerals. Turning gas off makes isCollectingGas false, so the block does not repeat.
    if (Broodwar->getFrameCount() >= 24 && workers().isCollectingGas() && s.mineralPatches > 0 &&
        roster.countMineralWorkers() + roster.countReturningWorkers() + roster.countFightingWorkers() +
                roster.countIdleWorkers() ==
            0)
    {
        returnScout();
        workers().setCollectGas(false);
        if (s.hatcheries >= 2)
        {
            BuildingManager::Instance().cancelTasksOfType(Zerg_Hatchery);
        }
        return true;
    }
    return false;
}

// ---- Reviews ----

void StrategyZoveZerg::reviewEconomy(BuildOrderQueue& queue)
{
    // Each step pushes on top of the queue, so what a later step adds is made before the items of
    // an earlier one.
    const Snapshot& s = _state;
    const UnitType next = queue.nextUnitType();

    // Scourge against the enemy's flyers.
    if (s.hasSpire && s.extractors > 0 && info().enemyShowsAirTech() && next != Zerg_Scourge)
    {
        // A queue item or an egg stands for two scourge, a living one for itself.
        const int have = 2 * (queue.countUnit(Zerg_Scourge) + countEggsOf(Zerg_Scourge)) + all(Zerg_Scourge);
        const int want = std::min(info().scourgeWanted(), 18);
        int n = 0;
        if (want > have && s.larvae > 0)
        {
            // Rounded up to pairs, then limited by gas and by a maximum per review. With 9 wanted,
            // 4 at hand and 100 gas: (5 + 1) / 2 = 3 pairs, gas allows 100 / 75 + 1 = 2, so two
            // are queued. The 1 added for gas lets one pair wait for gas still to come.
            n = (want - have + 1) / 2;
            n = std::min(n, s.gas / Zerg_Scourge.gasPrice() + 1);
            n = std::min(n, s.larvae > 6 && s.gas > 450 ? 6 : 3);
        }
        for (int i = 0; i < n; ++i)
        {
            queue.pushTop(MacroAct(Zerg_Scourge));
        }
    }

    bool stop = false;
    reviewGas(queue, stop);
    // reviewGas has just emptied the queue. Anything pushed now would keep it from running dry,
    // and the fresh plan is made only for an empty queue.
    if (stop)
    {
        return;
    }

    // In book: a zergling of the opening becomes a drone while the static-defence debt lasts.
    if (!s.outOfBook && _dronesPlanned < -2 && !queue.isEmpty() && queue.topItem().macroAct.isUnit() &&
        queue.topItem().macroAct.getUnitType() == Zerg_Zergling)
    {
        queue.popTop();
        queue.pushTop(MacroAct(Zerg_Drone));
        // Each swap pays back one drone of the debt, and one review makes one swap. A count of -5
        // therefore gives three swaps and stops at -2.
        ++_dronesPlanned;
    }

    // More hatcheries while minerals pile up and no larva is left.
    if (s.outOfBook && s.minerals >= 300 && s.larvae == 0 && s.hatcheries < 15 && s.drones > 9 &&
        !buildingPlanned(Zerg_Hatchery) && !queue.hasUnit(Zerg_Hatchery))
    {
        // While more than four bases are free the hint alternates with the number of hatcheries:
        // three hatcheries give MinOnly, four give Macro. With four free bases or fewer it is
        // Macro.
        const PlacementHint hint = s.hatcheries % 2 == 1 && s.freeBases > 4 ? PlacementHint::MinOnly : PlacementHint::Macro;
        queue.pushTop(MacroAct(Zerg_Hatchery, hint));
    }

    // Overlord speed, to follow cloaked units with our detectors.
    if (info().enemyShowsMobileCloak() && s.hasLair && s.minerals >= 150 && s.gas >= 150 &&
        notStarted(UpgradeTypes::Pneumatized_Carapace) && !queue.hasUpgrade(UpgradeTypes::Pneumatized_Carapace))
    {
        queue.pushTop(MacroAct(UpgradeTypes::Pneumatized_Carapace));
    }

    if (info().enemyShowsAntiAirFlyers())
    {
        reviewAntiAir(queue);
    }

    // Spare minerals into zerglings.
    if (s.outOfBook && s.hasPool &&
        ((_emergency && s.minerals >= 50 && s.larvae > 0) || (s.gas < 100 && s.minerals > 450 && s.larvae > 4)))
    {
        // An emergency always takes its own count: its test holds whenever the other one does.
        const int n = _emergency ? std::min(s.larvae, s.minerals / 50) : std::min(s.larvae - 3, (s.minerals - 300) / 50);
        // Outside an emergency, three larvae and 300 minerals are held back: 6 larvae and 500
        // minerals give the lesser of 3 and 4, so three pairs. In an emergency nothing is held
        // back: 6 larvae and 200 minerals give four pairs.
        for (int i = 0; i < n; ++i)
        {
            queue.pushTop(MacroAct(Zerg_Zergling));
        }
    }
}

// Fits gas gathering to what the queue needs. stop is set only when the queue has been thrown away
// because its gas could not be had; the caller sets it to false beforehand.
void StrategyZoveZerg::reviewGas(BuildOrderQueue& queue, bool& stop)
{
    const Snapshot& s = _state;
    const UnitType next = queue.nextUnitType();
    const bool collecting = workers().isCollectingGas();
    int queueMinerals = 0;
    int queueGas = 0;
    queue.sumPrices(queueMinerals, queueGas);

    if (!s.outOfBook)
    {
        // In book, gas is turned on only when the next item needs it. That takes an extractor and
        // at least nine drones; without them the opening cannot go on, so the book is left.
        if (queue.nextGasPrice(1) > s.gas && !collecting)
        {
            if (s.extractors > 0 && s.drones >= 9)
            {
                workers().setCollectGas(true);
            }
            else
            {
                restartQueue(queue);
                stop = true;
            }
        }
        return;
    }

    // Gas stops only when the whole queue is covered and gas far outweighs minerals: above 400
    // with fewer than 100 minerals, otherwise above three times the minerals, so above 600 with
    // 200 minerals.
    if (collecting && s.gas >= queueGas &&
        ((s.minerals < 100 && s.gas > 400) || (s.minerals >= 100 && s.gas > 3 * s.minerals)))
    {
        workers().setCollectGas(false);
        return;
    }
    // Gathering is turned on, yet no worker is at it, so the next item would go on waiting for its
    // gas. The queue is given up in favour of a new plan.
    if (queue.nextGasPrice(1) > s.gas && s.extractors > 0 && workers().roster().countGasWorkers() == 0 && collecting)
    {
        restartQueue(queue);
        stop = true;
        return;
    }
    // Looks four items ahead, so that gathering begins before the gas is needed.
    if (queue.nextGasPrice(4) > s.gas && !collecting)
    {
        // An extractor keeps three workers busy, and at least one drone has to be left over: two
        // extractors need seven drones.
        if (s.extractors > 0 && s.drones > 3 * s.extractors)
        {
            workers().setCollectGas(true);
            return;
        }
        returnScout();
        if (s.drones >= 5 && s.freeGeysers > 0 && next != Zerg_Extractor && !buildingPlanned(Zerg_Extractor))
        {
            queue.pushTop(MacroAct(Zerg_Extractor));
        }
        else if (s.drones >= 4 && buildingPlanned(Zerg_Extractor))
        {
            // The extractor is on its way, so gathering is turned on in advance.
            workers().setCollectGas(true);
        }
        else if (next != Zerg_Drone && s.freeGeysers > 0)
        {
            queue.pushTop(MacroAct(Zerg_Drone));
        }
    }
}

void StrategyZoveZerg::reviewAntiAir(BuildOrderQueue& queue)
{
    const Snapshot& s = _state;
    // reviewEconomy may have queued this upgrade earlier in the same pass, hence the look into the
    // queue.
    const bool overlordSpeedOpen = notStarted(UpgradeTypes::Pneumatized_Carapace) &&
                                   !queue.hasUpgrade(UpgradeTypes::Pneumatized_Carapace);
    // One review takes at most one of these steps. Once a spore colony exists, is queued or is
    // planned, this first branch no longer holds and the later ones get their turn.
    if (s.evolutionChambers > 0 && s.drones >= 9 && s.spores == 0 && !queue.hasUnit(Zerg_Spore_Colony) &&
        !buildingPlanned(Zerg_Spore_Colony))
    {
        // The creep colony on top is made first, then morphed.
        queue.pushTop(MacroAct(Zerg_Spore_Colony));
        queue.pushTop(MacroAct(Zerg_Creep_Colony));
    }
    else if (s.evolutionChambers == 0 && s.drones >= 9 && s.outOfBook && s.hasPool &&
             !queue.hasUnit(Zerg_Evolution_Chamber) && !countedOrPlanned(Zerg_Evolution_Chamber))
    {
        queue.pushTop(MacroAct(Zerg_Evolution_Chamber));
    }
    else if (!s.hasSpire && s.hasLairTech && s.outOfBook && s.minerals >= 200 && s.gas >= 150 && s.extractors > 0 &&
             s.drones > 9 && !queue.hasUnit(Zerg_Spire) && !countedOrPlanned(Zerg_Spire))
    {
        queue.pushTop(MacroAct(Zerg_Spire));
    }
    else if (s.hasLair && s.minerals >= 150 && s.gas >= 150 && _enemyRace != Races::Zerg && overlordSpeedOpen)
    {
        queue.pushTop(MacroAct(UpgradeTypes::Pneumatized_Carapace));
    }
}

void StrategyZoveZerg::reviewGroundThreat(BuildOrderQueue& queue)
{
    const Snapshot& s = _state;
    // The base to defend: the natural when its depot is ours and usable, else the main.
    Unit depot = nullptr;
    PlacementHint hint = PlacementHint::Natural;
    if (BWTA::BaseLocation* natural = info().getNaturalBase())
    {
        // This depot may belong to the enemy or be gone. The usability test stands first, so that
        // getPlayer is not called on a unit that fails it.
        const Unit d = info().getBaseInfo(natural)._resourceDepot;
        if (UnitUtil::IsUsableUnit(d) && d->getPlayer() == _self)
        {
            depot = d;
        }
    }
    if (!depot)
    {
        hint = PlacementHint::Macro;
        if (BWTA::BaseLocation* main = info().getOwnMainBase())
        {
            const Unit d = info().getBaseInfo(main)._resourceDepot;
            if (UnitUtil::IsUsableUnit(d) && d->getPlayer() == _self)
            {
                depot = d;
            }
        }
    }
    // With neither depot there is no place to measure distances from. An emergency that is already
    // on then runs out by itself.
    if (!depot)
    {
        return;
    }

    int enemySupply = 0;
    int nearSupply = 0;
    bool vulturesSeen = false;
    for (const auto& [unit, record] : info().findUnitRecord(_enemy))
    {
        const UnitType type = record.type;
        // Only ground units that can hit ground targets count. A unit without such a weapon of its
        // own, a High Templar for example, is left out.
        if (type.isBuilding() || type.isWorker() || type.groundWeapon() == WeaponTypes::None || type.isFlyer())
        {
            continue;
        }
        enemySupply += type.supplyRequired();
        // Near means seen within the last 720 frames, about half a minute at 24 frames a second,
        // and less than 1500 pixels from the depot. The position is checked for validity before a
        // distance is taken from it.
        if (record.lastFrameSeen >= s.lastRefreshFrame - 720 && record.lastPosition.isValid() &&
            depot->getDistance(record.lastPosition) < 1500)
        {
            nearSupply += type.supplyRequired();
        }
        vulturesSeen = vulturesSeen || type == Terran_Vulture;
    }

    int ourSupply = 0;
    int nearDefences = 0;
    for (Unit unit : _self->getUnits())
    {
        const UnitType type = unit->getType();
        // Unlike the enemy's, our flyers count here when they can hit the ground, so Mutalisks are
        // part of the defence.
        if (!type.isBuilding() && !type.isWorker() && type.groundWeapon() != WeaponTypes::None)
        {
            ourSupply += type.supplyRequired();
        }
        else if ((type == Zerg_Sunken_Colony || type == Zerg_Creep_Colony) && unit->getDistance(depot) < 600)
        {
            ++nearDefences;
        }
    }
    // A sunken colony, queued or near, and a creep colony near the depot are each worth 5 half
    // units. Twelve zerglings and two such colonies make 12 + 10 = 22.
    const int defence = ourSupply + 5 * (queue.countUnit(Zerg_Sunken_Colony) + nearDefences);

    if (s.hasPool)
    {
        const bool sunkenQueued = queue.hasUnit(Zerg_Sunken_Colony);
        const bool outweighed = enemySupply > defence + 6 * s.hatcheries;
        // When outweighed we go on until four colonies stand near the depot, one at a time since a
        // queued one blocks the next. Otherwise the sight of a Vulture is enough for a single one.
        const bool wanted = outweighed ? !sunkenQueued && nearDefences < 4 && s.drones >= 9 && !_emergency
                                       : vulturesSeen && !sunkenQueued && nearDefences == 0 && s.drones >= 9;
        if (wanted)
        {
            // Made creep colony, drone (for the drone it takes), sunken colony.
            queue.pushTop(MacroAct(Zerg_Sunken_Colony, hint));
            queue.pushTop(MacroAct(Zerg_Drone));
            queue.pushTop(MacroAct(Zerg_Creep_Colony, hint));
        }
    }

    // This looks only at enemies near the base, and the margin is one half unit per hatchery. With
    // a defence of 22 and two hatcheries, 25 near raises the alarm and 24 does not.
    if (nearSupply > s.hatcheries + defence)
    {
        _emergency = true;
        _emergencyFrame = s.lastRefreshFrame;
    }
}

void StrategyZoveZerg::reviewStaticDefense()
{
    // What the enemy puts into static defence cannot attack us, so it is turned into drones we may
    // add. A Photon Cannon at 150 minerals gives 150 / 62.5 = 2.4 points.
    double score = 0;
    for (const auto& [unit, record] : info().findUnitRecord(_enemy))
    {
        const UnitType type = record.type;
        if (!type.isBuilding())
        {
            continue;
        }
        if (type == Zerg_Creep_Colony)
        {
            score += 2.2;
        }
        else if (type == Zerg_Sunken_Colony || type == Zerg_Spore_Colony)
        {
            score += 3.0;
        }
        else if (type.groundWeapon() != WeaponTypes::None || type.airWeapon() != WeaponTypes::None ||
                 type == Terran_Bunker)
        {
            score += type.mineralPrice() / 62.5;
        }
    }
    const int newScore = int(score);
    // A rise lowers _dronesPlanned, which makes droneDue choose drones until the debt is paid.
    // Going from one cannon to three lifts the score from 2 to 7, so five more drones. A fall
    // changes only the stored score, and a later rise counts anew from there.
    if (newScore > _staticDefenseScore)
    {
        _dronesPlanned -= newScore - _staticDefenseScore;
    }
    _staticDefenseScore = newScore;
}

// ---- Opponent assessment ----

void StrategyZoveZerg::assessOpponent()
{
    // The three race functions read _techTarget as the last plan left it, so pickTechTarget may
    // replace it only after them. A race that is none of the three leaves this false, which means
    // air.
    bool ground = false;
    if (_enemyRace == Races::Protoss)
    {
        ground = groundVsProtoss();
    }
    else if (_enemyRace == Races::Terran)
    {
        ground = groundVsTerran();
    }
    else if (_enemyRace == Races::Zerg)
    {
        ground = groundVsZerg();
    }
    _groundPreferred = ground;
    pickTechTarget(ground);
    pickUnitMix(ground);

    const Race now = _enemy ? _enemy->getRace() : Races::None;
    // A Random opponent's race becomes known during the game. The new ratio already applies to the
    // plan now being made, while the tech target and the unit mix above still followed the old
    // race.
    if (now != _enemyRace)
    {
        _enemyRace = now;
        resetEconomyRatio();
    }
}

void StrategyZoveZerg::resetEconomyRatio()
{
    // The share of drones aimed at among all planned units. Both counts start again with it, so a
    // debt from static defence is forgotten as well.
    _economyRatio = _enemyRace == Races::Zerg      ? 0.15
                    : _enemyRace == Races::Terran  ? 0.45
                    : _enemyRace == Races::Protoss ? 0.35
                                                   : 0.2;
    _dronesPlanned = 0;
    _unitsPlanned = 0;
}

bool StrategyZoveZerg::droneDue() const
{
    // Adding 1 avoids a division by zero at the start. With a ratio of 0.35, 2 drones among 6
    // units give 2 / 7 = 0.29 and a drone is due; 3 among 7 give 3 / 8 = 0.375 and it is not. A
    // negative drone count always lies below the ratio.
    return !_emergency && _state.drones < _state.droneTarget &&
           double(_dronesPlanned) / double(_unitsPlanned + 1) < _economyRatio;
}

bool StrategyZoveZerg::groundVsProtoss() const
{
    // The present target starts with a lead, so that small changes in the enemy's army do not turn
    // the plan around each time. An even score means air.
    int ground = _techTarget == ZergTechTarget::Hydras ? 16 : 3;
    int air = _techTarget == ZergTechTarget::Mutas ? 9 : 0;
    for (const auto& [unit, record] : info().findUnitRecord(_enemy))
    {
        const UnitType type = record.type;
        const int supply = type.supplyRequired();
        if (!type.isWorker() && !type.isBuilding())
        {
            // Units that cannot shoot upwards speak for flyers. Some count more: a Reaver with
            // supply 8 adds 8 + 8 + 6 = 22.
            if (type.airWeapon() == WeaponTypes::None)
            {
                air += supply;
                if (type == Protoss_High_Templar || type == Protoss_Shuttle || type == Protoss_Observer)
                {
                    air += supply;
                }
                else if (type == Protoss_Reaver)
                {
                    air += supply + 6;
                }
            }
            // Not an else, so a unit may count on both sides: a High Templar with supply 4 adds 8
            // to air and 4 to ground.
            if (type.groundWeapon() == WeaponTypes::None || type == Protoss_Archon || type == Protoss_Dragoon ||
                type == Protoss_Scout)
            {
                ground += supply;
            }
        }
        else if (type == Protoss_Photon_Cannon)
        {
            ground += 2;
        }
        else if (type == Protoss_Robotics_Facility)
        {
            air += 2;
        }
        else if (type == Protoss_Robotics_Support_Bay)
        {
            air += 6;
        }
    }
    return ground > air;
}

bool StrategyZoveZerg::groundVsTerran() const
{
    // Without a target among these two, air leads 3 to 0. Four Goliaths then make it 8 to 3 for
    // ground, and one Siege Tank evens it at 8 to 8, which falls back to air.
    int ground = _techTarget == ZergTechTarget::Hydras ? 9 : 0;
    int air = _techTarget == ZergTechTarget::Mutas ? 16 : 3;
    for (const auto& [unit, record] : info().findUnitRecord(_enemy))
    {
        const UnitType type = record.type;
        if (type == Terran_Marine)
        {
            air += 1;
        }
        else if (type == Terran_Missile_Turret || type == Terran_Wraith)
        {
            ground += 1;
        }
        else if (type == Terran_Goliath)
        {
            ground += 2;
        }
        else if (type == Terran_Valkyrie || type == Terran_Battlecruiser)
        {
            ground += 4;
        }
        else if (type == Terran_Siege_Tank_Siege_Mode || type == Terran_Siege_Tank_Tank_Mode)
        {
            air += 5;
        }
        else if (!type.isWorker() && !type.isBuilding() && type.airWeapon() == WeaponTypes::None)
        {
            air += 2;
        }
    }
    return ground > air;
}

bool StrategyZoveZerg::groundVsZerg() const
{
    // Only static defence is weighed here. Unless Mutas or Ultras are the present target, ground
    // needs at least two more Spore than Sunken Colonies.
    int ground = _techTarget == ZergTechTarget::Ultras ? 2 : 0;
    int air = _techTarget == ZergTechTarget::Mutas ? 3 : 1;
    for (const auto& [unit, record] : info().findUnitRecord(_enemy))
    {
        if (record.type == Zerg_Sunken_Colony)
        {
            air += 1;
        }
        else if (record.type == Zerg_Spore_Colony)
        {
            ground += 1;
        }
    }
    return ground > air;
}

void StrategyZoveZerg::pickTechTarget(bool groundPreferred)
{
    const Snapshot& s = _state;
    // Against Zerg the Den is taken as given. Hydras are chosen only where the Den is lacking, so
    // they never become the target in that match-up.
    const bool den = _enemyRace == Races::Zerg || s.hasDen || countedOrPlanned(Zerg_Hydralisk_Den);
    const bool spire = s.hasSpire || countedOrPlanned(Zerg_Spire);
    const bool cavern = s.hasUltraCavern || countedOrPlanned(Zerg_Ultralisk_Cavern);
    const bool g = groundPreferred;
    if (!den && !spire)
    {
        _techTarget = g ? ZergTechTarget::Hydras : ZergTechTarget::Mutas;
    }
    else if (!den && spire && !cavern)
    {
        _techTarget = g ? ZergTechTarget::Ultras : ZergTechTarget::Hydras;
    }
    else if (den && !spire && !cavern)
    {
        _techTarget = g ? ZergTechTarget::Ultras : ZergTechTarget::Mutas;
    }
    else if (den && spire && !cavern)
    {
        _techTarget = ZergTechTarget::Ultras;
    }
    else
    {
        // Reached only with a Cavern standing or planned, when there is no further tech to aim
        // for.
        _techTarget = ZergTechTarget::None;
    }
}

void StrategyZoveZerg::pickUnitMix(bool groundPreferred)
{
    const Snapshot& s = _state;
    const bool g = groundPreferred;
    // The first case that fits wins, so the costlier mixes stand first. If none fits, drones alone
    // are left.
    UnitType mineral = Zerg_Drone;
    UnitType gas = UnitTypes::None;
    if (s.hasPool && s.hasUltraCavern && s.hasUltraUpgrades && s.drones >= 24 && s.extractors >= 3 &&
        info().sumAirVersusGroundSupply(_enemy) < 32)
    {
        mineral = Zerg_Zergling, gas = Zerg_Ultralisk;
    }
    else if (g && s.hasDen && s.hasUltraCavern && s.hasUltraUpgrades && s.drones >= 30 && s.extractors >= 4)
    {
        mineral = Zerg_Hydralisk, gas = Zerg_Ultralisk;
    }
    else if (!s.hasPool && s.hasDen && s.hasHydraSpeed && s.hasSpire && s.extractors >= 3)
    {
        mineral = Zerg_Hydralisk, gas = Zerg_Mutalisk;
    }
    else if (s.hasPool && s.hasDen && s.hasHydraSpeed && s.hasSpire && s.extractors > 0)
    {
        mineral = Zerg_Zergling, gas = g ? Zerg_Hydralisk : Zerg_Mutalisk;
    }
    else if (_enemyRace == Races::Zerg && s.hasPool && g)
    {
        mineral = Zerg_Zergling;
    }
    else if (s.hasPool && s.hasSpire && s.extractors > 0)
    {
        mineral = Zerg_Zergling, gas = Zerg_Mutalisk;
    }
    else if (s.hasPool && s.hasDen && s.hasHydraSpeed && s.drones >= 12)
    {
        mineral = Zerg_Zergling, gas = Zerg_Hydralisk;
    }
    else if (s.hasPool)
    {
        mineral = Zerg_Zergling;
    }
    else if (s.hasSpire && s.extractors > 0)
    {
        gas = Zerg_Mutalisk;
    }
    else if (s.hasDen)
    {
        gas = Zerg_Hydralisk;
    }
    // A pair whose gas unit needs less gas than its mineral unit is reduced to the mineral unit.
    // The pairs above pass: a Mutalisk's 100 gas is more than a Hydralisk's 25.
    if (gas != UnitTypes::None && gas.gasPrice() < mineral.gasPrice())
    {
        gas = UnitTypes::None;
    }
    _mineralUnit = mineral;
    _gasUnit = gas;
}

const char* StrategyZoveZerg::techTargetName(ZergTechTarget target)
{
    switch (target)
    {
    case ZergTechTarget::Hydras: return "Hydras";
    case ZergTechTarget::Mutas: return "Mutas";
    case ZergTechTarget::Ultras: return "Ultras";
    default: return "[none]";
    }
}

// ---- The fresh plan ----

void StrategyZoveZerg::planItem(const MacroAct& act)
{
    // Each item of a plan passes through here, which keeps the counts in step with it. Buildings
    // count as units too and so lower the drone share, while a pair of zerglings counts once. The
    // counts run on from one plan to the next.
    _plan.add(act);
    if (act.isUnit())
    {
        ++_unitsPlanned;
        if (act.getUnitType() == Zerg_Drone)
        {
            ++_dronesPlanned;
        }
    }
}

// The result refers to _plan, which the next call overwrites, so a caller that wants to keep it
// has to copy it.
const BuildOrder& StrategyZoveZerg::planAhead()
{
    _plan = BuildOrder(Races::Zerg);
    refreshState();
    assessOpponent();

    int larvaeLeft = _state.larvae;
    int mineralsLeft = _state.minerals;
    // Economy goes first because its drones come out of the larvae and minerals that planUnits
    // spends afterwards. Buildings and tech are not charged to this budget. Either number may end
    // below zero, and planUnits then adds nothing.
    planEconomy(larvaeLeft, mineralsLeft);
    planTech();
    planUnits(larvaeLeft, mineralsLeft);
    return _plan;
}

void StrategyZoveZerg::planEconomy(int& larvaeLeft, int& mineralsLeft)
{
    const Snapshot& s = _state;
    const int droneCost = Zerg_Drone.mineralPrice();

    // Fills up to nine drones, or to the target when that is lower, whatever the drone ratio says:
    // 6 drones with a target of 20 give three.
    for (int drones = s.drones; drones < std::min(s.droneTarget, 9); ++drones)
    {
        planItem(MacroAct(Zerg_Drone));
        --larvaeLeft;
        mineralsLeft -= droneCost;
    }

    if (!s.hasPool && !buildingPlanned(Zerg_Spawning_Pool) && all(Zerg_Spawning_Pool) == 0)
    {
        planItem(MacroAct(Zerg_Spawning_Pool));
        // Replaces the drone that the Pool uses up.
        if (s.drones <= 9 && s.drones <= s.droneTarget)
        {
            planItem(MacroAct(Zerg_Drone));
            --larvaeLeft;
            mineralsLeft -= droneCost;
        }
    }

    // Expands when there are more drones than jobs, at three per extractor and one per mineral
    // patch. With 2 extractors and 16 patches that takes 23 drones.
    if (s.drones > 3 * s.extractors + s.mineralPatches && s.freeBases > 0 && !buildingPlanned(Zerg_Hatchery))
    {
        const bool gasBase = _gasUnit != UnitTypes::None && s.hatcheries % 2 == 1;
        planItem(MacroAct(Zerg_Hatchery, gasBase ? PlacementHint::Expo : PlacementHint::MinOnly));
    }

    const bool extractorPlanned = buildingPlanned(Zerg_Extractor);
    // Adding 100 to both sides avoids a division by zero and evens out small sums. Without gas,
    // 200 minerals give 300 / 100 = 3 and pass, while 100 minerals give 2 and do not.
    const bool mineralsOverGas = (s.minerals + 100) / (s.gas + 100) >= 3;
    // The cases form a chain, so one plan adds at most one extractor or one hatchery for gas.
    if (s.extractors == 0 && s.gas < 300 && s.freeGeysers > 0 && s.drones >= 9 && s.hasPool && !extractorPlanned)
    {
        planItem(MacroAct(Zerg_Extractor));
        if (!workers().isCollectingGas())
        {
            planItem(MacroAct(MacroCommandType::StartGas));
        }
    }
    else if (_gasUnit != UnitTypes::None && s.freeGeysers > 0 && s.drones > 3 * (s.bases + s.extractors) + 4 &&
             mineralsOverGas && !extractorPlanned)
    {
        planItem(MacroAct(Zerg_Extractor));
    }
    else if (s.hasPool && _gasUnit == Zerg_Mutalisk && s.extractors < 2 && s.freeGeysers > 0 && s.drones >= 10 &&
             !extractorPlanned)
    {
        planItem(MacroAct(Zerg_Extractor));
    }
    else if ((_mineralUnit.gasPrice() > 0 || _gasUnit != UnitTypes::None) && s.freeGeysers == 0 && s.freeBases > 0 &&
             s.drones > 3 * (s.bases + s.extractors) + 5 && mineralsOverGas && s.minerals > 350 && !extractorPlanned &&
             !buildingPlanned(Zerg_Hatchery))
    {
        planItem(MacroAct(Zerg_Hatchery));   // a base for more gas
    }
}

void StrategyZoveZerg::planTech()
{
    using namespace UpgradeTypes;
    // The tests look at the snapshot and not at the plan so far. A Lair planned here does not yet
    // open the Spire, which has to wait for a later plan.
    const Snapshot& s = _state;
    const bool lingMix = _mineralUnit == Zerg_Zergling;
    const bool hydraMix = _mineralUnit == Zerg_Hydralisk || _gasUnit == Zerg_Hydralisk;
    const bool mutaMix = _gasUnit == Zerg_Mutalisk;
    const bool anyTech = s.hasDen || s.hasSpire || s.hasUltraCavern;
    // The second level needs a Lair and the third a Hive. At level 3 none of the cases holds, so a
    // finished upgrade is not asked for again.
    const auto levelAllowed = [&](UpgradeType type) {
        const int l = level(type);
        return l == 0 || (l == 1 && s.hasLairTech) || (l == 2 && s.hasHive);
    };

    if (s.hasPool && s.drones >= 9 && s.extractors > 0 && (s.zerglings >= 6 || lingMix) && notStarted(Metabolic_Boost))
    {
        planItem(MacroAct(Metabolic_Boost));
    }
    if (s.hasPool && s.hasHive && s.drones >= 12 && s.extractors > 0 && (s.zerglings >= 8 || lingMix) &&
        notStarted(Adrenal_Glands))
    {
        planItem(MacroAct(Adrenal_Glands));
    }
    if (s.hasPool && _techTarget == ZergTechTarget::Hydras && s.drones >= 13 && s.extractors > 0 &&
        !countedOrPlanned(Zerg_Hydralisk_Den))
    {
        planItem(MacroAct(Zerg_Hydralisk_Den));
    }
    if (s.hasDen && s.drones >= 13 && s.extractors > 0)
    {
        // Speed comes first. Grooved Spines follow once it is done or under way, and only with
        // three hydralisks in a mix that uses them.
        if (notStarted(Muscular_Augments))
        {
            planItem(MacroAct(Muscular_Augments));
        }
        else if (s.hydras >= 3 && hydraMix && notStarted(Grooved_Spines))
        {
            planItem(MacroAct(Grooved_Spines));
        }
    }
    // Against Terran the first chamber waits for a Den, Spire or Cavern. The second comes only
    // while the first is busy with the carapace upgrade.
    if (s.hasPool && s.extractors > 0 && !_emergency && !buildingPlanned(Zerg_Evolution_Chamber) &&
        ((s.evolutionChambers == 0 && s.drones >= 18 && (_enemyRace != Races::Terran || anyTech)) ||
         (s.evolutionChambers == 1 && s.drones >= 30 && s.extractors >= 2 && anyTech && upgrading(Zerg_Carapace))))
    {
        planItem(MacroAct(Zerg_Evolution_Chamber));
    }
    // With Mutalisks in the mix, the upgrade waits while we have fewer than six of them and less
    // than 600 gas, so that it does not take the gas for the first flock.
    if (s.evolutionChambers > 0 && s.drones >= 12 && s.extractors > 0 && !_emergency && s.hasPool &&
        !upgrading(Zerg_Carapace) && levelAllowed(Zerg_Carapace) &&
        !(s.hasSpire && mutaMix && s.gas < 600 && s.mutas < 6))
    {
        planItem(MacroAct(Zerg_Carapace));
    }
    if ((s.evolutionChambers >= 2 || (s.evolutionChambers == 1 && level(Zerg_Carapace) == 3)) && s.drones >= 14 &&
        s.extractors >= 2 && !_emergency && s.hasPool && anyTech && !upgrading(Zerg_Melee_Attacks) &&
        levelAllowed(Zerg_Melee_Attacks) && !(s.hasSpire && mutaMix && s.gas < 400 && s.mutas < 6))
    {
        planItem(MacroAct(Zerg_Melee_Attacks));
    }
    // A carapace level calls for a Lair even without a matching tech target, because the next
    // level needs one.
    if (s.hasPool && s.lairs + s.hives == 0 && s.extractors > 0 &&
        (((_techTarget == ZergTechTarget::Mutas || level(Zerg_Carapace) > 0) &&
          (s.drones >= 12 || (_enemyRace == Races::Zerg && s.drones >= 9))) ||
         (_techTarget == ZergTechTarget::Ultras && s.drones >= 16)))
    {
        planItem(MacroAct(Zerg_Lair));
    }
    if (!s.hasSpire && _techTarget == ZergTechTarget::Mutas && s.hasLairTech && s.extractors > 0 &&
        ((s.drones >= 13 && s.freeGeysers + s.extractors >= 2) || (_enemyRace == Races::Zerg && s.drones >= 9)) &&
        !countedOrPlanned(Zerg_Spire))
    {
        planItem(MacroAct(Zerg_Spire));
    }
    // The last condition asks for an army first, 12 hydralisks or 6 mutalisks. A mix of zerglings
    // alone therefore does not lead to a Nest here.
    if (!s.hasQueensNest && s.hasLair && s.extractors >= 2 && !_emergency &&
        ((_techTarget == ZergTechTarget::Ultras && s.drones >= 16) || s.drones >= 26 ||
         (_enemyRace != Races::Zerg && s.drones >= 20)) &&
        !countedOrPlanned(Zerg_Queens_Nest) && ((hydraMix && s.hydras >= 12) || (mutaMix && s.mutas >= 6)))
    {
        planItem(MacroAct(Zerg_Queens_Nest));
    }
    // Carapace at level 2 is a reason of its own, since level 3 needs the Hive. A running overlord
    // upgrade keeps the Lair from morphing, and unitUseless would drop the item for the same
    // reason.
    if ((_techTarget == ZergTechTarget::Ultras || level(Zerg_Carapace) >= 2) && s.hives == 0 && s.hasLair &&
        s.hasQueensNest && s.drones >= 16 && s.extractors >= 2 && !upgrading(Pneumatized_Carapace) &&
        !upgrading(Ventral_Sacs))
    {
        planItem(MacroAct(Zerg_Hive));
    }
    if (_techTarget == ZergTechTarget::Ultras && !s.hasUltraCavern && s.hasHive && s.drones >= 24 &&
        s.extractors >= 3 && !countedOrPlanned(Zerg_Ultralisk_Cavern))
    {
        planItem(MacroAct(Zerg_Ultralisk_Cavern));
    }
    else if (s.hasUltraCavern && s.drones >= 24 && s.extractors >= 3)
    {
        // One after the other, since a Cavern works on a single upgrade at a time. While Anabolic
        // Synthesis is running neither test holds, and nothing is added.
        if (notStarted(Anabolic_Synthesis))
        {
            planItem(MacroAct(Anabolic_Synthesis));
        }
        else if (level(Anabolic_Synthesis) > 0 && notStarted(Chitinous_Plating))
        {
            planItem(MacroAct(Chitinous_Plating));
        }
    }
}

// Allows one unit more than the gas pays for now, as more comes in while the plan is worked off:
// 250 gas at 100 each gives 3.
int StrategyZoveZerg::gasUnitsFor(int gas, int gasPrice, int larvae)
{
    // A unit priced at no gas is not limited by our gas.
    return gasPrice > 0 ? gas / gasPrice + 1 : larvae;
}

void StrategyZoveZerg::planUnits(int larvaeLeft, int mineralsLeft)
{
    // Asked anew for each pick. planItem has updated the counts by then, so drones are mixed in at
    // the economy ratio and not all at once.
    const auto pickOr = [this](UnitType other) { return droneDue() ? Zerg_Drone : other; };
    if (_plan.empty())
    {
        // A plan always holds something: with no larva or mineral to spare now, the unit for the
        // next larva, so that the queue does not stand empty until one hatches.
        larvaeLeft = std::max(larvaeLeft, 1);
        mineralsLeft = std::max(mineralsLeft, 1);
    }

    if (_gasUnit == UnitTypes::None)
    {
        // The last pick may go beyond the minerals at hand: 120 minerals pay for zerglings down to
        // 70, 20 and -30, which makes three items.
        while (larvaeLeft > 0 && mineralsLeft > 0)
        {
            const UnitType pick = pickOr(_mineralUnit);
            planItem(MacroAct(pick));
            --larvaeLeft;
            mineralsLeft -= pick.mineralPrice();
        }
        return;
    }

    int gasUnitsLeft = gasUnitsFor(_state.gas, _gasUnit.gasPrice(), larvaeLeft);
    bool gasTurn = true;
    // Gas and mineral units take turns while gas units are scarcer than larvae. With Mutalisks and
    // Zerglings, no drone due, 5 larvae, 400 minerals and 150 gas, two Mutalisks are allowed.
    // After the first, 1 is less than 4 larvae and 100 less than 300 minerals, so a Zergling
    // follows. The plan becomes Mutalisk, Zergling, Mutalisk, Zergling, Zergling.
    while (larvaeLeft > 0 && mineralsLeft > 0)
    {
        UnitType pick;
        if (gasUnitsLeft > 0 && gasTurn)
        {
            pick = pickOr(_gasUnit);
            // A drone chosen in place of the gas unit leaves that gas unit still to come.
            if (pick == _gasUnit)
            {
                --gasUnitsLeft;
            }
            --larvaeLeft;
            mineralsLeft -= pick.mineralPrice();
            // Read after this pick is counted: when the gas units left are fewer than the larvae
            // left and their minerals are covered, a mineral unit comes in between.
            if (gasUnitsLeft < larvaeLeft && _gasUnit.mineralPrice() * gasUnitsLeft < mineralsLeft)
            {
                gasTurn = false;
            }
        }
        else
        {
            pick = pickOr(_mineralUnit);
            --larvaeLeft;
            mineralsLeft -= pick.mineralPrice();
            gasTurn = true;
        }
        planItem(MacroAct(pick));
    }
}

// ---- Status ----

void StrategyZoveZerg::drawStatus() const
{
    if (!Config::Debug::DrawStrategyZoveInfo)
    {
        return;
    }
    const Snapshot& s = _state;
    // The colours are control characters inside the text, which is why they are printed with %c.
    const char white = Text::White, yellow = Text::Yellow, turquoise = Text::Turquoise;
    Broodwar->drawTextScreen(StatusX, 30, "%cStrat Zove", white);
    Broodwar->drawTextScreen(StatusX, 43, "%cbases %c%d/%d", yellow, turquoise, s.bases, s.bases + s.freeBases);
    Broodwar->drawTextScreen(StatusX, 53, "%cpatches %c%d", yellow, turquoise, s.mineralPatches);
    Broodwar->drawTextScreen(StatusX, 63, "%cgeysers %c%d/%d", yellow, turquoise, s.extractors,
                             s.extractors + s.freeGeysers);
    Broodwar->drawTextScreen(StatusX, 73, "%cdrones%c %d/%d", yellow, turquoise, s.drones, s.droneTarget);
    Broodwar->drawTextScreen(StatusX, 83, "%c mins %c%d", yellow, turquoise, s.mineralDrones);
    Broodwar->drawTextScreen(StatusX, 93, "%c gas %c%d", yellow, turquoise, s.gasDrones);
    Broodwar->drawTextScreen(StatusX, 103, "%c react%c +%d", yellow, turquoise, _staticDefenseScore);
    Broodwar->drawTextScreen(StatusX, 113, "%clarvas %c%d", yellow, turquoise, s.larvae);

    // Holds the row of the last line drawn, so that the emergency line stands 13 pixels below it
    // whichever lines were shown.
    int y = 126;
    if (!s.outOfBook)
    {
        Broodwar->drawTextScreen(StatusX, y, "%c[book]", white);
    }
    else
    {
        Broodwar->drawTextScreen(StatusX, y, "%cecon %c%.2f", yellow, turquoise, _economyRatio);
        y = 136;
        Broodwar->drawTextScreen(StatusX, y, "%cunits %c%s", yellow, turquoise, _groundPreferred ? "ground" : "air");
        y = 146;
        Broodwar->drawTextScreen(StatusX, y, "%c%s", char(Text::Green), TextUtils::ShortTypeName(_mineralUnit).c_str());
        y = 156;
        Broodwar->drawTextScreen(StatusX, y, "%c%s", char(Text::Green), TextUtils::ShortTypeName(_gasUnit).c_str());
        if (_techTarget != ZergTechTarget::None)
        {
            y = 166;
            Broodwar->drawTextScreen(StatusX, y, "%cplan %c%s", white, char(Text::Orange), techTargetName(_techTarget));
        }
    }
    if (_emergency)
    {
        Broodwar->drawTextScreen(StatusX, y + 13, "%cEMERGENCY", char(Text::BrightRed));
    }
}
