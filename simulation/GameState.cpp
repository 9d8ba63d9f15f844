#include "GameState.h"

#include "Enumerations.h"
#include "FatalError.h"
#include "Player.h"
#include "Playout.h"
#include "Tables.h"

#include <algorithm>
#include <bit>
#include <bitset>
#include <cmath>
#include <limits>
#include <sstream>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Clashmere
{
using namespace BWAPI;

namespace
{
int enemyOf(int side) { return 1 - side; }

// Below this many live units a walk over all of a side's units (four at a time) costs less than
// keeping them sorted by x every turn (measured on the benchmark's 50- and 100-unit fights).
constexpr int X_Sorted_Units = 80;

// The slot number past the units that stands for the end of an acting order.
constexpr std::size_t Stop_Slot = Constants::Max_Units;

float fullHp(UnitType type) { return float(type.maxHitPoints() + type.maxShields()); }

bool hasDamagingWeapon(UnitType type)
{
    const TypeFigures& figures = typeFigures(type);
    return figures.groundDamage > 0 || figures.airDamage > 0;
}
}

GameState::GameState()
{
    for (auto& order : _order)
    {
        for (int slot = 0; slot < Constants::Max_Units; ++slot) order[std::size_t(slot)] = slot;
        order[Stop_Slot] = int(Stop_Slot);
    }
    for (HotFigures& hot : _hot) hot.key[Stop_Slot] = std::numeric_limits<std::int64_t>::max();
}

void GameState::addUnit(const Unit& unit)
{
    const int side = unit.player();
    if (side != Players::Player_One && side != Players::Player_Two)
        fatalError("GameState can only hold units of player 0 or 1, not " + std::to_string(side));
    if (_liveCount[std::size_t(side)] >= _maxUnits)
        fatalError("GameState has too many units. Constants::Max_Units = " + std::to_string(_maxUnits));
    Unit::requireSupportedType(unit.type());
    // A dead unit would be counted as live and keep acting.
    if (!unit.isAlive()) fatalError("GameState cannot add a unit without hit points: " + unit.type().getName());

    const std::size_t slot = order(side, _liveCount[std::size_t(side)]);
    Unit& added = _units[std::size_t(side)][slot];
    added = unit;
    _liveHpSum[std::size_t(side)] += unit.hp();
    added._id = std::uint8_t(_liveCount[0] + _liveCount[1]);
    HotFigures& hot = _hot[std::size_t(side)];
    hot.at[slot] = added.position();
    hot.key[slot] = added.actingKey();
    if (added.previousMove().kind() == ActionKinds::MOVE) noteMoving(hot, slot);
    hot.hp[slot] = added.hp();
    hot.id[slot] = added.id();
    hot.flyer[slot] = typeFigures(added.type()).flyer;
    hot.cloaked[slot] = typeFigures(added.type()).permanentCloak;
    hot.cloakedPlaced += hot.cloaked[slot] ? 1 : 0;
    countLive(added, 1);
    hot.xSorted = false;   // sorted afresh with the new unit
    ++_liveCount[std::size_t(side)];
    ++_orderedCount[std::size_t(side)];
    touch(side, _orderedCount[std::size_t(side)] - 1, order(side, _orderedCount[std::size_t(side)] - 1));

    finishTurn();
    computeNormalisers();
    requireUniqueIds();
}

void GameState::computeNormalisers()
{
    for (int side = 0; side < 2; ++side)
    {
        float ltd = 0, ltd2 = 0;
        for (int u = 0; u < knownCount(side); ++u)
        {
            const Unit& unit = getUnit(side, u);
            if (!unit.isAlive()) continue;
            const float perFrame = damagePerFrame(unit.type());
            ltd += fullHp(unit.type()) * perFrame;
            ltd2 += std::sqrt(fullHp(unit.type())) * perFrame;
        }
        _ltdNormaliser[std::size_t(side)] = ltd;
        _ltd2Normaliser[std::size_t(side)] = ltd2;
    }
}

void GameState::requireUniqueIds() const
{
    std::bitset<256> seen;
    for (int side = 0; side < 2; ++side)
        for (int u = 0; u < knownCount(side); ++u)
        {
            const Unit& unit = getUnit(side, u);
            if (!unit.isAlive()) continue;
            if (seen.test(unit.id())) fatalError("GameState has non-unique Unit ID values");
            seen.set(unit.id());
        }
}

void GameState::finishTurn()
{
    // Most turns leave one side untouched, few units under way and no side sorted by x.
    for (int side = 0; side < 2; ++side)
    {
        HotFigures& hot = _hot[std::size_t(side)];
        hot.reorderedEnd = 0;
        if (hot.touchedCount > 0) reorder(side);
    }
    _orderedCount = _liveCount;

    for (int side = 0; side < 2; ++side) _frontTime[std::size_t(side)] = getUnit(side, 0).firstActionTime();
    _frontKnown = true;
    _time = std::min(_frontTime[0], _frontTime[1]);
    for (int side = 0; side < 2; ++side)
    {
        const HotFigures& hot = _hot[std::size_t(side)];
        if (hot.movingCount > 0) followMoves(side);
        if (hot.xSorted || _liveCount[std::size_t(side)] >= X_Sorted_Units) sortByX(side);
    }

    // Counted without a branch on whether a hit landed.
    const bool unchanged = (_liveHpSum[0] == _lastHpSum[0]) & (_liveHpSum[1] == _lastHpSum[1]);
    _turnsWithoutHpChange = (_turnsWithoutHpChange + 1) * int(unchanged);
    _lastHpSum = _liveHpSum;
}

void GameState::touch(int side, int position, std::size_t slot)
{
    HotFigures& hot = _hot[std::size_t(side)];
    if (position >= _orderedCount[std::size_t(side)] || hot.touched[slot]) return;
    // Read before the byte stores, which may alias anything.
    const int count = hot.touchedCount;
    hot.touchedInOrder = hot.touchedInOrder & (position == count);
    hot.touchedCount = count + 1;
    hot.touched[slot] = true;
    hot.touchedPositions[std::size_t(count)] = std::uint8_t(position);
}

void GameState::reorder(int side)
{
    // The untouched units were sorted at the last re-ordering and their keys have not changed
    // since, so they keep their order: they close up over the touched ones, the touched live ones
    // are sorted among themselves and put in their places from the back, each block of untouched
    // units moving once, and the dead go behind in their old order.
    HotFigures& hot = _hot[std::size_t(side)];
    const int touchedCount = hot.touchedCount;
    hot.touchedCount = 0;
    const bool inOrder = hot.touchedInOrder;
    hot.touchedInOrder = true;
    auto& order = _order[std::size_t(side)];
    auto& positions = hot.touchedPositions;
    if (!inOrder)
        for (int i = 1; i < touchedCount; ++i)
            for (auto j = std::size_t(i); j > 0 && positions[j] < positions[j - 1]; --j) std::swap(positions[j], positions[j - 1]);

    std::array<std::uint8_t, Constants::Max_Units> acted, dead;
    int actedCount = 0, deadCount = 0;
    for (int i = 0; i < touchedCount; ++i)
    {
        const int slot = order[positions[std::size_t(i)]];
        hot.touched[std::size_t(slot)] = false;
        if (hot.hp[std::size_t(slot)] <= 0)
        {
            hot.cloakedPlaced -= hot.cloaked[std::size_t(slot)] ? 1 : 0;
            dead[std::size_t(deadCount++)] = std::uint8_t(slot);
            continue;
        }
        const std::int64_t key = hot.key[std::size_t(slot)];
        auto j = std::size_t(actedCount++);
        for (; j > 0 && key < hot.key[acted[j - 1]]; --j) acted[j] = acted[j - 1];
        acted[j] = std::uint8_t(slot);
    }

    const int count = _orderedCount[std::size_t(side)];
    if (deadCount == 0 && inOrder)
    {
        // The units that acted were the first ones: each goes in front of the first untouched
        // unit that acts after it, the untouched ones before it moving up, and those behind the
        // last of them stay where they are.
        // A stop behind the last unit ends every walk: its key is larger than any unit's.
        auto kept = order.begin() + touchedCount, to = order.begin();
        const int behind = order[std::size_t(count)];
        order[std::size_t(count)] = Stop_Slot;
        for (int i = 0; i < actedCount; ++i)
        {
            const std::int64_t key = hot.key[acted[std::size_t(i)]];
            while (hot.key[std::size_t(*kept)] < key) *to++ = *kept++;
            *to++ = acted[std::size_t(i)];
        }
        order[std::size_t(count)] = behind;
        hot.reorderedEnd = int(to - order.begin());
        return;
    }

    auto to = order.begin() + positions[0];
    for (int i = 0; i < touchedCount; ++i)
    {
        const auto from = order.begin() + positions[std::size_t(i)] + 1;
        const auto end = order.begin() + (i + 1 < touchedCount ? positions[std::size_t(i) + 1] : count);
        to = std::copy(from, end, to);
    }

    auto keptEnd = to;
    for (int i = actedCount - 1; i >= 0; --i)
    {
        const std::int64_t key = hot.key[acted[std::size_t(i)]];
        const auto place = std::partition_point(order.begin(), keptEnd, [&](int slot) { return hot.key[std::size_t(slot)] < key; });
        std::copy_backward(place, keptEnd, keptEnd + i + 1);
        *(place + i) = acted[std::size_t(i)];
        keptEnd = place;
    }
    std::copy(dead.begin(), dead.begin() + deadCount, to + actedCount);
    hot.reorderedEnd = count;
}

void GameState::noteMoving(HotFigures& hot, std::size_t slot)
{
    if (hot.moving[slot]) return;
    hot.moving[slot] = true;
    hot.movingSlots[std::size_t(hot.movingCount++)] = std::uint8_t(slot);
}

void GameState::followMoves(int side)
{
    const auto& units = _units[std::size_t(side)];
    HotFigures& hot = _hot[std::size_t(side)];
    for (int i = 0; i < hot.movingCount;)
    {
        const std::size_t slot = hot.movingSlots[std::size_t(i)];
        const Unit& unit = units[slot];
        if (unit.isMovingAt(_time))
        {
            hot.at[slot] = unit.travelledTo(_time);
            ++i;
            continue;
        }
        hot.at[slot] = unit.position();
        hot.moving[slot] = false;
        hot.movingSlots[std::size_t(i)] = hot.movingSlots[std::size_t(--hot.movingCount)];
    }
}

void GameState::sortByX(int side)
{
    HotFigures& hot = _hot[std::size_t(side)];
    const int count = _liveCount[std::size_t(side)];
    if (count < X_Sorted_Units)
    {
        hot.xSorted = false;
        return;
    }
    auto& byX = hot.byX;
    // Inserts the entry after the first `sorted` ones, which are in order of x.
    const auto insert = [&](int sorted, HotFigures::ByX entry)
    {
        auto k = std::size_t(sorted);
        for (; k > 0 && entry.x < byX[k - 1].x; --k) byX[k] = byX[k - 1];
        byX[k] = entry;
    };
    const bool wasSorted = hot.xSorted;
    int kept = 0;
    if (wasSorted)
    {
        // The units of the last sorting that still live, at their new x: nearly sorted still. An
        // entry is read before the insertions reach its place.
        for (int i = 0; i < hot.byXCount; ++i)
        {
            const std::size_t slot = byX[std::size_t(i)].slot;
            if (hot.hp[slot] > 0) insert(kept++, {hot.at[slot].x, std::uint8_t(slot)});
        }
    }
    if (kept != count)
        for (int u = 0; u < count; ++u)
        {
            const std::size_t slot = order(side, u);
            insert(u, {hot.at[slot].x, std::uint8_t(slot)});
        }
    hot.byXCount = count;
    hot.xSorted = true;
    // The positions behind the re-ordered part did not change since the last sorting.
    const int changed = wasSorted ? std::min(hot.reorderedEnd, count) : count;
    for (int u = 0; u < changed; ++u) hot.positionOf[order(side, u)] = std::uint8_t(u);
}

inline int GameState::keepAttacks(int side, std::array<bool, 2> hits, std::uint8_t* targets, int count) const
{
    const auto& slots = _order[std::size_t(enemyOf(side))];
    int kept = 0;
    for (int i = 0; i < count; ++i)
    {
        const int j = targets[i];
        if (mayAttack(side, hits, j, std::size_t(slots[std::size_t(j)]))) targets[kept++] = std::uint8_t(j);
    }
    return kept;
}

template <bool Cloaked>
GameState::Sighting GameState::sightAll(int side, Position at, int attackRangeSquared, std::array<bool, 2> hits,
                                        std::uint8_t* targets) const
{
    const int enemy = enemyOf(side);
    const HotFigures& figures = _hot[std::size_t(enemy)];
    const int* const slots = _order[std::size_t(enemy)].data();
    const int count = numUnits(enemy);
    // The enemies in range are noted first and tested for an attack after the walk, which keeps
    // the walk short.
    Nearest plain, cloakChecked;
    int inRange = 0;
    for (int j = 0; j < count; ++j)
    {
        const auto slot = std::size_t(slots[j]);
        const Position d = at - figures.at[slot];
        const int distance = d.x * d.x + d.y * d.y;
        if (distance <= attackRangeSquared) targets[inRange++] = std::uint8_t(j);
        const std::int64_t key = Nearest::keyOf(distance, figures.id[slot]);
        if (plain.beatenBy(key)) plain.take(j, key);
        if (Cloaked && cloakChecked.beatenBy(key) && canTarget(side, j)) cloakChecked.take(j, key);
    }
    return {plain, Cloaked ? cloakChecked : plain, keepAttacks(side, hits, targets, inRange)};
}

// Out of line: inlined into the generator, it leaves the short fights' walk over every enemy too
// few registers.
template <bool Cloaked>
[[gnu::noinline]] GameState::Sighting GameState::sightNearby(int side, Position at, int attackRangeSquared,
                                                             std::array<bool, 2> hits, std::uint8_t* targets) const
{
    // From the unit's x outward on both sides, until the enemies left are farther in x alone than
    // both the attack range and the nearest enemy so far (under the cloak check the farther of the
    // two nearest ones). The nearest enemy does not depend on the order of the walk: the live
    // units' ids differ.
    const HotFigures& figures = _hot[std::size_t(enemyOf(side))];
    const auto first = figures.byX.begin(), end = first + figures.byXCount;
    const auto split = std::partition_point(first, end, [&](const HotFigures::ByX& e) { return e.x < at.x; });
    Nearest plain, cloakChecked;
    int bound = std::max(plain.distance(), attackRangeSquared);   // of the squared distance in x
    int inRangeCount = 0;
    const auto visit = [&](const HotFigures::ByX& e)
    {
        const int dx = at.x - e.x, dy = at.y - figures.at[e.slot].y;
        const int distance = dx * dx + dy * dy;
        const std::int64_t key = Nearest::keyOf(distance, figures.id[e.slot]);
        const int j = figures.positionOf[e.slot];
        if (distance <= attackRangeSquared) targets[inRangeCount++] = std::uint8_t(j);
        if (plain.beatenBy(key))
        {
            plain.take(j, key);
            if (!Cloaked) bound = std::max(distance, attackRangeSquared);
        }
        if (Cloaked && cloakChecked.beatenBy(key) && canTarget(side, j))
        {
            cloakChecked.take(j, key);
            bound = std::max(distance, attackRangeSquared);
        }
    };
    for (auto e = split; e != end && (e->x - at.x) * (e->x - at.x) <= bound; ++e) visit(*e);
    for (auto e = split; e != first && (at.x - (e - 1)->x) * (at.x - (e - 1)->x) <= bound; --e) visit(*(e - 1));
    std::sort(targets, targets + inRangeCount);
    return {plain, Cloaked ? cloakChecked : plain, keepAttacks(side, hits, targets, inRangeCount)};
}

bool GameState::walksLaidOut()
{
#if defined(__SSE2__)
    return true;
#else
    return false;
#endif
}

void GameState::layOut(int enemy, EnemyLayout& layout) const
{
#if defined(__SSE2__)
    const HotFigures& figures = _hot[std::size_t(enemy)];
    const int count = numUnits(enemy);
    // Two enemies at a time; a position past the last one holds a slot all the same, and the
    // padding covers what is read there.
    const auto at = [&](int j) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&figures.at[order(enemy, j)])); };
    for (int j = 0; j < count; j += 2)
        _mm_store_ps(&layout.xy[2 * std::size_t(j)], _mm_cvtepi32_ps(_mm_unpacklo_epi64(at(j), at(j + 1))));
    constexpr float Far = std::numeric_limits<float>::infinity();   // at an infinite distance from any unit
    for (int j = count; j % 4 != 0; ++j) layout.xy[2 * std::size_t(j)] = layout.xy[2 * std::size_t(j) + 1] = Far;
    layout.count = count;
#else
    (void)enemy;
    (void)layout;
#endif
}

GameState::Sighting GameState::sightLaidOut(int side, const EnemyLayout& layout, Position at, int attackRangeSquared,
                                            std::array<bool, 2> hits, std::uint8_t* targets) const
{
#if defined(__SSE2__)
    // The squared distances are whole numbers that floats hold exactly below 2^24, and one at or
    // above it is past both the nearest enemy's bound and any attack range either way.
    const __m128 from = _mm_setr_ps(float(at.x), float(at.y), float(at.x), float(at.y));
    const __m128 range = _mm_set1_ps(float(attackRangeSquared));
    alignas(16) std::array<float, Constants::Max_Units + 4> distances;
    __m128 least = _mm_set1_ps(std::numeric_limits<float>::infinity());
    int inRange = 0;
    for (int k = 0; k < layout.count; k += 4)
    {
        const __m128 first = _mm_sub_ps(_mm_load_ps(&layout.xy[2 * std::size_t(k)]), from);    // x, y of k, k + 1
        const __m128 second = _mm_sub_ps(_mm_load_ps(&layout.xy[2 * std::size_t(k) + 4]), from);
        const __m128 firstSquared = _mm_mul_ps(first, first), secondSquared = _mm_mul_ps(second, second);
        const __m128 distance = _mm_add_ps(_mm_shuffle_ps(firstSquared, secondSquared, _MM_SHUFFLE(2, 0, 2, 0)),
                                           _mm_shuffle_ps(firstSquared, secondSquared, _MM_SHUFFLE(3, 1, 3, 1)));
        _mm_store_ps(&distances[std::size_t(k)], distance);
        least = _mm_min_ps(least, distance);
        for (auto lanes = unsigned(_mm_movemask_ps(_mm_cmple_ps(distance, range))); lanes != 0; lanes &= lanes - 1)
            targets[inRange++] = std::uint8_t(k + std::countr_zero(lanes));
    }
    least = _mm_min_ps(least, _mm_shuffle_ps(least, least, _MM_SHUFFLE(1, 0, 3, 2)));
    least = _mm_min_ps(least, _mm_shuffle_ps(least, least, _MM_SHUFFLE(2, 3, 0, 1)));

    // Of the enemies at the least distance the one of the lowest id, by closestEnemy's rule.
    Nearest plain;
    const float nearest = _mm_cvtss_f32(least);
    if (nearest <= float(plain.distance()))
    {
        const __m128 equal = _mm_set1_ps(nearest);
        const HotFigures& figures = _hot[std::size_t(enemyOf(side))];
        for (int k = 0; k < layout.count; k += 4)
            for (auto lanes = unsigned(_mm_movemask_ps(_mm_cmpeq_ps(_mm_load_ps(&distances[std::size_t(k)]), equal)));
                 lanes != 0; lanes &= lanes - 1)
            {
                const int j = k + std::countr_zero(lanes);
                const std::int64_t key = Nearest::keyOf(int(nearest), figures.id[order(enemyOf(side), j)]);
                if (plain.beatenBy(key)) plain.take(j, key);
            }
    }
    return {plain, plain, keepAttacks(side, hits, targets, inRange)};
#else
    (void)layout;
    return sightAll<false>(side, at, attackRangeSquared, hits, targets);
#endif
}

GameState::Sighting GameState::sight(int side, Position at, int attackRangeSquared, std::array<bool, 2> hits, bool byX,
                                     bool cloaked, const EnemyLayout* layout, std::uint8_t* targets) const
{
    if (layout != nullptr) return sightLaidOut(side, *layout, at, attackRangeSquared, hits, targets);
    // Without cloaked enemies both nearest enemies are the same.
    if (byX)
        return cloaked ? sightNearby<true>(side, at, attackRangeSquared, hits, targets)
                       : sightNearby<false>(side, at, attackRangeSquared, hits, targets);
    if (cloaked) return sightAll<true>(side, at, attackRangeSquared, hits, targets);
    return sightAll<false>(side, at, attackRangeSquared, hits, targets);
}

int GameState::sideToAct() const
{
    const int first = firstActionTime(0), second = firstActionTime(1);
    if (first < second) return Players::Player_One;
    if (second < first) return Players::Player_Two;
    return Players::Player_Both;
}

int GameState::knownCount(int side) const
{
    return std::max(_liveCount[std::size_t(side)], _orderedCount[std::size_t(side)]);
}

bool GameState::detects(int side, const Unit& target) const
{
    for (int u = 0; u < knownCount(side); ++u)
    {
        const Unit& detector = getUnit(side, u);
        if (!detector.isAlive() || !typeFigures(detector.type()).detector) continue;
        // The host gives sight in pixels already.
        if (detector.distanceSquared(target, _time) <= typeFigures(detector.type()).sightSquared) return true;
    }
    return false;
}

void GameState::generateMoves(MoveList& moves, int side) const
{
    const int enemy = enemyOf(side);
    moves.begin(side);
    if (sideToAct() == enemy) fatalError("GameState Error - Called generateMoves() for a player that cannot currently move");

    // Whether the nearest enemy under the cloak check may differ from the nearest one.
    const bool cloakedEnemies = _hot[std::size_t(enemy)].cloakedPlaced > 0;
    // Between turns the enemies sorted by x hold exactly the enemies of the acting order.
    const bool byX = _hot[std::size_t(enemy)].xSorted && _hot[std::size_t(enemy)].touchedCount == 0 &&
                     _hot[std::size_t(side)].touchedCount == 0;

    // First the rows' own figures, then the walks over the enemies, each loop with its registers.
    const int actTime = firstActionTime(side);
    const int count = numUnits(side);
    for (int u = 0; u < count; ++u)
    {
        const Unit& unit = getUnit(side, u);
        if (unit.firstActionTime() != actTime) break;
        if (unit.previousMoveTime() == _time && _time != 0)
            fatalError(std::string("Previous Move Took 0 Time: ") + actionKindName(unit.previousMove().kind()));

        const TypeFigures& figures = typeFigures(unit.type());
        const bool attackReady = unit.nextAttackTime() <= unit.nextMoveTime();
        int stepDistance = 0;
        if (figures.canMove)
        {
            // Whole frames until the weapon is ready, or a whole cooldown when it is ready now.
            int wait = unit.nextAttackTime() - _time;
            if (wait == 0) wait = figures.groundCooldown;
            stepDistance = figures.stepDistance(wait);
            if (stepDistance == 0)
            {
                std::ostringstream message;
                message << "Move Action with distance 0 generated. timeUntilAttack:" << wait << ", speed:" << figures.topSpeed;
                fatalError(message.str());
            }
        }
        MoveList::Row& row = moves.addRow();
        row.attackFirst = attackReady ? 0 : 1;   // a RELOAD first when the weapon is not ready
        row.from = unit.position();
        row.stepDistance = stepDistance;
        row.at = positionAt(side, u);
        row.rangeSquared = unit.range() * unit.range();
        row.attackRangeSquared = attackReady ? row.rangeSquared : -1;
        row.hits = figures.hits;
    }

    // The walk over every enemy without cloaked ones goes four at a time over the enemies laid out
    // once for all rows, when there are rows enough to pay for laying them out.
    EnemyLayout layout;
    const bool laidOut = !byX && !cloakedEnemies && moves.numRows() > 1 && walksLaidOut();
    if (laidOut) layOut(enemy, layout);
    const HotFigures& targets = _hot[std::size_t(enemy)];
    for (int u = 0; u < moves.numRows(); ++u)
    {
        // One walk over the enemies finds the targets in range (Unit::hasInRange on the positions
        // at this frame) and the nearest enemy with and without the cloak check, which the players
        // would otherwise look for again from the same distances.
        MoveList::Row& row = moves._rows[std::size_t(u)];
        const Sighting seen = sight(side, row.at, row.attackRangeSquared, row.hits, byX, cloakedEnemies,
                                    laidOut ? &layout : nullptr, row.targets);
        const int attackEnd = row.attackFirst + seen.targetCount;
        const int stepEnd = attackEnd + (row.stepDistance != 0 ? Constants::Num_Directions : 0);
        row.attackEnd = std::uint8_t(attackEnd);
        row.stepEnd = std::uint8_t(stepEnd);
        row.count = std::uint8_t(stepEnd == 0 ? 1 : stepEnd);   // a PASS when there is nothing else
        row.nearest = {std::int8_t(seen.plain.position), std::int8_t(seen.cloakChecked.position)};
        // hasInRange against them.
        const auto inRange = [&](int position)
        {
            const std::size_t slot = order(enemy, position);
            const Position d = row.at - targets.at[slot];
            return row.hits[targets.flyer[slot] ? 1 : 0] && row.rangeSquared >= d.x * d.x + d.y * d.y;
        };
        const bool plainInRange = inRange(seen.plain.position);
        row.nearestInRange = {plainInRange, cloakedEnemies ? inRange(seen.cloakChecked.position) : plainInRange};
    }
}

void GameState::makeMove(const std::vector<UnitMove>& moves)
{
    // The enemy acts first: the test sideToAct() == enemy without a branch on which side acts.
    const std::array<int, 2> first{firstActionTime(0), firstActionTime(1)};
    if (!moves.empty() && first[std::size_t(enemyOf(moves.front().player()))] < first[moves.front().player()])
        fatalError("GameState Error - Called makeMove() for a player that cannot currently move");
    _frontKnown = false;
    for (const UnitMove& move : moves) applyUnitMove(move);
}

void GameState::applyUnitMove(const UnitMove& move)
{
    const int side = move.player();
    const std::size_t slot = order(side, move.unit());
    Unit& unit = _units[std::size_t(side)][slot];
    touch(side, move.unit(), slot);

    switch (move.kind())
    {
    case ActionKinds::ATTACK:
    {
        const int enemy = enemyOf(side);
        const std::size_t targetSlot = order(enemy, move.index());
        Unit& target = _units[std::size_t(enemy)][targetSlot];
        unit.startAttack(move, _time);
        // A target killed earlier in this frame costs the attacker its attack all the same.
        if (!target.isAlive()) break;
        const int before = target.hp();
        target.receiveHit(unit);
        const int after = std::max(int(target.hp()), 0);
        _hot[std::size_t(enemy)].hp[targetSlot] = target.hp();
        _liveHpSum[std::size_t(enemy)] -= before - after;
        if (after == 0)
        {
            countLive(target, -1);
            --_liveCount[std::size_t(enemy)];
            touch(enemy, move.index(), targetSlot);
        }
        break;
    }
    case ActionKinds::RELOAD: unit.startReload(move, _time); break;
    case ActionKinds::MOVE:
    {
        ++_moveCount[std::size_t(side)];
        unit.startMove(move, _time);
        noteMoving(_hot[std::size_t(side)], slot);
        break;
    }
    case ActionKinds::PASS: unit.startPass(move, _time); break;
    default: break;
    }
    // Read only for the touched units, at the re-ordering.
    _hot[std::size_t(side)].key[slot] = unit.actingKey();
}

const Unit& GameState::closestEnemyUnit(int side, int position, bool checkCloak) const
{
    return getUnit(enemyOf(side), closestEnemy(side, position, checkCloak));
}

int GameState::closestEnemy(int side, int position, bool checkCloak) const
{
    const int enemy = enemyOf(side);
    const Position at = positionAt(side, position);
    const HotFigures& targets = _hot[std::size_t(enemy)];
    const auto& targetSlots = _order[std::size_t(enemy)];
    Nearest nearest;
    const int enemyCount = numUnits(enemy);
    for (int j = 0; j < enemyCount; ++j)
    {
        const auto candidate = std::size_t(targetSlots[std::size_t(j)]);
        const Position d = at - targets.at[candidate];
        const std::int64_t key = Nearest::keyOf(d.x * d.x + d.y * d.y, targets.id[candidate]);
        if (nearest.beatenBy(key) && (!checkCloak || canTarget(side, j))) nearest.take(j, key);
    }
    return nearest.position;
}

bool GameState::hasInRange(int side, int position, int enemyPosition) const
{
    const Unit& unit = getUnit(side, position);
    const TypeFigures& figures = typeFigures(unit.type());
    const bool flyer = _hot[std::size_t(enemyOf(side))].flyer[order(enemyOf(side), enemyPosition)];
    const Position d = positionAt(side, position) - positionAt(enemyOf(side), enemyPosition);
    return figures.hits[flyer ? 1 : 0] && unit.range() * unit.range() >= d.x * d.x + d.y * d.y;
}

void GameState::countLive(const Unit& unit, int change)
{
    _damagingCount[unit.player()] = std::uint8_t(_damagingCount[unit.player()] + (hasDamagingWeapon(unit.type()) ? change : 0));
    _moverCount += typeFigures(unit.type()).canMove ? change : 0;
}

bool GameState::sideDefeated(int side) const { return _damagingCount[std::size_t(side)] == 0; }

bool GameState::fightOver() const
{
    if (sideDefeated(0) || sideDefeated(1)) return true;
    if (_turnsWithoutHpChange > 200) return true;
    if (_moverCount > 0) return false;

    for (int u = 0; u < knownCount(0); ++u)
    {
        const Unit& mine = getUnit(0, u);
        if (!mine.isAlive()) continue;
        for (int j = 0; j < knownCount(1); ++j)
        {
            const Unit& theirs = getUnit(1, j);
            if (theirs.isAlive() && (mine.hasInRange(theirs, _time) || theirs.hasInRange(mine, _time))) return false;
        }
    }
    return true;
}

EvalScore GameState::eval(int side, int method, int firstModel, int secondModel) const
{
    const int enemy = enemyOf(side);
    const bool lost = sideDefeated(side);
    const bool won = sideDefeated(enemy);
    if (lost && won) return {};

    EvalScore score;
    switch (method)
    {
    case EvaluationMethods::LTD: score._value = ltd(side) - ltd(enemy); break;
    case EvaluationMethods::LTD2: score._value = ltd2(side) - ltd2(enemy); break;
    // The playout judges the bonus by the state the fight ends in.
    case EvaluationMethods::Playout: return evalByPlayout(side, firstModel, secondModel);
    default: return {};
    }

    // A defeated side is judged by its defeat even when the weighted hit points happen to balance.
    if (won && !lost) score._value += 100000;
    if (lost && !won) score._value -= 100000;
    return score;
}

EvalScore GameState::evalByPlayout(int side, int firstModel, int secondModel) const
{
    const auto model = [](int m) { return m == PlayerModels::Random ? int(PlayerModels::NOKDPS) : m; };
    Playout playout(*this, makePlayer(Players::Player_One, model(firstModel)),
                    makePlayer(Players::Player_Two, model(secondModel)), 200);
    playout.play();

    const GameState& end = playout.state();
    EvalScore score = end.eval(side, EvaluationMethods::LTD2, firstModel, secondModel);
    score._numMoves = end.moveCount(side);
    return score;
}

int GameState::ltd(int side) const
{
    if (numUnits(side) == 0) return 0;
    float sum = 0;
    for (int u = 0; u < knownCount(side); ++u)
    {
        const Unit& unit = getUnit(side, u);
        if (unit.isAlive()) sum += float(unit.hp()) * damagePerFrame(unit.type());
    }
    return int(sum * 1000.0f / _ltdNormaliser[std::size_t(side)]);
}

int GameState::ltd2(int side) const
{
    if (numUnits(side) == 0) return 0;
    float sum = 0;
    for (int u = 0; u < knownCount(side); ++u)
    {
        const Unit& unit = getUnit(side, u);
        if (unit.isAlive()) sum += std::sqrt(float(unit.hp())) * damagePerFrame(unit.type());
    }
    return int(sum * 1000.0f / _ltd2Normaliser[std::size_t(side)]);
}

std::string GameState::unitCountString() const
{
    std::string text;
    for (int side = 0; side < 2; ++side)
    {
        std::array<int, UnitType::Count> counts{};
        for (int u = 0; u < knownCount(side); ++u)
        {
            const Unit& unit = getUnit(side, u);
            if (unit.isAlive()) ++counts[std::size_t(unit.type().getID())];
        }
        for (int type = 0; type < UnitType::Count; ++type)
            if (counts[std::size_t(type)] > 0)
                text += "P" + std::to_string(side) + " " + std::to_string(counts[std::size_t(type)]) + " " +
                        UnitType(type).getName() + "\n";
    }
    return text;
}
}
