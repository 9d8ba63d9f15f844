/*
 * Keeps names by id in a vector and ids by name in a map; reset must size a table before set,
 * since an empty one rejects every id.
 */
#include "EnumNameTable.h"

#include "FatalError.h"

namespace Clashmere
{
namespace EnumNames
{
EnumNameTable players;
EnumNameTable searchMethod;
EnumNameTable playerModels;
EnumNameTable evaluationMethods;
EnumNameTable searchNodeType;
EnumNameTable moveOrderMethod;
EnumNameTable playerToMove;
}

void EnumNameTable::reset(const std::string& enumName, int count)
{
    _enumName = enumName;
    _names.assign(std::size_t(count), std::string());
    _ids.clear();
}

void EnumNameTable::set(int id, const std::string& name)
{
    // Checked before the cast below, which would turn -1 into a huge index.
    if (id < 0 || id >= size()) unknownId(id);
    _names[std::size_t(id)] = name;
    // A name set for two ids maps back to the one set last.
    _ids[name] = id;
}

const std::string& EnumNameTable::name(int id) const
{
    if (id < 0 || id >= size()) unknownId(id);
    return _names[std::size_t(id)];
}

int EnumNameTable::id(const std::string& name) const
{
    const auto found = _ids.find(name);
    return found == _ids.end() ? -1 : found->second;
}

void EnumNameTable::unknownId(int id) const
{
    fatalError("Unknown " + _enumName + " ID: " + std::to_string(id));
}
}
