#include "ModuleTimer.h"

#include <PerformanceCounter.h>

ModuleTimer::ModuleTimer() : frequency(PerformanceCounter::frequency()), startCount(PerformanceCounter::count()) {}
