#pragma once
// The squad's medics. Every eighth frame each wounded organic unit of ours that nobody heals yet
// gets the nearest free medic that has the energy to heal and stands within reach (HealReach);
// a medic never takes itself, and one already healing is left to finish. The free medics
// attack-move to the squad's rally point, where the host has them heal on the way.
#include "MicroManager.h"

class MicroMedics : public MicroManager
{
public:
    // How far a medic goes to heal: farther ones stay with their squad.
    static constexpr int HealReach = 400;

    // Every eighth frame, from the squad, with the squad's rally point for free medics.
    void update(BWAPI::Position center);

protected:
    void controlUnits(const BWAPI::Unitset& targets) override;
};
