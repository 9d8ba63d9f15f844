/*
 * Finds actions by race and id, by name or by BWAPI type, and reports the ones that do not exist.
 * buildTables copies the records into per-race lists and a name map, then uses those names to find
 * each race's special actions and the Zerg morphs. It also completes the figure tables with the
 * supply under way, so the records and figures must be in place before it runs, and the list and
 * name lookups are of use only after it.
 */
#include "ActionType.h"
#include "ActionTypeData.h"
#include "Assert.h"
#include <algorithm>
#include <map>

namespace ZARN
{
namespace
{
// A list is indexed by action id, which requires GetRecords to deliver each race's records in id
// order without gaps.
std::vector<ActionType> allActionTypes[Races::NUM_RACES];
std::map<std::string, ActionType> actionTypesByName;

std::string underscored(std::string name)
{
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

}

ActionType::ActionType(BWAPI::UnitType type)
    : _id(ActionTypeData::LookupUnitActionID(type)), _race(Races::GetRaceID(type.getRace()))
{
}

ActionType::ActionType(BWAPI::UpgradeType type)
    : _id(ActionTypeData::LookupUpgradeActionID(type)), _race(Races::GetRaceID(type.getRace()))
{
}

ActionType::ActionType(BWAPI::TechType type)
    : _id(ActionTypeData::LookupTechActionID(type)), _race(Races::GetRaceID(type.getRace()))
{
}

ActionType::FigureTable ActionType::figureTables[Races::NUM_RACES];
// Static storage starts these at 0, so figures() rejects every action until the set-up has entered
// the sizes.
std::uint32_t ActionType::figureTableSizes[Races::NUM_RACES];

void ActionType::failInvalid() const
{
    // The record lookup reports what is wrong with the race or the id.
    ActionTypes::GetActionTypeData(_race, _id);
    // Reached when the record exists but the figure table does not cover its id. The function is
    // declared noreturn, so it must not run past this point.
    ZARN_ASSERT(false, "Action ID invalid: %d %d", int(_race), int(_id));
}

// Holds one way only: a Hive passes for a Hatchery or a Lair, but not the reverse. A type does not
// stand in for itself here, since canBuild has accepted the exact builder before it asks.
bool ActionType::standsInForZergBuilder(ActionType builder) const
{
    const ActionTypes::ZergMorphs& z = ActionTypes::zergMorphs;
    if (builder == z.hatchery) return *this == z.lair || *this == z.hive;
    if (builder == z.lair) return *this == z.hive;
    if (builder == z.spire) return *this == z.greaterSpire;
    return false;
}

namespace ActionTypes
{
void buildTables()
{
    // Clearing comes first because a second run would otherwise append to the lists, and their
    // sizes would no longer agree with the ids.
    actionTypesByName.clear();
    for (RaceID race = 0; race < Races::NUM_RACES; ++race)
    {
        allActionTypes[race].clear();
        for (const ActionTypeData& record : ActionTypeData::GetRecords(race))
        {
            const ActionType type(race, record.getID());
            allActionTypes[race].push_back(type);
            actionTypesByName[record.getName()] = type;
            // Both spellings lead to the same action; for a name without blanks this writes the
            // same key again.
            actionTypesByName[underscored(record.getName())] = type;
        }
    }

    // The columns are indexed by RaceID, so their order must match its values; the rows are
    // worker, refinery, supply provider and depot.
    const char* names[4][Races::NUM_RACES] = {
        {"Protoss_Probe", "Terran_SCV", "Zerg_Drone"},
        {"Protoss_Assimilator", "Terran_Refinery", "Zerg_Extractor"},
        {"Protoss_Pylon", "Terran_Supply_Depot", "Zerg_Overlord"},
        {"Protoss_Nexus", "Terran_Command_Center", "Zerg_Hatchery"},
    };
    for (RaceID race = 0; race < Races::NUM_RACES; ++race)
    {
        const ActionType provider = FromName(names[2][race]);
        const ActionType depot = FromName(names[3][race]);
        // The values follow the order of the fields in Specials.
        specials[race] = {FromName(names[0][race]), FromName(names[1][race]), provider, depot,
                          provider.supplyProvided(), depot.supplyProvided(),
                          race == Races::Zerg ? FromName("Zerg_Larva") : None};
        ActionType::FigureTable& table = ActionType::figureTables[race];
        // All entries are reset before two are set, so that anything but the provider and the
        // depot adds no supply while under way, even if the tables held other values before.
        for (std::uint32_t id = 0; id < ActionType::figureTableSizes[race]; ++id) table.figures[id].supplyUnderWay = 0;
        table.figures[provider.ID()].supplyUnderWay = provider.supplyProvided();
        table.figures[depot.ID()].supplyUnderWay = depot.supplyProvided();
    }
    // The list leaves out standInIds, so the assignment puts it back to 0 before the loop collects
    // the bits anew.
    zergMorphs = {FromName("Zerg_Hatchery"), FromName("Zerg_Lair"), FromName("Zerg_Hive"), FromName("Zerg_Spire"),
                  FromName("Zerg_Greater_Spire")};
    for (ActionType standIn : {zergMorphs.lair, zergMorphs.hive, zergMorphs.greaterSpire})
        zergMorphs.standInIds |= std::uint64_t(1) << standIn.ID();
}

const std::vector<ActionType>& GetAllActionTypes(RaceID race)
{
    ZARN_ASSERT(race < Races::NUM_RACES, "Race / Action does not exist");
    return allActionTypes[race];
}

ActionType GetActionType(RaceID race, ActionID id)
{
    // The bound is the size of the race's own list, so an id that is valid for one race can fail
    // for another.
    ZARN_ASSERT(race < Races::NUM_RACES && id < ActionTypes::GetAllActionTypes(race).size(),
                "Race / Action does not exist");
    return allActionTypes[race][id];
}

const ActionTypeData& GetActionTypeData(RaceID raceID, ActionID id)
{
    ZARN_ASSERT(raceID < Races::NUM_RACES, "Race ID invalid: %d %d", int(raceID), int(id));
    const auto& records = ActionTypeData::GetRecords(raceID);
    // An id past the list would read outside the records.
    ZARN_ASSERT(id < records.size(), "Action ID invalid: %d %d", int(raceID), int(id));
    return records[id];
}

bool TypeExists(const std::string& name) { return actionTypesByName.contains(name); }

ActionType FromName(const std::string& name)
{
    // An unknown name fails here with the name in the message, ahead of the plain exception that
    // at() would throw.
    ZARN_ASSERT(TypeExists(name), "ActionType name not found: %s", name.c_str());
    return actionTypesByName.at(name);
}

namespace
{
// Linear search over a race's actions. A race outside the tables gives false instead of a failed
// assertion, so the functions below can be asked about types of any race.
template <class Matches>
bool anyRecord(RaceID race, Matches matches)
{
    if (race >= Races::NUM_RACES) return false;
    for (ActionID id = 0; id < GetAllActionTypes(race).size(); ++id)
        if (matches(GetActionType(race, id))) return true;
    return false;
}
}

bool UnitTypeExists(BWAPI::UnitType type)
{
    // The kind is tested before the type, so an upgrade or tech cannot match through the unit type
    // field that every set of figures has.
    return anyRecord(Races::GetRaceID(type.getRace()),
                     [type](ActionType a) { return a.isUnit() && a.getUnitType() == type; });
}

bool UpgradeTypeExists(BWAPI::UpgradeType type)
{
    return anyRecord(Races::GetRaceID(type.getRace()),
                     [type](ActionType a) { return a.isUpgrade() && a.getUpgradeType() == type; });
}

bool TechTypeExists(BWAPI::TechType type)
{
    return anyRecord(Races::GetRaceID(type.getRace()),
                     [type](ActionType a) { return a.isTech() && a.getTechType() == type; });
}

void failInvalidRace(RaceID race)
{
    // The check itself sits inline in specialsOf, so its condition is passed here as text.
    reportAssertionFailure("race < Races::NUM_RACES", __FILE__, __LINE__, "Race ID invalid: %d", int(race));
}
}
}
