#include "ProductionRules.h"
#include "World.h"

namespace Arena::ProductionRules
{
using namespace BWAPI;

namespace
{
bool ownsAlive(const ArenaUnit* u, int side) { return u && u->state().alive && u->state().owner == side; }

bool hasAddonOf(const ArenaUnit& host, UnitType addon)
{
    // An addon still under construction does not count, so its host cannot yet make what depends
    // on it.
    const ArenaUnit* a = host.state().addon;
    return a && a->state().alive && a->state().completed && a->state().type == addon;
}

// One running job is enough: a queued unit, a tech, an upgrade, a morph, or being lifted off.
bool busy(const UnitState& s)
{
    return !s.trainingQueue.empty() || s.tech != TechTypes::None || s.upgrade != UpgradeTypes::None || s.lifted ||
           s.morphing;
}

bool affordable(const ArenaPlayer& p, int minerals, int gas) { return p.mineralCount >= minerals && p.gasCount >= gas; }

// A researcher or upgrader of the right type, the given one or any of the side's.
bool hasWorker(const World& world, int side, UnitType type, const ArenaUnit* unit, bool checkCommand)
{
    if (type == UnitTypes::None) return false;
    // A given unit must itself be completed, and checkCommand matters only here. Without one,
    // hasCompleted decides, so a busy building is accepted, and so is one that is morphing.
    if (unit)
    {
        const UnitState& s = unit->state();
        return ownsAlive(unit, side) && s.completed && fulfils(s.type, type) && !(checkCommand && busy(s));
    }
    return hasCompleted(world, side, type);
}
}

// The relation runs one way: a Hive meets a need for a Lair, but a Lair does not meet a need for a
// Hive.
bool fulfils(UnitType have, UnitType need)
{
    using namespace UnitTypes::Enum;
    if (have == need) return true;
    if (need == Zerg_Hatchery) return have == Zerg_Lair || have == Zerg_Hive;
    if (need == Zerg_Lair) return have == Zerg_Hive;
    if (need == Zerg_Spire) return have == Zerg_Greater_Spire;
    return false;
}

bool hasCompleted(const World& world, int side, UnitType need)
{
    for (const ArenaUnit* u : world.units())
    {
        const UnitState& s = u->state();
        if (!s.alive || s.owner != side) continue;
        if (s.completed && fulfils(s.type, need)) return true;
        // A building that morphs (Hatchery into Lair, Spire into Greater Spire) still counts as what it was.
        if (!s.completed && s.type.isBuilding() && s.previousType.isBuilding() && fulfils(s.previousType, need))
            return true;
    }
    return false;
}

bool canMake(const World& world, int side, UnitType type, const ArenaUnit* builder)
{
    const auto [builderType, builderCount] = type.whatBuilds();
    if (builderType == UnitTypes::None || type == UnitTypes::None || type == UnitTypes::Unknown) return false;
    const ArenaPlayer& p = world.player(side);
    if (!affordable(p, type.mineralPrice(), type.gasPrice())) return false;
    if (type.supplyRequired() > 0)
    {
        // A morph frees the supply of what it consumes.
        const int need = type.supplyRequired() * (type.isTwoUnitsInOneEgg() ? 2 : 1) -
                         builderType.supplyRequired() * builderCount;
        // Worked cases in half units: a pair of Zerglings needs 1 * 2 - 0 = 2, and a Lurker needs
        // 4 - 2 = 2 because its Hydralisk is used up.
        if (need > p.trueSupplyTotal(type.getRace()) - p.trueSupplyUsed(type.getRace())) return false;
    }
    if (type.requiredTech() != TechTypes::None && !p.researched[std::size_t(type.requiredTech().getID())]) return false;

    // Which units could build it: the given one, or all of the side's of the builder's type.
    auto canBuild = [&](const ArenaUnit& u) {
        const UnitState& s = u.state();
        // The type must match exactly, without fulfils, or a Hive would pass as the Hatchery that
        // a Lair is made from.
        if (!s.alive || s.owner != side || s.type != builderType || !s.completed) return false;
        if (type.isAddon() && (s.addon || s.lifted)) return false;
        // A required addon has to sit on this very builder: a Siege Tank needs a Factory with its
        // own Machine Shop, not one attached elsewhere.
        for (const auto& [req, count] : type.requiredUnits())
            if (req.isAddon() && req != builderType && !hasAddonOf(u, req)) return false;
        return true;
    };
    if (builder)
    {
        if (!canBuild(*builder)) return false;
    }
    else
    {
        int count = 0;
        for (const ArenaUnit* u : world.units())
            if (canBuild(*u)) ++count;
        // An Archon consumes two High Templar, so a side with one fails here. With a given builder
        // only that unit is tested.
        if (count < builderCount) return false;
    }
    // The remaining requirements may stand anywhere. The builder's type and addons are left out
    // because canBuild has dealt with them.
    for (const auto& [req, count] : type.requiredUnits())
        if (req != builderType && !req.isAddon() && !hasCompleted(world, side, req)) return false;
    return true;
}

bool canResearch(const World& world, int side, TechType tech, const ArenaUnit* unit, bool checkCommand)
{
    const ArenaPlayer& p = world.player(side);
    // The None test comes first, so a tech that nothing researches never reaches the array index
    // or the comparison with the tech of idle units.
    if (tech.whatResearches() == UnitTypes::None || p.researched[std::size_t(tech.getID())]) return false;
    // A tech in progress anywhere on the side blocks a second start, even in another building.
    for (const ArenaUnit* u : world.units())
        if (u->state().alive && u->state().owner == side && u->state().tech == tech) return false;
    if (!affordable(p, tech.mineralPrice(), tech.gasPrice())) return false;
    if (tech.requiredUnit() != UnitTypes::None && !hasCompleted(world, side, tech.requiredUnit())) return false;
    return hasWorker(world, side, tech.whatResearches(), unit, checkCommand);
}

bool canUpgrade(const World& world, int side, UpgradeType upgrade, const ArenaUnit* unit, bool checkCommand)
{
    const ArenaPlayer& p = world.player(side);
    if (upgrade.whatUpgrades() == UnitTypes::None) return false;
    // Price and requirement belong to the level being started: at level 1 they are those of level
    // 2. With three levels, a side at level 3 gets next = 4 and is refused.
    const int next = p.upgradeLevel[std::size_t(upgrade.getID())] + 1;
    if (next > upgrade.maxRepeats()) return false;
    for (const ArenaUnit* u : world.units())
        if (u->state().alive && u->state().owner == side && u->state().upgrade == upgrade) return false;
    if (!affordable(p, upgrade.mineralPrice(next), upgrade.gasPrice(next))) return false;
    const UnitType required = upgrade.whatsRequired(next);
    if (required != UnitTypes::None && !hasCompleted(world, side, required)) return false;
    return hasWorker(world, side, upgrade.whatUpgrades(), unit, checkCommand);
}
}
