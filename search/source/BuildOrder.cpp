/*
 * Keeps a list of actions of one race together with a count per action id, and issues that list on
 * a game state. The list and the counts change together in add, removeLast and clear, while
 * orderPrerequisitesFirst just permutes the list and so leaves the counts right.
 */
#include "BuildOrder.h"
#include <cstdio>
#include <utility>

namespace ZARN
{
BuildOrder::BuildOrder() = default;

void BuildOrder::add(ActionType type)
{
    // Comparing with the last action is enough: that one was compared with its own predecessor, so
    // the whole list shares one race.
    ZARN_ASSERT((_buildOrder.size() == 0) || (type.getRace() == _buildOrder.back().getRace()),
                "Cannot have a build order with multiple races");
    _buildOrder.push_back(type);
    ++_typeCounts[type.ID()];
}

void BuildOrder::add(ActionType type, int number)
{
    for (int i = 0; i < number; ++i) add(type);
}

void BuildOrder::removeLast()
{
    ZARN_ASSERT(!_buildOrder.empty(), "Cannot remove from an empty build order");
    --_typeCounts[_buildOrder.back().ID()];
    _buildOrder.pop_back();
}

void BuildOrder::clear()
{
    // A count above zero has its action in the list, so resetting the listed ids clears the table
    // without touching all 128 entries.
    for (ActionType action : _buildOrder) _typeCounts[action.ID()] = 0;
    _buildOrder.clear();
}

int BuildOrder::getTypeCount(ActionType type) const
{
    if (_buildOrder.empty()) return 0;
    ZARN_ASSERT(type.getRace() == _buildOrder[0].getRace(), "Trying to get type count of a different race type");
    return _typeCounts[type.ID()];
}

ActionType BuildOrder::operator[](std::size_t i) const
{
    ZARN_ASSERT(i < _buildOrder.size(), "Build order index out of range: %d of %d", int(i), int(_buildOrder.size()));
    return _buildOrder[i];
}

void BuildOrder::orderPrerequisitesFirst()
{
    // One bit per recursive prerequisite (1 << id) of each type in the order: the actions are all
    // of one race.
    std::uint64_t prerequisites[128];
    // Fills the slots of ids in the order and no others; the loops below read just those.
    for (ActionType action : _buildOrder)
    {
        std::uint64_t ids = 0;
        for (const ActionCount& p : action.getRecursivePrerequisites()) ids |= std::uint64_t(1) << p.type.ID();
        prerequisites[action.ID()] = ids;
    }
    // Prerequisites are recursive, so those of an action swapped into place i were also wanted by
    // the one it replaced, and j need not start again. With C needing B and B needing A, the list
    // C B A becomes B C A, A C B and finally A B C.
    for (std::size_t i = 0; i + 1 < _buildOrder.size(); ++i)
        for (std::size_t j = i + 1; j < _buildOrder.size(); ++j)
            if (prerequisites[_buildOrder[i].ID()] & (std::uint64_t(1) << _buildOrder[j].ID()))
                std::swap(_buildOrder[i], _buildOrder[j]);
}

bool BuildOrder::applyTo(GameState& state) const
{
    for (ActionType action : _buildOrder)
    {
        if (!state.isLegal(action)) return false;
        state.issueAction(action);
    }
    return true;
}

int BuildOrder::completionFrame(const GameState& state) const
{
    if (_buildOrder.empty()) return state.getUnitData().getActionsInProgress().lastFinishTime();
    // applyTo changes the state it is given, even when it stops early, hence the copy.
    GameState end = state;
    const bool isLegal = applyTo(end);
    ZARN_ASSERT(isLegal, "Build order was not legal");
    return end.getUnitData().getActionsInProgress().lastFinishTime();
}

void BuildOrder::print() const
{
    for (ActionType action : _buildOrder) std::printf("%d ", int(action.ID()));
}
}
