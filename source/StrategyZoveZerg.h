#pragma once
// The Zerg production planner, used instead of the build-order search. Every frame patchQueue
// repairs the production queue: items that cannot or need not be made are dropped from the top,
// crises (lost drones or hatcheries, nobody mining) are answered, three reviews run on fixed frames
// of a 32-frame cycle (economy on 0, ground threat on 16, the enemy's static defence on 24) and
// overlords are added ahead of need. Whenever the queue has run dry, planAhead writes a fresh plan:
// drones, the pool, expansions and extractors first, then upgrades and tech buildings toward a tech
// target chosen from what we know of the enemy, and last one unit per larva that the minerals
// allow, shared between drones, the mineral unit and the gas unit in the proportion of the economy
// ratio. Every rule reads one snapshot of our state, refreshed at most once per frame. Supply is in
// the host's half units. One instance for the whole run, built on first use; never reset.
//
// Where the rules leave a choice or would go wrong:
// - a useless Hatchery at the top of the queue cancels only the hatchery tasks that have not
//   started; a hatchery already growing is kept;
// - cancelForMinerals credits what each cancel gives back (an egg's price is that of what it is
//   becoming), keeps its own count of the hatcheries and the used supply as it cancels, and reads
//   the free supply from the tally alone; an overlord egg is kept while supply is tight (it never
//   falls through to the other eggs), and every cancel is the Cancel_Morph command;
// - planOverlords counts the next unit's supply twice for a type made two per egg, as the tally
//   does;
// - the in-book drone debt turns a zergling into a drone only when the zergling is the top item
//   itself (a command on top is never taken off in its place);
// - with neither drones nor hatcheries the queue is restarted only while it does not already hold
//   a drone and a hatchery, so the crisis does not clear the queue and cancel eggs every frame;
// - a gas unit priced at no gas is not limited by our gas;
// - a fresh plan is never empty: when no step adds anything (no larva or no minerals to spare), it
//   holds the unit for the next larva, so that the queue does not stand empty until one hatches;
// - the ground-threat review defends the natural only when its depot is ours, else the main;
// - in the unit step of a fresh plan the gas-turn test reads the larvae, minerals and gas units
//   left after the current pick is counted (a drone picked on a gas turn leaves the gas units for
//   the larvae that remain);
// - "go to step 3" of the economy review's gas rules is the review's step 3 (the in-book drone
//   debt), not the third gas rule; the vulture rule of the ground-threat review is the alternative
//   to "the enemy's army outweighs our defence"; the queue's items of a type are counted with
//   BuildOrderQueue::countUnit;
// - the race revealed by a random enemy is stored after the plan's preference and mix are chosen,
//   so it first counts for the next plan;
// - the status panel shows the ground/air preference of the last assessment, and "EMERGENCY" 13
//   pixels below the last line drawn;
// - an upgrade's maximum level is the host's getMaxUpgradeLevel.
#include "BuildOrder.h"
#include "BuildOrderQueue.h"

#include <BWAPI.h>

enum class ZergTechTarget
{
    None = 0,
    Hydras = 1,
    Mutas = 2,
    Ultras = 3,
};

class StrategyZoveZerg
{
public:
    static StrategyZoveZerg& Instance();

    // The two entry points, reached through the strategy manager.
    void patchQueue(BuildOrderQueue& queue);
    const BuildOrder& planAhead();

    // ---- The snapshot and its parts ----
    void refreshState();
    void tallySupply();
    bool topItemUseless(const BuildOrderQueue& queue) const;
    void planOverlords(BuildOrderQueue& queue);
    void cancelForMinerals(int amount);
    int countEggsOf(BWAPI::UnitType type) const;
    bool buildingPlanned(BWAPI::UnitType type) const;
    void drawStatus() const;

    // ---- Crises and reviews ----
    bool handleCrisis(BuildOrderQueue& queue);
    void reviewEconomy(BuildOrderQueue& queue);
    void reviewGroundThreat(BuildOrderQueue& queue);
    void reviewStaticDefense();

    // ---- Opponent assessment ----
    void assessOpponent();
    void resetEconomyRatio();
    bool droneDue() const;
    bool groundVsProtoss() const;
    bool groundVsTerran() const;
    bool groundVsZerg() const;
    void pickTechTarget(bool groundPreferred);
    void pickUnitMix(bool groundPreferred);
    static const char* techTargetName(ZergTechTarget target);

    void planItem(const MacroAct& act);
    // How many gas units a fresh plan may make from the gas: one more than the gas pays for (the
    // gas mined meanwhile), and for a unit that costs no gas one per larva.
    static int gasUnitsFor(int gas, int gasPrice, int larvae);

    // ---- What the rules chose ----
    BWAPI::Race enemyRace() const { return _enemyRace; }
    BWAPI::UnitType mineralUnit() const { return _mineralUnit; }
    BWAPI::UnitType gasUnit() const { return _gasUnit; }
    ZergTechTarget techTarget() const { return _techTarget; }
    void setTechTarget(ZergTechTarget target) { _techTarget = target; }
    double economyRatio() const { return _economyRatio; }
    int dronesPlanned() const { return _dronesPlanned; }
    int unitsPlanned() const { return _unitsPlanned; }
    int staticDefenseScore() const { return _staticDefenseScore; }
    bool groundPreferred() const { return _groundPreferred; }
    bool emergency() const { return _emergency; }
    int emergencyFrame() const { return _emergencyFrame; }

    // The supply tally, in half units.
    struct Supply
    {
        int existing = 0;
        int pending = 0;
        int used = 0;
    };
    const Supply& supply() const { return _supply; }

    // The snapshot; see refreshState for each value.
    struct Snapshot
    {
        int lastRefreshFrame = -1;
        int minerals = 0, gas = 0;
        int lairs = 0, hives = 0, hatcheries = 0, completedHatcheries = 0;
        int spores = 0, extractors = 0, freeGeysers = 0;
        int drones = 0, mineralDrones = 0, gasDrones = 0;
        int larvae = 0, zerglings = 0, hydras = 0, mutas = 0;
        int evolutionChambers = 0;
        bool hasPool = false, hasDen = false, hasQueensNest = false, hasUltraCavern = false;
        bool hasHive = false, hasLair = false, hasHydraSpeed = false, hasSpire = false;
        bool hasUltraUpgrades = false, hasLairTech = false;
        bool outOfBook = false;
        int bases = 0, freeBases = 0, mineralPatches = 0;
        int droneTarget = 0;
    };
    const Snapshot& snapshot() const { return _state; }

    static constexpr int SupplyCap = 400;
    static constexpr int EmergencyFrames = 480;

private:
    StrategyZoveZerg();

    // Clears the queue, leaves the opening book and turns the army aggressive.
    void restartQueue(BuildOrderQueue& queue);
    void returnScout();
    // Cancels the building tasks of the type (None: of every type) whose structure has not started.
    void cancelPendingTasks(BWAPI::UnitType type) const;
    // Whether the type is counted (an all count above 0) or planned.
    bool countedOrPlanned(BWAPI::UnitType type) const;
    bool upgradeUseless(BWAPI::UpgradeType upgrade) const;
    bool unitUseless(BWAPI::UnitType type) const;
    void reviewGas(BuildOrderQueue& queue, bool& stop);
    void reviewAntiAir(BuildOrderQueue& queue);
    void planEconomy(int& larvaeLeft, int& mineralsLeft);
    void planTech();
    void planUnits(int larvaeLeft, int mineralsLeft);

    BWAPI::Player _self;
    BWAPI::Player _enemy;
    BWAPI::Race _enemyRace;
    BWAPI::UnitType _mineralUnit = BWAPI::UnitTypes::Zerg_Drone;
    BWAPI::UnitType _gasUnit = BWAPI::UnitTypes::None;
    ZergTechTarget _techTarget = ZergTechTarget::None;
    double _economyRatio = 0.2;
    int _dronesPlanned = 0;
    int _unitsPlanned = 0;
    int _staticDefenseScore = 0;
    bool _groundPreferred = false;
    BuildOrder _plan{BWAPI::Races::Zerg};
    bool _emergency = false;
    int _emergencyFrame = -1;

    Supply _supply;
    Snapshot _state;
};
