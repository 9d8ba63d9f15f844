// The configuration reader on malformed files: a fixed number of inputs generated from a fixed
// seed, some mutated from the shipped file, some built from the file's own keys with values of
// every type and size. The reader must never crash, and a file that is not a JSON object must
// change nothing.
#include "BotScenario.h"
#include "ConfigFile.h"
#include "Config.h"
#include "ParseUtils.h"
#include "StrategyManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

using namespace BWAPI;

namespace
{
// Every setting as text, to tell whether a read changed any.
std::string settingsText()
{
    // The settings go into one string, so two snapshots compare with a single ==. The flags
    // FileWasFound and FileWasParsed stay out of it, since readAndCheck resets them itself.
    // KiteLongerRangedUnits enters by its size.
    std::ostringstream s;
    using namespace Config;
    // Separators keep neighbouring numbers apart: without the comma, 12 and 3 would read the same
    // as 1 and 23. A bool prints as one digit and needs none.
    s << BotInfo::BotName << '|' << BotInfo::Authors << BotInfo::PrintInfoOnStart << Config::BWAPI::SetLocalSpeed << ','
      << Config::BWAPI::SetFrameSkip << Config::BWAPI::UserInput << Config::BWAPI::CompleteMapInformation << Micro::KiteWithRangedUnits
      << Micro::WorkersDefendRush << Micro::RetreatMeleeUnitShields << ',' << Micro::RetreatMeleeUnitHP << ','
      << Micro::RegroupRadius << ',' << Micro::UnitNearEnemyRadius << ',' << Micro::ScoutDefenseRadius << ','
      << Micro::KiteLongerRangedUnits.size() << ',' << Macro::ZARNFrameLimit << ',' << Macro::PylonSpacing << ','
      << Macro::ProductionJamFrameLimit << ',' << Macro::BuildingSpacing << ',' << Macro::WorkersPerRefinery << ','
      << Macro::WorkersPerPatch << ',' << Debug::ErrorLogFilename << '|' << Debug::LogAssertToErrorFile
      << Debug::DrawGameInfo << Debug::DrawProductionInfo << Debug::DrawMapGrid << Debug::DrawZARNStateInfo
      << Modules::UseStrategyIO << Tools::MapGridSize << ',' << Strategy::ScoutHarassEnemy
      << Strategy::SurrenderWhenHopeIsLost << Strategy::ReadDirectory << '|' << Strategy::WriteDirectory << '|'
      << Strategy::UseEnemySpecificStrategy << Strategy::ChosenStrategy << '|' << Strategy::EnemySpecificChosen;
    return s.str();
}

// The draws come from one engine, so an input depends on the draws made before it: one more call
// to below shifts the inputs that follow.
struct Generator
{
    std::mt19937 random{20240611};

    // n must be at least 1, since the distribution needs an upper bound that is not under 0.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    template <class T, std::size_t N> const T& pick(const T (&items)[N]) { return items[below(int(N))]; }

    // Nothing is escaped, so the text must hold no quote or backslash. The names and keys below
    // hold none.
    std::string quoted(const std::string& text) { return "\"" + text + "\""; }

    std::string name()
    {
        static const char* names[] = {"Zerg_Drone", "pylon", "go scout", "go gas until 100", "3 x Zerg_Drone",
                                      "2000000000 x Zerg_Drone", "99999999999999999999 x Protoss_Probe",
                                      "Zerg_Hatchery @ natural", "Pylon @ nowhere", "go none", "none", "Stim_Packs",
                                      "U_238_Shells @ main", "", " ", "%s%n", "@", "x", "9PoolSpeed", "A", "B"};
        // A quarter of the names are one letter repeated up to 2999 times, a quarter are an @
        // between runs of up to 199 spaces, and half come from the list.
        switch (below(4))
        {
        case 0: return std::string(std::size_t(below(3000)), char('a' + below(26)));
        case 1: return std::string(std::size_t(below(200)), ' ') + "@" + std::string(std::size_t(below(200)), ' ');
        default: return pick(names);
        }
    }

    std::string key()
    {
        static const char* keys[] = {"Bot Info", "BWAPI", "Micro", "Macro", "Debug", "Modules", "Tools", "Strategy",
                                     "BotName", "SetLocalSpeed", "UserInput", "KiteLongerRangedUnits", "RegroupRadius",
                                     "WorkersPerPatch", "ZARNFrameLimit", "MapGridSize", "UseStrategyIO",
                                     "StrategyCombos", "EnemySpecificStrategy", "Strategies", "ZvT", "Zerg",
                                     "StrategyMix", "Strategy", "Weight", "Weight2", "Race", "OpeningGroup",
                                     "OpeningBuildOrder", "Enemy Bot", "A", "B", "9PoolSpeed", "ReadDirectory"};
        // One key in ten is an arbitrary name, so the reader also meets keys it does not know.
        return below(10) == 0 ? name() : pick(keys);
    }

    std::string value(int depth)
    {
        static const char* scalars[] = {"true", "false", "null", "0", "-1", "1", "3", "2147483647", "-2147483648",
                                        "2147483648", "1e308", "-1e-308", "3.0", "0.5", "123456789012345678901234567890"};
        // Past depth 6 only scalars and strings are drawn, which ends the recursion. Containers
        // can open at depths 0 to 6, so with the braces of document() the nesting reaches 8 levels
        // at most.
        const int kind = depth > 6 ? below(2) : below(6);
        switch (kind)
        {
        case 0: return pick(scalars);
        case 1: return quoted(name());
        case 2:
        case 3:
        {
            std::string text = "{";
            // Counting down makes i > 1 mean that another member follows: for 3 members a comma
            // comes after the first two. A draw of 0 leaves an empty object.
            for (int i = below(6); i > 0; --i) text += quoted(key()) + ":" + value(depth + 1) + (i > 1 ? "," : "");
            return text + "}";
        }
        default:
        {
            std::string text = "[";
            for (int i = below(8); i > 0; --i) text += value(depth + 1) + (i > 1 ? "," : "");
            return text + "]";
        }
        }
    }

    // A document made of the file's sections with values of every type.
    std::string document()
    {
        // The result is well-formed JSON with an object at the root, so these inputs test how the
        // reader takes odd values, while mutate supplies the broken texts.
        std::string text = "{";
        for (int i = below(8) + 1; i > 0; --i) text += quoted(key()) + ":" + value(0) + (i > 1 ? "," : "");
        return text + "}";
    }

    // The text with a few bytes flipped, removed, repeated or cut off.
    std::string mutate(std::string text)
    {
        // One to four edits are made. An earlier edit can empty the text, and then the loop must
        // stop, because below(0) has no valid range.
        for (int i = below(4) + 1; i > 0 && !text.empty(); --i)
        {
            const std::size_t at = std::size_t(below(int(text.size())));
            switch (below(5))
            {
            case 0: text[at] = char(below(256)); break;
            case 1: text.erase(at, std::size_t(below(40))); break;
            // substr makes a copy first, so inserting the text into itself is well defined. A
            // length past the end is cut to what is left.
            case 2: text.insert(at, text.substr(at, std::size_t(below(200)))); break;
            case 3: text.resize(at); break;
            default:
            {
                static const char* pieces[] = {"{", "}", "[", "]", ",", ":", "\"", "\\", "0", "\"x\":"};
                text.insert(at, pick(pieces));
                break;
            }
            }
        }
        return text;
    }
};

struct ConfigurationFuzzTest : ::testing::Test
{
    BotScenario game;
    ConfigFile file;

    static std::string shippedText()
    {
        std::ifstream in(BRACKENFOLD_CONFIG);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Reads the text and checks what the reader left.
    void readAndCheck(const std::string& text, int mapSize)
    {
        rapidjson::Document expected;
        // This separate parse decides what the reader should report. It takes the length because a
        // mutated text can hold a zero byte, and it parses iteratively because a recursive parse
        // could exhaust the stack on the deeply nested inputs.
        expected.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
        const bool isObject = !expected.HasParseError() && expected.IsObject();

        const std::string before = settingsText();
        const std::size_t strategiesBefore = StrategyManager::Instance().strategies().size();
        // Both flags are lowered first, so a true value afterwards comes from this read and not
        // from the input before.
        Config::ConfigFile::FileWasFound = false;
        Config::ConfigFile::FileWasParsed = false;
        file.write(text);
        game.clearMessages();
        ParseUtils::readConfiguration(mapSize);

        // An empty file counts as not found, even though it exists.
        EXPECT_EQ(Config::ConfigFile::FileWasFound, !text.empty());
        EXPECT_EQ(Config::ConfigFile::FileWasParsed, isObject);
        if (!isObject)
        {
            // Settings carry over from one input to the next within a test, so the comparison is
            // with the snapshot taken just before the read and not with the defaults.
            EXPECT_EQ(settingsText(), before);
            EXPECT_EQ(StrategyManager::Instance().strategies().size(), strategiesBefore);
        }
        for (const auto& [name, record] : StrategyManager::Instance().strategies())
        {
            // A failed ASSERT leaves only this function; the calling loop goes on with the next
            // input.
            ASSERT_LE(record._buildOrder.size(), std::size_t(ParseUtils::MaxOpeningLength));
            for (const MacroAct& act : record._buildOrder.items())
            {
                ASSERT_TRUE(act.isCommand() || act.getRace() != Races::None) << name;
            }
        }
    }
};
}

TEST_F(ConfigurationFuzzTest, mutated_copies_of_the_shipped_file)
{
    Generator generator;
    const std::string shipped = shippedText();
    for (int i = 0; i < 250; ++i)
    {
        // With the seed fixed, the number in the trace is enough to find a failing input again.
        SCOPED_TRACE("input " + std::to_string(i));
        readAndCheck(generator.mutate(shipped), 2 + generator.below(3));
    }
}

TEST_F(ConfigurationFuzzTest, generated_documents_of_the_files_keys)
{
    Generator generator;
    for (int i = 0; i < 400; ++i)
    {
        SCOPED_TRACE("input " + std::to_string(i));
        // Sizes from 0 to 11 include ones the reader reports as bad, such as 0, 1 and 9.
        readAndCheck(generator.document(), generator.below(12));
    }
}

TEST_F(ConfigurationFuzzTest, deep_nesting_and_long_texts)
{
    const std::size_t depth = 200000;
    // The first two texts are not objects, one being unclosed and the other an array, so they must
    // change nothing. The third is a valid object with the nesting inside it, so the reader has to
    // get past it.
    readAndCheck(std::string(depth, '['), 2);
    readAndCheck(std::string(depth, '[') + std::string(depth, ']'), 2);
    readAndCheck(R"({"Strategy": {"StrategyCombos": )" + std::string(depth, '[') + std::string(depth, ']') + "}}", 2);
    std::string nested = "\"A\"";
    // Each pass wraps the last value in one more StrategyMix object, so the combo for A lies 2000
    // levels deep.
    for (int i = 0; i < 2000; ++i) nested = R"({"StrategyMix": )" + nested + "}";
    readAndCheck(R"({"Strategy": {"ZvT": "A", "StrategyCombos": {"A": )" + nested + "}}}", 2);
    // Long runs of letters and of spaces around the @ go through the item parsing, where work that
    // recursed once per character could run out of stack.
    readAndCheck(R"({"Strategy": {"Strategies": {"S": {"Race": "Zerg", "OpeningBuildOrder": [")" +
                     std::string(1000000, 'x') + "\", \"" + std::string(100000, ' ') + "@" + std::string(100000, ' ') +
                     "main\", \"1 x " + std::string(200000, 'a') + "\"]}}}}",
                 2);
}
