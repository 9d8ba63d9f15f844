#pragma once
// The squad's melee units: every member whose ground weapon reaches 32 pixels or less (types
// without any weapon included) and that is not handled by another manager. Each unit attacks the
// best-scoring ground target near the squad's order, walks to the order position when there is
// none, and runs home when it is nearly dead and can still get away.
#include "MicroManager.h"

class MicroMelee : public MicroManager
{
public:
    // Never for Terran units or Broodlings; never while the shields or the hit points are above
    // RetreatMeleeUnitShields / RetreatMeleeUnitHP; never while a target whose ground weapon
    // reaches 64 pixels or more has the unit within that reach.
    bool meleeUnitShouldRetreat(BWAPI::Unit unit, const BWAPI::Unitset& targets) const;

    // The target with the highest score; the first of equal scores wins. Null for no targets.
    BWAPI::Unit getTarget(BWAPI::Unit unit, const BWAPI::Unitset& targets) const;
    // 64 x priority, minus the distance to the unit and half the distance to the order position,
    // with bonuses for standing, braking, sieged and damaged targets and maluses for fast ones and
    // those under a storm.
    int getTargetScore(BWAPI::Unit unit, BWAPI::Unit target) const;
    int getAttackPriority(BWAPI::Unit unit, BWAPI::Unit target) const;

protected:
    void controlUnits(const BWAPI::Unitset& targets) override;
};
