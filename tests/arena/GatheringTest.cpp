#include <Gathering.h>
#include <Scenario.h>
#include <gtest/gtest.h>

namespace
{
using namespace Arena;
using namespace BWAPI;

// A base as the maps lay them out: a Command Center at (20, 20), mineral fields three tiles to its
// left and a geyser three tiles above it.
struct Base
{
    Scenario s{64, 64};
    ArenaUnit& depot = s.place(0, UnitTypes::Terran_Command_Center, {20, 20});
    ArenaUnit& field = s.placeResource(UnitTypes::Resource_Mineral_Field, {15, 21}, 1500);
    ArenaUnit& geyser = s.placeResource(UnitTypes::Resource_Vespene_Geyser, {20, 15}, 5000);

    ArenaUnit& scv(int i = 0) { return s.placeAt(0, UnitTypes::Terran_SCV, {600 + 24 * i, 740}); }
    // The geyser's handle turned into a finished refinery of side 0.
    ArenaUnit& refinery()
    {
        s.world().changeOwner(geyser, 0);
        s.world().morphUnit(geyser, UnitTypes::Terran_Refinery);
        return geyser;
    }
};

TEST(Gathering, a_worker_on_a_near_field_earns_the_game_rate)
{
    Base b;
    ArenaUnit& scv = b.scv();
    b.s.refresh();
    b.s.as(0);
    ASSERT_TRUE(scv.gather(&b.field));
    b.s.step(3000);
    const double rate = b.s.world().player(0).mineralsGathered / 3000.0;
    EXPECT_NEAR(rate, 0.045, 0.0045) << rate;
}

TEST(Gathering, three_workers_on_a_refinery_earn_the_game_rate)
{
    Base b;
    ArenaUnit& refinery = b.refinery();
    b.s.refresh();
    b.s.as(0);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(b.scv(i).gather(&refinery));
    b.s.step(3000);
    const double rate = b.s.world().player(0).gasGathered / 3000.0;
    EXPECT_NEAR(rate, 0.21, 0.021) << rate;
}
}
