#pragma once
// A whole arena game of the bot as Zerg against a built-in opponent, with what the Zerg planner
// made of it sampled on chosen frames: drones, hatcheries (lairs and hives included), army supply,
// the tech target and the tech buildings standing. Also notes the first tech target chosen once the
// opening is over and whether its building was finished by the end.
#include "OpeningGame.h"
#include "StrategyZoveZerg.h"
#include "UnitUtil.h"

#include <string>
#include <vector>

namespace ZergGame
{
struct Sample
{
    int frame = -1;   // -1: the game ended before
    int drones = 0;
    int hatcheries = 0;
    int armySupply = 0;   // in the game's whole units
    std::string tech;
};

// The building that makes a tech target reached.
inline BWAPI::UnitType targetBuilding(ZergTechTarget target)
{
    using namespace BWAPI::UnitTypes;
    switch (target)
    {
    case ZergTechTarget::Hydras: return Zerg_Hydralisk_Den;
    case ZergTechTarget::Mutas: return Zerg_Spire;
    case ZergTechTarget::Ultras: return Zerg_Ultralisk_Cavern;
    default: return BWAPI::UnitTypes::None;
    }
}

// Our side's figures now; side 0 must be the active game.
inline Sample sampleNow()
{
    using namespace BWAPI;
    Sample s;
    s.frame = Broodwar->getFrameCount();
    int armyHalves = 0;
    for (Unit unit : Broodwar->self()->getUnits())
    {
        const UnitType type = unit->getType();
        if (type == UnitTypes::Zerg_Drone)
        {
            ++s.drones;
        }
        else if (type == UnitTypes::Zerg_Hatchery || type == UnitTypes::Zerg_Lair || type == UnitTypes::Zerg_Hive)
        {
            ++s.hatcheries;
        }
        else if (!type.isBuilding() && !type.isWorker() && type.canAttack())
        {
            armyHalves += type.supplyRequired();
        }
    }
    s.armySupply = armyHalves / 2;
    const StrategyZoveZerg& planner = StrategyZoveZerg::Instance();
    s.tech = StrategyZoveZerg::techTargetName(planner.techTarget());
    const std::pair<UnitType, const char*> buildings[] = {
        {UnitTypes::Zerg_Lair, "lair"},
        {UnitTypes::Zerg_Hive, "hive"},
        {UnitTypes::Zerg_Hydralisk_Den, "den"},
        {UnitTypes::Zerg_Spire, "spire"},
        {UnitTypes::Zerg_Queens_Nest, "nest"},
        {UnitTypes::Zerg_Ultralisk_Cavern, "cavern"},
    };
    std::string standing;
    for (const auto& [type, name] : buildings)
    {
        if (UnitUtil::CountCompletedOwn(type) > 0)
        {
            standing += standing.empty() ? name : std::string(" ") + name;
        }
    }
    s.tech += " (" + (standing.empty() ? std::string("-") : standing) + ")";
    return s;
}

struct Game
{
    OpeningGame::Game game;
    std::vector<int> sampleFrames;
    std::vector<Sample> samples;
    ZergTechTarget firstTarget = ZergTechTarget::None;   // once the opening is over
    bool firstTargetReached = false;

    Game(const std::string& mapPath, const std::string& strategy, const OpeningGame::Opponent& opponent, int frames,
         std::vector<int> sampleAt)
        : game(mapPath, BWAPI::Races::Zerg, strategy, frames, {}, 1, opponent), sampleFrames(std::move(sampleAt))
    {
        // Against an opponent that fights, the bot plays as it would.
        game.holdArmy = opponent.style == "passive";
    }

    void play()
    {
        samples.assign(sampleFrames.size(), Sample{});
        game.play([this] {
            const int frame = BWAPI::Broodwar->getFrameCount();
            for (std::size_t i = 0; i < sampleFrames.size(); ++i)
            {
                // The last frame played before the sample's frame (a game ends at its limit).
                if (samples[i].frame < 0 && frame >= sampleFrames[i] - 1)
                {
                    samples[i] = sampleNow();
                }
            }
            const StrategyZoveZerg& planner = StrategyZoveZerg::Instance();
            if (firstTarget == ZergTechTarget::None && game.watch.openingDone())
            {
                firstTarget = planner.techTarget();
            }
            if (firstTarget != ZergTechTarget::None && !firstTargetReached)
            {
                firstTargetReached = UnitUtil::CountCompletedOwn(targetBuilding(firstTarget)) > 0;
            }
            return false;
        });
    }

    bool won() const { return game.result.winner == 0; }
};
}
