/*
 * Keeps the actions under way in a fixed array sorted by finish frame. add inserts from the back,
 * popNextAction takes from the front by moving _first on, and the queries walk forward, so the
 * first match is the earliest. add and popNextAction also maintain the count per id, the id mask
 * and the supply sum, so an entry must be popped with the same supply figure it was added with.
 */
#include "ActionInProgress.h"
#include <algorithm>
#include <cstring>
#include <iostream>

namespace ZARN
{
void ActionInProgress::copyFrom(const ActionInProgress& other)
{
    // The copy starts at slot 0 whatever the source's offset, which leaves all its free slots at
    // the back for add.
    _first = 0;
    _end = other.size();
    if (_end > 0) std::memcpy(static_cast<void*>(_entries), other._entries + other._first, _end * sizeof(Entry));
    _numProgress = other._numProgress;
    _underWay = other._underWay;
    _supplyUnderWay = other._supplyUnderWay;
}

void ActionInProgress::add(ActionType action, const ActionType::Figures& f, int finishFrame)
{
    ZARN_ASSERT(size() < Capacity, "Array over capacity: Size = %d", int(size()));
    // The last slot is taken but, by the assertion above, not all are, so finished entries have
    // left room in front. With _first = 10 and _end = 50 the 40 entries move to slots 0 to 39. The
    // ranges may overlap, hence memmove.
    if (_end == Capacity)
    {
        std::memmove(static_cast<void*>(_entries), _entries + _first, size() * sizeof(Entry));
        _end -= _first;
        _first = 0;
    }
    // After every entry that finishes at the same frame or before: those that finish later move
    // up one slot.
    std::uint32_t slot = _end;
    // The strict comparison keeps equal frames in the order they were added: a new 200 among 100,
    // 200, 300 moves only the 300 and lands behind the older 200.
    while (slot > _first && _entries[slot - 1].finishFrame > finishFrame)
    {
        _entries[slot] = _entries[slot - 1];
        --slot;
    }
    _entries[slot] = {action, finishFrame};
    ++_end;
    ++_numProgress[action.ID()];
    _underWay |= std::uint64_t(1) << action.ID();
    _supplyUnderWay += f.supplyUnderWay;
}

ActionType ActionInProgress::getAction(std::uint32_t i) const
{
    ZARN_ASSERT(i < size(), "index out of bounds");
    // List order runs against slot order: i = 0 is the last slot in use.
    return _entries[_end - 1 - i].action;
}

int ActionInProgress::getTime(std::uint32_t i) const
{
    ZARN_ASSERT(i < size(), "index out of bounds");
    return _entries[_end - 1 - i].finishFrame;
}

ActionType ActionInProgress::nextAction() const
{
    ZARN_ASSERT(!isEmpty(), "Set is empty");
    return _entries[_first].action;
}

int ActionInProgress::nextActionFinishTime() const
{
    ZARN_ASSERT(!isEmpty(), "Set is empty");
    return _entries[_first].finishFrame;
}

void ActionInProgress::popNextAction()
{
    ZARN_ASSERT(!isEmpty(), "Can't pop from empty set");
    popNextAction(_entries[_first].action.knownFigures());
}

void ActionInProgress::popNextAction(const ActionType::Figures& f)
{
    ZARN_ASSERT(!isEmpty(), "Can't pop from empty set");
    const ActionType action = _entries[_first].action;
    ++_first;
    const std::uint16_t left = --_numProgress[action.ID()];
    // The bit goes only with the last entry of its id; while others remain, the shifted value is 0
    // and the mask stays as it is.
    _underWay &= ~(std::uint64_t(left == 0 ? 1 : 0) << action.ID());
    _supplyUnderWay -= f.supplyUnderWay;
}

int ActionInProgress::nextFinishTime(ActionType a) const
{
    ZARN_ASSERT(numInProgress(a) > 0, "Tried to get next finish time from empty set");
    for (const Entry& e : *this)
        if (e.action == a) return e.finishFrame;
    ZARN_ASSERT(false, "Tried to get next finish time from empty set");
}

int ActionInProgress::nextBuildingFinishTime() const
{
    ZARN_ASSERT(!isEmpty(), "There are no buildings in progress");
    for (const Entry& e : *this)
    {
        const ActionType::Figures& f = e.action.knownFigures();
        if (f.isBuilding && !f.isAddon && !f.isMorphed) return e.finishFrame;
    }
    // Reached when the entries hold nothing but units, techs, upgrades, addons and morphs; their
    // names are printed before the assertion fails.
    for (const Entry& e : *this) std::cout << e.action.getName() << "\n";
    ZARN_ASSERT(false, "There were no buildings in progress");
}

int ActionInProgress::whenActionsFinished(const PrerequisiteSet& actions) const
{
    ZARN_ASSERT(!actions.isEmpty(), "Action set is empty!");
    // Actions with nothing under way are left out, because whenIdsFinished needs an entry for each
    // id it is given.
    std::uint64_t ids = 0;
    for (const ActionCount& entry : actions)
        if (numInProgress(entry.type) > 0) ids |= std::uint64_t(1) << entry.type.ID();
    return ids == 0 ? 0 : whenIdsFinished(ids);
}

// Each id is struck off at its earliest entry. With ids A and B and the entries A at 100, A at
// 150, B at 200, A goes at 100, the second A is skipped and 200 is returned. An empty mask would
// run into the assertion.
int ActionInProgress::whenIdsFinished(std::uint64_t ids) const
{
    // In finishing order, the entry that takes the last id off finishes last of the first ones.
    for (const Entry& e : *this)
    {
        const std::uint64_t bit = std::uint64_t(1) << e.action.ID();
        if ((ids & bit) == 0) continue;
        ids &= ~bit;
        if (ids == 0) return e.finishFrame;
    }
    ZARN_ASSERT(false, "Tried to get next finish time from empty set");
}
}
