/*
 * Steps the state by a fixed constant, then mixes a copy into the draw.
 */
#include "SeededRandom.h"

namespace Arena
{
std::uint64_t SeededRandom::next()
{
    // splitmix64
    std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}
