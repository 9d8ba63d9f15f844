#include "MicroMedics.h"

void MicroMedics::controlUnits(const BWAPI::Unitset&)
{
    // Medics are handled by update() alone.
}

void MicroMedics::update(BWAPI::Position)
{
    // Healing is to come; the medics are left to the host for now.
}
