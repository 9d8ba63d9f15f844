#pragma once
// The game as the host shows it to the module: the frame, the players, the units it can see, the
// map and its tiles, placement and production checks, messages, drawing and the game settings.
// The module reaches it through BWAPI::Broodwar, which gameInit sets.
#include <BWAPI/Color.h>
#include <BWAPI/Error.h>
#include <BWAPI/Filters.h>
#include <BWAPI/Position.h>
#include <BWAPI/TechType.h>
#include <BWAPI/UnitType.h>
#include <BWAPI/Unitset.h>
#include <BWAPI/UpgradeType.h>
#include <cstdarg>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace BWAPI
{
class PlayerInterface;
using Player = PlayerInterface*;

class Game
{
public:
    virtual ~Game() = default;

    // Frames count from 0 and advance by one per onFrame.
    virtual int getFrameCount() const = 0;
    virtual int getLatency() const = 0;         // command latency in frames
    virtual int getLatencyFrames() const = 0;
    virtual bool isReplay() const = 0;

    // Players. self and enemy are never null; enemy is the single opponent.
    virtual Player self() const = 0;
    virtual Player enemy() const = 0;
    virtual Player neutral() const = 0;
    virtual const std::set<Player>& getPlayers() const = 0;
    virtual Player getPlayer(int id) const = 0;

    // Units that our player can see (all of them with complete map information), in id order.
    virtual const Unitset& getAllUnits() const = 0;
    virtual const Unitset& getMinerals() const = 0;
    virtual const Unitset& getGeysers() const = 0;
    virtual const Unitset& getNeutralUnits() const = 0;
    virtual const Unitset& getStaticMinerals() const = 0;   // as at game start, seen or not
    virtual const Unitset& getStaticGeysers() const = 0;
    virtual const Unitset& getStaticNeutralUnits() const = 0;
    virtual Unit getUnit(int id) const = 0;
    // Every accessible unit whose footprint covers the tile; none off the map.
    virtual Unitset getUnitsOnTile(int tileX, int tileY, const UnitFilter& pred = UnitFilter()) const = 0;
    Unitset getUnitsOnTile(TilePosition tile, const UnitFilter& pred = UnitFilter()) const
    {
        return getUnitsOnTile(tile.x, tile.y, pred);
    }
    virtual Unitset getUnitsInRectangle(Position topLeft, Position bottomRight,
                                        const UnitFilter& pred = UnitFilter()) const = 0;
    // Accessible units within `radius` pixels (edge to edge) of the point.
    virtual Unitset getUnitsInRadius(Position center, int radius, const UnitFilter& pred = UnitFilter()) const = 0;
    // The accessible unit nearest to the point within `radius` that passes the filter; null if none.
    virtual Unit getClosestUnit(Position center, const UnitFilter& pred = UnitFilter(), int radius = 999999) const = 0;

    // The map. Sizes are in build tiles; walkability is per walk tile of 8 pixels.
    virtual int mapWidth() const = 0;
    virtual int mapHeight() const = 0;
    virtual std::string mapFileName() const = 0;
    virtual std::string mapPathName() const = 0;
    virtual std::string mapName() const = 0;
    virtual std::string mapHash() const = 0;
    virtual const std::vector<TilePosition>& getStartLocations() const = 0;
    virtual bool isWalkable(int walkX, int walkY) const = 0;
    bool isWalkable(WalkPosition p) const { return isWalkable(p.x, p.y); }
    virtual int getGroundHeight(int tileX, int tileY) const = 0;
    // Buildable terrain; with includeBuildings also free of buildings (unfinished ones too).
    virtual bool isBuildable(int tileX, int tileY, bool includeBuildings = false) const = 0;
    bool isBuildable(TilePosition t, bool includeBuildings = false) const { return isBuildable(t.x, t.y, includeBuildings); }
    virtual bool isVisible(int tileX, int tileY) const = 0;
    bool isVisible(TilePosition t) const { return isVisible(t.x, t.y); }
    virtual bool isExplored(int tileX, int tileY) const = 0;
    bool isExplored(TilePosition t) const { return isExplored(t.x, t.y); }
    virtual bool hasCreep(int tileX, int tileY) const = 0;
    bool hasCreep(TilePosition t) const { return hasCreep(t.x, t.y); }
    virtual bool hasPowerPrecise(int x, int y, UnitType unitType = UnitTypes::None) const = 0;
    bool hasPower(TilePosition t, UnitType unitType = UnitTypes::None) const;

    // Placement and production checks for our player.
    virtual bool canBuildHere(TilePosition position, UnitType type, Unit builder = nullptr,
                              bool checkExplored = false) const = 0;
    virtual bool canMake(UnitType type, Unit builder = nullptr) const = 0;
    virtual bool canResearch(TechType type, Unit unit = nullptr, bool checkCanIssueCommandType = true) const = 0;
    virtual bool canUpgrade(UpgradeType type, Unit unit = nullptr, bool checkCanIssueCommandType = true) const = 0;
    // Why the last command or can-check of a unit was refused; None when it passed.
    virtual Error getLastError() const = 0;

    // Messages to the local user (never chat to the other players).
    void printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    virtual void vPrintf(const char* format, va_list args) = 0;
    virtual void sendText(const char* text) = 0;

    // Drawing, in screen or map coordinates; shapes take palette colours.
    virtual void setTextSize(Text::Size::Enum size = Text::Size::Default) = 0;
    virtual void vDrawText(CoordinateType::Enum ctype, int x, int y, const char* format, va_list args) = 0;
    void drawText(CoordinateType::Enum ctype, int x, int y, const char* format, ...) __attribute__((format(printf, 5, 6)));
    void drawTextScreen(int x, int y, const char* format, ...) __attribute__((format(printf, 4, 5)));
    void drawTextMap(int x, int y, const char* format, ...) __attribute__((format(printf, 4, 5)));
    void drawTextMap(Position p, const char* format, ...) __attribute__((format(printf, 3, 4)));
    virtual void drawBox(CoordinateType::Enum ctype, int left, int top, int right, int bottom, Color color,
                         bool isSolid = false) = 0;
    virtual void drawCircle(CoordinateType::Enum ctype, int x, int y, int radius, Color color, bool isSolid = false) = 0;
    virtual void drawLine(CoordinateType::Enum ctype, int x1, int y1, int x2, int y2, Color color) = 0;
    virtual void drawDot(CoordinateType::Enum ctype, int x, int y, Color color) = 0;
    void drawBoxScreen(int left, int top, int right, int bottom, Color color, bool isSolid = false)
    {
        drawBox(CoordinateType::Screen, left, top, right, bottom, color, isSolid);
    }
    void drawBoxMap(int left, int top, int right, int bottom, Color color, bool isSolid = false)
    {
        drawBox(CoordinateType::Map, left, top, right, bottom, color, isSolid);
    }
    void drawBoxMap(Position topLeft, Position bottomRight, Color color, bool isSolid = false)
    {
        drawBoxMap(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y, color, isSolid);
    }
    void drawCircleScreen(int x, int y, int radius, Color color, bool isSolid = false)
    {
        drawCircle(CoordinateType::Screen, x, y, radius, color, isSolid);
    }
    void drawCircleMap(int x, int y, int radius, Color color, bool isSolid = false)
    {
        drawCircle(CoordinateType::Map, x, y, radius, color, isSolid);
    }
    void drawCircleMap(Position p, int radius, Color color, bool isSolid = false)
    {
        drawCircleMap(p.x, p.y, radius, color, isSolid);
    }
    void drawLineScreen(int x1, int y1, int x2, int y2, Color color) { drawLine(CoordinateType::Screen, x1, y1, x2, y2, color); }
    void drawLineMap(int x1, int y1, int x2, int y2, Color color) { drawLine(CoordinateType::Map, x1, y1, x2, y2, color); }
    void drawLineMap(Position a, Position b, Color color) { drawLineMap(a.x, a.y, b.x, b.y, color); }
    void drawDotMap(int x, int y, Color color) { drawDot(CoordinateType::Map, x, y, color); }

    virtual Position getScreenPosition() const = 0;
    virtual Position getMousePosition() const = 0;

    // Game settings.
    virtual void setLocalSpeed(int speed) = 0;   // milliseconds per frame; 0 is as fast as possible
    virtual void setFrameSkip(int frameSkip) = 0;
    virtual void enableFlag(int flag) = 0;       // Flag::CompleteMapInformation or Flag::UserInput
    virtual bool isFlagEnabled(int flag) const = 0;
    virtual void leaveGame() = 0;                // the game ends and the module gets onEnd

    // Stand-ins a host may keep so that the same game comes out again on every run: a clock for
    // the module (nanoseconds that advance by the module's own readings, not with time;
    // PerformanceCounter reads it) and seeds for the module's random draws taken from the game's
    // seed (RandomSource reads them). The real host keeps neither, so the module reads the machine's
    // clock and a nondeterministic source.
    virtual std::optional<std::int64_t> readModuleClock() { return std::nullopt; }
    virtual std::optional<std::uint32_t> drawModuleSeed() { return std::nullopt; }
};

extern Game* BroodwarPtr;

// The one access point to the game: Broodwar->getFrameCount().
class GameWrapper
{
public:
    Game* operator->() const { return BroodwarPtr; }
    operator Game*() const { return BroodwarPtr; }
};
extern GameWrapper Broodwar;
}
