/*
 * Drives the production queue one frame at a time. update settles the gas goal, lets the strategy
 * patch or refill the queue and hands over to workQueue. That runs the leading commands and then
 * tries the first real item: findProducer picks a unit, canProduceNow checks price and host rules,
 * and produce gives the order. An item that cannot start stays on top while a worker may be sent
 * ahead and the jam check runs. While _trickState is not None, stepExtractorTrick replaces this
 * queue work.
 */
#include "ProductionManager.h"

#include "AssertReporter.h"
#include "Building.h"
#include "BuildingManager.h"
#include "BuildingSiteFinder.h"
#include "CombatCommander.h"
#include "Config.h"
#include "FrameCommander.h"
#include "InformationManager.h"
#include "ScoutManager.h"
#include "StrategyManager.h"
#include "TextUtils.h"
#include "WorkerManager.h"

#include <BWTA.h>

#include <algorithm>
#include <vector>

using namespace BWAPI;

namespace
{
// Zerg buildings that morph from a building of ours rather than from a drone.
bool morphsFromBuilding(UnitType type)
{
    return type == UnitTypes::Zerg_Sunken_Colony || type == UnitTypes::Zerg_Spore_Colony ||
           type == UnitTypes::Zerg_Lair || type == UnitTypes::Zerg_Hive || type == UnitTypes::Zerg_Greater_Spire;
}

// The host counts supply in halves, so a drone takes 2 and a result of 1 leaves no room for one.
// The result is negative when more is used than provided.
int freeSupply() { return Broodwar->self()->supplyTotal() - Broodwar->self()->supplyUsed(); }

int mineralWorkers() { return WorkerManager::Instance().roster().countMineralWorkers(); }

// Our main base's tile; our start location while the main is unknown.
TilePosition mainBaseTile()
{
    const BWTA::BaseLocation* main = InformationManager::Instance().getOwnMainBase();
    return main ? main->getTilePosition() : Broodwar->self()->getStartLocation();
}

// The level an upgrade item would reach.
int nextLevel(UpgradeType type) { return Broodwar->self()->getUpgradeLevel(type) + 1; }
}

ProductionManager& ProductionManager::Instance()
{
    // The constructor reads the chosen build order and the frame count, so the first call must not
    // come before the match has started.
    static ProductionManager instance;
    return instance;
}

ProductionManager::ProductionManager() { loadBuildOrder(StrategyManager::Instance().chosenBuildOrder()); }

// For an upgrade with level 1 done, nextLevel gives 2 and the host is asked for the level 2 price.
int ProductionManager::mineralPriceOf(const MacroAct& act)
{
    return act.isUpgrade() ? act.getUpgradeType().mineralPrice(nextLevel(act.getUpgradeType())) : act.mineralPrice();
}

int ProductionManager::gasPriceOf(const MacroAct& act)
{
    return act.isUpgrade() ? act.getUpgradeType().gasPrice(nextLevel(act.getUpgradeType())) : act.gasPrice();
}

void ProductionManager::loadBuildOrder(const BuildOrder& buildOrder)
{
    _queue.clear();
    for (const MacroAct& act : buildOrder.items())
    {
        _queue.pushBottom(act);
    }
    // A fresh plan has its own time before the jam rule looks at it.
    _lastActionFrame = Broodwar->getFrameCount();
}

void ProductionManager::leaveBook()
{
    _queue.clear();
    _leftBook = true;
    // The Terran "anti-rush" goal holds the army back until its marines stand; replanning, which
    // leaves the book on every frame the queue is empty, must not turn it loose in between.
    if (StrategyManager::Instance().currentOpeningGroup() != "anti-rush")
    {
        CombatCommander::Instance().setAggression(true);
    }
}

void ProductionManager::requestGasSteal()
{
    _queue.pushTop(MacroAct(Broodwar->self()->getRace().getRefinery()), true);
}

void ProductionManager::update()
{
    // A goal of 0 means none is set. It is reset once reached, since gatheredGas does not fall and
    // the test would otherwise switch gas off again on every later frame.
    if (_gasGoal != 0 && Broodwar->self()->gatheredGas() >= _gasGoal)
    {
        WorkerManager::Instance().setCollectGas(false);
        _gasGoal = 0;
    }

    StrategyManager::Instance().fixUrgentNeeds(_queue);

    if (_queue.isEmpty())
    {
        if (Config::Debug::DrawBuildOrderSearchInfo)
        {
            Broodwar->drawTextScreen(150, 10, "Nothing left to build, replanning.");
        }
        // leaveBook clears the queue, so it has to come before the refill; the other way round the
        // new plan would be wiped at once.
        leaveBook();
        StrategyManager::Instance().refillQueue();
    }

    workQueue();
}

void ProductionManager::workQueue()
{
    if (_trickState != ExtractorTrickState::None)
    {
        stepExtractorTrick();
        return;
    }

    const int frame = Broodwar->getFrameCount();
    Unit producer = nullptr;
    bool makeable = false;
    // Commands need no producer, so a run of them is worked off in one frame until an item that
    // has to be made comes up.
    while (!_queue.isEmpty())
    {
        const MacroAct act = _queue.topItem().macroAct;
        if (act.isCommand())
        {
            // Off the queue before it runs: a command may put an item on top.
            _queue.popTop();
            runCommand(act);
            _lastActionFrame = frame;
            continue;
        }
        producer = findProducer(act, Positions::None);
        // A comsat station that finds no command center able to take it is dropped; waiting for
        // one would hold up the items behind it.
        if (!producer && act.isUnit() && act.getUnitType() == UnitTypes::Terran_Comsat_Station)
        {
            _queue.popTop();
            _lastActionFrame = frame;
            continue;
        }
        makeable = producer && canProduceNow(producer, act);
        break;
    }
    if (_queue.isEmpty())
    {
        return;
    }

    const ProductionQueueItem item = _queue.topItem();
    if (makeable && produce(producer, item))
    {
        // The predicted site belongs to the item just started; the next building has to search for
        // its own.
        _moverSent = false;
        _siteKnown = false;
        _siteRetryFrame = 0;
        _queue.popTop();
        _lastActionFrame = frame;
        return;
    }

    const MacroAct& act = item.macroAct;
    // Only a building put up by a worker gets one sent ahead; add-ons and morphs start from a
    // building that already stands. _siteRetryFrame spaces out the searches after a failed one.
    if (!makeable && act.isBuilding() && act.whatBuilds().isWorker() && frame >= _siteRetryFrame)
    {
        Building b;
        b.type = act.getUnitType();
        b.placementHint = act.getPlacementHint();
        b.gasSteal = item._gasSteal;
        b.wantedTile = desiredTile(act);
        sendMoverEarly(b);
    }

    if (waitsForProgress(act))
    {
        _lastWaitFrame = frame;
    }
    // Time runs from the later of the last action and the last wait: with an action at frame 1000
    // and a wait last noted at 1500, the limit counts from 1500. After leaveBook, the next update
    // replans if the queue is still empty.
    if (std::max(_lastActionFrame, _lastWaitFrame) + Config::Macro::ProductionJamFrameLimit < frame)
    {
        leaveBook();
    }
}

// Tells a slow plan from a stuck one. A missing building rules progress out first; then income may
// supply the missing money. Failing that, or when the price is already covered, a busy or
// unfinished unit of ours counts as progress.
bool ProductionManager::waitsForProgress(const MacroAct& act) const
{
    const Player self = Broodwar->self();
    if (act.isCommand() || BuildingManager::Instance().lacksBuildingFor(act))
    {
        return false;   // nothing on its way makes it possible
    }
    if (!affordable(act))
    {
        const UnitType refinery = self->getRace().getRefinery();
        // Gas is no obstacle when the unpromised bank covers it or a refinery exists or is
        // planned. With 80 gas and 30 promised, an item of 50 gas passes without a refinery.
        const bool gasComes = gasPriceOf(act) <= self->gas() - BuildingManager::Instance().getPromisedGas() ||
                              self->allUnitCount(refinery) > 0 || BuildingManager::Instance().isPlanned(refinery);
        if (mineralWorkers() > 0 && gasComes)
        {
            return true;
        }
    }
    for (Unit unit : self->getUnits())
    {
        // A hatchery stops growing larvae at three, so fewer than three means another is coming.
        if (!unit->isCompleted() || unit->isMorphing() || unit->isTraining() || unit->isResearching() ||
            unit->isUpgrading() || (unit->getType().producesLarva() && unit->getLarva().size() < 3))
        {
            return true;
        }
    }
    return false;
}

// Collects our completed, idle units of the producing type, then chooses one: for a worker the
// candidate farthest from our main, otherwise the one nearest closestTo, or the first found when
// closestTo is None. Null means nobody is free. The price is left to canProduceNow.
Unit ProductionManager::findProducer(const MacroAct& act, Position closestTo) const
{
    if (act.isCommand())
    {
        AssertReporter::report("!t.isCommand()", __FILE__, __LINE__, "no producer of a command");
        return nullptr;
    }
    const UnitType producerType = act.whatBuilds();
    const int frame = Broodwar->getFrameCount();

    std::vector<Unit> candidates;
    for (Unit unit : Broodwar->self()->getUnits())
    {
        if (unit->getType() != producerType || !unit->isCompleted() || unit->isTraining() || unit->isLifted() ||
            !unit->isPowered() || unit->getOrder() == Orders::ResearchTech || unit->getOrder() == Orders::Upgrade)
        {
            continue;
        }
        if (act.isUnit())
        {
            const UnitType type = act.getUnitType();
            if (type.isAddon())
            {
                if (!unit->canBuildAddon())
                {
                    continue;
                }
                // An addon ordered a moment ago may not show yet.
                if (unit->getLastCommand().getType() == UnitCommandTypes::Build_Addon &&
                    frame - unit->getLastCommandFrame() < 10)
                {
                    continue;
                }
            }
            // A required add-on must be attached to this very producer: a siege tank needs a
            // factory with its own machine shop, and one on a neighbouring factory does not help.
            bool hasAddons = true;
            for (const auto& [required, count] : type.requiredUnits())
            {
                if (required.isAddon() && (!unit->getAddon() || unit->getAddon()->getType() != required))
                {
                    hasAddons = false;
                }
            }
            if (!hasAddons)
            {
                continue;
            }
        }
        candidates.push_back(unit);
    }
    if (candidates.empty())
    {
        return nullptr;
    }

    if (act.isUnit() && act.getUnitType().isWorker())
    {
        // New workers come from the outlying bases first.
        const BWTA::BaseLocation* main = InformationManager::Instance().getOwnMainBase();
        if (!main)
        {
            return candidates.front();
        }
        Unit farthest = nullptr;
        int farthestDistance = -1;
        for (Unit unit : candidates)
        {
            const int distance = unit->getDistance(main->getPosition());
            if (distance > farthestDistance)
            {
                farthest = unit;
                farthestDistance = distance;
            }
        }
        return farthest;
    }

    if (closestTo == Positions::None)
    {
        return candidates.front();
    }
    Unit closest = nullptr;
    int closestDistance = 0;
    for (Unit unit : candidates)
    {
        const int distance = unit->getDistance(closestTo);
        if (!closest || distance < closestDistance)
        {
            closest = unit;
            closestDistance = distance;
        }
    }
    return closest;
}

bool ProductionManager::canProduceNow(Unit producer, const MacroAct& act) const
{
    if (!producer)
    {
        AssertReporter::report("producer != nullptr", __FILE__, __LINE__, "producer was null");
        return false;
    }
    // Tested apart from the host's own checks, which know nothing of what is set aside for planned
    // buildings.
    if (!affordable(act))
    {
        return false;
    }
    switch (act.getKind())
    {
    case MacroActs::Unit: return Broodwar->canMake(act.getUnitType(), producer);
    case MacroActs::Tech: return Broodwar->canResearch(act.getTechType(), producer, true);
    case MacroActs::Upgrade: return Broodwar->canUpgrade(act.getUpgradeType(), producer, true);
    case MacroActs::Command: return true;
    case MacroActs::Empty: break;
    }
    AssertReporter::report("false", __FILE__, __LINE__, "Unknown type");
    return true;
}

bool ProductionManager::affordable(const MacroAct& act) const
{
    const BuildingManager& buildings = BuildingManager::Instance();
    // With 300 minerals of which 200 are promised, an item of 150 has to wait although the bank
    // alone would cover it.
    return mineralPriceOf(act) <= Broodwar->self()->minerals() - buildings.getPromisedMinerals() &&
           gasPriceOf(act) <= Broodwar->self()->gas() - buildings.getPromisedGas();
}

int ProductionManager::spareMinerals() const
{
    return Broodwar->self()->minerals() - BuildingManager::Instance().getPromisedMinerals();
}

TilePosition ProductionManager::desiredTile(const MacroAct& act)
{
    const BWTA::BaseLocation* natural = InformationManager::Instance().getNaturalBase();
    return act.getPlacementHint() == PlacementHint::Natural && natural ? natural->getTilePosition() : mainBaseTile();
}

bool ProductionManager::produce(Unit producer, const ProductionQueueItem& item)
{
    const MacroAct& act = item.macroAct;
    if (act.isUnit())
    {
        const UnitType type = act.getUnitType();
        // Morphs from a building and add-ons are ordered from the producer further down.
        // Everything else that is a building becomes a task of the building manager, and producer
        // is not used for it.
        if (type.isBuilding() && !type.isAddon() && !morphsFromBuilding(type))
        {
            // With a worker on its way to the predicted site, the search starts there, so that
            // the worker sent ahead builds where it was sent.
            const TilePosition desired = _moverSent && _siteKnown ? _predictedSite : desiredTile(act);
            BuildingManager::Instance().addTask(act, item._gasSteal, desired);
            return true;
        }
        if (type.isAddon())
        {
            return producer->buildAddon(type);
        }
        return type.getRace() == Races::Zerg ? producer->morph(type) : producer->train(type);
    }
    if (act.isTech())
    {
        return producer->research(act.getTechType());
    }
    if (act.isUpgrade())
    {
        return producer->upgrade(act.getUpgradeType());
    }
    AssertReporter::report("false", __FILE__, __LINE__, "don't know how to create that");
    return false;
}

// Runs while the top building cannot be started yet. The first successful search fixes the site;
// later calls reuse it and ask whether a worker setting out now could pay on arrival. _moverSent
// keeps this to one worker per building.
void ProductionManager::sendMoverEarly(Building& b)
{
    if (b.gasSteal)
    {
        return;
    }
    if (!_siteKnown)
    {
        _predictedSite = BuildingManager::Instance().chooseSite(b);
        if (_predictedSite == TilePositions::None)
        {
            // Searching again on every frame would repeat costly work, so a failure at frame 1000
            // holds the next try back until 1012.
            _siteRetryFrame = Broodwar->getFrameCount() + 12;
            return;
        }
        _siteKnown = true;
    }

    const UnitType type = b.type;
    if (Config::Debug::DrawWorkerInfo)
    {
        const Position corner(_predictedSite);
        Broodwar->drawBoxMap(corner.x, corner.y, corner.x + type.tileWidth() * 32, corner.y + type.tileHeight() * 32,
                             Color(165), false);
    }

    const BuildingManager& buildings = BuildingManager::Instance();
    // What is still to be earned once the promises to other buildings are kept. With 120 minerals,
    // 100 promised and a price of 150, 100 + 150 - 120 leaves 130 missing; a surplus counts as 0.
    const int missingMinerals =
        std::max(0, buildings.getPromisedMinerals() + type.mineralPrice() - Broodwar->self()->minerals());
    const int missingGas = std::max(0, buildings.getPromisedGas() + type.gasPrice() - Broodwar->self()->gas());
    // A tile is 32 pixels wide, and the halves are rounded down to whole tiles: a 4 by 3 building
    // at tile (10, 20) gives (320 + 64, 640 + 32) = (384, 672).
    const Position target(_predictedSite.x * 32 + (type.tileWidth() / 2) * 32,
                          _predictedSite.y * 32 + (type.tileHeight() / 2) * 32);

    WorkerManager& workers = WorkerManager::Instance();
    const Unit worker = workers.pickMoveWorker(target);
    if (worker && _siteKnown && !_moverSent && _predictedSite != TilePositions::None &&
        workers.canAffordOnArrival(missingMinerals, missingGas, worker->getDistance(target)))
    {
        _moverSent = true;
        workers.assignMoveJob(missingMinerals, missingGas, target);
    }
}

void ProductionManager::runCommand(const MacroAct& act)
{
    if (!act.isCommand())
    {
        AssertReporter::report("act.isCommand()", __FILE__, __LINE__, "executing a non-command");
        return;
    }
    const MacroCommand command = act.getCommandType();
    switch (command.getType())
    {
    case MacroCommandType::Scout: FrameCommander::Instance().setScoutNow(true); break;
    case MacroCommandType::ScoutIfNeeded: FrameCommander::Instance().setScoutIfNeeded(true); break;
    case MacroCommandType::ScoutLocation:
        FrameCommander::Instance().setScoutIfNeeded(true);
        ScoutManager::Instance().setScoutLocationOnly(true);
        break;
    case MacroCommandType::StartGas: WorkerManager::Instance().setCollectGas(true); break;
    case MacroCommandType::StopGas: WorkerManager::Instance().setCollectGas(false); break;
    case MacroCommandType::GasUntil:
        // Stop once the bank would hold the amount had nothing been spent from now on.
        WorkerManager::Instance().setCollectGas(true);
        // gatheredGas is a running total that spending does not lower. With 400 gathered, 60 in
        // the bank and an amount of 100, the goal is 440: 40 more to mine, whatever is spent
        // meanwhile. update does the stopping.
        _gasGoal = Broodwar->self()->gatheredGas() + (command.getAmount() - Broodwar->self()->gas());
        break;
    case MacroCommandType::StealGas: ScoutManager::Instance().setWantGasSteal(true); break;
    case MacroCommandType::ExtractorTrick: beginExtractorTrick(); break;
    case MacroCommandType::Aggressive: CombatCommander::Instance().setAggression(true); break;
    case MacroCommandType::Defensive: CombatCommander::Instance().setAggression(false); break;
    default: AssertReporter::report("false", __FILE__, __LINE__, "unknown macro command"); break;
    }
}

void ProductionManager::onUnitDestroy(Unit unit)
{
    if (Broodwar->self()->getRace() == Races::Zerg || unit->getPlayer() != Broodwar->self())
    {
        return;
    }
    const UnitType type = unit->getType();
    // holdsAsScout is asked about a unit that is already dead, so the worker manager must not have
    // dropped it yet, or a lost scout would count as a lost worker.
    if ((type.isWorker() && !WorkerManager::Instance().holdsAsScout(unit)) || type.isBuilding())
    {
        leaveBook();
    }
}

// ---- Zerg extractor trick ----

void ProductionManager::beginExtractorTrick()
{
    if (Broodwar->self()->getRace() != Races::Zerg)
    {
        return;
    }
    // With 2 or more free there is room for a drone without any trick. workQueue has already
    // popped the command, so the drone pushed here is the next item it meets.
    if (freeSupply() > 1)
    {
        _queue.pushTop(MacroAct(UnitTypes::Zerg_Drone));
        return;
    }
    if (mineralWorkers() > 0 && BuildingSiteFinder::Instance().refineryTile() != TilePositions::None)
    {
        _trickState = ExtractorTrickState::Start;
        _trickStartFrame = Broodwar->getFrameCount();
    }
}

Building* ProductionManager::extractorTrickTask() const
{
    for (const Building& task : BuildingManager::Instance().getTasks())
    {
        if (&task == _extractorTrickBuilding)
        {
            return const_cast<Building*>(&task);
        }
    }
    return nullptr;
}

void ProductionManager::endExtractorTrick()
{
    // The task is looked up through the pointer, so the pointer may be cleared only afterwards.
    if (Building* task = extractorTrickTask())
    {
        BuildingManager::Instance().cancelTask(*task);
    }
    _extractorTrickBuilding = nullptr;
    _trickState = ExtractorTrickState::None;
}

// Gains a drone beyond the supply limit, advancing at most one state per call. In the host's
// units, at 18 used of 18 the drone that becomes the extractor frees 2, a larva takes them for a
// new drone, and cancelling the extractor brings the first drone back: 20 used of 18. The
// cancelling waits for the call after the larva's order.
void ProductionManager::stepExtractorTrick()
{
    // Started at frame 1000, the trick may still act at 1720 and is ended at 1721.
    if (Broodwar->getFrameCount() - _trickStartFrame > ExtractorTrickFrameLimit)
    {
        endExtractorTrick();   // it made no headway; give the queue back
        return;
    }

    switch (_trickState)
    {
    case ExtractorTrickState::Start:
    {
        if (_extractorTrickBuilding)
        {
            AssertReporter::report("!_extractorTrickBuilding", __FILE__, __LINE__,
                                   "already have an extractor trick building");
        }
        const int workers = mineralWorkers();
        if (workers == 0)
        {
            _trickState = ExtractorTrickState::None;
            return;
        }
        const int spare = spareMinerals();
        // With six or more mineral workers 76 spare minerals are enough; with fewer it takes 100.
        // The larva must exist already, since it becomes the extra drone.
        if ((spare > 99 || (workers > 5 && spare > 75)) &&
            Broodwar->self()->completedUnitCount(UnitTypes::Zerg_Larva) > 0)
        {
            _extractorTrickBuilding =
                &BuildingManager::Instance().addTask(MacroAct(UnitTypes::Zerg_Extractor), false, TilePosition(0, 0));
            _trickState = ExtractorTrickState::ExtractorOrdered;
        }
        return;
    }
    case ExtractorTrickState::ExtractorOrdered:
        // The drone's departure into the extractor shows as 2 free supply, and the new drone costs
        // 50 minerals. Without a larva the state stays as it is and the next frame tries again.
        if (freeSupply() > 1 && spareMinerals() > 49)
        {
            const TilePosition main = mainBaseTile();
            if (const Unit larva = closestLarvaTo(Position(main.x * 32, main.y * 32)))
            {
                larva->morph(UnitTypes::Zerg_Drone);
                _trickState = ExtractorTrickState::DroneOrdered;
            }
        }
        else if (freeSupply() <= -3 || mineralWorkers() == 0)
        {
            // No drone is ordered on this path; the state moves on so that the next step cancels
            // the extractor.
            _trickState = ExtractorTrickState::DroneOrdered;
        }
        return;
    case ExtractorTrickState::DroneOrdered:
        if (!_extractorTrickBuilding)
        {
            AssertReporter::report("_extractorTrickBuilding", __FILE__, __LINE__, "no extractor to cancel");
        }
        endExtractorTrick();
        return;
    default:
        AssertReporter::report("false", __FILE__, __LINE__, "unexpected extractor trick state (possibly None)");
        return;
    }
}

Unit ProductionManager::closestLarvaTo(Position position) const
{
    Unit closest = nullptr;
    int closestDistance = 0;
    for (Unit unit : Broodwar->self()->getUnits())
    {
        if (unit->getType() != UnitTypes::Zerg_Larva)
        {
            continue;
        }
        const int distance = unit->getDistance(position);
        if (!closest || distance < closestDistance)
        {
            closest = unit;
            closestDistance = distance;
        }
    }
    return closest;
}

// ---- Drawing ----

void ProductionManager::drawQueueStatus()
{
    if (!Config::Debug::DrawProductionInfo)
    {
        return;
    }
    const int gathered = Broodwar->self()->gatheredGas();
    switch (_trickState)
    {
    case ExtractorTrickState::None:
        if (!WorkerManager::Instance().isCollectingGas())
        {
            Broodwar->drawTextScreen(20, 60, "%c gas %d, stopped", Text::White, gathered);
        }
        else if (_gasGoal == 0)
        {
            Broodwar->drawTextScreen(20, 60, "%c gas %d", Text::White, gathered);
        }
        else
        {
            Broodwar->drawTextScreen(20, 60, "%c gas %d, target %d", Text::White, gathered, _gasGoal);
        }
        break;
    case ExtractorTrickState::Start: Broodwar->drawTextScreen(20, 60, "%c extractor trick: start", Text::White); break;
    case ExtractorTrickState::ExtractorOrdered:
        Broodwar->drawTextScreen(20, 60, "%c extractor trick: extractor ordered", Text::White);
        break;
    case ExtractorTrickState::DroneOrdered:
        Broodwar->drawTextScreen(20, 60, "%c extractor trick: drone ordered", Text::White);
        break;
    }

    // Units in production, the most recently started first. An egg or a morphing unit is dated
    // by the build time of what it becomes.
    struct InProduction
    {
        UnitType type;
        int remaining;
        int startFrame;
    };
    std::vector<InProduction> units;
    const int frame = Broodwar->getFrameCount();
    for (Unit unit : Broodwar->self()->getUnits())
    {
        // Finished units are skipped unless they are morphing, and so is an unfinished Terran unit
        // with no build unit, such as a building whose SCV has stopped work.
        if (!unit->isMorphing() &&
            (unit->isCompleted() || (unit->getType().getRace() == Races::Terran && !unit->getBuildUnit())))
        {
            continue;
        }
        UnitType type = unit->getType();
        if ((unit->isMorphing() || type == UnitTypes::Zerg_Egg) && unit->getBuildType() != UnitTypes::None)
        {
            type = unit->getBuildType();
        }
        const int remaining = unit->getRemainingBuildTime();
        // Counts back from the expected finish: at frame 5000 with 200 of 300 frames remaining,
        // the start was 4900. That is why type had to be replaced above first.
        units.push_back({type, remaining, frame + remaining - type.buildTime()});
    }
    std::stable_sort(units.begin(), units.end(),
                     [](const InProduction& a, const InProduction& b) { return a.startFrame > b.startFrame; });

    // The list begins below the status line at 60 and takes 10 pixels a row, so after three units
    // the queue is drawn from 102.
    int y = 72;
    for (const InProduction& u : units)
    {
        Broodwar->drawTextScreen(30, y, " %c%s", Text::Green, TextUtils::StripRacePrefix(u.type.getName()).c_str());
        Broodwar->drawTextScreen(-5, y, "%c%6d", Text::Green, u.remaining);
        y += 10;
    }
    _queue.draw(y, _leftBook);
}
