/*
 * Builds, for each race, the numbered list of units, techs and upgrades that can be made or
 * researched, and flattens it into the per-id tables that ActionType holds. createRecords fills
 * the lists, linkBuilders resolves each builder type to an id, and linkPrerequisites works out
 * what each action needs, relying on those builder ids. All three work on the shared recordLists
 * and end in refreshFigures, so the tables reflect whatever has been linked so far. The lookups
 * scan the same lists to turn a host type back into its id.
 */
#include "ActionTypeData.h"
#include "Assert.h"
#include <algorithm>
#include <string_view>

namespace ZARN
{
namespace
{
// A record's position in its list equals its _id, and other code indexes by that id, so records
// must not be reordered or removed. The flat tables also keep pointers into these records, so
// anything that moves them must be followed by refreshFigures.
std::vector<ActionTypeData> recordLists[Races::NUM_RACES];

bool isOneOf(BWAPI::UnitType type, std::initializer_list<BWAPI::UnitType> types)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

// Types that are never made on their own: eggs, cocoons, spawned and launched units, and the
// units that only exist through a special ability.
bool isSkippedUnitType(BWAPI::UnitType type)
{
    using namespace BWAPI::UnitTypes;
    return isOneOf(type, {Zerg_Egg, Zerg_Lurker_Egg, Zerg_Cocoon, Zerg_Infested_Terran, Zerg_Infested_Command_Center,
                          Zerg_Broodling, Protoss_Interceptor, Protoss_Scarab, Terran_Civilian, Terran_Nuclear_Missile,
                          Terran_Vulture_Spider_Mine});
}

// Gas counts double: a type costing 100 minerals and 50 gas gets key 200. This uses the host's
// plain prices, not the thousandfold ones kept in the records.
int sortKey(BWAPI::UnitType type) { return type.mineralPrice() + 2 * type.gasPrice(); }

// The list a unit type belongs to, chosen by its name; None for heroes, critters, specials and
// resources.
RaceID listByName(const std::string& name)
{
    // Only the prefix decides. A hero such as Hero_Jim_Raynor_Marine has a race in the host's
    // data, but its name starts with none of the three, so it gets no record.
    const std::string_view n(name);
    if (n.starts_with("Protoss")) return Races::Protoss;
    if (n.starts_with("Terran")) return Races::Terran;
    if (n.starts_with("Zerg")) return Races::Zerg;
    return Races::None;
}

ActionType refineryOfRace(RaceID race)
{
    // Indexed by race id, so the entries must stay in the order of the Races constants.
    static const BWAPI::UnitType refineries[] = {BWAPI::UnitTypes::Protoss_Assimilator,
                                                 BWAPI::UnitTypes::Terran_Refinery, BWAPI::UnitTypes::Zerg_Extractor};
    return ActionType(refineries[race]);
}
}

// Prices are stored times 1000, so 50 minerals become 50000; supply and build time keep the host's
// units. The builder is known only as a type here; _builderID stays 0 until linkBuilders runs.
ActionTypeData::ActionTypeData(BWAPI::UnitType type, ActionID id)
    : _id(id), _race(Races::GetRaceID(type.getRace())), _kind(UnitKind), _unitType(type),
      _mineralPrice(type.mineralPrice() * 1000), _gasPrice(type.gasPrice() * 1000),
      _supplyRequired(type.supplyRequired()), _supplyProvided(type.supplyProvided()), _buildTime(type.buildTime()),
      _name(type.getName()), _isBuilding(type.isBuilding()), _isWorker(type.isWorker()),
      _isResourceDepot(type.isResourceDepot()), _isAddon(type.isAddon()), _builderUnitType(type.whatBuilds().first)
{
    using namespace BWAPI::UnitTypes;
    // These hatch in pairs from one egg. Supply stays per unit in the record, and refreshFigures
    // multiplies it by this number.
    if (isOneOf(type, {Zerg_Zergling, Zerg_Scourge})) _numProduced = 2;
    _isRefinery = isOneOf(type, {Terran_Refinery, Zerg_Extractor, Protoss_Assimilator});
    // Town halls provide supply too but are left out, so this marks Overlords, Pylons and Supply
    // Depots.
    _isSupplyProvider = _supplyProvided > 0 && !_isResourceDepot;
    // These replace an existing unit or building other than a larva or drone, so refreshFigures
    // charges only the extra supply over the source.
    _isMorphed = isOneOf(type, {Zerg_Lair, Zerg_Hive, Zerg_Greater_Spire, Zerg_Lurker, Zerg_Guardian, Zerg_Devourer,
                                Zerg_Sunken_Colony, Zerg_Spore_Colony});
}

// A tech's or upgrade's gas price is taken equal to its mineral price; the host's tables have equal
// prices for every first level, which the table tests pin.
ActionTypeData::ActionTypeData(BWAPI::UpgradeType type, ActionID id)
    : _id(id), _race(Races::GetRaceID(type.getRace())), _kind(UpgradeKind), _upgradeType(type),
      _mineralPrice(type.mineralPrice(1) * 1000), _gasPrice(_mineralPrice), _buildTime(type.upgradeTime(1)),
      _name(type.getName()), _builderUnitType(type.whatUpgrades())
{
}

// _gasPrice is initialised from _mineralPrice, which works because the class declares
// _mineralPrice first; members are initialised in declaration order, whatever the order written
// here.
ActionTypeData::ActionTypeData(BWAPI::TechType type, ActionID id)
    : _id(id), _race(Races::GetRaceID(type.getRace())), _kind(TechKind), _techType(type),
      _mineralPrice(type.mineralPrice() * 1000), _gasPrice(_mineralPrice), _buildTime(type.researchTime()),
      _name(type.getName()), _builderUnitType(type.whatResearches())
{
}

std::vector<ActionTypeData>& ActionTypeData::records(RaceID race) { return recordLists[race]; }

const std::vector<ActionTypeData>& ActionTypeData::GetRecords(RaceID race)
{
    // The private records() indexes without this check, so its callers must already hold a valid
    // race.
    ZARN_ASSERT(race < Races::NUM_RACES, "Race ID invalid: %d", int(race));
    return recordLists[race];
}

void ActionTypeData::createRecords()
{
    // Clearing restarts the ids at 0 and also drops the old prerequisite lists, which
    // linkPrerequisites would otherwise append to.
    for (auto& list : recordLists) list.clear();

    // Copied into a vector because the sort swaps elements. The sort is not stable: with keys A=2,
    // B=2, C=1, the first pass swaps A with C and leaves C, B, A, so B now precedes A. A standard
    // sort could number equal-priced types differently.
    std::vector<BWAPI::UnitType> units(BWAPI::UnitTypes::allUnitTypes().begin(),
                                       BWAPI::UnitTypes::allUnitTypes().end());
    // An exchange sort: the order among equal keys is the one this procedure leaves, which fixes
    // the ids and so the order in which the search tries actions.
    for (std::size_t i = 0; i + 1 < units.size(); ++i)
        for (std::size_t j = i + 1; j < units.size(); ++j)
            if (sortKey(units[j]) < sortKey(units[i])) std::swap(units[i], units[j]);

    for (BWAPI::UnitType type : units)
    {
        // Skipping happens before an id is given out, so the ids have no gaps.
        if (isSkippedUnitType(type)) continue;
        const RaceID list = listByName(type.getName());
        if (list == Races::None) continue;
        // The list's size before the push is the new record's index, which keeps id and position
        // equal.
        recordLists[list].push_back(ActionTypeData(type, ActionID(recordLists[list].size())));
    }

    for (BWAPI::TechType tech : BWAPI::TechTypes::allTechTypes())
    {
        // Abilities a unit has from the start have no researcher. Leaving them out means that each
        // tech record has a builder for linkBuilders to look up.
        if (tech.whatResearches() == BWAPI::UnitTypes::None) continue;
        const RaceID race = Races::GetRaceID(tech.getRace());
        if (race == Races::None) continue;
        recordLists[race].push_back(ActionTypeData(tech, ActionID(recordLists[race].size())));
    }

    for (BWAPI::UpgradeType upgrade : BWAPI::UpgradeTypes::allUpgradeTypes())
    {
        if (upgrade.whatUpgrades() == BWAPI::UnitTypes::None) continue;
        const RaceID race = Races::GetRaceID(upgrade.getRace());
        if (race == Races::None) continue;
        recordLists[race].push_back(ActionTypeData(upgrade, ActionID(recordLists[race].size())));
    }

    // refreshFigures uses ids as bit positions in a 64-bit mask, where a shift by 64 or more would
    // be undefined.
    for (const auto& list : recordLists)
        ZARN_ASSERT(list.size() < 64, "Too many actions for one race: %d", int(list.size()));
    refreshFigures();
}

// Works in two passes per race, because the second reads the builder's entry, which may have a
// higher id: a Marine is cheaper than its Barracks and so comes first. Before linkBuilders has
// run, every builderID is 0, so figures derived from it are provisional until the later refresh.
void ActionTypeData::refreshFigures()
{
    for (RaceID race = 0; race < Races::NUM_RACES; ++race)
    {
        ActionType::FigureTable& table = ActionType::figureTables[race];
        const std::uint32_t size = std::uint32_t(recordLists[race].size());
        ActionType::figureTableSizes[race] = size;
        for (const ActionTypeData& r : recordLists[race])
        {
            ActionType::Figures& f = table.figures[r._id];
            f.mineralPrice = r._mineralPrice;
            f.gasPrice = r._gasPrice;
            f.supplyRequired = r._supplyRequired;
            f.supplyProvided = r._supplyProvided;
            f.buildTime = r._buildTime;
            f.numProduced = r._numProduced;
            f.kind = std::uint8_t(r._kind);
            f.builderID = r._builderID;
            f.addonID = r._addonID;
            f.isBuilding = r._isBuilding;
            f.isWorker = r._isWorker;
            f.isRefinery = r._isRefinery;
            f.isResourceDepot = r._isResourceDepot;
            f.isSupplyProvider = r._isSupplyProvider;
            f.isAddon = r._isAddon;
            f.requiresAddon = r._requiresAddon;
            f.isMorphed = r._isMorphed;
            f.whatBuildsIsBuilding = r._whatBuildsIsBuilding;
            f.buildsSomething = r._buildsSomething;
            f.unitType = r._unitType;
            f.upgradeType = r._upgradeType;
            f.techType = r._techType;
            // These three are pointers into the record, not copies, so they hold only while the
            // record stays where it is.
            f.name = &r._name;
            f.prerequisites = &r._prerequisites;
            f.recursivePrerequisites = &r._recursivePrerequisites;
        }
        for (const ActionTypeData& r : recordLists[race])
        {
            ActionType::Figures& f = table.figures[r._id];
            const int sourceSupply = f.builderID < size ? table.figures[f.builderID].supplyRequired : 0;
            // A Lurker needs 4 and its Hydralisk already holds 2, so starting the morph adds 2; a
            // pair of Zerglings adds 1 * 2 = 2. The clamp at 0 keeps a source with more supply
            // from giving any back.
            f.supplyOnStart = f.isMorphed ? std::max(0, f.supplyRequired - sourceSupply) : f.supplyRequired * f.numProduced;
            f.builderIsWorker = f.builderID < size && table.figures[f.builderID].isWorker;
            f.takesWorker = f.isBuilding && !f.isMorphed && !f.isAddon;
            // Terran buildings other than addons take a miner and, through returnsBuilder below,
            // give it back. For Zerg it is whatever a Drone builds, with no return. For Protoss it
            // is always false.
            f.takesMiner = race == Races::Terran ? f.isBuilding && !f.isAddon : race == Races::Zerg && f.builderIsWorker;
            // Id 0 is also a real action, so the race, not the id, tells whether an addon is
            // required.
            f.requiredAddonRace = f.requiresAddon ? race : RaceID(Races::None);
            f.requiredAddonID = f.requiresAddon ? f.addonID : 0;
            f.zergStandIns = race == Races::Zerg && !f.isMorphed;
            f.builderIsBuilding = f.builderID < size && table.figures[f.builderID].isBuilding;
            // The Hatchery's supply was counted when it finished, so adding the Lair's or Hive's
            // on top would count the same building twice.
            const bool lairOrHive = r._unitType == BWAPI::UnitTypes::Zerg_Lair || r._unitType == BWAPI::UnitTypes::Zerg_Hive;
            f.supplyOnFinish = lairOrHive ? 0 : f.supplyProvided;
            f.finishDoesMore = f.isWorker || f.isRefinery || (f.isBuilding && !f.isSupplyProvider && !f.isMorphed) ||
                               r._unitType == BWAPI::UnitTypes::Zerg_Hatchery ||
                               (race == Races::Terran && f.isBuilding && !f.isAddon);
            f.returnsBuilder = race == Races::Terran && f.isBuilding && !f.isAddon;
            f.finishDelayed = f.isBuilding && !f.isMorphed;
            f.supplyOnAdd = f.isMorphed ? 0 : f.supplyRequired * f.numProduced;
            f.fromLarva = race == Races::Zerg && r._builderUnitType == BWAPI::UnitTypes::Zerg_Larva;
            f.moreToTest = r._unitType == BWAPI::UnitTypes::Zerg_Larva || f.isRefinery || f.isSupplyProvider ||
                           f.isTech() || f.requiresAddon || f.isAddon || (f.isMorphed && f.whatBuildsIsBuilding);
            // Prerequisites with ids 3 and 5, one of each, give the mask 8 + 32 = 40. A count
            // other than 1, such as the two High Templar of an Archon, cannot be expressed by a
            // bit and clears prerequisitesByMask; a repeated id clears uniquePrerequisites. An
            // empty list leaves mask 0 and both flags true.
            f.prerequisiteIds = 0;
            f.prerequisitesByMask = true;
            f.uniquePrerequisites = true;
            for (const ActionCount& p : r._prerequisites)
            {
                const std::uint64_t bit = std::uint64_t(1) << p.type.ID();
                if (f.prerequisiteIds & bit) f.uniquePrerequisites = false;
                f.prerequisiteIds |= bit;
                if (p.count != 1) f.prerequisitesByMask = false;
            }
        }
    }
}

// Needs the complete lists from createRecords, since a builder may sit anywhere in its list. No
// list grows here, so marking the builder's record while looping over the same list is valid.
void ActionTypeData::linkBuilders()
{
    for (auto& list : recordLists)
    {
        for (ActionTypeData& record : list)
        {
            record._builderID = LookupUnitActionID(record._builderUnitType);
            record._whatBuildsIsBuilding =
                record._builderUnitType != BWAPI::UnitTypes::Zerg_Larva && record._builderUnitType.isBuilding();
            records(Races::GetRaceID(record._builderUnitType.getRace()))[record._builderID]._buildsSomething = true;
        }
    }
    refreshFigures();
}

void ActionTypeData::collectDirectPrerequisites()
{
    if (_kind == UnitKind)
    {
        using namespace BWAPI::UnitTypes;
        // Most Protoss buildings need a Pylon's power field; the Nexus, Pylon and Assimilator do
        // not.
        if (_race == Races::Protoss && _isBuilding && !_isResourceDepot &&
            !isOneOf(_unitType, {Protoss_Pylon, Protoss_Assimilator}))
            _prerequisites.push_back({ActionType(Protoss_Pylon), 1});
        // Larvae are left out as a prerequisite, though _builderID still names the larva for units
        // made from one.
        for (const auto& [type, count] : _unitType.requiredUnits())
            if (type != Zerg_Larva) _prerequisites.push_back({ActionType(type), std::uint16_t(count)});
        if (_unitType.requiredTech() != BWAPI::TechTypes::None)
            _prerequisites.push_back({ActionType(_unitType.requiredTech()), 1});
    }
    else if (_builderUnitType != BWAPI::UnitTypes::None)
    {
        _prerequisites.push_back({ActionType(_builderUnitType), 1});
        // A research that also needs a further building (Lurker Aspect a Lair, Adrenal Glands a
        // Hive) would otherwise be planned without it and could never start in the game.
        const BWAPI::UnitType alsoRequired =
            _kind == TechKind ? _techType.requiredUnit() : _upgradeType.whatsRequired(1);
        if (alsoRequired != BWAPI::UnitTypes::None) _prerequisites.push_back({ActionType(alsoRequired), 1});
    }
}

// An addon among the prerequisites that attaches to this action's own builder is the addon the
// builder must carry (a Siege Tank's Machine Shop on its Factory).
void ActionTypeData::linkRequiredAddon()
{
    // The builder comparison separates two cases: a Siege Tank and the Machine Shop are both built
    // by the Factory, so the tank needs the addon attached; a tech researched in the Machine Shop
    // has the shop itself as builder, so it does not match. If several match, the last one wins.
    for (const ActionCount& p : _prerequisites)
    {
        const ActionTypeData& pre = records(p.type.getRace())[p.type.ID()];
        if (pre._isAddon && pre._builderID == _builderID)
        {
            _requiresAddon = true;
            _addonID = pre._id;
        }
    }
}

// Walks the prerequisites depth first, with the result also serving as the visited set. Since a
// type is added before its own needs are followed, loops end: Probe and Nexus need each other, so
// a Probe's list can contain the Probe itself. Counts are flattened to 1.
void ActionTypeData::collectRecursivePrerequisites(PrerequisiteSet& into) const
{
    PrerequisiteSet pending = _prerequisites;
    // The refinery is added only to this local copy, so it appears in the recursive list but not
    // in the direct one.
    if (_gasPrice > 0) pending.push_back({refineryOfRace(_race), 1});
    for (const ActionCount& p : pending)
    {
        if (into.contains(p.type)) continue;
        into.push_back({p.type, 1});
        records(p.type.getRace())[p.type.ID()].collectRecursivePrerequisites(into);
    }
}

// Each pass must finish for all records before the next begins: the recursive walk reads other
// records' direct lists, and a record visited too early would contribute nothing. Lists are
// appended to, so a second run needs createRecords and linkBuilders first.
void ActionTypeData::linkPrerequisites()
{
    for (auto& list : recordLists)
        for (ActionTypeData& record : list) record.collectDirectPrerequisites();
    for (auto& list : recordLists)
        for (ActionTypeData& record : list) record.linkRequiredAddon();
    for (auto& list : recordLists)
        for (ActionTypeData& record : list) record.collectRecursivePrerequisites(record._recursivePrerequisites);
    refreshFigures();
}

// Scans the race's list linearly. The kind is checked too, because tech and upgrade records hold
// the None unit type. A type that got no record, such as an egg, ends in the failed check.
ActionID ActionTypeData::LookupUnitActionID(BWAPI::UnitType type)
{
    const RaceID raceID = Races::GetRaceID(type.getRace());
    ZARN_ASSERT(raceID < Races::NUM_RACES, "Race ID invalid: %d %s", int(raceID), type.getName().c_str());
    for (const ActionTypeData& record : recordLists[raceID])
        if (record._kind == UnitKind && record._unitType == type) return record._id;
    ZARN_ASSERT(false, "Could not find UnitType: %d %s", type.getID(), type.getName().c_str());
}

// Works as LookupUnitActionID does, matching tech records only.
ActionID ActionTypeData::LookupTechActionID(BWAPI::TechType type)
{
    const RaceID raceID = Races::GetRaceID(type.getRace());
    ZARN_ASSERT(raceID < Races::NUM_RACES, "Race ID invalid: %d %s", int(raceID), type.getName().c_str());
    for (const ActionTypeData& record : recordLists[raceID])
        if (record._kind == TechKind && record._techType == type) return record._id;
    ZARN_ASSERT(false, "Could not find TechType: %d %s", type.getID(), type.getName().c_str());
}

// Finds the one record for the upgrade, whatever its level, since createRecords makes a single
// record from the first level's price and time.
ActionID ActionTypeData::LookupUpgradeActionID(BWAPI::UpgradeType type)
{
    const RaceID raceID = Races::GetRaceID(type.getRace());
    ZARN_ASSERT(raceID < Races::NUM_RACES, "Race ID invalid: %d %s", int(raceID), type.getName().c_str());
    for (const ActionTypeData& record : recordLists[raceID])
        if (record._kind == UpgradeKind && record._upgradeType == type) return record._id;
    ZARN_ASSERT(false, "Could not find UpgradeType: %d %s", type.getID(), type.getName().c_str());
}
}
