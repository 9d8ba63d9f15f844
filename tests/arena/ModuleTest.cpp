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
    return std::filesystem::temp_directory_path() / ("arena-" + std::to_string(::getpid()) + "-" + name);
}

std::vector<std::string> lines(const std::filesystem::path& file)
{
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
    const std::string command = std::string(ARENA_PROGRAM) + " " + arguments + " > " + output.string() + " 2>&1";
    const int status = std::system(command.c_str());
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
    EXPECT_NE(json.find("\"winner\": null"), std::string::npos) << json;
    EXPECT_NE(json.find("\"commandsTaken\": 1"), std::string::npos) << json;
    std::filesystem::remove(log);
    std::filesystem::remove(out);
    std::filesystem::remove(report);
}

TEST(ArenaProgram, a_malformed_map_is_reported_with_its_line_and_a_failing_status)
{
    const auto map = scratch("bad.map"), out = scratch("bad-out.txt");
    std::ofstream(map) << "map 4 2\nterrain\n....\n..?.\n";
    EXPECT_EQ(runArena("--map " + map.string() + " --bot " + ARENA_TEST_MODULE, out), 1);
    const std::string text = slurp(out);
    EXPECT_NE(text.find(map.string() + ":4: unknown terrain character '?'"), std::string::npos) << text;
    EXPECT_EQ(runArena("--map tests/arena/maps/no-such.map --bot " + std::string(ARENA_TEST_MODULE), out), 1);
    EXPECT_EQ(runArena("--map " + std::string(testMap) + " --bot " + ARENA_TEST_MODULE + " --race Elf", out), 2);
    EXPECT_EQ(runArena("--map " + std::string(testMap) + " --bot /no/such/module.so", out), 1);
    std::filesystem::remove(map);
    std::filesystem::remove(out);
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
        Match match(MapLoader::load(testMap), settings);
        match.attach(0, {[&](Game* g) { library.gameInit(g); }, [&] { return library.newAIModule(); }});
        match.attach(1, {{}, [] { return new PassiveModule; }});
        const MatchResult result = match.run();
        EXPECT_EQ(result.framesPlayed, 3);
        EXPECT_EQ(result.winner, -1);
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
    explicit Watcher(Match& match) : _match(match) {}
    std::vector<std::string> seen;

    void onFrame() override
    {
        World& w = _match.world();
        const int frame = Broodwar->getFrameCount();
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
        if (!u->getType().isWorker()) return;
        seen.push_back(std::to_string(Broodwar->getFrameCount()) + " " + what + " " + u->getType().getName() + " " +
                       (u->getPlayer() == Broodwar->self() ? "own" : "enemy") + (u->exists() ? " exists" : ""));
    }
    ArenaUnit* enemyWorker()
    {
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
    match.attach(0, {{}, [&] { return watcher = new Watcher(match); }});
    match.run();
    ASSERT_NE(watcher, nullptr);
    std::vector<std::string> later;
    for (const std::string& s : watcher->seen)
        if (s.rfind("0 ", 0) != 0) later.push_back(s);
    EXPECT_EQ(later, (std::vector<std::string>{"2 show Protoss_Probe enemy exists", "4 hide Protoss_Probe enemy",
                                               "6 destroy Terran_SCV own"}));
}
}
