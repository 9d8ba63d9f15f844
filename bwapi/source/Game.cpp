/*
 * Holds the global game pointer and the parts of Game that build on its virtual calls: the power
 * test reduces a footprint to one pixel, and the text functions turn their variable arguments into
 * a va_list for vPrintf or vDrawText.
 */
#include <BWAPI/Game.h>
#include <cstdarg>

namespace BWAPI
{
Game* BroodwarPtr = nullptr;
GameWrapper Broodwar;

namespace
{
constexpr int LargestMapInPixels = 256 * TILE_SIZE;
}

// Without a game, a side of 256 tiles is assumed instead of dereferencing null.
int mapWidthInPixels() { return BroodwarPtr ? BroodwarPtr->mapWidth() * TILE_SIZE : LargestMapInPixels; }
int mapHeightInPixels() { return BroodwarPtr ? BroodwarPtr->mapHeight() * TILE_SIZE : LargestMapInPixels; }

bool Game::hasPower(TilePosition t, UnitType unitType) const
{
    // A building is powered when the centre of its footprint is inside a pylon's field.
    const int w = unitType == UnitTypes::None ? 1 : unitType.tileWidth();
    const int h = unitType == UnitTypes::None ? 1 : unitType.tileHeight();
    // Multiplying before halving keeps the half tile: a 3 by 2 building at tile (10, 10) is tested
    // at 11.5 tiles across and 11 down.
    return hasPowerPrecise(t.x * TILE_SIZE + w * TILE_SIZE / 2, t.y * TILE_SIZE + h * TILE_SIZE / 2, unitType);
}

void Game::printf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    vPrintf(format, args);
    va_end(args);
}

void Game::drawText(CoordinateType::Enum ctype, int x, int y, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    vDrawText(ctype, x, y, format, args);
    va_end(args);
}

void Game::drawTextScreen(int x, int y, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    vDrawText(CoordinateType::Screen, x, y, format, args);
    va_end(args);
}

void Game::drawTextMap(int x, int y, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    vDrawText(CoordinateType::Map, x, y, format, args);
    va_end(args);
}

void Game::drawTextMap(Position p, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    vDrawText(CoordinateType::Map, p.x, p.y, format, args);
    va_end(args);
}
}
