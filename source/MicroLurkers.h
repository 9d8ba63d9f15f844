#pragma once
// The squad's lurkers. A lurker burrows when its target is within its range and attacks once
// burrowed; with its target out of range it unburrows and waits (it is not walked toward the
// target: it goes on only when the squad finds nothing to shoot, or the target comes). With
// nothing to shoot and the order position more than 100 pixels away it unburrows and attack-moves
// there. A lurker burrowing or unburrowing gets no command, which would break that off.
#include "MicroManager.h"

class MicroLurkers : public MicroManager
{
protected:
    void controlUnits(const BWAPI::Unitset& targets) override;

private:
    // The best target the lurker can hit: among those within range if any, else among all; the
    // highest priority, then the nearest, then the first. Each candidate's priority is written
    // on the map at its position.
    BWAPI::Unit getTarget(BWAPI::Unit lurker, const BWAPI::Unitset& targets) const;
    int getAttackPriority(BWAPI::Unit lurker, BWAPI::Unit target) const;
};
