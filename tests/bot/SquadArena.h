#pragma once
// An open arena grid for the squad and micro manager tests, seen from side 0: units placed for
// either side, the waiting events handed over and the map grid brought up to date, frames stepped
// by hand. One frame has passed at the start, so that commands count (a unit's last command frame
// starts at 0).
#include "ArenaGameDriver.h"
#include "MapGrid.h"

#include <Record.h>

#include <string>

struct SquadArena
{
    ArenaGameDriver::Driver driver{Arena::Map(96, 96)};

    explicit SquadArena(BWAPI::Race ours = BWAPI::Races::Protoss, BWAPI::Race theirs = BWAPI::Races::Terran)
    {
        driver.scenario.setRace(0, ours);
        driver.scenario.setRace(1, theirs);
        driver.analyze();
        driver.advance();
    }

    Arena::ArenaUnit& ours(BWAPI::UnitType type, BWAPI::Position p, bool completed = true)
    {
        return driver.scenario.placeAt(0, type, p, completed);
    }
    Arena::ArenaUnit& theirs(BWAPI::UnitType type, BWAPI::Position p) { return driver.scenario.placeAt(1, type, p); }

    // Events and the map grid for the units as they stand.
    void refresh()
    {
        driver.deliverEvents();
        MapGrid::Instance().update();
    }
    void next(int frames = 1)
    {
        driver.advance(frames);
        refresh();
    }

    // The commands of this frame that the host took from the unit, of one type.
    int commands(BWAPI::Unit unit, BWAPI::UnitCommandType type)
    {
        int n = 0;
        for (const Arena::CommandRecord& c : driver.record().commands)
            if (c.command.getUnit() == unit && c.command.getType() == type && c.accepted) ++n;
        return n;
    }
    // The unit's accepted command of this frame on a target unit; null when there is none.
    BWAPI::Unit commandTarget(BWAPI::Unit unit)
    {
        for (const Arena::CommandRecord& c : driver.record().commands)
            if (c.command.getUnit() == unit && c.accepted) return c.command.getTarget();
        return nullptr;
    }
    bool anyCommand(BWAPI::Unit unit)
    {
        for (const Arena::CommandRecord& c : driver.record().commands)
            if (c.command.getUnit() == unit && c.accepted) return true;
        return false;
    }
    bool reported(const std::string& message)
    {
        for (const std::string& m : driver.record().messages)
            if (m.find("Message:   " + message + "\n") != std::string::npos) return true;
        return false;
    }
    int reportCount()
    {
        int n = 0;
        for (const std::string& m : driver.record().messages)
            if (m.find("!Assert:") != std::string::npos) ++n;
        return n;
    }
    bool said(const std::string& text)
    {
        for (const std::string& m : driver.record().messages)
            if (m == text) return true;
        return false;
    }
};
