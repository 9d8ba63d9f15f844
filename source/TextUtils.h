#pragma once
// Small text helpers shared by the configuration reader, the chat command and the drawings.
#include <BWAPI/UnitType.h>
#include <string>

namespace TextUtils
{
// The decimal number at the start of the text, after leading white space and an optional sign;
// 0 when the text does not begin with one. A number beyond the int range gives the nearest
// int limit.
int ToInt(const std::string& text);

// The text without one leading "Zerg_", "Protoss_" or "Terran_" (case-sensitive).
std::string StripRacePrefix(const std::string& text);

// The type's name without its race prefix ("Drone"); "None" and "Unknown" for those two types.
std::string ShortTypeName(BWAPI::UnitType type);
}
