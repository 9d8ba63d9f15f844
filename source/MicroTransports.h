#pragma once
// The squad's shuttle or dropship. Under a Drop order the squad runs this manager's own update
// every frame before the rest of its micro. Once the transport is full (the squad's Load stage
// fills it), it flies around the edge of the land area of our main base instead of straight
// across the map: along a ring of points on the edges of the bounding box of every tile reachable
// by ground from our main, computed once. It goes round the ring the shorter way to the ring point
// nearest the enemy's main base, and from there heads straight for that base, and unloads everything once within 300 pixels of it, or wherever
// it can when badly damaged (below 50 hit points plus shields). An unload that stops with units
// still aboard is given again; the flight goes on until the transport is empty.
#include "MicroManager.h"

#include <vector>

class MicroTransports : public MicroManager
{
public:
    // Every frame of a Drop order, from the squad.
    void update();

    // The ring of route points, in flying order; empty until it is computed.
    const std::vector<BWAPI::Position>& route() const { return _mapEdgeVertices; }

protected:
    void controlUnits(const BWAPI::Unitset& targets) override;

private:
    void calculateMapEdgeVertices();
    void unloadTroops();
    void followPerimeter();
    // The point to fly to, advancing `step` points at a time around the ring past points within
    // 256 pixels, at most once around.
    BWAPI::Position getNextRoutePosition(int step);
    int getClosestVertexIndex(BWAPI::Unit unit) const;
    void drawTransportInformation() const;
    bool unloading() const;

    std::vector<BWAPI::Position> _mapEdgeVertices;
    BWAPI::Unit _transport = nullptr;
    int _currentVertexIndex = -1;
    BWAPI::Position _minCorner{-1, -1};
    BWAPI::Position _maxCorner{-1, -1};
    // The ring point nearest the enemy main, where the transport leaves the ring for it; -1 until
    // the ring is computed.
    int _landingVertexIndex = -1;
    // +1 or -1: the way round the ring, the shorter one from the first route point to the landing
    // point, chosen with the first route point.
    int _direction = 1;
    // The transport has left the ring for the enemy main.
    bool _headingIn = false;
    // The transport has been full and set off; from then on room aboard no longer stops it.
    bool _launched = false;
};
