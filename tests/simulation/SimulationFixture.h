#pragma once
// Shared set-up of the simulator tests: the tables are built once per test, units are made at
// full strength by type, position and side, and fatal errors are caught with their message.
#include <BWAPI.h>
#include <simulation/GameState.h>
#include <simulation/Tables.h>
#include <simulation/Unit.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace SimulationTest
{
// A unit with full hit points and shields, ready to act at `time`.
inline Clashmere::Unit makeUnit(BWAPI::UnitType type, int x, int y, int side, int time = 0)
{
    const auto hp = std::int16_t(type.maxHitPoints() + type.maxShields());
    return Clashmere::Unit(type, BWAPI::Position(x, y), 0, std::uint8_t(side), hp, 0, time, time);
}

inline Clashmere::Unit makeUnitWithHp(BWAPI::UnitType type, int x, int y, int side, int hp, int time = 0)
{
    return Clashmere::Unit(type, BWAPI::Position(x, y), 0, std::uint8_t(side), std::int16_t(hp), 0, time, time);
}

// Runs the action, which must raise the library's fatal error, and returns what it wrote.
inline std::string fatalMessage(const std::function<void()>& action)
{
    testing::internal::CaptureStderr();
    int thrown = 0;
    try
    {
        action();
    }
    catch (int code)
    {
        thrown = code;
    }
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(thrown, -1) << "no fatal error was raised";
    return written;
}

class Simulation : public testing::Test
{
protected:
    void SetUp() override { Clashmere::initTables(); }
};
}
