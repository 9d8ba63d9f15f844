#pragma once
// The nondeterministic source that seeds the module's random draws (one seed for each new
// generator). When the game keeps the module reproducible (BWAPI::Game::drawModuleSeed) the seeds
// come from the game's seed instead, so that the same choices come out again.
#include <cstdint>

namespace RandomSource
{
std::uint32_t seed();
}
