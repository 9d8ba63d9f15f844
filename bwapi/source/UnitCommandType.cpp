/*
 * Defines the names, full set and name lookup for UnitCommandType.
 */
#include <BWAPI/UnitCommandType.h>
#include "TypeNames.h"

namespace BWAPI
{
BWAPI_DEFINE_TYPE_NAMES(UnitCommandType, UnitCommandTypes, allUnitCommandTypes, BWAPI_UNIT_COMMAND_TYPE_LIST)
}
