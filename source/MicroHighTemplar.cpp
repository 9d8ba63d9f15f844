#include "MicroHighTemplar.h"

#include "AssertReporter.h"
#include "Micro.h"

#include <vector>

using namespace BWAPI;

namespace
{
constexpr int MergeGrace = 10;    // frames for a merge order to show
constexpr int MergeLimit = 120;   // frames after which a merge is taken to hang
}

void MicroHighTemplar::controlUnits(const Unitset&)
{
    // High templar are handled by update() alone.
}

void MicroHighTemplar::update()
{
    if (_units.size() < 2)
    {
        return;
    }
    const Position gatherPoint = homePosition() - Position(32, 32);
    if (!gatherPoint.isValid())
    {
        AssertReporter::report("gatherPoint.isValid()", __FILE__, __LINE__, "bad gather point");
    }

    const auto sinceCommand = [](Unit templar) { return Broodwar->getFrameCount() - templar->getLastCommandFrame(); };
    const auto merging = [](Unit templar) {
        return templar->getLastCommand().getType() == UnitCommandTypes::Use_Tech_Unit;
    };
    // The partners of merges just ordered: the host records the command on one templar only, and
    // the partner looks idle until the merge shows.
    Unitset partners;
    for (Unit templar : _units)
    {
        if (merging(templar) && sinceCommand(templar) < MergeGrace && templar->getLastCommand().getTarget())
        {
            partners.insert(templar->getLastCommand().getTarget());
        }
    }

    std::vector<Unit> mergeGroup;
    for (Unit templar : _units)
    {
        if ((merging(templar) && sinceCommand(templar) < MergeGrace) || partners.contains(templar))
        {
            continue;
        }
        if (templar->getOrder() == Orders::ArchonWarp)
        {
            if (sinceCommand(templar) > MergeLimit)
            {
                Micro::move(templar, gatherPoint);
            }
        }
        else if (templar->getOrder() == Orders::PlayerGuard)
        {
            // An idle templar whose merge came to nothing (its partner gone or unreachable) first
            // walks to the gather point, where it meets the others.
            if (merging(templar))
            {
                Micro::move(templar, gatherPoint);
            }
            else
            {
                mergeGroup.push_back(templar);
            }
        }
    }

    Unit first = nullptr;
    Unit second = nullptr;
    int closest = 9999;
    for (size_t i = 0; i < mergeGroup.size(); ++i)
    {
        for (size_t j = i + 1; j < mergeGroup.size(); ++j)
        {
            const int distance = mergeGroup[i]->getDistance(mergeGroup[j]);
            if (distance < closest)
            {
                closest = distance;
                first = mergeGroup[i];
                second = mergeGroup[j];
            }
        }
    }
    if (first)
    {
        Micro::mergeArchon(first, second);
    }
}
