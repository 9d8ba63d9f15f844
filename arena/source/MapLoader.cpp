/*
 * Reads a map from disk into a Map, either from one text file or from a folder of recorded number
 * grids; load chooses by whether the path is a directory. A text file is split into lines and
 * handed to TextParser, where the entries and the grid rows below them are taken through one
 * shared position, _next. A recorded folder is read file by file, each grid checked as a whole
 * before its values are used. Both ways stop at the first fault with a MapError naming the file
 * and, where there is one, the line.
 */
#include "MapLoader.h"
#include <filesystem>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

namespace Arena
{
namespace
{
// Checked in both formats before a Map is made, which keeps its arrays and int indices small: 16 *
// 256 * 256 is 1048576 walk tiles at most.
constexpr int MaxMapSize = 256;
constexpr int MaxStartLocations = 8;
constexpr long long MaxAmount = 1000000;
// Far above any real map (a 256 x 256 recorded walk grid is about 2 MB), far below exhausting memory.
constexpr std::size_t MaxFileBytes = 64u << 20;

// Bytes that come from a file are shown escaped, so junk cannot garble or steer a terminal.
std::string printable(const std::string& text)
{
    std::string out;
    for (unsigned char c : text)
    {
        // Only 0x20 to 0x7E pass; a newline comes out as \x0A. The unsigned char in the loop keeps
        // a byte such as 0xE9 positive, so it prints as two digits and fits the buffer.
        if (c >= 0x20 && c < 0x7F) out += char(c);
        else
        {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        }
    }
    return out;
}

std::string describe(const std::string& file, int line, const std::string& reason)
{
    return line > 0 ? file + ":" + std::to_string(line) + ": " + reason : file + ": " + reason;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw MapError(path, 0, "cannot be read");
    std::string text;
    char chunk[1 << 16];
    // The last read usually comes up short and fails the stream, yet has bytes to keep; gcount
    // catches them. A file of 100000 bytes gives 65536, then 34464, then 0, which ends the loop.
    // The limit is tested per chunk, so a huge file is dropped early.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
    {
        text.append(chunk, std::size_t(in.gcount()));
        if (text.size() > MaxFileBytes) throw MapError(path, 0, "is larger than 64 MiB");
    }
    if (in.bad()) throw MapError(path, 0, "cannot be read");
    return text;
}

// Whether a start's depot footprint (4 x 3 tiles) overlaps one already on the map.
std::optional<BWAPI::TilePosition> overlappingStart(const Map& map, BWAPI::TilePosition tile)
{
    // Two footprints overlap when they are closer than 4 tiles across and 3 down: at the same y,
    // starts at x 10 and 13 collide, 10 and 14 just touch.
    for (const BWAPI::TilePosition& other : map.startLocations())
        if (std::abs(other.x - tile.x) < 4 && std::abs(other.y - tile.y) < 3) return other;
    return std::nullopt;
}

// Whether a footprint of w x h tiles at (x, y) lies on a map of the given size; safe for any value.
bool onMap(long long x, long long y, long long w, long long h, int width, int height)
{
    // The size is subtracted on the right instead of added to x, as x + w could overflow for a
    // huge number from the file. With width 64 and w 4, x may be 0 to 60.
    return x >= 0 && y >= 0 && x <= width - w && y <= height - h;
}

// Blank lines stay in the list, so that index plus 1 is the line number in messages. The carriage
// return of a Windows line end is cut off, or each grid row would be one character too long.
std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
    {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// FNV-1a over the file's bytes, as 16 hex digits: a stable name for the map's caches.
std::string hashOf(const std::string& text)
{
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text)
    {
        h ^= c;
        h *= 1099511628211ull;
    }
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", (unsigned long long)h);
    return out;
}

// Whole-number fields of one line; fails on anything that is not an integer.
bool readInts(const std::string& text, std::vector<long long>& out)
{
    out.clear();
    std::istringstream in(text);
    std::string word;
    while (in >> word)
    {
        std::size_t used = 0;
        try
        {
            out.push_back(std::stoll(word, &used));
        }
        catch (const std::exception&)
        {
            return false;
        }
        // stoll stops at the first character it cannot use, so '12x' would pass as 12; comparing
        // the length rejects it. Numbers too big for long long throw and fail above. An empty line
        // succeeds with no values, which callers catch by the count.
        if (used != word.size()) return false;
    }
    return true;
}

// The text format, line by line. Every check names the line it found at fault.
class TextParser
{
public:
    TextParser(const std::string& text, const std::string& path) : _lines(splitLines(text)), _path(path), _text(text) {}

    // Takes one entry per round. handle may move _next past the grid rows that belong to the
    // entry, so the loop resumes after them. The map is moved out at the end, so a parser can be
    // used once.
    Map parse()
    {
        while (_next < _lines.size())
        {
            const int lineNo = int(_next) + 1;
            const std::string line = _lines[_next++];
            std::istringstream in(line);
            std::string keyword;
            // Blank lines and # comments are skipped only between entries; inside a grid, gridRows
            // takes each line as a row, where # is terrain.
            if (!(in >> keyword) || keyword[0] == '#') continue;
            std::string rest;
            std::getline(in, rest);
            if (!_map && keyword != "map") fail(lineNo, "the first entry must be 'map WIDTH HEIGHT'");
            handle(keyword, rest, lineNo);
        }
        if (!_map) fail(0, "no 'map WIDTH HEIGHT' line");
        if (!_sawTerrain) fail(0, "no 'terrain' section");
        const std::string name = std::filesystem::path(_path).filename().string();
        const std::string title = _title.empty() ? std::filesystem::path(_path).stem().string() : _title;
        _map->setNames(name, _path, title, hashOf(_text));
        return std::move(*_map);
    }

private:
    [[noreturn]] void fail(int line, const std::string& reason) const { throw MapError(_path, line, reason); }

    std::vector<long long> numbers(const std::string& rest, std::size_t count, int lineNo, const char* form) const
    {
        std::vector<long long> values;
        if (!readInts(rest, values) || values.size() != count)
            fail(lineNo, std::string("expected '") + form + "'");
        return values;
    }

    void checkTile(long long x, long long y, int w, int h, int lineNo, const char* what) const
    {
        if (!onMap(x, y, w, h, _map->width(), _map->height()))
            fail(lineNo, std::string(what) + " at " + std::to_string(x) + " " + std::to_string(y) + " lies off the map");
    }

    void handle(const std::string& keyword, const std::string& rest, int lineNo)
    {
        if (keyword == "map")
        {
            if (_map) fail(lineNo, "a second 'map' line");
            const auto v = numbers(rest, 2, lineNo, "map WIDTH HEIGHT");
            if (v[0] < 1 || v[1] < 1 || v[0] > MaxMapSize || v[1] > MaxMapSize)
                fail(lineNo, "the map size must be 1 to 256 tiles each way");
            _map.emplace(int(v[0]), int(v[1]));
        }
        else if (keyword == "title")
        {
            // rest still starts with the blank after the keyword, which is dropped here. A title
            // of blanks only becomes empty, and parse then falls back on the file name.
            const auto start = rest.find_first_not_of(" \t");
            _title = start == std::string::npos ? "" : rest.substr(start);
        }
        else if (keyword == "terrain") readTerrain(lineNo);
        else if (keyword == "height") readHeights(lineNo);
        else if (keyword == "walk") readWalkDetail(rest, lineNo);
        else if (keyword == "mineral" || keyword == "geyser")
        {
            const bool mineral = keyword == "mineral";
            const auto v = numbers(rest, 3, lineNo, mineral ? "mineral X Y AMOUNT" : "geyser X Y AMOUNT");
            const BWAPI::UnitType type = mineral ? BWAPI::UnitTypes::Resource_Mineral_Field
                                                 : BWAPI::UnitTypes::Resource_Vespene_Geyser;
            checkTile(v[0], v[1], mineral ? 2 : 4, mineral ? 1 : 2, lineNo, keyword.c_str());
            if (v[2] < 0 || v[2] > MaxAmount) fail(lineNo, "the amount must be 0 to 1000000");
            _map->addNeutral({type, {int(v[0]), int(v[1])}, int(v[2])});
        }
        else if (keyword == "neutral")
        {
            std::istringstream in(rest);
            std::string name, extra;
            long long x = 0, y = 0;
            // Reading one more word has to fail: it catches a fourth field, which the first three
            // reads would leave unnoticed.
            if (!(in >> name >> x >> y) || (in >> extra)) fail(lineNo, "expected 'neutral TYPE_NAME X Y'");
            const BWAPI::UnitType type = BWAPI::UnitTypes::fromName(name);
            if (type == BWAPI::UnitTypes::Unknown || !type.isNeutral())
                fail(lineNo, "'" + name + "' is not a neutral unit type");
            checkTile(x, y, type.tileWidth(), type.tileHeight(), lineNo, "neutral");
            _map->addNeutral({type, {int(x), int(y)}, 0});
        }
        else if (keyword == "start")
        {
            const auto v = numbers(rest, 2, lineNo, "start X Y");
            checkTile(v[0], v[1], 4, 3, lineNo, "start location");
            if (int(_map->startLocations().size()) == MaxStartLocations) fail(lineNo, "more than 8 start locations");
            const BWAPI::TilePosition tile{int(v[0]), int(v[1])};
            if (const auto other = overlappingStart(*_map, tile))
                fail(lineNo, "start location at " + std::to_string(tile.x) + " " + std::to_string(tile.y) +
                                 " overlaps the one at " + std::to_string(other->x) + " " + std::to_string(other->y));
            _map->addStartLocation(tile);
        }
        else fail(lineNo, "unknown entry '" + keyword + "'");
    }

    // The next `count` lines, each exactly `width` characters long.
    std::vector<std::string> gridRows(int count, std::size_t width, int headerLine, const char* section)
    {
        std::vector<std::string> rows;
        for (int r = 0; r < count; ++r)
        {
            // With the rows run out there is no faulty line to name, so the section's header line
            // is given instead.
            if (_next >= _lines.size())
                fail(headerLine, std::string("the ") + section + " section needs " + std::to_string(count) + " rows, found " +
                                     std::to_string(r));
            const int lineNo = int(_next) + 1;
            const std::string& row = _lines[_next++];
            if (row.size() != width)
                fail(lineNo, std::string(section) + " row of " + std::to_string(row.size()) + " characters, expected " +
                                 std::to_string(width));
            rows.push_back(row);
        }
        return rows;
    }

    void readTerrain(int lineNo)
    {
        if (_sawTerrain) fail(lineNo, "a second 'terrain' section");
        _sawTerrain = true;
        const auto rows = gridRows(_map->height(), std::size_t(_map->width()), lineNo, "terrain");
        for (int y = 0; y < _map->height(); ++y)
            for (int x = 0; x < _map->width(); ++x)
            {
                const char c = rows[std::size_t(y)][std::size_t(x)];
                if (c != '.' && c != ',' && c != '#')
                    fail(lineNo + 1 + y, std::string("unknown terrain character '") + c + "' (use . , #)");
                // '.' is walkable and buildable, ',' only walkable, '#' neither. All 16 walk tiles
                // of each tile are written, so a walk entry has to come after the terrain section
                // or its detail is lost.
                _map->setTileWalkable(x, y, c != '#');
                _map->setBuildable(x, y, c == '.');
            }
    }

    // This section may be left out; the tiles then keep the Map's initial height 0.
    void readHeights(int lineNo)
    {
        if (_sawHeight) fail(lineNo, "a second 'height' section");
        _sawHeight = true;
        const auto rows = gridRows(_map->height(), std::size_t(_map->width()), lineNo, "height");
        for (int y = 0; y < _map->height(); ++y)
            for (int x = 0; x < _map->width(); ++x)
            {
                const char c = rows[std::size_t(y)][std::size_t(x)];
                if (c < '0' || c > '5') fail(lineNo + 1 + y, std::string("ground height '") + c + "' is not 0 to 5");
                _map->setGroundHeight(x, y, c - '0');
            }
    }

    void readWalkDetail(const std::string& rest, int lineNo)
    {
        const auto v = numbers(rest, 2, lineNo, "walk X Y");
        checkTile(v[0], v[1], 1, 1, lineNo, "walk detail");
        const auto rows = gridRows(4, 4, lineNo, "walk");
        for (int dy = 0; dy < 4; ++dy)
            for (int dx = 0; dx < 4; ++dx)
            {
                const char c = rows[std::size_t(dy)][std::size_t(dx)];
                if (c != '.' && c != '#') fail(lineNo + 1 + dy, std::string("unknown walk character '") + c + "' (use . #)");
                // Replaces the 16 walk tiles of one build tile and leaves buildability alone. For
                // 'walk 3 2' the walk tiles are 12 to 15 across and 8 to 11 down.
                _map->setWalkable(int(v[0]) * 4 + dx, int(v[1]) * 4 + dy, c == '.');
            }
    }

    std::vector<std::string> _lines;
    std::size_t _next = 0;
    std::string _path;
    // A reference, not a copy: the text has to outlive the parser, as parse hashes it at the end.
    // parseText ensures this by running the parser within one expression.
    const std::string& _text;
    std::optional<Map> _map;
    std::string _title;
    bool _sawTerrain = false;
    bool _sawHeight = false;
};

// One file of a recorded map: rows of whole numbers.
struct NumberFile
{
    std::string path;
    std::vector<std::vector<long long>> rows;   // non-empty lines only
    std::vector<int> lineOf;                    // the line number of each row
};

NumberFile readNumbers(const std::filesystem::path& folder, const char* name)
{
    NumberFile file{(folder / name).string(), {}, {}};
    const auto lines = splitLines(readFile(file.path));
    std::vector<long long> values;
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        if (lines[i].find_first_not_of(" \t") == std::string::npos) continue;
        if (!readInts(lines[i], values)) throw MapError(file.path, int(i) + 1, "expected whole numbers");
        file.rows.push_back(values);
        file.lineOf.push_back(int(i) + 1);
    }
    return file;
}

// Checks that the file is a grid of `rows` lines of `columns` values within [lo, hi].
void checkGrid(const NumberFile& f, std::size_t rows, std::size_t columns, long long lo, long long hi)
{
    // Rows and columns are counted before the loader indexes them, so the loops in loadRecorded
    // can read the grid without bounds checks and narrow the values to int.
    if (f.rows.size() != rows)
        throw MapError(f.path, 0, std::to_string(f.rows.size()) + " rows, expected " + std::to_string(rows));
    for (std::size_t r = 0; r < rows; ++r)
    {
        if (f.rows[r].size() != columns)
            throw MapError(f.path, f.lineOf[r],
                           std::to_string(f.rows[r].size()) + " values, expected " + std::to_string(columns));
        for (long long v : f.rows[r])
            if (v < lo || v > hi)
                throw MapError(f.path, f.lineOf[r],
                               "value " + std::to_string(v) + " outside " + std::to_string(lo) + ".." + std::to_string(hi));
    }
}
}

// File name and reason are escaped for the message, since the reason may quote the file's own
// text; _file keeps the name as it was given.
MapError::MapError(const std::string& file, int line, const std::string& reason)
    : std::runtime_error(describe(printable(file), line, printable(reason))), _file(file), _line(line),
      _reason(printable(reason))
{
}

namespace MapLoader
{
Map load(const std::string& path)
{
    // A path that does not exist is not a directory, so it goes to loadText, which reports that it
    // cannot be read.
    if (std::filesystem::is_directory(path)) return loadRecorded(path);
    return loadText(path);
}

Map loadText(const std::string& path) { return parseText(readFile(path), path); }

// Reads nothing from disk: path only supplies the map's names and the file name in errors.
Map parseText(const std::string& text, const std::string& path) { return TextParser(text, path).parse(); }

Map loadRecorded(const std::string& folderName)
{
    const std::filesystem::path folder(folderName);
    const std::string infoPath = (folder / "map-info.txt").string();
    const auto info = splitLines(readFile(infoPath));
    // The four lines are the hash, the file name, the title and the size, in this order; the hash
    // is taken as recorded, not computed as for a text map.
    if (info.size() < 4) throw MapError(infoPath, 0, "expected hash, file name, title and size lines");
    std::vector<long long> size;
    if (!readInts(info[3], size) || size.size() != 2 || size[0] < 1 || size[1] < 1 || size[0] > MaxMapSize ||
        size[1] > MaxMapSize)
        throw MapError(infoPath, 4, "expected 'WIDTH HEIGHT' of 1 to 256 tiles");
    const int w = int(size[0]), h = int(size[1]);

    const NumberFile walkable = readNumbers(folder, "walkable.txt");
    // The walk grid is four times finer each way: a map 64 wide and 48 high needs 192 rows of 256
    // values.
    checkGrid(walkable, std::size_t(4 * h), std::size_t(4 * w), 0, 1);
    const NumberFile buildable = readNumbers(folder, "buildable.txt");
    checkGrid(buildable, std::size_t(h), std::size_t(w), 0, 1);
    const NumberFile heights = readNumbers(folder, "ground-height.txt");
    checkGrid(heights, std::size_t(h), std::size_t(w), 0, 5);

    Map map(w, h);
    for (int y = 0; y < 4 * h; ++y)
        for (int x = 0; x < 4 * w; ++x) map.setWalkable(x, y, walkable.rows[std::size_t(y)][std::size_t(x)] != 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            map.setBuildable(x, y, buildable.rows[std::size_t(y)][std::size_t(x)] != 0);
            map.setGroundHeight(x, y, int(heights.rows[std::size_t(y)][std::size_t(x)]));
        }

    const NumberFile starts = readNumbers(folder, "start-locations.txt");
    if (starts.rows.size() > std::size_t(MaxStartLocations)) throw MapError(starts.path, 0, "more than 8 start locations");
    for (std::size_t i = 0; i < starts.rows.size(); ++i)
    {
        const auto& r = starts.rows[i];
        if (r.size() != 2 || !onMap(r[0], r[1], 4, 3, w, h))
            throw MapError(starts.path, starts.lineOf[i], "expected 'X Y' of a depot's top-left tile, the depot on the map");
        const BWAPI::TilePosition tile{int(r[0]), int(r[1])};
        if (const auto other = overlappingStart(map, tile))
            throw MapError(starts.path, starts.lineOf[i],
                           "overlaps the start location at " + std::to_string(other->x) + " " + std::to_string(other->y));
        map.addStartLocation(tile);
    }

    const NumberFile neutrals = readNumbers(folder, "neutrals.txt");
    for (std::size_t i = 0; i < neutrals.rows.size(); ++i)
    {
        const auto& r = neutrals.rows[i];
        if (r.size() != 6) throw MapError(neutrals.path, neutrals.lineOf[i], "expected 'TYPE RESOURCES X Y WIDTH HEIGHT'");
        // The range is tested on the long long, before the cast to int could turn a huge number
        // into a valid type. IDs from None upward are no real units and are refused too.
        if (r[0] < 0 || r[0] >= BWAPI::UnitTypes::None.getID() || !BWAPI::UnitType{int(r[0])}.isNeutral())
            throw MapError(neutrals.path, neutrals.lineOf[i], "type " + std::to_string(r[0]) + " is not a neutral unit type");
        const BWAPI::UnitType type{int(r[0])};
        if (!onMap(r[2], r[3], type.tileWidth(), type.tileHeight(), w, h))
            throw MapError(neutrals.path, neutrals.lineOf[i], "the unit lies off the map");
        if (r[1] < 0 || r[1] > MaxAmount)
            throw MapError(neutrals.path, neutrals.lineOf[i], "the resources must be 0 to 1000000");
        map.addNeutral({type, {int(r[2]), int(r[3])}, int(r[1])});
    }
    map.setNames(info[1], folder.string(), info[2], info[0]);
    return map;
}
}
}
