/*
 * Finds the two folders in the bot's configuration, then copies the files of one into the other.
 * recordDirectories supplies the pair that handOverRecords takes. A missing configuration folder
 * leaves the defaults, and a missing write folder gives a count of zero.
 */
#include "RecordHandOver.h"
#include <rapidjson/document.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace Arena
{
namespace fs = std::filesystem;

RecordDirectories recordDirectories()
{
    RecordDirectories directories;
    std::error_code error;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator("bwapi-data/AI", error))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory iteration has no fixed order, so sorting decides which file is first in the same
    // way on each run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files)
    {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        rapidjson::Document doc;
        doc.Parse<rapidjson::kParseIterativeFlag>(text.str().c_str());   // deep nesting must not exhaust the stack
        // Files that do not parse or lack a Strategy object are passed over. The first that has
        // one ends the search, and a folder it does not name as a string keeps its default.
        if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("Strategy") || !doc["Strategy"].IsObject()) continue;
        const rapidjson::Value& strategy = doc["Strategy"];
        if (strategy.HasMember("ReadDirectory") && strategy["ReadDirectory"].IsString())
            directories.read = strategy["ReadDirectory"].GetString();
        if (strategy.HasMember("WriteDirectory") && strategy["WriteDirectory"].IsString())
            directories.write = strategy["WriteDirectory"].GetString();
        break;
    }
    return directories;
}

int handOverRecords(const RecordDirectories& directories)
{
    std::error_code error;
    int copied = 0;
    if (!fs::is_directory(directories.write, error)) return 0;
    fs::create_directories(directories.read, error);
    for (const auto& entry : fs::directory_iterator(directories.write, error))
    {
        if (!entry.is_regular_file()) continue;
        // A file of the same name is replaced. A failed copy is left out of the count and the loop
        // goes on with the next file.
        fs::copy_file(entry.path(), fs::path(directories.read) / entry.path().filename(),
                      fs::copy_options::overwrite_existing, error);
        if (!error) ++copied;
    }
    return copied;
}
}
