#pragma once
// The top of the per-frame work. Each frame it sorts our units into the sets the managers use,
// picks a worker scout once when scouting was asked for, applies the surrender rule, runs the
// managers in a fixed order with each step timed, hands the build-order search what is left of a
// 35 ms frame budget, and draws the debug overlays, each behind its own setting. Unit events pass
// through it to the managers that listen to them.
//
// The surrender rule is tested on frames divisible by 120: with fewer than 50 minerals, none of
// our units able to attack and a visible enemy that can hurt ground units, it says "gg" and from
// then on the frame does nothing but leave the game once more than 35 frames have passed. It is
// not gated by any setting. The surrender and the scout pick are never undone.
#include "CombatCommander.h"
#include "ModuleTimers.h"

#include <BWAPI.h>

class FrameCommander
{
public:
    static FrameCommander& Instance();

    // The frame loop; run only while the configuration is good.
    void update();

    void onUnitShow(BWAPI::Unit unit);
    void onUnitHide(BWAPI::Unit unit);   // also for renegade and completed units
    void onUnitMorph(BWAPI::Unit unit);
    void onUnitDestroy(BWAPI::Unit unit);

    // Scout requests of the macro commands: "go scout" wants a scout at once; "go scout if needed"
    // and "go scout location" want one while the enemy main is unknown.
    void setScoutNow(bool wanted) { _scoutNow = wanted; }
    void setScoutIfNeeded(bool wanted) { _scoutIfNeeded = wanted; }

    // This frame's usable own units and the units handed to the combat commander.
    const BWAPI::Unitset& getValidUnits() const { return _validUnits; }
    const BWAPI::Unitset& getCombatUnits() const { return _combatUnits; }
    // The frame loop's step timers; the squads time their fight simulations in them.
    ModuleTimers& timers() { return _timers; }
    bool isScoutAssigned() const { return _scoutAssigned; }
    // The frame of the surrender notice; 0 when there was none.
    int getSurrenderFrame() const { return _surrenderFrame; }

private:
    FrameCommander();

    void collectValidUnits();
    void pickScout();
    // The first usable worker, not already taken, that carries nothing; null when there is none.
    BWAPI::Unit chooseScoutWorker() const;
    void collectCombatUnits();
    bool shouldSurrender() const;
    // Moves the unit out of the scout or the combat set into `target`.
    void assignUnit(BWAPI::Unit unit, BWAPI::Unitset& target);

    void drawDebugInterface();
    void drawGameInformation() const;
    void drawUnitOrders() const;
    void drawMouseCursor() const;

    CombatCommander& _combatCommander;
    ModuleTimers _timers;
    BWAPI::Unitset _validUnits;
    BWAPI::Unitset _combatUnits;
    BWAPI::Unitset _scoutUnits;
    int _surrenderFrame = 0;
    bool _scoutAssigned = false;
    bool _scoutNow = false;
    bool _scoutIfNeeded = false;
};
