#pragma once
// The squad's medics. The squad runs this manager's own update every eighth frame with the point
// the free medics gather at; healing is not built yet, so it commands nothing.
#include "MicroManager.h"

class MicroMedics : public MicroManager
{
public:
    // Every eighth frame, from the squad, with the squad's rally point for free medics.
    void update(BWAPI::Position center);

protected:
    void controlUnits(const BWAPI::Unitset& targets) override;
};
