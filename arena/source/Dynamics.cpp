/*
 * Moves the game on by one frame per step() and turns commands into orders. step() advances the
 * living units, lands the shots and then runs the due commands through execute() and
 * executeOrder(); the orders these set are acted on by advance() from the next frame. The parts
 * share the world and one Movement, and advance() offers a unit to them in turn until one accepts
 * its order. A command that replaces what a unit is doing mostly goes through interrupt() first,
 * so that no old tie or timer reaches into the new order.
 */
#include "Dynamics.h"
#include "CommandRules.h"
#include "Placement.h"

namespace Arena
{
using namespace BWAPI;
using CT = UnitCommandTypes::Enum::Enum;

// Members are built in the order the header declares them. _movement is given _pathing and the
// other parts are given _movement, so those two belong ahead of the rest.
Dynamics::Dynamics(World& world)
    : _world(world), _pathing(world), _movement(world, _pathing), _gathering(world, _movement),
      _production(world, _movement), _construction(world, _movement), _combat(world, _movement),
      _abilities(world, _movement), _transport(world, _movement)
{
}

// The answer counts twice: these commands are not held back by an attack, and execute() does not
// take them off pendingCommands. That count balances only if commands are added to it by the same
// test.
bool Dynamics::takesEffectNextFrame(UnitCommandType type)
{
    switch (CT(type.getID()))
    {
    case CT::Train:
    case CT::Morph:
    case CT::Research:
    case CT::Upgrade:
    case CT::Build_Addon:
    case CT::Set_Rally_Position:
    case CT::Set_Rally_Unit:
    case CT::Cancel_Construction:
    case CT::Cancel_Addon:
    case CT::Cancel_Train:
    case CT::Cancel_Train_Slot:
    case CT::Cancel_Morph:
    case CT::Cancel_Research:
    case CT::Cancel_Upgrade: return true;
    default: return false;
    }
}

bool Dynamics::waits(const World::PendingCommand& pending)
{
    const ArenaUnit& unit = *static_cast<const ArenaUnit*>(pending.command.getUnit());
    // A dead unit's command does not wait, so it passes to execute(), which counts it off and
    // drops it, instead of staying in _held.
    return unit.state().alive && Combat::committed(unit) && !takesEffectNextFrame(pending.command.getType());
}

void Dynamics::step()
{
    // The units made during the frame start with the next one.
    const std::size_t count = _world.units().size();
    // Going by index up to the count taken above keeps the loop sound while units are added. A
    // unit killed by an earlier one in this same loop is skipped by the test for life.
    for (std::size_t i = 0; i < count; ++i)
    {
        ArenaUnit& unit = *_world.units()[i];
        if (unit.state().alive) advance(unit);
    }
    _combat.landShots();
    // A unit's orders wait while it delivers an attack, and then follow in the order given.
    _world.takeDueCommands(_fresh);
    // The held commands become the front of _due and the fresh ones are put behind them: with A
    // held and B and C fresh, the order is A, B, C. The swap leaves the old _due in _held, which
    // is why it is cleared next.
    _due.swap(_held);
    _held.clear();
    _due.insert(_due.end(), _fresh.begin(), _fresh.end());
    for (const World::PendingCommand& c : _due)
    {
        if (waits(c)) _held.push_back(c);
        else execute(c);
    }
}

void Dynamics::advance(ArenaUnit& unit)
{
    UnitState& s = unit.state();
    _production.advance(unit);
    if (s.alive && !s.completed && s.type.isBuilding()) _construction.advanceBuilding(unit);
    // Life is tested again after the steps that can end it, since a unit that died in one of them
    // must not go on to act in the same frame.
    if (!s.alive) return;
    _combat.tick(unit);
    if (!s.alive) return;
    _abilities.tick(unit);
    // A unit moving or fighting goes on with it while its next command waits for the latency (a
    // unit ordered on every frame would otherwise never move nor fire); any other order holds.
    const bool goesOn = s.order == Orders::Move || s.order == Orders::AttackUnit || s.order == Orders::AttackMove;
    if (!s.alive || (s.pendingCommands > 0 && !goesOn) || Combat::committed(unit)) return;
    // The first part that accepts the order ends the unit's turn, so the later ones are not asked.
    if (_abilities.advance(unit) || _transport.advance(unit) || _combat.advance(unit)) return;
    using namespace Orders::Enum;
    switch (s.order)
    {
    case Move:
        if (_movement.advance(unit)) s.order = World::idleOrder(s.type);
        break;
    case Follow:
    {
        const ArenaUnit* target = s.orderTarget;
        if (!target || !target->state().alive)
        {
            _movement.stop(unit);
            s.order = World::idleOrder(s.type);
            break;
        }
        if (Movement::touches(unit, *target))
        {
            _movement.stop(unit);
            break;
        }
        // The target moves, so the path is made anew on the 13th frame after the last one (the
        // timer is tested at 12 down to 0), or at once when the unit has come to a halt.
        if (s.orderTimer-- <= 0 || !s.moving)
        {
            _movement.walkTo(unit, *target);
            s.orderTimer = 12;
        }
        _movement.advance(unit);
        break;
    }
    case BuildingLand:
        if (_movement.advance(unit)) land(unit);
        break;
    case ArchonWarp: _production.advanceMerge(unit); break;
    default:
        // Construction is asked only when gathering declines. Its answer is not needed: an order
        // that neither knows leaves the unit doing nothing this frame.
        if (!_gathering.advance(unit)) _construction.advance(unit);
        break;
    }
}

// Must run before the new order's details are written: its release() would wipe a worker's
// buildType and buildTile, and the timers are reset here. It does not set s.order itself.
void Dynamics::interrupt(ArenaUnit& unit)
{
    UnitState& s = unit.state();
    _gathering.release(unit);
    _construction.release(unit);
    _movement.stop(unit);
    s.stuck = false;
    s.holdFrames = s.orderTimer = s.acquireTimer = 0;
    s.acquired = s.repairing = false;
}

void Dynamics::land(ArenaUnit& building)
{
    UnitState& s = building.state();
    // The site is judged again on arrival, as it may have been taken during the flight. If it is
    // refused, the building stays in the air and goes idle, and the tile is forgotten either way.
    if (Placement::canBuildHere(_world, s.owner, s.buildTile, s.type, &building, false))
    {
        _world.moveUnit(building, World::centreOnTile(s.type, s.buildTile));
        _world.setLifted(building, false);
    }
    s.buildTile = TilePositions::None;
    s.order = World::idleOrder(s.type);
}

void Dynamics::execute(const World::PendingCommand& pending)
{
    const UnitCommand& c = pending.command;
    ArenaUnit& unit = *static_cast<ArenaUnit*>(c.getUnit());
    // Counted off even when the unit has died; the test against 0 keeps the count from going
    // negative.
    if (!takesEffectNextFrame(c.getType()) && unit.state().pendingCommands > 0) --unit.state().pendingCommands;
    if (unit.state().alive) executeOrder(unit, c);
}

void Dynamics::executeOrder(ArenaUnit& unit, const UnitCommand& c)
{
    UnitState& s = unit.state();
    ArenaUnit* target = static_cast<ArenaUnit*>(c.getTarget());
    // A dead target is treated as no target. The cases that need one then break before
    // interrupt(), so the unit goes on with its present order.
    if (target && !target->state().alive) target = nullptr;
    switch (CT(c.getType().getID()))
    {
    case CT::Train: _production.train(unit, c.getUnitType()); break;
    case CT::Morph: _production.morph(unit, c.getUnitType()); break;
    case CT::Research: _production.research(unit, c.getTechType()); break;
    case CT::Upgrade: _production.upgrade(unit, c.getUpgradeType()); break;
    case CT::Cancel_Research: _production.cancelResearch(unit); break;
    case CT::Cancel_Upgrade: _production.cancelUpgrade(unit); break;
    case CT::Build_Addon: _production.buildAddon(unit, c.getUnitType()); break;
    case CT::Cancel_Addon: _production.cancelAddon(unit); break;
    case CT::Cancel_Train: _production.cancelTrain(unit, -2); break;
    case CT::Cancel_Train_Slot: _production.cancelTrain(unit, c.getSlot()); break;
    case CT::Cancel_Morph:
        // A building made from a drone is undone by Construction, which brings the drone back;
        // other morphs belong to Production.
        if (s.previousType == UnitTypes::Zerg_Drone) _construction.cancel(unit);
        else _production.cancelMorph(unit);
        break;
    case CT::Cancel_Construction: _construction.cancel(unit); break;
    case CT::Set_Rally_Position: s.rally = c.getTargetPosition(); break;
    case CT::Set_Rally_Unit:
        // The rally point is the target's position at this moment and does not follow it
        // afterwards.
        if (target) s.rally = target->state().position;
        break;
    case CT::Move:
    case CT::Right_Click_Position:
        interrupt(unit);
        s.order = CommandRules::orderFor(unit, c);
        _movement.walkTo(unit, c.getTargetPosition());
        break;
    case CT::Attack_Move:
        interrupt(unit);
        _combat.attackMove(unit, c.getTargetPosition());
        break;
    case CT::Patrol:
        interrupt(unit);
        _combat.patrol(unit, c.getTargetPosition());
        break;
    case CT::Attack_Unit:
        if (!target) break;
        interrupt(unit);
        _combat.attack(unit, *target);
        break;
    case CT::Follow:
        if (!target) break;
        interrupt(unit);
        s.order = Orders::Follow;
        s.orderTarget = s.target = target;
        break;
    case CT::Stop:
        interrupt(unit);
        s.order = World::idleOrder(s.type);
        break;
    case CT::Hold_Position: interrupt(unit); break;
    case CT::Gather:
        if (!target) break;
        // Only the tie to a building is cut here, not the whole of interrupt(), which would also
        // release what the unit holds in gathering.
        _construction.release(unit);
        _gathering.gather(unit, *target);
        break;
    case CT::Right_Click_Unit:
    {
        if (!target) break;
        const UnitState& t = target->state();
        const bool resource = t.type.isMineralField() || (t.type.isRefinery() && t.owner == s.owner && t.completed);
        // The order of these tests decides what a right click means: gather, go on building,
        // attack, then follow. A click on an enemy by a unit that cannot attack matches none of
        // them and changes nothing.
        if (s.type.isWorker() && resource)
        {
            _construction.release(unit);
            _gathering.gather(unit, *target);
        }
        else if (s.type == UnitTypes::Terran_SCV && t.owner == s.owner && t.type.isBuilding() && !t.completed &&
                 t.type.getRace() == Races::Terran)
        {
            interrupt(unit);
            // Read after interrupt(), which has freed the site if this very SCV was its builder,
            // so such an SCV walks up and resumes. A site with another builder leaves it idle.
            if (!t.buildUnit) _construction.resume(unit, *target);
            else s.order = World::idleOrder(s.type);
        }
        else if (t.owner != s.owner && t.owner != ArenaPlayer::NeutralIndex && s.type.canAttack())
        {
            interrupt(unit);
            _combat.attack(unit, *target);
        }
        else if (t.owner == s.owner || t.owner == ArenaPlayer::NeutralIndex)
        {
            interrupt(unit);
            s.order = Orders::Follow;
            s.orderTarget = s.target = target;
        }
        break;
    }
    case CT::Return_Cargo: _gathering.returnCargo(unit); break;
    case CT::Build:
        interrupt(unit);
        _construction.build(unit, c.getUnitType(), c.getTargetTilePosition());
        break;
    case CT::Halt_Construction: _construction.halt(unit); break;
    case CT::Lift:
        // A building that is already up, has an addon or is still training ignores the command.
        if (s.lifted || s.addon || !s.trainingQueue.empty()) break;
        _world.setLifted(unit, true);
        s.order = World::idleOrder(s.type);
        break;
    case CT::Land:
        // Kept for land(), which reads the tile back when the flight ends.
        s.buildTile = c.getTargetTilePosition();
        s.order = Orders::BuildingLand;
        _movement.walkTo(unit, World::centreOnTile(s.type, s.buildTile));
        break;
    case CT::Use_Tech_Unit:
        if (target && (c.getTechType() == TechTypes::Archon_Warp || c.getTechType() == TechTypes::Dark_Archon_Meld))
        {
            interrupt(unit);
            // Both partners give up their orders, since the merge takes the two of them.
            interrupt(*target);
            _production.merge(unit, *target);
        }
        else if (target && c.getTechType() == TechTypes::Healing)
        {
            interrupt(unit);
            _abilities.heal(unit, *target);
        }
        break;
    case CT::Use_Tech_Position:
        if (c.getTechType() == TechTypes::Scanner_Sweep) _abilities.scan(unit, c.getTargetPosition());
        break;
    case CT::Use_Tech: useTech(unit, c.getTechType()); break;
    case CT::Siege:
        interrupt(unit);
        _abilities.siege(unit);
        break;
    case CT::Unsiege: _abilities.unsiege(unit); break;
    case CT::Burrow:
        interrupt(unit);
        _abilities.burrow(unit);
        break;
    case CT::Unburrow: _abilities.unburrow(unit); break;
    case CT::Cloak: _abilities.cloak(unit); break;
    case CT::Decloak: _abilities.decloak(unit); break;
    case CT::Repair:
        if (!target) break;
        interrupt(unit);
        _abilities.repair(unit, *target);
        break;
    case CT::Load:
        if (!target) break;
        // The command can go to either side. A carrier calls the target in, so the target is the
        // one interrupted; otherwise the unit itself boards the target. The last argument tells
        // load() which of the two was ordered.
        if (s.type.spaceProvided() > 0)
        {
            interrupt(*target);
            _transport.load(unit, *target, true);
        }
        else
        {
            interrupt(unit);
            _transport.load(*target, unit, false);
        }
        break;
    case CT::Unload:
        if (target) _transport.unload(unit, *target);
        break;
    case CT::Unload_All: _transport.unloadAll(unit); break;
    case CT::Unload_All_Position:
        interrupt(unit);
        _transport.unloadAllAt(unit, c.getTargetPosition());
        break;
    default: break;
    }
}

void Dynamics::useTech(ArenaUnit& unit, TechType tech)
{
    using namespace TechTypes::Enum;
    switch (tech)
    {
    case Stim_Packs: _abilities.stim(unit); break;
    case Tank_Siege_Mode:
        // The same tech works as a switch: a tank already in siege mode leaves it, another one
        // enters it.
        if (unit.state().type == UnitTypes::Terran_Siege_Tank_Siege_Mode ||
            unit.state().type == UnitTypes::Hero_Edmund_Duke_Siege_Mode)
            _abilities.unsiege(unit);
        else
        {
            interrupt(unit);
            _abilities.siege(unit);
        }
        break;
    case Burrowing:
        interrupt(unit);
        _abilities.burrow(unit);
        break;
    case Cloaking_Field:
    case Personnel_Cloaking: _abilities.cloak(unit); break;
    default: break;
    }
}

void Dynamics::unitLeaving(ArenaUnit& unit)
{
    UnitState& s = unit.state();
    _gathering.release(unit);
    s.harvester = nullptr;
    // Construction's unitLeaving() is used instead of release() because the unit may be the
    // building itself, whose SCV then has to be set idle.
    _construction.unitLeaving(unit);
    _production.unitLeaving(unit);
    _transport.unitLeaving(unit);
}
}
