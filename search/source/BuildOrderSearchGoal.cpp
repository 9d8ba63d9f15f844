/*
 * Holds the counts a search has to reach and the maxima it may make, both indexed by action id.
 * The goal counts are the source: the entry list, the goal mask and the supply total are derived
 * from them, updated step by step in setGoal and rebuilt whole in computeSupplyNeeded. isMetBy
 * walks just the entries, so a count missing from them would go unnoticed.
 */
#include "BuildOrderSearchGoal.h"
#include "Tools.h"
#include <bit>

namespace ZARN
{
namespace
{
// Report texts that tell the two lists apart; the test actually compiled compares the id with
// _numActions.
const char* const GoalIdCondition = "a.ID() >= 0 && a.ID() < _goalUnits.size()";
const char* const MaxIdCondition = "a.ID() >= 0 && a.ID() < _goalUnitsMax.size()";
}

BuildOrderSearchGoal::BuildOrderSearchGoal(RaceID race) : _race(race)
{
    // _numActions stays 0 here, so a goal of race None fails the id check for whatever action it
    // is given.
    if (race == Races::None) return;
    ZARN_ASSERT(race < Races::NUM_RACES, "Race is not valid: %d", int(race));
    _numActions = std::uint32_t(ActionTypes::GetAllActionTypes(race).size());
}

void BuildOrderSearchGoal::checkAction(ActionType a, const char* idCondition) const
{
    ZARN_ASSERT_AS(idCondition, a.ID() < _numActions, "Action type not valid");
    ZARN_ASSERT(a.getRace() == _race, "Action type race doesn't match this goal object");
}

void BuildOrderSearchGoal::setGoal(ActionType a, std::uint16_t num)
{
    checkAction(a, GoalIdCondition);
    const std::uint16_t old = _goalUnits[a.ID()];
    _goalUnits[a.ID()] = num;
    // The signed difference also lowers the total: going from 5 to 2 takes off the supply of three
    // actions.
    _supplyRequired += (int(num) - int(old)) * a.supplyRequired();

    // The entry's place in id order: one for each action below it with a count.
    const std::uint64_t bit = std::uint64_t(1) << a.ID();
    // With ids 1, 2 and 4 in the mask (binary 10110) and a.ID() 4, the bits below are 0110, so the
    // index is 2.
    const std::uint32_t index = std::uint32_t(std::popcount(_goalMask & (bit - 1)));
    // Insertion and removal at the index keep the list in id order, which the index itself relies
    // on. Going from 0 to 0 matches no branch and leaves the list alone.
    if (old == 0 && num != 0) _goalEntries.addAtIndex({a, num}, index);
    else if (old != 0 && num == 0) _goalEntries.removeByShift(index);
    else if (num != 0) _goalEntries[index].count = num;
    _goalMask = num != 0 ? _goalMask | bit : _goalMask & ~bit;
}

void BuildOrderSearchGoal::setGoalMax(ActionType a, std::uint16_t num)
{
    checkAction(a, MaxIdCondition);
    _goalUnitsMax[a.ID()] = num;
    const std::uint64_t bit = std::uint64_t(1) << a.ID();
    _maxMask = num != 0 ? _maxMask | bit : _maxMask & ~bit;
}

std::uint16_t BuildOrderSearchGoal::getGoal(ActionType a) const
{
    checkAction(a, GoalIdCondition);
    return _goalUnits[a.ID()];
}

std::uint16_t BuildOrderSearchGoal::getGoalMax(ActionType a) const
{
    checkAction(a, MaxIdCondition);
    return _goalUnitsMax[a.ID()];
}

void BuildOrderSearchGoal::computeSupplyNeeded()
{
    int supply = 0;
    // Emptied first so that a repeated call does not enter actions twice; walking the ids upwards
    // restores the order setGoal expects.
    _goalEntries.clear();
    _goalMask = 0;
    for (std::uint32_t i = 0; i < _numActions; ++i)
    {
        const ActionType action(_race, ActionID(i));
        supply += _goalUnits[i] * action.supplyRequired();
        if (_goalUnits[i] == 0) continue;
        _goalEntries.push_back({action, _goalUnits[i]});
        _goalMask |= std::uint64_t(1) << i;
    }
    _supplyRequired = supply;
}

bool BuildOrderSearchGoal::isMetBy(const GameState& state) const
{
    const RaceID race = state.getRace();
    ZARN_ASSERT(race < Races::NUM_RACES, "Race is not valid: %d", int(race));
    // A state of another race fails the check its first action fails.
    if (race != _race) checkAction(ActionTypes::GetActionType(race, 0), GoalIdCondition);
    const UnitData& units = state.getUnitData();
    // The entries' actions were checked as they were set.
    if (race != Races::Zerg)
    {
        // One shortfall settles the answer; a goal without entries is met by any state of its
        // race.
        for (const auto& [action, goal] : _goalEntries)
            if (units.getNumTotalOfKnown(action) < goal) return false;
        return true;
    }
    // Only three Zerg actions have stand-ins.
    const std::uint64_t withStandIns = Tools::zergActionsWithStandIns();
    for (const auto& [action, goal] : _goalEntries)
    {
        const bool standIns = withStandIns & (std::uint64_t(1) << action.ID());
        if ((standIns ? units.getNumTotalWithStandIns(action) : units.getNumTotalOfKnown(action)) < goal) return false;
    }
    return true;
}
}
