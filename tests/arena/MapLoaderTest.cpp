/*
 * Checks that MapLoader builds the right Map from a good source and refuses a bad one with a
 * MapError giving file, line and reason. A source is either a text map, loaded from a file or
 * passed as a string to parseText, or a recorded folder of number files. Good maps are compared
 * with figures written here or read back by readGrid; bad ones come from tables that state the
 * expected line and a part of the reason. The mutation test then feeds altered text to the parser
 * and accepts a load or a MapError. Paths are relative, so the working directory must be the one
 * that holds tests/.
 */
#include <MapLoader.h>
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <unistd.h>

namespace
{
using namespace Arena;
using BWAPI::TilePosition;
namespace UnitTypes = BWAPI::UnitTypes;

const char* testMap = "tests/arena/maps/test.map";

TEST(MapLoader, test_map_has_its_plateau_ramp_resources_and_starts)
{
    const Map map = MapLoader::load(testMap);
    EXPECT_EQ(map.width(), 32);
    EXPECT_EQ(map.height(), 24);
    EXPECT_EQ(map.title(), "Test Plateau");
    EXPECT_EQ(map.fileName(), "test.map");
    EXPECT_TRUE(map.isBuildable(0, 0));
    EXPECT_FALSE(map.isBuildable(14, 0));             // cliff
    EXPECT_FALSE(map.isWalkable(14 * 4, 0));
    EXPECT_FALSE(map.isBuildable(14, 6));             // ramp: walkable, not buildable
    EXPECT_TRUE(map.isWalkable(14 * 4 + 2, 6 * 4 + 1));
    // Walk tiles are four to a build tile along each axis, so tile 14, 5 covers walk x 56 to 59
    // and y 20 to 23. Walk tile 56, 21 is blocked while 59, 22 is open, so a loader that gave the
    // whole tile one walkability would fail one of these two checks.
    EXPECT_FALSE(map.isWalkable(14 * 4, 5 * 4 + 1));  // walk detail: the ramp's upper half is cliff
    EXPECT_TRUE(map.isWalkable(14 * 4 + 3, 5 * 4 + 2));
    EXPECT_EQ(map.groundHeight(0, 0), 2);
    EXPECT_EQ(map.groundHeight(14, 6), 1);
    EXPECT_EQ(map.groundHeight(20, 20), 0);
    EXPECT_FALSE(map.isBuildable(32, 0));
    EXPECT_FALSE(map.isWalkable(-1, 0));
    EXPECT_EQ(map.startLocations(), (std::vector<TilePosition>{{5, 2}, {22, 17}}));
    int minerals = 0, geysers = 0, critters = 0;
    for (const MapUnit& u : map.neutrals())
    {
        if (u.type == UnitTypes::Resource_Mineral_Field) minerals += u.resources;
        if (u.type == UnitTypes::Resource_Vespene_Geyser) geysers += u.resources;
        if (u.type.isCritter()) ++critters;
    }
    EXPECT_EQ(minerals, 10 * 1500);
    EXPECT_EQ(geysers, 2 * 5000);
    EXPECT_EQ(critters, 1);
    EXPECT_EQ(map.hash().size(), 16u);
}

struct BadMap
{
    const char* name;
    std::string text;
    // Counted from 1; 0 stands for an error of the whole text, such as a missing terrain section,
    // with no single line to blame.
    int line;
    const char* reason;   // a part of the reason
};

const std::string header = "map 4 2\nterrain\n....\n....\n";
const std::string wide = "map 8 6\nterrain\n........\n........\n........\n........\n........\n........\n";

TEST(MapLoader, malformed_text_maps_name_the_line_and_the_reason)
{
    const BadMap cases[] = {
        {"empty file", "", 0, "no 'map WIDTH HEIGHT' line"},
        {"terrain before size", "terrain\n", 1, "first entry must be 'map WIDTH HEIGHT'"},
        {"size not numbers", "map four 2\n", 1, "expected 'map WIDTH HEIGHT'"},
        {"size too big", "map 300 2\n", 1, "1 to 256"},
        {"no terrain", "map 8 8\nstart 0 0\n", 0, "no 'terrain' section"},
        {"short row", "map 4 2\nterrain\n....\n...\n", 4, "row of 3 characters, expected 4"},
        {"missing rows", "map 4 2\nterrain\n....\n", 2, "needs 2 rows, found 1"},
        {"bad terrain character", "map 4 2\nterrain\n..x.\n....\n", 3, "unknown terrain character 'x'"},
        {"bad height", header + "height\n0000\n0090\n", 7, "ground height '9'"},
        {"mineral off the map", header + "mineral 3 0 1500\n", 5, "mineral at 3 0 lies off the map"},
        {"geyser without amount", header + "geyser 0 0\n", 5, "expected 'geyser X Y AMOUNT'"},
        {"negative amount", header + "mineral 0 0 -5\n", 5, "amount must be 0 to 1000000"},
        {"start off the map", header + "start 1 0\n", 5, "start location at 1 0 lies off the map"},
        {"unknown entry", header + "# fine\nbase 0 0\n", 6, "unknown entry 'base'"},
        {"unknown neutral", header + "neutral Terran_Marine 0 0\n", 5, "not a neutral unit type"},
        {"walk detail too short", header + "walk 0 0\n....\n..\n", 7, "walk row of 2 characters"},
        {"second map line", header + "map 4 2\n", 5, "a second 'map' line"},
        {"start past the largest number", header + "start 9223372036854775806 0\n", 5, "lies off the map"},
        {"mineral past the largest number", header + "mineral 9223372036854775807 0 10\n", 5, "lies off the map"},
        {"large neutral hanging over the edge", header + "neutral Special_Ion_Cannon 2 0\n", 5, "lies off the map"},
        {"starts on top of each other", wide + "start 0 0\nstart 3 2\n", 10, "overlaps the one at 0 0"},
        {"junk bytes are shown escaped", header + "\x01\x1b[2J\xff\n", 5, "unknown entry '\\x01\\x1B[2J\\xFF'"},
    };
    for (const BadMap& c : cases)
    {
        SCOPED_TRACE(c.name);
        try
        {
            MapLoader::parseText(c.text, "bad.map");
            ADD_FAILURE() << "loaded";
        }
        catch (const MapError& e)
        {
            EXPECT_EQ(e.line(), c.line);
            EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.reason();
            // With position 0, rfind can match at the very start alone, so the message has to
            // begin with the file name.
            EXPECT_EQ(std::string(e.what()).rfind("bad.map", 0), 0u);
        }
    }
}

TEST(MapLoader, a_missing_file_is_an_error)
{
    EXPECT_THROW(MapLoader::load("tests/arena/maps/no-such.map"), MapError);
}

// The recorded folders, read straight from their files, for comparison with what the loader made.
std::vector<std::vector<int>> readGrid(const std::filesystem::path& file)
{
    std::vector<std::vector<int>> rows;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
    {
        std::istringstream values(line);
        std::vector<int> row;
        for (int v; values >> v;) row.push_back(v);
        // Blank lines are left out, so a row's index need not match its line number.
        if (!row.empty()) rows.push_back(row);
    }
    return rows;
}

struct RealMap
{
    const char* folder;
    int width, height;
    std::size_t starts;
    int mineralFields, geysers;
};

class RealMaps : public testing::TestWithParam<RealMap>
{
};

TEST_P(RealMaps, load_with_the_recorded_terrain_resources_and_starts)
{
    const RealMap& expected = GetParam();
    const std::filesystem::path folder = std::filesystem::path("../shared/reference/real-maps") / expected.folder;
    if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << folder << " is absent";
    const Map map = MapLoader::load(folder.string());
    // ASSERT, not EXPECT: the loops below run to the map's size and index the recorded grids with
    // it, so a wrong size must end the test here.
    ASSERT_EQ(map.width(), expected.width);
    ASSERT_EQ(map.height(), expected.height);
    const auto walkable = readGrid(folder / "walkable.txt");
    const auto buildable = readGrid(folder / "buildable.txt");
    const auto heights = readGrid(folder / "ground-height.txt");
    // Mismatches are counted and checked once at the end: a 128 by 128 map has 512 x 512 = 262144
    // walk tiles, and a check inside the loop could print as many failures.
    int walkMismatches = 0, tileMismatches = 0;
    for (int y = 0; y < 4 * map.height(); ++y)
        for (int x = 0; x < 4 * map.width(); ++x)
            walkMismatches += map.isWalkable(x, y) != (walkable[std::size_t(y)][std::size_t(x)] == 1);
    for (int y = 0; y < map.height(); ++y)
        for (int x = 0; x < map.width(); ++x)
            tileMismatches += map.isBuildable(x, y) != (buildable[std::size_t(y)][std::size_t(x)] == 1) ||
                              map.groundHeight(x, y) != heights[std::size_t(y)][std::size_t(x)];
    EXPECT_EQ(walkMismatches, 0);
    EXPECT_EQ(tileMismatches, 0);

    std::vector<TilePosition> starts;
    for (const auto& row : readGrid(folder / "start-locations.txt")) starts.push_back({row[0], row[1]});
    EXPECT_EQ(map.startLocations(), starts);
    EXPECT_EQ(map.startLocations().size(), expected.starts);

    int minerals = 0, geysers = 0;
    long long recordedTotal = 0, loadedTotal = 0;
    // The second column is the amount. Both totals take in neutrals of other types as well, so a
    // lost amount shows whatever unit it belonged to.
    for (const auto& row : readGrid(folder / "neutrals.txt")) recordedTotal += row[1];
    for (const MapUnit& u : map.neutrals())
    {
        minerals += u.type == UnitTypes::Resource_Mineral_Field;
        geysers += u.type == UnitTypes::Resource_Vespene_Geyser;
        loadedTotal += u.resources;
    }
    EXPECT_EQ(minerals, expected.mineralFields);
    EXPECT_EQ(geysers, expected.geysers);
    EXPECT_EQ(loadedTotal, recordedTotal);
    EXPECT_EQ(map.hash().size(), 40u);
}

INSTANTIATE_TEST_SUITE_P(Recorded, RealMaps,
                         testing::Values(RealMap{"Destination", 96, 128, 2, 128, 10},
                                         RealMap{"Tau-Cross", 128, 128, 3, 93, 9},
                                         RealMap{"Circuit-Breaker", 128, 128, 4, 124, 12}),
                         [](const testing::TestParamInfo<RealMap>& param) {
                             // gtest accepts letters, digits and underscores in these names, so
                             // the hyphens go: Tau-Cross becomes TauCross.
                             std::string name = param.param.folder;
                             std::erase(name, '-');
                             return name;
                         });

TEST(MapLoader, a_malformed_recorded_folder_names_the_file_and_line)
{
    const auto folder = std::filesystem::temp_directory_path() / ("arena-bad-map-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The stream is a temporary that closes at the end of the statement, so the text is in the
    // file before the loader opens it.
    auto write = [&](const char* name, const std::string& text) { std::ofstream(folder / name) << text; };
    // The last line, 1 1, is the size in tiles, so walkable.txt needs four rows of four values;
    // its third row has three.
    write("map-info.txt", "abc\n(2)Tiny.scx\nTiny\n1 1\n");
    write("walkable.txt", "1 1 1 1\n1 1 1 1\n1 1 1\n1 1 1 1\n");
    write("buildable.txt", "1\n");
    write("ground-height.txt", "0\n");
    write("start-locations.txt", "0 0\n");
    write("neutrals.txt", "");
    try
    {
        MapLoader::load(folder.string());
        ADD_FAILURE() << "loaded";
    }
    catch (const MapError& e)
    {
        EXPECT_EQ(e.file(), (folder / "walkable.txt").string());
        EXPECT_EQ(e.line(), 3);
        EXPECT_EQ(e.reason(), "3 values, expected 4");
    }
    std::filesystem::remove_all(folder);
}

// A recorded folder of 8 x 6 tiles with one start and one mineral field; each case replaces a file.
TEST(MapLoader, recorded_folders_with_impossible_figures_are_refused)
{
    struct Case
    {
        const char* name;
        // The file to replace; when empty, the valid folder is loaded unchanged.
        const char* file;
        std::string text;
        int line;
        const char* reason;
    };
    const std::string walkRow = "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n";
    const std::string tileRow = "1 1 1 1 1 1 1 1\n";
    std::string walkable, buildable, heights;
    for (int r = 0; r < 24; ++r) walkable += walkRow;
    for (int r = 0; r < 6; ++r) buildable += tileRow, heights += "0 0 0 0 0 0 0 0\n";
    // The valid folder shows that the base files load, so a refusal in another case comes from its
    // replaced file. A neutrals row holds type, amount, x, y, width and height: 188 5000 6 5 4 2
    // reaches column 10 and row 7, past the 8 by 6 map. A start at 7 5 fails for the same reason,
    // as its depot is 4 tiles wide.
    const Case cases[] = {
        {"a valid folder", "", "", 0, ""},
        {"billions of minerals", "neutrals.txt", "176 3000000000 6 0 2 1\n", 1, "resources must be 0 to 1000000"},
        {"negative minerals", "neutrals.txt", "176 -1 6 0 2 1\n", 1, "resources must be 0 to 1000000"},
        {"a start whose depot leaves the map", "start-locations.txt", "7 5\n", 1, "the depot on the map"},
        {"a start off the map", "start-locations.txt", "-2 0\n", 1, "the depot on the map"},
        {"two starts on one another", "start-locations.txt", "0 0\n1 1\n", 2, "overlaps the start location at 0 0"},
        {"a type id past the table", "neutrals.txt", "300 0 6 0 2 1\n", 1, "not a neutral unit type"},
        {"a Marine among the neutrals", "neutrals.txt", "0 0 6 0 1 1\n", 1, "not a neutral unit type"},
        {"a geyser hanging over the edge", "neutrals.txt", "188 5000 6 5 4 2\n", 1, "lies off the map"},
        {"a neutral past the largest number", "neutrals.txt", "176 10 9223372036854775807 0 2 1\n", 1, "lies off the map"},
    };
    const auto folder = std::filesystem::temp_directory_path() / ("arena-hostile-map-" + std::to_string(::getpid()));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        auto write = [&](const char* name, const std::string& text) { std::ofstream(folder / name) << text; };
        write("map-info.txt", "abc\n(2)Tiny.scx\nTiny\n8 6\n");
        write("walkable.txt", walkable);
        write("buildable.txt", buildable);
        write("ground-height.txt", heights);
        write("start-locations.txt", "0 0\n");
        write("neutrals.txt", "176 1500 6 0 2 1\n");
        // Has to follow the valid files, since opening the stream truncates the one it replaces.
        if (*c.file) write(c.file, c.text);
        try
        {
            const Map map = MapLoader::load(folder.string());
            EXPECT_EQ(*c.reason, '\0') << "loaded";
        }
        catch (const MapError& e)
        {
            EXPECT_EQ(e.file(), (folder / c.file).string());
            EXPECT_EQ(e.line(), c.line);
            // Fails when the valid folder is refused, as that case has no reason to expect.
            EXPECT_NE(*c.reason, '\0') << e.what();
            EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.reason();
        }
    }
    std::filesystem::remove_all(folder);
}

TEST(MapLoader, an_endless_file_is_refused_at_the_size_limit)
{
    try
    {
        // This device yields zero bytes without end and has no useful size to ask for beforehand,
        // so the limit has to hold while the bytes are being read.
        MapLoader::load("/dev/zero");
        ADD_FAILURE() << "loaded";
    }
    catch (const MapError& e)
    {
        EXPECT_EQ(e.reason(), "is larger than 64 MiB");
    }
}

// A fixed number of maps mutated from the test map with a fixed seed: each loads or is refused
// with a MapError, and nothing else happens.
TEST(MapLoader, mutated_maps_load_or_are_refused_with_a_reason)
{
    std::ifstream in(testMap, std::ios::binary);
    std::stringstream original;
    original << in.rdbuf();
    const std::string base = original.str();
    // The C++ standard fixes this generator's output, and the code below uses remainders instead
    // of library distributions, whose results may differ between implementations. The same mutants
    // are therefore tried on every platform.
    std::mt19937_64 random(20261227);
    const std::string pieces[] = {"-", "9223372036854775807", "4294967296", "\n", " ", "#", "map 0 0", "terrain",
                                  "start 0 0", "walk 0 0", "height", std::string(1, '\0'), "\xff"};
    int loaded = 0, refused = 0;
    for (int i = 0; i < 3000; ++i)
    {
        std::string text = base;
        for (int edits = 1 + int(random() % 4); edits > 0; --edits)
        {
            // The + 1 lets an insertion land at the end, and keeps the divisor from being 0 once
            // an edit has emptied the text. `erase` accepts that end position and removes nothing,
            // but the overwrite in case 2 has no character there and must check.
            const std::size_t at = random() % (text.size() + 1);
            switch (random() % 4)
            {
            case 0: text.insert(at, pieces[random() % std::size(pieces)]); break;
            case 1: text.erase(at, random() % 64); break;
            case 2: if (at < text.size()) text[at] = char(random() % 256); break;
            default: text.resize(at); break;
            }
        }
        try
        {
            MapLoader::parseText(text, "fuzz.map");
            ++loaded;
        }
        catch (const MapError&)
        {
            // Other exceptions pass through and fail the test.
            ++refused;
        }
    }
    // Both outcomes must occur, or a loader that refuses or accepts everything would pass.
    EXPECT_GT(refused, 0);
    EXPECT_GT(loaded, 0);
}
}
