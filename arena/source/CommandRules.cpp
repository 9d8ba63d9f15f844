/*
 * Judges a unit command for the viewing side and, once it passes, writes it into the unit's state
 * and queues it with the world. issue calls canIssue, which asks first whether the unit can take
 * orders, then whether the tech is simulated, then runs checkType, the switch that holds the
 * conditions of each command type. After that orderFor turns the same command into an order,
 * relying on what those checks have settled. The two switches have to be kept in step: a type
 * known only to orderFor is refused by checkType's default, and one known only to checkType leaves
 * the order as it was. Nothing is stored here; the last error, the record and the queue belong to
 * World.
 */
#include "CommandRules.h"
#include "Abilities.h"
#include "Placement.h"
#include "Production.h"
#include "ProductionRules.h"
#include "World.h"
#include <BWAPI/WeaponType.h>

namespace Arena::CommandRules
{
using namespace BWAPI;
using CT = UnitCommandTypes::Enum::Enum;

namespace
{
// The cast is unchecked, so it relies on the units passed in being ArenaUnits. Null stays null,
// and callers have to test for it.
const ArenaUnit* arenaUnit(Unit u) { return static_cast<const ArenaUnit*>(u); }

// Integer division rounds towards zero, so x = -5 would give tile 0 and look valid. Negative
// coordinates are therefore passed on as tile -1.
bool onMap(const World& world, Position p) { return world.map().isValidTile(p.x >= 0 ? p.x / 32 : -1, p.y >= 0 ? p.y / 32 : -1); }

// The hero tank is a type of its own, so both tests on tanks name two types; leaving one out would
// keep that tank from changing mode.
bool isSiegeTank(UnitType t)
{
    return t == UnitTypes::Terran_Siege_Tank_Tank_Mode || t == UnitTypes::Hero_Edmund_Duke_Tank_Mode;
}

bool isSiegedTank(UnitType t)
{
    return t == UnitTypes::Terran_Siege_Tank_Siege_Mode || t == UnitTypes::Hero_Edmund_Duke_Siege_Mode;
}

// Researched, or a tech that needs no research.
bool techAvailable(const World& world, int side, TechType tech)
{
    // The None test comes first: a tech that no building researches passes whatever the side's
    // researched flag says.
    return tech.whatResearches() == UnitTypes::None || world.player(side).researched[std::size_t(tech.getID())];
}

// Whether the unit can move in its present state, not just by type: a lifted building counts as
// mobile, while a burrowed unit or a sieged tank does not.
bool canMoveNow(const UnitState& s)
{
    return (s.type.canMove() || s.lifted) && !s.burrowed && !isSiegedTank(s.type);
}

// The weapon, or the attack through other units, that reaches the target.
bool canHit(const UnitState& s, const ArenaUnit& target)
{
    using namespace UnitTypes::Enum;
    // Asks the unit itself rather than its type whether it is in the air, and that picks the
    // weapon to look at.
    const bool air = target.trueFlying();
    // Carriers and Reavers hit through interceptors and scarabs, so they are settled before the
    // weapon test: a Carrier reaches air and ground, a Reaver only ground.
    if (s.type == Protoss_Carrier || s.type == Hero_Gantrithor) return true;
    if (s.type == Protoss_Reaver || s.type == Hero_Warbringer) return !air;
    return (air ? s.type.airWeapon() : s.type.groundWeapon()) != WeaponTypes::None;
}

// The target as the viewer may use it: alive, accessible and (for an attack) detected.
const ArenaUnit* usableTarget(const World& world, const UnitCommand& c, int side)
{
    const ArenaUnit* t = arenaUnit(c.getTarget());
    // Gives null both for a command without a target and for one the side cannot access, so
    // checkType needs a single null test for either case.
    return t && world.isAccessible(*t, side) ? t : nullptr;
}

// A cloaked or burrowed target can be attacked only where a detector sees it.
bool detectedBy(const World& world, const ArenaUnit& target, int side)
{
    const UnitState& s = target.state();
    // A target that is neither cloaked nor burrowed passes without a detector being looked for.
    return !(s.cloaked || s.burrowed) || world.isDetectedBy(target, side);
}

// The checks that hold for any command type, made before checkType looks at the particular one. A
// refusal here is reported as Unit_Busy.
bool commandable(const World& world, const UnitState& s, int side, CT type)
{
    // A unit inside a transport or bunker takes no command itself, so it is the carrier that has
    // to be told to unload it.
    if (!s.alive || s.owner != side || s.transport || s.stasisTimer > 0) return false;
    if (world.player(side).left) return false;
    // A tank sieging or unsieging and a unit burrowing or unburrowing take no command.
    using namespace Orders::Enum;
    if (s.order == Sieging || s.order == Unsieging || s.order == Burrowing || s.order == Unburrowing) return false;
    const bool cancel = type == CT::Cancel_Construction || type == CT::Cancel_Morph || type == CT::Halt_Construction;
    // An unfinished unit takes only the two cancels and the halt; with any other command it counts
    // as busy.
    return s.completed || cancel;
}

// Whether the command makes sense for this unit now: its type, its state, the target and what the
// side has. The target is null when the side cannot access it, so cases that need one test it
// before use.
bool checkType(const World& world, const ArenaUnit& unit, const UnitCommand& c, int side)
{
    const UnitState& s = unit.state();
    const UnitType t = s.type;
    const ArenaUnit* target = usableTarget(world, c, side);
    const Position pos = c.getTargetPosition();

    // Repeats the rule from commandable, because canIssue skips that function when
    // checkCommandability is false.
    if (!s.completed && c.getType() != CT::Cancel_Construction && c.getType() != CT::Cancel_Morph &&
        c.getType() != CT::Halt_Construction)
        return false;
    // A larva only morphs; an egg or cocoon only cancels.
    if (t == UnitTypes::Zerg_Larva && c.getType() != CT::Morph && c.getType() != CT::Train) return false;
    if ((t == UnitTypes::Zerg_Egg || t == UnitTypes::Zerg_Lurker_Egg || t == UnitTypes::Zerg_Cocoon) &&
        c.getType() != CT::Cancel_Morph)
        return false;

    switch (c.getType())
    {
    // The Medic is named beside canAttack because it takes an attack-move without being an
    // attacker.
    case CT::Attack_Move: return canMoveNow(s) && (t.canAttack() || t == UnitTypes::Terran_Medic) && onMap(world, pos);
    case CT::Attack_Unit:
        return target && target != &unit && t.canAttack() && canHit(s, *target) && detectedBy(world, *target, side) &&
               !target->state().type.isInvincible() && !s.burrowed;
    case CT::Build:
    {
        // The worker must be the very type that makes the building, so an SCV cannot place a
        // Pylon. Addons are turned away here and go through Build_Addon.
        const UnitType b = c.getUnitType();
        return t.isWorker() && !b.isAddon() && b.whatBuilds().first == t && !s.burrowed &&
               ProductionRules::canMake(world, side, b, &unit) &&
               Placement::canBuildHere(world, side, c.getTargetTilePosition(), b, &unit, true);
    }
    case CT::Build_Addon:
    {
        // The place tested is the parent building's own tile, not a position from the command. The
        // parent must be idle: nothing in training, research or upgrade.
        const UnitType b = c.getUnitType();
        return b.isAddon() && b.whatBuilds().first == t && s.trainingQueue.empty() && s.tech == TechTypes::None &&
               s.upgrade == UpgradeTypes::None && ProductionRules::canMake(world, side, b, &unit) &&
               Placement::canBuildHere(world, side, unit.trueTilePosition(), b, &unit, false);
    }
    case CT::Train:
    {
        const UnitType b = c.getUnitType();
        // A larva takes Train as well as Morph, and orderFor shows the same order for both.
        if (t == UnitTypes::Zerg_Larva) return !b.isBuilding() && ProductionRules::canMake(world, side, b, &unit);
        // Scarabs and interceptors are limited by capacity, not by the five queue places. Those
        // already made and those queued count together: with a capacity of 5, 3 made and 2 queued
        // refuse another.
        if (Production::isAmmunition(b))
            return b.whatBuilds().first == t &&
                   s.scarabCount + s.interceptorCount + int(s.trainingQueue.size()) < Production::ammunitionCapacity(world, s) &&
                   ProductionRules::canMake(world, side, b, &unit);
        // The queue holds five: with four entries one more is taken, with five it is refused.
        return !b.isBuilding() && b.whatBuilds().first == t && !s.lifted && s.trainingQueue.size() < 5 &&
               ProductionRules::canMake(world, side, b, &unit);
    }
    case CT::Morph:
    {
        const UnitType b = c.getUnitType();
        // A building may morph into another building, but a unit may not morph into one; a Drone
        // has to use Build for that.
        return !b.isAddon() && b.whatBuilds().first == t && !s.morphing && s.trainingQueue.empty() &&
               s.tech == TechTypes::None && s.upgrade == UpgradeTypes::None && !(b.isBuilding() && !t.isBuilding()) &&
               ProductionRules::canMake(world, side, b, &unit);
    }
    case CT::Research: return ProductionRules::canResearch(world, side, c.getTechType(), &unit, true);
    case CT::Upgrade: return ProductionRules::canUpgrade(world, side, c.getUpgradeType(), &unit, true);
    case CT::Set_Rally_Position: return t.canProduce() && onMap(world, pos);
    case CT::Set_Rally_Unit: return t.canProduce() && target;
    case CT::Move:
    case CT::Patrol: return canMoveNow(s) && onMap(world, pos);
    case CT::Follow: return canMoveNow(s) && target && target != &unit;
    case CT::Hold_Position:
    // Units that can attack but not move, such as a sieged tank, may still be stopped or told to
    // hold.
    case CT::Stop: return canMoveNow(s) || t.canAttack();
    case CT::Gather:
    {
        if (!t.isWorker() || !target || s.burrowed) return false;
        const UnitState& g = target->state();
        // Minerals may be gathered whoever owns them, a refinery only when it is the side's own
        // and finished.
        return g.type.isMineralField() || (g.type.isRefinery() && g.owner == side && g.completed);
    }
    case CT::Return_Cargo: return t.isWorker() && (s.carryingMinerals || s.carryingGas) && !s.burrowed;
    case CT::Repair:
        // Only finished mechanical units, when damaged.
        return t == UnitTypes::Terran_SCV && target && target != &unit && target->state().owner == side &&
               target->state().type.isMechanical() && target->state().completed &&
               target->state().hitPoints < target->state().type.maxHitPoints();
    case CT::Burrow:
        // A Lurker burrows without the research; the other burrowing types need it.
        return t.isBurrowable() && !s.burrowed &&
               (t == UnitTypes::Zerg_Lurker || techAvailable(world, side, TechTypes::Burrowing));
    case CT::Unburrow: return s.burrowed;
    case CT::Cloak:
        return t.cloakingTech() != TechTypes::None && !s.cloaked && techAvailable(world, side, t.cloakingTech()) &&
               s.energy >= t.cloakingTech().energyCost();
    case CT::Decloak: return s.cloaked && t.cloakingTech() != TechTypes::None;
    case CT::Siege: return isSiegeTank(t) && techAvailable(world, side, TechTypes::Tank_Siege_Mode);
    case CT::Unsiege: return isSiegedTank(t);
    case CT::Lift: return t.isFlyingBuilding() && !s.lifted && s.trainingQueue.empty() && s.tech == TechTypes::None &&
                          s.upgrade == UpgradeTypes::None && !s.addon;
    // The site is tested for the building's own type, as a landing makes no new unit.
    case CT::Land: return s.lifted && Placement::canBuildHere(world, side, c.getTargetTilePosition(), t, &unit, true);
    case CT::Load:
    {
        if (!target || target == &unit || target->state().owner != side) return false;
        // Either the transport picks up the unit or the unit boards the transport.
        const bool picks = t.spaceProvided() > 0;
        // From here on the test is the same in both directions. If the commanded unit has room for
        // passengers it is the carrier, otherwise the target must be.
        const ArenaUnit& carrier = picks ? unit : *target;
        const ArenaUnit& passenger = picks ? *target : unit;
        const UnitState& ps = passenger.state();
        const UnitType ct = carrier.state().type;
        // A bunker takes Terran infantry; an overlord carries once Ventral_Sacs are done.
        if (ct == UnitTypes::Terran_Bunker && (ps.type.getRace() != Races::Terran || ps.type.spaceRequired() != 1)) return false;
        if (ct == UnitTypes::Zerg_Overlord && world.player(side).upgradeLevel[std::size_t(UpgradeTypes::Ventral_Sacs.getID())] == 0)
            return false;
        // The passenger must fit in the room still free: one that needs 4 is refused by a carrier
        // with 3 left. Flyers, buildings and units already being carried are refused too.
        return !ps.burrowed && carrier.state().type.spaceProvided() > 0 && carrier.state().completed && !ps.transport &&
               !passenger.trueFlying() && !ps.type.isBuilding() && ps.completed &&
               ps.type.spaceRequired() <= carrier.getSpaceRemaining();
    }
    case CT::Unload: return target && target->state().transport == &unit;
    case CT::Unload_All: return !s.loadedUnits.empty();
    case CT::Unload_All_Position:
        // onMap has to come before the division by 8, since it keeps negative coordinates from
        // reaching the walkability grid. That grid has cells of 8 pixels, so x = 100 falls in cell
        // 12.
        return !s.loadedUnits.empty() && t != UnitTypes::Terran_Bunker && onMap(world, pos) &&
               world.map().isWalkable(pos.x / 8, pos.y / 8);
    // Buildings that produce are let through although they cannot move; orderFor then leaves their
    // order alone.
    case CT::Right_Click_Position: return (canMoveNow(s) || t.canProduce()) && onMap(world, pos);
    case CT::Right_Click_Unit: return (canMoveNow(s) || t.canProduce()) && target && target != &unit;
    case CT::Halt_Construction: return t == UnitTypes::Terran_SCV && s.order == Orders::ConstructingBuilding;
    case CT::Cancel_Construction:
        // A building that morphs from another building, as a Lair does from a Hatchery, is left to
        // Cancel_Morph. One made by a Drone can still be cancelled here.
        return t.isBuilding() && !s.completed && !(s.morphing && s.type.whatBuilds().first.isBuilding());
    case CT::Cancel_Addon: return s.addon && !s.addon->state().completed;
    case CT::Cancel_Train: return !s.trainingQueue.empty();
    case CT::Cancel_Train_Slot:
    {
        const int slot = c.getSlot();
        // Besides a real index, -2 passes, the slot BWAPI sends when the caller names none. With
        // three entries, 0, 1, 2 and -2 are taken and 3 is refused.
        return !s.trainingQueue.empty() && (slot == -2 || (slot >= 0 && slot < int(s.trainingQueue.size())));
    }
    case CT::Cancel_Morph: return s.morphing;
    case CT::Cancel_Research: return s.tech != TechTypes::None;
    case CT::Cancel_Upgrade: return s.upgrade != UpgradeTypes::None;
    case CT::Use_Tech:
    {
        const TechType tech = c.getTechType();
        if (!usesTech(t, tech) || !techAvailable(world, side, tech) || s.energy < tech.energyCost()) return false;
        using namespace TechTypes::Enum;
        switch (tech)
        {
        // Strictly more than 10: a unit with exactly 10 hit points is refused.
        case Stim_Packs: return s.hitPoints > 10;
        // Passes in either mode, because usesTech accepts both and orderFor chooses between
        // sieging and unsieging.
        case Tank_Siege_Mode: return true;
        case Burrowing: return !s.burrowed;
        case Cloaking_Field:
        case Personnel_Cloaking: return !s.cloaked;
        // A tech that needs a position or a unit has its own command type and is refused here even
        // when the unit knows it.
        default: return false;
        }
    }
    case CT::Use_Tech_Position:
    {
        const TechType tech = c.getTechType();
        return tech.targetsPosition() && usesTech(t, tech) && techAvailable(world, side, tech) &&
               s.energy >= tech.energyCost() && onMap(world, pos);
    }
    case CT::Use_Tech_Unit:
    {
        const TechType tech = c.getTechType();
        if (!tech.targetsUnit() || !usesTech(t, tech) || !techAvailable(world, side, tech) || !target || target == &unit)
            return false;
        // A merge needs a partner rather than energy: a finished unit of the same type and side
        // that is not being carried. It returns before the energy test below.
        if (tech == TechTypes::Archon_Warp || tech == TechTypes::Dark_Archon_Meld)
            return target->state().type == t && target->state().owner == side && target->state().completed &&
                   !target->state().transport;
        if (tech == TechTypes::Healing) return target->state().type.isOrganic() && !target->trueFlying();
        return s.energy >= tech.energyCost();
    }
    default: return false;
    }
}
}

// A plain table from tech to caster types, heroes included. It looks neither at research nor at
// energy; the callers in checkType add those tests.
bool usesTech(UnitType type, TechType tech)
{
    using namespace UnitTypes::Enum;
    using T = TechTypes::Enum::Enum;
    const int u = type.getID();
    switch (TechTypes::Enum::Enum(tech.getID()))
    {
    case T::Stim_Packs: return u == Terran_Marine || u == Terran_Firebat || u == Hero_Jim_Raynor_Marine || u == Hero_Gui_Montag;
    case T::Lockdown:
    case T::Personnel_Cloaking:
    case T::Nuclear_Strike: return u == Terran_Ghost || u == Hero_Sarah_Kerrigan || u == Hero_Samir_Duran || u == Hero_Alexei_Stukov;
    case T::EMP_Shockwave:
    case T::Defensive_Matrix:
    case T::Irradiate: return u == Terran_Science_Vessel || u == Hero_Magellan;
    case T::Spider_Mines: return u == Terran_Vulture || u == Hero_Jim_Raynor_Vulture;
    case T::Scanner_Sweep: return u == Terran_Comsat_Station;
    // Both modes count, so a sieged tank can use the tech to unsiege.
    case T::Tank_Siege_Mode: return isSiegeTank(type) || isSiegedTank(type);
    case T::Yamato_Gun: return u == Terran_Battlecruiser || u == Hero_Hyperion || u == Hero_Norad_II || u == Hero_Arcturus_Mengsk || u == Hero_Gerard_DuGalle;
    case T::Cloaking_Field: return u == Terran_Wraith || u == Hero_Tom_Kazansky;
    case T::Burrowing:
        return u == Zerg_Drone || u == Zerg_Zergling || u == Zerg_Hydralisk || u == Zerg_Defiler ||
               u == Zerg_Infested_Terran || u == Zerg_Lurker;
    case T::Infestation:
    case T::Spawn_Broodlings:
    case T::Ensnare:
    case T::Parasite: return u == Zerg_Queen || u == Hero_Matriarch;
    case T::Dark_Swarm:
    case T::Plague:
    case T::Consume: return u == Zerg_Defiler || u == Hero_Unclean_One;
    case T::Psionic_Storm:
    case T::Hallucination:
    // Tassadar shares the storm and the hallucination with the High Templar but cannot merge, so
    // Archon_Warp is taken out for him.
    case T::Archon_Warp: return u == Protoss_High_Templar || (tech != TechTypes::Archon_Warp && (u == Hero_Tassadar));
    case T::Recall:
    case T::Stasis_Field: return u == Protoss_Arbiter || u == Hero_Danimoth;
    case T::Restoration:
    case T::Optical_Flare:
    case T::Healing: return u == Terran_Medic;
    case T::Disruption_Web: return u == Protoss_Corsair || u == Hero_Raszagal;
    case T::Mind_Control:
    case T::Feedback:
    case T::Maelstrom: return u == Protoss_Dark_Archon;
    case T::Dark_Archon_Meld: return u == Protoss_Dark_Templar;
    case T::Lurker_Aspect: return u == Zerg_Hydralisk;
    default: return false;
    }
}

// Changes nothing itself. Where a command does not touch the order, such as a cancel or a rally
// point, it returns the order the unit already has, so it must be called before that order is
// overwritten.
Order orderFor(const ArenaUnit& unit, const UnitCommand& c)
{
    const UnitState& s = unit.state();
    const auto* target = arenaUnit(c.getTarget());
    switch (c.getType())
    {
    case CT::Attack_Move: return Orders::AttackMove;
    case CT::Attack_Unit: return Orders::AttackUnit;
    case CT::Build: return s.type.getRace() == Races::Zerg ? Orders::DroneStartBuild : Orders::PlaceBuilding;
    case CT::Build_Addon: return Orders::PlaceAddon;
    // Only a larva changes its order here; a building that trains goes on showing its present one.
    case CT::Train: return s.type == UnitTypes::Zerg_Larva ? Orders::ZergUnitMorph : s.order;
    case CT::Morph: return s.type.isBuilding() ? Orders::ZergBuildingMorph : Orders::ZergUnitMorph;
    case CT::Research: return Orders::ResearchTech;
    case CT::Upgrade: return Orders::Upgrade;
    case CT::Move:
    case CT::Right_Click_Position: return canMoveNow(s) ? Orders::Move : s.order;
    case CT::Patrol: return Orders::Patrol;
    case CT::Hold_Position:
        return s.type == UnitTypes::Terran_Medic ? Orders::MedicHoldPosition : Orders::HoldPosition;
    case CT::Stop:
    case CT::Halt_Construction: return Orders::Stop;
    case CT::Follow: return Orders::Follow;
    // Whatever is not a mineral field counts as gas, which holds because checkType has let only
    // minerals and refineries through.
    case CT::Gather: return target && target->state().type.isMineralField() ? Orders::MoveToMinerals : Orders::MoveToGas;
    case CT::Return_Cargo: return s.carryingGas ? Orders::ReturnGas : Orders::ReturnMinerals;
    case CT::Repair: return Orders::Repair;
    case CT::Burrow: return Orders::Burrowing;
    case CT::Unburrow: return Orders::Unburrowing;
    case CT::Cloak: return Orders::Cloak;
    case CT::Decloak: return Orders::Decloak;
    case CT::Siege: return Orders::Sieging;
    case CT::Unsiege: return Orders::Unsieging;
    case CT::Lift: return Orders::BuildingLiftOff;
    case CT::Land: return Orders::BuildingLand;
    case CT::Load:
        if (s.type == UnitTypes::Terran_Bunker) return Orders::PickupBunker;
        // Decides the direction just as checkType does: a unit with room picks up, one without
        // boards.
        return s.type.spaceProvided() > 0 ? Orders::PickupTransport : Orders::EnterTransport;
    case CT::Unload:
    case CT::Unload_All: return Orders::Unload;
    case CT::Unload_All_Position: return Orders::MoveUnload;
    case CT::Right_Click_Unit:
    {
        // Keeps the order of a building whose right-click passed only because it can produce.
        if (!target || !canMoveNow(s)) return s.order;
        const UnitState& ts = target->state();
        // The first match wins, from the most particular to the most general: gathering, then
        // building on, then attacking, and following for whatever remains.
        if (s.type.isWorker() && ts.type.isMineralField()) return Orders::MoveToMinerals;
        if (s.type.isWorker() && ts.type.isRefinery() && ts.owner == s.owner) return Orders::MoveToGas;
        if (s.type == UnitTypes::Terran_SCV && ts.owner == s.owner && ts.type.isBuilding() && !ts.completed)
            return Orders::ConstructingBuilding;
        // Only sides 0 and 1 can be opponents here; a unit whose owner is 2 or higher is followed,
        // not attacked.
        if (ts.owner != s.owner && ts.owner < 2 && s.type.canAttack()) return Orders::AttackUnit;
        return Orders::Follow;
    }
    case CT::Use_Tech:
    {
        using namespace TechTypes::Enum;
        switch (c.getTechType())
        {
        case Tank_Siege_Mode: return isSiegedTank(s.type) ? Orders::Unsieging : Orders::Sieging;
        case Burrowing: return Orders::Burrowing;
        case Cloaking_Field:
        case Personnel_Cloaking: return Orders::Cloak;
        default: return s.order;
        }
    }
    case CT::Use_Tech_Position:
    // Spells with a target show the order that BWAPI itself ties to the tech.
    case CT::Use_Tech_Unit: return c.getTechType().getOrder();
    default: return s.order;
    }
}

bool refusedAsNotSimulated(const UnitCommand& command)
{
    const CT type = CT(command.getType().getID());
    // Only the three Use_Tech commands are asked about. Research also names a tech but is never
    // refused on this ground.
    return (type == CT::Use_Tech || type == CT::Use_Tech_Position || type == CT::Use_Tech_Unit) &&
           !Abilities::simulates(command.getTechType());
}

bool canIssue(const World& world, const ArenaUnit& unit, const UnitCommand& command, bool checkCommandability)
{
    // The side is the one now viewing the world, not the unit's owner, so the same unit can pass
    // for one viewer and fail for the other.
    const int side = world.viewer();
    const UnitState& s = unit.state();
    Error error = Errors::None;
    // The first failure sets the error, so the order matters. The simulation test stands before
    // checkType, which would otherwise report such a spell as Unknown.
    if (!s.alive) error = Errors::Unit_Does_Not_Exist;
    else if (checkCommandability && s.owner != side) error = Errors::Unit_Not_Owned;
    else if (checkCommandability && !commandable(world, s, side, CT(command.getType().getID()))) error = Errors::Unit_Busy;
    else if (refusedAsNotSimulated(command)) error = Errors::Incompatible_TechType;
    else if (!checkType(world, unit, command, side)) error = Errors::Unknown;
    // Written on success as well, so an error from an earlier command does not linger.
    world.setLastError(side, error);
    return error == Errors::None;
}

bool issue(World& world, ArenaUnit& unit, UnitCommand command)
{
    const int side = world.viewer();
    // Rebuilt so that the command names this unit, whatever unit the caller had put in it; the
    // record and the queue both get this version.
    command = UnitCommand(&unit, command.getType(), command.getTarget(), command.getTargetPosition(), command.getExtra());
    const bool accepted = canIssue(world, unit, command, true);
    Record& record = world.record(side);
    // Recorded before the early return below, so that refused commands are kept and counted too.
    record.at(world.frame()).commands.push_back({command, accepted});
    record.countCommand(accepted);
    // Asks about the tech again, not about the error, so the message also appears when such a
    // spell was refused for another reason, for example because the unit is busy.
    if (!accepted && refusedAsNotSimulated(command))
        record.at(world.frame()).hostMessages.push_back("The arena does not simulate " + command.getTechType().getName() +
                                                        ": the command is refused.");
    if (!accepted) return false;
    UnitState& s = unit.state();
    s.order = orderFor(unit, command);
    s.lastCommand = command;
    s.lastCommandFrame = world.frame();
    // The state keeps pointers to units that can be changed, while arenaUnit returns a const one.
    // Null stays null.
    auto* target = const_cast<ArenaUnit*>(arenaUnit(command.getTarget()));
    // Build and Land name a tile, not a point, so they are kept out here and get their position
    // from the tile below.
    const bool positional = command.getTargetPosition() != Positions::None && command.getType() != CT::Build &&
                            command.getType() != CT::Land;
    // A command without a target sets null here, so the target of an earlier command does not stay
    // behind.
    s.orderTarget = s.target = target;
    // A target wins over a position, and its place is taken as it is now. For a tile the centre
    // depends on the size of the building; Land names no unit type, so the unit's own is used.
    s.orderTargetPosition = s.targetPosition =
        target ? target->state().position
               : (positional ? command.getTargetPosition()
                             : (command.getType() == CT::Build || command.getType() == CT::Land
                                    ? World::centreOnTile(command.getUnitType() == UnitTypes::None ? s.type : command.getUnitType(),
                                                          command.getTargetTilePosition())
                                    : Positions::None));
    // Other commands leave the earlier buildType untouched.
    if (command.getType() == CT::Build) s.buildType = command.getUnitType();
    // Comes last, once the unit's state already shows the command that is waiting.
    world.queueCommand(command, side);
    return true;
}
}
