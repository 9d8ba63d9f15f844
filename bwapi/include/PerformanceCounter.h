#pragma once
// The monotonic high-resolution counter that module timers and search time limits read. Its counts
// come, in this order, from a replacement source (tests move time by hand instead of sleeping),
// from the host's clock for the module when the game keeps one (BWAPI::Game::readModuleClock, so
// that a game can be replayed exactly), or from the machine's steady clock.
#include <cstdint>

namespace PerformanceCounter
{
std::int64_t count();       // counts since an arbitrary start, never decreasing
std::int64_t frequency();   // counts per second

// Milliseconds between two counts.
double elapsedMilliseconds(std::int64_t from, std::int64_t to);

// A replacement source: a function that returns the current count, with its frequency. Passing
// nullptr restores the host's clock or the steady clock, both in nanoseconds.
using Source = std::int64_t (*)();
void setSource(Source source, std::int64_t countsPerSecond);
}
