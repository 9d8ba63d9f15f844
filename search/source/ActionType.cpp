#include "ActionType.h"
#include "ActionTypeData.h"
#include "Assert.h"
#include <algorithm>
#include <map>

namespace ZARN
{
namespace
{
std::vector<ActionType> allActionTypes[Races::NUM_RACES];
std::map<std::string, ActionType> actionTypesByName;
ActionType workers[Races::NUM_RACES];
ActionType refineries[Races::NUM_RACES];
ActionType supplyProviders[Races::NUM_RACES];
ActionType resourceDepots[Races::NUM_RACES];

std::string underscored(std::string name)
{
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

ActionType specialOf(const ActionType (&table)[Races::NUM_RACES], RaceID race)
{
    ZARN_ASSERT(race < Races::NUM_RACES, "Race ID invalid: %d", int(race));
    return table[race];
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

const ActionTypeData& ActionType::data() const { return ActionTypes::GetActionTypeData(_race, _id); }

BWAPI::UnitType ActionType::getUnitType() const { return data()._unitType; }
BWAPI::UpgradeType ActionType::getUpgradeType() const { return data()._upgradeType; }
BWAPI::TechType ActionType::getTechType() const { return data()._techType; }
const std::string& ActionType::getName() const { return data()._name; }
int ActionType::mineralPrice() const { return data()._mineralPrice; }
int ActionType::gasPrice() const { return data()._gasPrice; }
int ActionType::supplyRequired() const { return data()._supplyRequired; }
int ActionType::supplyProvided() const { return data()._supplyProvided; }
int ActionType::buildTime() const { return data()._buildTime; }
std::uint16_t ActionType::numberProduced() const { return data()._numProduced; }
const PrerequisiteSet& ActionType::getPrerequisites() const { return data()._prerequisites; }
const PrerequisiteSet& ActionType::getRecursivePrerequisites() const { return data()._recursivePrerequisites; }
bool ActionType::isUnit() const { return data()._kind == ActionTypeData::UnitKind; }
bool ActionType::isUpgrade() const { return data()._kind == ActionTypeData::UpgradeKind; }
bool ActionType::isTech() const { return data()._kind == ActionTypeData::TechKind; }
bool ActionType::isBuilding() const { return data()._isBuilding; }
bool ActionType::isWorker() const { return data()._isWorker; }
bool ActionType::isRefinery() const { return data()._isRefinery; }
bool ActionType::isResourceDepot() const { return data()._isResourceDepot; }
bool ActionType::isSupplyProvider() const { return data()._isSupplyProvider; }
bool ActionType::isAddon() const { return data()._isAddon; }
bool ActionType::requiresAddon() const { return data()._requiresAddon; }
bool ActionType::isMorphed() const { return data()._isMorphed; }
bool ActionType::whatBuildsIsBuilding() const { return data()._whatBuildsIsBuilding; }
bool ActionType::buildsSomething() const { return data()._buildsSomething; }
ActionType ActionType::whatBuilds() const { return ActionTypes::GetActionType(_race, data()._builderID); }
ActionType ActionType::requiredAddonType() const { return ActionTypes::GetActionType(_race, data()._addonID); }

bool ActionType::canBuild(ActionType action) const
{
    static const ActionType hatchery = ActionTypes::FromName("Zerg_Hatchery");
    static const ActionType lair = ActionTypes::FromName("Zerg_Lair");
    static const ActionType hive = ActionTypes::FromName("Zerg_Hive");
    static const ActionType spire = ActionTypes::FromName("Zerg_Spire");
    static const ActionType greaterSpire = ActionTypes::FromName("Zerg_Greater_Spire");

    if (action.getRace() != _race) return false;
    const ActionType builder = action.whatBuilds();
    if (builder == *this) return true;
    if (action.getRace() != Races::Zerg || action.isMorphed()) return false;
    if (builder == hatchery) return *this == lair || *this == hive;
    if (builder == lair) return *this == hive;
    if (builder == spire) return *this == greaterSpire;
    return false;
}

namespace ActionTypes
{
void buildTables()
{
    actionTypesByName.clear();
    for (RaceID race = 0; race < Races::NUM_RACES; ++race)
    {
        allActionTypes[race].clear();
        for (const ActionTypeData& record : ActionTypeData::GetRecords(race))
        {
            const ActionType type(race, record.getID());
            allActionTypes[race].push_back(type);
            actionTypesByName[record.getName()] = type;
            actionTypesByName[underscored(record.getName())] = type;
        }
    }

    const char* names[4][Races::NUM_RACES] = {
        {"Protoss_Probe", "Terran_SCV", "Zerg_Drone"},
        {"Protoss_Assimilator", "Terran_Refinery", "Zerg_Extractor"},
        {"Protoss_Pylon", "Terran_Supply_Depot", "Zerg_Overlord"},
        {"Protoss_Nexus", "Terran_Command_Center", "Zerg_Hatchery"},
    };
    for (RaceID race = 0; race < Races::NUM_RACES; ++race)
    {
        workers[race] = FromName(names[0][race]);
        refineries[race] = FromName(names[1][race]);
        supplyProviders[race] = FromName(names[2][race]);
        resourceDepots[race] = FromName(names[3][race]);
    }
}

const std::vector<ActionType>& GetAllActionTypes(RaceID race)
{
    ZARN_ASSERT(race < Races::NUM_RACES, "Race / Action does not exist");
    return allActionTypes[race];
}

ActionType GetActionType(RaceID race, ActionID id)
{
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
    ZARN_ASSERT(TypeExists(name), "ActionType name not found: %s", name.c_str());
    return actionTypesByName.at(name);
}

namespace
{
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

ActionType WorkerOf(RaceID race) { return specialOf(workers, race); }
ActionType RefineryOf(RaceID race) { return specialOf(refineries, race); }
ActionType SupplyProviderOf(RaceID race) { return specialOf(supplyProviders, race); }
ActionType ResourceDepotOf(RaceID race) { return specialOf(resourceDepots, race); }
}
}
