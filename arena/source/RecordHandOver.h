#pragma once
// Between the games of a series the host hands a module's written files over to its read folder,
// as tournaments do, so that what a bot learnt of its opponent carries over. The folders are those
// the bot's configuration names ("ReadDirectory" and "WriteDirectory" of its "Strategy" section,
// in the first bwapi-data/AI/*.json that has them), by default bwapi-data/read/ and
// bwapi-data/write/, relative to the working directory.
#include <string>

namespace Arena
{
struct RecordDirectories
{
    std::string read = "bwapi-data/read/";
    std::string write = "bwapi-data/write/";
};

RecordDirectories recordDirectories();
// Copies every file of the write folder into the read folder (made when missing); answers how
// many it copied.
int handOverRecords(const RecordDirectories& directories);
}
