#pragma once
// One element of the production queue: a build item and whether it is the refinery of a gas steal
// (built on the enemy's geyser). Only the gas steal's request sets the flag.
#include "MacroAct.h"

struct ProductionQueueItem
{
    MacroAct macroAct;
    bool _gasSteal = false;
};
