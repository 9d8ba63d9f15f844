#pragma once
// The squad's high templar, merged into archons: every frame the closest pair of idle templar is
// told to merge (one merge a frame). A templar whose merge order was not taken up within 10
// frames, or whose merge has hung for more than 120, walks to the gather point next to our main
// base and tries again once idle there. The templar cast no spells and take no other orders.
#include "MicroManager.h"

class MicroHighTemplar : public MicroManager
{
public:
    // Every frame, from the squad.
    void update();

protected:
    void controlUnits(const BWAPI::Unitset& targets) override;
};
