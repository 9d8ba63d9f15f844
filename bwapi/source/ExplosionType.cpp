/*
 * Expands the ExplosionType list into its name definitions through the shared macro.
 */
#include <BWAPI/ExplosionType.h>
#include "TypeNames.h"

namespace BWAPI
{
BWAPI_DEFINE_TYPE_NAMES(ExplosionType, ExplosionTypes, allExplosionTypes, BWAPI_EXPLOSION_TYPE_LIST)
}
