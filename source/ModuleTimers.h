#pragma once
// The step timers of the frame loop, one per slot, and the panel that draws them as bars.
#include "ModuleTimer.h"

#include <string>
#include <vector>

class ModuleTimers
{
public:
    // The slots, in the order of the panel.
    enum class Timer { Total, Worker, Production, Building, Combat, Scout, UnitInfo, MapGrid, Search };

    ModuleTimers();

    void start(Timer timer);
    void stop(Timer timer);
    // Milliseconds from the start to the stop, or to now while the timer still runs.
    double elapsedMs(Timer timer);

    // The bar panel, in screen coordinates; only with Config::Debug::DrawModuleTimers.
    void drawTimers();

private:
    ModuleTimer& timer(Timer timer) { return _timers[static_cast<std::size_t>(timer)]; }

    std::vector<ModuleTimer> _timers;
    std::vector<std::string> _names;
    int _barWidth = 40;
};
