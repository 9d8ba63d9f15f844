/*
 * Reads time through a replaceable function pointer, paired with the frequency of its counts.
 */
#include <BWAPI/Game.h>
#include <PerformanceCounter.h>
#include <chrono>

namespace PerformanceCounter
{
namespace
{
std::int64_t hostOrSteadyCount()
{
    if (BWAPI::BroodwarPtr)
    {
        // An empty optional means the game keeps no clock, and the steady clock below answers.
        if (const std::optional<std::int64_t> host = BWAPI::BroodwarPtr->readModuleClock()) return *host;
    }
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

Source currentSource = &hostOrSteadyCount;
std::int64_t currentFrequency = 1'000'000'000;
}

std::int64_t count() { return currentSource(); }
std::int64_t frequency() { return currentFrequency; }

double elapsedMilliseconds(std::int64_t from, std::int64_t to)
{
    // At the default frequency, 2,500,000 counts give 2.5 ms; the result is negative if to
    // precedes from.
    return double(to - from) * 1000.0 / double(currentFrequency);
}

void setSource(Source source, std::int64_t countsPerSecond)
{
    // Source and frequency change together, so counts taken before a switch must not be compared
    // with later ones.
    currentSource = source ? source : &hostOrSteadyCount;
    currentFrequency = source ? countsPerSecond : 1'000'000'000;
}
}
