/*
 * Reads integers leniently and shortens type names: ToInt has an answer for any text, and
 * ShortTypeName takes the host's name for a type and passes it through StripRacePrefix.
 */
#include "TextUtils.h"

#include <algorithm>
#include <cctype>
#include <climits>

namespace TextUtils
{
int ToInt(const std::string& text)
{
    std::size_t i = 0;
    // The cast is needed because isspace and isdigit are undefined for a negative char.
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
    {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
    {
        negative = text[i] == '-';
        ++i;
    }
    // Digits beyond the int range no longer change the result, which is then clamped.
    constexpr long long Limit = static_cast<long long>(INT_MAX) + 1;
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
    {
        // Holding the value at 2147483648 keeps the next value * 10 + 9 within long long, and
        // "-2147483648" still comes out exact.
        value = std::min(value * 10 + (text[i] - '0'), Limit);
    }
    return static_cast<int>(std::clamp(negative ? -value : value, static_cast<long long>(INT_MIN),
                                       static_cast<long long>(INT_MAX)));
}

std::string StripRacePrefix(const std::string& text)
{
    for (const char* prefix : {"Zerg_", "Protoss_", "Terran_"})
    {
        const std::string p(prefix);
        // A text shorter than the prefix compares as different.
        if (text.compare(0, p.size(), p) == 0)
        {
            return text.substr(p.size());
        }
    }
    return text;
}

std::string ShortTypeName(BWAPI::UnitType type)
{
    if (type == BWAPI::UnitTypes::None)
    {
        return "None";
    }
    if (type == BWAPI::UnitTypes::Unknown)
    {
        return "Unknown";
    }
    return StripRacePrefix(type.getName());
}
}
