/*
 * Checks that unit filters combine with logical and comparison operators, and that a Unitset
 * orders, deduplicates and averages its units. The fixture builds three players and five units
 * anew for each filter test and installs its game as the current one; the set test needs no game.
 */
#include <BWAPI.h>
#include <gtest/gtest.h>
#include "Fakes.h"

using namespace BWAPI;
using namespace BWAPI::Filter;

namespace
{
struct Fixture : ::testing::Test
{
    Fakes::FakeGame game;
    Fakes::FakePlayer me, them, nobody;
    Fakes::FakeUnit myMarine, theirMutalisk, theirVulture, theirMarine, mineral;

    void SetUp() override
    {
        nobody.neutral = true;
        game.selfPlayer = &me;
        game.enemyPlayer = &them;
        // IsOwned and IsEnemy take no player argument and judge against the current game's self(),
        // so this must be set before a filter runs.
        BroodwarPtr = &game;
        auto set = [](Fakes::FakeUnit& u, Player p, UnitType t) { u.player = p; u.type = t; };
        set(myMarine, &me, UnitTypes::Terran_Marine);
        set(theirMutalisk, &them, UnitTypes::Zerg_Mutalisk);
        set(theirVulture, &them, UnitTypes::Terran_Vulture);
        set(theirMarine, &them, UnitTypes::Terran_Marine);
        set(mineral, &nobody, UnitTypes::Resource_Mineral_Field);
    }
    void TearDown() override { BroodwarPtr = nullptr; }
};
}

TEST_F(Fixture, filters_compose_with_and_or_not_and_type_comparison)
{
    // The parentheses matter: && binds tighter than ||, so without them a vulture of any owner
    // would pass.
    const UnitFilter airOrVultureEnemy = IsEnemy && (GetType == UnitTypes::Zerg_Mutalisk || GetType == UnitTypes::Terran_Vulture);
    const UnitFilter ownMarine = IsOwned && GetType == UnitTypes::Terran_Marine;
    const UnitFilter notOwned = !IsOwned;
    const UnitFilter everything;

    struct Case { const char* name; const UnitFilter& filter; Unit unit; bool passes; };
    const Case cases[] = {
        {"enemy mutalisk", airOrVultureEnemy, &theirMutalisk, true},
        {"enemy vulture", airOrVultureEnemy, &theirVulture, true},
        {"enemy marine", airOrVultureEnemy, &theirMarine, false},
        {"own marine vs enemy filter", airOrVultureEnemy, &myMarine, false},
        {"own marine", ownMarine, &myMarine, true},
        {"enemy marine is not owned", ownMarine, &theirMarine, false},
        {"mineral is not owned", notOwned, &mineral, true},
        {"mineral is no enemy", IsEnemy, &mineral, false},
        {"own marine is owned", notOwned, &myMarine, false},
        {"empty filter accepts all", everything, &mineral, true},
    };
    for (const Case& c : cases) EXPECT_EQ(c.filter(c.unit), c.passes) << c.name;
    EXPECT_EQ(GetType(&theirVulture), UnitTypes::Terran_Vulture);
    EXPECT_TRUE((GetType != UnitTypes::Terran_Marine)(&theirVulture));
}

TEST(Unitsets, iterate_in_handle_order_and_average_their_positions)
{
    Fakes::FakeUnit units[3];
    units[0].position = {0, 0};
    units[1].position = {10, 20};
    units[2].position = {20, 40};
    // Given out of order and with units[0] twice, so sorting by address and dropping duplicates
    // both show.
    Unitset set{&units[2], &units[0], &units[1], &units[0]};
    // ASSERT rather than EXPECT, so the test stops before dereferencing begin() of a set that came
    // out empty.
    ASSERT_EQ(set.size(), 3u);
    EXPECT_EQ(*set.begin(), &units[0]);
    EXPECT_EQ(*set.rbegin(), &units[2]);
    EXPECT_TRUE(set.contains(&units[1]));
    // (0 + 10 + 20) / 3 = 10 and (0 + 20 + 40) / 3 = 20; counting units[0] twice would pull the
    // average lower.
    EXPECT_EQ(set.getPosition(), Position(10, 20));
    EXPECT_EQ(Unitset().getPosition(), Positions::Invalid);
}
