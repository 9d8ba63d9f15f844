#pragma once
// The registry of configured strategies (openings), by name. It hands production the chosen
// strategy's opening, holds the current opening group (a word that steers the production goals
// and some combat decisions, and that the goal rules may replace during the game), and keeps the
// opponent record: how often each strategy won and lost against this enemy player, read at game
// start and rewritten at game end (see OpponentRecordFile for the file). One instance for the
// whole run; nothing is reset between games.
#include "BuildOrder.h"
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

private:
    StrategyManager();

    std::string readPath() const;
    std::string writePath() const;

    BWAPI::Race _selfRace;
    BWAPI::Race _enemyRace;   // as the host reported it when the instance was made
    std::map<std::string, StrategyRecord> _strategies;
    BuildOrder _emptyBuildOrder;
    std::string _openingGroup;
    bool _recordLoaded = false;     // the counts in _strategies came from the file
    bool _recordUnreadable = false; // the read file exists but could not be read
};
