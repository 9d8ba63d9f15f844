// arena: plays one game between a module and an opponent and reports it.
//   arena --map FILE --bot MODULE.so --race R --opponent NAME --seed N --frames N [--report FILE]
//         [--opponent-race R]
//   arena --analyze MAP [--report FILE] [--picture FILE]
// The opponent is a built-in module (passive) or the path of a module library. Exit status: 0 for a
// game played, 1 for a map or module that cannot be used, 2 for bad arguments.
#include "source/AnalyzeCommand.h"
#include "source/MapLoader.h"
#include "source/Match.h"
#include "source/ModuleLoader.h"
#include "source/Report.h"
#include "opponents/ScriptedOpponent.h"
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>

namespace
{
using namespace Arena;

const char* usage =
    "usage: arena --map FILE --bot MODULE.so [--race R] [--opponent NAME] [--opponent-race R] [--seed N] "
    "[--frames N] [--report FILE]\n"
    "       arena --analyze MAP [--report FILE] [--picture FILE]\n"
    "  R is Zerg, Terran, Protoss or Random; NAME is passive, rush, timing, macro or the path of a module library\n";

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
}

int main(int argc, char** argv)
{
    std::map<std::string, std::string> options{{"--race", "Random"}, {"--opponent", "passive"},
                                               {"--opponent-race", "Random"}, {"--seed", "0"}, {"--frames", "0"}};
    for (int i = 1; i < argc; ++i)
    {
        const std::string key = argv[i];
        const bool known = key == "--map" || key == "--bot" || key == "--race" || key == "--opponent" ||
                           key == "--opponent-race" || key == "--seed" || key == "--frames" || key == "--report" ||
                           key == "--analyze" || key == "--picture";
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
    if (!seed || !frames || *frames > 100000000) return fail("--seed and --frames take whole numbers", 2);

    try
    {
        Map map = MapLoader::load(options["--map"]);
        std::optional<ModuleLibrary> botLibrary, opponentLibrary;
        const auto bot = entryFor(options["--bot"], botLibrary);
        if (!bot) return fail("--bot must be a built-in opponent or a module library (.so)", 2);
        const auto opponent = entryFor(options["--opponent"], opponentLibrary);
        if (!opponent) return fail("unknown opponent '" + options["--opponent"] + "'", 2);

        MatchSettings settings;
        settings.seed = std::uint64_t(*seed);
        settings.frameLimit = int(*frames);
        settings.keepRecords = false;
        settings.sides = {MeleeStart::Side{std::filesystem::path(options["--bot"]).stem().string(), *race},
                          MeleeStart::Side{std::filesystem::path(options["--opponent"]).stem().string(), *opponentRace}};
        if (settings.sides[0].name == settings.sides[1].name) settings.sides[1].name += "-2";
        std::optional<Match> match(std::in_place, std::move(map), settings);
        match->attach(0, *bot);
        match->attach(1, *opponent);
        const MatchResult result = match->run();
        const Report report = Report::of(*match, result);
        std::cout << report.text();
        if (options.count("--report"))
        {
            std::ofstream out(options["--report"]);
            out << report.json();
            if (!out) return fail("cannot write " + options["--report"], 1);
        }
        match.reset();   // the modules go before their libraries
        return 0;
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
