#pragma once
// A simulated fight: up to 100 units per side, the current frame and the acting order. Units stay
// in fixed slots; each side's acting order lists slot numbers, live units first, sorted by the
// frame of their next action and then by id. Moves name units by their position in this order.
//
// A turn is: generateMoves for the side (or sides) whose first unit acts now, the players'
// choice, makeMove, finishTurn. finishTurn re-sorts the order, so between turns the first
// `numUnits(side)` positions are exactly the side's live units. Within a turn a killed unit keeps
// its position until finishTurn.
//
// The state is a plain value with all its storage inside: copying it copies the fight.
#include "Constants.h"
#include "EvalScore.h"
#include "MoveList.h"
#include "Tables.h"
#include "Unit.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Clashmere
{
class GameState
{
public:
    GameState();

    // Adds a copy of the unit to its side, which must be 0 or 1, with an id chosen by the state:
    // the number of live units of both sides before the addition. The unit must have hit points.
    void addUnit(const Unit& unit);

    // Fills the list with the moves of the side's units that act at the side's first action time.
    void generateMoves(MoveList& moves, int side) const;
    // Applies the moves in order at the current frame.
    void makeMove(const std::vector<UnitMove>& moves);
    // Re-orders the units, advances time to the next action and counts turns without damage.
    void finishTurn();

    // Players::Player_One or Player_Two when that side acts first, Player_Both on a tie.
    int sideToAct() const;
    // The enemy unit nearest to the side's unit at `position`, within 1000 pixels; the enemy at
    // position 0 when there is none. With `checkCloak`, permanently cloaked enemies that no
    // detector of the side sees are passed over.
    const Unit& closestEnemyUnit(int side, int position, bool checkCloak) const;
    // The position of that unit in the enemy's acting order.
    int closestEnemy(int side, int position, bool checkCloak) const;
    // Unit::hasInRange of the side's unit at the position against the enemy at `enemyPosition`.
    bool hasInRange(int side, int position, int enemyPosition) const;

    // No live unit, or none with a damaging weapon.
    bool sideDefeated(int side) const;
    bool fightOver() const;

    // The side's score: LTD and LTD2 are the difference of the sides' weighted remaining hit
    // points; the side with the only survivors gains 100,000 and the side left without them loses
    // 100,000. The two models are the scripted players of the Playout method.
    EvalScore eval(int side, int method, int firstModel, int secondModel) const;
    int ltd(int side) const;
    int ltd2(int side) const;
    // One line per side and unit type with live units: "P<side> <count> <type name>".
    std::string unitCountString() const;

    int numUnits(int side) const { return _liveCount[std::size_t(side)]; }
    // The unit at the position of the side's acting order.
    const Unit& getUnit(int side, int position) const { return _units[std::size_t(side)][order(side, position)]; }
    // Where the unit at the position is at the current frame, and its hit points.
    BWAPI::Position positionAt(int side, int position) const { return _hot[std::size_t(side)].at[order(side, position)]; }
    int hpAt(int side, int position) const { return _hot[std::size_t(side)].hp[order(side, position)]; }
    int getTime() const { return _time; }
    int moveCount(int side) const { return _moveCount[std::size_t(side)]; }
    int turnsWithoutHpChange() const { return _turnsWithoutHpChange; }

private:
    // A side's figures that the loops over every enemy read, by slot, so that those loops read
    // flat arrays instead of whole units and a re-ordering moves nothing but the order. `at` is
    // where the unit is at the current frame: the moves of a turn start at its frame and do not
    // change where a unit is then.
    struct HotFigures
    {
        std::array<BWAPI::Position, Constants::Max_Units> at;
        // Unit::actingKey, set as the unit acts; past the slots, the key of the re-ordering's stop.
        std::array<std::int64_t, Constants::Max_Units + 1> key;
        std::array<std::int16_t, Constants::Max_Units> hp;
        std::array<std::uint8_t, Constants::Max_Units> id;
        std::array<bool, Constants::Max_Units> flyer;
        std::array<bool, Constants::Max_Units> cloaked;   // permanently cloaked
        int cloakedPlaced;   // permanently cloaked units below the side's knownCount
        // The slots that acted or died since the last re-ordering, and their positions then.
        std::array<bool, Constants::Max_Units> touched;
        std::array<std::uint8_t, Constants::Max_Units> touchedPositions;
        int touchedCount;
        bool touchedInOrder = true;   // the touched positions are the first ones, touched in order
        int reorderedEnd;   // the positions from this one on kept their units at the last re-ordering
        // The slots whose `at` changes with time: units in the middle of a MOVE, listed when they
        // start it. Every other slot's `at` is its unit's position.
        std::array<bool, Constants::Max_Units> moving;
        std::array<std::uint8_t, Constants::Max_Units> movingSlots;
        int movingCount;
        // A side of many units also keeps its live units sorted by x at the turn's frame, so that
        // a walk from one unit can stop once the enemies left are farther in x alone than what it
        // looks for, and each slot's position in the acting order. Valid between turns.
        struct ByX
        {
            int x;
            std::uint8_t slot;
        };
        bool xSorted;
        int byXCount;
        std::array<ByX, Constants::Max_Units> byX;
        std::array<std::uint8_t, Constants::Max_Units> positionOf;
    };

    // The playout evaluation behind eval with EvaluationMethods::Playout.
    EvalScore evalByPlayout(int side, int firstModel, int secondModel) const;

    std::size_t order(int side, int position) const
    {
        return std::size_t(_order[std::size_t(side)][std::size_t(position)]);
    }
    Unit& unitAt(int side, int position) { return _units[std::size_t(side)][order(side, position)]; }
    // The frame of the side's first action: of the unit at the front of its order, kept from the
    // last re-ordering until a move is made.
    int firstActionTime(int side) const
    {
        return _frontKnown ? _frontTime[std::size_t(side)] : getUnit(side, 0).firstActionTime();
    }
    // Whether a live detector of the side sees the unit.
    bool detects(int side, const Unit& target) const;
    // Whether the side may attack the enemy at the position: it is not permanently cloaked, or a
    // detector sees it.
    bool canTarget(int side, int enemyPosition) const
    {
        return !_hot[std::size_t(1 - side)].cloaked[order(1 - side, enemyPosition)] ||
               detects(side, getUnit(1 - side, enemyPosition));
    }
    // The nearest enemy found so far by closestEnemy's rule: its position, and its squared distance
    // and id as one key that orders by distance and then by id.
    struct Nearest
    {
        static std::int64_t keyOf(int squaredDistance, int id) { return std::int64_t(squaredDistance) * 256 + id; }
        int distance() const { return int(key >> 8); }
        bool beatenBy(std::int64_t candidateKey) const { return candidateKey < key; }
        void take(int candidate, std::int64_t candidateKey)
        {
            position = candidate;
            key = candidateKey;
        }

        int position = 0;
        std::int64_t key = keyOf(1000 * 1000, 255);
    };
    // What one walk over the enemies finds for an acting unit: the nearest enemy without and with
    // the cloak check, and how many targets it noted.
    struct Sighting
    {
        Nearest plain, cloakChecked;
        int targetCount = 0;
    };

    // Positions below this bound hold every unit that was alive at the last re-ordering.
    int knownCount(int side) const;
    // Notes that the side's unit at the position, in the slot, acted or died.
    void touch(int side, int position, std::size_t slot);
    // Re-sorts the side's acting order, in which only the touched units (at least one) can be out
    // of place.
    void reorder(int side);
    // Lists the slot's unit, which started a MOVE, as under way.
    static void noteMoving(HotFigures& hot, std::size_t slot);
    // Brings `at` to the current frame for the units under way.
    void followMoves(int side);
    // Re-sorts the side's units by x, or drops the sorting when the side has few units.
    void sortByX(int side);
    // The enemies laid out for the walk over every enemy four at a time, in acting order: each
    // one's x and y as floats (exact for pixels), padded with far-away ones to a multiple of four.
    struct EnemyLayout
    {
        alignas(16) std::array<float, 2 * (Constants::Max_Units + 4)> xy;
        int count;
    };
    // Whether this build walks the enemies four at a time.
    static bool walksLaidOut();
    void layOut(int enemy, EnemyLayout& layout) const;

    // For generateMoves: walks the enemies from the side's unit at `at` and notes in `targets`,
    // ascending, the positions of those within `attackRangeSquared` that it may attack (`hits`
    // by the target's layer: ground, air). `byX` walks the enemies sorted by x, between turns
    // only; `cloaked` tells that an enemy may be permanently cloaked; `layout`, when given, holds
    // the enemies laid out.
    Sighting sight(int side, BWAPI::Position at, int attackRangeSquared, std::array<bool, 2> hits, bool byX,
                   bool cloaked, const EnemyLayout* layout, std::uint8_t* targets) const;
    Sighting sightLaidOut(int side, const EnemyLayout& layout, BWAPI::Position at, int attackRangeSquared,
                          std::array<bool, 2> hits, std::uint8_t* targets) const;
    // The walk over every enemy in acting order.
    template <bool Cloaked>
    Sighting sightAll(int side, BWAPI::Position at, int attackRangeSquared, std::array<bool, 2> hits,
                      std::uint8_t* targets) const;
    // The walk from the unit's x outward over the enemies sorted by x, which offers the enemies
    // that may be nearer than the nearest ones so far and notes those within the attack range.
    template <bool Cloaked>
    Sighting sightNearby(int side, BWAPI::Position at, int attackRangeSquared, std::array<bool, 2> hits,
                         std::uint8_t* targets) const;
    // Keeps of the enemies at the first `count` positions of `targets`, which are in range, those
    // that the side's unit may attack, in their order; answers how many.
    int keepAttacks(int side, std::array<bool, 2> hits, std::uint8_t* targets, int count) const;
    // Whether the side's unit, whose weapons hit the layers `hits`, may attack the enemy at the
    // position, which is in range.
    bool mayAttack(int side, std::array<bool, 2> hits, int enemyPosition, std::size_t slot) const
    {
        const HotFigures& enemy = _hot[std::size_t(1 - side)];
        return enemy.hp[slot] > 0 && hits[enemy.flyer[slot] ? 1 : 0] && canTarget(side, enemyPosition);
    }
    void applyUnitMove(const UnitMove& move);
    // Adds `change` to the counts of live units that fightOver reads for the unit.
    void countLive(const Unit& unit, int change);
    void computeNormalisers();
    void requireUniqueIds() const;

    std::array<std::array<Unit, Constants::Max_Units>, 2> _units;
    // One place more than the slots, for the re-ordering's stop.
    std::array<std::array<int, Constants::Max_Units + 1>, 2> _order;
    std::array<HotFigures, 2> _hot{};
    std::array<std::uint8_t, 2> _liveCount{};
    std::array<std::uint8_t, 2> _orderedCount{};
    std::array<float, 2> _ltdNormaliser{};
    std::array<float, 2> _ltd2Normaliser{};
    std::array<int, 2> _moveCount{};
    std::array<int, 2> _lastHpSum{};
    std::array<int, 2> _liveHpSum{};   // hit points of each side's live units, kept as hits land
    std::array<std::uint8_t, 2> _damagingCount{};   // live units with a damaging weapon, by side
    int _moverCount = 0;                            // live units of both sides that can move
    std::array<int, 2> _frontTime{};
    bool _frontKnown = false;
    int _time = 0;
    int _maxUnits = Constants::Max_Units;
    int _turnsWithoutHpChange = 0;
};
}
