#pragma once
// What a build-order search has to reach, for the actions of one race. Every action has a goal
// count (how many must exist, finished or under way; 0 = no goal) and a maximum (how many the
// search may make at most; 0 = no maximum, and for an action without a goal count it means the
// search makes none). Entry i of both lists belongs to the action with id i, and both lists have
// exactly one entry per action of the race (none for race None). A plain value of fixed size: the
// searches copy it without allocating.
#include "ActionType.h"
#include "GameState.h"
#include <cstdint>

namespace ZARN
{
class BuildOrderSearchGoal
{
public:
    // Every count and maximum 0; a race other than the three and None is a failed check.
    explicit BuildOrderSearchGoal(RaceID race = Races::None);

    RaceID getRace() const { return _race; }

    // The accessors check the action's id against the list and its race against the goal's.
    // Setting a goal count updates the supply the goal requires and its entries; a maximum leaves
    // them.
    void setGoal(ActionType a, std::uint16_t num);
    void setGoalMax(ActionType a, std::uint16_t num);
    std::uint16_t getGoal(ActionType a) const;
    std::uint16_t getGoalMax(ActionType a) const;

    // The supply the goal counts require, half units.
    int supplyRequired() const { return _supplyRequired; }
    void computeSupplyNeeded();
    // The actions with a goal count, in id order, each with its count: what the searches walk
    // instead of every action of the race.
    using Entries = Vec<ActionCount, ActionType::MaxActionsPerRace>;
    const Entries& goalEntries() const { return _goalEntries; }
    // One bit per action id (1 << id) with a goal count, and with a maximum.
    std::uint64_t goalMask() const { return _goalMask; }
    std::uint64_t maxMask() const { return _maxMask; }

    // Every goal count is reached by the state's totals (finished plus under way). For Zerg a Lair
    // or Hive counts as a Hatchery, a Hive as a Lair and a Greater Spire as a Spire. The maxima
    // play no part.
    bool isMetBy(const GameState& state) const;

private:
    using Counts = FullArray<std::uint16_t, ActionType::MaxActionsPerRace>;
    // The id against the race's actions (the report names the list), then the race against the
    // goal's.
    void checkAction(ActionType a, const char* idCondition) const;

    std::uint32_t _numActions = 0;   // of the race: the length of both lists
    Counts _goalUnits = Counts(0);
    Counts _goalUnitsMax = Counts(0);
    std::uint64_t _goalMask = 0;
    std::uint64_t _maxMask = 0;
    Entries _goalEntries;
    int _supplyRequired = 0;
    RaceID _race = Races::None;
};
}
