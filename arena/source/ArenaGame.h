#pragma once
// The game as one side's module sees it (BWAPI::Game): self is that side, enemy the other. Every
// answer is for this side; the unit and player handles it hands out answer for the world's active
// viewer, so whoever drives the module activates this view first (activate()).
#include "ModuleStandIns.h"
#include "World.h"
#include <BWAPI/Game.h>

namespace Arena
{
class ArenaGame : public BWAPI::Game
{
public:
    ArenaGame(World& world, int side);
    ~ArenaGame() override;

    // Makes this view the one that unit and player handles answer for, and the global game of
    // this program's copy of the host interface.
    void activate();
    World& world() { return _world; }
    // Fixed for the life of the view; it is the index used for the world's players, unit sets, fog
    // and records.
    int side() const { return _side; }
    // Whether flags may still be enabled: only while the module starts (frame 0).
    void setStarting(bool starting) { _starting = starting; }
    // Stored as given, without clamping to the map, and read back by getScreenPosition(). The
    // world is not told.
    void setScreenPosition(BWAPI::Position p) { _screen = p; }
    void setMousePosition(BWAPI::Position p) { _mouse = p; }
    // The record holds a negative frame until a request is made, so a request in frame 0 also
    // counts.
    bool leaveRequested() const { return _world.record(_side).leaveRequestFrame >= 0; }
    // Reproducible play of the module (on, with seed 0, until set): see ModuleStandIns.
    void setReproducible(bool on, std::uint64_t seed) { _standIns = ModuleStandIns(on, seed, _side); }

    int getFrameCount() const override { return _world.frame(); }
    // Both latency queries return the same world value, so a module sees no difference between the
    // two.
    int getLatency() const override { return _world.latency(); }
    int getLatencyFrames() const override { return _world.latency(); }
    bool isReplay() const override { return false; }

    // Points into the World, so both views give the same address for the same player: side 0's
    // self() equals side 1's enemy(). Pointer comparison therefore works across views.
    BWAPI::Player self() const override { return &_world.player(_side); }
    BWAPI::Player enemy() const override { return &_world.player(World::other(_side)); }
    BWAPI::Player neutral() const override { return &_world.neutral(); }
    const std::set<BWAPI::Player>& getPlayers() const override { return _players; }
    BWAPI::Player getPlayer(int id) const override;

    // These four sets are picked by _side and returned by reference, so they are this side's sets
    // even while the other view is active.
    const BWAPI::Unitset& getAllUnits() const override { return _world.unitSets(_side).all; }
    const BWAPI::Unitset& getMinerals() const override { return _world.unitSets(_side).minerals; }
    const BWAPI::Unitset& getGeysers() const override { return _world.unitSets(_side).geysers; }
    const BWAPI::Unitset& getNeutralUnits() const override { return _world.unitSets(_side).neutrals; }
    // The static sets take no side: both views return the same ones.
    const BWAPI::Unitset& getStaticMinerals() const override { return _world.staticMinerals(); }
    const BWAPI::Unitset& getStaticGeysers() const override { return _world.staticGeysers(); }
    const BWAPI::Unitset& getStaticNeutralUnits() const override { return _world.staticNeutrals(); }
    // Looks the id up without asking whether this side can access the unit. The handle's own
    // getters decide what may be read, so a non-null result does not mean that exists() is true.
    BWAPI::Unit getUnit(int id) const override { return _world.unit(id); }
    BWAPI::Unitset getUnitsOnTile(int tileX, int tileY, const BWAPI::UnitFilter& pred = BWAPI::UnitFilter()) const override;
    BWAPI::Unitset getUnitsInRectangle(BWAPI::Position topLeft, BWAPI::Position bottomRight,
                                       const BWAPI::UnitFilter& pred = BWAPI::UnitFilter()) const override;
    BWAPI::Unitset getUnitsInRadius(BWAPI::Position center, int radius,
                                    const BWAPI::UnitFilter& pred = BWAPI::UnitFilter()) const override;
    // The default radius is larger than a whole map: 256 by 256 tiles is 8192 pixels a side, with
    // a diagonal of about 11,585.
    BWAPI::Unit getClosestUnit(BWAPI::Position center, const BWAPI::UnitFilter& pred = BWAPI::UnitFilter(),
                               int radius = 999999) const override;

    int mapWidth() const override { return _world.map().width(); }
    int mapHeight() const override { return _world.map().height(); }
    std::string mapFileName() const override { return _world.map().fileName(); }
    std::string mapPathName() const override { return _world.map().pathName(); }
    std::string mapName() const override { return _world.map().title(); }
    std::string mapHash() const override { return _world.map().hash(); }
    const std::vector<BWAPI::TilePosition>& getStartLocations() const override { return _world.map().startLocations(); }
    // Walk tiles are 8 pixels wide, so four of them span one build tile; the height and
    // buildability queries below take build tiles instead.
    bool isWalkable(int walkX, int walkY) const override { return _world.map().isWalkable(walkX, walkY); }
    int getGroundHeight(int tileX, int tileY) const override { return _world.map().groundHeight(tileX, tileY); }
    bool isBuildable(int tileX, int tileY, bool includeBuildings = false) const override;
    bool isVisible(int tileX, int tileY) const override { return _world.fog(_side).isVisible(tileX, tileY); }
    bool isExplored(int tileX, int tileY) const override { return _world.fog(_side).isExplored(tileX, tileY); }
    // Creep is asked without a side, unlike visibility and exploration above.
    bool hasCreep(int tileX, int tileY) const override { return _world.hasCreep(tileX, tileY); }
    bool hasPowerPrecise(int x, int y, BWAPI::UnitType unitType = BWAPI::UnitTypes::None) const override
    {
        return _world.hasPower(_side, x, y, unitType);
    }

    bool canBuildHere(BWAPI::TilePosition position, BWAPI::UnitType type, BWAPI::Unit builder = nullptr,
                      bool checkExplored = false) const override;
    bool canMake(BWAPI::UnitType type, BWAPI::Unit builder = nullptr) const override;
    bool canResearch(BWAPI::TechType type, BWAPI::Unit unit = nullptr, bool checkCanIssueCommandType = true) const override;
    bool canUpgrade(BWAPI::UpgradeType type, BWAPI::Unit unit = nullptr, bool checkCanIssueCommandType = true) const override;
    BWAPI::Error getLastError() const override { return _world.lastError(_side); }

    void vPrintf(const char* format, va_list args) override;
    void sendText(const char* text) override;

    void setTextSize(BWAPI::Text::Size::Enum size = BWAPI::Text::Size::Default) override;
    void vDrawText(BWAPI::CoordinateType::Enum ctype, int x, int y, const char* format, va_list args) override;
    void drawBox(BWAPI::CoordinateType::Enum ctype, int left, int top, int right, int bottom, BWAPI::Color color,
                 bool isSolid = false) override;
    void drawCircle(BWAPI::CoordinateType::Enum ctype, int x, int y, int radius, BWAPI::Color color,
                    bool isSolid = false) override;
    void drawLine(BWAPI::CoordinateType::Enum ctype, int x1, int y1, int x2, int y2, BWAPI::Color color) override;
    void drawDot(BWAPI::CoordinateType::Enum ctype, int x, int y, BWAPI::Color color) override;

    BWAPI::Position getScreenPosition() const override { return _screen; }
    BWAPI::Position getMousePosition() const override { return _mouse; }

    void setLocalSpeed(int speed) override;
    void setFrameSkip(int frameSkip) override;
    void enableFlag(int flag) override;
    bool isFlagEnabled(int flag) const override;
    void leaveGame() override;

    std::optional<std::int64_t> readModuleClock() override { return _standIns.readClock(); }
    std::optional<std::uint32_t> drawModuleSeed() override { return _standIns.drawSeed(); }

private:
    // The accessible units among the candidates that pass the filter.
    template <class Test>
    BWAPI::Unitset select(const std::vector<ArenaUnit*>& candidates, const BWAPI::UnitFilter& pred, Test test) const;
    // Returns a reference into this side's record for the world's current frame, so changes made
    // through it are kept there. Fetch it anew for each use, because the entry depends on the
    // frame at the time of the call.
    FrameRecord& now() { return _world.record(_side).at(_world.frame()); }

    // Held by reference and not owned: the World must outlive this view.
    World& _world;
    int _side;
    // Kept as a member because getPlayers() returns a reference to it.
    std::set<BWAPI::Player> _players;
    bool _starting = false;
    bool _userInput = false;
    BWAPI::Position _screen{0, 0};
    BWAPI::Position _mouse{0, 0};
    // The initialiser reads _side, and members are initialised in declaration order, so _side must
    // stay declared above this one.
    ModuleStandIns _standIns{true, 0, _side};
};
}
