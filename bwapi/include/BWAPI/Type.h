#pragma once
// The common shape of the host's type values (unit, weapon, tech, upgrade, race, order, ...):
// a small id over a static table, cheap to copy, compared and ordered as its id. Ids run densely
// from 0 to Unknown; an id outside that range becomes Unknown. The default value is None.
//
// Each kind of type is declared from one list of its names in id order (an X-macro), from which
// come the enumeration `Xs::Enum`, the constants `Xs::Name` and the name table. Each kind has
// `getName()` (the host's underscore name, "Terran_Marine"), a set of all its types in id order and
// `Xs::fromName`, the exact-name lookup that answers Unknown on a miss.
#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace BWAPI
{
template <class T, int NoneId, int UnknownId>
class Type
{
public:
    using IsHostType = void;
    static constexpr int NoneValue = NoneId;
    static constexpr int UnknownValue = UnknownId;
    static constexpr int Count = UnknownId + 1;

    constexpr Type(int id = NoneId) : _id(id < 0 || id > UnknownId ? UnknownId : id) {}
    constexpr operator int() const { return _id; }
    constexpr int getID() const { return _id; }
    constexpr bool isValid() const { return _id != UnknownId; }

protected:
    int _id;
};

}

#define BWAPI_TYPE_ENUM_ENTRY(name) name,
#define BWAPI_TYPE_CONSTANT(name) inline constexpr TypeClass name{Enum::name};

// Declares, inside the type's plural namespace, the enumeration and the constants of a list.
#define BWAPI_DECLARE_TYPE_LIST(LIST)                   \
    namespace Enum                                      \
    {                                                   \
    enum Enum { LIST(BWAPI_TYPE_ENUM_ENTRY) MAX };      \
    }

#define BWAPI_DECLARE_TYPE_CONSTANTS(LIST) LIST(BWAPI_TYPE_CONSTANT)

template <class T>
requires requires { typename T::IsHostType; }
struct std::hash<T>
{
    std::size_t operator()(const T& t) const noexcept { return std::hash<int>()(t.getID()); }
};
