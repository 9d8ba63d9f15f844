/*
 * One list macro supplies both the enumerators and the named constants of the error type, so an
 * entry is written once and the two sets stay in step. The enumerators are declared ahead of the
 * class, which takes two of them as template arguments, and the constants come after it because
 * they are values of that class.
 */
#pragma once
// Why the host refused the last command or can-check: Game::getLastError answers it, None after a
// command or check that passed.
#include <BWAPI/Type.h>

namespace BWAPI
{
// None and Unknown must stay in this list, since the class below names both enumerators.
#define BWAPI_ERROR_LIST(X)                                                                          \
    X(Unit_Does_Not_Exist) X(Unit_Not_Visible) X(Unit_Not_Owned) X(Unit_Busy) X(Incompatible_UnitType) \
    X(Incompatible_TechType) X(Incompatible_State) X(Already_Researched) X(Fully_Upgraded)           \
    X(Currently_Researching) X(Currently_Upgrading) X(Insufficient_Minerals) X(Insufficient_Gas)      \
    X(Insufficient_Supply) X(Insufficient_Energy) X(Insufficient_Tech) X(Insufficient_Ammo)           \
    X(Insufficient_Space) X(Invalid_Tile_Position) X(Unbuildable_Location) X(Unreachable_Location)    \
    X(Out_Of_Range) X(Unable_To_Hit) X(Access_Denied) X(File_Not_Found) X(Invalid_Parameter) X(None)  \
    X(Unknown)

namespace Errors
{
BWAPI_DECLARE_TYPE_LIST(BWAPI_ERROR_LIST)
}

class Error : public Type<Error, Errors::Enum::None, Errors::Enum::Unknown>
{
public:
    using Type::Type;
    const std::string& getName() const;
    const std::string& toString() const { return getName(); }
};

namespace Errors
{
using TypeClass = Error;
BWAPI_DECLARE_TYPE_CONSTANTS(BWAPI_ERROR_LIST)
const std::set<Error>& allErrors();
Error fromName(std::string_view name);
}
}
