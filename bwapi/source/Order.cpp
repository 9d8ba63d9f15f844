/*
 * Expands the Order list into its name definitions through the shared macro.
 */
#include <BWAPI/Order.h>
#include "TypeNames.h"

namespace BWAPI
{
BWAPI_DEFINE_TYPE_NAMES(Order, Orders, allOrders, BWAPI_ORDER_LIST)
}
