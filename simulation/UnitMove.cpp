/*
 * Maps an action kind to a string literal, which callers may keep but must not free or change.
 */
#include "UnitMove.h"

namespace Clashmere
{
const char* actionKindName(int kind)
{
    switch (kind)
    {
    case ActionKinds::ATTACK: return "ATTACK";
    case ActionKinds::RELOAD: return "RELOAD";
    case ActionKinds::MOVE: return "MOVE";
    case ActionKinds::PASS: return "PASS";
    case ActionKinds::HEAL: return "HEAL";
    default: return "NONE";
    }
}
}
