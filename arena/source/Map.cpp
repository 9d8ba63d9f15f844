/*
 * Holds the terrain in flat arrays, row after row, with the walk grid four times as wide and as
 * tall as the tile grid. The readers give false or 0 off the map and the setters ignore such
 * positions, so callers need no bounds check of their own.
 */
#include "Map.h"

namespace Arena
{
Map::Map(int width, int height)
    : _width(width), _height(height), _walkable(std::size_t(16 * width * height), 1),
      _buildable(std::size_t(width * height), 1), _heights(std::size_t(width * height), 0)
{
}

bool Map::isWalkable(int walkX, int walkY) const
{
    // A row holds 4 * width walk tiles, so on a map 64 tiles wide walk tile (5, 2) is at 2 * 256 +
    // 5 = 517.
    return isValidWalk(walkX, walkY) && _walkable[std::size_t(walkY * 4 * _width + walkX)] != 0;
}

bool Map::isBuildable(int tileX, int tileY) const
{
    return isValidTile(tileX, tileY) && _buildable[std::size_t(tileY * _width + tileX)] != 0;
}

int Map::groundHeight(int tileX, int tileY) const
{
    return isValidTile(tileX, tileY) ? _heights[std::size_t(tileY * _width + tileX)] : 0;
}

void Map::setWalkable(int walkX, int walkY, bool walkable)
{
    if (isValidWalk(walkX, walkY)) _walkable[std::size_t(walkY * 4 * _width + walkX)] = walkable;
}

void Map::setTileWalkable(int tileX, int tileY, bool walkable)
{
    for (int dy = 0; dy < 4; ++dy)
        for (int dx = 0; dx < 4; ++dx) setWalkable(tileX * 4 + dx, tileY * 4 + dy, walkable);
}

void Map::setBuildable(int tileX, int tileY, bool buildable)
{
    if (isValidTile(tileX, tileY)) _buildable[std::size_t(tileY * _width + tileX)] = buildable;
}

void Map::setGroundHeight(int tileX, int tileY, int height)
{
    if (isValidTile(tileX, tileY)) _heights[std::size_t(tileY * _width + tileX)] = (unsigned char)height;
}

void Map::setNames(std::string fileName, std::string pathName, std::string title, std::string hash)
{
    _fileName = std::move(fileName);
    _pathName = std::move(pathName);
    _title = std::move(title);
    _hash = std::move(hash);
}
}
