#pragma once
// The summary of one game: the map, the sides and their races, the winner (or the frames played),
// each side's score, final resources, supply (in the host's half units), unit counts and commands,
// and the module's frame times; as text or JSON, with the same figures.
#include "Match.h"
#include <string>

namespace Arena
{
struct SideSummary
{
    std::string name;
    std::string race;
    int score = 0;
    int minerals = 0, gas = 0, gatheredMinerals = 0, gatheredGas = 0;
    int supplyUsed = 0, supplyTotal = 0;
    int units = 0, buildings = 0, workers = 0;
    int commandsGiven = 0, commandsTaken = 0;
    FrameTimes times;
};

struct Report
{
    std::string map;
    std::uint64_t seed = 0;
    int frames = 0;
    std::string winner;   // empty when nobody won
    std::string reason;
    std::array<SideSummary, 2> sides;

    static Report of(Match& match, const MatchResult& result);
    std::string text() const;
    std::string json() const;
};
}
