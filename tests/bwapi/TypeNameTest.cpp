/*
 * Fixes the numeric IDs, names and static data of the type classes, then checks that the
 * performance counter's time source can be swapped. The type tests construct values or look them
 * up by name and compare them with literal tables, without needing a game or fakes. The counter
 * test changes state shared by the whole process, so it puts the default source back before it
 * ends.
 */
#include <BWAPI.h>
#include <PerformanceCounter.h>
#include <gtest/gtest.h>

using namespace BWAPI;

TEST(TypeNames, look_up_both_ways)
{
    struct Case { int id; const char* name; };
    // Each row is checked in both directions, so an ID whose name belongs to another entry fails
    // at least one of the two lookups.
    for (const Case& c : {Case{0, "Terran_Marine"}, Case{35, "Zerg_Larva"}, Case{64, "Protoss_Probe"},
                          Case{176, "Resource_Mineral_Field"}, Case{188, "Resource_Vespene_Geyser"},
                          Case{228, "None"}, Case{233, "Unknown"}})
    {
        EXPECT_EQ(UnitType(c.id).getName(), c.name);
        EXPECT_EQ(UnitTypes::fromName(c.name), UnitType(c.id));
    }
    // A failed lookup gives Unknown, not None. None is a real entry with its own name, so callers
    // can tell a misspelt name from a deliberate absence.
    EXPECT_EQ(UnitTypes::fromName("Terran Marine"), UnitTypes::Unknown);   // exact names only
    EXPECT_EQ(UnitTypes::fromName("terran_marine"), UnitTypes::Unknown);
    EXPECT_EQ(Races::fromName("Protoss"), Races::Protoss);
    EXPECT_EQ(Races::fromName("Elf"), Races::Unknown);
    EXPECT_EQ(UnitSizeTypes::fromName("Large"), UnitSizeTypes::Large);
    EXPECT_EQ(DamageTypes::fromName("Ignore_Armor"), DamageTypes::Ignore_Armor);
    EXPECT_EQ(UnitCommandTypes::fromName("Use_Tech_Unit"), UnitCommandTypes::Use_Tech_Unit);
    EXPECT_EQ(ExplosionTypes::Air_Splash.getName(), "Air_Splash");
    EXPECT_EQ(Errors::fromName("Incompatible_TechType"), Errors::Incompatible_TechType);
}

TEST(TypeIds, are_the_hosts_and_sets_iterate_in_id_order)
{
    EXPECT_EQ(int(UnitTypes::None), 228);
    EXPECT_EQ(int(UnitTypes::Unknown), 233);
    EXPECT_EQ(UnitTypes::allUnitTypes().size(), 234u);
    int expected = 0;
    // Starting at 0 and matching 234 entries in turn shows that the IDs run from 0 to 233 without
    // gaps and that iteration follows them.
    for (UnitType t : UnitTypes::allUnitTypes()) EXPECT_EQ(t.getID(), expected++);

    struct Case { int actual, expectedId; };
    // The type constants convert to int on initialising actual, which lets one table hold
    // constants of different classes. The numbering differs by class: None is 7 for races but 5
    // for damage types, so an ID means nothing without its class.
    for (const Case& c : {Case{Races::Zerg, 0}, Case{Races::Terran, 1}, Case{Races::Protoss, 2}, Case{Races::Random, 6},
                          Case{Races::None, 7}, Case{Races::Unknown, 8}, Case{DamageTypes::Independent, 0},
                          Case{DamageTypes::Explosive, 1}, Case{DamageTypes::Concussive, 2}, Case{DamageTypes::Normal, 3},
                          Case{DamageTypes::Ignore_Armor, 4}, Case{DamageTypes::None, 5}, Case{DamageTypes::Unknown, 6},
                          Case{UnitSizeTypes::Small, 1}, Case{UnitSizeTypes::Large, 3}, Case{UnitSizeTypes::Unknown, 5},
                          Case{TechTypes::None, 44}, Case{UpgradeTypes::None, 61}, Case{WeaponTypes::None, 130},
                          Case{Orders::None, 189}, Case{UnitCommandTypes::None, 44},
                          Case{Errors::None, 26}, Case{Errors::Unknown, 27}})
        EXPECT_EQ(c.actual, c.expectedId);
}

TEST(TypeIds, out_of_range_ids_become_unknown_and_defaults_are_none)
{
    // The constructor replaces an ID beyond the last one instead of storing it, so a stray number
    // cannot later index past a table. Negative IDs are treated alike.
    EXPECT_EQ(UnitType(500), UnitTypes::Unknown);
    EXPECT_EQ(UnitType(-1), UnitTypes::Unknown);
    EXPECT_EQ(Race(9), Races::Unknown);
    EXPECT_EQ(UnitType(), UnitTypes::None);
    EXPECT_EQ(TechType(), TechTypes::None);
    // None counts as valid while Unknown does not, so isValid() alone does not show that a real
    // unit type is present.
    EXPECT_FALSE(UnitTypes::Unknown.isValid());
    EXPECT_TRUE(UnitTypes::None.isValid());
}

TEST(UnitTypes, builders_come_with_their_counts_and_requirements_include_them)
{
    // The pair holds the builder type and how many of it are used up or needed: two High Templar
    // for one Archon, one Barracks for a Marine. A type nothing builds gives None with a count of
    // 0.
    EXPECT_EQ(UnitTypes::Protoss_Archon.whatBuilds(), std::make_pair(UnitTypes::Protoss_High_Templar, 2));
    EXPECT_EQ(UnitTypes::Terran_Marine.whatBuilds(), std::make_pair(UnitTypes::Terran_Barracks, 1));
    EXPECT_EQ(UnitTypes::Resource_Mineral_Field.whatBuilds(), std::make_pair(UnitTypes::None, 0));
    const auto& tank = UnitTypes::Terran_Siege_Tank_Tank_Mode.requiredUnits();
    // The builder itself, the factory, is listed beside the add-on. at() throws if a key is
    // missing, which fails the test instead of inserting a zero count.
    EXPECT_EQ(tank.at(UnitTypes::Terran_Factory), 1);
    EXPECT_EQ(tank.at(UnitTypes::Terran_Machine_Shop), 1);
    EXPECT_TRUE(UnitTypes::Resource_Mineral_Field.requiredUnits().empty());
}

TEST(Races, name_their_fixed_unit_types)
{
    // Zerg names the Overlord for both supply and transport, so the roles need not be distinct
    // types. Random has no units of its own and answers None for each role.
    struct Case { Race race; UnitType worker, depot, refinery, supply, transport; };
    for (const Case& c : {Case{Races::Zerg, UnitTypes::Zerg_Drone, UnitTypes::Zerg_Hatchery, UnitTypes::Zerg_Extractor,
                               UnitTypes::Zerg_Overlord, UnitTypes::Zerg_Overlord},
                          Case{Races::Terran, UnitTypes::Terran_SCV, UnitTypes::Terran_Command_Center,
                               UnitTypes::Terran_Refinery, UnitTypes::Terran_Supply_Depot, UnitTypes::Terran_Dropship},
                          Case{Races::Protoss, UnitTypes::Protoss_Probe, UnitTypes::Protoss_Nexus,
                               UnitTypes::Protoss_Assimilator, UnitTypes::Protoss_Pylon, UnitTypes::Protoss_Shuttle},
                          Case{Races::Random, UnitTypes::None, UnitTypes::None, UnitTypes::None, UnitTypes::None,
                               UnitTypes::None}})
    {
        EXPECT_EQ(c.race.getWorker(), c.worker) << c.race.getName();
        EXPECT_EQ(c.race.getResourceDepot(), c.depot);
        EXPECT_EQ(c.race.getRefinery(), c.refinery);
        EXPECT_EQ(c.race.getSupplyProvider(), c.supply);
        EXPECT_EQ(c.race.getTransport(), c.transport);
    }
}

TEST(DamageTypes, scale_damage_by_target_size)
{
    // The percentage applies to the damage dealt: 20 explosive damage at 50 per cent against a
    // small target counts as 10. Explosive grows with size and concussive shrinks.
    struct Case { DamageType type; UnitSizeType size; int percent; };
    for (const Case& c : {Case{DamageTypes::Explosive, UnitSizeTypes::Small, 50}, Case{DamageTypes::Explosive, UnitSizeTypes::Medium, 75},
                          Case{DamageTypes::Explosive, UnitSizeTypes::Large, 100}, Case{DamageTypes::Concussive, UnitSizeTypes::Small, 100},
                          Case{DamageTypes::Concussive, UnitSizeTypes::Medium, 50}, Case{DamageTypes::Concussive, UnitSizeTypes::Large, 25},
                          Case{DamageTypes::Normal, UnitSizeTypes::Large, 100}})
        EXPECT_EQ(c.type.damagePercent(c.size), c.percent) << c.type.getName() << " vs " << c.size.getName();
}

namespace
{
// The counter takes a plain function pointer, which cannot carry state, so the fake time lives at
// namespace scope where fakeCount() can read it.
std::int64_t fakeNow = 0;
std::int64_t fakeCount() { return fakeNow; }
}

TEST(PerformanceCounter, can_be_replaced_and_restored)
{
    // The second argument is the frequency in ticks per second; at 1000, one tick is one
    // millisecond.
    PerformanceCounter::setSource(&fakeCount, 1000);
    fakeNow = 5000;
    EXPECT_EQ(PerformanceCounter::count(), 5000);
    // 5035 - 5000 = 35 ticks, and 35 x 1000 / 1000 = 35 ms. The result depends on the frequency in
    // force, so counts taken under one source must not be converted under another.
    EXPECT_DOUBLE_EQ(PerformanceCounter::elapsedMilliseconds(5000, 5035), 35.0);
    // A null source brings back the default clock, and the 0 passed with it is not kept as the
    // frequency, as the last check shows. The EXPECT checks above do not end the test on failure,
    // so this line is still reached.
    PerformanceCounter::setSource(nullptr, 0);
    const auto a = PerformanceCounter::count();
    // Equality is allowed because two readings in quick succession may fall on the same tick.
    EXPECT_GE(PerformanceCounter::count(), a);
    EXPECT_EQ(PerformanceCounter::frequency(), 1'000'000'000);
}
