#include "MicroTransports.h"

#include "AssertReporter.h"
#include "Config.h"
#include "InformationManager.h"
#include "MapTools.h"
#include "Micro.h"
#include "UnitUtil.h"

#include <algorithm>
#include <set>

using namespace BWAPI;

namespace
{
constexpr Color Green = 117;
constexpr Color Red = 111;
constexpr int VertexSpacing = 5;       // tiles between ring points
constexpr int VertexReach = 256;       // a point this near counts as reached
constexpr int UnloadRange = 300;       // from the enemy main's position
constexpr int DamagedBelow = 50;       // hit points plus shields: unload anywhere

Position tileCentre(int x, int y) { return Position(x * 32 + 16, y * 32 + 16); }

bool unloadCommand(UnitCommandType type)
{
    return type == UnitCommandTypes::Unload_All || type == UnitCommandTypes::Unload_All_Position;
}

Position enemyMainPosition()
{
    const BWTA::BaseLocation* enemyMain = InformationManager::Instance().getEnemyMainBase();
    return enemyMain ? enemyMain->getPosition() : Positions::None;
}
}

void MicroTransports::controlUnits(const Unitset&)
{
    // Transports are handled by update() alone.
}

void MicroTransports::update()
{
    if (!UnitUtil::IsUsableUnit(_transport))
    {
        _transport = _units.empty() ? nullptr : *_units.begin();
    }
    if (!UnitUtil::IsUsableUnit(_transport))
    {
        _transport = nullptr;
        return;
    }
    // Room aboard holds the transport back only until it first sets off: after part of the load
    // has gone down, the rest still has to be carried in and unloaded.
    if (!_launched && _transport->getSpaceRemaining() > 0)
    {
        return;
    }
    if (_mapEdgeVertices.empty())
    {
        calculateMapEdgeVertices();
    }
    if (_transport->getLoadedUnits().empty())
    {
        return;   // the drop is done
    }
    _launched = true;
    unloadTroops();
    followPerimeter();
    if (Config::Debug::DrawUnitTargetInfo)
    {
        drawTransportInformation();
    }
}

void MicroTransports::calculateMapEdgeVertices()
{
    const Position enemyMain = enemyMainPosition();
    const Position home = homePosition();
    if (!enemyMain.isValid() || !home.isValid())
    {
        return;
    }
    const std::vector<TilePosition>& reachable = MapTools::Instance().getDistanceMap(home).getSortedTiles();
    if (reachable.empty())
    {
        return;
    }
    int minX = reachable.front().x;
    int maxX = minX;
    int minY = reachable.front().y;
    int maxY = minY;
    for (const TilePosition tile : reachable)
    {
        minX = std::min(minX, tile.x);
        maxX = std::max(maxX, tile.x);
        minY = std::min(minY, tile.y);
        maxY = std::max(maxY, tile.y);
    }
    _minCorner = tileCentre(minX, minY);
    _maxCorner = tileCentre(maxX, maxY);

    const auto byXThenY = [](Position a, Position b) { return a.x != b.x ? a.x < b.x : a.y < b.y; };
    std::set<Position, decltype(byXThenY)> points(byXThenY);
    for (int x = minX; x <= maxX; x += VertexSpacing)
    {
        points.insert(tileCentre(x, minY));
        points.insert(tileCentre(x, maxY));
    }
    for (int y = minY; y <= maxY; y += VertexSpacing)
    {
        points.insert(tileCentre(minX, y));
        points.insert(tileCentre(maxX, y));
    }

    // Chain the points from the top-left corner, always to the nearest one left.
    _mapEdgeVertices.push_back(*points.begin());
    points.erase(points.begin());
    while (!points.empty())
    {
        const Position last = _mapEdgeVertices.back();
        auto nearest = points.end();
        double nearestDistance = 1000000;
        for (auto it = points.begin(); it != points.end(); ++it)
        {
            const double distance = last.getDistance(*it);
            if (distance < nearestDistance)
            {
                nearestDistance = distance;
                nearest = it;
            }
        }
        _mapEdgeVertices.push_back(*nearest);
        points.erase(nearest);
    }

    // Where the transport leaves the ring: a ring along the edges of a large land area may never
    // come within unloading range of the enemy main.
    _landingVertexIndex = 0;
    for (int i = 1; i < int(_mapEdgeVertices.size()); ++i)
    {
        if (_mapEdgeVertices[i].getDistance(enemyMain) < _mapEdgeVertices[_landingVertexIndex].getDistance(enemyMain))
        {
            _landingVertexIndex = i;
        }
    }
}

bool MicroTransports::unloading() const
{
    // An unload the host has broken off (the order over, units still aboard) is no unload.
    const UnitCommandType last = _transport->getLastCommand().getType();
    const Order order = _transport->getOrder();
    const bool underway = order == Orders::Unload || order == Orders::MoveUnload ||
                          Broodwar->getFrameCount() - _transport->getLastCommandFrame() <= Broodwar->getLatencyFrames();
    return unloadCommand(last) && underway;
}

void MicroTransports::unloadTroops()
{
    if (_transport->getHitPoints() + _transport->getShields() >= DamagedBelow)
    {
        const Position enemyMain = enemyMainPosition();
        if (!enemyMain.isValid() || _transport->getDistance(enemyMain) >= UnloadRange)
        {
            return;
        }
    }
    if (!_transport->canUnloadAtPosition(_transport->getPosition(), true, true) || unloading())
    {
        return;
    }
    _transport->unloadAll(_transport->getPosition());
}

void MicroTransports::followPerimeter()
{
    if (unloadCommand(_transport->getLastCommand().getType()) && !_transport->getLoadedUnits().empty() &&
        unloading())
    {
        return;
    }
    const Position next = getNextRoutePosition(_direction);
    if (Config::Debug::DrawUnitTargetInfo)
    {
        Broodwar->drawCircleMap(next, 5, Red, true);
    }
    Micro::move(_transport, next);
}

Position MicroTransports::getNextRoutePosition(int step)
{
    if (_mapEdgeVertices.empty())
    {
        AssertReporter::report("!_mapEdgeVertices.empty()", __FILE__, __LINE__, "We should have a transport route!");
    }
    if (_headingIn)
    {
        return enemyMainPosition();
    }
    if (_currentVertexIndex == -1)
    {
        const int closestPolygonIndex = getClosestVertexIndex(_transport);
        if (closestPolygonIndex == -1)
        {
            AssertReporter::report("closestPolygonIndex != -1", __FILE__, __LINE__, "Couldn't find a closest vertex");
            return Position(Broodwar->self()->getStartLocation());
        }
        _currentVertexIndex = closestPolygonIndex;
        // Round the ring the shorter way to the landing point.
        const int count = int(_mapEdgeVertices.size());
        const int ahead = ((_landingVertexIndex - _currentVertexIndex) % count + count) % count;
        _direction = ahead <= count - ahead ? 1 : -1;
        return _mapEdgeVertices[_currentVertexIndex];
    }

    // At most once around: on a small land area every point may lie within reach.
    const int count = int(_mapEdgeVertices.size());
    for (int steps = 0; steps < count &&
                         _transport->getPosition().getDistance(_mapEdgeVertices[_currentVertexIndex]) < VertexReach;
         ++steps)
    {
        if (_currentVertexIndex == _landingVertexIndex)
        {
            _headingIn = true;
            return enemyMainPosition();
        }
        _currentVertexIndex = ((_currentVertexIndex + step) % count + count) % count;
    }
    return _mapEdgeVertices[_currentVertexIndex];
}

int MicroTransports::getClosestVertexIndex(Unit unit) const
{
    int closest = -1;
    int closestDistance = 10000000;
    for (int i = 0; i < int(_mapEdgeVertices.size()); ++i)
    {
        const int distance = unit->getPosition().getApproxDistance(_mapEdgeVertices[i]);
        if (distance < closestDistance)
        {
            closest = i;
            closestDistance = distance;
        }
    }
    return closest;
}

void MicroTransports::drawTransportInformation() const
{
    for (int i = 0; i < int(_mapEdgeVertices.size()); ++i)
    {
        Broodwar->drawCircleMap(_mapEdgeVertices[i], 4, Green, false);
        Broodwar->drawTextMap(_mapEdgeVertices[i], "%d", i);
    }
}
