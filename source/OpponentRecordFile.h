#pragma once
// The opponent record on disk: one text file per enemy player, one line per strategy,
// "<name> <wins> <losses>\n".
//
// The file name comes from the enemy player's name, which is outside input. Ordinary names keep
// their plain form: every blank becomes an underscore, and letters, digits and the punctuation
// that every file system accepts stay as they are ("Some Bot" -> "Some_Bot.txt"). Anything that
// could leave the directory or make an invalid name is written as "%XX" (hex of the byte): the
// path separators '/' and '\', the characters < > : " | ? *, control bytes, bytes from 0x7F up, '%'
// itself and a leading '.'. A Windows device name (CON, NUL, COM1, ...) gets its first letter
// escaped, an empty name is "%", and a very long name is cut and ends in "%%" and a hash of the
// whole name. Different names (other than the blank/underscore pair) never share a file.
//
// Strategy names are single tokens in the file: white space, control bytes and '%' in a name are
// written as "%XX" and read back, so a name with blanks keeps its history. Names without those
// bytes are written as they are.
#include <optional>
#include <string>

namespace OpponentRecordFile
{
// The file name for the enemy, without directory: the escaped name and ".txt".
std::string fileName(const std::string& enemyName);

std::string encodeStrategyName(const std::string& name);
std::string decodeStrategyName(const std::string& token);

struct Line
{
    std::string name;
    int wins = 0;
    int losses = 0;
};
// A line of the file: the name, then wins and losses as whole numbers from 0 to the int maximum.
// Further fields are ignored; a line whose counts are missing or not such numbers gives nothing.
std::optional<Line> parseLine(const std::string& line);
std::string formatLine(const std::string& name, int wins, int losses);

enum class ReadStatus
{
    Read,
    Missing,      // no such file: a first game against this opponent
    Unreadable,
};
// The file's whole text.
ReadStatus readText(const std::string& path, std::string& text);
// Writes the whole text to a temporary file beside the target (created exclusively under a fresh
// name), then renames it over the target, so that a failed write leaves the old file as it was.
// Creates the directory when it is missing; refuses a target that is a symbolic link.
bool writeText(const std::string& path, const std::string& text);
}
