/*
 * Plays AI modules in the arena, both through the built program and inside the test process. The
 * ArenaProgram tests start the program with runArena and compare its exit status, its output and
 * the files it writes, among them the log that the test module keeps at the path in
 * ARENA_TEST_MODULE_LOG. The ModuleLoading tests attach modules to a Match and read its frame
 * records, or attach a Watcher that alters the world during play and notes the events it is then
 * told of. The last ones load libraries through loadError and compare the loader's reason. The log
 * variable is set before the module is loaded, and scratch files are removed at the end of a test.
 */
#include <Match.h>
#include <MapLoader.h>
#include <ModuleLoader.h>
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace
{
using namespace Arena;
using namespace BWAPI;

const char* testMap = "tests/arena/maps/test.map";

std::filesystem::path scratch(const std::string& name)
{
    // The process id keeps test processes that run at the same time from sharing files; the name
    // keeps the tests of one process apart.
    return std::filesystem::temp_directory_path() / ("arena-" + std::to_string(::getpid()) + "-" + name);
}

std::vector<std::string> lines(const std::filesystem::path& file)
{
    // A file that cannot be opened gives an empty list, so callers check the size before they use
    // an element.
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::string slurp(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the arena program; the exit status, with its output in `output`.
int runArena(const std::string& arguments, const std::filesystem::path& output)
{
    // The shell splits this line and nothing in it is quoted, so arguments and paths must hold no
    // spaces or shell characters. Standard error joins standard output, and `>` empties the file
    // first, so after several runs it holds the last one's output.
    const std::string command = std::string(ARENA_PROGRAM) + " " + arguments + " > " + output.string() + " 2>&1";
    const int status = std::system(command.c_str());
    // -1 means there was no normal exit. No test expects it, so a crash cannot pass for a refusal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ArenaProgram, loads_the_module_and_delivers_start_events_frames_and_end_in_order)
{
    const auto log = scratch("module.log"), out = scratch("out.txt"), report = scratch("report.json");
    ::setenv("ARENA_TEST_MODULE_LOG", log.c_str(), 1);
    ASSERT_EQ(runArena(std::string("--map ") + testMap + " --bot " + ARENA_TEST_MODULE +
                           " --race Terran --opponent passive --seed 4 --frames 6 --report " + report.string(),
                       out),
              0)
        << slurp(out);
    const auto got = lines(log);
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got.front(), "start 0");
    EXPECT_EQ(got.back(), "end 0");
    // The own units are shown before the first frame, then one onFrame per frame.
    std::vector<std::string> frames, shows;
    // Starts past the end so that min finds the first frame line. A show line read before that
    // compares with the size and passes; one read after it has the larger index and fails.
    std::size_t firstFrame = got.size();
    for (std::size_t i = 0; i < got.size(); ++i)
    {
        if (got[i].rfind("frame ", 0) == 0)
        {
            frames.push_back(got[i]);
            firstFrame = std::min(firstFrame, i);
        }
        if (got[i].rfind("show ", 0) == 0)
        {
            shows.push_back(got[i]);
            EXPECT_LT(i, firstFrame) << got[i];
        }
    }
    // Frames count from 0, so a limit of 6 ends with frame 5.
    EXPECT_EQ(frames, (std::vector<std::string>{"frame 0", "frame 1", "frame 2", "frame 3", "frame 4", "frame 5"}));
    EXPECT_EQ(std::count_if(shows.begin(), shows.end(),
                            [](const std::string& s) { return s.find("Terran_SCV own") != std::string::npos; }),
              4);
    EXPECT_EQ(std::count_if(shows.begin(), shows.end(),
                            [](const std::string& s) { return s.find("Terran_Command_Center own") != std::string::npos; }),
              1);

    const std::string text = slurp(out);
    EXPECT_NE(text.find("frames: 6"), std::string::npos) << text;
    EXPECT_NE(text.find("over 55 ms"), std::string::npos) << text;
    const std::string json = slurp(report);
    EXPECT_NE(json.find("\"frames\": 6"), std::string::npos) << json;
    // Ending at the frame limit leaves no winner, which the report writes as null and MatchResult
    // as -1.
    EXPECT_NE(json.find("\"winner\": null"), std::string::npos) << json;
    // The module gives two commands, a move for the depot and one for a worker. The depot cannot
    // move, so one is taken.
    EXPECT_NE(json.find("\"commandsTaken\": 1"), std::string::npos) << json;
    // Both forms give the same figures: supply in the host's half units (four SCVs of a depot's 20).
    EXPECT_NE(text.find("supply 8/20 (half units)"), std::string::npos) << text;
    EXPECT_NE(json.find("\"supplyUsed\": 8, \"supplyTotal\": 20"), std::string::npos) << json;
    EXPECT_NE(text.find("score 0,"), std::string::npos) << text;
    EXPECT_NE(json.find("\"score\": 0,"), std::string::npos) << json;
    std::filesystem::remove(log);
    std::filesystem::remove(out);
    std::filesystem::remove(report);
}

TEST(ArenaProgram, a_malformed_map_is_reported_with_its_line_and_a_failing_status)
{
    const auto map = scratch("bad.map"), out = scratch("bad-out.txt");
    // The bad character stands in the fourth line, hence the :4: in the expected message.
    std::ofstream(map) << "map 4 2\nterrain\n....\n..?.\n";
    // Status 1 is for a map that was read and found malformed. A missing map, an unknown race or a
    // module that cannot be loaded gives 2, like a mistake on the command line.
    EXPECT_EQ(runArena("--map " + map.string() + " --bot " + ARENA_TEST_MODULE, out), 1);
    const std::string text = slurp(out);
    EXPECT_NE(text.find(map.string() + ":4: unknown terrain character '?'"), std::string::npos) << text;
    EXPECT_EQ(runArena("--map tests/arena/maps/no-such.map --bot " + std::string(ARENA_TEST_MODULE), out), 2);
    EXPECT_EQ(runArena("--map " + std::string(testMap) + " --bot " + ARENA_TEST_MODULE + " --race Elf", out), 2);
    EXPECT_EQ(runArena("--map " + std::string(testMap) + " --bot /no/such/module.so", out), 2);
    std::filesystem::remove(map);
    std::filesystem::remove(out);
}

TEST(ArenaProgram, the_command_line_is_checked_before_any_game_with_one_line_for_what_is_wrong)
{
    const auto log = scratch("cases.log"), out = scratch("cases-out.txt");
    ::setenv("ARENA_TEST_MODULE_LOG", log.c_str(), 1);
    const std::string game = std::string("--map ") + testMap + " --bot " + ARENA_TEST_MODULE;
    struct Case { std::string arguments; int status; std::string says; };
    // Status 2 marks a refusal, and `says` is the part of the output that names its cause. The
    // numbers try the edges of the allowed ranges: 0 and -1 lie below the 1 to 10000000 frames,
    // and 99999999999 would not fit in 32 bits. A seed may be as large as 18446744073709551615,
    // the largest unsigned 64-bit number, so -1 has to be refused and not wrapped round to it.
    const Case cases[] = {
        {"--help", 0, "--messages"},
        // A game against a module that does nothing ends at the default frame limit.
        {game + " --race Zerg", 0, "frames: 30000"},
        {game + " --bogus", 2, "--bogus"},
        {game + " --snapshot -5", 2, "--snapshot"},
        {game + " --frames -1", 2, "not in range 1 to 10000000"},
        {game + " --frames 0", 2, "not in range 1 to 10000000"},
        {game + " --frames 99999999999", 2, "not in range 1 to 10000000"},
        {game + " --frames", 2, "--frames"},
        {game + " --seed abc", 2, "whole number from 0 to 18446744073709551615"},
        {game + " --seed -1", 2, "whole number from 0 to 18446744073709551615"},
        {game + " --games 0", 2, "--games"},
        {game + " --race Elf", 2, "Elf"},
        {"--bot " + std::string(ARENA_TEST_MODULE), 2, "--map is required"},
        {std::string("--map ") + testMap, 2, "--bot is required"},
        {"--map tests/arena/maps/no-such.map --bot " + std::string(ARENA_TEST_MODULE), 2, "no-such.map"},
        {std::string("--map ") + testMap + " --bot tests", 2, "tests is a folder, not a module library"},
        {std::string("--map ") + testMap + " --bot " + ARENA_NOT_A_MODULE, 2, "not a module: no gameInit"},
        // A bare name is a file of the working directory, not the system's library of that name.
        {std::string("--map ") + testMap + " --bot libc.so.6", 2, "libc.so.6 is neither a built-in module"},
        {game + " --opponent nobody", 2, "nobody is neither a built-in module"},
        // Files that cannot be written are found before the game, not after it.
        {game + " --report /no/such/folder/report.json", 2, "cannot write /no/such/folder/report.json"},
        {game + " --picture tests", 2, "tests is a folder"},
        {game + " --commands /no/such/folder/commands.tsv", 2, "cannot write /no/such/folder/commands.tsv"},
        {"--analyze " + std::string(testMap) + " --bot " + ARENA_TEST_MODULE, 2, "excludes"},
    };
    for (const Case& c : cases)
    {
        // Each run overwrites `out`, so the text read next belongs to this case alone.
        const int status = runArena(c.arguments, out);
        const std::vector<std::string> said = lines(out);
        const std::string text = slurp(out);
        EXPECT_EQ(status, c.status) << c.arguments << "\n" << text;
        EXPECT_NE(text.find(c.says), std::string::npos) << c.arguments << "\n" << text;
        if (c.status == 2)
        {
            // A refusal is one line that begins with the program's name, with no usage text after
            // it. ASSERT guards the use of said[0] below, at the price of leaving the remaining
            // cases untried.
            ASSERT_EQ(said.size(), 1u) << c.arguments << "\n" << text;
            EXPECT_EQ(said[0].rfind("arena: ", 0), 0u) << said[0];
        }
    }
    std::filesystem::remove(log);
    std::filesystem::remove(out);
}

TEST(ArenaProgram, prints_the_game_messages_as_they_come_and_writes_every_command_with_its_target)
{
    const auto log = scratch("said.log"), out = scratch("said-out.txt"), commands = scratch("commands.tsv");
    ::setenv("ARENA_TEST_MODULE_LOG", log.c_str(), 1);
    ASSERT_EQ(runArena(std::string("--map ") + testMap + " --bot " + ARENA_TEST_MODULE +
                           " --race Protoss --frames 4 --messages --commands " + commands.string(),
                       out),
              0)
        << slurp(out);
    const std::vector<std::string> said = lines(out);
    // The side goes by the library's file name without folder and extension, so the expected lines
    // are built from the path and not written out.
    const std::string name = std::filesystem::path(ARENA_TEST_MODULE).stem().string();
    // Printed as it happens: before the report.
    ASSERT_FALSE(said.empty());
    // The five units are the Nexus and its four Probes.
    EXPECT_EQ(said.front(), "frame 0 " + name + ": 5 units");

    const std::vector<std::string> written = lines(commands);
    // A header and two commands: the module gives its orders in frame 0 and none in the three
    // frames after it.
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(written[0], "frame\tside\tunit\tcommand\ttarget\ttaken");
    // The depot may not move; the probe may, to a point 64 pixels below it.
    EXPECT_EQ(written[1].rfind("0\t" + name + "\tProtoss_Nexus #", 0), 0u) << written[1];
    EXPECT_NE(written[1].find("\tMove\t("), std::string::npos) << written[1];
    // The last column is compared with its tab, three characters for no and four for yes, so a
    // longer word with the same ending would not match.
    EXPECT_EQ(written[1].substr(written[1].size() - 3), "\tno");
    EXPECT_EQ(written[2].rfind("0\t" + name + "\tProtoss_Probe #", 0), 0u) << written[2];
    EXPECT_EQ(written[2].substr(written[2].size() - 4), "\tyes");
    std::filesystem::remove(log);
    std::filesystem::remove(out);
    std::filesystem::remove(commands);
}

TEST(ModuleLoading, the_records_show_the_module_commands_and_whether_they_were_taken)
{
    const auto log = scratch("inprocess.log");
    ::setenv("ARENA_TEST_MODULE_LOG", log.c_str(), 1);
    ModuleLibrary library(ARENA_TEST_MODULE);
    MatchSettings settings;
    settings.frameLimit = 3;
    settings.sides = {MeleeStart::Side{"tester", Races::Protoss}, MeleeStart::Side{"passive", Races::Zerg}};
    {
        // Declared after `library`, so the match is destroyed first, while the library whose
        // functions its callbacks use still exists. Keep this order.
        Match match(MapLoader::load(testMap), settings);
        // The first function hands the game to the library, which needs it before its module runs;
        // the second creates the module. PassiveModule is compiled into the test, so its first
        // function is left empty.
        match.attach(0, {[&](Game* g) { library.gameInit(g); }, [&] { return library.newAIModule(); }});
        match.attach(1, {{}, [] { return new PassiveModule; }});
        const MatchResult result = match.run();
        EXPECT_EQ(result.framesPlayed, 3);
        EXPECT_EQ(result.winner, -1);
        // record(0) belongs to side 0 and find(0) looks up frame 0. The result may be null, so it
        // is asserted before use.
        const FrameRecord* frame0 = match.world().record(0).find(0);
        ASSERT_NE(frame0, nullptr);
        ASSERT_EQ(frame0->commands.size(), 2u);
        // The nexus comes first (lower id) and may not move; the probe may.
        EXPECT_EQ(static_cast<ArenaUnit*>(frame0->commands[0].command.getUnit())->state().type, UnitTypes::Protoss_Nexus);
        EXPECT_FALSE(frame0->commands[0].accepted);
        EXPECT_EQ(static_cast<ArenaUnit*>(frame0->commands[1].command.getUnit())->state().type, UnitTypes::Protoss_Probe);
        EXPECT_TRUE(frame0->commands[1].accepted);
        EXPECT_EQ(frame0->commands[1].command.getType(), UnitCommandTypes::Move);
        EXPECT_EQ(frame0->messages, std::vector<std::string>{"5 units"});
        EXPECT_EQ(match.world().record(1).commandsGiven(), 0);
    }
    std::filesystem::remove(log);
}

// A module inside the test that moves the game's units through the world, to see what it is told.
class Watcher : public AIModule
{
public:
    // Keeps a reference, so the match must outlive the watcher.
    explicit Watcher(Match& match) : _match(match) {}
    // One entry for each worker event, such as "2 show Protoss_Probe enemy exists": frame, event,
    // type, side, and whether the unit existed for the watcher at that moment.
    std::vector<std::string> seen;

    void onFrame() override
    {
        World& w = _match.world();
        const int frame = Broodwar->getFrameCount();
        // Changes made in one frame are reported in the next. The Probe set 80 pixels below the
        // own depot in frame 1 is shown in frame 2; sent back to its own start in frame 3, it is
        // hidden in frame 4; the SCV destroyed in frame 5 is reported in frame 6.
        if (frame == 1) w.moveUnit(*enemyWorker(), ownDepotCentre() + Position(0, 80));
        if (frame == 3) w.moveUnit(*enemyWorker(), World::centreOnTile(UnitTypes::Protoss_Nexus, w.player(1).startLocation));
        if (frame == 5) w.destroyUnit(*ownWorker());
    }
    void onUnitShow(Unit u) override { note("show", u); }
    void onUnitHide(Unit u) override { note("hide", u); }
    void onUnitDestroy(Unit u) override { note("destroy", u); }

private:
    void note(const char* what, Unit u)
    {
        // Leaves depots out of the notes. Reading the type, and below the player, is itself part
        // of the test, since both must still answer in a hide or destroy event.
        if (!u->getType().isWorker()) return;
        seen.push_back(std::to_string(Broodwar->getFrameCount()) + " " + what + " " + u->getType().getName() + " " +
                       (u->getPlayer() == Broodwar->self() ? "own" : "enemy") + (u->exists() ? " exists" : ""));
    }
    ArenaUnit* enemyWorker()
    {
        // Takes the first match in the world's list, so frames 1 and 3 move the same Probe as long
        // as that list keeps its order. The caller dereferences the result, so side 1 must have a
        // worker.
        for (ArenaUnit* u : _match.world().units())
            if (u->state().owner == 1 && u->state().type.isWorker()) return u;
        return nullptr;
    }
    ArenaUnit* ownWorker()
    {
        for (ArenaUnit* u : _match.world().units())
            if (u->state().owner == 0 && u->state().type.isWorker() && u->state().alive) return u;
        return nullptr;
    }
    Position ownDepotCentre()
    {
        // The depot type is fixed, so this is right while side 0 plays Terran, as the test below
        // sets it.
        return World::centreOnTile(UnitTypes::Terran_Command_Center, _match.world().player(0).startLocation);
    }
    Match& _match;
};

TEST(ModuleLoading, hidden_and_destroyed_units_stay_readable_during_their_event)
{
    MatchSettings settings;
    settings.frameLimit = 8;
    settings.sides = {MeleeStart::Side{"watcher", Races::Terran}, MeleeStart::Side{"passive", Races::Protoss}};
    Match match(MapLoader::load(testMap), settings);
    Watcher* watcher = nullptr;
    // The assignment keeps a pointer to the module that the match is given, so that its notes can
    // be read once run() is over.
    match.attach(0, {{}, [&] { return watcher = new Watcher(match); }});
    match.run();
    ASSERT_NE(watcher, nullptr);
    std::vector<std::string> later;
    for (const std::string& s : watcher->seen)
        if (s.rfind("0 ", 0) != 0) later.push_back(s);
    // Of the three events, show alone finds the unit existing; in hide and destroy exists() is
    // already false while type and owner can still be read.
    EXPECT_EQ(later, (std::vector<std::string>{"2 show Protoss_Probe enemy exists", "4 hide Protoss_Probe enemy",
                                               "6 destroy Terran_SCV own"}));
}
}

namespace
{
// Turns the outcome into text: the error's message, or "loaded". The library is local, so it is
// released again before the function returns.
std::string loadError(const std::string& path)
{
    try
    {
        ModuleLibrary library(path);
    }
    catch (const ModuleError& e)
    {
        return e.what();
    }
    return "loaded";
}
}

TEST(ModuleLoading, a_module_built_with_hidden_visibility_still_exports_the_contract)
{
    EXPECT_EQ(loadError(ARENA_TEST_MODULE), "loaded");
}

TEST(ModuleLoading, a_library_that_is_not_a_module_or_a_bare_name_is_refused_with_the_loaders_reason)
{
    struct Case { std::string path; std::vector<std::string> parts; };
    // Fragments are compared, as the text between them comes from the system's loader. The ./ is
    // what makes a bare name a file here: dlopen searches the system's folders for a name without
    // a slash.
    const Case cases[] = {
        // The loader's own reason, read before the library is closed.
        {ARENA_NOT_A_MODULE, {": not a module: no gameInit (", "undefined symbol: gameInit)"}},
        // A bare name is a file of the working directory, not the system's library of that name.
        {"libc.so.6", {"cannot load module libc.so.6: ./libc.so.6: ", "No such file"}},
        {"tests", {"cannot load module tests: ./tests: "}},
    };
    for (const Case& c : cases)
    {
        const std::string error = loadError(c.path);
        for (const std::string& part : c.parts) EXPECT_NE(error.find(part), std::string::npos) << c.path << ": " << error;
    }
}
