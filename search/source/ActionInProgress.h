#pragma once
// Everything under way, ordered by finish frame, with a count per action id beside it. Among equal
// finish frames the entry added first finishes first.
//
// The entries are kept from the earliest finish to the latest, after a run of slots that the
// finished ones have left: finishing one moves nothing, a new one (mostly among the latest)
// moves only the entries that finish after it, and a copy takes the entries under way alone.
#include "ActionType.h"
#include "Array.h"
#include <cstdint>

namespace ZARN
{
class ActionInProgress
{
public:
    struct Entry
    {
        ActionType action;
        int finishFrame = 0;
    };
    static constexpr std::uint32_t Capacity = 50;

    ActionInProgress() {}
    ActionInProgress(const ActionInProgress& other) { copyFrom(other); }
    ActionInProgress& operator=(const ActionInProgress& other)
    {
        copyFrom(other);
        return *this;
    }

    void add(ActionType action, int finishFrame) { add(action, action.figures(), finishFrame); }
    // The same with the action's figures, read by the caller.
    void add(ActionType action, const ActionType::Figures& f, int finishFrame);

    std::uint32_t size() const { return _end - _first; }
    bool isEmpty() const { return _end == _first; }
    // The entries in finishing order (the first finishes first), for walks.
    const Entry* begin() const { return _entries + _first; }
    const Entry* end() const { return _entries + _end; }
    // Entry i in list order (0 finishes last); index checked.
    ActionType getAction(std::uint32_t i) const;
    int getTime(std::uint32_t i) const;
    // The latest finish frame of all entries, 0 when nothing is under way.
    int lastFinishTime() const { return isEmpty() ? 0 : _entries[_end - 1].finishFrame; }

    // The entry that finishes first.
    ActionType nextAction() const;
    int nextActionFinishTime() const;
    void popNextAction();
    // The same with the figures of nextAction(), read by the caller.
    void popNextAction(const ActionType::Figures& f);

    std::uint16_t numInProgress(ActionType action) const { return _numProgress[action.ID()]; }
    // One bit per action id (1 << id) with an entry under way.
    std::uint64_t underWayMask() const { return _underWay; }
    // The supply that the race's supply providers and depots under way will add, half units.
    int supplyUnderWay() const { return _supplyUnderWay; }
    // The finish frame of the earliest entry of the action; one must be under way.
    int nextFinishTime(ActionType action) const;
    // The finish frame of the earliest building that is neither an addon nor a morph.
    int nextBuildingFinishTime() const;
    // The frame by which each listed action has at least one finished entry: the latest of their
    // earliest finish frames, 0 when none of them is under way.
    int whenActionsFinished(const PrerequisiteSet& actions) const;
    // The same for the ids of a mask (1 << id), every one of them under way: one walk.
    int whenIdsFinished(std::uint64_t ids) const;

private:
    void copyFrom(const ActionInProgress& other);

    std::uint32_t _first = 0;   // the entries under way are the slots [_first, _end)
    std::uint32_t _end = 0;
    FullArray<std::uint16_t, 64> _numProgress = FullArray<std::uint16_t, 64>(0);
    std::uint64_t _underWay = 0;
    int _supplyUnderWay = 0;
    // Slots outside [_first, _end) are never read, so they are left unfilled.
    union
    {
        Entry _entries[Capacity];
    };
};
}
