#include "MicroMedics.h"

#include "Micro.h"

using namespace BWAPI;

namespace
{
// Wounded against the type's full hit points: the host's initial hit points may not stand for
// full health of a unit made during the game.
bool wounded(Unit unit) { return unit->getHitPoints() < unit->getType().maxHitPoints(); }

bool healing(Unit medic)
{
    const Unit target = medic->getOrderTarget();
    return medic->getOrder() == Orders::MedicHeal && target && target->exists() && wounded(target);
}
}

void MicroMedics::controlUnits(const Unitset&)
{
    // Medics are handled by update() alone.
}

void MicroMedics::update(Position center)
{
    Unitset free;
    for (Unit medic : _units)
    {
        if (!healing(medic))
        {
            free.insert(medic);
        }
    }

    for (Unit patient : Broodwar->self()->getUnits())
    {
        if (free.empty())
        {
            break;
        }
        if (!patient->getType().isOrganic() || !wounded(patient) || patient->isBeingHealed() ||
            !patient->getPosition().isValid())
        {
            continue;
        }
        Unit nearest = nullptr;
        int nearestDistance = HealReach + 1;
        for (Unit medic : free)
        {
            const int distance = medic->getDistance(patient);
            if (medic != patient && medic->getEnergy() >= TechTypes::Healing.energyCost() &&
                distance < nearestDistance)
            {
                nearest = medic;
                nearestDistance = distance;
            }
        }
        if (nearest && nearest->useTech(TechTypes::Healing, patient))
        {
            free.erase(nearest);
        }
    }

    for (Unit medic : free)
    {
        Micro::attackMove(medic, center);
    }
}
