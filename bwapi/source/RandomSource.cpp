/*
 * Takes a seed from the host when a game is attached and offers one, and from std::random_device
 * otherwise.
 */
#include <BWAPI/Game.h>
#include <RandomSource.h>
#include <random>

namespace RandomSource
{
std::uint32_t seed()
{
    if (BWAPI::BroodwarPtr)
    {
        if (const std::optional<std::uint32_t> host = BWAPI::BroodwarPtr->drawModuleSeed()) return *host;
    }
    return std::random_device{}();
}
}
