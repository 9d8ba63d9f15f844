#pragma once
// One game between two modules on one map, frame by frame as the host runs it: the melee start,
// each module's gameInit, newAIModule and onStart, then every frame the unit events and the typed
// lines of that frame followed by onFrame (side 0 first), and at the end onEnd with the winner flag.
// The game ends when a side asks to leave (it loses), when a side has no buildings left (it loses)
// or at the frame limit (the higher score wins; equal scores draw). The time each module spends per
// frame is measured on the machine's steady clock, whatever clock the module itself reads.
#include "ArenaGame.h"
#include "MeleeStart.h"
#include "World.h"
#include <BWAPI/AIModule.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Arena
{
struct ModuleEntry
{
    std::function<void(BWAPI::Game*)> gameInit;   // may be empty for a built-in module
    std::function<BWAPI::AIModule*()> create;
};

// The frame times of one module, in milliseconds.
struct FrameTimes
{
    int frames = 0;
    double total = 0;
    double max = 0;
    int over55ms = 0;
    int over1s = 0;
    int over10s = 0;
    double mean() const { return frames ? total / frames : 0; }
    void add(double ms);
};

struct MatchSettings
{
    std::uint64_t seed = 0;
    int frameLimit = 0;   // 0: no limit
    std::array<MeleeStart::Side, 2> sides;
    bool keepRecords = true;
    // The modules' clocks count their readings and their random draws come from the seed, so that
    // the same game comes out on every run (ModuleStandIns); off, they read the machine's clock.
    bool reproducible = true;
};

struct MatchResult
{
    int framesPlayed = 0;
    int winner = -1;   // the side, -1 when nobody won
    std::string reason;
    std::array<FrameTimes, 2> times;
};

class Match
{
public:
    Match(Map map, MatchSettings settings);
    ~Match();

    void attach(int side, ModuleEntry entry) { _entries[std::size_t(side)] = std::move(entry); }
    // A line the local user types; it reaches the module before its next onFrame.
    void typeText(int side, std::string line) { _typed[std::size_t(side)].push_back(std::move(line)); }
    MatchResult run();
    // Each observer is called once per frame after both modules had it (their drawings of the
    // frame are recorded), in the order they were added.
    void observe(std::function<void(const World&)> observer) { _observers.push_back(std::move(observer)); }

    World& world() { return _world; }
    ArenaGame& game(int side) { return *_games[std::size_t(side)]; }
    const MatchSettings& settings() const { return _settings; }

private:
    void deliverFrame(int side, MatchResult& result);
    // The side that lost this frame, -2 when nobody did, -1 when both did.
    int loserNow() const;

    World _world;
    MatchSettings _settings;
    std::array<std::unique_ptr<ArenaGame>, 2> _games;
    std::array<ModuleEntry, 2> _entries;
    std::array<std::unique_ptr<BWAPI::AIModule>, 2> _modules;
    std::array<std::vector<std::string>, 2> _typed;
    std::vector<std::function<void(const World&)>> _observers;
};

// A side's score at the end: units and buildings made, killed and razed (the types' scores) and
// the minerals and gas gathered.
int gameScore(const ArenaPlayer& player);

// The built-in opponent that does nothing.
class PassiveModule : public BWAPI::AIModule
{
};
}
