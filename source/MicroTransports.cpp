#include "MicroTransports.h"

void MicroTransports::controlUnits(const BWAPI::Unitset&)
{
    // Transports are handled by update() alone.
}

void MicroTransports::update()
{
    // The drop flight is to come; the transports are left to the host for now.
}
