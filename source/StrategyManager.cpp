#include "StrategyManager.h"

#include "AssertReporter.h"
#include "Config.h"
#include "OpponentRecordFile.h"

#include <BWAPI/Game.h>
#include <BWAPI/Player.h>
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
    const Player enemy = Broodwar->enemy();
    return enemy ? directory + OpponentRecordFile::fileName(enemy->getName()) : std::string();
}

void countOne(int& count)
{
    if (count < INT_MAX)
    {
        ++count;
    }
}
}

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
        return _emptyBuildOrder;
    }
    return it->second._buildOrder;
}

void StrategyManager::adoptOpeningGroup()
{
    const auto it = _strategies.find(Config::Strategy::ChosenStrategy);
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
    if (!_recordLoaded)
    {
        loadOpponentRecord();
    }
    StrategyRecord& record = _strategies[Config::Strategy::ChosenStrategy];
    countOne(isWinner ? record._wins : record._losses);
    saveOpponentRecord();
}
