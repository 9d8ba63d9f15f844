#pragma once
// The squad's siege tanks. They are sorted here by the squad; their siege and target rules are
// not built yet, so the manager commands nothing.
#include "MicroManager.h"

class MicroTanks : public MicroManager
{
protected:
    void controlUnits(const BWAPI::Unitset& targets) override;
};
