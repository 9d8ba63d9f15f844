#pragma once
// One entry of a build-order search goal: a unit, tech or upgrade item and how many of it are
// wanted. For a unit type the count is the wanted total (units owned or in production included);
// a tech or an upgrade is asked for with count 1. In a goal a later entry for the same type
// replaces an earlier one.
#include "MacroAct.h"

#include <vector>

struct MacroActCount
{
    MacroAct act;
    int count = 0;
};

using MacroActCounts = std::vector<MacroActCount>;
