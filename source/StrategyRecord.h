#pragma once
// One configured strategy: its name (its key under "Strategies"), race, opening group and opening
// build order, and how often it won and lost against the current opponent. A plain value.
#include "BuildOrder.h"

#include <string>

class StrategyRecord
{
public:
    StrategyRecord() = default;
    StrategyRecord(const std::string& name, BWAPI::Race race, const std::string& openingGroup,
                   const BuildOrder& buildOrder);

    std::string _name = "None";
    BWAPI::Race _race = BWAPI::Races::None;
    int _wins = 0;
    int _losses = 0;
    std::string _openingGroup;
    BuildOrder _buildOrder;
};
