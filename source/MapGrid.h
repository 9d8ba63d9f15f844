#pragma once
// The map cut into square cells of Config::Tools::MapGridSize pixels (the last row and column may
// be cut short by the map's edge). Every frame update() records which of our units and which
// living enemy units stand in each cell, and when each cell last held one. It answers which units
// are near a point, looking only at the cells around it, and which reachable cell has gone
// unvisited longest.
#include "MapGridCell.h"

#include <BWAPI/Position.h>
#include <BWAPI/Unitset.h>

#include <vector>

class MapGrid
{
public:
    static MapGrid& Instance();

    MapGrid(int widthPx, int heightPx, int cellSize);

    void update();

    // Adds to `units` (which it does not empty first) the units within `radius` pixels of
    // `center`: ours when `ours`, and visible enemy units of a known type when `theirs`.
    void collectUnitsNear(BWAPI::Unitset& units, BWAPI::Position center, int radius, bool ours, bool theirs);

    // The centre of the cell, connected by ground to our start location, that was visited least
    // recently; of equal ones the farthest from our start. Row 0, column 0 when none is connected.
    BWAPI::Position oldestVisitedCell();

    int getCellSize() const { return _cellSize; }
    int getRows() const { return _cellRows; }
    int getCols() const { return _cellCols; }
    MapGridCell& getCell(int row, int col) { return _cells[std::size_t(row * _cellCols + col)]; }
    // The cell of a pixel position on the map.
    MapGridCell& getCellByPosition(BWAPI::Position position);

private:
    void computeCellCenters();
    void clearUnits();
    bool isOnMap(BWAPI::Position position) const;
    void draw();

    int _cellSize;
    int _widthPx;
    int _heightPx;
    int _cellRows;
    int _cellCols;
    std::vector<MapGridCell> _cells;
};
