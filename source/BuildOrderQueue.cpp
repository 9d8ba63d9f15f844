/*
 * Answers production's questions about the items still to be made and lists them on the screen.
 * Searches where priority matters walk the deque with reverse iterators, so they meet the top item
 * first; counts and sums, where order is irrelevant, run forward. Nothing is cached: each answer
 * is worked out from the deque as it stands.
 */
#include "BuildOrderQueue.h"

#include "AssertReporter.h"
#include "Config.h"
#include "TextUtils.h"

#include <BWAPI/Game.h>
#include <BWAPI/WeaponType.h>
#include <algorithm>

using namespace BWAPI;

namespace
{
constexpr int ListedItems = 12;

// The text colour byte of a listed item: what kind of thing it makes.
char itemColor(const MacroAct& act)
{
    if (!act.isUnit())
    {
        return 4;
    }
    const UnitType type = act.getUnitType();
    // The order of the tests decides the colour: a worker also has a weapon and a Refinery is also
    // a building, so the special cases must come before the general ones.
    if (type.isWorker())
    {
        return 31;
    }
    if (type.supplyProvided() > 0)
    {
        return 3;
    }
    if (type == UnitTypes::Terran_Refinery || type == UnitTypes::Zerg_Extractor ||
        type == UnitTypes::Protoss_Assimilator)
    {
        return 30;
    }
    if (type.isBuilding())
    {
        return 17;
    }
    if (type.groundWeapon() != WeaponTypes::None || type.airWeapon() != WeaponTypes::None)
    {
        return 8;
    }
    return 4;
}
}

const ProductionQueueItem& BuildOrderQueue::topItem() const
{
    if (queue.empty())
    {
        AssertReporter::report("!queue.empty()", __FILE__, __LINE__, "taking from empty queue");
        // Static, because the returned reference must stay valid after the call; later empty
        // answers share this one item.
        static const ProductionQueueItem empty;
        return empty;
    }
    return queue.back();
}

void BuildOrderQueue::popTop()
{
    if (!queue.empty())
    {
        queue.pop_back();
    }
}

void BuildOrderQueue::pushTop(const MacroAct& act, bool gasSteal) { queue.push_back({act, gasSteal}); }

void BuildOrderQueue::pushBottom(const MacroAct& act) { queue.push_front({act, false}); }

UnitType BuildOrderQueue::nextUnitType() const
{
    // With a command on top of an upgrade the answer is None, even if a unit item follows the
    // upgrade.
    for (auto it = queue.rbegin(); it != queue.rend(); ++it)
    {
        const MacroAct& act = it->macroAct;
        if (act.isCommand())
        {
            continue;
        }
        return act.isUnit() ? act.getUnitType() : UnitTypes::None;
    }
    return UnitTypes::None;
}

int BuildOrderQueue::nextGasPrice(int n) const
{
    int looked = 0;
    // Commands use up the count as well: with n = 2 and a command on top, only one real item is
    // examined.
    for (auto it = queue.rbegin(); it != queue.rend() && looked < n; ++it, ++looked)
    {
        const MacroAct& act = it->macroAct;
        if (!act.isCommand() && act.gasPrice() > 0)
        {
            return act.gasPrice();
        }
    }
    return 0;
}

bool BuildOrderQueue::hasUnit(UnitType type) const { return countUnit(type) > 0; }

bool BuildOrderQueue::hasUpgrade(UpgradeType type) const
{
    return std::any_of(queue.begin(), queue.end(), [type](const ProductionQueueItem& item) {
        return item.macroAct.isUpgrade() && item.macroAct.getUpgradeType() == type;
    });
}

int BuildOrderQueue::countUnit(UnitType type) const
{
    return int(std::count_if(queue.begin(), queue.end(), [type](const ProductionQueueItem& item) {
        return item.macroAct.isUnit() && item.macroAct.getUnitType() == type;
    }));
}

void BuildOrderQueue::sumPrices(int& minerals, int& gas) const
{
    // The outputs are overwritten, so whatever the caller had in them is lost.
    minerals = 0;
    gas = 0;
    for (const ProductionQueueItem& item : queue)
    {
        minerals += item.macroAct.mineralPrice();
        gas += item.macroAct.gasPrice();
    }
}

void BuildOrderQueue::draw(int y, bool leftBook) const
{
    if (!Config::Debug::DrawProductionInfo)
    {
        return;
    }
    int line = y;
    int listed = 0;
    for (auto it = queue.rbegin(); it != queue.rend() && listed < ListedItems; ++it, ++listed)
    {
        const MacroAct& act = it->macroAct;
        Broodwar->drawTextScreen(30, line, " %c%s", itemColor(act), TextUtils::StripRacePrefix(act.getName()).c_str());
        line += 10;
    }

    std::string closing;
    // With 15 items queued, 12 are listed and this part reads "+3 more ".
    if (size() > ListedItems)
    {
        closing = "+" + std::to_string(size() - ListedItems) + " more ";
    }
    if (!leftBook)
    {
        closing += "[book]";
    }
    if (!closing.empty())
    {
        Broodwar->drawTextScreen(30, line, " %c%s", char(4), closing.c_str());
    }
}
