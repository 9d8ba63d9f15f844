/*
 * Checks how build-order texts and typed constructors become macro items, and what those items
 * answer about kind, race, builder and price. Parsing is tested from a table of spellings,
 * placements and bad texts, then in reverse by reading types and commands back from their own
 * names. Failures do not throw: an item is still made and a message is reported to the game. Since
 * those reports add up in the shared game fixture, tests clear them before a step whose messages
 * they examine.
 */
#include "BotScenario.h"
#include "MacroAct.h"

#include <gtest/gtest.h>

using namespace BWAPI;

namespace
{
// Every test needs a running game even where the name is not used, because failed checks in the
// parser and accessors report through it.
struct MacroActTest : ::testing::Test
{
    BotScenario game;
};

// Turns the kind into a word so that a failed comparison prints "tech" rather than a bare number.
// The switch has no default, which lets the compiler warn when a new kind is not handled.
const char* kindName(MacroActs kind)
{
    switch (kind)
    {
    case MacroActs::Unit: return "unit";
    case MacroActs::Tech: return "tech";
    case MacroActs::Upgrade: return "upgrade";
    case MacroActs::Command: return "command";
    case MacroActs::Empty: return "empty";
    }
    return "?";
}
}

// Each row fixes four results at once: kind, canonical name, placement and the single message, if
// there is one. A new spelling or command needs only a new row.
TEST_F(MacroActTest, names_parse_into_items_with_their_placement)
{
    struct Case
    {
        const char* text;
        MacroActs kind;
        const char* name;     // getName of the item, "" for an empty item
        PlacementHint hint;
        const char* report;   // the failed check's message, "" for none
    };
    // Matching is loose about case and underscores but strict about blanks: "pylon " and "go gas
    // until  100" fail. An amount too large for an int is held at 2147483647. A location made of
    // letters but unknown loses only the hint, whereas one with a digit, as in "2nd", breaks the
    // pattern, so the "@" stays in the name and the whole text fails.
    const Case cases[] = {
        // Units, in every spelling; the race prefix may be left out.
        {"Protoss_Pylon", MacroActs::Unit, "Protoss_Pylon", PlacementHint::Anywhere, ""},
        {"protoss pylon", MacroActs::Unit, "Protoss_Pylon", PlacementHint::Anywhere, ""},
        {"PROTOSS PYLON", MacroActs::Unit, "Protoss_Pylon", PlacementHint::Anywhere, ""},
        {"pylon", MacroActs::Unit, "Protoss_Pylon", PlacementHint::Anywhere, ""},
        {"zergling", MacroActs::Unit, "Zerg_Zergling", PlacementHint::Anywhere, ""},
        {"scv", MacroActs::Unit, "Terran_SCV", PlacementHint::Anywhere, ""},
        {"Siege_Tank_Tank_Mode", MacroActs::Unit, "Terran_Siege_Tank_Tank_Mode", PlacementHint::Anywhere, ""},
        {"rce mineral field", MacroActs::Unit, "Resource_Mineral_Field", PlacementHint::Anywhere, ""},
        // Placements: every word, blanks around "@" or none.
        {"Protoss_Nexus @ natural", MacroActs::Unit, "Protoss_Nexus", PlacementHint::Natural, ""},
        {"nexus@natural", MacroActs::Unit, "Protoss_Nexus", PlacementHint::Natural, ""},
        {"Hatchery @ min only", MacroActs::Unit, "Zerg_Hatchery", PlacementHint::MinOnly, ""},
        {"Hatchery @ MIN_ONLY", MacroActs::Unit, "Zerg_Hatchery", PlacementHint::MinOnly, ""},
        {"Zerg_Hatchery @ macro", MacroActs::Unit, "Zerg_Hatchery", PlacementHint::Macro, ""},
        {"Command_Center @ expo", MacroActs::Unit, "Terran_Command_Center", PlacementHint::Expo, ""},
        {"Pylon @ hidden", MacroActs::Unit, "Protoss_Pylon", PlacementHint::Hidden, ""},
        {"Pylon\t@\tmain", MacroActs::Unit, "Protoss_Pylon", PlacementHint::Main, ""},
        // Bad locations: reported, the item is still read, the hint stays Anywhere.
        {"Pylon @ somewhere", MacroActs::Unit, "Protoss_Pylon", PlacementHint::Anywhere,
         "config file - bad location 'somewhere' after @"},
        {"Pylon @ main ", MacroActs::Unit, "Protoss_Pylon", PlacementHint::Anywhere,
         "config file - bad location 'main ' after @"},
        // Not the location pattern: the whole text fails as a name.
        {"Pylon @ ", MacroActs::Empty, "", PlacementHint::Anywhere, "Could not find MacroAct with name: Pylon @ "},
        {"Pylon @ main @ main", MacroActs::Empty, "", PlacementHint::Anywhere,
         "Could not find MacroAct with name: Pylon @ main @ main"},
        {"@ main", MacroActs::Empty, "", PlacementHint::Anywhere, "Could not find MacroAct with name: @ main"},
        {"Pylon @ 2nd", MacroActs::Empty, "", PlacementHint::Anywhere, "Could not find MacroAct with name: Pylon @ 2nd"},
        // Techs and upgrades drop a hint; digits in a name do not stop the location pattern.
        {"Stim_Packs", MacroActs::Tech, "Stim_Packs", PlacementHint::Anywhere, ""},
        {"stim packs @ main", MacroActs::Tech, "Stim_Packs", PlacementHint::Anywhere, ""},
        {"Metabolic_Boost", MacroActs::Upgrade, "Metabolic_Boost", PlacementHint::Anywhere, ""},
        {"U_238_Shells @ main", MacroActs::Upgrade, "U_238_Shells", PlacementHint::Anywhere, ""},
        // Every macro command.
        {"go scout", MacroActs::Command, "go scout", PlacementHint::Anywhere, ""},
        {"go scout if needed", MacroActs::Command, "go scout if needed", PlacementHint::Anywhere, ""},
        {"go scout location", MacroActs::Command, "go scout location", PlacementHint::Anywhere, ""},
        {"go start gas", MacroActs::Command, "go start gas", PlacementHint::Anywhere, ""},
        {"go stop gas", MacroActs::Command, "go stop gas", PlacementHint::Anywhere, ""},
        {"go gas until 100", MacroActs::Command, "go gas until 100", PlacementHint::Anywhere, ""},
        {"Go_Gas_Until 100", MacroActs::Command, "go gas until 100", PlacementHint::Anywhere, ""},
        {"go gas until 0", MacroActs::Command, "go gas until 0", PlacementHint::Anywhere, ""},
        {"go gas until 99999999999", MacroActs::Command, "go gas until 2147483647", PlacementHint::Anywhere, ""},
        {"go steal gas", MacroActs::Command, "go steal gas", PlacementHint::Anywhere, ""},
        {"go extractor trick", MacroActs::Command, "go extractor trick", PlacementHint::Anywhere, ""},
        {"GO AGGRESSIVE", MacroActs::Command, "go aggressive", PlacementHint::Anywhere, ""},
        {"go defensive", MacroActs::Command, "go defensive", PlacementHint::Anywhere, ""},
        // Texts that begin with "go " but name no command.
        {"go gas until", MacroActs::Empty, "", PlacementHint::Anywhere, "Could not find MacroAct with name: go gas until"},
        {"go gas until  100", MacroActs::Empty, "", PlacementHint::Anywhere,
         "Could not find MacroAct with name: go gas until  100"},
        {"go gas until -5", MacroActs::Empty, "", PlacementHint::Anywhere, "Could not find MacroAct with name: go gas until -5"},
        {"go none", MacroActs::Empty, "", PlacementHint::Anywhere, "Could not find MacroAct with name: go none"},
        {"go scout ", MacroActs::Empty, "", PlacementHint::Anywhere, "Could not find MacroAct with name: go scout "},
        // Unknown names.
        {"Zerg_Pylon", MacroActs::Empty, "", PlacementHint::Anywhere, "Could not find MacroAct with name: Zerg_Pylon"},
        {"pylon ", MacroActs::Empty, "", PlacementHint::Anywhere, "Could not find MacroAct with name: pylon "},
        {"", MacroActs::Empty, "", PlacementHint::Anywhere, "Could not find MacroAct with name: "},
        {"%s%n", MacroActs::Empty, "", PlacementHint::Anywhere, "Could not find MacroAct with name: %s%n"},
    };
    for (const Case& c : cases)
    {
        // The quotes make leading and trailing blanks visible in a failure, which is what several
        // rows differ by.
        SCOPED_TRACE(std::string("'") + c.text + "'");
        // The game is shared by all rows, so the messages of the previous row must go before the
        // counts below mean anything.
        game.clearMessages();
        const MacroAct act{std::string(c.text)};
        EXPECT_STREQ(kindName(act.getKind()), kindName(c.kind));
        // Asking an empty item for its name is itself reported, which would spoil the message
        // count checked below.
        if (c.kind != MacroActs::Empty)
        {
            EXPECT_EQ(act.getName(), c.name);
        }
        EXPECT_EQ(act.getPlacementHint(), c.hint);
        // An empty string means that no message is expected, so the first character decides.
        if (*c.report)
        {
            EXPECT_TRUE(game.reported(c.report));
            // Exactly one message: a bad location must not also be reported as an unknown name.
            // The "%s%n" row shows that the text is repeated as it stands and not read as a
            // format.
            EXPECT_EQ(game.reportCount(), 1);
        }
        else
        {
            EXPECT_EQ(game.reportCount(), 0);
        }
    }
}

// The empty item stays usable: it belongs to no kind and no race, and only asking for its name
// leads to another report.
TEST_F(MacroActTest, a_name_that_matches_nothing_gives_an_empty_item_of_no_race)
{
    const MacroAct act{std::string("bogus")};
    EXPECT_EQ(act.getRace(), Races::None);
    EXPECT_FALSE(act.isUnit() || act.isTech() || act.isUpgrade() || act.isCommand());
    // The constructor has already reported the unknown name. Clearing that leaves only what
    // getName adds.
    game.clearMessages();
    EXPECT_EQ(act.getName(), "error");
    EXPECT_TRUE(game.reported("bad MacroAct"));
}

// The race comes from the type found, so a text without a race prefix still gives one. A command
// could be used by any race and answers None.
TEST_F(MacroActTest, items_carry_the_race_of_their_type_and_commands_none)
{
    EXPECT_EQ(MacroAct(std::string("pylon")).getRace(), Races::Protoss);
    EXPECT_EQ(MacroAct(std::string("Stim_Packs")).getRace(), Races::Terran);
    EXPECT_EQ(MacroAct(std::string("Metabolic_Boost")).getRace(), Races::Zerg);
    const MacroAct scout{std::string("go scout")};
    EXPECT_EQ(scout.getRace(), Races::None);
    EXPECT_EQ(scout.getCommandType().getType(), MacroCommandType::Scout);
    // A command without an argument keeps the amount 0, the same value that "go gas until 0" would
    // carry; the type tells them apart.
    EXPECT_EQ(scout.getCommandType().getAmount(), 0);
    const MacroAct gas{std::string("go gas until 100")};
    EXPECT_EQ(gas.getCommandType().getType(), MacroCommandType::GasUntil);
    EXPECT_EQ(gas.getCommandType().getAmount(), 100);
}

// The amount is checked against the command in both directions. The report does not stop
// construction: a missing amount becomes 0 and an extra one is kept.
TEST_F(MacroActTest, command_constructors_report_a_missing_or_extra_amount_and_still_make_the_item)
{
    const MacroAct missing(MacroCommandType::GasUntil);
    EXPECT_TRUE(game.reported("missing MacroCommand argument"));
    EXPECT_EQ(missing.getName(), "go gas until 0");

    game.clearMessages();
    const MacroAct extra(MacroCommandType::Scout, 5);
    EXPECT_TRUE(game.reported("extra MacroCommand argument"));
    EXPECT_TRUE(extra.isCommand());
    EXPECT_EQ(extra.getCommandType().getAmount(), 5);

    game.clearMessages();
    // The counterpart of the two failures above: an amount where one is needed and none where it
    // is not. Both items are made before the count, so neither may report.
    const MacroAct fine(MacroCommandType::GasUntil, 50);
    const MacroAct plain(MacroCommandType::Defensive);
    EXPECT_EQ(game.reportCount(), 0);
    EXPECT_EQ(fine.getName(), "go gas until 50");
    EXPECT_EQ(plain.getName(), "go defensive");
}

// A wrong accessor answers the None value of its own type instead of reading a field that this
// item never set. Callers must therefore check the kind first or expect None.
TEST_F(MacroActTest, accessors_asked_of_another_kind_report_and_answer_none)
{
    const MacroAct tech(TechTypes::Stim_Packs);
    EXPECT_EQ(tech.getUnitType(), UnitTypes::None);
    EXPECT_TRUE(game.reported("getUnitType of non-unit"));
    EXPECT_EQ(tech.getUpgradeType(), UpgradeTypes::None);
    EXPECT_TRUE(game.reported("getUpgradeType of non-upgrade"));
    EXPECT_EQ(tech.getCommandType().getType(), MacroCommandType::None);
    EXPECT_TRUE(game.reported("getCommandType of non-command"));
    // One report for each wrong question, and none from constructing the tech item.
    EXPECT_EQ(game.reportCount(), 3);
}

TEST_F(MacroActTest, builders_buildings_and_prices)
{
    // The builder is the unit that turns into or trains the product: a larva for a zergling, a
    // drone for a pool, and the hatchery itself for a lair. Techs and upgrades name the building
    // that researches them.
    EXPECT_EQ(MacroAct(UnitTypes::Zerg_Zergling).whatBuilds(), UnitTypes::Zerg_Larva);
    EXPECT_EQ(MacroAct(UnitTypes::Zerg_Spawning_Pool).whatBuilds(), UnitTypes::Zerg_Drone);
    EXPECT_EQ(MacroAct(UnitTypes::Zerg_Lair).whatBuilds(), UnitTypes::Zerg_Hatchery);
    EXPECT_EQ(MacroAct(TechTypes::Stim_Packs).whatBuilds(), UnitTypes::Terran_Academy);
    EXPECT_EQ(MacroAct(UpgradeTypes::Metabolic_Boost).whatBuilds(), UnitTypes::Zerg_Spawning_Pool);
    EXPECT_EQ(MacroAct(MacroCommandType::Scout).whatBuilds(), UnitTypes::None);

    // An add-on counts as a building although another building makes it. A tech is none, even
    // though it is researched in one.
    EXPECT_TRUE(MacroAct(UnitTypes::Terran_Machine_Shop).isBuilding());
    EXPECT_FALSE(MacroAct(UnitTypes::Terran_Marine).isBuilding());
    EXPECT_FALSE(MacroAct(TechTypes::Stim_Packs).isBuilding());

    EXPECT_EQ(MacroAct(UnitTypes::Zerg_Spire).mineralPrice(), 200);
    EXPECT_EQ(MacroAct(UnitTypes::Zerg_Spire).gasPrice(), 150);
    EXPECT_EQ(MacroAct(TechTypes::Stim_Packs).mineralPrice(), 100);
    EXPECT_EQ(MacroAct(UpgradeTypes::Terran_Infantry_Weapons).mineralPrice(), 100);
    // Commands normally cost nothing, but the extractor trick carries a mineral price of 100, so
    // code that adds up prices must not skip commands.
    EXPECT_EQ(MacroAct(MacroCommandType::ExtractorTrick).mineralPrice(), 100);
    EXPECT_EQ(MacroAct(MacroCommandType::ExtractorTrick).gasPrice(), 0);
    EXPECT_EQ(MacroAct(MacroCommandType::Aggressive).mineralPrice(), 0);
    // A default item is empty and still answers with a price of zero.
    EXPECT_EQ(MacroAct().mineralPrice(), 0);
}

TEST_F(MacroActTest, command_names_and_the_command_list)
{
    const auto& list = MacroCommand::commandTypeList();
    // None is not part of the list, so code that walks it meets only real commands. A new command
    // changes this count and, if added at an end, the checks below.
    ASSERT_EQ(list.size(), 10u);
    EXPECT_EQ(list.front(), MacroCommandType::Scout);
    EXPECT_EQ(list.back(), MacroCommandType::Defensive);
    for (MacroCommandType type : list)
    {
        // Only GasUntil takes an amount. The loop then gives it 7 and the others 0, because any
        // other pairing would be reported and break the count after the loop.
        EXPECT_EQ(MacroCommand::hasArgument(type), type == MacroCommandType::GasUntil);
        // Every command reads back from its own name.
        const MacroCommand command(type, MacroCommand::hasArgument(type) ? 7 : 0);
        EXPECT_EQ(MacroAct(command.getName()).getCommandType().getType(), type) << command.getName();
    }
    // None has a printable name and does not report, but the parser refuses "go none" as a text,
    // as the table of names shows.
    EXPECT_EQ(MacroCommand::typeName(MacroCommandType::None), "go none");
    EXPECT_EQ(game.reportCount(), 0);
    // A value outside the enum gets the same name as None and differs from it only by the report.
    EXPECT_EQ(MacroCommand::typeName(MacroCommandType(99)), "go none");
    EXPECT_TRUE(game.reported("unrecognized MacroCommandType"));
}

// Walks the library's own type lists, so the parser is tested on every name it has to know and not
// on a chosen few.
TEST_F(MacroActTest, every_buildable_type_reads_back_from_its_name)
{
    // A short form of one type must not shadow the full name of another.
    for (UnitType type : UnitTypes::allUnitTypes())
    {
        const Race race = type.getRace();
        // Types of other races, such as the neutral resources and critters, are left out; the test
        // is about what a player can own.
        if (race != Races::Zerg && race != Races::Terran && race != Races::Protoss)
        {
            continue;
        }
        // A name taken for another kind would give UnitTypes::None here, so the comparison catches
        // a clash with a tech or upgrade as well as with another unit.
        EXPECT_EQ(MacroAct(type.getName()).getUnitType(), type) << type.getName();
    }
    for (TechType type : TechTypes::allTechTypes())
    {
        // Entries that no building researches, among them the None entry, cannot be ordered as
        // items and are skipped.
        if (type.whatResearches() != UnitTypes::None)
        {
            EXPECT_EQ(MacroAct(type.getName()).getTechType(), type) << type.getName();
        }
    }
    for (UpgradeType type : UpgradeTypes::allUpgradeTypes())
    {
        // The same filter for upgrades: without a building to upgrade in, the entry is not
        // something a build order could ask for.
        if (type.whatUpgrades() != UnitTypes::None)
        {
            EXPECT_EQ(MacroAct(type.getName()).getUpgradeType(), type) << type.getName();
        }
    }
}
