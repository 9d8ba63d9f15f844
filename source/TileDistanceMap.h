#pragma once
// Ground distances from one start tile: every build tile's distance in four-connected steps over
// walkable tiles (-1 where the search did not reach), the step back toward the start from each
// reached tile, and the reached tiles in the order the breadth-first search met them (the start
// first, then by non-decreasing distance). MapTools fills and caches these maps.
#include <BWAPI/Position.h>

#include <vector>

class TileDistanceMap
{
public:
    TileDistanceMap(int rows, int cols);

    // -1 for a tile that was not reached and for a tile off the map.
    int getDistance(BWAPI::TilePosition tile) const;
    // The distance at the tile of a pixel position (x / 32, y / 32); -1 off the map.
    int getDistance(BWAPI::Position position) const;
    // 'U', 'D', 'L' or 'R': the step back toward the start; 'X' for the start and unreached tiles.
    char getMoveDirection(BWAPI::TilePosition tile) const;
    const std::vector<BWAPI::TilePosition>& getSortedTiles() const { return _sortedTiles; }
    int getRows() const { return _rows; }
    int getCols() const { return _cols; }
    int getStartRow() const { return _startRow; }
    int getStartCol() const { return _startCol; }
    bool isOnMap(int row, int col) const { return row >= 0 && col >= 0 && row < _rows && col < _cols; }

private:
    friend class MapTools;   // the search fills the map

    int _rows;
    int _cols;
    int _startRow = -1;
    int _startCol = -1;
    std::vector<int> _dist;           // row-major
    std::vector<char> _moveTo;        // row-major
    std::vector<BWAPI::TilePosition> _sortedTiles;
};
