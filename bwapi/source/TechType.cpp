/*
 * Answers questions about a TechType by reading the techTypeTable row at the value's id. Rows hold
 * plain ints, which turn into Race, UnitType, WeaponType or Order on return.
 */
#include <BWAPI/Order.h>
#include <BWAPI/TechType.h>
#include <BWAPI/UnitType.h>
#include <BWAPI/WeaponType.h>
#include "TypeNames.h"
#include "TypeRecords.h"

namespace BWAPI
{
BWAPI_DEFINE_TYPE_NAMES(TechType, TechTypes, allTechTypes, BWAPI_TECH_TYPE_LIST)

namespace
{
// Indexes the table directly, so id has to lie between 0 and TechType::Count - 1. The reference
// points into the static table and can be kept.
const detail::TechTypeRecord& row(int id) { return detail::techTypeTable[id]; }
}

Race TechType::getRace() const { return row(_id).race; }
int TechType::mineralPrice() const { return row(_id).mineralPrice; }
int TechType::gasPrice() const { return row(_id).gasPrice; }
int TechType::researchTime() const { return row(_id).researchTime; }
int TechType::energyCost() const { return row(_id).energyCost; }
UnitType TechType::whatResearches() const { return row(_id).whatResearches; }
UnitType TechType::requiredUnit() const { return row(_id).requiredUnit; }
WeaponType TechType::getWeapon() const { return row(_id).weapon; }
bool TechType::targetsUnit() const { return row(_id).targetsUnit; }
bool TechType::targetsPosition() const { return row(_id).targetsPosition; }
Order TechType::getOrder() const { return row(_id).order; }
}
