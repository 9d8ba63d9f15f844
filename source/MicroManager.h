#pragma once
// The common base of a squad's eight micro managers, one per kind of unit. Every frame the squad
// hands each manager the members of its kind (setUnits) and, for the fighting managers, its order
// (execute); the manager gathers the enemy units near the order and near its units and commands
// its units through the Micro helpers, which skip repeated commands. A manager keeps nothing
// between frames but its units and the last order it was given: a manager without units keeps
// its previous order until it has units again.
#include "SquadDirective.h"

#include <BWAPI.h>

#include <functional>

class MicroManager
{
public:
    virtual ~MicroManager() = default;

    void setUnits(const BWAPI::Unitset& units) { _units = units; }
    const BWAPI::Unitset& getUnits() const { return _units; }
    const SquadDirective& getOrder() const { return _order; }

    // Without units nothing happens (the order is not even copied). Otherwise the order is taken
    // and drawn; under Attack, Defend, Hold and Drop orders the manager then commands its units
    // against the enemy units within the order's radius of its position (and, for an Attack, within
    // each unit's sight range of that unit). Other orders command nothing.
    void execute(const SquadDirective& order);

    // Pulls the units back to the regroup position: a unit farther from our main base than that
    // position heads home, one more than 96 pixels from it walks there, the rest fight where they
    // stand; so do broodlings, our ground units next to a sieged enemy tank and every unit inside
    // our main base's region. Distances are by ground for ground units (a unit or position without
    // a ground path compares as -1) and straight for flyers. A sieged tank or burrowed lurker that
    // has to move unsieges or unburrows first.
    void regroup(BWAPI::Position regroupPosition);

    // With DrawUnitTargetInfo: the order's status text at each unit's position.
    void drawOrderText() const;

    // A Reaver not training that may train a Scarab trains one, a Carrier the same with an
    // Interceptor; true when the host took the command, false for anything else.
    static bool buildScarabOrInterceptor(BWAPI::Unit unit);
    // Some chokepoint centre lies less than `distance` pixels from the unit.
    static bool unitNearChokepoint(BWAPI::Unit unit, int distance = 80);

protected:
    // The per-kind routine, given the enemy units gathered by execute.
    virtual void controlUnits(const BWAPI::Unitset& targets) = 0;

    // The target with the highest score (starting from -999999); the first of equal scores wins.
    // Null for no targets.
    template <class Score>
    static BWAPI::Unit bestTarget(const BWAPI::Unitset& targets, Score score)
    {
        BWAPI::Unit best = nullptr;
        int bestScore = -999999;
        for (BWAPI::Unit target : targets)
        {
            const int s = score(target);
            if (s > bestScore)
            {
                best = target;
                bestScore = s;
            }
        }
        return best;
    }
    // The score terms the target choices share. For a moving target: +16 while it brakes, else
    // -fastMalus when it is at least as fast as the unit; for a standing one +48 when it is sieged
    // or switching siege mode, else +24.
    static int movementTerm(BWAPI::Unit unit, BWAPI::Unit target, int fastMalus);
    // +32 for a Protoss target without shields, else +24 for a damaged one.
    static int damageTerm(BWAPI::Unit target);
    // The targets a tank or lurker may fire at: visible and detected, on the ground (no flyer type,
    // not lifted) and not held in stasis.
    static BWAPI::Unitset selectGroundTargets(const BWAPI::Unitset& targets);
    // A tank's or lurker's choice among such targets: those within `range` of the unit (all of
    // them when none is) that its type can hit, the one of the highest priority and, of equal
    // priorities, the nearest; the first of equal ones wins. Null when none is left.
    static BWAPI::Unit highestPriorityNearest(BWAPI::Unit unit, const BWAPI::Unitset& targets, int range,
                                              const std::function<int(BWAPI::Unit)>& priority);
    // Whether a tank or lurker is changing mode: the host shows one of the two switching orders, or
    // has taken one of the two mode commands within its latency. Such a unit takes no command.
    static bool switchingMode(BWAPI::Unit unit, BWAPI::Order into, BWAPI::Order outOf, BWAPI::UnitCommandType on,
                              BWAPI::UnitCommandType off);
    // Our main base's position; Positions::None while it is unknown.
    static BWAPI::Position homePosition();

    BWAPI::Unitset _units;
    SquadDirective _order;
};
