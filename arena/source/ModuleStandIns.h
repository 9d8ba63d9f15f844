#pragma once
// What the arena keeps for a module so that the same game comes out on every run and every
// machine, although the module stops its work on time budgets: a clock that counts the module's
// own readings instead of time, and the seeds of its random draws, drawn from the game's seed and
// the side. Turned off, the module reads the machine's clock and a nondeterministic source, as
// under the real host (BWAPI::Game::readModuleClock and drawModuleSeed answer nothing).
#include <cstdint>
#include <optional>
#include <random>

namespace Arena
{
class ModuleStandIns
{
public:
    // Each reading moves the clock on by this much: about the time that the build-order search
    // spends between two readings (it reads the clock every 16 nodes) on a busy machine, about
    // 80,000 nodes a second, so that a frame's budget buys no more work than it would in real time.
    // A change of the search's reading interval calls for a change here (a bot test checks the
    // work that a frame's budget buys).
    static constexpr std::int64_t NanosecondsPerReading = 200'000;

    ModuleStandIns(bool on, std::uint64_t seed, int side);

    bool on() const { return _on; }
    // The clock in nanoseconds before this reading, then moved on by one reading.
    std::optional<std::int64_t> readClock();
    std::optional<std::uint32_t> drawSeed();

private:
    bool _on;
    std::int64_t _clock = 0;
    std::mt19937 _random;
};
}
