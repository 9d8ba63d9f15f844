#pragma once
// The bot's memory of the game: every unit of ours and of the enemy that it has seen, with its
// state when last seen, and the map situation built on it and on the terrain analysis: the main
// base of each side, our natural expansion, who owns each base location (from the resource depots
// seen there), the regions each side occupies, whether the enemy has shown certain technologies,
// and which remembered units threaten a point.
//
// Built on first use, after the terrain analysis; never reset. Base locations are walked in the
// analysis's order, and a base location matches a build tile that lies within 4 tiles of its own
// tile in x and in y (the first match is taken). A base keeps the depot nearer its own site while
// that one exists, so a second depot beside it (a macro hatchery) neither takes the base nor, when
// it dies, frees it.
#include "BaseInfo.h"
#include "PlayerUnitData.h"
#include "UnitInfo.h"

#include <BWAPI.h>
#include <BWTA.h>

#include <map>
#include <set>
#include <vector>

class InformationManager
{
public:
    static InformationManager& Instance();

    // ---- Unit records ----

    // A unit shown, created or morphed: our or the enemy's units are recorded; a resource depot of
    // any owner updates the base table.
    void recordUnit(BWAPI::Unit unit);
    // A unit seen destroyed: counted as lost for its player (ours or the enemy's); a depot frees
    // its base.
    void onUnitDestroy(BWAPI::Unit unit);
    // Every frame: refreshes the records of the units the host shows and drops stale ones.
    void updateUnitRecords();
    // The player's remembered units; an empty map for a player without records.
    const PlayerUnitData::UnitInfoMap& findUnitRecord(BWAPI::Player player) const;
    // The player's records with their counts and losses (empty for a player without records).
    const PlayerUnitData& getUnitData(BWAPI::Player player) const;
    // The records of our player or of the enemy, made on first use. Other players have none.
    PlayerUnitData& unitData(BWAPI::Player player) { return _unitData[player]; }

    // ---- Base knowledge ----

    // Every frame, after the unit records: occupied regions and the enemy main.
    void updateBaseKnowledge();

    // Our main; null, with a report, while it is unknown.
    BWTA::BaseLocation* getOwnMainBase();
    // The enemy's main; null while unknown.
    BWTA::BaseLocation* getEnemyMainBase();
    // Our natural; null when no base location qualified.
    BWTA::BaseLocation* getNaturalBase() const { return _natural; }
    const std::set<BWTA::Region*>& getOccupiedRegions(BWAPI::Player player) { return _occupiedRegions[player]; }
    // The ownership record of the base location, made (no depot, neutral owner) on first access.
    BaseInfo& getBaseInfo(BWTA::BaseLocation* base);

    // Counts over every base location of the analysis; one never met counts as neutral.
    int countBases(BWAPI::Player player);
    int countFreeGroundBases();
    int countOwnMineralPatches();
    int countOwnGeysers();
    int countOwnRefineries();

    int sumAirVersusGroundSupply(BWAPI::Player player) const;
    // Adds to `threats` the player's remembered units that may strike at `position` (see the
    // definition for the reaches).
    void collectThreatsNear(BWAPI::Player player, BWAPI::Position position, std::vector<UnitInfo>& threats) const;
    bool regionHasEnemyBuilding(const BWTA::Region* region) const;

    // Latched: once true, true for the rest of the game.
    bool ownCombatUnitsExist();
    bool enemyShowsAirTech();
    bool enemyShowsCloakTech();
    bool enemyShowsMobileCloak();
    bool enemyShowsAntiAirFlyers();

    // Scourge to answer the enemy's remembered flyers: per flyer, its hit points and shields in
    // units of 110, rounded up.
    int scourgeWanted() const;

    void releaseBase(int tileX, int tileY);

    // ---- Drawings ----
    void drawUnitHealthBars() const;
    void drawEnemyUnitInfo() const;
    void drawTerrainInfo() const;
    void drawBaseInfo();

private:
    InformationManager();

    void initializeMainBases();
    void chooseNaturalBase();
    void noteDepot(BWAPI::Unit depot);
    void noteDepotLost(BWAPI::Unit depot);
    void clearBase(BWTA::BaseLocation* base);
    void chooseNewMainBase();
    void forgetVanishedDepots();
    void setEnemyMain(BWTA::BaseLocation* base);
    BWTA::BaseLocation* findBase(BWAPI::TilePosition tile) const;
    bool isOursOrEnemy(BWAPI::Player player) const { return player == _self || player == _enemy; }
    // Whether a remembered enemy unit passes the test; used by the latches.
    template <class Test>
    bool anyEnemyRecord(Test test) const;

    BWAPI::Player _self;
    BWAPI::Player _enemy;
    bool _ownCombatUnitsSeen = false;
    bool _enemyAirTech = false;
    bool _enemyCloakTech = false;
    bool _enemyMobileCloak = false;
    bool _enemyAntiAirFlyers = false;
    std::map<BWAPI::Player, PlayerUnitData> _unitData;
    std::map<BWAPI::Player, BWTA::BaseLocation*> _mainBaseLocations;
    BWTA::BaseLocation* _natural = nullptr;
    std::map<BWAPI::Player, std::set<BWTA::Region*>> _occupiedRegions;
    std::map<BWTA::BaseLocation*, BaseInfo> _bases;
};
