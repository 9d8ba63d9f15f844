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
    int most = -1;
    int mostLarva = 0;
    for (std::uint32_t i = 0; i < _numLarva.size(); ++i)
    {
        if (_numLarva[i] > mostLarva)
        {
            most = int(i);
            mostLarva = _numLarva[i];
        }
    }
    ZARN_ASSERT(most >= 0, "Should have found a larva to use");
    std::uint16_t& chosen = _numLarva[std::size_t(most)];
    ZARN_ASSERT(chosen > 0, "We should have larva to use");
    --chosen;
    --_totalLarva;
}
}
