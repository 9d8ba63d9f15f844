#include "GameState.h"

#include "Enumerations.h"
#include "FatalError.h"
#include "Player.h"
#include "Playout.h"
#include "Tables.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <sstream>

namespace Clashmere
{
using namespace BWAPI;

namespace
{
int enemyOf(int side) { return 1 - side; }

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
        for (int slot = 0; slot < Constants::Max_Units; ++slot) order[std::size_t(slot)] = slot;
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

    Unit& slot = unitAt(side, _liveCount[std::size_t(side)]);
    slot = unit;
    _liveHpSum[std::size_t(side)] += unit.hp();
    slot._id = std::uint8_t(_liveCount[0] + _liveCount[1]);
    ++_liveCount[std::size_t(side)];
    ++_orderedCount[std::size_t(side)];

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
    for (int side = 0; side < 2; ++side)
    {
        // Insertion sort: after a turn only the units that acted are out of place.
        const auto& units = _units[std::size_t(side)];
        auto& order = _order[std::size_t(side)];
        for (int i = 1; i < _orderedCount[std::size_t(side)]; ++i)
        {
            const int slot = order[std::size_t(i)];
            int j = i;
            for (; j > 0 && units[std::size_t(slot)] < units[std::size_t(order[std::size_t(j - 1)])]; --j)
                order[std::size_t(j)] = order[std::size_t(j - 1)];
            order[std::size_t(j)] = slot;
        }
    }
    _orderedCount = _liveCount;

    _time = std::min(firstActionTime(0), firstActionTime(1));
    for (int side = 0; side < 2; ++side)
        for (int u = 0; u < _orderedCount[std::size_t(side)]; ++u)
            _positions[std::size_t(side)][std::size_t(u)] = getUnit(side, u).positionAt(_time);

    const std::array<int, 2> hpSum = _liveHpSum;
    _turnsWithoutHpChange = hpSum == _lastHpSum ? _turnsWithoutHpChange + 1 : 0;
    _lastHpSum = hpSum;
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
    moves.clear();
    if (sideToAct() == enemy) fatalError("GameState Error - Called generateMoves() for a player that cannot currently move");

    // Which enemies may be attacked, and with which weapon, does not change while the moves are
    // generated.
    std::array<bool, Constants::Max_Units> targetable;
    std::array<bool, Constants::Max_Units> flyer;
    for (int j = 0; j < numUnits(enemy); ++j)
    {
        const Unit& target = getUnit(enemy, j);
        targetable[std::size_t(j)] = target.isAlive() && canTarget(side, target);
        flyer[std::size_t(j)] = typeFigures(target.type()).flyer;
    }
    const auto& enemyAt = _positions[std::size_t(enemy)];

    const int actTime = firstActionTime(side);
    for (int u = 0; u < numUnits(side); ++u)
    {
        const Unit& unit = getUnit(side, u);
        if (unit.firstActionTime() != actTime) break;
        if (unit.previousMoveTime() == _time && _time != 0)
            fatalError(std::string("Previous Move Took 0 Time: ") + actionKindName(unit.previousMove().kind()));

        moves.addRow();
        const auto row = std::uint8_t(u);
        const auto player = std::uint8_t(side);
        const int before = moves.numMoves(u);

        const TypeFigures& figures = typeFigures(unit.type());
        if (unit.nextAttackTime() <= unit.nextMoveTime())
        {
            // Unit::hasInRange on the positions at this frame.
            const Position at = _positions[std::size_t(side)][std::size_t(u)];
            const int rangeSquared = unit.range() * unit.range();
            for (int j = 0; j < numUnits(enemy); ++j)
            {
                if (!targetable[std::size_t(j)]) continue;
                if ((flyer[std::size_t(j)] ? figures.airDamage : figures.groundDamage) <= 0) continue;
                const Position d = at - enemyAt[std::size_t(j)];
                if (rangeSquared >= d.x * d.x + d.y * d.y)
                    moves.add(UnitMove(row, player, ActionKinds::ATTACK, std::uint8_t(j)));
            }
        }
        else
        {
            moves.add(UnitMove(row, player, ActionKinds::RELOAD, 0));
        }

        if (figures.canMove)
        {
            double wait = unit.nextAttackTime() - _time;
            if (wait == 0) wait = figures.groundCooldown;
            const double speed = figures.topSpeed;
            const double step = 16.0 / speed;
            const double travel = wait == 0 ? step : std::min(wait, step);
            const int distance = int(speed * travel);
            if (distance == 0)
            {
                std::ostringstream message;
                message << "Move Action with distance 0 generated. timeUntilAttack:" << wait << ", speed:" << speed;
                fatalError(message.str());
            }
            for (int d = 0; d < Constants::Num_Directions; ++d)
            {
                const Position to = unit.position() + moveDirection(d) * distance;
                moves.add(UnitMove(row, player, ActionKinds::MOVE, std::uint8_t(d), to.x, to.y));
            }
        }

        if (moves.numMoves(u) == before) moves.add(UnitMove(row, player, ActionKinds::PASS, 0));
    }
}

void GameState::makeMove(const std::vector<UnitMove>& moves)
{
    if (!moves.empty() && sideToAct() == enemyOf(moves.front().player()))
        fatalError("GameState Error - Called makeMove() for a player that cannot currently move");
    for (const UnitMove& move : moves) applyUnitMove(move);
}

void GameState::applyUnitMove(const UnitMove& move)
{
    Unit& unit = unitAt(move.player(), move.unit());
    const int enemy = enemyOf(unit.player());

    switch (move.kind())
    {
    case ActionKinds::ATTACK:
    {
        Unit& target = unitAt(enemy, move.index());
        unit.startAttack(move, _time);
        // A target killed earlier in this frame costs the attacker its attack all the same.
        if (target.isAlive())
        {
            const int before = target.hp();
            target.receiveHit(unit);
            _liveHpSum[std::size_t(enemy)] -= before - (target.isAlive() ? target.hp() : 0);
            if (!target.isAlive()) --_liveCount[std::size_t(enemy)];
        }
        break;
    }
    case ActionKinds::RELOAD: unit.startReload(move, _time); break;
    case ActionKinds::MOVE:
        ++_moveCount[std::size_t(unit.player())];
        unit.startMove(move, _time);
        break;
    case ActionKinds::PASS: unit.startPass(move, _time); break;
    default: break;
    }
}

const Unit& GameState::closestEnemyUnit(int side, int position, bool checkCloak) const
{
    const int enemy = enemyOf(side);
    const Position at = _positions[std::size_t(side)][std::size_t(position)];
    const auto& enemyAt = _positions[std::size_t(enemy)];
    int best = 0;
    int bestDistance = 1000 * 1000;
    int bestId = 255;
    for (int j = 0; j < numUnits(enemy); ++j)
    {
        const Unit& candidate = getUnit(enemy, j);
        if (checkCloak && !canTarget(side, candidate)) continue;
        const Position d = at - enemyAt[std::size_t(j)];
        const int distance = d.x * d.x + d.y * d.y;
        if (distance < bestDistance || (distance == bestDistance && candidate.id() < bestId))
        {
            best = j;
            bestDistance = distance;
            bestId = candidate.id();
        }
    }
    return getUnit(enemy, best);
}

bool GameState::sideDefeated(int side) const
{
    for (int u = 0; u < knownCount(side); ++u)
    {
        const Unit& unit = getUnit(side, u);
        if (unit.isAlive() && hasDamagingWeapon(unit.type())) return false;
    }
    return true;
}

bool GameState::fightOver() const
{
    if (sideDefeated(0) || sideDefeated(1)) return true;
    if (_turnsWithoutHpChange > 200) return true;

    for (int side = 0; side < 2; ++side)
        for (int u = 0; u < knownCount(side); ++u)
        {
            const Unit& unit = getUnit(side, u);
            if (unit.isAlive() && typeFigures(unit.type()).canMove) return false;
        }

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
