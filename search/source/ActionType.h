#pragma once
// An action: anything a player can make (a unit or building, a tech, an upgrade), named by its
// race and its id in that race's list of records. It is two bytes; every other property is read
// inline from a flat per-race table of the records' figures, after a single check of race and id.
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

    BWAPI::UnitType getUnitType() const { return figures().unitType; }
    BWAPI::UpgradeType getUpgradeType() const { return figures().upgradeType; }
    BWAPI::TechType getTechType() const { return figures().techType; }
    const std::string& getName() const { return *figures().name; }

    int mineralPrice() const { return figures().mineralPrice; }       // minerals x 1000
    int gasPrice() const { return figures().gasPrice; }               // gas x 1000
    int supplyRequired() const { return figures().supplyRequired; }   // half units, per unit
    int supplyProvided() const { return figures().supplyProvided; }   // half units
    int buildTime() const { return figures().buildTime; }             // frames
    // Supply taken when the action starts: a pair of Zerglings takes both halves, a morph the
    // difference to its source (never below 0).
    int supplyOnStart() const { return figures().supplyOnStart; }
    // 2 for the Zerg units that hatch in pairs
    std::uint16_t numberProduced() const { return figures().numProduced; }

    const PrerequisiteSet& getPrerequisites() const { return *figures().prerequisites; }
    // Every action that must exist, directly or through other prerequisites, with the race's
    // refinery for anything that costs gas; each once, with count 1, in depth-first pre-order.
    const PrerequisiteSet& getRecursivePrerequisites() const { return *figures().recursivePrerequisites; }

    bool isUnit() const { return figures().kind == UnitKind; }
    bool isUpgrade() const { return figures().kind == UpgradeKind; }
    bool isTech() const { return figures().kind == TechKind; }
    bool isBuilding() const { return figures().isBuilding; }
    bool isWorker() const { return figures().isWorker; }
    bool isRefinery() const { return figures().isRefinery; }
    bool isResourceDepot() const { return figures().isResourceDepot; }
    bool isSupplyProvider() const { return figures().isSupplyProvider; }
    bool isAddon() const { return figures().isAddon; }
    bool requiresAddon() const { return figures().requiresAddon; }
    // Turns an existing unit or building of the builder's type into this one.
    bool isMorphed() const { return figures().isMorphed; }
    bool whatBuildsIsBuilding() const { return figures().whatBuildsIsBuilding; }
    // Some action names this one as its builder (false for a Photon Cannon or a refinery).
    bool buildsSomething() const { return figures().buildsSomething; }

    ActionType whatBuilds() const { return ActionType(_race, figures().builderID); }
    ActionType requiredAddonType() const { return ActionType(_race, figures().addonID); }

    // Asked of a building's action: whether that building can make the action. A Lair or Hive
    // makes what a Hatchery makes and a Greater Spire what a Spire makes, but a morph needs its
    // exact source type.
    bool canBuild(ActionType action) const
    {
        if (action._race != _race) return false;
        const ActionType builder = action.whatBuilds();
        if (builder == *this) return true;
        if (_race != Races::Zerg || action.isMorphed()) return false;
        return standsInForZergBuilder(builder);
    }

    // The figures of one record, copied from it by the set-up so that the search's inner loops
    // read them in place. A record takes 128 bytes and a race's table 64 of them, so that
    // finding one takes two shifts.
    struct alignas(128) Figures
    {
        int mineralPrice = 0;
        int gasPrice = 0;
        int supplyRequired = 0;
        int supplyProvided = 0;
        int buildTime = 0;
        int supplyOnStart = 0;
        std::uint16_t numProduced = 1;
        std::uint8_t kind = 0;
        ActionID builderID = 0;
        ActionID addonID = 0;
        bool isBuilding = false;
        bool isWorker = false;
        bool isRefinery = false;
        bool isResourceDepot = false;
        bool isSupplyProvider = false;
        bool isAddon = false;
        bool requiresAddon = false;
        bool isMorphed = false;
        bool whatBuildsIsBuilding = false;
        bool buildsSomething = false;
        bool builderIsWorker = false;  // whatBuilds().isWorker()
        // What it adds to the supply under way while it is under way: the supply of the race's
        // supply provider or resource depot, 0 for anything else (a Lair or Hive too).
        int supplyUnderWay = 0;
        // A building that a worker makes: neither a morph nor an addon.
        bool takesWorker = false;
        // It takes its worker from the minerals as it starts: a Terran building or a Zerg drone's.
        bool takesMiner = false;
        // The legality test has more to ask of it than prerequisites, supply, workers, resources
        // and a hatchery for a larva: the Zerg larva itself, a refinery, a supply provider, a
        // tech, an addon or what needs one, a morph of a building.
        bool moreToTest = false;
        // What a building must offer to make it: the addon it needs, as the race and id of an
        // action (those of ActionTypes::None for none), and whether a Lair, Hive or Greater Spire
        // may stand in for the builder's type.
        RaceID requiredAddonRace = Races::None;
        ActionID requiredAddonID = 0;
        bool zergStandIns = false;
        bool builderIsBuilding = false;
        // Finishing it as the search does (simulated): the supply it adds (0 for a Lair or Hive,
        // which were a Hatchery), and whether it does more than count (a worker, a refinery, a
        // production building, a Hatchery, a Terran building whose worker comes back).
        int supplyOnFinish = 0;
        bool finishDoesMore = false;
        bool returnsBuilder = false;   // a Terran building that a worker makes, who comes back
        // Added under way: its finish comes BuildingDelay later (a building that is no morph), and
        // the supply it takes then (none for a morph, which takes it as it starts).
        bool finishDelayed = false;
        int supplyOnAdd = 0;
        // One bit per prerequisite id (1 << id); with every count 1, having the prerequisites is
        // having each of those ids.
        std::uint64_t prerequisiteIds = 0;
        bool prerequisitesByMask = false;
        bool uniquePrerequisites = false;   // no id twice among the prerequisites
        bool fromLarva = false;              // a Zerg unit that hatches from a larva
        BWAPI::UnitType unitType = BWAPI::UnitTypes::None;
        BWAPI::UpgradeType upgradeType = BWAPI::UpgradeTypes::None;
        BWAPI::TechType techType = BWAPI::TechTypes::None;
        const std::string* name = nullptr;
        const PrerequisiteSet* prerequisites = nullptr;
        const PrerequisiteSet* recursivePrerequisites = nullptr;

        bool isUnit() const { return kind == UnitKind; }
        bool isTech() const { return kind == TechKind; }
    };
    static constexpr int MaxActionsPerRace = 64;
    struct FigureTable
    {
        Figures figures[MaxActionsPerRace];
    };
    // Refreshed by every step of ActionTypeData's set-up, with the number of records of each race.
    static FigureTable figureTables[Races::NUM_RACES];
    static std::uint32_t figureTableSizes[Races::NUM_RACES];

    // All figures at once, after the one check of race and id: for the search's inner loops, which
    // read several of them.
    const Figures& figures() const
    {
        if (_race >= Races::NUM_RACES || _id >= figureTableSizes[_race]) [[unlikely]]
            failInvalid();
        return figureTables[_race].figures[_id];
    }
    // The same without the check, for an action that names a record for certain: one the tables
    // or a state hold (an entry under way, a building, a builder, a special of the race) or one
    // whose race and id were checked just before.
    const Figures& knownFigures() const { return figureTables[_race].figures[_id]; }

private:
    enum : std::uint8_t
    {
        UnitKind = 0,
        UpgradeKind = 1,
        TechKind = 2
    };

    // Reports the failed check of an action that names no record.
    [[noreturn]] void failInvalid() const;
    // This Zerg building makes what the builder makes: a Lair or Hive for a Hatchery, a Hive for a
    // Lair, a Greater Spire for a Spire.
    bool standsInForZergBuilder(ActionType builder) const;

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

// The race's worker, refinery, supply provider and resource depot, filled by buildTables and read
// inline by the searches (race checked).
struct Specials
{
    ActionType worker;
    ActionType refinery;
    ActionType supplyProvider;
    ActionType resourceDepot;
    int supplyProviderSupply = 0;   // what the provider and the depot provide, half units
    int resourceDepotSupply = 0;
    ActionType larva;               // None but for Zerg
};
inline Specials specials[Races::NUM_RACES];
[[noreturn]] void failInvalidRace(RaceID race);
inline const Specials& specialsOf(RaceID race)
{
    if (race >= Races::NUM_RACES) [[unlikely]]
        failInvalidRace(race);
    return specials[race];
}
// The Zerg buildings that stand in for others, filled by buildTables.
struct ZergMorphs
{
    ActionType hatchery;
    ActionType lair;
    ActionType hive;
    ActionType spire;
    ActionType greaterSpire;
    std::uint64_t standInIds = 0;   // one bit per id (1 << id) of the Lair, Hive and Greater Spire
};
inline ZergMorphs zergMorphs;
inline ActionType WorkerOf(RaceID race) { return specialsOf(race).worker; }
inline ActionType RefineryOf(RaceID race) { return specialsOf(race).refinery; }
inline ActionType SupplyProviderOf(RaceID race) { return specialsOf(race).supplyProvider; }
inline ActionType ResourceDepotOf(RaceID race) { return specialsOf(race).resourceDepot; }
}
}
