#pragma once
// A hand-made arena game seen from side 0, for the bot's own code: our race, the enemy's race and
// name, and the game messages (and so the failed-check reports) of the current frame.
#include <Scenario.h>

#include <algorithm>
#include <string>
#include <vector>

struct BotScenario
{
    Arena::Scenario scenario{64, 64};

    explicit BotScenario(BWAPI::Race self = BWAPI::Races::Zerg, BWAPI::Race enemy = BWAPI::Races::Terran,
                         const std::string& enemyName = "Enemy Bot")
    {
        scenario.setRace(0, self);
        scenario.setRace(1, enemy);
        scenario.world().player(0).name = "Brackenfold";
        scenario.world().player(1).name = enemyName;
        scenario.as(0);
    }

    const std::vector<std::string>& messages() { return scenario.world().record(0).at(scenario.world().frame()).messages; }
    void clearMessages() { scenario.world().record(0).at(scenario.world().frame()).messages.clear(); }

    // A failed-check report with exactly this message.
    bool reported(const std::string& message)
    {
        const std::string line = "Message:   " + message + "\n";
        return std::any_of(messages().begin(), messages().end(),
                           [&](const std::string& m) { return m.find(line) != std::string::npos; });
    }
    int reportCount()
    {
        return int(std::count_if(messages().begin(), messages().end(),
                                 [](const std::string& m) { return m.find("!Assert:") != std::string::npos; }));
    }
    // A plain game message, exactly this text.
    bool said(const std::string& text) { return std::find(messages().begin(), messages().end(), text) != messages().end(); }
};
