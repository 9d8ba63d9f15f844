// arena: plays a game (or a series of games) between a module and an opponent and reports it, or
// shows how the terrain analysis sees a map. `arena --help` prints the usage.
// Exit status: 0 for games played (and for --help), 1 for a map that cannot be used or a game that
// cannot be played, 2 for bad arguments: an unknown option, a bad value, a map that is not there, a
// module that is not a module, a file that cannot be written.
#include "source/AnalyzeCommand.h"
#include "source/MapLoader.h"
#include "source/Match.h"
#include "source/MatchLog.h"
#include "source/MatchPicture.h"
#include "source/ModuleLoader.h"
#include "source/RecordHandOver.h"
#include "source/Report.h"
#include "opponents/ScriptedOpponent.h"
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
using namespace Arena;

// A game stops here unless a side lost first, as tournaments play it.
constexpr int DefaultFrameLimit = 30000;
// Bounds --snapshot as well as --frames. A larger value is refused while the arguments are parsed,
// which ends in status 2.
constexpr int MaxFrameLimit = 10'000'000;
constexpr int MaxGames = 100'000;

// The help output ends with this text. The built-in names are spelled out by hand here and in
// moduleName's message, so a new entry in opponentStyles() has to be added in both places.
const char* footer =
    "A MODULE or NAME is a built-in module (passive, which does nothing, or the scripted players\n"
    "rush, timing and macro) or the path of a module library; a path without a folder is a file of\n"
    "the working directory. R is Zerg, Terran, Protoss or Random.\n"
    "Games are reproducible: the same seed and map give the same game on every run, whatever the\n"
    "machine's speed (see docs/host.md); --nondeterministic gives the modules the machine's clock.\n"
    "\n"
    "  arena --analyze MAP [--report FILE] [--picture FILE]\n"
    "      prints the start and base locations, regions and chokepoints of the map as the terrain\n"
    "      analysis sees them; --report writes them as JSON, --picture draws them.\n"
    "\n"
    "Exit status: 0 for games played, 1 for a map or game that cannot be played, 2 for bad arguments.";

// Hands the status back, so that a caller can print the reason and leave in one return statement.
// It prints to stderr, which keeps stdout for the reports.
int fail(const std::string& message, int status)
{
    std::cerr << "arena: " << message << "\n";
    return status;
}

// The match is exact: "rush" is the built-in, while "Rush" is taken for a path. A library file
// that bears a built-in name can still be reached as "./rush".
bool isBuiltIn(const std::string& name)
{
    const auto& styles = opponentStyles();
    return name == "passive" || std::find(styles.begin(), styles.end(), name) != styles.end();
}

// Text that names none of the three races becomes Random, so a misspelling has to be caught
// earlier, by the IsMember checks in main.
BWAPI::Race raceNamed(std::string text)
{
    // std::tolower is undefined for negative values other than EOF, and a plain char may be
    // negative, hence the cast.
    for (char& c : text) c = char(std::tolower((unsigned char)c));
    if (text == "zerg") return BWAPI::Races::Zerg;
    if (text == "terran") return BWAPI::Races::Terran;
    if (text == "protoss") return BWAPI::Races::Protoss;
    return BWAPI::Races::Random;
}

// The checks of values that the command line takes; each answers "" or what is wrong.
const CLI::Validator wholeNumber(
    [](std::string& text) -> std::string {
        std::uint64_t value = 0;
        // from_chars takes neither a sign nor leading spaces for an unsigned value, and it reports
        // an error when 64 bits are exceeded. Comparing end with the end of the text refuses
        // leftovers: "12x" parses as 12 but stops one character early.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || error != std::errc() || end != text.data() + text.size())
            return "takes a whole number from 0 to 18446744073709551615, not '" + text + "'";
        return "";
    },
    "0..18446744073709551615");

// Tests only that there is something to load; whether it is a module is found by the probe in
// main. Built-in names are tried first, so they win over files of the same name.
const CLI::Validator moduleName(
    [](std::string& name) -> std::string {
        if (isBuiltIn(name)) return "";
        std::error_code ec;
        // A folder also exists, so it has to be refused before the existence test lets it through.
        // The overloads with an error code make an unreadable path answer false instead of
        // throwing out of the parser.
        if (std::filesystem::is_directory(name, ec)) return name + " is a folder, not a module library";
        if (!std::filesystem::exists(name, ec))
            return name + " is neither a built-in module (passive, rush, timing, macro) nor a file";
        return "";
    },
    "");

// Runs while the arguments are parsed, so that a mistyped path is reported before a long game is
// played rather than after it. It creates nothing.
const CLI::Validator writableFile(
    [](std::string& path) -> std::string {
        namespace fs = std::filesystem;
        std::error_code ec;
        if (fs::is_directory(path, ec)) return path + " is a folder, not a file";
        // "out.json" has an empty parent path and means the working directory; "logs/out.json"
        // gives "logs".
        const fs::path parent = fs::path(path).parent_path();
        const fs::path folder = parent.empty() ? fs::path(".") : parent;
        if (!fs::is_directory(folder, ec)) return "cannot write " + path + ": no folder " + folder.string();
        // An existing file must be writable itself. For a new one the permission to create it
        // counts, and that belongs to the folder.
        const std::string target = fs::exists(path, ec) ? path : folder.string();
        if (::access(target.c_str(), W_OK) != 0) return "cannot write " + path + ": " + std::strerror(errno);
        return "";
    },
    "");

// A module entry for a library, or for a built-in module by name.
ModuleEntry entryFor(const std::string& name, std::optional<ModuleLibrary>& library)
{
    if (name == "passive") return ModuleEntry{{}, [] { return new PassiveModule; }};
    // The name is captured by value, because the entry may be called after the argument is gone.
    if (isBuiltIn(name)) return ModuleEntry{{}, [name] { return new ScriptedOpponent(name); }};
    // Loads the library into the caller's optional; the two lambdas keep only a pointer to it. The
    // caller must therefore keep that optional in place, neither reset nor moved, for as long as
    // the entry or a module made by it is in use.
    library.emplace(name);
    const ModuleLibrary* lib = &*library;
    return ModuleEntry{[lib](BWAPI::Game* g) { lib->gameInit(g); }, [lib] { return lib->newAIModule(); }};
}

// What one game needs. main binds the command line to these members directly, so the initial
// values are also the defaults that the help shows. playSeries works on a copy and rewrites some
// members before each game.
struct GameOptions
{
    std::string map, bot, opponent = "passive";
    std::string race = "Random", opponentRace = "Random";
    int frames = DefaultFrameLimit;
    std::uint64_t seed = 0;
    std::string report, picture, commands;
    int snapshotEvery = 0;
    // playSeries replaces this with "game1-frame", "game2-frame" and so on, since the games share
    // one folder and would overwrite each other's pictures.
    std::string snapshotPrefix = "frame";
    bool messages = false;
    bool nondeterministic = false;
};

// Crosses the pipe from a game's process to playSeries as raw bytes, so it must stay trivially
// copyable: no strings, containers or pointers.
struct GameOutcome
{
    // The index of the winning side, 0 for the bot and 1 for the opponent; a negative value is a
    // draw.
    int winner = -1;
    int frames = 0;
};

// "mods/alpha.so" becomes "alpha", and a built-in name such as "rush" stays as it is.
std::string sideName(const std::string& module) { return std::filesystem::path(module).stem().string(); }

// FILE-I.EXT: the file of the i-th game of a series.
std::string numbered(const std::string& path, int game)
{
    // An empty path means that the output was not asked for. It has to stay empty, or every game
    // of a series would write a file.
    if (path.empty()) return path;
    const std::filesystem::path p(path);
    // "out/end.png" for game 2 becomes "out/end-2.png".
    return (p.parent_path() / (p.stem().string() + "-" + std::to_string(game) + p.extension().string())).string();
}

// Plays one game in this process and prints its report; the exit status.
int playGame(const GameOptions& options, GameOutcome& outcome)
{
    Map map = MapLoader::load(options.map);
    // Declared before the entries and the match on purpose: locals are destroyed in reverse order,
    // so on an early return or an exception the libraries still outlive the modules made from
    // them.
    std::optional<ModuleLibrary> botLibrary, opponentLibrary;
    const ModuleEntry bot = entryFor(options.bot, botLibrary);
    const ModuleEntry opponent = entryFor(options.opponent, opponentLibrary);
    std::ofstream commands;
    if (!options.commands.empty())
    {
        // Opened before the match is set up, so that a failure here costs no game.
        commands.open(options.commands);
        if (!commands) return fail("cannot write " + options.commands, 1);
    }

    MatchSettings settings;
    settings.seed = options.seed;
    settings.frameLimit = options.frames;
    settings.keepRecords = false;
    settings.reproducible = !options.nondeterministic;
    settings.sides = {MeleeStart::Side{sideName(options.bot), raceNamed(options.race)},
                      MeleeStart::Side{sideName(options.opponent), raceNamed(options.opponentRace)}};
    // Two sides from the same module need names that differ: rush against rush is reported as
    // "rush" and "rush-2". playSeries forms its names by the same rule, and the two must stay in
    // step.
    if (settings.sides[0].name == settings.sides[1].name) settings.sides[1].name += "-2";
    // Held in an optional so that it can be destroyed by hand at the end of the function. The map
    // is moved in and must not be used below this line.
    std::optional<Match> match(std::in_place, std::move(map), settings);
    match->attach(0, bot);
    match->attach(1, opponent);
    MatchLog log(options.messages ? &std::cout : nullptr, options.commands.empty() ? nullptr : &commands);
    // The observers hold references to log and options, so both have to live until run() has
    // returned.
    if (options.messages || !options.commands.empty()) match->observe([&log](const World& world) { log.update(world); });
    if (options.snapshotEvery > 0)
    {
        // Does nothing when the folder is already there; a failure throws and ends up in
        // playGameHere.
        std::filesystem::create_directories("arena-snapshots");
        match->observe([&options](const World& world) {
            // With --snapshot 500 the pictures are of frames 500, 1000, 1500 and so on.
            if (world.frame() % options.snapshotEvery != 0) return;
            char name[64];
            // Six padded digits keep the file names in frame order up to frame 999999. The longest
            // name, with the prefix "game100000-frame" and an eight-digit frame, takes 45
            // characters and fits the buffer.
            std::snprintf(name, sizeof name, "arena-snapshots/%s-%06d.png", options.snapshotPrefix.c_str(), world.frame());
            BWTA::writePng(drawMatch(world), name);
        });
    }
    const MatchResult result = match->run();
    log.update(match->world());   // what the modules did at the end
    const Report report = Report::of(*match, result);
    std::cout << report.text();
    outcome.winner = result.winner;
    outcome.frames = result.framesPlayed;
    if (!options.picture.empty() && !BWTA::writePng(drawMatch(match->world()), options.picture))
        return fail("cannot write " + options.picture, 1);
    if (!options.report.empty())
    {
        // A stream that could not be opened stays in its failed state, so the one test after the
        // write covers the opening too.
        std::ofstream out(options.report);
        out << report.json();
        if (!out) return fail("cannot write " + options.report, 1);
    }
    if (commands.is_open() && !commands) return fail("cannot write " + options.commands, 1);
    match.reset();   // the modules go before their libraries
    return 0;
}

// Plays the game in this process; the exit status, with a failure's reason printed.
int playGameHere(const GameOptions& options, GameOutcome& outcome)
{
    // Turns exceptions into a status. In a series this runs in a forked child, where an exception
    // going further up would unwind through the child's copy of playSeries and miss its _exit.
    try
    {
        return playGame(options, outcome);
    }
    catch (const MapError& e)
    {
        return fail(std::string("bad map: ") + e.what(), 1);
    }
    catch (const std::exception& e)
    {
        return fail(e.what(), 1);
    }
}

// Plays the games one after the other, each in a process of its own (so each loads the modules
// afresh), handing the records over between them, and prints the sum.
int playSeries(GameOptions options, int games, const std::string& reportPath)
{
    const RecordDirectories directories = recordDirectories();
    const std::string names[2] = {sideName(options.bot),
                                  sideName(options.opponent) + (sideName(options.opponent) == sideName(options.bot) ? "-2" : "")};
    // The values as given are kept aside, because the loop overwrites those in options. Without
    // that, game 2 would number the path that game 1 had already numbered.
    const std::string picture = options.picture, commands = options.commands;
    const std::uint64_t seed = options.seed;
    options.report.clear();   // the report of a series is its sum
    int wins[2] = {0, 0}, draws = 0;
    // Wider than int because the sum can reach 100,000 games of 10,000,000 frames, which is 10^12.
    long long frames = 0;
    std::vector<GameOutcome> outcomes;
    for (int i = 0; i < games; ++i)
    {
        // Runs between games only: not before the first, and not after the last.
        if (i > 0) handOverRecords(directories);
        std::cout << "game " << i + 1 << " of " << games << "\n";
        // Has to come before fork: text still in the buffer would be copied into the child and
        // printed twice.
        std::cout.flush();
        // Seed 7 gives the third game seed 9. The addition is unsigned, so a seed near the top of
        // the range wraps round to 0.
        options.seed = seed + std::uint64_t(i);
        options.snapshotPrefix = "game" + std::to_string(i + 1) + "-frame";
        options.picture = numbered(picture, i + 1);
        options.commands = numbered(commands, i + 1);
        int channel[2];
        if (pipe(channel) != 0) return fail("cannot open a pipe", 1);
        const pid_t child = fork();
        if (child < 0) return fail("cannot start a game", 1);
        if (child == 0)
        {
            // Each process closes the end of the pipe that it does not use.
            close(channel[0]);
            GameOutcome outcome;
            int status = playGameHere(options, outcome);
            // _exit does not flush C++ streams, so the report would be lost without this.
            std::cout.flush();
            // The outcome is sent even when the game failed; the parent looks at the status as
            // well. The few bytes fit into the pipe's buffer, so the child need not wait for the
            // parent to read.
            if (write(channel[1], &outcome, sizeof outcome) != ssize_t(sizeof outcome)) status = 1;
            // Leaves without running the exit handlers and static destructors that the child
            // inherited from the parent.
            _exit(status);
        }
        // Must be closed before the read: while the parent itself holds a write end, a child that
        // dies without writing would leave the read waiting for ever.
        close(channel[1]);
        GameOutcome outcome;
        // Blocks until the child has sent its outcome or has ended, so the games run strictly one
        // at a time.
        const bool read = ::read(channel[0], &outcome, sizeof outcome) == ssize_t(sizeof outcome);
        close(channel[0]);
        int status = 0;
        waitpid(child, &status, 0);
        // The first failed game ends the series without a sum. A child that exited with an error
        // passes its status on; one killed by a signal, or one whose outcome did not arrive,
        // counts as 1.
        if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return WIFEXITED(status) && WEXITSTATUS(status) != 0 ? WEXITSTATUS(status) : 1;
        outcomes.push_back(outcome);
        frames += outcome.frames;
        if (outcome.winner >= 0) ++wins[outcome.winner];
        else ++draws;
    }
    // The mean is an integer division: 10001 frames in 2 games give 5000. The range check on
    // --games keeps the divisor above zero.
    std::cout << "series: " << games << " games; " << names[0] << " won " << wins[0] << ", " << names[1] << " won "
              << wins[1] << ", drawn " << draws << "; mean frames " << frames / games << "\n";
    if (!reportPath.empty())
    {
        std::ofstream out(reportPath);
        out << "{\n  \"games\": " << games << ",\n  \"wins\": {\"" << names[0] << "\": " << wins[0] << ", \"" << names[1]
            << "\": " << wins[1] << "},\n  \"draws\": " << draws << ",\n  \"results\": [";
        // One entry per game in playing order; a draw has null as its winner.
        for (std::size_t i = 0; i < outcomes.size(); ++i)
            out << (i ? ", " : "") << "{\"winner\": "
                << (outcomes[i].winner >= 0 ? "\"" + names[outcomes[i].winner] + "\"" : std::string("null"))
                << ", \"frames\": " << outcomes[i].frames << "}";
        out << "]\n}\n";
        if (!out) return fail("cannot write " + reportPath, 1);
    }
    return 0;
}
}

// Works in stages: parse, branch off to the analysis if asked, probe the libraries, then play.
// Everything wrong with the arguments is thus reported with status 2 before a game begins.
int main(int argc, char** argv)
{
    GameOptions game;
    std::string analyze;
    int games = 1;
    // Kept as text so that wholeNumber sees exactly what was typed; it is converted once parsing
    // has succeeded.
    std::string seed = "0";

    CLI::App app("Plays a game of a module against an opponent in the headless arena and reports it.", "arena");
    app.footer(footer);
    // A later value of an option replaces an earlier one, so that scripts/play's defaults can be overridden.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    const std::vector<std::string> races{"Zerg", "Terran", "Protoss", "Random"};
    auto* map = app.add_option("--map", game.map, "the map: a map file or a recorded map's folder (docs/maps.md)")
                    ->type_name("MAP")
                    ->check(CLI::ExistingPath);
    auto* bot = app.add_option("--bot", game.bot, "side 0, the module played (its records are handed over in a series)")
                    ->type_name("MODULE")
                    ->check(moduleName);
    app.add_option("--race", game.race, "side 0's race")->type_name("R")->check(CLI::IsMember(races, CLI::ignore_case))->capture_default_str();
    app.add_option("--opponent", game.opponent, "side 1")->type_name("NAME")->check(moduleName)->capture_default_str();
    app.add_option("--opponent-race", game.opponentRace, "side 1's race")
        ->type_name("R")
        ->check(CLI::IsMember(races, CLI::ignore_case))
        ->capture_default_str();
    app.add_option("--seed", seed, "the seed of the start and of everything drawn in the game")->type_name("N")->check(wholeNumber)->capture_default_str();
    app.add_option("--frames", game.frames, "the frame limit: at it the higher score wins (equal scores draw)")
        ->type_name("N")
        ->check(CLI::Range(1, MaxFrameLimit))
        ->capture_default_str();
    app.add_option("--games", games, "plays N games, game i with seed + i, each in a process of its own")
        ->type_name("N")
        ->check(CLI::Range(1, MaxGames))
        ->capture_default_str();
    app.add_option("--report", game.report, "writes the report (of a series: its sum) as JSON")->type_name("FILE")->check(writableFile);
    app.add_option("--picture", game.picture, "writes a PNG picture of the end (FILE-I.png per game in a series)")
        ->type_name("FILE")
        ->check(writableFile);
    app.add_option("--snapshot", game.snapshotEvery, "writes a PNG picture every N frames into arena-snapshots/ (0: none)")
        ->type_name("N")
        ->check(CLI::Range(0, MaxFrameLimit));
    app.add_flag("--messages", game.messages, "prints each game message of each side with its frame as it happens");
    app.add_option("--commands", game.commands,
                   "writes every command of each side with its frame, unit, target and whether it was\n"
                   "taken, one a line, tab-separated (FILE-I per game in a series)")
        ->type_name("FILE")
        ->check(writableFile);
    app.add_flag("--nondeterministic", game.nondeterministic,
                 "the modules read the machine's clock and random source, as under the real host\n"
                 "(games then differ from run to run)");
    auto* analysis = app.add_option("--analyze", analyze, "shows how the terrain analysis sees the map (see below)")
                         ->type_name("MAP")
                         ->check(CLI::ExistingPath);
    // The analysis brings its own map and plays no module. --report and --picture stay allowed,
    // since it uses them too.
    analysis->excludes(map)->excludes(bot);
    try
    {
        app.parse(argc, argv);
        // Neither option can be marked as required, because --analyze does without both. Throwing
        // CLI11's own error sends the case through the same handler as other bad arguments.
        if (analyze.empty() && game.map.empty()) throw CLI::RequiredError("--map");
        if (analyze.empty() && game.bot.empty()) throw CLI::RequiredError("--bot");
    }
    catch (const CLI::CallForHelp&)
    {
        // CallForHelp derives from ParseError, so its handler has to stand first, or --help would
        // end with status 2.
        std::cout << app.help();
        return 0;
    }
    catch (const CLI::ParseError& e)
    {
        return fail(std::string(e.what()) + " (arena --help shows the usage)", 2);
    }
    if (!analyze.empty()) return runAnalyzeCommand(analyze, game.report, game.picture);
    // The result needs no test: the text is either the default "0" or has passed wholeNumber.
    std::from_chars(seed.data(), seed.data() + seed.size(), game.seed);

    // A module library that cannot be loaded is a bad argument, found before any game is played.
    for (const std::string& module : {game.bot, game.opponent})
    {
        if (isBuiltIn(module)) continue;
        try
        {
            // Loaded only to see whether it can be, and released at the end of the block; playGame
            // loads it again for the game itself.
            ModuleLibrary probe(module);
        }
        catch (const ModuleError& e)
        {
            return fail(e.what(), 2);
        }
    }
    // A single game needs no process of its own, and its output files keep the names as given.
    if (games == 1)
    {
        GameOutcome outcome;
        return playGameHere(game, outcome);
    }
    // The report path travels separately, because playSeries clears it in the options so that the
    // single games do not write to it.
    return playSeries(game, games, game.report);
}
