#pragma once
// The squad's shuttles and dropships. Under a Drop order the squad runs this manager's own update
// every frame before the rest of its micro; the drop flight is not built yet, so it commands
// nothing.
#include "MicroManager.h"

class MicroTransports : public MicroManager
{
public:
    // Every frame of a Drop order, from the squad.
    void update();

protected:
    void controlUnits(const BWAPI::Unitset& targets) override;
};
