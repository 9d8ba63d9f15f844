#pragma once
// What one module did, frame by frame: the commands it gave (and whether the host took them), its
// game messages, what it drew, and the settings it changed. Tests read it; the arena program keeps
// only the totals and the current frame.
#include <BWAPI/Color.h>
#include <BWAPI/UnitCommand.h>
#include <string>
#include <vector>

namespace Arena
{
struct CommandRecord
{
    BWAPI::UnitCommand command;
    bool accepted;
};

struct Drawing
{
    enum class Shape { Text, Box, Circle, Line, Dot };
    Shape shape = Shape::Dot;
    BWAPI::CoordinateType::Enum coordinates = BWAPI::CoordinateType::Map;
    int x1 = 0, y1 = 0;
    int x2 = 0, y2 = 0;   // the far corner or end; a circle's radius is x2
    int color = 0;
    bool solid = false;
    std::string text;
    int textSize = BWAPI::Text::Size::Default;
};

struct FrameRecord
{
    int frame = 0;
    std::vector<CommandRecord> commands;
    std::vector<std::string> messages;       // printf
    std::vector<std::string> sentText;       // sendText
    std::vector<std::string> hostMessages;   // what the host itself told the module
    std::vector<Drawing> drawings;
};

class Record
{
public:
    // The record of the given frame, opened when it is new.
    FrameRecord& at(int frame);
    // Every recorded frame in order (only the last when the history is off).
    const std::vector<FrameRecord>& frames() const { return _frames; }
    // The frame's record, or null when nothing was recorded on that frame.
    const FrameRecord* find(int frame) const;
    void setKeepHistory(bool keep) { _keepHistory = keep; }

    int commandsGiven() const { return _given; }
    int commandsTaken() const { return _taken; }
    void countCommand(bool accepted);

    // Settings, as last set.
    int localSpeed = -1;
    int frameSkip = 0;
    int textSize = BWAPI::Text::Size::Default;
    int leaveRequestFrame = -1;

private:
    std::vector<FrameRecord> _frames;
    bool _keepHistory = true;
    int _given = 0;
    int _taken = 0;
};
}
