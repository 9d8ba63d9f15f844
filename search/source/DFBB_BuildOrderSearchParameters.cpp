/*
 * Stores the settings of a depth-first search and guards its two repetition tables, which are
 * indexed by action id. The setters and getters pass through checkAction before they touch a
 * table, so a wrong id or race throws and changes nothing.
 */
#include "DFBB_BuildOrderSearchParameters.h"

namespace ZARN
{
namespace
{
const char* const ValuesIdCondition = "a.ID() >= 0 && a.ID() < repetitionValues.size()";
const char* const ThresholdsIdCondition = "a.ID() >= 0 && a.ID() < repetitionThresholds.size()";
}

// The goal is given the same race, so both objects accept actions of one race.
DFBB_BuildOrderSearchParameters::DFBB_BuildOrderSearchParameters(RaceID r) : race(r), goal(r) {}

void DFBB_BuildOrderSearchParameters::checkAction(ActionType a, const Vec<std::uint16_t, 64>& table,
                                                  const char* idCondition) const
{
    // The bound is the table's own length, 64 by default whatever the race, so telling races apart
    // is left to the second check.
    ZARN_ASSERT_AS(idCondition, a.ID() < table.size(), "Action type not valid");
    ZARN_ASSERT(a.getRace() == race, "Action type race doesn't match this parameter object");
}

void DFBB_BuildOrderSearchParameters::setRepetitions(ActionType a, std::uint16_t repetitions)
{
    checkAction(a, repetitionValues, ValuesIdCondition);
    repetitionValues[a.ID()] = repetitions;
}

void DFBB_BuildOrderSearchParameters::setRepetitionThreshold(ActionType a, std::uint16_t threshold)
{
    checkAction(a, repetitionThresholds, ThresholdsIdCondition);
    repetitionThresholds[a.ID()] = threshold;
}

std::uint16_t DFBB_BuildOrderSearchParameters::getRepetitions(ActionType a) const
{
    checkAction(a, repetitionValues, ValuesIdCondition);
    return repetitionValues[a.ID()];
}

std::uint16_t DFBB_BuildOrderSearchParameters::getRepetitionThreshold(ActionType a) const
{
    checkAction(a, repetitionThresholds, ThresholdsIdCondition);
    return repetitionThresholds[a.ID()];
}
}
