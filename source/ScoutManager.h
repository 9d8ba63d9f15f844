#pragma once
// Steers the bot's single worker scout. The scout walks to the unexplored start locations until
// the enemy main is known, then circles the enemy main region along a ring of points on its
// border, harasses an enemy worker when allowed, flees along the ring while it is being hurt, and,
// when asked ("go steal gas"), has the refinery of a gas steal built on the enemy main's geyser
// with itself as the builder. The frame loop hands it the scout; it gives the worker back to the
// worker manager when scouting ends. Built on first use, never reset.
//
// Choices beyond the plain rules:
// - only a worker is steered: a scout that became something else (a Zerg drone that is now the
//   stolen Extractor) is forgotten;
// - the steal counts as done only when the scout is free (idle or carrying gas) and no gas-steal
//   refinery is waiting in the queue or for its construction to begin, so that the scout does not
//   walk off before it has placed the refinery;
// - a steal whose geyser already carries a refinery is given up ("Enemy geyser taken") and the
//   scout goes on scouting; so is one whose build command the host refuses for its site (the
//   building manager drops the task and hands the worker back);
// - a constructing enemy worker is a harass target only within 800 pixels of the scout;
// - the ring around the enemy main is computed once; when no border tile of the region can be
//   reached on the ground (an island), the scout heads for the enemy main instead of following it;
// - the purple mark of a scout that carries gas is drawn only with Config::Debug::DrawScoutInfo;
// - when every ring point lies within 128 pixels of the scout, the advance along the ring stops
//   after one full turn and the point it started from is answered.
#include <BWAPI.h>

#include <string>
#include <vector>

class ScoutManager
{
public:
    static ScoutManager& Instance();

    void update();

    // The worker becomes the scout (job Scout); a scout held before goes back to the pool.
    void takeScoutWorker(BWAPI::Unit worker);
    // The scout, if any, goes back to the worker pool.
    void returnScoutWorker();

    // Written by the macro commands "go scout location" and "go steal gas".
    void setScoutLocationOnly(bool only) { _scoutLocationOnly = only; }
    void setWantGasSteal(bool want) { _wantGasSteal = want; }

    BWAPI::Unit getScout() const { return _scout; }
    const std::string& getScoutState() const { return _scoutState; }
    const std::string& getGasStealState() const { return _gasStealState; }
    bool isGasStealDone() const { return _gasStealDone; }
    const std::vector<BWAPI::Position>& getEnemyRegionVertices() const { return _enemyRegionVertices; }

    // The ring of points around the enemy main, once that is known; also public for its tests.
    void buildEnemyRegionVertices();
    // Drops detours: repeatedly the longest run of at least 4 points after which the ring comes
    // back within 100 pixels of where the run began.
    static std::vector<BWAPI::Position> smoothRing(std::vector<BWAPI::Position> ring);

private:
    ScoutManager() = default;

    void steerScout();
    void walkPerimeter();
    BWAPI::Position nextPerimeterPoint();
    int nearestVertexIndex() const;
    BWAPI::Unit pickHarassTarget() const;
    BWAPI::Unit enemyGeyser() const;
    bool enemyWorkerNearScout() const;
    void pursueGasSteal();
    // A gas-steal refinery still waits in the production queue or for its construction to begin.
    bool gasStealPending() const;
    void drawScoutInfo() const;

    BWAPI::Unit _scout = nullptr;
    std::string _scoutState = "None";
    std::string _gasStealState = "None";
    bool _scoutLocationOnly = false;
    bool _underAttack = false;
    bool _wantGasSteal = false;
    bool _gasStealQueued = false;
    bool _gasStealDone = false;
    int _vertexIndex = -1;
    int _lastScoutHealth = 0;
    std::vector<BWAPI::Position> _enemyRegionVertices;
    bool _ringTried = false;   // the ring was computed (it stays empty for an unreachable region)
};
