/*
 * Gives a module repeatable clock readings and random seeds, or an empty answer when turned off.
 */
#include "ModuleStandIns.h"

namespace Arena
{
namespace
{
std::mt19937 seededFor(std::uint64_t seed, int side)
{
    // Both halves of the seed and the side go in, so each side gets its own sequence.
    std::seed_seq sequence{std::uint32_t(seed), std::uint32_t(seed >> 32), std::uint32_t(side)};
    return std::mt19937(sequence);
}
}

ModuleStandIns::ModuleStandIns(bool on, std::uint64_t seed, int side) : _on(on), _random(seededFor(seed, side)) {}

std::optional<std::int64_t> ModuleStandIns::readClock()
{
    if (!_on) return std::nullopt;
    const std::int64_t now = _clock;
    _clock += NanosecondsPerReading;
    return now;
}

std::optional<std::uint32_t> ModuleStandIns::drawSeed()
{
    if (!_on) return std::nullopt;
    return std::uint32_t(_random());
}
}
