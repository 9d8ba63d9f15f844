/*
 * Defines the names, full set and name lookup for UnitSizeType.
 */
#include <BWAPI/UnitSizeType.h>
#include "TypeNames.h"

namespace BWAPI
{
BWAPI_DEFINE_TYPE_NAMES(UnitSizeType, UnitSizeTypes, allUnitSizeTypes, BWAPI_UNIT_SIZE_TYPE_LIST)
}
