#include "MicroDetectors.h"

void MicroDetectors::controlUnits(const BWAPI::Unitset&)
{
    // The escort movement is to come; the detectors are left to the host for now.
}

