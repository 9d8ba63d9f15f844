/*
 * Sorts the units on the map into square cells, so that a search near a point reads a few cells
 * instead of every unit. update() empties the unit sets and refills them from the current
 * positions, while the frame stamps in the cells outlive that clearing and tell how long a cell
 * has gone unvisited. collectUnitsNear() therefore depends on update() having run this frame, and
 * oldestVisitedCell() on it having run all along.
 */
#include "MapGrid.h"

#include "AssertReporter.h"
#include "Config.h"

#include <BWAPI.h>
#include <BWTA.h>

#include <algorithm>
#include <cstdint>

using namespace BWAPI;

namespace
{
// The cell size used when the setting holds none (0 or less would divide by zero).
constexpr int FallbackCellSize = 320;

int checkedCellSize(int cellSize)
{
    if (cellSize > 0)
    {
        return cellSize;
    }
    AssertReporter::report("cellSize > 0", __FILE__, __LINE__, "map grid cell size %d, using %d", cellSize,
                           FallbackCellSize);
    return FallbackCellSize;
}

// The centre coordinate of cell `index` along a side `length` pixels long.
int cellCenter(int index, int size, int length)
{
    // With 320-pixel cells on a side of 2048, cell 6 starts at 1920 and its plain centre 2080 lies
    // off the map; the branch below takes the middle of the remaining 128 pixels instead, 1984.
    int center = index * size + size / 2;
    if (center > length)
    {
        center = index * size + (length - index * size) / 2;
    }
    // Coordinates end at length - 1, so a centre equal to the length is just off the map and is
    // pulled 50 pixels inward.
    if (center == length)
    {
        center -= 50;
    }
    return center;
}

bool withinRadius(Position p, Position center, int radius)
{
    // Squares are compared in 64 bits because an int overflows once a radius or offset passes
    // 46340. A point exactly on the circle counts as inside.
    const std::int64_t dx = p.x - center.x, dy = p.y - center.y;
    return dx * dx + dy * dy <= std::int64_t(radius) * radius;
}
}

MapGrid& MapGrid::Instance()
{
    // Built on the first call, which must come after the map is loaded and the settings are read;
    // a later change of MapGridSize has no effect.
    static MapGrid instance(Broodwar->mapWidth() * 32, Broodwar->mapHeight() * 32, Config::Tools::MapGridSize);
    return instance;
}

// Members are initialised in the order the class declares them, so _cellSize must stay declared
// before the row and column counts that divide by it, and those before _cells. The division rounds
// up: 2048 pixels in cells of 320 give (2048 + 319) / 320 = 7 columns, the last 128 wide.
MapGrid::MapGrid(int widthPx, int heightPx, int cellSize)
    : _cellSize(checkedCellSize(cellSize)),
      _widthPx(widthPx),
      _heightPx(heightPx),
      _cellRows((heightPx + _cellSize - 1) / _cellSize),
      _cellCols((widthPx + _cellSize - 1) / _cellSize),
      _cells(std::size_t(_cellRows * _cellCols))
{
    computeCellCenters();
}

void MapGrid::computeCellCenters()
{
    for (int r = 0; r < _cellRows; ++r)
    {
        for (int c = 0; c < _cellCols; ++c)
        {
            getCell(r, c)._center = Position(cellCenter(c, _cellSize, _widthPx), cellCenter(r, _cellSize, _heightPx));
        }
    }
}

bool MapGrid::isOnMap(Position position) const
{
    return position.x >= 0 && position.y >= 0 && position.x < _widthPx && position.y < _heightPx;
}

MapGridCell& MapGrid::getCellByPosition(Position position)
{
    return getCell(position.y / _cellSize, position.x / _cellSize);
}

void MapGrid::clearUnits()
{
    for (MapGridCell& cell : _cells)
    {
        cell._ownUnits.clear();
        cell._enemyUnits.clear();
    }
}

void MapGrid::update()
{
    if (Config::Debug::DrawMapGrid)
    {
        draw();
    }
    // Drops just the unit sets; the visit, enemy and scan frames must survive from one update to
    // the next.
    clearUnits();

    const int frame = Broodwar->getFrameCount();
    for (Unit unit : Broodwar->self()->getUnits())
    {
        const Position p = unit->getPosition();
        if (!isOnMap(p))
        {
            continue;   // for example carried in a transport
        }
        MapGridCell& cell = getCellByPosition(p);
        cell._ownUnits.insert(unit);
        cell._lastVisitFrame = frame;
    }
    for (Unit unit : Broodwar->enemy()->getUnits())
    {
        const Position p = unit->getPosition();
        // The position test also protects getCellByPosition(), which indexes the cells without a
        // bounds check.
        if (unit->getHitPoints() <= 0 || !isOnMap(p))
        {
            continue;
        }
        MapGridCell& cell = getCellByPosition(p);
        cell._enemyUnits.insert(unit);
        cell._lastEnemyFrame = frame;
    }
}

void MapGrid::draw()
{
    for (int c = 0; c < _cellCols; ++c)
    {
        Broodwar->drawLineMap(c * _cellSize, 0, c * _cellSize, _heightPx, Colors::Blue);
    }
    for (int r = 0; r < _cellRows; ++r)
    {
        Broodwar->drawLineMap(0, r * _cellSize, _widthPx, r * _cellSize, Colors::Blue);
    }
    for (int r = 0; r < _cellRows; ++r)
    {
        for (int c = 0; c < _cellCols; ++c)
        {
            const MapGridCell& cell = getCell(r, c);
            Broodwar->drawTextMap(cell._center.x, cell._center.y, "Last Seen %d", cell._lastVisitFrame);
            Broodwar->drawTextMap(cell._center.x, cell._center.y + 10, "Row/Col (%d, %d)", r, c);
        }
    }
}

void MapGrid::collectUnitsNear(Unitset& units, Position center, int radius, bool ours, bool theirs)
{
    // Clamping keeps the ranges inside the grid: with cells of 320, x 400 and radius 200 give
    // columns 0 to 1. A centre far off the map leaves the first index above the last, and nothing
    // is added.
    const int x0 = std::max(0, (center.x - radius) / _cellSize);
    const int x1 = std::min(_cellCols - 1, (center.x + radius) / _cellSize);
    const int y0 = std::max(0, (center.y - radius) / _cellSize);
    const int y1 = std::min(_cellRows - 1, (center.y + radius) / _cellSize);

    for (int r = y0; r <= y1; ++r)
    {
        for (int c = x0; c <= x1; ++c)
        {
            const MapGridCell& cell = getCell(r, c);
            if (ours)
            {
                for (Unit unit : cell._ownUnits)
                {
                    if (withinRadius(unit->getPosition(), center, radius))
                    {
                        units.insert(unit);
                    }
                }
            }
            if (theirs)
            {
                for (Unit unit : cell._enemyUnits)
                {
                    if (unit->getType() != UnitTypes::Unknown && unit->isVisible() &&
                        withinRadius(unit->getPosition(), center, radius))
                    {
                        units.insert(unit);
                    }
                }
            }
        }
    }
}

Position MapGrid::oldestVisitedCell()
{
    const TilePosition home = Broodwar->self()->getStartLocation();
    const Position homePx(home);

    // The first connected cell last visited before this frame number becomes the candidate to
    // beat.
    int bestFrame = 1000000;
    double bestDistance = 0;
    const MapGridCell* best = nullptr;
    for (const MapGridCell& cell : _cells)
    {
        if (!BWTA::isConnected(TilePosition(cell._center), home))
        {
            continue;
        }
        const double distance = cell._center.getDistance(homePx);
        // Cells start at frame 0, so early in a game many tie and distance decides: of two at
        // frame 0, one 2500 pixels from home beats one at 900.
        if (cell._lastVisitFrame < bestFrame || (cell._lastVisitFrame == bestFrame && distance > bestDistance))
        {
            bestFrame = cell._lastVisitFrame;
            bestDistance = distance;
            best = &cell;
        }
    }
    if (best)
    {
        return best->_center;
    }
    // Calling front() on an empty grid is undefined, hence the separate answer for a map without
    // cells.
    return _cells.empty() ? Position(0, 0) : _cells.front()._center;
}
