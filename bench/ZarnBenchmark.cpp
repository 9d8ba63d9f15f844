// Build-order search figures for a fixed suite of goals per race, from the game's start and from a
// state just out of an opening: nodes per second, time to the first solution and time to a proven
// optimum (or the best found within 5 s), and whether a single call of one 35 ms frame budget
// already brings a solution. The goals marked "opening" are ones the bot's goal rules produce
// right after its opening book; those are the ones the frame budget target is about.
//
// Every goal but the two mid-game armies is also searched without a time limit to its proven
// optimum, afresh again and again until the searches have used 200 ms of this thread's processor
// time (which a loaded machine disturbs less than the clock on the wall): a single search of the
// small goals lasts a tenth of a millisecond, too short to time alone. Those runs give the nodes
// per second and the median time to the proof; the first gives the answer, whose build order,
// bound and node count go into the checksum printed at the end. A build that answers differently
// prints another checksum. The two mid-game armies take their nodes per second from the 5 s run.
//
//   zarn_bench [--once] [--goal NAME]
//     --once proves each goal a single time (for callgrind); --goal measures only the goal of that
//     name (its checksum then covers that goal alone).
//
// The search prints its own progress lines on the standard output; they are swallowed while a
// search runs and the table is printed at the end.
#include <search/source/ActionTypeData.h>
#include <search/source/DFBB_BuildOrderSmartSearch.h>
#include <search/source/GameStateBuilder.h>
#include <search/source/NaiveBuildOrderSearch.h>
#include <PerformanceCounter.h>
#include <search/source/Tools.h>
#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{
using namespace ZARN;

ActionType A(const char* name) { return ActionTypes::FromName(name); }

GameState gameStart(RaceID race)
{
    GameStateBuilder b(race);
    b.resources(50, 0);
    if (race == Races::Protoss) b.building(A("Protoss_Nexus")).unit(A("Protoss_Probe"), 4);
    if (race == Races::Terran) b.building(A("Terran_Command_Center")).unit(A("Terran_SCV"), 4);
    if (race == Races::Zerg) b.building(A("Zerg_Hatchery")).unit(A("Zerg_Drone"), 4).unit(A("Zerg_Overlord"));
    return b.build();
}

// One base at frame 4000 with the first production and tech buildings, as an opening leaves it.
GameState afterOpening(RaceID race)
{
    GameStateBuilder b(race, 4000);
    b.resources(150, 50);
    if (race == Races::Protoss)
        b.building(A("Protoss_Nexus")).unit(A("Protoss_Probe"), 14).building(A("Protoss_Pylon"))
            .building(A("Protoss_Pylon")).building(A("Protoss_Gateway")).building(A("Protoss_Assimilator"))
            .building(A("Protoss_Cybernetics_Core")).unit(A("Protoss_Zealot"), 2);
    if (race == Races::Terran)
        b.building(A("Terran_Command_Center")).unit(A("Terran_SCV"), 14).building(A("Terran_Supply_Depot"))
            .building(A("Terran_Supply_Depot")).building(A("Terran_Barracks")).building(A("Terran_Refinery"))
            .unit(A("Terran_Marine"), 4);
    if (race == Races::Zerg)
        b.building(A("Zerg_Hatchery")).unit(A("Zerg_Drone"), 12).unit(A("Zerg_Overlord"), 2)
            .building(A("Zerg_Spawning_Pool")).building(A("Zerg_Extractor")).unit(A("Zerg_Zergling"), 4);
    return b.build();
}

struct SuiteGoal
{
    RaceID race;
    const char* name;
    bool afterOpening;
    bool opening;   // produced by the bot's goal rules after its opening
    bool proven;    // searched to its proven optimum without a time limit, for the checksum
    std::vector<std::pair<const char*, int>> entries;
};

const std::vector<SuiteGoal>& suite()
{
    static const std::vector<SuiteGoal> goals = {
        {Races::Protoss, "2 Zealots", false, false, true, {{"Protoss_Zealot", 2}}},
        {Races::Protoss, "2 Zealots, 8 Probes", false, false, true, {{"Protoss_Zealot", 2}, {"Protoss_Probe", 8}}},
        {Races::Protoss, "zealots", true, true, true, {{"Protoss_Zealot", 8}, {"Protoss_Probe", 22}}},
        {Races::Protoss, "dragoons", true, true, true, {{"Singularity_Charge", 1}, {"Protoss_Dragoon", 6}, {"Protoss_Probe", 22}}},
        {Races::Protoss, "dark templar", true, true, true, {{"Protoss_Dark_Templar", 2}, {"Protoss_Probe", 22}}},
        {Races::Protoss, "zealots, 2 nexus", true, false, true,
         {{"Protoss_Zealot", 8}, {"Singularity_Charge", 1}, {"Protoss_Dragoon", 4}, {"Protoss_Robotics_Facility", 1},
          {"Protoss_Probe", 22}}},
        {Races::Protoss, "mid-game army", true, false, false,
         {{"Protoss_Zealot", 6}, {"Protoss_Dragoon", 8}, {"Singularity_Charge", 1}, {"Leg_Enhancements", 1},
          {"Protoss_Ground_Weapons", 1}, {"Protoss_Observer", 2}, {"Protoss_Probe", 26}}},
        {Races::Terran, "4 Marines", false, false, true, {{"Terran_Marine", 4}}},
        {Races::Terran, "anti-rush", true, true, true,
         {{"Terran_Marine", 5}, {"Terran_SCV", 15}, {"Terran_Bunker", 1}, {"Terran_Barracks", 2}}},
        {Races::Terran, "bio", true, true, true, {{"Terran_Marine", 12}, {"Terran_SCV", 20}}},
        {Races::Terran, "vultures", true, true, true, {{"Terran_Vulture", 3}, {"Ion_Thrusters", 1}, {"Terran_SCV", 20}}},
        {Races::Terran, "tanks", true, true, true,
         {{"Terran_Vulture", 1}, {"Terran_Siege_Tank_Tank_Mode", 3}, {"Tank_Siege_Mode", 1}, {"Terran_SCV", 20}}},
        {Races::Terran, "drop", true, true, true, {{"Ion_Thrusters", 1}, {"Terran_Vulture", 1}, {"Terran_SCV", 20}}},
        {Races::Terran, "mid-game army", true, false, false,
         {{"Terran_Marine", 16}, {"Terran_Medic", 4}, {"Stim_Packs", 1}, {"U_238_Shells", 1},
          {"Terran_Infantry_Weapons", 1}, {"Terran_Academy", 1}, {"Terran_Engineering_Bay", 1}, {"Terran_SCV", 26}}},
        {Races::Zerg, "6 Zerglings", false, false, true, {{"Zerg_Zergling", 6}}},
        {Races::Zerg, "hydralisks", true, false, true, {{"Zerg_Hydralisk", 6}, {"Zerg_Drone", 16}}},
        {Races::Zerg, "mutalisks", true, false, true, {{"Zerg_Mutalisk", 6}, {"Zerg_Drone", 16}}},
    };
    return goals;
}

// The search's own progress lines go nowhere while it runs.
class QuietStdout
{
public:
    QuietStdout()
    {
        std::fflush(stdout);
        _saved = dup(1);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        close(null);
    }
    ~QuietStdout()
    {
        std::fflush(stdout);
        dup2(_saved, 1);
        close(_saved);
    }

private:
    int _saved;
};

// Seconds of processor time this thread has used.
double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// FNV-1a over the answers, so that two builds that answer alike print the same number.
struct Checksum
{
    std::uint64_t value = 14695981039346656037ull;
    void add(std::uint64_t word)
    {
        for (int byte = 0; byte < 8; ++byte)
        {
            value ^= (word >> (8 * byte)) & 0xff;
            value *= 1099511628211ull;
        }
    }
};

struct Figures
{
    int naiveFinish = 0;
    int bestFinish = 0;
    bool found = false;
    bool solved = false;
    double firstSolutionMs = -1;
    double totalMs = 0;
    unsigned long long nodes = 0;
    double cpuSeconds = 0;   // of the run the nodes come from
    bool withinOneFrame = false;
    double provenMs = -1;    // the median run without a time limit
};

// A run without a time limit, kept out of line so that valgrind's callgrind can count it alone,
// set-up included: valgrind --tool=callgrind --toggle-collect='*searchToProof*' zarn_bench --once
// counts the instructions of every goal's proven search together.
[[gnu::noinline]] void searchToProof(DFBB_BuildOrderSmartSearch& search)
{
    search.search();
    asm volatile("" ::: "memory");
}

std::unique_ptr<DFBB_BuildOrderSmartSearch> makeSearch(const SuiteGoal& g)
{
    auto search = std::make_unique<DFBB_BuildOrderSmartSearch>(g.race);
    BuildOrderSearchGoal goal(g.race);
    for (const auto& [name, count] : g.entries) goal.setGoal(A(name), std::uint16_t(count));
    search->_goal = goal;
    search->_initialState = g.afterOpening ? afterOpening(g.race) : gameStart(g.race);
    return search;
}

Figures measure(const SuiteGoal& g, bool once, Checksum& checksum)
{
    Figures f;
    {
        const auto probe = makeSearch(g);
        f.naiveFinish = Tools::naiveFinishFrame(probe->_initialState, probe->_goal);
    }

    QuietStdout quiet;
    // One call with a whole frame budget, as the bot's first frame of a search gives it.
    {
        const auto frame = makeSearch(g);
        frame->setTimeLimit(35);
        frame->search();
        f.withinOneFrame = frame->getResults().solutionFound;
    }

    // Slices of 1 ms until the space is exhausted or 5 s have passed.
    const auto search = makeSearch(g);
    search->setTimeLimit(1);
    const double cpuStart = threadSeconds();
    const std::int64_t start = PerformanceCounter::count();
    do
    {
        search->search();
        f.totalMs = PerformanceCounter::elapsedMilliseconds(start, PerformanceCounter::count());
        if (f.firstSolutionMs < 0 && search->getResults().solutionFound) f.firstSolutionMs = f.totalMs;
    } while (!search->getResults().solved && f.totalMs < 5000);

    const SearchResults& r = search->getResults();
    f.found = r.solutionFound;
    f.solved = r.solved;
    f.bestFinish = r.solutionFound ? r.upperBound : f.naiveFinish;
    f.nodes = r.nodesExpanded;
    f.cpuSeconds = threadSeconds() - cpuStart;
    if (!g.proven) return f;

    // Calls without a time limit: their nodes are counted once each, as no slice resumes them.
    // Each search is made before its clock starts, as the slices' search was.
    std::vector<double> provenMs;
    f.nodes = 0;
    f.cpuSeconds = 0;
    do
    {
        const auto whole = makeSearch(g);
        whole->setTimeLimit(0);
        const double wholeCpuStart = threadSeconds();
        const std::int64_t wholeStart = PerformanceCounter::count();
        searchToProof(*whole);
        provenMs.push_back(PerformanceCounter::elapsedMilliseconds(wholeStart, PerformanceCounter::count()));
        f.cpuSeconds += threadSeconds() - wholeCpuStart;
        const SearchResults& answer = whole->getResults();
        f.nodes += answer.nodesExpanded;
        if (provenMs.size() > 1) continue;
        checksum.add(std::uint64_t(answer.upperBound));
        checksum.add(answer.nodesExpanded);
        checksum.add(answer.buildOrder.size());
        for (std::size_t i = 0; i < answer.buildOrder.size(); ++i) checksum.add(answer.buildOrder[i].ID());
    } while (!once && f.cpuSeconds < 0.2);
    std::nth_element(provenMs.begin(), provenMs.begin() + std::ptrdiff_t(provenMs.size() / 2), provenMs.end());
    f.provenMs = provenMs[provenMs.size() / 2];
    return f;
}
}

int main(int argc, char** argv)
{
    bool once = false;
    const char* only = nullptr;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--once") == 0) once = true;
        else if (std::strcmp(argv[i], "--goal") == 0 && i + 1 < argc) only = argv[++i];
        else
        {
            std::fprintf(stderr, "usage: zarn_bench [--once] [--goal NAME]\n");
            return 2;
        }
    }
    std::vector<SuiteGoal> goals;
    for (const SuiteGoal& g : suite())
        if (only == nullptr || std::strcmp(g.name, only) == 0) goals.push_back(g);
    if (goals.empty())
    {
        std::fprintf(stderr, "zarn_bench: no goal named \"%s\"\n", only);
        return 2;
    }

    ActionTypeData::createRecords();
    ActionTypeData::linkBuilders();
    ActionTypeData::linkPrerequisites();
    ActionTypes::buildTables();

    Checksum checksum;
    std::vector<Figures> figures;
    for (const SuiteGoal& g : goals) figures.push_back(measure(g, once, checksum));

    std::printf("%-8s %-22s %-7s %7s %7s %12s %10s %12s %11s %9s\n", "race", "goal", "opening", "naive", "best",
                "nodes/s", "first ms", "optimum ms", "proven ms", "35ms ok");
    bool targetMet = true;
    for (std::size_t i = 0; i < goals.size(); ++i)
    {
        const SuiteGoal& g = goals[i];
        const Figures& f = figures[i];
        const double nodesPerSecond = f.cpuSeconds > 0 ? double(f.nodes) / f.cpuSeconds : 0;
        char first[32];
        char optimum[32];
        if (f.firstSolutionMs >= 0) std::snprintf(first, sizeof first, "%.2f", f.firstSolutionMs);
        else std::snprintf(first, sizeof first, "none");
        if (f.solved) std::snprintf(optimum, sizeof optimum, "%.2f", f.totalMs);
        else std::snprintf(optimum, sizeof optimum, ">5000 (best)");
        char proven[32];
        if (f.provenMs >= 0) std::snprintf(proven, sizeof proven, "%.3f", f.provenMs);
        else std::snprintf(proven, sizeof proven, "-");
        std::printf("%-8s %-22s %-7s %7d %7d %12.0f %10s %12s %11s %9s\n", Races::GetRaceName(g.race).c_str(), g.name,
                    g.opening ? "yes" : "no", f.naiveFinish, f.bestFinish, nodesPerSecond, first, optimum, proven,
                    f.withinOneFrame ? "yes" : "no");
        if (g.opening && !f.withinOneFrame) targetMet = false;
    }
    std::printf("\nEvery opening goal solved within one 35 ms call: %s\n", targetMet ? "yes" : "no");
    std::printf("Answers checksum: %016llx\n", static_cast<unsigned long long>(checksum.value));
    return 0;
}
