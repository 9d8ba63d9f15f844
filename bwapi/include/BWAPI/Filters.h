#pragma once
// Unit filters for the host's unit queries: predicates on a unit, composed with &&, || and !, and
// comparable unit properties (GetType == UnitTypes::Terran_Marine).
#include <BWAPI/UnitType.h>
#include <functional>
#include <utility>

namespace BWAPI
{
class UnitInterface;
using Unit = UnitInterface*;

class UnitFilter
{
public:
    UnitFilter() = default;   // the empty filter accepts every unit
    template <class F>
    requires std::is_invocable_r_v<bool, F, Unit>
    UnitFilter(F f) : _test(std::move(f))
    {
    }

    bool operator()(Unit u) const { return !_test || _test(u); }
    bool isValid() const { return bool(_test); }

    friend UnitFilter operator&&(const UnitFilter& a, const UnitFilter& b)
    {
        return UnitFilter([a, b](Unit u) { return a(u) && b(u); });
    }
    friend UnitFilter operator||(const UnitFilter& a, const UnitFilter& b)
    {
        return UnitFilter([a, b](Unit u) { return a(u) || b(u); });
    }
    friend UnitFilter operator!(const UnitFilter& a)
    {
        return UnitFilter([a](Unit u) { return !a(u); });
    }

private:
    std::function<bool(Unit)> _test;
};

// A property of a unit that a filter can compare with a value.
template <class Value>
class CompareFilter
{
public:
    explicit CompareFilter(Value (*get)(Unit)) : _get(get) {}
    Value operator()(Unit u) const { return _get(u); }

    UnitFilter operator==(Value v) const { return [get = _get, v](Unit u) { return get(u) == v; }; }
    UnitFilter operator!=(Value v) const { return [get = _get, v](Unit u) { return get(u) != v; }; }

private:
    Value (*_get)(Unit);
};

namespace Filter
{
extern const UnitFilter IsEnemy;   // owned by an enemy of our player
extern const UnitFilter IsOwned;   // owned by our player
extern const CompareFilter<UnitType> GetType;
}
}
