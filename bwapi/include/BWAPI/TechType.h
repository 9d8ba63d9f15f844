#pragma once
// A tech: an ability that is researched once (or that a unit has from the start), with its price,
// research time and energy cost.
#include <BWAPI/Race.h>
#include <BWAPI/TechTypeList.h>
#include <BWAPI/Type.h>

namespace BWAPI
{
class Order;
class UnitType;
class WeaponType;

namespace TechTypes
{
BWAPI_DECLARE_TYPE_LIST(BWAPI_TECH_TYPE_LIST)
}

class TechType : public Type<TechType, TechTypes::Enum::None, TechTypes::Enum::Unknown>
{
public:
    using Type::Type;
    const std::string& getName() const;
    const std::string& toString() const { return getName(); }

    Race getRace() const;
    int mineralPrice() const;
    int gasPrice() const;
    int researchTime() const;           // frames; 0 when it needs no research
    int energyCost() const;
    UnitType whatResearches() const;    // None when it needs no research
    UnitType requiredUnit() const;      // a further building the research needs, None otherwise
    WeaponType getWeapon() const;
    bool targetsUnit() const;
    bool targetsPosition() const;
    Order getOrder() const;             // what a unit using it is shown doing
};

namespace TechTypes
{
using TypeClass = TechType;
BWAPI_DECLARE_TYPE_CONSTANTS(BWAPI_TECH_TYPE_LIST)
const std::set<TechType>& allTechTypes();
TechType fromName(std::string_view name);
}
}
