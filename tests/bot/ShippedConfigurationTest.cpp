// The configuration file that ships with the bot: every opening reads completely, and every
// strategy that a choice can reach exists for the race that chooses it.
#include "BotScenario.h"
#include "Config.h"
#include "MacroAct.h"
#include "ParseUtils.h"
#include "StrategyManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

using namespace BWAPI;
using rapidjson::Value;

namespace
{
const Race ourRaces[] = {Races::Protoss, Races::Terran, Races::Zerg};
// Unknown yields matchups such as PvU, which the list of required matchup keys further down leaves
// out; for it a missing key is accepted and our race's own entry is checked.
const Race enemyRaces[] = {Races::Protoss, Races::Terran, Races::Zerg, Races::Random, Races::Unknown};

struct ShippedConfigurationTest : ::testing::Test
{
    // The Value references handed out by strategy() and strategies() point into this document, so
    // it has to live as long as the test that walks them.
    rapidjson::Document document;

    void SetUp() override
    {
        Config::ConfigFile::ConfigFileLocation = BRACKENFOLD_CONFIG;
        std::ifstream in(BRACKENFOLD_CONFIG);
        std::stringstream text;
        text << in.rdbuf();
        // Parse copies the strings into the document, so the temporary text may go afterwards. A
        // file that cannot be opened leaves the text empty, which is a parse error, and the fatal
        // check below then keeps the test body from running.
        document.Parse(text.str().c_str());
        ASSERT_FALSE(document.HasParseError());
        ASSERT_TRUE(document.IsObject());
    }
    const Value& strategy() { return document["Strategy"]; }
    const Value& strategies() { return strategy()["Strategies"]; }

    // Every name a strategy value can give, through the combos.
    void reachable(const Value& value, const std::string& mixKey, std::set<std::string>& names, int depth = 0)
    {
        // Combos may name other combos, so two that name each other would recurse without end;
        // depths 0 to 7 are allowed. A fatal check returns only from this call, and only from a
        // void function, which is why the names come back through a reference.
        ASSERT_LT(depth, 8);
        std::vector<std::string> direct;
        if (value.IsString())
        {
            direct.push_back(value.GetString());
        }
        else
        {
            ASSERT_TRUE(value.IsObject());
            // An object has to carry the key asked for: either one name, or an array of objects
            // that each hold a name under "Strategy". The indexing below needs the member to
            // exist.
            ASSERT_TRUE(value.HasMember(mixKey.c_str())) << mixKey;
            const Value& mix = value[mixKey.c_str()];
            if (mix.IsString())
            {
                direct.push_back(mix.GetString());
            }
            else
            {
                ASSERT_TRUE(mix.IsArray());
                for (const Value& element : mix.GetArray()) direct.push_back(element["Strategy"].GetString());
            }
        }
        const Value& combos = strategy()["StrategyCombos"];
        for (const std::string& name : direct)
        {
            if (combos.HasMember(name.c_str()))
            {
                // A combo's name is replaced by what it expands to and never lands in the set
                // itself. The same key is passed down, so a combo reached by race name must have
                // an entry under that race name too.
                reachable(combos[name.c_str()], mixKey, names, depth + 1);
            }
            else
            {
                names.insert(name);
            }
        }
    }
};
}

TEST_F(ShippedConfigurationTest, every_opening_reads_into_items_of_its_own_race_with_nothing_dropped)
{
    BotScenario game;
    int openings = 0;
    for (const auto& entry : strategies().GetObject())
    {
        const std::string name = entry.name.GetString();
        SCOPED_TRACE(name);
        const Race race = ParseUtils::parseRace(entry.value["Race"].GetString());
        ASSERT_TRUE(race == Races::Protoss || race == Races::Terran || race == Races::Zerg);
        ASSERT_TRUE(entry.value["OpeningBuildOrder"].IsArray());
        ASSERT_FALSE(entry.value["OpeningBuildOrder"].Empty());
        for (const Value& item : entry.value["OpeningBuildOrder"].GetArray())
        {
            ASSERT_TRUE(item.IsString());
            const auto [count, text] = ParseUtils::splitCountedItem(item.GetString());
            const MacroAct act(text);
            EXPECT_GE(count, 1) << item.GetString();
            EXPECT_NE(act.getKind(), MacroActs::Empty) << item.GetString();
            // Commands belong to no race, so only the other items are compared with the race of
            // their opening.
            EXPECT_TRUE(act.isCommand() || act.getRace() == race) << item.GetString();
        }
        ++openings;
    }
    EXPECT_EQ(game.reportCount(), 0);
    // A lower bound lets openings be added freely, yet fails if the section shrinks or is empty,
    // when the loop above would have checked nothing.
    EXPECT_GE(openings, 14);
}

// On a map of more than two starts the enemy main has to be found: every opening asks for a scout
// (on two starts "go scout if needed" sends none, the enemy main being known from the start).
TEST_F(ShippedConfigurationTest, every_opening_sends_a_scout_while_the_enemy_main_is_unknown)
{
    BotScenario game;
    for (const auto& entry : strategies().GetObject())
    {
        bool scouts = false;
        for (const Value& item : entry.value["OpeningBuildOrder"].GetArray())
        {
            const MacroAct act(ParseUtils::splitCountedItem(item.GetString()).second);
            // The command type is asked for only when the item is a command; None stands in
            // otherwise and matches none of the three scouting commands.
            const MacroCommandType command = act.isCommand() ? act.getCommandType().getType() : MacroCommandType::None;
            scouts = scouts || command == MacroCommandType::Scout || command == MacroCommandType::ScoutIfNeeded ||
                     command == MacroCommandType::ScoutLocation;
        }
        EXPECT_TRUE(scouts) << entry.name.GetString();
    }
}

TEST_F(ShippedConfigurationTest, every_goal_group_has_an_opening_and_zerg_has_several)
{
    std::map<std::string, std::set<std::string>> groups;   // race -> opening groups
    std::set<std::string> zerg;
    for (const auto& entry : strategies().GetObject())
    {
        const std::string race = entry.value["Race"].GetString();
        groups[race].insert(entry.value["OpeningGroup"].GetString());
        if (race == "Zerg") zerg.insert(entry.name.GetString());
    }
    // The sets are compared exactly, so an opening group added to the file or renamed there has to
    // be changed here as well.
    EXPECT_EQ(groups["Protoss"], (std::set<std::string>{"zealots", "dragoons", "dark templar", "drop"}));
    EXPECT_EQ(groups["Terran"], (std::set<std::string>{"anti-rush", "bio", "vultures", "tanks", "drop"}));
    EXPECT_GE(zerg.size(), 4u);
    EXPECT_TRUE(zerg.count("9PoolSpeed"));
}

TEST_F(ShippedConfigurationTest, every_reachable_choice_is_a_strategy_of_the_choosing_race)
{
    std::map<std::string, std::string> raceOf;
    for (const auto& entry : strategies().GetObject()) raceOf[entry.name.GetString()] = entry.value["Race"].GetString();

    for (Race ours : ourRaces)
    {
        const std::string us = ours.getName();
        ASSERT_TRUE(strategy().HasMember(us.c_str())) << us;
        for (Race enemy : enemyRaces)
        {
            // Built from first letters: Protoss against Zerg gives "PvZ", and Protoss against
            // Random gives "PvR".
            const std::string matchup = us.substr(0, 1) + "v" + enemy.getName().substr(0, 1);
            std::set<std::string> names;
            if (strategy().HasMember(matchup.c_str())) reachable(strategy()[matchup.c_str()], "StrategyMix", names);
            // Added to the same set, so the race's general entry is checked even where a matchup
            // entry exists.
            reachable(strategy()[us.c_str()], "StrategyMix", names);
            // A name that is no strategy at all gets an empty race from the map's operator[], so
            // it fails here just as a strategy of the wrong race does.
            for (const std::string& name : names) EXPECT_EQ(raceOf[name], us) << matchup << " " << name;
        }
        for (const auto& enemy : strategy()["EnemySpecificStrategy"].GetObject())
        {
            std::set<std::string> names;
            // Here the key is our race's name instead of "StrategyMix". An enemy entry that is
            // just one strategy's name would fail, as it is checked for all three of our races and
            // can belong to only one.
            reachable(enemy.value, us, names);
            for (const std::string& name : names) EXPECT_EQ(raceOf[name], us) << enemy.name.GetString() << " " << name;
        }
    }
    for (const char* matchup : {"PvZ", "PvT", "PvP", "PvR", "TvZ", "TvT", "TvP", "TvR", "ZvZ", "ZvT", "ZvP", "ZvR"})
    {
        EXPECT_TRUE(strategy().HasMember(matchup)) << matchup;
    }
}

TEST_F(ShippedConfigurationTest, reading_it_in_every_matchup_is_clean_and_chooses_our_race)
{
    for (Race ours : ourRaces)
    {
        for (Race enemy : enemyRaces)
        {
            for (int mapSize : {2, 3, 4})
            {
                SCOPED_TRACE(ours.getName() + " v " + enemy.getName() + " on " + std::to_string(mapSize));
                // A new scenario for each of the 45 combinations keeps the messages checked below
                // to this one reading.
                BotScenario game(ours, enemy);
                ParseUtils::readConfiguration(mapSize);
                EXPECT_TRUE(Config::ConfigFile::FileWasParsed);
                EXPECT_TRUE(game.messages().empty());
                const auto& registered = StrategyManager::Instance().strategies();
                const auto chosen = registered.find(Config::Strategy::ChosenStrategy);
                // Fatal, because the next check dereferences the iterator.
                ASSERT_NE(chosen, registered.end()) << Config::Strategy::ChosenStrategy;
                EXPECT_EQ(chosen->second._race, ours);
            }
        }
    }
    // Checked after the loops, so these see what the last reading left: Zerg against Unknown on
    // four starts. 2.5 is exact in binary, so plain equality works for it.
    EXPECT_FALSE(Config::Strategy::EnemySpecificChosen);
    EXPECT_EQ(Config::Micro::RegroupRadius, 300);
    EXPECT_EQ(Config::Macro::WorkersPerPatch, 2.5);
    EXPECT_TRUE(Config::Modules::UseStrategyIO);
}

TEST_F(ShippedConfigurationTest, the_example_enemy_gets_its_own_strategy)
{
    // The third argument is what sets this game apart from the Protoss against Zerg games above,
    // where no enemy-specific choice is expected.
    BotScenario game(Races::Protoss, Races::Zerg, "ExampleBot");
    ParseUtils::readConfiguration(2);
    EXPECT_TRUE(Config::Strategy::EnemySpecificChosen);
    EXPECT_EQ(Config::Strategy::ChosenStrategy, "DTRush");
}
