#pragma once
// One line of a state's history: the action, the frame it started and the resources (x 1000) just
// before it was paid for.
#include "ActionType.h"

namespace ZARN
{
struct PerformedAction
{
    ActionType action;
    int frame = 0;
    int minerals = 0;
    int gas = 0;
};
}
