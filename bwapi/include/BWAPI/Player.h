#pragma once
// A player: its name, race, resources, supply (in half units), units, research and scores.
#include <BWAPI/Color.h>
#include <BWAPI/Position.h>
#include <BWAPI/Race.h>
#include <BWAPI/TechType.h>
#include <BWAPI/UnitType.h>
#include <BWAPI/Unitset.h>
#include <BWAPI/UpgradeType.h>
#include <string>

namespace BWAPI
{
class PlayerInterface;
using Player = PlayerInterface*;

class PlayerInterface
{
public:
    virtual ~PlayerInterface() = default;

    virtual int getID() const = 0;
    virtual std::string getName() const = 0;
    virtual Race getRace() const = 0;
    virtual const Unitset& getUnits() const = 0;   // the units of this player that we can see
    virtual TilePosition getStartLocation() const = 0;
    virtual bool isNeutral() const = 0;
    virtual bool isEnemy(Player other) const = 0;
    virtual bool isAlly(Player other) const = 0;
    virtual bool leftGame() const = 0;
    virtual bool isDefeated() const = 0;
    virtual bool isVictorious() const = 0;

    virtual int minerals() const = 0;
    virtual int gas() const = 0;
    virtual int gatheredMinerals() const = 0;   // cumulative; spending does not lower it
    virtual int gatheredGas() const = 0;
    virtual int spentMinerals() const = 0;
    virtual int spentGas() const = 0;
    // Half units, for the given race (our own race by default). The total counts completed
    // providers only and is capped at 400.
    virtual int supplyTotal(Race race = Races::None) const = 0;
    virtual int supplyUsed(Race race = Races::None) const = 0;

    virtual int allUnitCount(UnitType type = UnitTypes::AllUnits) const = 0;   // completed and not
    virtual int completedUnitCount(UnitType type = UnitTypes::AllUnits) const = 0;
    virtual int incompleteUnitCount(UnitType type = UnitTypes::AllUnits) const = 0;
    virtual int deadUnitCount(UnitType type = UnitTypes::AllUnits) const = 0;
    virtual int killedUnitCount(UnitType type = UnitTypes::AllUnits) const = 0;

    virtual bool hasResearched(TechType tech) const = 0;
    virtual bool isResearching(TechType tech) const = 0;
    virtual bool isResearchAvailable(TechType tech) const = 0;
    virtual int getUpgradeLevel(UpgradeType upgrade) const = 0;
    virtual bool isUpgrading(UpgradeType upgrade) const = 0;
    virtual int getMaxUpgradeLevel(UpgradeType upgrade) const = 0;

    virtual int getUnitScore() const = 0;
    virtual int getKillScore() const = 0;
    virtual int getBuildingScore() const = 0;
    virtual int getRazingScore() const = 0;

    virtual Color getColor() const = 0;
    virtual char getTextColor() const = 0;   // a text colour control byte
};
}
