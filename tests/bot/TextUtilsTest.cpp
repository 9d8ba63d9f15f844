/*
 * Three text helpers are checked here: reading a leading integer, dropping a race prefix and
 * naming a unit type. Two tests walk tables of input and expected result; the third calls the
 * helper directly on unit types.
 */
#include "TextUtils.h"

#include <gtest/gtest.h>

#include <climits>

using namespace BWAPI;

TEST(TextUtils, to_int_reads_the_leading_number_or_gives_zero)
{
    struct Case { const char* text; int value; };
    // Leading blanks and one sign are accepted, and reading stops at the first other character.
    // Values beyond int stick at INT_MAX or INT_MIN instead of wrapping.
    const Case cases[] = {
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"  42", 42},
        {"\t7 8", 7},
        {"-1", -1},
        {"+5", 5},
        {"-", 0},
        {"x12", 0},
        {"2147483647", INT_MAX},
        {"99999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-99999999999999999999999", INT_MIN},
    };
    // The quotes keep an empty or blank text visible in a failure message.
    for (const Case& c : cases) EXPECT_EQ(TextUtils::ToInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(TextUtils, strip_race_prefix_removes_one_exact_prefix)
{
    struct Case { const char* text; const char* stripped; };
    // The match is case-sensitive and needs the underscore.
    const Case cases[] = {
        {"Zerg_Drone", "Drone"},
        {"Protoss_Zealot", "Zealot"},
        {"Terran_Marine", "Marine"},
        {"Zerg_Zerg_Drone", "Zerg_Drone"},
        {"zerg_Drone", "zerg_Drone"},
        {"Resource_Mineral_Field", "Resource_Mineral_Field"},
        {"Zerg_", ""},
        {"Zerg", "Zerg"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TextUtils::StripRacePrefix(c.text), c.stripped) << c.text;
}

TEST(TextUtils, short_type_names)
{
    EXPECT_EQ(TextUtils::ShortTypeName(UnitTypes::Zerg_Drone), "Drone");
    EXPECT_EQ(TextUtils::ShortTypeName(UnitTypes::Terran_Siege_Tank_Tank_Mode), "Siege_Tank_Tank_Mode");
    EXPECT_EQ(TextUtils::ShortTypeName(UnitTypes::Resource_Vespene_Geyser), "Resource_Vespene_Geyser");
    EXPECT_EQ(TextUtils::ShortTypeName(UnitTypes::None), "None");
    EXPECT_EQ(TextUtils::ShortTypeName(UnitTypes::Unknown), "Unknown");
    // 500 lies past the known type ids, so BWAPI turns it into Unknown.
    EXPECT_EQ(TextUtils::ShortTypeName(UnitType(500)), "Unknown");
}
