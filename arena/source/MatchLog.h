#pragma once
// What the modules say and do as a game goes, for the people who watch it: every game message of
// each side with its frame, printed as it happens (the lines the game would show on the screen:
// what the module prints, what it sends, and what the host tells it), and every command of each
// side with its frame, unit, target and whether the host took it, written as tab-separated lines.
#include "World.h"
#include <array>
#include <cstddef>
#include <ostream>

namespace Arena
{
class MatchLog
{
public:
    // Either stream may be null: that half is not kept. The command stream gets its header now.
    MatchLog(std::ostream* messages, std::ostream* commands);

    // What the sides said and did since the last call: after every frame (Match::observe) and once
    // after the game for what the modules did at its end.
    void update(const World& world);

private:
    struct Seen
    {
        int frame = -1;
        std::size_t messages = 0, sent = 0, host = 0, commands = 0;
    };

    void printMessages(const World& world, int side, const FrameRecord& frame, Seen& seen);
    void writeCommands(const World& world, int side, const FrameRecord& frame, Seen& seen);

    std::ostream* _messages;
    std::ostream* _commands;
    std::array<Seen, 2> _seen;
};
}
