#pragma once
// The terrain of one map: a grid of build tiles (32 pixels) with buildability and ground height,
// walkability per walk tile (8 pixels, four by four per build tile), the neutral units placed on it
// (mineral fields and geysers with their amounts, critters) and the start locations, each the
// top-left build tile of a player's resource depot. A Map never changes once loaded.
#include <BWAPI/Position.h>
#include <BWAPI/UnitType.h>
#include <string>
#include <vector>

namespace Arena
{
// A neutral unit the map places at game start.
struct MapUnit
{
    BWAPI::UnitType type;
    BWAPI::TilePosition tile;   // top-left build tile
    int resources = 0;
};

class Map
{
public:
    // An open map: every tile walkable and buildable, at ground height 0.
    Map(int width, int height);

    int width() const { return _width; }    // build tiles
    int height() const { return _height; }
    bool isValidTile(int x, int y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }
    bool isValidWalk(int x, int y) const { return x >= 0 && y >= 0 && x < 4 * _width && y < 4 * _height; }

    // False off the map.
    bool isWalkable(int walkX, int walkY) const;
    bool isBuildable(int tileX, int tileY) const;
    // 0 low ... 5; an odd value is a doodad on the even level below it.
    int groundHeight(int tileX, int tileY) const;
    // The level that decides sight: ground on a higher level is hidden from a unit on the ground.
    int sightLevel(int tileX, int tileY) const { return groundHeight(tileX, tileY) / 2; }

    const std::vector<MapUnit>& neutrals() const { return _neutrals; }
    const std::vector<BWAPI::TilePosition>& startLocations() const { return _starts; }

    const std::string& fileName() const { return _fileName; }   // "(2)Destination.scx"
    const std::string& pathName() const { return _pathName; }   // where it was read from
    const std::string& title() const { return _title; }
    const std::string& hash() const { return _hash; }

    // Building a map (the loader and scenarios).
    void setWalkable(int walkX, int walkY, bool walkable);
    void setTileWalkable(int tileX, int tileY, bool walkable);   // all 16 walk tiles
    void setBuildable(int tileX, int tileY, bool buildable);
    void setGroundHeight(int tileX, int tileY, int height);
    void addNeutral(MapUnit unit) { _neutrals.push_back(unit); }
    void addStartLocation(BWAPI::TilePosition tile) { _starts.push_back(tile); }
    void setNames(std::string fileName, std::string pathName, std::string title, std::string hash);

private:
    int _width;
    int _height;
    std::vector<unsigned char> _walkable;    // 4w x 4h
    std::vector<unsigned char> _buildable;   // w x h
    std::vector<unsigned char> _heights;     // w x h
    std::vector<MapUnit> _neutrals;
    std::vector<BWAPI::TilePosition> _starts;
    std::string _fileName, _pathName, _title, _hash;
};
}
