#pragma once
// The squad's high templar. The squad runs this manager's own update every frame, whatever its
// order; the archon merging is not built yet, so it commands nothing.
#include "MicroManager.h"

class MicroHighTemplar : public MicroManager
{
public:
    // Every frame, from the squad.
    void update();

protected:
    void controlUnits(const BWAPI::Unitset& targets) override;
};
