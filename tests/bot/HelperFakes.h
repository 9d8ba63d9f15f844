#pragma once
// The shared fakes, with the few unit and player answers that the unit helpers read set by hand.
#include "../bwapi/Fakes.h"

#include <map>

namespace HelperFakes
{
using namespace BWAPI;

struct Unit : Fakes::FakeUnit
{
    bool alive = true;
    bool completed = true;
    int hitPoints = 40;
    bool flying = false;
    bool lifted = false;
    UnitType buildType = UnitTypes::None;
    int remainingTrainTime = 0;
    UnitCommand lastCommand;

    bool exists() const override { return alive; }
    bool isCompleted() const override { return completed; }
    int getHitPoints() const override { return hitPoints; }
    bool isFlying() const override { return flying; }
    bool isLifted() const override { return lifted; }
    UnitType getBuildType() const override { return buildType; }
    int getRemainingTrainTime() const override { return remainingTrainTime; }
    UnitCommand getLastCommand() const override { return lastCommand; }
};

struct Player : Fakes::FakePlayer
{
    Unitset units;
    std::map<UpgradeType, int> upgrades;

    const Unitset& getUnits() const override { return units; }
    int getUpgradeLevel(UpgradeType upgrade) const override
    {
        const auto it = upgrades.find(upgrade);
        return it == upgrades.end() ? 0 : it->second;
    }
};

// A game with our player and the enemy, installed as the host for the test's lifetime.
struct Game : Fakes::FakeGame
{
    Player me, them;

    Game()
    {
        selfPlayer = &me;
        enemyPlayer = &them;
        BroodwarPtr = this;
    }
    ~Game() override { BroodwarPtr = nullptr; }
};
}
