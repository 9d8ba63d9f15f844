#include "MicroTanks.h"

void MicroTanks::controlUnits(const BWAPI::Unitset&)
{
    // Siege and target rules to come; the tanks are left to the host for now.
}

