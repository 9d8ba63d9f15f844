#include "MicroLurkers.h"

void MicroLurkers::controlUnits(const BWAPI::Unitset&)
{
    // Burrow and target rules to come; the lurkers are left to the host for now.
}

