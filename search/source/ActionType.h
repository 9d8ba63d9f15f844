#pragma once
// An action: anything a player can make (a unit or building, a tech, an upgrade), named by its
// race and its id in that race's list of records. It is two bytes; every other property is read
// from the action's ActionTypeData record, which is reached by direct indexing.
//
// The tables behind it are built once at game start (ActionTypeData::createRecords, linkBuilders,
// linkPrerequisites, then ActionTypes::buildTables) and only read afterwards.
#include "Array.h"
#include "Races.h"
#include <BWAPI/TechType.h>
#include <BWAPI/UnitType.h>
#include <BWAPI/UpgradeType.h>
#include <cstdint>
#include <string>
#include <vector>

namespace ZARN
{
using ActionID = std::uint8_t;
class ActionTypeData;
struct ActionCount;
using PrerequisiteSet = Vec<ActionCount, 100>;

class ActionType
{
public:
    // The fill value of every array of actions, and "nothing" in every action field.
    constexpr ActionType() = default;
    constexpr ActionType(RaceID race, ActionID id) : _id(id), _race(race) {}
    explicit ActionType(BWAPI::UnitType type);
    explicit ActionType(BWAPI::UpgradeType type);
    explicit ActionType(BWAPI::TechType type);

    ActionID ID() const { return _id; }
    RaceID getRace() const { return _race; }
    bool operator==(const ActionType&) const = default;

    BWAPI::UnitType getUnitType() const;
    BWAPI::UpgradeType getUpgradeType() const;
    BWAPI::TechType getTechType() const;
    const std::string& getName() const;

    int mineralPrice() const;     // minerals x 1000
    int gasPrice() const;         // gas x 1000
    int supplyRequired() const;   // half units, per unit
    int supplyProvided() const;   // half units
    int buildTime() const;        // frames
    std::uint16_t numberProduced() const;   // 2 for the Zerg units that hatch in pairs

    const PrerequisiteSet& getPrerequisites() const;
    // Every action that must exist, directly or through other prerequisites, with the race's
    // refinery for anything that costs gas; each once, with count 1, in depth-first pre-order.
    const PrerequisiteSet& getRecursivePrerequisites() const;

    bool isUnit() const;
    bool isUpgrade() const;
    bool isTech() const;
    bool isBuilding() const;
    bool isWorker() const;
    bool isRefinery() const;
    bool isResourceDepot() const;
    bool isSupplyProvider() const;
    bool isAddon() const;
    bool requiresAddon() const;
    // Turns an existing unit or building of the builder's type into this one.
    bool isMorphed() const;
    bool whatBuildsIsBuilding() const;
    // Some action names this one as its builder (false for a Photon Cannon or a refinery).
    bool buildsSomething() const;

    ActionType whatBuilds() const;
    ActionType requiredAddonType() const;

    // Asked of a building's action: whether that building can make the action. A Lair or Hive
    // makes what a Hatchery makes and a Greater Spire what a Spire makes, but a morph needs its
    // exact source type.
    bool canBuild(ActionType action) const;

private:
    const ActionTypeData& data() const;

    ActionID _id = 0;
    RaceID _race = Races::None;
};

struct ActionCount
{
    ActionType type;
    std::uint16_t count = 0;
};

inline bool vecKeyMatches(ActionType element, ActionType key) { return element == key; }
inline bool vecKeyMatches(const ActionCount& element, ActionType key) { return element.type == key; }
template <>
struct VecRemoveBySwap<ActionCount> : std::true_type
{
};

using ActionSet = Vec<ActionType, 100>;

namespace ActionTypes
{
inline constexpr ActionType None{Races::None, 0};

// Fills the per-race lists, the name map and the four special types from the records. Running it
// again replaces what an earlier run built.
void buildTables();

// Every action of the race in id order (race checked).
const std::vector<ActionType>& GetAllActionTypes(RaceID race);
// The action with this id in the race's list (race and id checked).
ActionType GetActionType(RaceID race, ActionID id);
// The record of an action (race and id checked).
const ActionTypeData& GetActionTypeData(RaceID race, ActionID id);

// Name lookup by the record's name ("Protoss_Probe"), or that name with its blanks written as "_".
bool TypeExists(const std::string& name);
ActionType FromName(const std::string& name);

bool UnitTypeExists(BWAPI::UnitType type);
bool UpgradeTypeExists(BWAPI::UpgradeType type);
bool TechTypeExists(BWAPI::TechType type);

ActionType WorkerOf(RaceID race);
ActionType RefineryOf(RaceID race);
ActionType SupplyProviderOf(RaceID race);
ActionType ResourceDepotOf(RaceID race);
}
}
