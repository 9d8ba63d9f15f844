#pragma once
// Everything under way, ordered by finish frame from the latest (first) to the earliest (last),
// with a count per action id beside it. Among equal finish frames the entry added first finishes
// first.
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

    // The action names a record (its owner checked it).
    void add(ActionType action, int finishFrame);

    std::uint32_t size() const { return _inProgress.size(); }
    bool isEmpty() const { return _inProgress.isEmpty(); }
    // The entries in list order (the first finishes last), for walks.
    const Entry* begin() const { return _inProgress.begin(); }
    const Entry* end() const { return _inProgress.end(); }
    // Entry i in list order (0 finishes last); index checked.
    ActionType getAction(std::uint32_t i) const;
    int getTime(std::uint32_t i) const;
    // The latest finish frame of all entries, 0 when nothing is under way.
    int lastFinishTime() const;

    // The entry that finishes first.
    ActionType nextAction() const;
    int nextActionFinishTime() const;
    void popNextAction();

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

private:
    Vec<Entry, 50> _inProgress;
    FullArray<std::uint16_t, 64> _numProgress = FullArray<std::uint16_t, 64>(0);
    std::uint64_t _underWay = 0;
    int _supplyUnderWay = 0;
};
}
