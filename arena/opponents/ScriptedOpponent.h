#pragma once
// A built-in opponent, written against the host interface only, as a bot would be. Every few
// frames it sends idle workers to the minerals (and a few to each refinery), trains workers up to
// its plan, keeps supply ahead, puts up the plan's buildings in order (depots at the nearest free
// base, the rest around its main), researches, and trains its army in turn. Its army defends the
// bases against what it sees there, and once it is large enough it attacks: the enemy buildings it
// knows of, else the start locations it has not seen, else every base in turn, until the game
// ends. The plan (OpponentPlan) is picked by style for the race it plays.
#include "OpponentPlan.h"
#include <BWAPI/AIModule.h>
#include <BWAPI/Game.h>
#include <map>
#include <vector>

namespace Arena
{
class ScriptedOpponent : public BWAPI::AIModule
{
public:
    static constexpr int ThinkFrames = 8;

    explicit ScriptedOpponent(std::string style) : _style(std::move(style)) {}

    void onStart() override;
    void onFrame() override;
    void onUnitShow(BWAPI::Unit unit) override;
    void onUnitDestroy(BWAPI::Unit unit) override;

private:
    void findBases();
    void gather();
    void supply();
    void buildNext();
    void train();
    void research();
    void command();
    bool build(BWAPI::UnitType type);
    BWAPI::Unit freeWorker() const;
    BWAPI::TilePosition siteFor(BWAPI::UnitType type, BWAPI::Unit worker) const;
    BWAPI::TilePosition expansionSite(BWAPI::Unit worker) const;
    bool afford(BWAPI::UnitType type) const;
    // Buildings of the type a worker is on its way to place.
    int pendingOf(BWAPI::UnitType type) const;
    int countOf(BWAPI::UnitType type) const;
    bool spaced(BWAPI::TilePosition tile, BWAPI::UnitType type) const;
    BWAPI::Position attackTarget();

    std::string _style;
    OpponentPlan _plan;
    BWAPI::Game* _game = nullptr;
    BWAPI::TilePosition _home;
    std::vector<BWAPI::TilePosition> _bases;           // depot sites of the map, nearest first
    std::map<BWAPI::Unit, BWAPI::Position> _enemyBuildings;
    std::vector<BWAPI::Position> _resources;           // where the fields and geysers stood at the start
    std::size_t _nextArmy = 0;
    std::size_t _nextHunt = 0;
    BWAPI::Unit _scout = nullptr;   // the worker sent to look at a site in the fog
    BWAPI::Position _scoutSite = BWAPI::Positions::None;
    std::vector<BWAPI::Position> _unreachable;   // where units sent got stuck: no way there on foot
    bool reachable(BWAPI::Position p) const;
    bool _attacking = false;
    int _reservedMinerals = 0, _reservedGas = 0;
};
}
