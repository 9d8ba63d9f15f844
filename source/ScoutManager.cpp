/*
 * Steers one worker through a fixed chain per update(): the scout is validated first, the ring
 * around the enemy main is built if it is still missing, and steerScout() then issues the
 * commands. The gas steal is looked at before any scouting move, and while it is pending
 * steerScout() returns early, since a scouting move would pull the builder off its job. Walking,
 * fleeing and the approach from outside share the ring in _enemyRegionVertices and the position
 * _vertexIndex on it. Harassing sets that index to -1, so the next walk joins the ring again at
 * its nearest point.
 */
#include "ScoutManager.h"

#include "AssertReporter.h"
#include "Building.h"
#include "BuildingManager.h"
#include "Config.h"
#include "InformationManager.h"
#include "MapTools.h"
#include "Micro.h"
#include "ProductionManager.h"
#include "WorkerManager.h"

#include <BWTA.h>

#include <set>

using namespace BWAPI;

namespace
{
// Ground tile distance within which the scout is inside the enemy main.
constexpr int InsideTiles = 30;
constexpr int HarassRange = 800;
constexpr int EnemyWorkerAlarmRange = 300;
constexpr int VertexReachedRange = 128;
constexpr double DetourCloseRange = 100;
// Neighbouring border tiles on a straight side lie 32 pixels apart, so 3 steps (96) stay under
// DetourCloseRange while 4 steps (128) do not. A run of 3 is therefore ordinary border and must
// not be cut.
constexpr int MinimumDetourPoints = 4;

// Gives std::set the strict order it needs for positions. It also fixes where the ring begins: at
// the smallest x and, among equals, the smallest y, so (48, 80) comes before (80, 16).
struct ByXThenY
{
    bool operator()(const Position& a, const Position& b) const { return a.x < b.x || (a.x == b.x && a.y < b.y); }
};

bool isEnemyWorker(Unit unit) { return unit->getType().isWorker(); }
}

ScoutManager& ScoutManager::Instance()
{
    static ScoutManager instance;
    return instance;
}

// Only the pointer and the worker's job change here; the steal flags, the ring and the place on it
// carry over to the new scout.
void ScoutManager::takeScoutWorker(Unit worker)
{
    if (_scout && _scout != worker)
    {
        WorkerManager::Instance().returnToPool(_scout);
    }
    _scout = worker;
    WorkerManager::Instance().markAsScout(worker);
}

void ScoutManager::returnScoutWorker()
{
    if (_scout)
    {
        WorkerManager::Instance().returnToPool(_scout);
        _scout = nullptr;
    }
}

void ScoutManager::update()
{
    if (!_scout)
    {
        return;
    }
    // Ours and still a worker (a drone that became the stolen Extractor is not), and not taken
    // over by the worker manager (the Build job of the gas steal is fine).
    const WorkerRoster::Job job = WorkerManager::Instance().roster().jobOf(_scout);
    // A scout that fails this test is dropped without returnToPool(), so a job that others have
    // given the worker stays as it is.
    if (!_scout->exists() || _scout->getHitPoints() <= 0 || _scout->getPlayer() != Broodwar->self() ||
        !_scout->getType().isWorker() || (job != WorkerRoster::Job::Scout && job != WorkerRoster::Job::Build))
    {
        _scout = nullptr;
        return;
    }
    if (_scoutLocationOnly && InformationManager::Instance().getEnemyMainBase())
    {
        returnScoutWorker();
        return;
    }
    if (!_ringTried)
    {
        buildEnemyRegionVertices();
    }
    steerScout();
    drawScoutInfo();
}

void ScoutManager::steerScout()
{
    const int health = _scout->getShields() + _scout->getHitPoints();

    // Must run before the _gasStealQueued test below, so that a steal requested in this pass is
    // already covered by it and no scouting move replaces the move to the geyser.
    pursueGasSteal();

    if (_scout->isCarryingGas() && Config::Debug::DrawScoutInfo)
    {
        Broodwar->drawCircleMap(_scout->getPosition(), 10, Colors::Purple, true);
    }

    const bool free = _scout->isIdle() || _scout->isCarryingGas();
    if (_gasStealQueued && !_gasStealDone)
    {
        if (!free || gasStealPending())
        {
            return;   // the scout is (about to be) building the refinery
        }
        // Reached both when construction has begun and when the task was dropped. Nothing in this
        // class clears the flag again, so there is at most one steal, and harassing becomes
        // possible from here on.
        _gasStealDone = true;
        // The steal given up on the way (the building manager found the site refused).
        const Unit geyser = enemyGeyser();
        if (geyser && geyser->getType().isRefinery() && geyser->getPlayer() != Broodwar->self())
        {
            _gasStealState = "Enemy geyser taken";
        }
    }

    BWTA::BaseLocation* enemyMain = InformationManager::Instance().getEnemyMainBase();
    if (!enemyMain)
    {
        _scoutState = "Enemy base unknown, exploring";
        // One move per pass, to the first start location still unexplored. Once the scout has seen
        // it, the next pass picks another; when none is left, no command is given.
        for (const BWTA::BaseLocation* start : BWTA::getStartLocations())
        {
            if (!Broodwar->isExplored(start->getTilePosition()))
            {
                Micro::move(_scout, Position(start->getTilePosition()));
                break;
            }
        }
        return;
    }

    const int distance = MapTools::Instance().groundTileDistance(_scout->getPosition(), enemyMain->getPosition());
    const bool inside = distance <= InsideTiles;   // -1 (no path) counts as inside
    // Shields are part of the sum, so a hit they absorb counts too: 20 + 40 falling to 15 + 40 is
    // damage. The stored value starts at 0, so the very first comparison cannot raise the flag.
    if (health < _lastScoutHealth)
    {
        _underAttack = true;
    }
    // The flag outlasts the single hit: it is lifted only when the game reports no attack and no
    // enemy worker is within EnemyWorkerAlarmRange, which keeps the scout from turning back
    // towards a pursuer.
    if (!_scout->isUnderAttack() && !enemyWorkerNearScout())
    {
        _underAttack = false;
    }

    if (inside && !_underAttack)
    {
        const Unit target = pickHarassTarget();
        const bool stealPending = _wantGasSteal && !_gasStealDone;
        // The distance is tested again because pickHarassTarget() measures its second choice from
        // the geyser, not from the scout. A steal that is still wanted rules out harassing, so the
        // scout stays available as the builder.
        if (Config::Strategy::ScoutHarassEnemy && !stealPending && target && _scout->getDistance(target) < HarassRange)
        {
            _scoutState = "Harass enemy worker";
            _vertexIndex = -1;
            Micro::attackUnit(_scout, target);
        }
        else
        {
            _scoutState = "Following perimeter";
            walkPerimeter();
        }
    }
    else
    {
        _scoutState = _underAttack ? "Under attack inside, fleeing" : "Enemy region known, going there";
        walkPerimeter();
    }

    // The early returns above skip this, so after building the next comparison is made with the
    // health from before it.
    _lastScoutHealth = health;
}

void ScoutManager::walkPerimeter()
{
    if (_ringTried && _enemyRegionVertices.empty())
    {
        // No border tile of the enemy main is reachable on the ground: head for the base itself.
        Micro::move(_scout, InformationManager::Instance().getEnemyMainBase()->getPosition());
        return;
    }
    const Position point = nextPerimeterPoint();
    if (Config::Debug::DrawScoutInfo)
    {
        Broodwar->drawCircleMap(point, 5, Colors::Red, true);
    }
    Micro::move(_scout, point);
}

Position ScoutManager::nextPerimeterPoint()
{
    const Position home(Broodwar->self()->getStartLocation());
    if (_enemyRegionVertices.empty())
    {
        AssertReporter::report("!_enemyRegionVertices.empty()", __FILE__, __LINE__, "should have enemy region vertices");
        return home;
    }
    if (_vertexIndex == -1)
    {
        const int nearest = nearestVertexIndex();
        if (nearest == -1)
        {
            AssertReporter::report("closestPolygonIndex != -1", __FILE__, __LINE__, "Couldn't find a closest vertex");
            return home;
        }
        _vertexIndex = nearest;
        return _enemyRegionVertices[std::size_t(_vertexIndex)];
    }

    // The index moves past each point closer than VertexReachedRange and wraps at the end. With 40
    // points, index 38 and distances of 100, 90 and 200 pixels to points 38, 39 and 0, it goes to
    // 39, then to 0, and stops there.
    const int count = int(_enemyRegionVertices.size());
    for (int steps = 0; steps < count; ++steps)
    {
        if (_enemyRegionVertices[std::size_t(_vertexIndex)].getDistance(_scout->getPosition()) >= VertexReachedRange)
        {
            break;
        }
        _vertexIndex = (_vertexIndex + 1) % count;
    }
    return _enemyRegionVertices[std::size_t(_vertexIndex)];
}

int ScoutManager::nearestVertexIndex() const
{
    int nearest = -1;
    int nearestDistance = 10000000;
    for (int i = 0; i < int(_enemyRegionVertices.size()); ++i)
    {
        const int distance = _scout->getDistance(_enemyRegionVertices[std::size_t(i)]);
        if (distance < nearestDistance)
        {
            nearest = i;
            nearestDistance = distance;
        }
    }
    return nearest;
}

// Collects the border tiles of the enemy region, chains them into a ring and smooths it. It does
// not look at _ringTried itself, so a direct call computes the ring anew.
void ScoutManager::buildEnemyRegionVertices()
{
    BWTA::BaseLocation* enemyMain = InformationManager::Instance().getEnemyMainBase();
    if (!enemyMain || !enemyMain->getRegion())
    {
        return;
    }
    // Set only after the main and its region are known; until then update() keeps trying.
    _ringTried = true;
    const BWTA::Region* region = enemyMain->getRegion();

    // Every build tile reachable on the ground from our start.
    const Position start(Broodwar->self()->getStartLocation());
    const TileDistanceMap& fromStart = MapTools::Instance().getDistanceMap(start);

    // The bounds come first so that no tile off the map reaches BWTA or the game. A neighbour off
    // the map thus fails the test, which makes tiles at the map's edge border tiles. The false
    // leaves buildings out of account, so enemy structures do not alter the border.
    auto sameRegionAndBuildable = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < Broodwar->mapWidth() && y < Broodwar->mapHeight() &&
               BWTA::getRegion(TilePosition(x, y)) == region && Broodwar->isBuildable(x, y, false);
    };

    std::set<Position, ByXThenY> points;
    for (const TilePosition tile : fromStart.getSortedTiles())
    {
        const int x = tile.x;
        const int y = tile.y;
        if (BWTA::getRegion(tile) != region)
        {
            continue;
        }
        const bool inner = sameRegionAndBuildable(x + 1, y) && sameRegionAndBuildable(x, y + 1) &&
                           sameRegionAndBuildable(x - 1, y) && sameRegionAndBuildable(x, y - 1);
        if (inner || !Broodwar->isBuildable(x, y, false))
        {
            continue;
        }
        points.insert(Position(x * 32 + 16, y * 32 + 16));
        if (Config::Debug::DrawScoutInfo)
        {
            Broodwar->drawTextMap(x * 32 + 8, y * 32 + 8, "%d", fromStart.getDistance(tile));
            Broodwar->drawBoxMap(x * 32 + 2, y * 32 + 2, x * 32 + 30, y * 32 + 30, Colors::Green, false);
        }
    }

    // A ring: from the first point, always on to the nearest point not yet taken.
    std::vector<Position> ring;
    if (!points.empty())
    {
        ring.push_back(*points.begin());
        points.erase(points.begin());
    }
    // Each round moves one point from the set to the ring, so the loop ends; on equal distances
    // the point earlier in x-then-y order wins.
    while (!points.empty())
    {
        auto nearest = points.end();
        double nearestDistance = 1000000;
        for (auto it = points.begin(); it != points.end(); ++it)
        {
            const double distance = it->getDistance(ring.back());
            if (distance < nearestDistance)
            {
                nearest = it;
                nearestDistance = distance;
            }
        }
        // Without a candidate, the dereference and erase below would act on end(), which is
        // undefined.
        if (nearest == points.end())
        {
            break;
        }
        ring.push_back(*nearest);
        points.erase(nearest);
    }
    _enemyRegionVertices = smoothRing(std::move(ring));
}

// Each round looks for the start whose ring comes back close after the most steps and cuts that
// run. With 40 points, start 5 and point 12 as the last one within range, the length is 7: points
// 5 to 11 go, and the new ring of 33 begins at old point 12. A continuing round removes at least 4
// points, so the loop ends.
std::vector<Position> ScoutManager::smoothRing(std::vector<Position> ring)
{
    while (!ring.empty())
    {
        const int count = int(ring.size());
        const int half = count / 2;
        int bestStart = 0;
        int bestLength = 0;
        for (int i = 0; i < count; ++i)
        {
            int length = 0;
            // Stopping short of half the ring keeps the larger part from being cut as the detour.
            // Rings of fewer than 10 points cannot reach the minimum length and come back
            // unchanged.
            for (int j = 1; j < half; ++j)
            {
                if (ring[std::size_t((i + j) % count)].getDistance(ring[std::size_t(i)]) < DetourCloseRange)
                {
                    // No break: a later hit overwrites an earlier one, so the longest run for this
                    // start remains.
                    length = j;
                }
            }
            if (length > bestLength)
            {
                bestStart = i;
                bestLength = length;
            }
        }
        if (bestLength < MinimumDetourPoints)
        {
            break;
        }
        // Points bestStart .. bestStart + bestLength - 1 go; the ring resumes where it came back.
        std::vector<Position> cut;
        for (int k = bestLength; k < count; ++k)
        {
            cut.push_back(ring[std::size_t((bestStart + k) % count)]);
        }
        ring = std::move(cut);
    }
    return ring;
}

Unit ScoutManager::enemyGeyser() const
{
    const BWTA::BaseLocation* enemyMain = InformationManager::Instance().getEnemyMainBase();
    if (!enemyMain || enemyMain->getGeysers().size() != 1)
    {
        return nullptr;
    }
    return *enemyMain->getGeysers().begin();
}

// A worker that is constructing comes first. Otherwise the one farthest from the geyser is taken,
// within HarassRange: of workers at 90, 300 and 900 pixels, the one at 300. Without a single known
// geyser there is no second choice.
Unit ScoutManager::pickHarassTarget() const
{
    for (Unit unit : Broodwar->enemy()->getUnits())
    {
        if (isEnemyWorker(unit) && unit->isConstructing() && _scout->getDistance(unit) < HarassRange)
        {
            return unit;
        }
    }
    const Unit geyser = enemyGeyser();
    if (!geyser)
    {
        return nullptr;
    }
    Unit farthest = nullptr;
    int farthestDistance = 0;
    for (Unit unit : Broodwar->enemy()->getUnits())
    {
        if (!isEnemyWorker(unit))
        {
            continue;
        }
        const int distance = unit->getDistance(geyser);
        if (distance < HarassRange && distance > farthestDistance)
        {
            farthest = unit;
            farthestDistance = distance;
        }
    }
    return farthest;
}

bool ScoutManager::enemyWorkerNearScout() const
{
    for (Unit unit : Broodwar->enemy()->getUnits())
    {
        if (isEnemyWorker(unit) && _scout->getDistance(unit) < EnemyWorkerAlarmRange)
        {
            return true;
        }
    }
    return false;
}

// A missing precondition changes only the state text, so the next pass tries again. Once
// _gasStealQueued is set the request is not repeated, and withdrawing the wish later does not take
// it back.
void ScoutManager::pursueGasSteal()
{
    if (!_wantGasSteal)
    {
        _gasStealState = "Not using gas steal";
        return;
    }
    if (_gasStealQueued)
    {
        return;
    }
    if (!_scout)
    {
        _gasStealState = "No worker scout";
        return;
    }
    if (!InformationManager::Instance().getEnemyMainBase())
    {
        _gasStealState = "No enemy base location found";
        return;
    }
    const Unit geyser = enemyGeyser();
    if (!geyser)
    {
        _gasStealState = "Not exactly 1 enemy geyser";
        return;
    }
    if (geyser->getType().isRefinery())
    {
        // A refinery stands on it already: nothing to steal, the scout goes on scouting.
        _gasStealState = "Enemy geyser taken";
        _gasStealQueued = true;
        _gasStealDone = true;
        return;
    }
    ProductionManager::Instance().requestGasSteal();
    _gasStealQueued = true;
    Micro::move(_scout, geyser->getPosition());
    _gasStealState = "Stealing gas";
}

bool ScoutManager::gasStealPending() const
{
    for (const ProductionQueueItem& item : ProductionManager::Instance().queue().queue)
    {
        if (item._gasSteal)
        {
            return true;
        }
    }
    for (const Building& task : BuildingManager::Instance().getTasks())
    {
        // From Constructing on, the refinery has been placed and the scout is no longer needed for
        // it.
        if (task.gasSteal && task.status != BuildingStatus::Constructing)
        {
            return true;
        }
    }
    return false;
}

void ScoutManager::drawScoutInfo() const
{
    if (!Config::Debug::DrawScoutInfo)
    {
        return;
    }
    Broodwar->drawTextScreen(200, 320, "ScoutInfo: %s", _scoutState.c_str());
    Broodwar->drawTextScreen(200, 330, "GasSteal: %s", _gasStealState.c_str());
    for (std::size_t i = 0; i < _enemyRegionVertices.size(); ++i)
    {
        Broodwar->drawCircleMap(_enemyRegionVertices[i], 4, Colors::Green, false);
        Broodwar->drawTextMap(_enemyRegionVertices[i], "%d", int(i));
    }
}
