#pragma once
// An upgrade: researched in levels, each level costing the base price plus the factor times the
// levels already done.
#include <BWAPI/Race.h>
#include <BWAPI/Type.h>
#include <BWAPI/UpgradeTypeList.h>

namespace BWAPI
{
class UnitType;

namespace UpgradeTypes
{
BWAPI_DECLARE_TYPE_LIST(BWAPI_UPGRADE_TYPE_LIST)
}

class UpgradeType : public Type<UpgradeType, UpgradeTypes::Enum::None, UpgradeTypes::Enum::Unknown>
{
public:
    using Type::Type;
    const std::string& getName() const;
    const std::string& toString() const { return getName(); }

    Race getRace() const;
    // Price and time of the given level (1 for the first).
    int mineralPrice(int level = 1) const;
    int gasPrice(int level = 1) const;
    int upgradeTime(int level = 1) const;   // frames
    int mineralPriceFactor() const;
    int gasPriceFactor() const;
    int upgradeTimeFactor() const;
    int maxRepeats() const;                 // the highest level
    UnitType whatUpgrades() const;          // None for the unused ids
    UnitType whatsRequired(int level = 1) const;   // a further building that level needs
};

namespace UpgradeTypes
{
using TypeClass = UpgradeType;
BWAPI_DECLARE_TYPE_CONSTANTS(BWAPI_UPGRADE_TYPE_LIST)
const std::set<UpgradeType>& allUpgradeTypes();
UpgradeType fromName(std::string_view name);
}
}
