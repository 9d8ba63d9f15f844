#pragma once
// The larva of a Zerg player: one count per hatchery (Hatchery, Lair or Hive), each at most 3.
// Every hatchery gains one larva at each multiple of 336 frames, up to 3.
#include "Array.h"
#include <cstdint>

namespace ZARN
{
class HatcheryData
{
public:
    static constexpr int LarvaPeriod = 336;
    static constexpr std::uint16_t MaxLarva = 3;

    void addHatchery(std::uint16_t numLarva);

    std::uint32_t numHatcheries() const { return _numLarva.size(); }
    std::uint16_t numLarva(std::size_t hatchery) const { return _numLarva[hatchery]; }
    // The larva of all hatcheries together, kept as they change (read for every Zerg start frame).
    std::uint16_t numLarva() const { return _totalLarva; }

    // Grows the larva for the step from one frame to a later one.
    void advanceLarva(int fromFrame, int toFrame);
    // Takes one larva from the hatchery with the most (the first of them on a tie).
    void useLarva();

private:
    Vec<std::uint16_t, 16> _numLarva;
    std::uint16_t _totalLarva = 0;
};
}
