#pragma once
// The production queue. The back of `queue` is the top: the highest priority, taken and produced
// first. Items are added at either end and removed only at the top (or all at once). Every
// operation counts and looks from the top.
#include "BuildOrder.h"
#include "ProductionQueueItem.h"

#include <deque>

class BuildOrderQueue
{
public:
    // The highest-priority item. Callers test for an empty queue first; an empty queue is
    // reported and answers an empty item.
    const ProductionQueueItem& topItem() const;
    // Removes the top item; nothing happens on an empty queue.
    void popTop();
    void pushTop(const MacroAct& act, bool gasSteal = false);
    void pushBottom(const MacroAct& act);
    void clear() { queue.clear(); }
    bool isEmpty() const { return queue.empty(); }
    int size() const { return int(queue.size()); }

    // Skipping commands from the top: the unit type of the first item when that is a unit item,
    // else None.
    BWAPI::UnitType nextUnitType() const;
    // Among the top n items, commands skipped: the gas price of the first that costs gas; 0 if none.
    int nextGasPrice(int n) const;
    bool hasUnit(BWAPI::UnitType type) const;
    bool hasUpgrade(BWAPI::UpgradeType type) const;
    int countUnit(BWAPI::UnitType type) const;
    // The prices of every item, the extractor trick's 100 minerals included.
    void sumPrices(int& minerals, int& gas) const;

    // Lists up to 12 items from the top at x = 30 from y down, 10 pixels apart, then a line with how
    // many are not listed and "[book]" while the opening is still in the queue (leftBook false).
    // Drawn only with Config::Debug::DrawProductionInfo.
    void draw(int y, bool leftBook) const;

    std::deque<ProductionQueueItem> queue;
};
