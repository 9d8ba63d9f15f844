/*
 * Turns the world's per-side frame records into two text logs, messages for reading along and
 * commands as tab-separated rows. Each update walks the records from the last frame it reported,
 * and a cursor per side counts the entries already written, so repeated calls add only what is
 * new. The helpers name units and targets and split messages into printable lines.
 */
#include "MatchLog.h"
#include "ArenaUnit.h"
#include <BWAPI/TechType.h>
#include <BWAPI/UpgradeType.h>
#include <string>

namespace Arena
{
using namespace BWAPI;

namespace
{
// A unit as the log names it, whoever may see it now: its type and id.
std::string unitName(Unit unit)
{
    // Reads the arena's own state instead of asking through the BWAPI interface, so a unit hidden
    // from a side still gets its name. The unit must be an ArenaUnit and not null.
    const UnitState& s = static_cast<const ArenaUnit*>(unit)->state();
    return s.type.getName() + " #" + std::to_string(s.id);
}

std::string point(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// What a command aims at: the unit, type, tech or upgrade it names and the place it names.
std::string targetOf(const UnitCommand& c)
{
    std::string target;
    // Parts are joined by single spaces, with none before the first.
    auto add = [&target](const std::string& part) { target += (target.empty() ? "" : " ") + part; };
    if (c.getUnitType() != UnitTypes::None) add(c.getUnitType().getName());
    if (c.getTechType() != TechTypes::None) add(c.getTechType().getName());
    if (c.getUpgradeType() != UpgradeTypes::None) add(c.getUpgradeType().getName());
    if (c.getTarget()) add(unitName(c.getTarget()));
    const UnitCommandType type = c.getType();
    const bool onTile = type == UnitCommandTypes::Build || type == UnitCommandTypes::Land || type == UnitCommandTypes::Place_COP;
    // The place is written only when no unit is targeted. Build, Land and Place_COP hold tile
    // coordinates, so they read "tile (40, 12)", while other commands give map pixels.
    if (!c.getTarget() && c.getTargetPosition() != Positions::None)
        add(onTile ? "tile " + point(c.getTargetPosition().x, c.getTargetPosition().y)
                   : point(c.getTargetPosition().x, c.getTargetPosition().y));
    // The dash keeps the column from being empty.
    return target.empty() ? "-" : target;
}

// Each line of a message as the screen shows it: colour bytes and other control bytes left out,
// empty lines skipped.
template <class Print>
void eachLine(const std::string& message, Print print)
{
    std::string line;
    for (std::size_t i = 0; i <= message.size(); ++i)
    {
        // One step past the end counts as a newline, so a last line without one is printed too:
        // "a\n\nb" gives "a" and "b". Bytes from 0x80 up are kept, which is why the test below
        // compares as unsigned.
        const char c = i < message.size() ? message[i] : '\n';
        if (c == '\n')
        {
            if (!line.empty()) print(line);
            line.clear();
        }
        else if ((unsigned char)c >= 0x20 && c != 0x7F) line += c;
    }
}
}

MatchLog::MatchLog(std::ostream* messages, std::ostream* commands) : _messages(messages), _commands(commands)
{
    if (_commands) *_commands << "frame\tside\tunit\tcommand\ttarget\ttaken\n";
}

void MatchLog::update(const World& world)
{
    for (int side = 0; side < 2; ++side)
    {
        const std::vector<FrameRecord>& frames = world.record(side).frames();
        if (frames.empty()) continue;
        Seen& seen = _seen[std::size_t(side)];
        // The frames not done yet are at the end (only the last one when the history is off).
        std::size_t first = frames.size();
        while (first > 0 && frames[first - 1].frame >= seen.frame) --first;
        // The last reported frame is visited again, because entries may have joined it since, such
        // as what a module does in onEnd.
        for (std::size_t i = first; i < frames.size(); ++i)
        {
            const FrameRecord& frame = frames[i];
            // A newer frame sets all four counts back to zero; for the same frame they stay, and
            // writing resumes where it stopped.
            if (frame.frame > seen.frame) seen = Seen{frame.frame};
            if (_messages) printMessages(world, side, frame, seen);
            if (_commands) writeCommands(world, side, frame, seen);
        }
    }
    if (_messages) _messages->flush();
    if (_commands) _commands->flush();
}

void MatchLog::printMessages(const World& world, int side, const FrameRecord& frame, Seen& seen)
{
    const std::string name = world.player(side).name;
    // The count is taken by reference and moves on with each message, so the next update starts
    // behind it. Within a frame the three kinds come out in blocks, not in the order they
    // happened.
    auto print = [&](const std::vector<std::string>& lines, std::size_t& done, const std::string& speaker) {
        for (; done < lines.size(); ++done)
            eachLine(lines[done], [&](const std::string& line) {
                *_messages << "frame " << frame.frame << " " << speaker << ": " << line << "\n";
            });
    };
    print(frame.messages, seen.messages, name);
    print(frame.sentText, seen.sent, name + " says");
    print(frame.hostMessages, seen.host, "host to " + name);
}

void MatchLog::writeCommands(const World& world, int side, const FrameRecord& frame, Seen& seen)
{
    // Refused commands are written as well, with "no" in the last column.
    for (; seen.commands < frame.commands.size(); ++seen.commands)
    {
        const CommandRecord& c = frame.commands[seen.commands];
        *_commands << frame.frame << "\t" << world.player(side).name << "\t" << unitName(c.command.getUnit()) << "\t"
                   << c.command.getType().getName() << "\t" << targetOf(c.command) << "\t" << (c.accepted ? "yes" : "no")
                   << "\n";
    }
}
}
