/*
 * Fills a strategy record from the given values; wins and losses stay at zero.
 */
#include "StrategyRecord.h"

StrategyRecord::StrategyRecord(const std::string& name, BWAPI::Race race, const std::string& openingGroup,
                               const BuildOrder& buildOrder)
    : _name(name), _race(race), _openingGroup(openingGroup), _buildOrder(buildOrder)
{
}
