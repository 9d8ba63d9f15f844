#pragma once
// Turns the production queue into game actions. Each frame it stops gas collection once the gas
// goal of "go gas until" is reached, lets the strategy code patch the queue and refill it when it
// is empty, and then works on the top item: macro commands are carried out at once, and at most
// one unit, building, tech or upgrade is started, from a producer among our units and only when
// its price is covered by our resources minus what the building manager has promised to planned
// buildings. A building becomes a building manager task; while one cannot be paid yet, a worker is
// sent toward its predicted site in time. A plan that makes no progress for more than
// Config::Macro::ProductionJamFrameLimit frames is given up (the jam rule), and so is the plan
// when we lose a building or (Protoss, Terran) a worker other than the scout. Built on the first
// frame with the chosen strategy's opening; never reset.
//
// Choices beyond the plain rules:
// - loading a build order counts as progress for the jam rule, so that a new plan is not thrown
//   away on its first frame after a long wait;
// - the jam rule does not count frames on which the queue waits for something on its way: money
//   for the top item while workers mine (and, for gas, while we have or plan a refinery), or
//   anything of ours in production (a unit training or morphing, a building under construction, a
//   research or upgrade under way, a hatchery growing larvae), unless the item needs a building
//   that we neither have nor plan (its producer or a requirement, lost, say). A plan is thus given
//   up only when it can neither go on nor expect to; an expensive item (a 9 pool's Spawning Pool)
//   no longer throws the opening away while the money comes in;
// - an item whose command the host refuses stays at the top (it is not counted as produced);
// - an upgrade is priced at the level it would reach;
// - the site of a building is predicted from where its search will start (our natural for hint
//   Natural), and once a worker walks to the predicted site, the building's search starts there;
// - the Zerg extractor trick, which holds the queue while it runs, is abandoned (its extractor
//   cancelled when the building manager still holds it) once it has run for more than
//   ExtractorTrickFrameLimit frames.
#include "BuildOrder.h"
#include "BuildOrderQueue.h"

#include <BWAPI.h>

struct Building;

enum class ExtractorTrickState
{
    None = 0,
    Start = 1,
    ExtractorOrdered = 2,
    DroneOrdered = 3,
};

class ProductionManager
{
public:
    static constexpr int ExtractorTrickFrameLimit = 720;

    static ProductionManager& Instance();

    void update();
    void onUnitDestroy(BWAPI::Unit unit);

    // Replaces the queue by the build order; its item 0 is made first.
    void loadBuildOrder(const BuildOrder& buildOrder);
    // Clears the queue, notes that the opening is left and turns the army aggressive (not while
    // the Terran "anti-rush" goal holds it back).
    void leaveBook();
    // The refinery of a gas steal, on top of the queue.
    void requestGasSteal();

    BuildOrderQueue& queue() { return _queue; }
    bool hasLeftBook() const { return _leftBook; }
    int getGasGoal() const { return _gasGoal; }
    ExtractorTrickState getTrickState() const { return _trickState; }

    // Prices as production pays them: an upgrade at the level it would reach, the extractor
    // trick at the extractor's 100 minerals.
    static int mineralPriceOf(const MacroAct& act);
    static int gasPriceOf(const MacroAct& act);

    // Only with Config::Debug::DrawProductionInfo.
    void drawQueueStatus();

private:
    ProductionManager();

    void workQueue();
    BWAPI::Unit findProducer(const MacroAct& act, BWAPI::Position closestTo) const;
    // True when the host took the order (a building: when the task was added).
    bool produce(BWAPI::Unit producer, const ProductionQueueItem& item);
    // Where a building's site search starts: our natural for hint Natural, else our main.
    static BWAPI::TilePosition desiredTile(const MacroAct& act);
    bool canProduceNow(BWAPI::Unit producer, const MacroAct& act) const;
    bool affordable(const MacroAct& act) const;
    void sendMoverEarly(Building& b);
    void runCommand(const MacroAct& act);
    int spareMinerals() const;
    BWAPI::Unit closestLarvaTo(BWAPI::Position position) const;
    // The top item waits for something that is on its way (see the jam rule above).
    bool waitsForProgress(const MacroAct& act) const;
    void beginExtractorTrick();
    void stepExtractorTrick();
    // The trick's extractor task, when the building manager still holds it.
    Building* extractorTrickTask() const;
    void endExtractorTrick();

    BuildOrderQueue _queue;
    int _lastActionFrame = 0;
    int _lastWaitFrame = 0;   // the last frame on which the top item waited for progress
    BWAPI::TilePosition _predictedSite = BWAPI::TilePositions::None;
    bool _moverSent = false;
    bool _siteKnown = false;
    int _siteRetryFrame = 0;
    bool _leftBook = false;
    int _gasGoal = 0;
    ExtractorTrickState _trickState = ExtractorTrickState::None;
    // Identifies the trick's task (tasks stay where they are in the building manager's list); it
    // is only compared with the tasks the manager still holds, never followed blindly.
    const Building* _extractorTrickBuilding = nullptr;
    int _trickStartFrame = 0;
};
