#include "CombatSim.h"

#include "AssertReporter.h"
#include "Config.h"
#include "InformationManager.h"
#include "MapGrid.h"
#include "UnitInfo.h"

#include <simulation/Constants.h>
#include <simulation/Enumerations.h>
#include <simulation/Player_NOKDPS.h>
#include <simulation/Playout.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace BWAPI;

namespace
{
constexpr int MoveLimit = 2000;
constexpr int BunkerMarines = 5;
constexpr char TextRed = 6;
constexpr char TextGreen = 7;

// Gives the simulator's side index: 0 for us, 1 for the enemy, 2 for anyone else. simulate scores
// from side 0, so this order fixes the sign of the result.
int sideOf(Player player)
{
    if (player == Broodwar->self())
    {
        return 0;
    }
    return player == Broodwar->enemy() ? 1 : 2;
}

int maxHitPointsOf(UnitType type) { return type.maxHitPoints() + type.maxShields(); }

// Only the low eight bits of the id are kept, so 300 becomes 44 and an id does not identify a unit
// uniquely within the state.
Clashmere::Unit makeUnit(UnitType type, Position position, int id, int side, int hitPoints)
{
    const int now = Broodwar->getFrameCount();
    return Clashmere::Unit(type, position, std::uint8_t(id & 0xFF), std::uint8_t(side), std::int16_t(hitPoints), 0,
                           now, now);
}

// A unit the state refuses (a type or value the simulator rejects) stays out; the simulator has
// already written its message. A full side takes no more, without a message for each unit.
void addOrDrop(Clashmere::GameState& state, UnitType type, Position position, int id, int side, int hitPoints)
{
    // The limit is checked for the two fighting sides only; a unit of side 2 goes straight to
    // addUnit.
    if (side < 2 && state.numUnits(side) >= Clashmere::Constants::Max_Units)
    {
        return;
    }
    try
    {
        state.addUnit(makeUnit(type, position, id, side, hitPoints));
    }
    catch (int)
    {
    }
}

// Shared by all CombatSim objects and never cleared, so a failure is reported once per run rather
// than on every simulation.
bool failureReported = false;
}

UnitType CombatSim::simulatedType(UnitType type)
{
    if (Clashmere::Unit::isSupportedType(type))
    {
        return type;
    }
    // The simulator turns away spellcasters, units that fire unit projectiles and air-only
    // fighters; these attack all the same.
    if (type == UnitTypes::Terran_Wraith || type == UnitTypes::Terran_Battlecruiser ||
        type == UnitTypes::Protoss_Carrier || type == UnitTypes::Protoss_Arbiter)
    {
        return UnitTypes::Protoss_Scout;
    }
    if (type == UnitTypes::Protoss_Corsair || type == UnitTypes::Terran_Valkyrie ||
        type == UnitTypes::Zerg_Devourer || type == UnitTypes::Zerg_Scourge)
    {
        return UnitTypes::Zerg_Mutalisk;
    }
    if (type == UnitTypes::Protoss_Reaver)
    {
        return UnitTypes::Protoss_Dragoon;
    }
    if (type == UnitTypes::Terran_Ghost)
    {
        return UnitTypes::Terran_Marine;
    }
    if (type == UnitTypes::Zerg_Broodling)
    {
        return UnitTypes::Zerg_Zergling;
    }
    return UnitTypes::None;
}

// hitPoints is health and shields together.
void CombatSim::addAs(Clashmere::GameState& state, UnitType type, Position position, int side, int hitPoints,
                      int id) const
{
    const UnitType as = simulatedType(type);
    if (as == UnitTypes::None || hitPoints <= 0)
    {
        return;
    }
    // A stand-in never heals above its own type's most hit points, so a big unit is split.
    const int most = maxHitPointsOf(as);
    const int count = std::max(1, (hitPoints + most - 1) / most);
    for (int i = 0; i < count; ++i)
    {
        // The first copies take the remainder, one point each, so the shares add up to hitPoints
        // exactly: 401 over two copies is 201 and 200.
        const int share = hitPoints / count + (i < hitPoints % count ? 1 : 0);
        addOrDrop(state, as, position, id, side, share);
    }
}

// Models a bunker as BunkerMarines marines, whatever its real load, with their health scaled to
// the bunker's.
void CombatSim::addBunker(Clashmere::GameState& state, Position position, int side, int hitPoints) const
{
    const UnitType marine = UnitTypes::Terran_Marine;
    // The division is done in double because an integer one would give 0 for any damaged bunker.
    // At 175 of 350 hit points each marine gets 20 of 40; at 8 or fewer the result truncates to 0
    // and the bunker adds nothing.
    const int each = int(marine.maxHitPoints() * (double(hitPoints) / UnitTypes::Terran_Bunker.maxHitPoints()));
    if (each <= 0)
    {
        return;
    }
    for (int i = 0; i < BunkerMarines; ++i)
    {
        addOrDrop(state, marine, position, 0, side, each);
    }
}

void CombatSim::collectUnits(Position center)
{
    const int radius = Config::Micro::RegroupRadius;
    Clashmere::GameState state;

    if (Config::Debug::DrawCombatSimInfo)
    {
        Broodwar->drawCircleMap(center, 6, Colors::Red, true);
        Broodwar->drawCircleMap(center, radius, Colors::Red);
    }

    Unitset ours;
    MapGrid::Instance().collectUnitsNear(ours, center, radius, true, false);
    for (Unit unit : ours)
    {
        const UnitType type = unit->getType();
        if (type.isWorker() || unit->getTransport())
        {
            continue;   // a carried unit fights only through its Bunker
        }
        if (type == UnitTypes::Terran_Bunker)
        {
            // Our own bunker counts only when finished and occupied, since its load can be read
            // directly.
            if (unit->isCompleted() && !unit->getLoadedUnits().empty())
            {
                addBunker(state, unit->getPosition(), 0, unit->getHitPoints());
            }
            continue;
        }
        if (type.canAttack() || type.isDetector())
        {
            addAs(state, type, unit->getPosition(), sideOf(unit->getPlayer()), unit->getHitPoints() + unit->getShields(),
                  unit->getID());
        }
    }

    std::vector<UnitInfo> threats;
    InformationManager::Instance().collectThreatsNear(Broodwar->enemy(), center, threats);
    for (const UnitInfo& info : threats)
    {
        if (info.type.isWorker())
        {
            continue;
        }
        const int side = sideOf(info.player);
        // Tested before completed, so a recorded enemy bunker counts with its full set of marines
        // whether or not it is finished or manned.
        if (info.type == UnitTypes::Terran_Bunker)
        {
            addBunker(state, info.lastPosition, side, info.lastHealth);
        }
        else if (info.completed)
        {
            addAs(state, info.type, info.lastPosition, side, info.lastHealth + info.lastShields, info.unitID);
        }
    }

    try
    {
        // Comes after the last unit is added. If it throws, the state is still stored as it
        // stands.
        state.finishTurn();
    }
    catch (int)
    {
    }
    _state = state;
}

std::optional<int> CombatSim::simulate() const
{
    const Clashmere::GameState initial = _state;
    int score = 0;
    std::string outcome;
    try
    {
        const auto first = std::make_shared<Clashmere::Player_NOKDPS>(std::uint8_t(0));
        const auto second = std::make_shared<Clashmere::Player_NOKDPS>(std::uint8_t(1));
        Clashmere::Playout playout(initial, first, second, MoveLimit);
        playout.play();
        score = playout.state().eval(0, Clashmere::EvaluationMethods::LTD2, 0, 0)._value;
        if (Config::Debug::DrawCombatSimInfo)
        {
            outcome = playout.state().unitCountString();
        }
    }
    catch (int)
    {
        // The simulator's one error value says nothing about the fight: not a lost fight.
        if (!failureReported)
        {
            failureReported = true;
            AssertReporter::report("simulate", __FILE__, __LINE__, "combat simulation failed; the fight is not judged");
        }
        // An empty result means "not judged" and differs from a score of 0, so callers must test
        // for it before reading the value.
        return std::nullopt;
    }

    if (Config::Debug::DrawCombatSimInfo)
    {
        Broodwar->drawTextScreen(150, 200, "%s", ("Initial State:\n" + initial.unitCountString() + "\n\n").c_str());
        Broodwar->drawTextScreen(300, 200, "%s",
                                 ("Predicted Outcome: " + std::to_string(score) + "\n" + outcome + "\n").c_str());
        // The %c writes a text colour code ahead of the number; a score of 0 shows green.
        Broodwar->drawTextScreen(240, 280, "Combat Sim : %c%d", score < 0 ? TextRed : TextGreen, score);
    }
    return score;
}
