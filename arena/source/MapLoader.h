#pragma once
// Reads maps: the arena's own text format (docs/maps.md) and the folders of a real map's recorded
// host data (map-info.txt, walkable.txt, buildable.txt, ground-height.txt, start-locations.txt,
// neutrals.txt). A malformed input throws MapError naming the file, the line and the reason;
// nothing half-loaded is ever returned.
#include "Map.h"
#include <stdexcept>
#include <string>

namespace Arena
{
class MapError : public std::runtime_error
{
public:
    // line 0 stands for the file as a whole.
    MapError(const std::string& file, int line, const std::string& reason);
    const std::string& file() const { return _file; }
    int line() const { return _line; }
    const std::string& reason() const { return _reason; }

private:
    std::string _file;
    int _line;
    std::string _reason;
};

namespace MapLoader
{
// A folder is read as recorded host data, anything else as a text map.
Map load(const std::string& path);
Map loadText(const std::string& path);
Map parseText(const std::string& text, const std::string& path);
Map loadRecorded(const std::string& folder);
}
}
