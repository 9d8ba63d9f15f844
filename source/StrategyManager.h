#pragma once
// The registry of configured strategies (openings), by name. It hands production the chosen
// strategy's opening, holds the current opening group (a word that steers the production goals
// and some combat decisions, and that the goal rules may replace during the game), and keeps the
// opponent record: how often each strategy won and lost against this enemy player, read at game
// start and rewritten at game end (see OpponentRecordFile for the file). One instance for the
// whole run; nothing is reset between games.
//
// It also plans production: every frame it patches the production queue where something cannot
// wait (a supply block, missing gas, cloaked enemies), and when the queue has run dry it refills
// it. For Protoss and Terran the refill is a build-order search toward a goal built by rules of our
// race, the current opening group and our unit counts; some rules replace the opening group, and
// that sticks. For Zerg both are the Zerg planner's (StrategyZoveZerg): it patches the queue every
// frame and writes a fresh plan when the queue has run dry.
//
// Where the rules leave a choice: the cloak defence does not queue a Forge or Engineering Bay that
// is already in the queue, and the gas price of an upgrade is that of its next level. Beyond the
// supply-block check, which answers a block only once it is there, supply is also added ahead:
// when the free supply, counting the supply providers next in the queue, planned or under
// construction, falls below what our producers can use while a new provider is built, a supply
// provider goes on top of the queue (a searched plan times its providers by the search's
// forecast, and a provider built only once the block is there leaves production blocked for its
// whole build time). What they can use is the lesser of SupplyPerProducerDuringBuild half units
// per producer (a Gateway's Zealot, a Barracks' two Marines, a depot's two workers in a Pylon's
// or Depot's build time) and what our spare minerals and those mined meanwhile buy at
// MineralsPerHalfSupply, so that many producers without the money to use them build no Pylons
// ahead.
#include "BuildOrder.h"
#include "BuildOrderQueue.h"
#include "MacroActCount.h"
#include "StrategyRecord.h"

#include <map>
#include <string>

class StrategyManager
{
public:
    static StrategyManager& Instance();

    // Stores the record under the name; a second registration replaces the first.
    void registerStrategy(const std::string& name, const StrategyRecord& record);
    // The opening of Config::Strategy::ChosenStrategy; when no strategy has that name, a report
    // and an empty build order of our race.
    const BuildOrder& chosenBuildOrder();
    // Takes the chosen strategy's opening group, when the strategy is registered.
    void adoptOpeningGroup();
    std::string& currentOpeningGroup() { return _openingGroup; }
    const std::map<std::string, StrategyRecord>& strategies() const { return _strategies; }

    // Sets (not adds) the counts of every registered strategy that the file in
    // Config::Strategy::ReadDirectory names. A missing file is a first game and says nothing; a file
    // that exists but cannot be read says so in a game message.
    void loadOpponentRecord();
    // Rewrites the file in Config::Strategy::WriteDirectory whole: one line per registered
    // strategy in name order. A failure says so in a game message and leaves the old file as it
    // was; so does a record that could not be read at start when the write would replace it.
    void saveOpponentRecord();
    // Counts one win or loss for the chosen strategy (a default record is inserted under the name
    // when it is not registered) and saves. When the record was not loaded after the strategies
    // were registered (record keeping turned on during the game), it is loaded first, so that the
    // opponent's history is kept.
    void countResult(bool isWinner);

    // Production planning, run by the production manager.
    void fixUrgentNeeds(BuildOrderQueue& queue);
    void refillQueue();
    // The Protoss and Terran refill: load a waiting search result, else start a search.
    void runBuildSearch();
    // False while some unit of ours has an order that has not yet advanced (a freshly started
    // training, morph or construction), so that the search state does not miss it.
    bool readyToPlan() const;
    MacroActCounts searchGoal();
    MacroActCounts protossGoal();
    MacroActCounts terranGoal();
    bool timeToExpand() const;
    // The top item is a unit that needs more supply than is free, and no supply provider is planned.
    bool supplyBlocked(const BuildOrderQueue& queue) const;
    // The free supply, with the providers among the next queue items, planned or under
    // construction, is less than our producers will use while a new provider is built.
    bool supplyRunningLow(const BuildOrderQueue& queue) const;
    // The supply (half units) our producers can use while a supply provider is being built.
    int supplyMargin() const;
    static constexpr int SupplyPerProducerDuringBuild = 4;   // half units
    static constexpr int MineralsPerHalfSupply = 25;         // a Zealot's, a Marine's, a worker's price
    static constexpr int QueuedProviderLookahead = 3;   // queue items from the top

private:
    StrategyManager();

    std::string readPath() const;
    std::string writePath() const;
    void defendAgainstCloak(BuildOrderQueue& queue) const;

    BWAPI::Race _selfRace;
    BWAPI::Race _enemyRace;   // as the host reported it when the instance was made
    std::map<std::string, StrategyRecord> _strategies;
    BuildOrder _emptyBuildOrder;
    std::string _openingGroup;
    bool _recordLoaded = false;     // the counts in _strategies came from the file
    bool _recordUnreadable = false; // the read file exists but could not be read
};
