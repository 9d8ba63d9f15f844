// The type tables are complete for the build-order search's set-up: it makes a record of every unit
// type whose name starts with a race, except eleven it skips, and of every tech and upgrade that
// something researches, and it looks up the builder and each required unit of every record.
#include <BWAPI.h>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <string_view>

using namespace BWAPI;
using namespace BWAPI::UnitTypes;

namespace
{
const std::set<UnitType> skipped = {Zerg_Egg, Zerg_Lurker_Egg, Zerg_Cocoon, Zerg_Infested_Terran,
                                    Zerg_Infested_Command_Center, Zerg_Broodling, Protoss_Interceptor,
                                    Protoss_Scarab, Terran_Civilian, Terran_Nuclear_Missile,
                                    Terran_Vulture_Spider_Mine};

// The race a name's prefix names, or None.
Race prefixRace(const std::string& name)
{
    for (Race r : {Races::Protoss, Races::Terran, Races::Zerg})
        if (std::string_view(name).starts_with(r.getName())) return r;
    return Races::None;
}

bool kept(UnitType t) { return prefixRace(t.getName()) != Races::None && !skipped.contains(t); }
}

TEST(TypeCompleteness, ids_are_dense_and_the_named_ids_are_the_games)
{
    int expected = 0;
    for (UnitType t : allUnitTypes()) EXPECT_EQ(t.getID(), expected++);
    EXPECT_EQ(expected, 234);
    EXPECT_EQ(int(None), 228);
    EXPECT_EQ(int(Unknown), 233);
    EXPECT_EQ(int(Resource_Mineral_Field), 176);
    EXPECT_EQ(int(Resource_Vespene_Geyser), 188);
}

TEST(TypeCompleteness, race_prefixes_agree_with_the_race)
{
    for (UnitType t : allUnitTypes())
    {
        const Race prefix = prefixRace(t.getName());
        if (prefix != Races::None)
        {
            EXPECT_EQ(t.getRace(), prefix) << t.getName() << ": race " << t.getRace().getName();
        }
        else if (t.getRace() != Races::None)
        {
            EXPECT_TRUE(t.isHero()) << t.getName() << ": only heroes carry a race without its prefix";
        }
    }
}

TEST(TypeCompleteness, every_kept_type_has_a_builder_with_a_record)
{
    for (UnitType t : allUnitTypes())
    {
        if (!kept(t)) continue;
        const UnitType builder = t.whatBuilds().first;
        EXPECT_TRUE(builder == Zerg_Larva || kept(builder))
            << t.getName() << ": builder " << builder.getName() << " has no record";
        EXPECT_EQ(builder.getRace(), t.getRace()) << t.getName() << ": builder " << builder.getName();
    }
}

TEST(TypeCompleteness, every_required_unit_of_a_kept_type_has_a_record)
{
    for (UnitType t : allUnitTypes())
    {
        if (!kept(t)) continue;
        EXPECT_FALSE(t.requiredUnits().empty()) << t.getName() << ": requires nothing, not even its builder";
        for (const auto& [required, count] : t.requiredUnits())
        {
            EXPECT_TRUE(required == Zerg_Larva || kept(required))
                << t.getName() << ": required " << required.getName() << " has no record";
            EXPECT_GT(count, 0) << t.getName() << ": count of " << required.getName();
        }
    }
}

// Builders and requirements of any type, kept or not, are race unit types.
TEST(TypeCompleteness, builders_and_requirements_are_race_unit_types)
{
    for (UnitType t : allUnitTypes())
    {
        const UnitType builder = t.whatBuilds().first;
        if (builder != None)
        {
            EXPECT_NE(prefixRace(builder.getName()), Races::None) << t.getName() << ": builder " << builder.getName();
        }
        for (const auto& [required, count] : t.requiredUnits())
            EXPECT_NE(prefixRace(required.getName()), Races::None) << t.getName() << ": requires " << required.getName();
    }
}

TEST(TypeCompleteness, each_races_worker_and_depot_require_each_other)
{
    for (Race r : {Races::Protoss, Races::Terran, Races::Zerg})
    {
        const UnitType worker = r.getWorker(), depot = r.getResourceDepot();
        EXPECT_TRUE(worker.requiredUnits().contains(depot)) << worker.getName() << " does not require " << depot.getName();
        EXPECT_TRUE(depot.requiredUnits().contains(worker)) << depot.getName() << " does not require " << worker.getName();
    }
}

// The search counts actions in arrays of 64 per race.
TEST(TypeCompleteness, each_race_has_fewer_than_64_records)
{
    std::map<Race, int> records;
    for (UnitType t : allUnitTypes())
        if (kept(t)) ++records[prefixRace(t.getName())];
    for (TechType t : TechTypes::allTechTypes())
        if (t.whatResearches() != None) ++records[t.getRace()];
    for (UpgradeType u : UpgradeTypes::allUpgradeTypes())
        if (u.whatUpgrades() != None) ++records[u.getRace()];
    for (Race r : {Races::Protoss, Races::Terran, Races::Zerg})
    {
        EXPECT_LT(records[r], 64) << r.getName();
        EXPECT_GT(records[r], 40) << r.getName() << ": the roster is incomplete";
    }
}

// The combat simulation divides by the speed of a moving unit and by the life of a simulated one.
TEST(TypeCompleteness, moving_types_have_speed_and_kept_types_have_life)
{
    for (UnitType t : allUnitTypes())
    {
        if (t.canMove())
        {
            EXPECT_GT(t.topSpeed(), 0.0) << t.getName();
        }
        if (kept(t))
        {
            EXPECT_GT(t.maxHitPoints() + t.maxShields(), 0) << t.getName();
        }
    }
}
