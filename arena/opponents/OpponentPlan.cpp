/*
 * Supplies the scripted players' plans as plain data, with no state beyond a constant list of
 * styles. planFor checks the style against that list and passes it to the function for the race,
 * which fills a fresh plan. ScriptedOpponent works through the build steps in order and stops at
 * the first one still open, so the order of the entries matters. For the same reason a plan's
 * worker limit must not lie below the worker threshold of any of its steps, or the list would
 * stall there.
 */
#include "OpponentPlan.h"

namespace Arena
{
using namespace BWAPI;
namespace U = UnitTypes;

// Built on the first call and alive until the program ends, so callers may keep the reference. A
// style added here also needs a branch in each race's function, since unmatched names play the
// last one.
const std::vector<std::string>& opponentStyles()
{
    static const std::vector<std::string> styles{"rush", "timing", "macro"};
    return styles;
}

namespace
{
OpponentPlan terran(const std::string& style)
{
    OpponentPlan p;
    p.style = style;
    if (style == "rush")
    {
        // The counts are totals, not additions: 1, 2, 3 means three Barracks in the end, begun at
        // 8, 9 and 10 workers.
        p.build = {{U::Terran_Barracks, 1, 8}, {U::Terran_Barracks, 2, 9}, {U::Terran_Barracks, 3, 10}};
        p.workers = 10;
        p.army = {U::Terran_Marine};
        // retreatBelow stays 0, and an army cannot count fewer than 0 units, so a rush is not
        // called off once begun.
        p.attackAt = 5;
    }
    else if (style == "timing")
    {
        // A step without a third number has no worker threshold and is due as soon as the steps
        // before it are met.
        p.build = {{U::Terran_Barracks, 1, 10}, {U::Terran_Refinery, 1, 12}, {U::Terran_Barracks, 2, 14},
                   {U::Terran_Factory, 1, 16}, {U::Terran_Machine_Shop, 1}, {U::Terran_Academy, 1},
                   {U::Terran_Barracks, 3}};
        p.workers = 20;
        p.gasWorkers = 3;
        // A type listed twice comes up twice in each round of the rotation, which is how the mix
        // is weighted.
        p.army = {U::Terran_Marine, U::Terran_Marine, U::Terran_Siege_Tank_Tank_Mode, U::Terran_Medic};
        p.upgrades = {UpgradeTypes::U_238_Shells};
        // The gap between the two numbers prevents dithering: with 10 units a running attack goes
        // on, but a new one does not start.
        p.attackAt = 18;
        p.retreatBelow = 5;
    }
    else
    {
        // The Command Center of the start is counted, so 2 stands for the first expansion and 3
        // for the second.
        p.build = {{U::Terran_Barracks, 1, 10}, {U::Terran_Refinery, 1, 12}, {U::Terran_Command_Center, 2, 16},
                   {U::Terran_Factory, 1, 18}, {U::Terran_Machine_Shop, 1}, {U::Terran_Barracks, 3, 22},
                   {U::Terran_Academy, 1}, {U::Terran_Engineering_Bay, 1}, {U::Terran_Refinery, 2, 26},
                   {U::Terran_Command_Center, 3, 34}, {U::Terran_Factory, 2}, {U::Terran_Machine_Shop, 2},
                   {U::Terran_Barracks, 5, 40}};
        p.workers = 50;
        p.gasWorkers = 3;
        p.army = {U::Terran_Marine, U::Terran_Marine, U::Terran_Siege_Tank_Tank_Mode, U::Terran_Marine, U::Terran_Medic};
        p.upgrades = {UpgradeTypes::U_238_Shells, UpgradeTypes::Terran_Infantry_Weapons};
        p.techs = {TechTypes::Stim_Packs};
        p.attackAt = 40;
        p.retreatBelow = 10;
    }
    return p;
}

OpponentPlan protoss(const std::string& style)
{
    OpponentPlan p;
    p.style = style;
    if (style == "rush")
    {
        // The Pylon comes first because Gateways need its power.
        p.build = {{U::Protoss_Pylon, 1, 8}, {U::Protoss_Gateway, 1, 9}, {U::Protoss_Gateway, 2, 9},
                   {U::Protoss_Gateway, 3, 11}};
        p.workers = 11;
        p.army = {U::Protoss_Zealot};
        p.attackAt = 4;
    }
    else if (style == "timing")
    {
        p.build = {{U::Protoss_Pylon, 1, 8}, {U::Protoss_Gateway, 1, 10}, {U::Protoss_Assimilator, 1, 12},
                   {U::Protoss_Cybernetics_Core, 1, 14}, {U::Protoss_Gateway, 2, 16}, {U::Protoss_Gateway, 3, 18}};
        p.workers = 20;
        p.gasWorkers = 3;
        p.army = {U::Protoss_Dragoon, U::Protoss_Zealot};
        p.upgrades = {UpgradeTypes::Singularity_Charge};
        p.attackAt = 12;
        p.retreatBelow = 4;
    }
    else
    {
        p.build = {{U::Protoss_Pylon, 1, 8}, {U::Protoss_Gateway, 1, 10}, {U::Protoss_Assimilator, 1, 12},
                   {U::Protoss_Cybernetics_Core, 1, 14}, {U::Protoss_Nexus, 2, 18}, {U::Protoss_Gateway, 3, 22},
                   {U::Protoss_Forge, 1, 24}, {U::Protoss_Assimilator, 2, 28}, {U::Protoss_Nexus, 3, 34},
                   {U::Protoss_Gateway, 6, 40}};
        p.workers = 50;
        p.gasWorkers = 3;
        p.army = {U::Protoss_Dragoon, U::Protoss_Zealot, U::Protoss_Dragoon};
        p.upgrades = {UpgradeTypes::Singularity_Charge, UpgradeTypes::Protoss_Ground_Weapons};
        p.attackAt = 30;
        p.retreatBelow = 8;
    }
    return p;
}

OpponentPlan zerg(const std::string& style)
{
    OpponentPlan p;
    p.style = style;
    if (style == "rush")
    {
        p.build = {{U::Zerg_Spawning_Pool, 1, 8}};
        p.workers = 8;
        p.army = {U::Zerg_Zergling};
        p.attackAt = 6;
    }
    else if (style == "timing")
    {
        // A Drone is used up by each building. After the pool at 10 workers, 9 are left, and the
        // Extractor waits until they have grown to 11.
        p.build = {{U::Zerg_Spawning_Pool, 1, 10}, {U::Zerg_Extractor, 1, 11}, {U::Zerg_Hatchery, 2, 12},
                   {U::Zerg_Hydralisk_Den, 1, 13}};
        p.workers = 16;
        p.gasWorkers = 3;
        p.army = {U::Zerg_Hydralisk, U::Zerg_Zergling};
        p.attackAt = 16;
        p.retreatBelow = 5;
    }
    else
    {
        // countOf counts a Lair as a Hatchery. After the Lair step the side has two Hatcheries and
        // the Lair, so the step to 4 adds just one.
        p.build = {{U::Zerg_Hatchery, 2, 11}, {U::Zerg_Spawning_Pool, 1, 11}, {U::Zerg_Extractor, 1, 14},
                   {U::Zerg_Hatchery, 3, 18}, {U::Zerg_Hydralisk_Den, 1, 20}, {U::Zerg_Lair, 1, 24},
                   {U::Zerg_Evolution_Chamber, 1, 26}, {U::Zerg_Extractor, 2, 30}, {U::Zerg_Hatchery, 4, 36}};
        p.workers = 45;
        p.gasWorkers = 3;
        p.army = {U::Zerg_Hydralisk, U::Zerg_Zergling, U::Zerg_Hydralisk};
        p.upgrades = {UpgradeTypes::Grooved_Spines, UpgradeTypes::Zerg_Missile_Attacks};
        p.attackAt = 36;
        p.retreatBelow = 10;
    }
    return p;
}
}

// An unknown style leaves the plan untouched. Any race other than Terran and Zerg gets the Protoss
// plan.
bool planFor(const std::string& style, Race race, OpponentPlan& plan)
{
    bool known = false;
    for (const std::string& s : opponentStyles()) known = known || s == style;
    if (!known) return false;
    if (race == Races::Terran) plan = terran(style);
    else if (race == Races::Zerg) plan = zerg(style);
    else plan = protoss(style);
    return true;
}
}
