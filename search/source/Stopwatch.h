#pragma once
// A stopwatch on the high-resolution counter (PerformanceCounter, which tests may replace). Both
// readings are kept as counts and as microseconds; every reading of the elapsed time takes a
// fresh stop reading first.
#include <PerformanceCounter.h>
#include <cstdint>

namespace ZARN
{
class Stopwatch
{
public:
    Stopwatch() { start(); }

    void start()
    {
        _frequency = PerformanceCounter::frequency();
        _startCount = PerformanceCounter::count();
        _startMicroseconds = toMicroseconds(_startCount);
    }

    void stop()
    {
        _stopCount = PerformanceCounter::count();
        _stopMicroseconds = toMicroseconds(_stopCount);
    }

    // Milliseconds from the start to a stop reading taken now.
    double getElapsedTimeInMilliSec()
    {
        stop();
        return (_stopMicroseconds - _startMicroseconds) * 0.001;
    }

private:
    double toMicroseconds(std::int64_t count) const { return double(count) * 1e6 / double(_frequency); }

    std::int64_t _startCount = 0;
    std::int64_t _stopCount = 0;
    std::int64_t _frequency = 1;
    double _startMicroseconds = 0;
    double _stopMicroseconds = 0;
};
}
