#pragma once
// `arena --analyze MAP [--report FILE] [--picture FILE]`: loads the map, analyses its terrain as a
// module would at game start, prints the analysis as text, and writes it as JSON to the report
// file and as a PNG picture to the picture file when those are given.
#include <string>

namespace Arena
{
// Returns the program's exit status: 0, or 1 after printing the reason to the error stream.
int runAnalyzeCommand(const std::string& mapPath, const std::string& reportPath, const std::string& picturePath);
}
