#pragma once
// The game's state behind both players' views: the map, the three players, every unit ever made
// (allocated in one block so that handle order is id order), the spatial index, each side's fog of
// war, creep and psi power, the events waiting for each module and each module's record. One frame
// advances with step(). Every query that depends on who asks answers for the active viewer, which
// whoever drives a module sets before calling it (only one view is active at a time).
#include "ArenaPlayer.h"
#include "ArenaUnit.h"
#include "FogOfWar.h"
#include "GameEvent.h"
#include "Map.h"
#include "Record.h"
#include "SeededRandom.h"
#include "SpatialIndex.h"
#include <BWAPI/Error.h>
#include <BWAPI/Unitset.h>
#include <array>
#include <memory>
#include <vector>

namespace Arena
{
class Dynamics;

class World
{
public:
    static constexpr int MaxUnits = 10000;   // units ever made in one game
    static constexpr int DefaultLatency = 2;

    explicit World(Map map);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    const Map& map() const { return _map; }
    int frame() const { return _frame; }
    int latency() const { return _latency; }
    void setLatency(int frames) { _latency = frames; }

    // The game's random generator (the melee start's draws, misses up a cliff), seeded with the
    // game's seed (0 until one is set).
    SeededRandom& random() { return _random; }
    void setSeed(std::uint64_t seed) { _random = SeededRandom(seed); }

    ArenaPlayer& player(int index) { return *_players[std::size_t(index)]; }
    const ArenaPlayer& player(int index) const { return *_players[std::size_t(index)]; }
    ArenaPlayer& neutral() { return player(ArenaPlayer::NeutralIndex); }
    static int other(int side) { return 1 - side; }

    // Units. A new unit is placed with its centre at `position` (see centreOnTile for buildings),
    // complete or just begun; it announces itself to the modules at the next visibility update.
    // A unit `inTraining` stays inside its producer (out of the index, unseen by the other side) until
    // releaseTrainee.
    ArenaUnit& createUnit(int owner, BWAPI::UnitType type, BWAPI::Position position, bool completed = true,
                          bool inTraining = false);
    // The centre of a footprint whose top-left tile is given.
    static BWAPI::Position centreOnTile(BWAPI::UnitType type, BWAPI::TilePosition tile);
    // A unit's death (`died`) or its removal without one (a cancelled unit, a consumed drone, the
    // templar of an archon). A refinery that dies turns back into its neutral geyser (same handle).
    void destroyUnit(ArenaUnit& unit, bool died = true);
    void moveUnit(ArenaUnit& unit, BWAPI::Position position);
    // A unit that was trained inside its producer steps out at `position`.
    void releaseTrainee(ArenaUnit& unit, BWAPI::Position position);
    void morphUnit(ArenaUnit& unit, BWAPI::UnitType type);
    void changeOwner(ArenaUnit& unit, int owner);
    void completeUnit(ArenaUnit& unit);
    void setLifted(ArenaUnit& unit, bool lifted);
    // A unit boards a transport or bunker (it leaves the map), or leaves it at `position`.
    void loadInto(ArenaUnit& passenger, ArenaUnit& transport);
    void unload(ArenaUnit& passenger, BWAPI::Position position);
    // Every unit ever made, dead ones included, in id order.
    const std::vector<ArenaUnit*>& units() const { return _unitList; }
    ArenaUnit* unit(int id) const;
    const SpatialIndex& index() const { return _index; }
    // The order a unit shows when it has nothing to do (PlayerGuard, Larva, Nothing, ...).
    static BWAPI::Order idleOrder(BWAPI::UnitType type);
    // Whether a unit is a structure that ground units walk around: a building on the ground, a
    // mineral field or a geyser.
    static bool blocksGround(const ArenaUnit& unit);
    // Changes whenever a structure appears, dies, changes type, owner or completion, lifts or lands
    // (paths, creep and psi power are read again then).
    unsigned structureVersion() const { return _structureVersion; }
    // The neutral units that stood on the map at the start of the game.
    const BWAPI::Unitset& staticNeutrals() const { return _staticNeutrals; }
    const BWAPI::Unitset& staticMinerals() const { return _staticMinerals; }
    const BWAPI::Unitset& staticGeysers() const { return _staticGeysers; }
    // Marks every unit now on the map as present at the start (initial data readable in the fog).
    void markStartingUnits();

    // The viewer, and what it may see.
    int viewer() const { return _viewer; }
    void setViewer(int side) { _viewer = side; }
    bool completeMapInformation(int side) const { return _completeMap[std::size_t(side)]; }
    void setCompleteMapInformation(int side, bool on);
    bool isAccessible(const ArenaUnit& unit, int side) const;
    bool isVisibleTo(const ArenaUnit& unit, int side) const;
    bool isDetectedBy(const ArenaUnit& unit, int side) const;
    // True while the unit's own event is being delivered (its data stays readable).
    bool isEventUnit(const ArenaUnit& unit) const { return _eventUnit == &unit; }
    void setEventUnit(const ArenaUnit* unit) { _eventUnit = unit; }
    const FogOfWar& fog(int side) const { return _fog[std::size_t(side)]; }

    // The units the side can access now, by kind; rebuilt when anything changed.
    struct UnitSets
    {
        BWAPI::Unitset all, minerals, geysers, neutrals;
        std::array<BWAPI::Unitset, 3> of;
        unsigned version = ~0u;
    };
    const UnitSets& unitSets(int side) const;

    // Terrain state made by units: creep from Zerg buildings, psi power from a side's pylons.
    bool hasCreep(int tileX, int tileY) const;
    bool hasPower(int side, int x, int y, BWAPI::UnitType type) const;

    // Frames, visibility and events. A step runs the dynamics (the units, then the commands that
    // fell due) and then updates visibility.
    void step();
    Dynamics& dynamics() { return *_dynamics; }
    void updateVisibility();
    std::vector<GameEvent> takeEvents(int side);
    // Forgets the events not yet delivered (the melee start announces its units by showing them).
    void discardEvents();
    Record& record(int side) { return _records[std::size_t(side)]; }
    const Record& record(int side) const { return _records[std::size_t(side)]; }
    // Commands the host took whose effects the dynamics carry out: production commands with the
    // next frame, the others once the latency has passed.
    struct PendingCommand
    {
        BWAPI::UnitCommand command;
        int side;
        int dueFrame;
    };
    void queueCommand(const BWAPI::UnitCommand& command, int side);
    const std::vector<PendingCommand>& pendingCommands() const { return _pending; }
    // Moves the commands due by now, in the order they were given, into `due` (cleared first).
    void takeDueCommands(std::vector<PendingCommand>& due);
    unsigned version() const { return _version; }
    void touch() { ++_version; }
    // Why the side's last command or can-check was refused (None when it passed), as the host
    // keeps it for Game::getLastError; the checks are const, so it is kept aside from the state.
    BWAPI::Error lastError(int side) const { return _lastError[std::size_t(side)]; }
    void setLastError(int side, BWAPI::Error error) const { _lastError[std::size_t(side)] = error; }

private:
    void addToIndex(ArenaUnit& unit);
    void removeFromIndex(ArenaUnit& unit);
    void emit(EventKind kind, ArenaUnit& unit) { _raw.push_back({kind, &unit}); }
    void rebuildCreep() const;
    void structureChanged(BWAPI::UnitType type);
    void revertToGeyser(ArenaUnit& refinery);
    bool wantsEvent(const GameEvent& e, int side) const;

    Map _map;
    int _frame = 0;
    int _latency = DefaultLatency;
    std::array<std::unique_ptr<ArenaPlayer>, 3> _players;
    std::vector<ArenaUnit> _unitStore;        // reserved once; never reallocates
    std::vector<ArenaUnit*> _unitList;
    SpatialIndex _index;
    BWAPI::Unitset _staticNeutrals, _staticMinerals, _staticGeysers;
    std::array<FogOfWar, 2> _fog;
    std::array<bool, 2> _completeMap{};
    int _viewer = 0;
    const ArenaUnit* _eventUnit = nullptr;
    mutable std::array<UnitSets, 2> _sets;
    mutable std::vector<unsigned char> _creep;
    mutable unsigned _creepVersion = ~0u;
    unsigned _structureVersion = 0;
    std::vector<GameEvent> _raw;
    std::array<std::vector<GameEvent>, 2> _events;
    std::array<Record, 2> _records;
    std::vector<PendingCommand> _pending;
    unsigned _version = 0;
    SeededRandom _random{0};
    mutable std::array<BWAPI::Error, 2> _lastError{};
    std::unique_ptr<Dynamics> _dynamics;   // last: it reads the map and the units
};
}
