#include "ModuleTimers.h"

#include "Config.h"

#include <BWAPI.h>
#include <PerformanceCounter.h>

ModuleTimers::ModuleTimers()
    : _names{"Total", "Worker", "Production", "Building", "Combat", "Scout", "UnitInfo", "MapGrid", "Search", "CombatSim"}
{
    _timers.resize(_names.size());
}

void ModuleTimers::start(Timer slot)
{
    ModuleTimer& t = timer(slot);
    t.stopped = false;
    t.heldCount = 0;
    t.startCount = PerformanceCounter::count();
}

void ModuleTimers::clear(Timer slot)
{
    ModuleTimer& t = timer(slot);
    t.stopped = true;
    t.heldCount = 0;
    t.startCount = t.endCount = 0;
}

void ModuleTimers::resume(Timer slot)
{
    ModuleTimer& t = timer(slot);
    if (t.stopped)
    {
        t.heldCount += t.endCount - t.startCount;
    }
    t.stopped = false;
    t.startCount = PerformanceCounter::count();
}

void ModuleTimers::stop(Timer slot)
{
    ModuleTimer& t = timer(slot);
    t.stopped = true;
    t.endCount = PerformanceCounter::count();
}

double ModuleTimers::elapsedMs(Timer slot)
{
    ModuleTimer& t = timer(slot);
    if (!t.stopped)
    {
        t.endCount = PerformanceCounter::count();
    }
    const double microsecondsPerCount = 1000000.0 / double(t.frequency);
    t.startTime = double(t.startCount) * microsecondsPerCount;
    t.endTime = double(t.endCount) * microsecondsPerCount;
    return (t.endTime - t.startTime + double(t.heldCount) * microsecondsPerCount) * 0.001;
}

void ModuleTimers::drawTimers()
{
    if (!Config::Debug::DrawModuleTimers)
    {
        return;
    }
    const int count = int(_timers.size());
    BWAPI::Broodwar->drawBoxScreen(485, 220, _barWidth + 600, count * 10 + 230, BWAPI::Colors::Black, true);

    const double total = elapsedMs(Timer::Total);
    for (int i = 0; i < count; ++i)
    {
        const int y = 222 + 10 * i;
        const double ms = elapsedMs(static_cast<Timer>(i));
        const char* name = _names[std::size_t(i)].c_str();
        if (ms > 55.0)
        {
            BWAPI::Broodwar->printf("Timer Debug: %s %lf", name, ms);
        }
        const int barLength = total != 0 ? int(ms / total * _barWidth) : 0;
        BWAPI::Broodwar->drawTextScreen(490, y, "\x04 %s", name);
        BWAPI::Broodwar->drawBoxScreen(550, y + 3, barLength + 551, y + 11, BWAPI::Colors::White);
        BWAPI::Broodwar->drawTextScreen(_barWidth + 560, y, "%.4lf", ms);
    }
}
