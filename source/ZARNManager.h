#pragma once
// The bridge to the build-order search library. When a Protoss or Terran queue runs dry the
// strategy code starts a search toward its goal; every frame the frame loop hands the search what
// is left of a 35 ms frame budget, and the search resumes where it stopped. When it is solved, or
// more than Config::Macro::ZARNFrameLimit frames have passed since its start, or it failed, the
// bridge keeps its build order (the library's naive build order when nothing usable was found;
// the best order left by a time-out is used as it is) until the strategy code loads it into the
// production queue. It also draws a status panel and, on request, the library's view of the game.
//
// Choices beyond the plain rule:
// - the time limit of one slice is the budget less AfterSearchAllowanceMs for the frame's steps
//   after the search; a frame with nothing left gives no slice (the search resumes next frame),
//   so that no frame runs over its budget for the search's sake (the library reads a limit of 0
//   as no limit at all, so it is never handed 0);
// - goal counts are clamped to 0 .. 65535, the range of the library's counts, and cut to what the
//   free supply under the game's cap of 200 holds;
// - no search starts when it could not reach its goal: without a worker that mines, is on its way
//   or builds (nothing could be paid), or with a goal that the cut to the cap leaves met;
// - a search that cannot start (the state or the goal is refused, or it could not reach its goal)
//   or that failed on the way is not tried again for RetryDelayFrames frames, twice as long after
//   each further failure in a row (up to MaxRetryDoublings doublings), so that a lasting failure
//   does not report itself every frame nor fill the error log;
// - the time of a slice that ended in an exception is not counted (its results are the previous
//   slice's).
#include "BuildOrder.h"
#include "MacroActCount.h"

#include <search/source/BuildOrder.h>
#include <search/source/BuildOrderSearchGoal.h>
#include <search/source/DFBB_BuildOrderSmartSearch.h>
#include <search/source/SearchResults.h>

#include <memory>
#include <string>
#include <vector>

class ZARNManager
{
public:
    static constexpr int RetryDelayFrames = 24;
    static constexpr int MaxRetryDoublings = 5;
    static constexpr double AfterSearchAllowanceMs = 1.0;

    static ZARNManager& Instance();

    // Starts a search toward the goal; called only when no search runs.
    void beginSearch(const MacroActCounts& goal);
    // Advances a running search within the milliseconds given (the rest of the frame's budget,
    // possibly negative); nothing happens when none runs.
    void update(double budgetMs);

    // The waiting build order as build items of our race; empty when none waits. Clears nothing.
    BuildOrder resultBuildOrder() const;
    // Forgets the last results and the waiting build order.
    void clearResults();

    bool isSearching() const { return _searching; }
    const std::string& getStatus() const { return _status; }
    double getSearchTime() const { return _searchTime; }
    int getSearchStartFrame() const { return _searchStartFrame; }
    int getSearchFinishFrame() const { return _searchFinishFrame; }

    // A failed check for an item that is not a unit, tech or upgrade; the library then refuses
    // the goal with ZARNException.
    ZARN::BuildOrderSearchGoal toSearchGoal(const MacroActCounts& goal) const;
    std::vector<MacroAct> toMacroActs(const ZARN::BuildOrder& buildOrder) const;
    MacroAct toMacroAct(ZARN::ActionType action) const;
    // The milliseconds one slice of the search gets from the frame's budget; 0 for none.
    static double sliceLimitMs(double budgetMs);

    // Only with Config::Debug::DrawBuildOrderSearchInfo.
    void drawSearchStatus() const;
    // Called only with Config::Debug::DrawZARNStateInfo.
    void drawStateText() const;

private:
    ZARNManager() = default;

    // The search has ended: keep its build order, or the naive one when it left nothing usable.
    void finishSearch(bool timedOut, bool exceptionThrown);
    // No new search for a while after a failure, longer after each in a row; the frames waited.
    int waitAfterFailure();

    int _searchStartFrame = 0;
    int _searchFinishFrame = 0;
    bool _searching = false;
    double _searchTime = 0;
    MacroActCounts _goal;
    std::string _status = "No Searches";
    std::shared_ptr<ZARN::DFBB_BuildOrderSmartSearch> _smartSearch;
    ZARN::SearchResults _results;
    ZARN::SearchResults _shownResults;
    ZARN::BuildOrder _buildOrder;
    int _retryFrame = 0;   // no new start before this frame after a failed one
    int _failures = 0;     // failures in a row
};
