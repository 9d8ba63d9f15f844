#pragma once
// An order: what the game shows a unit doing (moving, mining, sieging, ...).
#include <BWAPI/OrderList.h>
#include <BWAPI/Type.h>

namespace BWAPI
{
namespace Orders
{
BWAPI_DECLARE_TYPE_LIST(BWAPI_ORDER_LIST)
}

class Order : public Type<Order, Orders::Enum::None, Orders::Enum::Unknown>
{
public:
    using Type::Type;
    const std::string& getName() const;
    const std::string& toString() const { return getName(); }
};

namespace Orders
{
using TypeClass = Order;
BWAPI_DECLARE_TYPE_CONSTANTS(BWAPI_ORDER_LIST)
const std::set<Order>& allOrders();
Order fromName(std::string_view name);
}
}
