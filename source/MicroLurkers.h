#pragma once
// The squad's lurkers. They are sorted here by the squad; their burrow and target rules are not
// built yet, so the manager commands nothing.
#include "MicroManager.h"

class MicroLurkers : public MicroManager
{
protected:
    void controlUnits(const BWAPI::Unitset& targets) override;
};
