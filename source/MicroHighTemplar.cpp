#include "MicroHighTemplar.h"

void MicroHighTemplar::controlUnits(const BWAPI::Unitset&)
{
    // High templar are handled by update() alone.
}

void MicroHighTemplar::update()
{
    // The archon merging is to come; the templar are left to the host for now.
}
