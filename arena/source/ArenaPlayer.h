#pragma once
// A player of the game: one of the two sides (index 0 and 1) or the neutral player (index 2, the
// host's id 11). Resources, research and counters are the world's truth; what other players may
// read of them goes through the active viewer: the units listed are those the viewer can access,
// another player's resources read 0 and its start location Unknown without complete map
// information, and a side that chose Random shows Races::Unknown until one of its units was seen.
#include <BWAPI/Player.h>
#include <array>
#include <string>

namespace Arena
{
class World;

class ArenaPlayer : public BWAPI::PlayerInterface
{
public:
    static constexpr int NeutralIndex = 2;

    ArenaPlayer(World& world, int index);

    int index() const { return _index; }
    bool isSide() const { return _index != NeutralIndex; }

    // The truth, for the world, the dynamics and scenarios.
    std::string name;
    BWAPI::Race chosenRace = BWAPI::Races::None;   // as picked, Random included
    BWAPI::Race race = BWAPI::Races::None;         // as played
    BWAPI::TilePosition startLocation = BWAPI::TilePositions::None;
    int mineralCount = 0;
    int gasCount = 0;
    int mineralsGathered = 0;
    int gasGathered = 0;
    int mineralsSpent = 0;
    int gasSpent = 0;
    std::array<bool, BWAPI::TechType::Count> researched{};
    std::array<int, BWAPI::UpgradeType::Count> upgradeLevel{};
    std::array<int, BWAPI::UnitType::Count> deadCount{};
    std::array<int, BWAPI::UnitType::Count> killedCount{};
    bool left = false;
    bool defeated = false;
    bool victorious = false;
    unsigned raceSeenBy = 0;   // bit per player that has seen one of our units
    int unitScore = 0, killScore = 0, buildingScore = 0, razingScore = 0;

    // BWAPI::PlayerInterface.
    int getID() const override { return _index == NeutralIndex ? 11 : _index; }
    std::string getName() const override { return name; }
    BWAPI::Race getRace() const override;
    const BWAPI::Unitset& getUnits() const override;
    BWAPI::TilePosition getStartLocation() const override;
    bool isNeutral() const override { return _index == NeutralIndex; }
    bool isEnemy(BWAPI::Player other) const override;
    bool isAlly(BWAPI::Player other) const override;
    bool leftGame() const override { return left; }
    bool isDefeated() const override { return defeated; }
    bool isVictorious() const override { return victorious; }

    int minerals() const override;
    int gas() const override;
    int gatheredMinerals() const override;
    int gatheredGas() const override;
    int spentMinerals() const override;
    int spentGas() const override;
    int supplyTotal(BWAPI::Race race = BWAPI::Races::None) const override;
    int supplyUsed(BWAPI::Race race = BWAPI::Races::None) const override;

    int allUnitCount(BWAPI::UnitType type = BWAPI::UnitTypes::AllUnits) const override;
    int completedUnitCount(BWAPI::UnitType type = BWAPI::UnitTypes::AllUnits) const override;
    int incompleteUnitCount(BWAPI::UnitType type = BWAPI::UnitTypes::AllUnits) const override;
    int deadUnitCount(BWAPI::UnitType type = BWAPI::UnitTypes::AllUnits) const override;
    int killedUnitCount(BWAPI::UnitType type = BWAPI::UnitTypes::AllUnits) const override;

    bool hasResearched(BWAPI::TechType tech) const override;
    bool isResearching(BWAPI::TechType tech) const override;
    bool isResearchAvailable(BWAPI::TechType tech) const override;
    int getUpgradeLevel(BWAPI::UpgradeType upgrade) const override;
    bool isUpgrading(BWAPI::UpgradeType upgrade) const override;
    int getMaxUpgradeLevel(BWAPI::UpgradeType upgrade) const override;

    int getUnitScore() const override { return unitScore; }
    int getKillScore() const override { return killScore; }
    int getBuildingScore() const override { return buildingScore; }
    int getRazingScore() const override { return razingScore; }

    BWAPI::Color getColor() const override;
    char getTextColor() const override;

    // Supply in half units of the given race, counted over all our living units (the truth).
    int trueSupplyTotal(BWAPI::Race race) const;
    int trueSupplyUsed(BWAPI::Race race) const;

private:
    // Whether the active viewer may read this player's private figures.
    bool viewerKnows() const;
    int countUnits(BWAPI::UnitType type, bool completed, bool incomplete) const;

    World& _world;
    int _index;
};

// Whether a unit of type `unit` counts as a unit of type `wanted`, which may be a group type
// (AllUnits, Men, Buildings, Factories).
bool matchesType(BWAPI::UnitType unit, BWAPI::UnitType wanted);
}
