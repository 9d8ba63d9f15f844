#pragma once
// A named group of our combat units acting under one order (SquadDirective). Every frame the squad
// drops members that are gone, notes which members have an enemy near, sorts the members into its
// eight micro managers by kind and hands the fighting managers its order:
//
//   None, Idle  the managers take the order and command nothing;
//   Attack      the managers fight around the order position and around each unit;
//   Defend      the managers fight around the order position;
//   Hold        the same, while the squad waits for its transport;
//   Load        the members walk to the order position and the transports pick them up, nothing else;
//   Drop        the transports' own update first, then as Defend;
//   Survey      before frame 24 the first member walks to the order position; then nothing.
//
// Members carried in a transport stay members (the host reports them at their transport's
// position), so a drop squad keeps its passengers; they are given to no manager while aboard, nor
// while on their way aboard (a transport's or bunker's boarding would be undone by a new command).
// Workers may be members (the worker manager commands them); they are given to no manager either.
// A unit only ever moves to a squad of strictly higher priority (SquadData).
//
// Before its managers fight, a squad under an Attack order decides whether to fight or regroup
// (needsToRegroup): a few cheap rules first, then, when a known enemy that can hit a member is
// close, a simulation of the local fight (CombatSim). A switch to regrouping is taken at once; a
// switch back to fighting only once RegroupHoldFrames have passed since the last switch, and the
// cheap rules that see no fight (no member reachable, no enemy in reach) are held the same way.
//
// Destroying a squad object leaves its members' jobs alone: squads are never removed during a
// game, so only copies and the game's end destroy them, when no other manager may be reached.
#include "MicroDetectors.h"
#include "MicroHighTemplar.h"
#include "MicroLurkers.h"
#include "MicroMedics.h"
#include "MicroMelee.h"
#include "MicroRanged.h"
#include "MicroTanks.h"
#include "MicroTransports.h"
#include "SquadDirective.h"

#include <BWAPI.h>

#include <map>
#include <string>

class Squad
{
public:
    // Named "Default", priority 0, the default order, no members.
    Squad();
    Squad(const std::string& name, const SquadDirective& order, unsigned int priority);

    // The per-frame step; run by SquadData::update.
    void update();

    void addUnit(BWAPI::Unit unit) { _units.insert(unit); }
    void removeUnit(BWAPI::Unit unit) { _units.erase(unit); }
    bool containsUnit(BWAPI::Unit unit) const { return _units.contains(unit); }
    bool isEmpty() const { return _units.empty(); }
    const BWAPI::Unitset& getUnits() const { return _units; }
    const std::string& getName() const { return _name; }
    unsigned int getPriority() const { return _priority; }
    const SquadDirective& getSquadOrder() const { return _order; }
    // Replaces the whole order.
    void setSquadOrder(const SquadDirective& order) { _order = order; }

    // Worker members get the worker job Idle (back to the worker manager); then no members are left.
    void clear();

    // Some member is a flyer or lifted / on the ground; some member can hit air / ground targets
    // (Bunkers and Carriers both, Reavers ground). Recomputed at the start of each update.
    bool hasAir() const { return _hasAir; }
    bool hasGround() const { return _hasGround; }
    bool canAttackAir() const { return _canAttackAir; }
    bool canAttackGround() const { return _canAttackGround; }

    // The average position of the members; (0, 0) for an empty squad.
    BWAPI::Position calcCenter() const;
    // The member (not a detector, not carried) nearest the order position by ground; the first in
    // set order of equal ones. Null when none is reachable, and null, with a report, when the
    // order position is not a valid position.
    BWAPI::Unit unitClosestToOrder() const;
    // An enemy unit within 400 pixels of the unit. A null unit is reported and answers false.
    bool unitNearEnemy(BWAPI::Unit unit) const;

    // The attack-or-regroup decision of this frame (true = regroup); sets the status text.
    bool needsToRegroup();
    // Where a regrouping squad gathers: the member nearest the order that is not near an enemy,
    // else the centre of the region of our natural (when we own it) or of our main base.
    BWAPI::Position calcRegroupPosition() const;
    // The text of the last decision, for example "Attack" or "Retreat".
    const std::string& getRegroupStatus() const { return _regroupStatus; }

    // Frames a regroup decision holds before the squad may fight again.
    static constexpr int RegroupHoldFrames = 100;

    // The managers, as this frame's update sorted the members into them.
    const MicroMelee& meleeManager() const { return _meleeManager; }
    const MicroRanged& rangedManager() const { return _rangedManager; }
    const MicroDetectors& detectorManager() const { return _detectorManager; }
    const MicroHighTemplar& highTemplarManager() const { return _highTemplarManager; }
    const MicroLurkers& lurkerManager() const { return _lurkerManager; }
    const MicroMedics& medicManager() const { return _medicManager; }
    const MicroTanks& tankManager() const { return _tankManager; }
    const MicroTransports& transportManager() const { return _transportManager; }

private:
    void updateUnits();
    void updateNearEnemy();
    void distributeUnits();
    void loadTransport();
    void stimIfNeeded();
    // The maxed-out and dark templar rules: the squad fights whatever the local odds.
    bool goAllIn();
    // Some known enemy that can hit a member is within its reach of that member.
    bool enemyInReach() const;
    // The hysteresis: the decision the squad takes when this frame's answer is `retreat`.
    bool holdDecision(bool retreat);
    // This frame's order to the melee, ranged, lurker and tank managers, or their regroup.
    void executeFightingManagers();
    void regroupFightingManagers();
    // Every eighth frame: the medics gather at the member closest to the order and the detectors
    // follow it.
    void updateSupportManagers();

    std::string _name;
    BWAPI::Unitset _units;
    bool _hasAir = false;
    bool _hasGround = false;
    bool _canAttackAir = false;
    bool _canAttackGround = false;
    unsigned int _priority = 0;
    SquadDirective _order;
    MicroMelee _meleeManager;
    MicroRanged _rangedManager;
    MicroDetectors _detectorManager;
    MicroHighTemplar _highTemplarManager;
    MicroLurkers _lurkerManager;
    MicroMedics _medicManager;
    MicroTanks _tankManager;
    MicroTransports _transportManager;
    // For each existing member not carried in a transport: an enemy within 400 pixels this frame.
    std::map<BWAPI::Unit, bool> _nearEnemy;
    std::string _regroupStatus;
    bool _attackAtMax = false;           // latched at 390 supply, dropped below 320
    int _lastRetreatSwitch = 0;          // frame of the last change of decision
    bool _lastRetreatSwitchVal = false;  // the decision taken then (true = regroup)
};
