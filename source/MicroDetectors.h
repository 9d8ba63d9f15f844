#pragma once
// The squad's mobile detectors. They escort the member the squad names (the one closest to the
// order, set every eighth frame) by moving to it, revealing what is cloaked or burrowed near the
// front; they never attack.
#include "MicroManager.h"

class MicroDetectors : public MicroManager
{
public:
    // The member to follow; may be null.
    void setUnitClosestToEnemy(BWAPI::Unit unit) { _unitClosestToEnemy = unit; }
protected:
    void controlUnits(const BWAPI::Unitset& targets) override;

private:
    BWAPI::Unit _unitClosestToEnemy = nullptr;
};
