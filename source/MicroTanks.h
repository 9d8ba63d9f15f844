#pragma once
// The squad's siege tanks. A tank sieges when its target is within siege range (less 32 pixels),
// unless it stands at a chokepoint or the target is a harmless building or a Spider Mine; it
// unsieges when the target is beyond that range or closer than 64 pixels (under the minimum
// range), and when there is nothing to shoot and the order position is more than 100 pixels
// away. Sieged it fires, in tank mode it kites. A tank in the middle of a mode switch (or whose
// switch the host has taken but not yet begun) gets no command, which would break the switch off.
#include "MicroManager.h"

class MicroTanks : public MicroManager
{
protected:
    void controlUnits(const BWAPI::Unitset& targets) override;

private:
    // The best target: among those within siege range if any, else among all; the highest
    // priority, then the nearest, then the first.
    BWAPI::Unit getTarget(BWAPI::Unit tank, const BWAPI::Unitset& targets) const;
    int getAttackPriority(BWAPI::Unit tank, BWAPI::Unit target) const;
};
