#pragma once
// A build order of the search library: actions of one race, issued first to last, with the number
// of actions of each id kept beside the list (ids of a race stay below 128). A plain value.
#include "ActionType.h"
#include "GameState.h"
#include <array>
#include <cstddef>
#include <vector>

namespace ZARN
{
class BuildOrder
{
public:
    BuildOrder();

    // Appends the action (number times); an action of another race than the last one is a failed
    // check. A number of 0 or less adds nothing.
    void add(ActionType type);
    void add(ActionType type, int number);
    // Removes the last action; an empty build order is a failed check.
    void removeLast();
    // Removes every action, keeping the list's memory.
    void clear();
    // Room for this many actions.
    void reserve(std::size_t actions) { _buildOrder.reserve(actions); }

    // How many actions of this type the build order holds; 0 when it is empty, and a failed check
    // for a type of another race than its actions.
    int getTypeCount(ActionType type) const;
    std::size_t size() const { return _buildOrder.size(); }
    bool empty() const { return _buildOrder.empty(); }
    // Index checked.
    ActionType operator[](std::size_t i) const;

    // Reorders the actions so that each one's recursive prerequisites among them come before it.
    void orderPrerequisitesFirst();
    // Issues the actions in order on the state; false at the first one the state refuses, with
    // the state keeping what was issued before it.
    bool applyTo(GameState& state) const;
    // The frame at which everything is finished once the build order has been issued from the
    // state: the latest finish under way (0 when nothing is). The state is not changed; a build
    // order it refuses is a failed check.
    int completionFrame(const GameState& state) const;

    // The action ids, each followed by a blank, on the standard output.
    void print() const;

private:
    std::vector<ActionType> _buildOrder;
    std::array<int, 128> _typeCounts{};   // in place: a build order is made often and copied rarely
};
}
