#pragma once
// What a scripted opponent plays: the buildings it puts up in order (each when the one before is
// placed), the workers it keeps, the army it trains in turn at its producers, what it researches,
// and when it attacks. One plan per style and race.
#include <BWAPI/Race.h>
#include <BWAPI/TechType.h>
#include <BWAPI/UnitType.h>
#include <BWAPI/UpgradeType.h>
#include <string>
#include <vector>

namespace Arena
{
struct BuildStep
{
    BWAPI::UnitType type;
    int count;           // how many the side should have (all, finished or not)
    int atWorkers = 0;   // not before this many workers
};

struct OpponentPlan
{
    std::string style;
    std::vector<BuildStep> build;
    int workers = 0;                      // workers it trains up to
    int gasWorkers = 0;                   // per refinery
    std::vector<BWAPI::UnitType> army;    // trained in turn
    std::vector<BWAPI::TechType> techs;
    std::vector<BWAPI::UpgradeType> upgrades;
    int attackAt = 0;                     // army units that start an attack
    int retreatBelow = 0;                 // an attack is called off with fewer than this
};

// The plan of a style ("rush", "timing", "macro") for a race; false for an unknown style.
bool planFor(const std::string& style, BWAPI::Race race, OpponentPlan& plan);
// The styles there are, for the program's usage text.
const std::vector<std::string>& opponentStyles();
}
