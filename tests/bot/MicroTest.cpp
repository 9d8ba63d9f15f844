// The unit-command helpers on an open arena grid: repeats are skipped, stim waits 8 frames, bad
// arguments are reported, and a scanner sweep is spent once per cell in 240 frames.
#include "ArenaGameDriver.h"
#include "MapGrid.h"
#include "Micro.h"

#include <gtest/gtest.h>

using namespace BWAPI;

namespace
{
struct MicroTest : ::testing::Test
{
    ArenaGameDriver::Driver driver{Arena::Map(64, 64)};

    MicroTest()
    {
        driver.scenario.setRace(0, Races::Terran);
        driver.analyze();
        driver.advance();   // a unit's last command frame starts at 0: no command counts on frame 0
    }
    Unit ours(UnitType type, Position p) { return &driver.scenario.placeAt(0, type, p); }
    void next()
    {
        driver.advance();
        driver.deliverEvents();
    }
    int commandsOf(Unit unit, UnitCommandType type)
    {
        int n = 0;
        for (const Arena::CommandRecord& c : driver.record().commands)
            if (c.command.getUnit() == unit && c.command.getType() == type && c.accepted) ++n;
        return n;
    }
    bool reported(const std::string& message)
    {
        for (const std::string& m : driver.record().messages)
            if (m.find("Message:   " + message + "\n") != std::string::npos) return true;
        return false;
    }
};
}

TEST_F(MicroTest, a_move_is_given_once_per_frame_and_not_repeated_while_the_unit_walks_there)
{
    const Unit marine = ours(UnitTypes::Terran_Marine, {300, 300});
    driver.deliverEvents();
    Micro::move(marine, {900, 300});
    Micro::move(marine, {300, 900});
    EXPECT_EQ(commandsOf(marine, UnitCommandTypes::Move), 1);
    next();
    next();
    next();
    ASSERT_TRUE(marine->isMoving());
    Micro::move(marine, {900, 300});
    EXPECT_EQ(commandsOf(marine, UnitCommandTypes::Move), 0);
    // Arrived (or stopped), the same move is given again.
    for (int i = 0; i < 200 && marine->isMoving(); ++i) next();
    Micro::move(marine, {900, 300});
    EXPECT_EQ(commandsOf(marine, UnitCommandTypes::Move), 1);
}

TEST_F(MicroTest, a_marine_ordered_to_stim_is_not_ordered_again_for_8_frames)
{
    driver.scenario.setResearched(0, TechTypes::Stim_Packs);
    Arena::ArenaUnit& stimmed = driver.scenario.placeAt(0, UnitTypes::Terran_Marine, {300, 300});
    const Unit marine = &stimmed;
    driver.deliverEvents();
    ASSERT_TRUE(Micro::stim(marine));
    int again = -1;
    bool took = false;
    for (int i = 1; i <= 10 && again < 0; ++i)
    {
        next();
        // The stim lands once the latency has passed; its effect is taken away at once, so that
        // the 8-frame wait after the order holds alone.
        took = took || marine->getStimTimer() > 0;
        stimmed.state().stimTimer = 0;
        if (marine->getStimTimer() == 0 && Micro::stim(marine)) again = i;
    }
    EXPECT_TRUE(took);
    EXPECT_EQ(again, 8);
}

TEST_F(MicroTest, bad_arguments_are_reported_and_command_nothing)
{
    const Unit templar = ours(UnitTypes::Protoss_High_Templar, {300, 300});
    const Unit marine = ours(UnitTypes::Terran_Marine, {400, 300});
    driver.deliverEvents();
    EXPECT_FALSE(Micro::mergeArchon(templar, templar));
    EXPECT_TRUE(reported("bad unit"));
    Micro::attackUnit(marine, nullptr);
    EXPECT_TRUE(reported("bad arg"));
    // An invalid position has no grid cell: reported, and no sweep.
    EXPECT_FALSE(Micro::scan(Positions::Invalid));
    EXPECT_TRUE(reported("bad position"));
    EXPECT_TRUE(driver.record().commands.empty());
}

TEST_F(MicroTest, one_sweep_per_cell_in_240_frames_from_a_station_with_more_than_49_energy)
{
    Arena::ArenaUnit& low = driver.scenario.placeAt(0, UnitTypes::Terran_Comsat_Station, {200, 1500});
    low.state().energy = 49;
    driver.deliverEvents();
    MapGrid::Instance();
    EXPECT_FALSE(Micro::scan({1000, 1000}));   // 49 energy is not enough

    Arena::ArenaUnit& station = driver.scenario.placeAt(0, UnitTypes::Terran_Comsat_Station, {1500, 1500});
    station.state().energy = 200;
    next();
    ASSERT_TRUE(Micro::scan({1000, 1000}));
    EXPECT_EQ(commandsOf(&station, UnitCommandTypes::Use_Tech_Position), 1);
    next();
    EXPECT_FALSE(Micro::scan({1010, 1010}));   // the same cell
    driver.advance(240);
    driver.deliverEvents();
    EXPECT_TRUE(Micro::scan({1010, 1010}));
}
