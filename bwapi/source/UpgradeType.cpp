/*
 * Answers questions about an UpgradeType from its row in upgradeTypeTable. Costs and time grow
 * linearly with the level, while the required building is looked up per level.
 */
#include <BWAPI/UnitType.h>
#include <BWAPI/UpgradeType.h>
#include "TypeNames.h"
#include "TypeRecords.h"

namespace BWAPI
{
BWAPI_DEFINE_TYPE_NAMES(UpgradeType, UpgradeTypes, allUpgradeTypes, BWAPI_UPGRADE_TYPE_LIST)

namespace
{
// id must lie between 0 and UpgradeType::Count - 1, as nothing checks it.
const detail::UpgradeTypeRecord& row(int id) { return detail::upgradeTypeTable[id]; }
// Levels below 1 read as the first level.
int levelsDone(int level) { return level > 1 ? level - 1 : 0; }
}

Race UpgradeType::getRace() const { return row(_id).race; }
int UpgradeType::mineralPrice(int level) const
{
    // With a base price of 100 and a factor of 50, level 1 costs 100 and level 3 costs 100 + 2 *
    // 50 = 200. Levels above maxRepeats are not rejected.
    return row(_id).mineralPrice + levelsDone(level) * row(_id).mineralPriceFactor;
}
int UpgradeType::gasPrice(int level) const { return row(_id).gasPrice + levelsDone(level) * row(_id).gasPriceFactor; }
int UpgradeType::upgradeTime(int level) const
{
    return row(_id).upgradeTime + levelsDone(level) * row(_id).upgradeTimeFactor;
}
int UpgradeType::mineralPriceFactor() const { return row(_id).mineralPriceFactor; }
int UpgradeType::gasPriceFactor() const { return row(_id).gasPriceFactor; }
int UpgradeType::upgradeTimeFactor() const { return row(_id).upgradeTimeFactor; }
int UpgradeType::maxRepeats() const { return row(_id).maxRepeats; }
UnitType UpgradeType::whatUpgrades() const { return row(_id).whatUpgrades; }
UnitType UpgradeType::whatsRequired(int level) const
{
    // Clamps the level to the three array slots: 0 and 1 give index 0, 2 gives 1, and 3 or more
    // give 2.
    const int index = level < 1 ? 0 : (level > 3 ? 2 : level - 1);
    return row(_id).whatsRequired[index];
}
}
