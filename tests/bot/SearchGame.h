#pragma once
// The start of a hand-made Protoss game for the build-order search: the search's tables built as at
// game start, a Nexus with four Probes and 50 minerals, seen from side 0.
#include "BotScenario.h"

#include <search/source/ActionType.h>
#include <search/source/ActionTypeData.h>

inline void setUpSearchGame(BotScenario& game)
{
    using namespace BWAPI;
    ZARN::ActionTypeData::createRecords();
    ZARN::ActionTypeData::linkBuilders();
    ZARN::ActionTypeData::linkPrerequisites();
    ZARN::ActionTypes::buildTables();
    game.scenario.place(0, UnitTypes::Protoss_Nexus, TilePosition(10, 10));
    for (int i = 0; i < 4; ++i)
    {
        game.scenario.place(0, UnitTypes::Protoss_Probe, TilePosition(10 + 2 * i, 16));
    }
    game.scenario.setMinerals(0, 50);
    game.scenario.as(0);
}
