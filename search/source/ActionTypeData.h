#pragma once
// The record of one action, built once at game start from the host's static type data and never
// changed afterwards. Each race has its own list of records, indexed by action id: the unit types
// first (cheapest first), then the techs, then the upgrades. The library's per-id arrays have 64
// slots, so each list must stay below 64 records. Each step of the set-up ends by copying the
// records' figures into ActionType's flat tables, which the property reads use.
#include "ActionType.h"
#include <BWAPI/TechType.h>
#include <BWAPI/UnitType.h>
#include <BWAPI/UpgradeType.h>
#include <string>
#include <vector>

namespace ZARN
{
class ActionTypeData
{
public:
    enum Kind
    {
        UnitKind = 0,
        UpgradeKind = 1,
        TechKind = 2
    };

    // The set-up, in this order. Running it again starts from empty lists.
    static void createRecords();
    static void linkBuilders();
    static void linkPrerequisites();

    // The id of the type's record in its race's list; a type without a record is a failed check.
    static ActionID LookupUnitActionID(BWAPI::UnitType type);
    static ActionID LookupTechActionID(BWAPI::TechType type);
    static ActionID LookupUpgradeActionID(BWAPI::UpgradeType type);

    // The records of one race (race checked).
    static const std::vector<ActionTypeData>& GetRecords(RaceID race);

    ActionID getID() const { return _id; }
    RaceID getRace() const { return _race; }
    const std::string& getName() const { return _name; }

private:
    friend class ActionType;

    ActionTypeData(BWAPI::UnitType type, ActionID id);
    ActionTypeData(BWAPI::UpgradeType type, ActionID id);
    ActionTypeData(BWAPI::TechType type, ActionID id);

    static std::vector<ActionTypeData>& records(RaceID race);
    // Copies every record's figures into ActionType's flat tables.
    static void refreshFigures();
    void collectDirectPrerequisites();
    void linkRequiredAddon();
    void collectRecursivePrerequisites(PrerequisiteSet& into) const;

    ActionID _id = 0;
    RaceID _race = Races::None;
    int _kind = UnitKind;
    BWAPI::UnitType _unitType = BWAPI::UnitTypes::None;
    BWAPI::UpgradeType _upgradeType = BWAPI::UpgradeTypes::None;
    BWAPI::TechType _techType = BWAPI::TechTypes::None;
    int _mineralPrice = 0;
    int _gasPrice = 0;
    int _supplyRequired = 0;
    int _supplyProvided = 0;
    int _buildTime = 0;
    std::uint16_t _numProduced = 1;
    std::string _name;
    PrerequisiteSet _prerequisites;
    PrerequisiteSet _recursivePrerequisites;
    bool _isBuilding = false;
    bool _isWorker = false;
    bool _isRefinery = false;
    bool _isResourceDepot = false;
    bool _isSupplyProvider = false;
    bool _whatBuildsIsBuilding = false;
    bool _isAddon = false;
    bool _requiresAddon = false;
    bool _isMorphed = false;
    bool _buildsSomething = false;   // some record names it as its builder
    ActionID _addonID = 0;
    BWAPI::UnitType _builderUnitType = BWAPI::UnitTypes::None;
    ActionID _builderID = 0;
};
}
