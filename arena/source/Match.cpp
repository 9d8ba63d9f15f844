/*
 * Plays one game from setup to result. run() places the starting units, starts each side's module,
 * then loops: deliverFrame hands each side its events, typed lines and onFrame, the observers look
 * on, loserNow and the frame limit decide whether to stop, and only then does the world step. Both
 * sides share the one World, and a side's ArenaGame is activated before its module is called.
 */
#include "Match.h"
#include <chrono>

namespace Arena
{
using namespace BWAPI;

int gameScore(const ArenaPlayer& p)
{
    return p.unitScore + p.buildingScore + p.killScore + p.razingScore + p.mineralsGathered + p.gasGathered;
}

void FrameTimes::add(double ms)
{
    ++frames;
    total += ms;
    // The counters overlap: a frame of 1200 ms adds one to over55ms and one to over1s, but none to
    // over10s.
    if (ms > max) max = ms;
    if (ms > 55) ++over55ms;
    if (ms > 1000) ++over1s;
    if (ms > 10000) ++over10s;
}

Match::Match(Map map, MatchSettings settings) : _world(std::move(map)), _settings(std::move(settings))
{
    for (int side = 0; side < 2; ++side)
    {
        _games[std::size_t(side)] = std::make_unique<ArenaGame>(_world, side);
        _world.record(side).setKeepHistory(_settings.keepRecords);
        _games[std::size_t(side)]->setReproducible(_settings.reproducible, _settings.seed);
    }
}

// The modules go before the views they point into.
Match::~Match()
{
    for (auto& m : _modules) m.reset();
}

void Match::deliverFrame(int side, MatchResult& result)
{
    ArenaGame& game = *_games[std::size_t(side)];
    AIModule* module = _modules[std::size_t(side)].get();
    game.activate();
    const auto start = std::chrono::steady_clock::now();
    // The events are taken even when the side has no module; the loop then just drops them.
    for (const GameEvent& e : _world.takeEvents(side))
    {
        if (!module) continue;
        // The event's unit is registered with the world only while its callback runs and is
        // cleared straight after, so it doesn't carry over to onFrame.
        _world.setEventUnit(e.unit);
        switch (e.kind)
        {
        case EventKind::Show: module->onUnitShow(e.unit); break;
        case EventKind::Hide: module->onUnitHide(e.unit); break;
        case EventKind::Create: module->onUnitCreate(e.unit); break;
        case EventKind::Destroy: module->onUnitDestroy(e.unit); break;
        case EventKind::Morph: module->onUnitMorph(e.unit); break;
        case EventKind::Complete: module->onUnitComplete(e.unit); break;
        case EventKind::Renegade: module->onUnitRenegade(e.unit); break;
        }
        _world.setEventUnit(nullptr);
    }
    auto& typed = _typed[std::size_t(side)];
    if (module)
    {
        for (const std::string& line : typed) module->onSendText(line);
        module->onFrame();
    }
    typed.clear();
    // One sample covers the event callbacks, the typed lines and onFrame together. A side without
    // a module still gets its sample, so both sides count the same frames.
    result.times[std::size_t(side)].add(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
}

int Match::loserNow() const
{
    bool lost[2];
    for (int side = 0; side < 2; ++side)
    {
        // Only life, owner and type are tested, so a building still under construction keeps its
        // side in the game.
        bool hasBuilding = false;
        for (const ArenaUnit* u : _world.units())
            if (u->state().alive && u->state().owner == side && u->state().type.isBuilding()) hasBuilding = true;
        lost[side] = _games[std::size_t(side)]->leaveRequested() || !hasBuilding;
    }
    // Tested before the single losses; otherwise side 0 alone would be named when both lose in one
    // frame.
    if (lost[0] && lost[1]) return -1;
    if (lost[0]) return 0;
    if (lost[1]) return 1;
    return -2;
}

MatchResult Match::run()
{
    MatchResult result;
    MeleeStart::setUp(_world, _settings.sides, _settings.seed);
    _world.updateVisibility();
    for (int side = 0; side < 2; ++side)
    {
        ModuleEntry& entry = _entries[std::size_t(side)];
        if (!entry.create) continue;
        ArenaGame& game = *_games[std::size_t(side)];
        game.activate();
        // gameInit comes before create, so that the module's constructor can already use the game
        // it was given.
        if (entry.gameInit) entry.gameInit(&game);
        _modules[std::size_t(side)].reset(entry.create());
        game.setStarting(true);
        _modules[std::size_t(side)]->onStart();
        game.setStarting(false);
    }
    while (true)
    {
        for (int side = 0; side < 2; ++side) deliverFrame(side, result);
        for (const auto& observer : _observers) observer(_world);
        // The world hasn't stepped yet, hence the + 1: with a frame limit of 100 the game stops
        // after frame 99 was delivered.
        result.framesPlayed = _world.frame() + 1;
        const int loser = loserNow();
        if (loser != -2)
        {
            result.winner = loser >= 0 ? World::other(loser) : -1;
            result.reason = loser == -1 ? "both sides lost" : _world.player(loser).name + " lost";
            break;
        }
        // Reached only when nobody lost this frame, so a loss on the last frame counts before the
        // score.
        if (_settings.frameLimit > 0 && result.framesPlayed >= _settings.frameLimit)
        {
            const int score0 = gameScore(_world.player(0)), score1 = gameScore(_world.player(1));
            result.winner = score0 > score1 ? 0 : score1 > score0 ? 1 : -1;
            result.reason = "frame limit, score " + std::to_string(score0) + " to " + std::to_string(score1);
            break;
        }
        _world.step();
    }
    for (int side = 0; side < 2; ++side)
    {
        ArenaPlayer& p = _world.player(side);
        // In a draw the winner is -1, so neither side is victorious and both modules get false in
        // onEnd.
        p.victorious = result.winner == side;
        p.defeated = result.winner == World::other(side);
        if (!_modules[std::size_t(side)]) continue;
        _games[std::size_t(side)]->activate();
        _modules[std::size_t(side)]->onEnd(result.winner == side);
    }
    return result;
}
}
