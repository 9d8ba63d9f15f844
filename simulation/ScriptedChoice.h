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

// The direction (0 to 3) whose one-pixel step from `from` lies nearest to (or, with `farthest`,
// farthest from) the point; of directions as near, the lower one.
int stepDirection(BWAPI::Position from, BWAPI::Position point, bool farthest);

// The index of the row's MOVE in that direction from the unit's stored position, or -1 when the
// row has no MOVE.
int moveToward(const MoveList& moves, int row, const Unit& unit, BWAPI::Position point, bool farthest = false);

// Picks the moves of every row of `moves`.
// Rule: `bool better(const GameState&, int enemy, const Unit& unit, int target, float& best)`
// answers whether the ATTACK on the enemy at position `target` strictly beats the best score so
// far (and then stores its score), `void attacks(int target, const Unit& unit)` hears of every
// chosen ATTACK, and `Rule::initialBest` is the score to beat. With `cloakCheckUnlessDetector`
// the reference enemy of a unit that is no detector is never an undetected cloaked one.
// Inlined into each player, which then sets its rule and fallback up with no call in between.
template <class Rule>
[[gnu::always_inline]] inline void choose(const GameState& state, const MoveList& moves, std::vector<UnitMove>& out, int side, Rule& rule,
            Fallback fallback, bool cloakCheckUnlessDetector = false)
{
    out.clear();
    const int enemy = side ^ 1, rows = moves.numRows();
    for (int row = 0; row < rows; ++row)
    {
        const Unit& unit = state.getUnit(side, row);

        int target = -1;
        float best = Rule::initialBest;
        const MoveList::Run attacks = moves.attacks(row);
        for (int i = attacks.first; i < attacks.end; ++i)
        {
            const int candidate = moves.target(row, i);
            if (rule.better(state, enemy, unit, candidate, best)) target = candidate;
        }
        if (target >= 0)
        {
            rule.attacks(target, unit);
            out.push_back(moves.attack(row, target));
            continue;
        }

        const bool checkCloak = cloakCheckUnlessDetector && !typeFigures(unit.type()).detector;
        const int reference = moves.nearestEnemy(row, checkCloak);
        const bool inRange = moves.nearestInRange(row, checkCloak);
        const MoveList::Run steps = moves.steps(row);
        if ((fallback.reloadInRange && inRange && moves.hasReload(row)) || steps.first == steps.end)
            out.push_back(moves.move(row, 0));
        else
            out.push_back(moves.step(row, stepDirection(unit.position(), state.positionAt(enemy, reference), fallback.kite && inRange)));
    }
}

// Attack rules.

// The nearest target.
struct Closest
{
    bool better(const GameState& state, int enemy, const Unit& unit, int target, float& best) const
    {
        const float score = -float(unit.distanceSquared(state.getUnit(enemy, target), state.getTime()));
        if (score <= best) return false;
        best = score;
        return true;
    }
    void attacks(int, const Unit&) const {}
    static constexpr float initialBest = -std::numeric_limits<float>::infinity();
};

// The target with the fewest hit points.
struct Weakest
{
    bool better(const GameState& state, int enemy, const Unit&, int target, float& best) const
    {
        const float score = -float(state.getUnit(enemy, target).hp());
        if (score <= best) return false;
        best = score;
        return true;
    }
    void attacks(int, const Unit&) const {}
    static constexpr float initialBest = -std::numeric_limits<float>::infinity();
};

// The target with the most damage per frame for each of its hit points.
struct Dps
{
    bool better(const GameState& state, int enemy, const Unit&, int target, float& best) const
    {
        const Unit& unit = state.getUnit(enemy, target);
        const float score = typeFigures(unit.type()).damagePerFrame / float(unit.hp());
        if (score <= best) return false;
        best = score;
        return true;
    }
    void attacks(int, const Unit&) const {}
    static constexpr float initialBest = 0.0f;
};

// As Dps, by the hit points left after the attacks already chosen in this call, skipping targets
// those attacks already kill: no more attacks go to a target than its hit points need.
class NoOverkillDps
{
public:
    // A target's hit points are read when it is first scored. A target past the enemies' live
    // units counts as killed.
    NoOverkillDps(const GameState& state, int enemy) : _count(state.numUnits(enemy)) {}

    bool better(const GameState& state, int enemy, const Unit&, int target, float& best)
    {
        if (target >= _count) return false;
        const int remaining = remainingOf(state, enemy, target);
        if (remaining <= 0) return false;
        const float score = typeFigures(state.getUnit(enemy, target).type()).damagePerFrame / float(remaining);
        if (score <= best) return false;
        best = score;
        return true;
    }

    // Counts the raw weapon damage of a chosen attack, without armour, size or minimum.
    void attacks(int target, const Unit& unit)
    {
        if (target >= _count) return;
        const int damage = typeFigures(unit.type()).groundDamage;
        _remaining[std::size_t(target)] -= unit.type() == BWAPI::UnitTypes::Protoss_Zealot ? 2 * damage : damage;
    }

    static constexpr float initialBest = 0.0f;

private:
    int remainingOf(const GameState& state, int enemy, int target)
    {
        std::uint64_t& read = _read[std::size_t(target) / 64];
        const std::uint64_t bit = std::uint64_t(1) << (target % 64);
        if ((read & bit) == 0)
        {
            read |= bit;
            _remaining[std::size_t(target)] = state.hpAt(enemy, target);
        }
        return _remaining[std::size_t(target)];
    }

    int _count;
    std::array<std::uint64_t, (Constants::Max_Units + 63) / 64> _read{};   // a bit per target read
    std::array<int, Constants::Max_Units> _remaining;
};
}
