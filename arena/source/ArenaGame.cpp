/*
 * Gives one side its view of the shared World through the BWAPI Game interface. Unit searches take
 * candidates from the tile index, drop those the side may not access, and then apply the exact
 * shape and the caller's filter. Questions about building and production go to Placement and
 * ProductionRules with the side added. Text, drawings and settings are not acted on but stored in
 * the side's records. activate must run before code that reaches the game through BroodwarPtr.
 */
#include "ArenaGame.h"
#include "Placement.h"
#include "ProductionRules.h"
#include <algorithm>
#include <climits>
#include <cstdio>

namespace Arena
{
using namespace BWAPI;

namespace
{
std::string format(const char* fmt, va_list args)
{
    va_list copy;
    // Measuring the length uses up a va_list, so it works on a copy and args is left for the real
    // print.
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    // A format error gives a negative length and so an empty string.
    std::string text(std::size_t(std::max(n, 0)), '\0');
    if (n > 0) std::vsnprintf(text.data(), std::size_t(n) + 1, fmt, args);
    return text;
}

// The gap between a unit's box and a point (or another box), approximated as the game does.
int gapTo(const ArenaUnit& u, int left, int top, int right, int bottom)
{
    // Box edges are inclusive, hence the 1 taken off: boxes ending at 10 and starting at 12 have a
    // gap of 1, while neighbours at 10 and 11, or overlapping boxes, have 0.
    auto gap = [](int lo1, int hi1, int lo2, int hi2) { return lo1 > hi2 ? lo1 - hi2 - 1 : (lo2 > hi1 ? lo2 - hi1 - 1 : 0); };
    const int dx = gap(u.boxLeft(), u.boxRight(), left, right), dy = gap(u.boxTop(), u.boxBottom(), top, bottom);
    return Positions::Origin.getApproxDistance(Position(dx, dy));
}

// The cast is unchecked, so the unit must come from this arena; null stays null.
const ArenaUnit* arenaUnit(Unit u) { return static_cast<const ArenaUnit*>(u); }

Drawing shape(Drawing::Shape kind, CoordinateType::Enum ctype, int x1, int y1, int x2, int y2, Color color, bool solid)
{
    Drawing d;
    d.shape = kind;
    d.coordinates = ctype;
    d.x1 = x1;
    d.y1 = y1;
    d.x2 = x2;
    d.y2 = y2;
    d.color = color;
    d.solid = solid;
    return d;
}
}

// The view keeps references to the world and pointers to its players, so the world must outlive
// it.
ArenaGame::ArenaGame(World& world, int side) : _world(world), _side(side)
{
    for (int i = 0; i < 3; ++i) _players.insert(&_world.player(i));
}

// Nothing of this program may reach a view that is gone.
ArenaGame::~ArenaGame()
{
    // If another view has been activated since, the pointer is that view's and is left alone.
    if (BroodwarPtr == this) BroodwarPtr = nullptr;
}

void ArenaGame::activate()
{
    // Viewer and global pointer change together, so that the world and the BWAPI calls agree on
    // whose turn it is to look.
    _world.setViewer(_side);
    BroodwarPtr = this;
}

Player ArenaGame::getPlayer(int id) const
{
    for (Player p : _players)
        if (p->getID() == id) return p;
    return nullptr;
}

template <class Test>
Unitset ArenaGame::select(const std::vector<ArenaUnit*>& candidates, const UnitFilter& pred, Test test) const
{
    Unitset found;
    // Access is tested first, so the caller's filter is never run on a unit the side may not
    // access.
    for (ArenaUnit* u : candidates)
        if (_world.isAccessible(*u, _side) && test(*u) && pred(u)) found.insert(u);
    return found;
}

Unitset ArenaGame::getUnitsOnTile(int tileX, int tileY, const UnitFilter& pred) const
{
    if (!_world.map().isValidTile(tileX, tileY)) return {};
    return select(_world.index().onTile(tileX, tileY), pred, [](const ArenaUnit&) { return true; });
}

Unitset ArenaGame::getUnitsInRectangle(Position topLeft, Position bottomRight, const UnitFilter& pred) const
{
    // Tiles give a rough choice of candidates; the test below compares the boxes in pixels, and
    // touching edges count as inside.
    const TileRect r{topLeft.x / 32, topLeft.y / 32, bottomRight.x / 32, bottomRight.y / 32};
    return select(_world.index().inRect(r), pred, [&](const ArenaUnit& u) {
        return u.boxLeft() <= bottomRight.x && u.boxRight() >= topLeft.x && u.boxTop() <= bottomRight.y &&
               u.boxBottom() >= topLeft.y;
    });
}

Unitset ArenaGame::getUnitsInRadius(Position center, int radius, const UnitFilter& pred) const
{
    // Division rounds toward zero, so -20 / 32 gives tile 0 and not -1. The extra tile on each
    // side makes up for that.
    const TileRect r{(center.x - radius) / 32 - 1, (center.y - radius) / 32 - 1, (center.x + radius) / 32 + 1,
                     (center.y + radius) / 32 + 1};
    return select(_world.index().inRect(r), pred,
                  [&](const ArenaUnit& u) { return gapTo(u, center.x, center.y, center.x, center.y) <= radius; });
}

Unit ArenaGame::getClosestUnit(Position center, const UnitFilter& pred, int radius) const
{
    // A caller may pass a huge radius to mean anywhere. Capping it at 65536 pixels, more than the
    // 8192 of the largest map, keeps the tile arithmetic within int.
    const long long reach = std::min<long long>(radius, 1 << 16);
    const TileRect r{int((center.x - reach) / 32 - 1), int((center.y - reach) / 32 - 1), int((center.x + reach) / 32 + 1),
                     int((center.y + reach) / 32 + 1)};
    Unit best = nullptr;
    int bestDistance = INT_MAX;
    for (ArenaUnit* u : _world.index().inRect(r))
    {
        if (!_world.isAccessible(*u, _side)) continue;
        const int d = gapTo(*u, center.x, center.y, center.x, center.y);
        // The filter runs last, only for units that would beat the best so far. On equal distances
        // the first one found stays.
        if (d <= radius && d < bestDistance && pred(u))
        {
            best = u;
            bestDistance = d;
        }
    }
    return best;
}

bool ArenaGame::isBuildable(int tileX, int tileY, bool includeBuildings) const
{
    if (!_world.map().isBuildable(tileX, tileY)) return false;
    // Without buildings the question is about the terrain alone.
    if (!includeBuildings) return true;
    // A lifted building leaves its tiles free.
    for (const ArenaUnit* u : _world.index().onTile(tileX, tileY))
        if (u->state().alive && u->state().type.isBuilding() && !u->state().lifted) return false;
    return true;
}

bool ArenaGame::canBuildHere(TilePosition position, UnitType type, Unit builder, bool checkExplored) const
{
    return Placement::canBuildHere(_world, _side, position, type, arenaUnit(builder), checkExplored);
}

bool ArenaGame::canMake(UnitType type, Unit builder) const
{
    return ProductionRules::canMake(_world, _side, type, arenaUnit(builder));
}

bool ArenaGame::canResearch(TechType type, Unit unit, bool check) const
{
    return ProductionRules::canResearch(_world, _side, type, arenaUnit(unit), check);
}

bool ArenaGame::canUpgrade(UpgradeType type, Unit unit, bool check) const
{
    return ProductionRules::canUpgrade(_world, _side, type, arenaUnit(unit), check);
}

void ArenaGame::vPrintf(const char* fmt, va_list args) { now().messages.push_back(format(fmt, args)); }
void ArenaGame::sendText(const char* text) { now().sentText.emplace_back(text); }

void ArenaGame::setTextSize(Text::Size::Enum size) { _world.record(_side).textSize = size; }

void ArenaGame::vDrawText(CoordinateType::Enum ctype, int x, int y, const char* fmt, va_list args)
{
    Drawing d = shape(Drawing::Shape::Text, ctype, x, y, 0, 0, 0, false);
    d.text = format(fmt, args);
    // The size is copied into each text as it is drawn, so a later setTextSize affects only the
    // texts after it.
    d.textSize = _world.record(_side).textSize;
    now().drawings.push_back(std::move(d));
}

void ArenaGame::drawBox(CoordinateType::Enum ctype, int left, int top, int right, int bottom, Color color, bool solid)
{
    now().drawings.push_back(shape(Drawing::Shape::Box, ctype, left, top, right, bottom, color, solid));
}

void ArenaGame::drawCircle(CoordinateType::Enum ctype, int x, int y, int radius, Color color, bool solid)
{
    // A circle keeps its radius in x2 and leaves y2 at zero.
    now().drawings.push_back(shape(Drawing::Shape::Circle, ctype, x, y, radius, 0, color, solid));
}

void ArenaGame::drawLine(CoordinateType::Enum ctype, int x1, int y1, int x2, int y2, Color color)
{
    now().drawings.push_back(shape(Drawing::Shape::Line, ctype, x1, y1, x2, y2, color, false));
}

void ArenaGame::drawDot(CoordinateType::Enum ctype, int x, int y, Color color)
{
    now().drawings.push_back(shape(Drawing::Shape::Dot, ctype, x, y, 0, 0, color, false));
}

void ArenaGame::setLocalSpeed(int speed) { _world.record(_side).localSpeed = speed; }
void ArenaGame::setFrameSkip(int frameSkip) { _world.record(_side).frameSkip = frameSkip; }

void ArenaGame::enableFlag(int flag)
{
    // Outside the start of a game the call changes nothing and only leaves a message for the side.
    if (!_starting)
    {
        now().hostMessages.emplace_back("Flags can only be enabled at the start of a game.");
        return;
    }
    // Map information is kept in the world for each side, as access to units depends on it, while
    // user input is only noted in this view.
    if (flag == Flag::CompleteMapInformation) _world.setCompleteMapInformation(_side, true);
    if (flag == Flag::UserInput) _userInput = true;
}

bool ArenaGame::isFlagEnabled(int flag) const
{
    if (flag == Flag::CompleteMapInformation) return _world.completeMapInformation(_side);
    return flag == Flag::UserInput && _userInput;
}

void ArenaGame::leaveGame()
{
    Record& r = _world.record(_side);
    // A negative frame means no request yet, so repeated calls keep the frame of the first. The
    // game is not ended here; only the request is recorded.
    if (r.leaveRequestFrame < 0) r.leaveRequestFrame = _world.frame();
}
}
