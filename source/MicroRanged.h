#pragma once
// The squad's ranged units: ground weapons reaching beyond 32 pixels, Scourge, Reavers, Carriers,
// and the air-only fighters (Valkyries, Corsairs, Devourers), whose targets fly. Each unit keeps a
// Reaver or Carrier stocked first; a Carrier short of Interceptors goes home; otherwise the unit
// attacks the best-scoring target near the squad's order (kiting it or hitting and running when
// KiteWithRangedUnits is set), or attack-moves to the order position when there is none.
//
// Only targets the unit can hit are chosen: a Vulture or a Reaver never picks a Shuttle, a Guardian
// or a Scourge never picks what it cannot reach (the host would refuse the attack and the unit
// would stand idle). A low priority, even 0, only ranks a target lowest.
#include "MicroManager.h"

class MicroRanged : public MicroManager
{
public:
    // The targets that are visible, detected, not an egg or larva and not in stasis; flyers and
    // lifted buildings stay in.
    BWAPI::Unitset selectTargets(const BWAPI::Unitset& targets) const;

    // The hittable target with the highest score; the first of equal scores wins. Null when the
    // unit can hit none of them.
    BWAPI::Unit getTarget(BWAPI::Unit unit, const BWAPI::Unitset& targets) const;
    // 160 x priority, minus the distance to the unit and half the distance to the order position;
    // +128 for a target in weapon range, else the movement terms; bonuses for damaged targets.
    int getTargetScore(BWAPI::Unit unit, BWAPI::Unit target) const;
    int getAttackPriority(BWAPI::Unit unit, BWAPI::Unit target) const;

protected:
    void controlUnits(const BWAPI::Unitset& targets) override;
};
