#include "BuildOrderSearchGoal.h"

namespace ZARN
{
namespace
{
const char* const GoalIdCondition = "a.ID() >= 0 && a.ID() < _goalUnits.size()";
const char* const MaxIdCondition = "a.ID() >= 0 && a.ID() < _goalUnitsMax.size()";
}

BuildOrderSearchGoal::BuildOrderSearchGoal(RaceID race) : _race(race)
{
    if (race == Races::None) return;
    ZARN_ASSERT(race < Races::NUM_RACES, "Race is not valid: %d", int(race));
    _goalUnits.assign(ActionTypes::GetAllActionTypes(race).size(), 0);
    _goalUnitsMax.assign(_goalUnits.size(), 0);
}

void BuildOrderSearchGoal::checkAction(ActionType a, const std::vector<std::uint16_t>& list, const char* idCondition) const
{
    ZARN_ASSERT_AS(idCondition, a.ID() < list.size(), "Action type not valid");
    ZARN_ASSERT(a.getRace() == _race, "Action type race doesn't match this goal object");
}

void BuildOrderSearchGoal::setGoal(ActionType a, std::uint16_t num)
{
    checkAction(a, _goalUnits, GoalIdCondition);
    _goalUnits[a.ID()] = num;
    computeSupplyNeeded();
}

void BuildOrderSearchGoal::setGoalMax(ActionType a, std::uint16_t num)
{
    checkAction(a, _goalUnitsMax, MaxIdCondition);
    _goalUnitsMax[a.ID()] = num;
}

std::uint16_t BuildOrderSearchGoal::getGoal(ActionType a) const
{
    checkAction(a, _goalUnits, GoalIdCondition);
    return _goalUnits[a.ID()];
}

std::uint16_t BuildOrderSearchGoal::getGoalMax(ActionType a) const
{
    checkAction(a, _goalUnitsMax, MaxIdCondition);
    return _goalUnitsMax[a.ID()];
}

void BuildOrderSearchGoal::computeSupplyNeeded()
{
    int supply = 0;
    _goalEntries.clear();
    for (std::size_t i = 0; i < _goalUnits.size(); ++i)
    {
        const ActionType action = ActionTypes::GetActionType(_race, ActionID(i));
        supply += _goalUnits[i] * action.supplyRequired();
        if (_goalUnits[i] > 0) _goalEntries.push_back({action, _goalUnits[i]});
    }
    _supplyRequired = supply;
}

bool BuildOrderSearchGoal::isMetBy(const GameState& state) const
{
    const RaceID race = state.getRace();
    ZARN_ASSERT(race < Races::NUM_RACES, "Race is not valid: %d", int(race));
    // A state of another race fails the check its first action fails.
    if (race != _race) checkAction(ActionTypes::GetActionType(race, 0), _goalUnits, GoalIdCondition);
    const UnitData& units = state.getUnitData();
    for (const auto& [action, goal] : _goalEntries)
        if (units.getNumTotalWithStandIns(action) < goal) return false;
    return true;
}
}
