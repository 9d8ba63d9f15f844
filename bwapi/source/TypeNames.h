/*
 * Builds, for one kind of type, the link between ids and names in both directions. The macro gives
 * a source file a NameIndex filled from the kind's list on first use, and the three public
 * functions read from it. An id is simply a name's position in the list, so the list has to run in
 * the order of the enum values.
 */
#pragma once
// The name side of a kind of type: names by id, the set of all types in id order and the lookup by
// exact name. Each kind's source file defines its three name functions with BWAPI_DEFINE_TYPE_NAMES.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace BWAPI::detail
{
template <class T>
class NameIndex
{
public:
    explicit NameIndex(std::initializer_list<const char*> names)
    {
        // Counts list positions: a list of A, B, C yields ids 0, 1 and 2.
        int id = 0;
        for (const char* name : names)
        {
            _names.emplace_back(name);
            // The map stores its own copy of the string, so growth of _names cannot leave it
            // dangling. For a repeated name emplace keeps the first id.
            _byName.emplace(_names.back(), id);
            _all.insert(T(id));
            ++id;
        }
    }
    const std::string& name(int id) const { return _names[std::size_t(id)]; }
    const std::set<T>& all() const { return _all; }
    T find(std::string_view name) const
    {
        // The transparent comparator std::less<> lets a string_view be looked up without building
        // a std::string. The match is case-sensitive.
        const auto it = _byName.find(name);
        return it == _byName.end() ? T(T::UnknownValue) : T(it->second);
    }

private:
    std::vector<std::string> _names;
    std::map<std::string, int, std::less<>> _byName;
    std::set<T> _all;
};
}

// Turns a list entry into a string literal plus comma, so the expanded list forms a braced
// initialiser.
#define BWAPI_TYPE_NAME_ENTRY(name) #name,

// Use it inside namespace BWAPI, once per kind. The unnamed namespace keeps typeNames private to
// the source file, and the local static makes the returned references last until program exit.
#define BWAPI_DEFINE_TYPE_NAMES(TypeClass, Namespace, allFunction, LIST)                           \
    namespace                                                                                       \
    {                                                                                               \
    const BWAPI::detail::NameIndex<TypeClass>& typeNames()                                          \
    {                                                                                               \
        static const BWAPI::detail::NameIndex<TypeClass> index{LIST(BWAPI_TYPE_NAME_ENTRY)};        \
        return index;                                                                               \
    }                                                                                               \
    }                                                                                               \
    const std::string& TypeClass::getName() const { return typeNames().name(_id); }                \
    const std::set<TypeClass>& Namespace::allFunction() { return typeNames().all(); }              \
    TypeClass Namespace::fromName(std::string_view name) { return typeNames().find(name); }
