/*
 * Gathers the figures of a game into plain values once, then prints them in two forms. Report::of
 * copies all it needs out of the match, so text() and json() work from the report alone and cannot
 * disagree through a later change in the world. Both use the same rounding for frame times.
 */
#include "Report.h"
#include <cstdio>
#include <sstream>

namespace Arena
{
namespace
{
std::string quoted(const std::string& s)
{
    std::string out = "\"";
    for (char c : s)
    {
        if (c == '"' || c == '\\') out += '\\', out += c;
        else if ((unsigned char)c < 0x20)
        {
            // An escape is six characters and the closing null, so eight bytes suffice.
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", (unsigned char)c);
            out += buf;
        }
        else out += c;
    }
    return out + "\"";
}

// Always three decimals, so 16.5 gives 16.500, where a stream by default would vary the number of
// digits.
std::string fixed(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}
}

// Frames, winner, reason and frame times come from the result. Scores, resources and units are
// read from the world as it stands at the call.
Report Report::of(Match& match, const MatchResult& result)
{
    World& world = match.world();
    Report r;
    r.map = world.map().title() + " (" + world.map().fileName() + ")";
    r.seed = match.settings().seed;
    r.frames = result.framesPlayed;
    // A negative index means that nobody won. The name is then left empty, which text() prints as
    // "no winner" and json() as null.
    r.winner = result.winner >= 0 ? world.player(result.winner).name : "";
    r.reason = result.reason;
    for (int side = 0; side < 2; ++side)
    {
        const ArenaPlayer& p = world.player(side);
        SideSummary& s = r.sides[std::size_t(side)];
        s.name = p.name;
        s.race = p.race.getName();
        s.score = gameScore(p);
        s.minerals = p.mineralCount;
        s.gas = p.gasCount;
        s.gatheredMinerals = p.mineralsGathered;
        s.gatheredGas = p.gasGathered;
        // Supply is asked for the side's own race only, so supply under another race is not in
        // these figures.
        s.supplyUsed = p.trueSupplyUsed(p.race);
        s.supplyTotal = p.trueSupplyTotal(p.race);
        for (const ArenaUnit* u : world.units())
        {
            const UnitState& us = u->state();
            if (!us.alive || us.owner != side) continue;
            // Buildings and workers are part of this total too: four SCVs and a Command Center
            // give 5 units, 1 building and 4 workers. Units under construction count as well.
            ++s.units;
            if (us.type.isBuilding()) ++s.buildings;
            if (us.type.isWorker()) ++s.workers;
        }
        s.commandsGiven = world.record(side).commandsGiven();
        s.commandsTaken = world.record(side).commandsTaken();
        s.times = result.times[std::size_t(side)];
    }
    return r;
}

std::string Report::text() const
{
    std::ostringstream out;
    out << "map: " << map << "\n";
    out << "seed: " << seed << "\n";
    out << "frames: " << frames << "\n";
    out << "result: " << (winner.empty() ? "no winner" : winner + " won") << " (" << reason << ")\n";
    for (const SideSummary& s : sides)
    {
        // In the pairs, minerals come before gas, used before total, and taken before given, so
        // "3/5 taken" means that two commands were refused.
        out << s.name << " (" << s.race << "): score " << s.score << ", minerals " << s.minerals << ", gas " << s.gas
            << ", gathered " << s.gatheredMinerals << "/" << s.gatheredGas << ", supply " << s.supplyUsed << "/"
            << s.supplyTotal << " (half units), units " << s.units << " (buildings " << s.buildings << ", workers " << s.workers << "), commands "
            << s.commandsTaken << "/" << s.commandsGiven << " taken\n";
        out << "  frame times: mean " << fixed(s.times.mean()) << " ms, max " << fixed(s.times.max) << " ms, over 55 ms "
            << s.times.over55ms << ", over 1 s " << s.times.over1s << ", over 10 s " << s.times.over10s << "\n";
    }
    return out.str();
}

std::string Report::json() const
{
    std::ostringstream out;
    // The JSON is written by hand, so each free text must go through quoted(). The null for no
    // winner stays outside it, or it would read as a name.
    out << "{\n  \"map\": " << quoted(map) << ",\n  \"seed\": " << seed << ",\n  \"frames\": " << frames
        << ",\n  \"winner\": " << (winner.empty() ? "null" : quoted(winner)) << ",\n  \"reason\": " << quoted(reason)
        << ",\n  \"players\": [";
    for (std::size_t i = 0; i < sides.size(); ++i)
    {
        const SideSummary& s = sides[i];
        // The comma goes before each player but the first, as JSON allows none after the last.
        out << (i ? "," : "") << "\n    {\"name\": " << quoted(s.name) << ", \"race\": " << quoted(s.race)
            << ", \"score\": " << s.score << ", \"minerals\": " << s.minerals << ", \"gas\": " << s.gas << ", \"gatheredMinerals\": " << s.gatheredMinerals
            << ", \"gatheredGas\": " << s.gatheredGas << ", \"supplyUsed\": " << s.supplyUsed
            << ", \"supplyTotal\": " << s.supplyTotal << ", \"units\": " << s.units << ", \"buildings\": " << s.buildings
            << ", \"workers\": " << s.workers << ", \"commandsGiven\": " << s.commandsGiven
            << ", \"commandsTaken\": " << s.commandsTaken << ",\n     \"frameTimes\": {\"frames\": " << s.times.frames
            << ", \"meanMs\": " << fixed(s.times.mean()) << ", \"maxMs\": " << fixed(s.times.max)
            << ", \"over55ms\": " << s.times.over55ms << ", \"over1s\": " << s.times.over1s
            << ", \"over10s\": " << s.times.over10s << "}}";
    }
    out << "\n  ]\n}\n";
    return out.str();
}
}
