#pragma once
// One step timer of the frame loop, read from the high-resolution counter. A new timer counts as
// running from the moment it was made.
#include <cstdint>

struct ModuleTimer
{
    double startTime = 0;   // microseconds, as last computed by ModuleTimers::elapsedMs
    double endTime = 0;     // microseconds
    bool stopped = false;
    std::int64_t frequency = 0;   // counts per second
    std::int64_t startCount = 0;
    std::int64_t endCount = 0;
    std::int64_t heldCount = 0;   // counts of the earlier runs since the last start

    ModuleTimer();
};
