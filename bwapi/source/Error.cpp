/*
 * Expands the Error list into its name definitions through the shared macro.
 */
#include <BWAPI/Error.h>
#include "TypeNames.h"

namespace BWAPI
{
BWAPI_DEFINE_TYPE_NAMES(Error, Errors, allErrors, BWAPI_ERROR_LIST)
}
