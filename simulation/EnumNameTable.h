#pragma once
// The printable names of one of the simulator's enumerations: a name per value id and the way
// back from name to id. The tables start empty and are filled by initTables.
#include <map>
#include <string>
#include <vector>

namespace Clashmere
{
class EnumNameTable
{
public:
    // Names the enumeration and makes room for `count` value names; earlier contents are dropped.
    void reset(const std::string& enumName, int count);
    // Stores the value's name at `id` and maps the name back to it; an id outside the table is a
    // fatal error.
    void set(int id, const std::string& name);

    const std::string& enumName() const { return _enumName; }
    int size() const { return int(_names.size()); }
    // The name of value `id`; fatal when the id is outside the table.
    const std::string& name(int id) const;
    // The id of the value called `name`, or -1 when there is none.
    int id(const std::string& name) const;

private:
    [[noreturn]] void unknownId(int id) const;

    std::string _enumName;
    std::vector<std::string> _names;
    std::map<std::string, int> _ids;
};

// One table per enumeration of Enumerations.h.
namespace EnumNames
{
extern EnumNameTable players;
extern EnumNameTable searchMethod;
extern EnumNameTable playerModels;
extern EnumNameTable evaluationMethods;
extern EnumNameTable searchNodeType;
extern EnumNameTable moveOrderMethod;
extern EnumNameTable playerToMove;
}
}
