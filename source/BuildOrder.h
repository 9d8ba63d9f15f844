#pragma once
// A race and its build items in production order (item 0 first): an opening from the
// configuration, a plan of the Zerg planner or a converted search result.
#include "MacroAct.h"

#include <cstddef>
#include <vector>

class BuildOrder
{
public:
    BuildOrder() = default;
    explicit BuildOrder(BWAPI::Race race) : _race(race) {}

    // Appends the item; an item of another race (other than a command) is reported and appended
    // all the same.
    void add(const MacroAct& act);

    BWAPI::Race getRace() const { return _race; }
    std::size_t size() const { return _buildOrder.size(); }
    bool empty() const { return _buildOrder.empty(); }
    const MacroAct& operator[](std::size_t i) const { return _buildOrder[i]; }
    const std::vector<MacroAct>& items() const { return _buildOrder; }

private:
    BWAPI::Race _race = BWAPI::Races::None;
    std::vector<MacroAct> _buildOrder;
};
