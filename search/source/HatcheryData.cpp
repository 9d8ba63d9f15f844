/*
 * Keeps a larva count for each hatchery and a running total beside them, so every change to a
 * count is repeated on the total.
 */
#include "HatcheryData.h"
#include <algorithm>

namespace ZARN
{
void HatcheryData::addHatchery(std::uint16_t numLarva)
{
    _numLarva.push_back(numLarva);
    _totalLarva = std::uint16_t(_totalLarva + numLarva);
}

void HatcheryData::advanceLarva(int fromFrame, int toFrame)
{
    // Counts the multiples of the period after fromFrame up to and including toFrame: from 300 to
    // 700 it is 2 - 0 = 2.
    const int periodsCrossed = toFrame / LarvaPeriod - fromFrame / LarvaPeriod;
    if (periodsCrossed <= 0) return;
    for (std::uint32_t i = 0; i < _numLarva.size(); ++i)
    {
        std::uint16_t& larva = _numLarva[i];
        if (larva >= MaxLarva) continue;
        const int grown = std::min(int(MaxLarva - larva), periodsCrossed);
        larva = std::uint16_t(larva + grown);
        _totalLarva = std::uint16_t(_totalLarva + grown);
    }
}

void HatcheryData::useLarva()
{
    // The first hatchery with the most larva.
    const std::uint16_t* first = _numLarva.begin();
    const std::uint16_t* most = nullptr;
    for (const std::uint16_t* larva = first; larva != _numLarva.end(); ++larva)
        if (*larva > (most == nullptr ? 0 : *most)) most = larva;
    // The pointer stays null with no hatchery or only zero counts, so callers need a larva first.
    ZARN_ASSERT(most != nullptr, "Should have found a larva to use");
    std::uint16_t& chosen = _numLarva[std::size_t(most - first)];
    ZARN_ASSERT(chosen > 0, "We should have larva to use");
    --chosen;
    --_totalLarva;
}
}
