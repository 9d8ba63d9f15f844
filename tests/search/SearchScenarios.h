// Shared pieces of the search tests: the start states of a real game and of a game just out of its
// opening, goals written as name and count, and a clock that moves only when it is read.
#pragma once
#include "SearchTestSupport.h"
#include <search/source/BuildOrderSearchGoal.h>
#include <search/source/GameState.h>
#include <search/source/GameStateBuilder.h>
#include <PerformanceCounter.h>
#include <cstdint>
#include <utility>
#include <vector>

namespace SearchTest
{
// The game's start: a depot, 4 workers, 50 minerals; Zerg with 3 larva and an Overlord.
inline ZARN::GameState gameStart(ZARN::RaceID race)
{
    ZARN::GameStateBuilder b(race);
    b.resources(50, 0);
    if (race == ZARN::Races::Protoss) b.building(A("Protoss_Nexus")).unit(A("Protoss_Probe"), 4);
    if (race == ZARN::Races::Terran) b.building(A("Terran_Command_Center")).unit(A("Terran_SCV"), 4);
    if (race == ZARN::Races::Zerg) b.building(A("Zerg_Hatchery")).unit(A("Zerg_Drone"), 4).unit(A("Zerg_Overlord"));
    return b.build();
}

// Roughly where an opening leaves a bot at frame 4000: one base, workers on minerals and gas, the
// first production and tech buildings and a few units.
inline ZARN::GameState afterOpening(ZARN::RaceID race)
{
    ZARN::GameStateBuilder b(race, 4000);
    b.resources(150, 50);
    if (race == ZARN::Races::Protoss)
        b.building(A("Protoss_Nexus")).unit(A("Protoss_Probe"), 14).building(A("Protoss_Pylon")).building(A("Protoss_Pylon"))
            .building(A("Protoss_Gateway")).building(A("Protoss_Assimilator")).building(A("Protoss_Cybernetics_Core"))
            .unit(A("Protoss_Zealot"), 2);
    if (race == ZARN::Races::Terran)
        b.building(A("Terran_Command_Center")).unit(A("Terran_SCV"), 14).building(A("Terran_Supply_Depot"))
            .building(A("Terran_Supply_Depot")).building(A("Terran_Barracks")).building(A("Terran_Refinery"))
            .unit(A("Terran_Marine"), 4);
    if (race == ZARN::Races::Zerg)
        b.building(A("Zerg_Hatchery")).unit(A("Zerg_Drone"), 12).unit(A("Zerg_Overlord"), 2)
            .building(A("Zerg_Spawning_Pool")).building(A("Zerg_Extractor")).unit(A("Zerg_Zergling"), 4);
    return b.build();
}

using GoalList = std::vector<std::pair<const char*, int>>;

inline ZARN::BuildOrderSearchGoal goalOf(ZARN::RaceID race, const GoalList& entries)
{
    ZARN::BuildOrderSearchGoal goal(race);
    for (const auto& [name, count] : entries) goal.setGoal(A(name), std::uint16_t(count));
    return goal;
}

// While alive, every reading of the high-resolution counter moves it on by `step` milliseconds,
// so a search's time checks and time-outs fall on node counts fixed by the test.
class SteppingClock
{
public:
    explicit SteppingClock(std::int64_t step = 1)
    {
        now() = 0;
        stepSize() = step;
        PerformanceCounter::setSource(&read, 1000);
    }
    ~SteppingClock() { PerformanceCounter::setSource(nullptr, 0); }
    SteppingClock(const SteppingClock&) = delete;
    SteppingClock& operator=(const SteppingClock&) = delete;

private:
    static std::int64_t& now()
    {
        static std::int64_t value = 0;
        return value;
    }
    static std::int64_t& stepSize()
    {
        static std::int64_t value = 1;
        return value;
    }
    static std::int64_t read() { return now() += stepSize(); }
};
}
