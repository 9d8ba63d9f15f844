#include "TileDistanceMap.h"

TileDistanceMap::TileDistanceMap(int rows, int cols)
    : _rows(rows), _cols(cols), _dist(std::size_t(rows * cols), -1), _moveTo(std::size_t(rows * cols), 'X')
{
}

int TileDistanceMap::getDistance(BWAPI::TilePosition tile) const
{
    if (!isOnMap(tile.y, tile.x))
    {
        return -1;
    }
    return _dist[std::size_t(tile.y * _cols + tile.x)];
}

int TileDistanceMap::getDistance(BWAPI::Position position) const
{
    // A pixel just left of or above the map would truncate onto row or column 0; it is off the map.
    if (position.x < 0 || position.y < 0)
    {
        return -1;
    }
    return getDistance(BWAPI::TilePosition(position.x / 32, position.y / 32));
}

char TileDistanceMap::getMoveDirection(BWAPI::TilePosition tile) const
{
    if (!isOnMap(tile.y, tile.x))
    {
        return 'X';
    }
    return _moveTo[std::size_t(tile.y * _cols + tile.x)];
}
