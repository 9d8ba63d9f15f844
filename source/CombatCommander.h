#pragma once
// The army's organisation. Every frame it takes the frame's combat units and sorts them into named
// squads, each with a priority and an order: Idle (0), the two attack squads MainAttack and Flying
// (2), a base-defence squad per own region with enemies in it (3, made on demand and named after
// the region's centre), ScoutDefense against a lone enemy worker in our main (4), Drop for drop
// openings (5) and, for Zerg against Protoss or Zerg, Survey with one overlord (10). A unit only
// moves to a squad of strictly higher priority. It also pulls workers against rushes, loads and
// unloads bunkers, scans hidden enemies and cancels buildings about to die; the squads carry out
// their orders themselves.
//
// Membership is recomputed on frames with remainder 1 modulo 8, scans on frames with remainder 2
// modulo 4; bunkers, the squads' own update and the cancellation test run every frame.
//
// Where it departs from the plain rules, to keep squads from fighting themselves:
// - a defence squad staffed because its region holds enemies gets an order radius that reaches
//   every one of them, so the same pass does not clear it again for want of enemies within the
//   standard radius (large regions would never be defended and pulled workers would churn);
// - only workers free for other work (mining or idle) are pulled into defence, never the scout, a
//   builder or a gas worker;
// - a marine boards its bunker by its own command, so the squad sees it as already commanded, and
//   one already boarding or aboard is not sent again; a bunker unloads only what it holds, once.
//
// Built on first use (by the frame loop), never reset.
#include "SquadData.h"

#include <BWAPI.h>
#include <BWTA.h>


class CombatCommander
{
public:
    static CombatCommander& Instance();

    void update(const BWAPI::Unitset& combatUnits);
    // True sends the attack squads at the enemy; false holds them at our natural (if ours) or main.
    void setAggression(bool aggressive) { _goAggressive = aggressive; }
    bool isAggressive() const { return _goAggressive; }
    // Where an attack squad (or, for null, any squad) should go.
    BWAPI::Position mainAttackTarget(const Squad* squad);

    SquadData& squadData() { return _squadData; }

private:
    CombatCommander() = default;

    void createStandardSquads();
    void fillIdleSquad();
    void fillAttackSquads();
    void manageDropSquad();
    void manageScoutDefense();
    BWAPI::Unit pickScoutChaser(const BWAPI::Unitset& units, BWAPI::Unit target) const;
    void manageBaseDefense();
    void clearDefenseSquadsWithoutEnemies();
    void staffDefenseSquad(Squad& squad, int airNeeded, int groundNeeded, bool pullWorkers);
    BWAPI::Unit pickDefender(const Squad& squad, BWAPI::Position position, bool air, bool pullWorkers) const;
    int countZerglingsNearMain() const;
    bool enemyBuildingNearMain() const;
    void fillSurveySquad();
    BWAPI::Position surveyTarget();
    void manageBunkers();
    void scanHiddenEnemies();
    void cancelDoomedBuildings();

    SquadData _squadData;
    BWAPI::Unitset _combatUnits;
    bool _initialized = false;
    bool _goAggressive = true;
};
