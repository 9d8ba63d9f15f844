// The strategy registry and the opponent record on disk.
#include "BotScenario.h"
#include "Config.h"
#include "OpponentRecordFile.h"
#include "StrategyManager.h"
#include "VellingroveModule.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <unistd.h>

using namespace BWAPI;
namespace fs = std::filesystem;

namespace
{
// Gives each test its own pair of directories and points the configuration at them. Results are
// read from one and written to the other, so a test can tell what was loaded from what was saved.
struct StrategyManagerTest : ::testing::Test
{
    BotScenario game{Races::Protoss, Races::Zerg, "Some Bot"};
    // Members are initialised in the order they are declared, so this path has to stand before the
    // two made from it. The test's name in it keeps tests from sharing files.
    fs::path root = fs::path(::testing::TempDir()) /
                    ("record-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::path readDir = root / "read";
    fs::path writeDir = root / "write";

    // Clears what an aborted run may have left behind. Only the read directory is made: the write
    // directory stays absent, so tests can see whether counting a result creates it.
    void SetUp() override
    {
        fs::remove_all(root);
        fs::create_directories(readDir);
        Config::Strategy::ReadDirectory = readDir.string() + "/";
        Config::Strategy::WriteDirectory = writeDir.string() + "/";
    }
    void TearDown() override { fs::remove_all(root); }

    static StrategyManager& manager() { return StrategyManager::Instance(); }
    // The build order holds a single Probe, so a registered strategy can be told from the empty
    // order returned for an unknown one.
    static void registerNamed(const std::string& name, const std::string& group = "")
    {
        BuildOrder order(Races::Protoss);
        order.add(UnitTypes::Protoss_Probe);
        manager().registerStrategy(name, StrategyRecord(name, Races::Protoss, group, order));
    }
    // Binary mode, here and in reading back, keeps the line ends as they are, so contents can be
    // compared byte for byte.
    static void writeFile(const fs::path& path, const std::string& text)
    {
        std::ofstream out(path, std::ios::binary);
        out << text;
    }
    static std::string readFile(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Gives wins, then losses. The lookup throws for a name that is not registered, so a missing
    // strategy fails the test instead of passing as 0 and 0.
    std::pair<int, int> counts(const std::string& name) const
    {
        const StrategyRecord& record = manager().strategies().at(name);
        return {record._wins, record._losses};
    }
};
}

TEST_F(StrategyManagerTest, file_names_keep_ordinary_names_and_escape_the_rest)
{
    struct Case { std::string enemy; std::string file; };
    // Each blank becomes an underscore; a leading dot and characters special in paths become % and
    // two hex digits. Later dots stay, so ".." gives "%2E." before the ending. A lone % stands for
    // the empty name and cannot clash, since a real % becomes %25. Windows device names, in either
    // case and also before a dot, get their first letter escaped: "con.x" gives "%63on.x", while
    // "CONSOLE" and "COM" are left alone. The name with a zero byte needs its length given, or it
    // would end there.
    const Case cases[] = {
        {"Some Bot", "Some_Bot.txt"},
        {"Some  Bot ", "Some__Bot_.txt"},
        {"Mr.Bot", "Mr.Bot.txt"},
        {"[TEAM]x-1_(a)", "[TEAM]x-1_(a).txt"},
        {"../evil", "%2E.%2Fevil.txt"},
        {"..", "%2E..txt"},
        {"..\\evil", "%2E.%5Cevil.txt"},
        {"/etc/passwd", "%2Fetc%2Fpasswd.txt"},
        {"C:evil", "C%3Aevil.txt"},
        {"a<b>c\"d|e?f*g", "a%3Cb%3Ec%22d%7Ce%3Ff%2Ag.txt"},
        {"50%", "50%25.txt"},
        {"tab\there\n", "tab%09here%0A.txt"},
        {std::string("nul\0byte", 8), "nul%00byte.txt"},
        {"\xC3\xA9t\xE9", "%C3%A9t%E9.txt"},
        {"", "%.txt"},
        {"CON", "%43ON.txt"},
        {"con.x", "%63on.x.txt"},
        {"Com7", "%43om7.txt"},
        {"LPT1", "%4CPT1.txt"},
        {"CONSOLE", "CONSOLE.txt"},
        {"COM", "COM.txt"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(OpponentRecordFile::fileName(c.enemy), c.file) << c.enemy;
    }
}

TEST_F(StrategyManagerTest, very_long_names_are_cut_and_stay_distinct)
{
    const std::string a(300, 'a');
    // The names differ only in their 300th character, far behind the part that is kept, so cutting
    // alone would give both the same file.
    const std::string b = std::string(299, 'a') + "b";
    const std::string fileA = OpponentRecordFile::fileName(a);
    const std::string fileB = OpponentRecordFile::fileName(b);
    EXPECT_LE(fileA.size(), 130u);
    EXPECT_NE(fileA, fileB);
    EXPECT_EQ(fileA.substr(0, 100), std::string(100, 'a'));
    // A name of 120 characters is still kept whole, giving 124 with the ending, within the limit
    // of 130 checked above.
    EXPECT_EQ(OpponentRecordFile::fileName(std::string(120, 'a')), std::string(120, 'a') + ".txt");
}

TEST_F(StrategyManagerTest, hostile_enemy_names_write_only_inside_the_write_directory)
{
    const std::string hostile[] = {"../../outside", "..", ".", "/abs", "a/../../b", "..\\..\\x", "C:\\x", "", "NUL",
                                   std::string(1000, '/'), "x\ny", "\x01\x02"};
    // A registered and chosen strategy gives every round a proper record to write, so that only
    // the enemy's name varies.
    registerNamed("S");
    Config::Strategy::ChosenStrategy = "S";
    for (const std::string& name : hostile)
    {
        const std::string file = OpponentRecordFile::fileName(name);
        EXPECT_EQ(file.find_first_of("/\\:\n"), std::string::npos) << name;
        // Reading the first character is possible for the empty name too, as its file name is
        // never empty.
        EXPECT_NE(file[0], '.') << name;

        game.scenario.world().player(1).name = name;
        // Starts each round without the previous round's file, so the count of entries below holds
        // for this name alone.
        fs::remove_all(writeDir);
        manager().countResult(true);
        // The walk starts at the common parent, so a file that landed beside the write directory
        // or in the read directory would be counted too.
        std::vector<fs::path> written;
        for (const auto& entry : fs::recursive_directory_iterator(root)) written.push_back(entry.path());
        // The read directory, the write directory and the one record file in it.
        ASSERT_EQ(written.size(), 3u) << name;
        EXPECT_TRUE(fs::exists(writeDir / file)) << name;
    }
    EXPECT_TRUE(game.messages().empty());
}

TEST_F(StrategyManagerTest, reading_sets_the_counts_of_registered_strategies_only)
{
    registerNamed("Alpha");
    registerNamed("Beta");
    registerNamed("Gamma");
    // Unregistered names are passed over, and extra fields after two good counts do no harm. The
    // Gamma lines each have one defect: no number, a negative one, one too large for an int, or a
    // missing count.
    writeFile(readDir / "Some_Bot.txt",
              "Alpha 3 5\n"
              "Gone 9 9\n"
              "Beta 1 2 extra fields\n"
              "Gamma x 4\n"
              "Gamma -1 4\n"
              "Gamma 99999999999 4\n"
              "Gamma 7\n"
              "\n"
              "   \n");
    manager().loadOpponentRecord();
    EXPECT_EQ(counts("Alpha"), std::make_pair(3, 5));
    EXPECT_EQ(counts("Beta"), std::make_pair(1, 2));
    // A bad line is skipped whole. Taking over just its readable part would show here as 4 losses
    // or 7 wins.
    EXPECT_EQ(counts("Gamma"), std::make_pair(0, 0));

    // Read again: the counts are set, not added.
    manager().loadOpponentRecord();
    EXPECT_EQ(counts("Alpha"), std::make_pair(3, 5));
    EXPECT_TRUE(game.messages().empty());
}

TEST_F(StrategyManagerTest, a_win_is_counted_and_the_file_rewritten_whole_in_name_order)
{
    registerNamed("Beta");
    registerNamed("Alpha");
    registerNamed("Zeta");
    writeFile(readDir / "Some_Bot.txt", "Alpha 3 5\nGone 9 9\nZeta 0 2\n");
    fs::create_directories(writeDir);
    // The old file is longer than the new record, so writing over its beginning would leave a tail
    // behind.
    writeFile(writeDir / "Some_Bot.txt", "Old 1 1\nLonger text that must not survive\n");
    manager().loadOpponentRecord();

    Config::Strategy::ChosenStrategy = "Alpha";
    manager().countResult(true);
    // Alpha goes from 3 to 4 wins. Gone is dropped because it is not registered, and Beta appears
    // with zeros although it has no history.
    EXPECT_EQ(readFile(writeDir / "Some_Bot.txt"), "Alpha 4 5\nBeta 0 0\nZeta 0 2\n");
    EXPECT_FALSE(fs::exists(writeDir / "Some_Bot.txt.tmp"));

    Config::Strategy::ChosenStrategy = "Zeta";
    // The second result builds on the counts in memory: the file in the read directory still says
    // 3 wins for Alpha, yet 4 are written again.
    manager().countResult(false);
    EXPECT_EQ(readFile(writeDir / "Some_Bot.txt"), "Alpha 4 5\nBeta 0 0\nZeta 0 3\n");
}

TEST_F(StrategyManagerTest, names_with_blanks_keep_their_history)
{
    registerNamed("Two Words");
    registerNamed("100%");
    registerNamed("Plain");
    Config::Strategy::ChosenStrategy = "Two Words";
    manager().countResult(true);
    Config::Strategy::ChosenStrategy = "100%";
    manager().countResult(false);
    const std::string text = readFile(writeDir / "Some_Bot.txt");
    // The fields of a line are parted by blanks, so a blank inside a name has to be escaped or its
    // second word would be taken for a count. The % is escaped too, which keeps the way back
    // unambiguous.
    EXPECT_EQ(text, "100%25 0 1\nPlain 0 0\nTwo%20Words 1 0\n");

    // What was written becomes what is read, so loading has to undo the escapes to find the
    // registered names.
    fs::copy_file(writeDir / "Some_Bot.txt", readDir / "Some_Bot.txt");
    registerNamed("Two Words");
    registerNamed("100%");
    manager().loadOpponentRecord();
    EXPECT_EQ(counts("Two Words"), std::make_pair(1, 0));
    EXPECT_EQ(counts("100%"), std::make_pair(0, 1));
}

TEST_F(StrategyManagerTest, an_unregistered_choice_starts_empty_and_is_counted_as_none)
{
    registerNamed("Known", "zealots");
    Config::Strategy::ChosenStrategy = "Unknown";
    const BuildOrder& order = manager().chosenBuildOrder();
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(order.getRace(), Races::Protoss);
    EXPECT_TRUE(game.reported("Strategy not found: Unknown, returning empty initial build order"));
    // One request for the order files one report, not several.
    EXPECT_EQ(game.reportCount(), 1);

    manager().adoptOpeningGroup();
    EXPECT_EQ(manager().currentOpeningGroup(), "");
    manager().countResult(false);
    // The loss is booked under None and not under the unknown name, and the registered strategy
    // keeps its zeros.
    EXPECT_EQ(readFile(writeDir / "Some_Bot.txt"), "Known 0 0\nNone 0 1\n");

    Config::Strategy::ChosenStrategy = "Known";
    EXPECT_EQ(manager().chosenBuildOrder().size(), 1u);
    manager().adoptOpeningGroup();
    EXPECT_EQ(manager().currentOpeningGroup(), "zealots");
}

TEST_F(StrategyManagerTest, a_result_counted_without_a_loaded_record_keeps_the_history)
{
    // Record keeping switched on during the game: nothing was read at start.
    registerNamed("Alpha");
    // The history is on disk but is not loaded before the result is counted. Counting has to read
    // it first, or the file written would say 1 win and 0 losses.
    writeFile(readDir / "Some_Bot.txt", "Alpha 3 5\n");
    Config::Strategy::ChosenStrategy = "Alpha";
    manager().countResult(true);
    EXPECT_EQ(readFile(writeDir / "Some_Bot.txt"), "Alpha 4 5\n");
}

TEST_F(StrategyManagerTest, a_record_that_cannot_be_read_is_announced_and_not_replaced)
{
    registerNamed("Alpha");
    // With one directory for both, writing the result would replace the very record that could not
    // be read, and its history would be lost.
    Config::Strategy::WriteDirectory = Config::Strategy::ReadDirectory;
    // A directory where the file should be cannot be read.
    fs::create_directories(readDir / "Some_Bot.txt");
    manager().loadOpponentRecord();
    EXPECT_TRUE(game.said("Could not read opponent record: " + (readDir / "Some_Bot.txt").string()));
    Config::Strategy::ChosenStrategy = "Alpha";
    // The failed load is remembered up to here: the result is not written, and a second message
    // says so.
    manager().countResult(true);
    EXPECT_TRUE(game.said("Opponent record " + (readDir / "Some_Bot.txt").string() +
                          " could not be read, so it is not replaced"));
    EXPECT_TRUE(fs::is_directory(readDir / "Some_Bot.txt"));
}

TEST_F(StrategyManagerTest, a_failed_write_is_announced_and_leaves_the_old_file)
{
    registerNamed("Alpha");
    fs::create_directories(writeDir);
    writeFile(writeDir / "Some_Bot.txt", "Alpha 7 7\n");
    // The temporary file cannot be made.
    Config::Strategy::ChosenStrategy = "Alpha";
    // Counting a result would otherwise read the record first, and the failure provoked below
    // would then hit the reading instead of the writing. A record that does not exist yet is no
    // read failure.
    manager().loadOpponentRecord();   // nothing but the write is left to open a file
    // The temporary file cannot be made: no further file can be opened (this holds for every user).
    rlimit files{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &files), 0);
    // dup gives the lowest free descriptor, so all numbers below it are in use. With that number
    // as the limit no new one can be had: if 0 to 4 are open, dup gives 5, and a limit of 5 allows
    // 0 to 4 only.
    const int nextDescriptor = ::dup(0);
    ::close(nextDescriptor);
    // Only the soft limit of the copy is lowered. The hard limit stays, so the old value can be
    // set again without special rights.
    rlimit tight = files;
    tight.rlim_cur = rlim_t(nextDescriptor);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
    manager().countResult(true);
    // Restored before the checks, since reading the file back needs a descriptor itself.
    setrlimit(RLIMIT_NOFILE, &files);
    EXPECT_TRUE(game.said("Could not write opponent record: " + (writeDir / "Some_Bot.txt").string()));
    EXPECT_EQ(readFile(writeDir / "Some_Bot.txt"), "Alpha 7 7\n");
}

TEST_F(StrategyManagerTest, links_planted_in_the_write_directory_are_never_written_through)
{
    registerNamed("Alpha");
    Config::Strategy::ChosenStrategy = "Alpha";
    fs::create_directories(writeDir);
    const fs::path outside = root / "outside.txt";
    writeFile(outside, "precious\n");

    // A link under the old fixed temporary name is left alone; the record is written beside it.
    fs::create_symlink(outside, writeDir / "Some_Bot.txt.tmp");
    manager().countResult(true);
    EXPECT_EQ(readFile(outside), "precious\n");
    EXPECT_EQ(readFile(writeDir / "Some_Bot.txt"), "Alpha 1 0\n");

    // A link in place of the record itself is refused and announced.
    fs::remove(writeDir / "Some_Bot.txt");
    fs::create_symlink(outside, writeDir / "Some_Bot.txt");
    manager().countResult(true);
    EXPECT_EQ(readFile(outside), "precious\n");
    // The link must still be there: putting a new file in its place would also have left the
    // outside file unchanged, but would not be a refusal.
    EXPECT_TRUE(fs::is_symlink(writeDir / "Some_Bot.txt"));
    EXPECT_TRUE(game.said("Could not write opponent record: " + (writeDir / "Some_Bot.txt").string()));
    // No temporary file is left behind.
    for (const auto& entry : fs::directory_iterator(writeDir))
        EXPECT_TRUE(entry.path().filename() == "Some_Bot.txt" || entry.path().filename() == "Some_Bot.txt.tmp")
            << entry.path();
}

TEST_F(StrategyManagerTest, the_module_counts_the_result_only_with_record_keeping_on)
{
    registerNamed("Alpha");
    Config::Strategy::ChosenStrategy = "Alpha";
    Vellingrove::VellingroveModule module;
    Config::Modules::UseStrategyIO = false;
    module.onEnd(true);
    // Nothing before this point makes the write directory, so its absence shows that no record was
    // written.
    EXPECT_FALSE(fs::exists(writeDir));
    Config::Modules::UseStrategyIO = true;
    module.onEnd(true);
    // One win, not two: the result that came in while record keeping was off was not counted in
    // memory either.
    EXPECT_EQ(readFile(writeDir / "Some_Bot.txt"), "Alpha 1 0\n");
}

// Supply ahead of need covers what the producers can use while a Pylon is built, and no more:
// as many Zealots, Probes and the like as the producers can start and the money buys.
TEST(SupplyAhead, a_pylon_goes_up_ahead_only_for_what_the_producers_can_use_meanwhile)
{
    struct Case
    {
        int gateways, probes, pylons, minerals;
        bool low;
    };
    // Free supply (half units) = 18 of the Nexus + 16 a Pylon - 2 a Probe; the producers (the Nexus
    // and the Gateways) use 4 each, at most what the minerals buy at 25 a half unit.
    const Case cases[] = {
        {12, 17, 7, 150, false},   // 96 free: twelve idle Gateways with 150 minerals need no Pylon
        {1, 9, 0, 400, true},      // 0 free
        {3, 5, 0, 1000, true},     // 8 free, 16 used meanwhile
        {3, 1, 0, 1000, false},    // 16 free, 16 used meanwhile
        {0, 1, 0, 0, false},       // nothing to pay for
    };
    // This scenario has to exist before the manager is first asked for, and it stays for the whole
    // test, while each row below makes its own.
    BotScenario game{Races::Protoss, Races::Terran};   // the manager takes our race when it is made
    StrategyManager& strategy = StrategyManager::Instance();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.gateways << " gateways, " << c.probes << " probes, " << c.pylons
                                        << " pylons, " << c.minerals << " minerals");
        // A fresh scenario for each row, so the buildings, probes and minerals of one row do not
        // count in the next.
        BotScenario state{Races::Protoss, Races::Terran};
        state.scenario.place(0, UnitTypes::Protoss_Nexus, TilePosition(2, 2));
        // Six Gateways to a row, five tiles apart across and four down, which leaves a tile
        // between buildings of four by three. The twelfth stands at (35, 6).
        for (int i = 0; i < c.gateways; ++i) state.scenario.place(0, UnitTypes::Protoss_Gateway, TilePosition(10 + 5 * (i % 6), 2 + 4 * (i / 6)));
        for (int i = 0; i < c.pylons; ++i) state.scenario.place(0, UnitTypes::Protoss_Pylon, TilePosition(10 + 3 * i, 20));
        for (int i = 0; i < c.probes; ++i) state.scenario.placeAt(0, UnitTypes::Protoss_Probe, Position(100 + 20 * i, 300));
        state.scenario.setMinerals(0, c.minerals);
        state.scenario.as(0);
        // The queue is empty, so the need comes from the producers alone. First row: 18 + 112 - 34
        // = 96 free, while 13 producers could use 52 but 150 minerals buy only 6. Third row: 18 -
        // 10 = 8 free against 4 producers using 16, so supply is low. Fourth row: 16 free against
        // 16 used, and an exact fit is enough.
        EXPECT_EQ(strategy.supplyRunningLow(BuildOrderQueue()), c.low);
    }
}
