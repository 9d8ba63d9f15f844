#pragma once
// The monotonic high-resolution counter that module timers and search time limits read. Tests
// replace its source to move time by hand instead of sleeping.
#include <cstdint>

namespace PerformanceCounter
{
std::int64_t count();       // counts since an arbitrary start, never decreasing
std::int64_t frequency();   // counts per second

// Milliseconds between two counts.
double elapsedMilliseconds(std::int64_t from, std::int64_t to);

// A replacement source: a function that returns the current count, with its frequency. Passing
// nullptr restores the steady clock.
using Source = std::int64_t (*)();
void setSource(Source source, std::int64_t countsPerSecond);
}
