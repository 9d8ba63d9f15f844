/*
 * Writes each chained step straight into one held state, with no waiting, payment or legality
 * test, so the caller answers for a consistent position. Order counts: workers go in before the
 * refineries and away builders that draw on them. Repeated steps add up, except resources, which
 * overwrites.
 */
#include "GameStateBuilder.h"

namespace ZARN
{
GameStateBuilder::GameStateBuilder(RaceID race, int frame) : _state(race)
{
    ZARN_ASSERT(race < Races::NUM_RACES, "Race is not valid: %d", int(race));
    _state._currentFrame = frame;
}

GameStateBuilder& GameStateBuilder::resources(int minerals, int gas)
{
    // Stored in thousandths, so 50 minerals become 50000 and a worker's 45 per frame stays a whole
    // number.
    _state._minerals = minerals * 1000;
    _state._gas = gas * 1000;
    return *this;
}

GameStateBuilder& GameStateBuilder::unit(ActionType type, int count)
{
    ZARN_ASSERT(type.getRace() == _state._race && !type.isBuilding(), "Not a unit of this race: %s",
                type.getName().c_str());
    for (int i = 0; i < count; ++i)
    {
        _state._units.addCompletedAction(type, false);
        // Supply in use is entered separately from the unit, as when reading the running game.
        _state._units.addCurrentSupply(type.supplyRequired());
    }
    return *this;
}

GameStateBuilder& GameStateBuilder::awayBuilding(int count)
{
    ZARN_ASSERT(_state._race == Races::Terran, "Only SCVs go away to build");
    for (int i = 0; i < count; ++i) _state._units.setBuildingWorker();
    return *this;
}

GameStateBuilder& GameStateBuilder::building(ActionType type, int timeUntilFree, ActionType constructing,
                                             ActionType addon, std::uint16_t larva)
{
    ZARN_ASSERT(type.getRace() == _state._race && type.isBuilding(), "Not a building of this race: %s",
                type.getName().c_str());
    // Only the building's own work is set here; what it is constructing also needs an underWay
    // call to finish as an action.
    _state._units.addCompletedBuilding(type, timeUntilFree, constructing, addon, larva);
    return *this;
}

GameStateBuilder& GameStateBuilder::underWay(ActionType type, int finishFrame)
{
    ZARN_ASSERT(type.getRace() == _state._race, "Not an action of this race: %s", type.getName().c_str());
    // The finish frame is absolute, unlike the relative timeUntilFree of a building.
    _state._units.addActionInProgress(type, finishFrame, false);
    return *this;
}

GameStateBuilder& GameStateBuilder::researched(ActionType type)
{
    ZARN_ASSERT(type.getRace() == _state._race && (type.isTech() || type.isUpgrade()),
                "Not a tech or upgrade of this race: %s", type.getName().c_str());
    _state._units.addCompletedAction(type, true);
    return *this;
}
}
