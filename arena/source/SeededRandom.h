#pragma once
// The game's random generator: a small deterministic one, so that the same seed gives the same
// draws on every platform (splitmix64). The world holds one, seeded from the game's seed.
#include <cstdint>

namespace Arena
{
class SeededRandom
{
public:
    explicit SeededRandom(std::uint64_t seed) : _state(seed + 0x9E3779B97F4A7C15ull) {}
    std::uint64_t next();
    int below(int n) { return int(next() % std::uint64_t(n)); }

private:
    std::uint64_t _state;
};
}
