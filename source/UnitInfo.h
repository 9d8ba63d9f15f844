#pragma once
// What the bot remembers of one unit: its state as last refreshed while the host showed it.
#include <BWAPI.h>

struct UnitInfo
{
    int unitID = 0;
    int lastFrameSeen = 0;
    int lastHealth = 0;
    int lastShields = 0;
    BWAPI::Player player = nullptr;
    BWAPI::Unit unit = nullptr;   // borrowed from the host
    BWAPI::Position lastPosition = BWAPI::Positions::None;
    BWAPI::UnitType type = BWAPI::UnitTypes::None;
    bool completed = false;
};
