#pragma once
// The step timers of the frame loop, one per slot, and the panel that draws them as bars.
#include "ModuleTimer.h"

#include <string>
#include <vector>

class ModuleTimers
{
public:
    // The slots, in the order of the panel.
    // CombatSim is the part of Combat spent in fight simulations, summed over the frame's squads.
    enum class Timer { Total, Worker, Production, Building, Combat, Scout, UnitInfo, MapGrid, Search, CombatSim };

    ModuleTimers();

    void start(Timer timer);
    void stop(Timer timer);
    // A timer summed over several runs: clear sets it to zero without reading the clock, resume
    // runs it again from now, keeping what it has counted, until the next stop.
    void clear(Timer timer);
    void resume(Timer timer);
    // Milliseconds from the start to the stop, or to now while the timer still runs, plus the
    // earlier runs since the last start or clear.
    double elapsedMs(Timer timer);

    // The bar panel, in screen coordinates; only with Config::Debug::DrawModuleTimers.
    void drawTimers();

private:
    ModuleTimer& timer(Timer timer) { return _timers[static_cast<std::size_t>(timer)]; }

    std::vector<ModuleTimer> _timers;
    std::vector<std::string> _names;
    int _barWidth = 40;
};
