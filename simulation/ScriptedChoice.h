#pragma once
// The rule shared by the scripted players that attack by a target score: take the best ATTACK of
// the row by the player's attack rule; when there is none, wait for the weapon (RELOAD) if the
// reference enemy is in range, kite away from it, or walk toward it. The reference enemy is the
// nearest enemy of the acting unit.
//
// The attack rule is a template argument so that the per-move test is a direct call.
#include "GameState.h"
#include "MoveList.h"
#include "Tables.h"

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

namespace Clashmere::ScriptedChoice
{
struct Fallback
{
    bool reloadInRange;   // keep the RELOAD while the reference enemy is in range
    bool kite;            // otherwise, in range, step away from the reference enemy
};

// The row's MOVE whose one-pixel step from the unit's stored position lies nearest to (or, with
// `farthest`, farthest from) the point; ties keep the earlier move. -1 when the row has no MOVE.
int moveToward(const MoveList& moves, int row, const Unit& unit, BWAPI::Position point, bool farthest = false);

// The index of the row's RELOAD, or -1.
int reloadIndex(const MoveList& moves, int row);

// Picks the moves of every row of `moves`.
// Rule: `bool better(const GameState&, const Unit& unit, const UnitMove& attack, float& best)`
// answers whether the ATTACK strictly beats the best score so far (and then stores its score),
// `void chosen(const UnitMove&, const Unit& unit)` hears of every chosen move, and
// `Rule::initialBest` is the score to beat. With `cloakCheckUnlessDetector` the reference enemy
// of a unit that is no detector is never an undetected cloaked one.
template <class Rule>
void choose(const GameState& state, const MoveList& moves, std::vector<UnitMove>& out, int side, Rule& rule,
            Fallback fallback, bool cloakCheckUnlessDetector = false)
{
    out.clear();
    for (int row = 0; row < moves.numRows(); ++row)
    {
        const Unit& unit = state.getUnit(side, row);
        const bool checkCloak = cloakCheckUnlessDetector && !typeFigures(unit.type()).detector;
        int reference = moves.nearestEnemy(row, checkCloak);
        if (reference < 0) reference = state.closestEnemy(side, row, checkCloak);

        int chosen = -1;
        float best = Rule::initialBest;
        const MoveList::Run attacks = moves.attacks(row);
        for (int i = attacks.first; i < attacks.end; ++i)
            if (rule.better(state, unit, moves.move(row, i), best)) chosen = i;
        if (chosen < 0)
        {
            const bool inRange = state.hasInRange(side, row, reference);
            const BWAPI::Position point = state.positionAt(side ^ 1, reference);
            if (fallback.reloadInRange && inRange) chosen = reloadIndex(moves, row);
            if (chosen < 0) chosen = moveToward(moves, row, unit, point, fallback.kite && inRange);
            if (chosen < 0) chosen = 0;
        }

        const UnitMove& move = moves.move(row, chosen);
        rule.chosen(move, unit);
        out.push_back(move);
    }
}

// Attack rules.

// The nearest target.
struct Closest
{
    bool better(const GameState& state, const Unit& unit, const UnitMove& attack, float& best) const
    {
        const float score = -float(unit.distanceSquared(state.getUnit(attack.player() ^ 1, attack.index()), state.getTime()));
        if (score <= best) return false;
        best = score;
        return true;
    }
    void chosen(const UnitMove&, const Unit&) const {}
    static constexpr float initialBest = -std::numeric_limits<float>::infinity();
};

// The target with the fewest hit points.
struct Weakest
{
    bool better(const GameState& state, const Unit&, const UnitMove& attack, float& best) const
    {
        const float score = -float(state.getUnit(attack.player() ^ 1, attack.index()).hp());
        if (score <= best) return false;
        best = score;
        return true;
    }
    void chosen(const UnitMove&, const Unit&) const {}
    static constexpr float initialBest = -std::numeric_limits<float>::infinity();
};

// The target with the most damage per frame for each of its hit points.
struct Dps
{
    bool better(const GameState& state, const Unit&, const UnitMove& attack, float& best) const
    {
        const Unit& target = state.getUnit(attack.player() ^ 1, attack.index());
        const float score = typeFigures(target.type()).damagePerFrame / float(target.hp());
        if (score <= best) return false;
        best = score;
        return true;
    }
    void chosen(const UnitMove&, const Unit&) const {}
    static constexpr float initialBest = 0.0f;
};

// As Dps, by the hit points left after the attacks already chosen in this call, skipping targets
// those attacks already kill: no more attacks go to a target than its hit points need.
class NoOverkillDps
{
public:
    // Only the enemies' part of the array is filled: a target past it counts as killed.
    NoOverkillDps(const GameState& state, int enemy) : _count(state.numUnits(enemy))
    {
        for (int j = 0; j < _count; ++j) _remaining[std::size_t(j)] = state.hpAt(enemy, j);
    }

    bool better(const GameState& state, const Unit&, const UnitMove& attack, float& best) const
    {
        if (attack.index() >= _count) return false;
        const int remaining = _remaining[attack.index()];
        if (remaining <= 0) return false;
        const float score = typeFigures(state.getUnit(attack.player() ^ 1, attack.index()).type()).damagePerFrame / float(remaining);
        if (score <= best) return false;
        best = score;
        return true;
    }

    // Counts the raw weapon damage of a chosen attack, without armour, size or minimum.
    void chosen(const UnitMove& move, const Unit& unit)
    {
        if (move.kind() != ActionKinds::ATTACK || move.index() >= _count) return;
        const int damage = typeFigures(unit.type()).groundDamage;
        _remaining[move.index()] -= unit.type() == BWAPI::UnitTypes::Protoss_Zealot ? 2 * damage : damage;
    }

    static constexpr float initialBest = 0.0f;

private:
    int _count;
    std::array<int, Constants::Max_Units> _remaining;
};
}
