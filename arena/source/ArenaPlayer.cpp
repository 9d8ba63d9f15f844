/*
 * Answers questions about a player by combining the stored figures with who is asking. Resources,
 * supply and start location pass through viewerKnows(), while unit counts and work in progress are
 * derived by walking the units the viewer can access. The supply totals instead walk the world's
 * full unit list, and the public supply calls gate that result. No result is cached here, so each
 * call reflects the world and the active viewer at that moment.
 */
#include "ArenaPlayer.h"
#include "World.h"
#include <algorithm>

namespace Arena
{
using namespace BWAPI;

bool matchesType(UnitType unit, UnitType wanted)
{
    using namespace UnitTypes::Enum;
    switch (wanted)
    {
    case AllUnits: return true;
    // Men is simply everything that is not a building, so a worker, an egg or a critter matches it
    // too.
    case Men: return !unit.isBuilding();
    case Buildings: return unit.isBuilding();
    case Factories: return unit.isBuilding() && unit.canProduce();
    default: return unit == wanted;
    }
}

ArenaPlayer::ArenaPlayer(World& world, int index) : _world(world), _index(index) {}

bool ArenaPlayer::viewerKnows() const
{
    // A player reads its own figures; anyone else needs complete map information, which is granted
    // per viewer.
    return _world.viewer() == _index || _world.completeMapInformation(_world.viewer());
}

Race ArenaPlayer::getRace() const
{
    // The shift binds tighter than the mask, so this tests the viewer's bit. With raceSeenBy = 2
    // (binary 10), viewer 1 gets the real race and viewer 0 gets Unknown. A race that was picked
    // openly is never hidden.
    if (chosenRace == Races::Random && !viewerKnows() && (raceSeenBy >> _world.viewer() & 1u) == 0)
        return Races::Unknown;
    return race;
}

// The first index is who looks and the second is whose units are listed, so the same player yields
// different sets for different viewers.
const Unitset& ArenaPlayer::getUnits() const { return _world.unitSets(_world.viewer()).of[std::size_t(_index)]; }

TilePosition ArenaPlayer::getStartLocation() const
{
    // The neutral player has no start location at all, hence None, as distinct from Unknown for
    // one that is hidden.
    if (!isSide()) return TilePositions::None;
    return viewerKnows() ? startLocation : TilePositions::Unknown;
}

bool ArenaPlayer::isEnemy(Player other) const
{
    // A null pointer survives the cast as null and gives false. The neutral player is nobody's
    // enemy, in either direction.
    const auto* p = dynamic_cast<const ArenaPlayer*>(other);
    return p && isSide() && p->isSide() && p != this;
}

bool ArenaPlayer::isAlly(Player other) const { return other == this; }

int ArenaPlayer::minerals() const { return viewerKnows() ? mineralCount : 0; }
int ArenaPlayer::gas() const { return viewerKnows() ? gasCount : 0; }
int ArenaPlayer::gatheredMinerals() const { return viewerKnows() ? mineralsGathered : 0; }
int ArenaPlayer::gatheredGas() const { return viewerKnows() ? gasGathered : 0; }
int ArenaPlayer::spentMinerals() const { return viewerKnows() ? mineralsSpent : 0; }
int ArenaPlayer::spentGas() const { return viewerKnows() ? gasSpent : 0; }

int ArenaPlayer::trueSupplyTotal(Race r) const
{
    int total = 0;
    for (const ArenaUnit* u : _world.units())
    {
        const UnitState& s = u->state();
        // Supply is kept per race, so units of another race under this owner do not add to the
        // total.
        if (!s.alive || s.owner != _index || s.type.getRace() != r) continue;
        // A building that morphs (Hatchery into Lair) goes on providing what it did.
        if (s.completed) total += s.type.supplyProvided();
        else if (s.type.isBuilding() && s.previousType.isBuilding()) total += s.previousType.supplyProvided();
    }
    // The cap is 400 half units, shown to players as 200. A Nexus (18) with 24 Pylons (384) makes
    // 402 and is cut to 400.
    return std::min(total, 400);
}

// A unit takes its own supply, incomplete or not; an egg or cocoon takes what it will become.
int ArenaPlayer::trueSupplyUsed(Race r) const
{
    int used = 0;
    for (const ArenaUnit* u : _world.units())
    {
        const UnitState& s = u->state();
        if (!s.alive || s.owner != _index) continue;
        const bool egg = s.type == UnitTypes::Zerg_Egg || s.type == UnitTypes::Zerg_Lurker_Egg ||
                         s.type == UnitTypes::Zerg_Cocoon;
        const UnitType t = egg && s.buildType != UnitTypes::None ? s.buildType : s.type;
        // The race is tested after an egg has been replaced by its contents, so both the test and
        // the cost concern the same type.
        if (t.getRace() != r) continue;
        // Zerglings hatch in pairs: the type needs 1 half unit, so an egg holding them takes 2. A
        // hatched Zergling takes 1, which leaves the sum unchanged at hatching.
        used += t.supplyRequired() * (egg && t.isTwoUnitsInOneEgg() ? 2 : 1);
    }
    return used;
}

int ArenaPlayer::supplyTotal(Race r) const
{
    // None stands for the race being played, not the one picked, so a Random player still gets a
    // real race here.
    return viewerKnows() ? trueSupplyTotal(r == Races::None ? race : r) : 0;
}

int ArenaPlayer::supplyUsed(Race r) const { return viewerKnows() ? trueSupplyUsed(r == Races::None ? race : r) : 0; }

// Counted over the units the viewer can access. An egg also counts as the unit it will hatch.
int ArenaPlayer::countUnits(UnitType type, bool completed, bool incomplete) const
{
    int count = 0;
    for (Unit unit : getUnits())
    {
        const UnitState& s = static_cast<const ArenaUnit*>(unit)->state();
        // Skips a completed unit unless completed ones are wanted, and an unfinished one unless
        // unfinished ones are wanted.
        if (s.completed ? !completed : !incomplete) continue;
        if (matchesType(s.type, type)) ++count;
        const bool egg = s.type == UnitTypes::Zerg_Egg || s.type == UnitTypes::Zerg_Lurker_Egg ||
                         s.type == UnitTypes::Zerg_Cocoon;
        // The last test prevents double counting. Asked for Zerglings, a Zergling egg adds 2;
        // asked for AllUnits, the egg has already been counted as itself and adds nothing more.
        if (egg && s.buildType != UnitTypes::None && matchesType(s.buildType, type) && !matchesType(s.type, type))
            count += s.buildType.isTwoUnitsInOneEgg() ? 2 : 1;
    }
    return count;
}

int ArenaPlayer::allUnitCount(UnitType type) const { return countUnits(type, true, true); }
int ArenaPlayer::completedUnitCount(UnitType type) const { return countUnits(type, true, false); }
int ArenaPlayer::incompleteUnitCount(UnitType type) const { return countUnits(type, false, true); }

int ArenaPlayer::deadUnitCount(UnitType type) const
{
    int count = 0;
    // A group type sums over its members. The id test keeps group types and None, whose ids are
    // not below None, from being used as an index.
    for (UnitType t : UnitTypes::allUnitTypes())
        if (matchesType(t, type) && t.getID() < UnitTypes::Enum::None) count += deadCount[std::size_t(t.getID())];
    return count;
}

int ArenaPlayer::killedUnitCount(UnitType type) const
{
    int count = 0;
    for (UnitType t : UnitTypes::allUnitTypes())
        if (matchesType(t, type) && t.getID() < UnitTypes::Enum::None) count += killedCount[std::size_t(t.getID())];
    return count;
}

// The id indexes the array directly, so it must be below TechType::Count.
bool ArenaPlayer::hasResearched(TechType tech) const { return researched[std::size_t(tech.getID())]; }

bool ArenaPlayer::isResearching(TechType tech) const
{
    // Progress is read from the units doing the work, so for another player it shows only while
    // the viewer can access that unit.
    for (Unit unit : getUnits())
        if (static_cast<const ArenaUnit*>(unit)->state().tech == tech) return true;
    return false;
}

bool ArenaPlayer::isResearchAvailable(TechType tech) const { return tech != TechTypes::None && tech != TechTypes::Unknown; }
int ArenaPlayer::getUpgradeLevel(UpgradeType upgrade) const { return upgradeLevel[std::size_t(upgrade.getID())]; }

bool ArenaPlayer::isUpgrading(UpgradeType upgrade) const
{
    for (Unit unit : getUnits())
        if (static_cast<const ArenaUnit*>(unit)->state().upgrade == upgrade) return true;
    return false;
}

int ArenaPlayer::getMaxUpgradeLevel(UpgradeType upgrade) const { return upgrade.maxRepeats(); }

Color ArenaPlayer::getColor() const
{
    // Indexed by player: the two sides first, then the neutral player at index 2.
    static constexpr Color colors[3] = {Colors::Red, Colors::Blue, Colors::Cyan};
    return colors[_index];
}

char ArenaPlayer::getTextColor() const
{
    static constexpr char colors[3] = {Text::Red, Text::Blue, Text::Default};
    return colors[_index];
}
}
