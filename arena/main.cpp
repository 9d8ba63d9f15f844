// arena: plays a game (or a series of games) between a module and an opponent and reports it.
//   arena --map FILE --bot MODULE --race R --opponent NAME --seed N --frames N [--report FILE]
//         [--opponent-race R] [--games N] [--snapshot N] [--picture FILE]
//   arena --analyze MAP [--report FILE] [--picture FILE]
// A module is a built-in opponent (passive, rush, timing, macro) or the path of a module library.
// --games plays N games, each in its own process, handing the bot's records over between them;
// --snapshot writes a picture every N frames into arena-snapshots/, --picture one of the end.
// Exit status: 0 for games played, 1 for a map or module that cannot be used, 2 for bad arguments.
#include "source/AnalyzeCommand.h"
#include "source/MapLoader.h"
#include "source/Match.h"
#include "source/ModuleLoader.h"
#include "source/MatchPicture.h"
#include "source/RecordHandOver.h"
#include "source/Report.h"
#include "opponents/ScriptedOpponent.h"
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
using namespace Arena;

const char* usage =
    "usage: arena --map FILE --bot MODULE [--race R] [--opponent NAME] [--opponent-race R] [--seed N] "
    "[--frames N] [--report FILE] [--games N] [--snapshot N] [--picture FILE]\n"
    "       arena --analyze MAP [--report FILE] [--picture FILE]\n"
    "  R is Zerg, Terran, Protoss or Random; MODULE and NAME are passive, rush, timing, macro or\n"
    "  the path of a module library (.so)\n";

std::optional<BWAPI::Race> parseRace(std::string text)
{
    for (char& c : text) c = char(std::tolower((unsigned char)c));
    if (text == "zerg") return BWAPI::Races::Zerg;
    if (text == "terran") return BWAPI::Races::Terran;
    if (text == "protoss") return BWAPI::Races::Protoss;
    if (text == "random") return BWAPI::Races::Random;
    return std::nullopt;
}

std::optional<long long> parseNumber(const std::string& text)
{
    try
    {
        std::size_t used = 0;
        const long long v = std::stoll(text, &used);
        if (used == text.size() && v >= 0) return v;
    }
    catch (const std::exception&)
    {
    }
    return std::nullopt;
}

int fail(const std::string& message, int status)
{
    std::cerr << "arena: " << message << "\n";
    if (status == 2) std::cerr << usage;
    return status;
}

// A module entry for a library, or for a built-in module by name.
std::optional<ModuleEntry> entryFor(const std::string& name, std::optional<ModuleLibrary>& library)
{
    if (name == "passive") return ModuleEntry{{}, [] { return new PassiveModule; }};
    const auto& styles = opponentStyles();
    if (std::find(styles.begin(), styles.end(), name) != styles.end())
        return ModuleEntry{{}, [name] { return new ScriptedOpponent(name); }};
    if (name.size() < 3 || name.substr(name.size() - 3) != ".so") return std::nullopt;
    library.emplace(name);
    const ModuleLibrary* lib = &*library;
    return ModuleEntry{[lib](BWAPI::Game* g) { lib->gameInit(g); }, [lib] { return lib->newAIModule(); }};
}

struct GameOptions
{
    std::string map, bot, opponent;
    std::array<BWAPI::Race, 2> races;
    int frames = 0;
    std::uint64_t seed = 0;
    std::string report, picture;
    int snapshotEvery = 0;
    std::string snapshotPrefix = "frame";
    bool reproducible = true;
};

struct GameOutcome
{
    int winner = -1;
    int frames = 0;
};

std::string sideName(const std::string& module) { return std::filesystem::path(module).stem().string(); }

// Plays one game in this process and prints its report; the exit status.
int playGame(const GameOptions& options, GameOutcome& outcome)
{
    Map map = MapLoader::load(options.map);
    std::optional<ModuleLibrary> botLibrary, opponentLibrary;
    const auto bot = entryFor(options.bot, botLibrary);
    if (!bot) return fail("--bot must be a built-in opponent or a module library (.so)", 2);
    const auto opponent = entryFor(options.opponent, opponentLibrary);
    if (!opponent) return fail("unknown opponent '" + options.opponent + "'", 2);

    MatchSettings settings;
    settings.seed = options.seed;
    settings.frameLimit = options.frames;
    settings.keepRecords = false;
    settings.reproducible = options.reproducible;
    settings.sides = {MeleeStart::Side{sideName(options.bot), options.races[0]},
                      MeleeStart::Side{sideName(options.opponent), options.races[1]}};
    if (settings.sides[0].name == settings.sides[1].name) settings.sides[1].name += "-2";
    std::optional<Match> match(std::in_place, std::move(map), settings);
    match->attach(0, *bot);
    match->attach(1, *opponent);
    if (options.snapshotEvery > 0)
    {
        std::filesystem::create_directories("arena-snapshots");
        match->observe([&options](const World& world) {
            if (world.frame() % options.snapshotEvery != 0) return;
            char name[64];
            std::snprintf(name, sizeof name, "arena-snapshots/%s-%06d.png", options.snapshotPrefix.c_str(), world.frame());
            BWTA::writePng(drawMatch(world), name);
        });
    }
    const MatchResult result = match->run();
    const Report report = Report::of(*match, result);
    std::cout << report.text();
    outcome.winner = result.winner;
    outcome.frames = result.framesPlayed;
    if (!options.picture.empty() && !BWTA::writePng(drawMatch(match->world()), options.picture))
        return fail("cannot write " + options.picture, 1);
    if (!options.report.empty())
    {
        std::ofstream out(options.report);
        out << report.json();
        if (!out) return fail("cannot write " + options.report, 1);
    }
    match.reset();   // the modules go before their libraries
    return 0;
}

// Plays the games one after the other, each in a process of its own (so each loads the modules
// afresh), handing the records over between them, and prints the sum.
int playSeries(GameOptions options, std::uint64_t seed, int games, const std::string& reportPath)
{
    const RecordDirectories directories = recordDirectories();
    const std::string names[2] = {sideName(options.bot),
                                  sideName(options.opponent) + (sideName(options.opponent) == sideName(options.bot) ? "-2" : "")};
    const std::string picture = options.picture;
    int wins[2] = {0, 0}, draws = 0;
    long long frames = 0;
    std::vector<GameOutcome> outcomes;
    for (int i = 0; i < games; ++i)
    {
        if (i > 0) handOverRecords(directories);
        std::cout << "game " << i + 1 << " of " << games << "\n";
        std::cout.flush();
        options.seed = seed + std::uint64_t(i);
        options.snapshotPrefix = "game" + std::to_string(i + 1) + "-frame";
        if (!picture.empty())
        {
            const std::filesystem::path p(picture);
            options.picture = (p.parent_path() / (p.stem().string() + "-" + std::to_string(i + 1) + p.extension().string())).string();
        }
        int channel[2];
        if (pipe(channel) != 0) return fail("cannot open a pipe", 1);
        const pid_t child = fork();
        if (child < 0) return fail("cannot start a game", 1);
        if (child == 0)
        {
            close(channel[0]);
            GameOutcome outcome;
            int status = 1;
            try
            {
                status = playGame(options, outcome);
            }
            catch (const std::exception& e)
            {
                std::cerr << "arena: " << e.what() << "\n";
            }
            std::cout.flush();
            if (write(channel[1], &outcome, sizeof outcome) != ssize_t(sizeof outcome)) status = 1;
            _exit(status);
        }
        close(channel[1]);
        GameOutcome outcome;
        const bool read = ::read(channel[0], &outcome, sizeof outcome) == ssize_t(sizeof outcome);
        close(channel[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return WIFEXITED(status) && WEXITSTATUS(status) != 0 ? WEXITSTATUS(status) : 1;
        outcomes.push_back(outcome);
        frames += outcome.frames;
        if (outcome.winner >= 0) ++wins[outcome.winner];
        else ++draws;
    }
    std::cout << "series: " << games << " games; " << names[0] << " won " << wins[0] << ", " << names[1] << " won "
              << wins[1] << ", drawn " << draws << "; mean frames " << frames / games << "\n";
    if (!reportPath.empty())
    {
        std::ofstream out(reportPath);
        out << "{\n  \"games\": " << games << ",\n  \"wins\": {\"" << names[0] << "\": " << wins[0] << ", \"" << names[1]
            << "\": " << wins[1] << "},\n  \"draws\": " << draws << ",\n  \"results\": [";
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

int main(int argc, char** argv)
{
    std::map<std::string, std::string> options{{"--race", "Random"}, {"--opponent", "passive"},
                                               {"--opponent-race", "Random"}, {"--seed", "0"}, {"--frames", "0"},
                                               {"--games", "1"}, {"--snapshot", "0"}};
    for (int i = 1; i < argc; ++i)
    {
        const std::string key = argv[i];
        if (key == "--nondeterministic")
        {
            options[key] = "yes";
            continue;
        }
        const bool known = key == "--map" || key == "--bot" || key == "--race" || key == "--opponent" ||
                           key == "--opponent-race" || key == "--seed" || key == "--frames" || key == "--report" ||
                           key == "--analyze" || key == "--picture" || key == "--games" || key == "--snapshot";
        if (!known) return fail("unknown option '" + key + "'", 2);
        if (i + 1 >= argc) return fail("option " + key + " needs a value", 2);
        options[key] = argv[++i];
    }
    if (options.count("--analyze"))
        return runAnalyzeCommand(options["--analyze"], options["--report"], options["--picture"]);
    if (!options.count("--map")) return fail("no --map given", 2);
    if (!options.count("--bot")) return fail("no --bot given", 2);
    const auto race = parseRace(options["--race"]);
    const auto opponentRace = parseRace(options["--opponent-race"]);
    if (!race || !opponentRace) return fail("a race must be Zerg, Terran, Protoss or Random", 2);
    const auto seed = parseNumber(options["--seed"]);
    const auto frames = parseNumber(options["--frames"]);
    const auto games = parseNumber(options["--games"]);
    const auto snapshot = parseNumber(options["--snapshot"]);
    if (!seed || !frames || *frames > 100000000) return fail("--seed and --frames take whole numbers", 2);

    GameOptions game;
    game.map = options["--map"];
    game.bot = options["--bot"];
    game.opponent = options["--opponent"];
    game.races = {*race, *opponentRace};
    game.frames = int(*frames);
    game.reproducible = !options.count("--nondeterministic");
    game.picture = options.count("--picture") ? options["--picture"] : "";
    if (!snapshot || !games || *games < 1 || *games > 100000 || *snapshot > 100000000)
        return fail("--snapshot and --games take whole numbers (--games at least 1)", 2);
    game.snapshotEvery = int(*snapshot);
    try
    {
        if (*games == 1)
        {
            game.seed = std::uint64_t(*seed);
            game.report = options.count("--report") ? options["--report"] : "";
            GameOutcome outcome;
            return playGame(game, outcome);
        }
        return playSeries(game, std::uint64_t(*seed), int(*games), options.count("--report") ? options["--report"] : "");
    }
    catch (const MapError& e)
    {
        return fail(std::string("bad map: ") + e.what(), 1);
    }
    catch (const ModuleError& e)
    {
        return fail(e.what(), 1);
    }
    catch (const std::exception& e)
    {
        return fail(e.what(), 1);
    }
}
