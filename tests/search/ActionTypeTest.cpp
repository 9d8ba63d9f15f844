// The action tables as built from the host's type data: order and ids, builders, prerequisites,
// flags and lookups.
#include "SearchTestSupport.h"
#include <BWAPI/TechType.h>
#include <BWAPI/UnitType.h>
#include <BWAPI/UpgradeType.h>

namespace
{
using namespace ZARN;
using SearchTest::A;
using Tables = SearchTest::Tables;

TEST_F(Tables, EachRaceListsUnitsCheapestFirstThenTechsThenUpgradesBelow64Ids)
{
    // Every race is walked with fresh phase and lastKey values, so the price order is checked
    // within one race's units and never across two races.
    for (RaceID race = 0; race < Races::NUM_RACES; ++race)
    {
        SCOPED_TRACE(Races::GetRaceName(race));
        const auto& all = ActionTypes::GetAllActionTypes(race);
        // The largest id is one less than the size, so a list below 64 entries keeps each id in
        // the range 0 to 63. Both size checks are asserts, so a list of the wrong size ends the
        // test at once.
        ASSERT_LT(all.size(), 64u);
        ASSERT_GT(all.size(), 20u);
        int phase = 0;   // 0 units, 1 techs, 2 upgrades
        // Starting at -1 lets the first unit pass with any price, even a key of 0.
        int lastKey = -1;
        for (std::size_t id = 0; id < all.size(); ++id)
        {
            const ActionType a = all[id];
            // An id is the action's index in its race's list, so the same number can stand for
            // different actions in different races.
            EXPECT_EQ(a.ID(), id);
            EXPECT_EQ(a.getRace(), race);
            const int kind = a.isUnit() ? 0 : a.isTech() ? 1 : 2;
            // The kind may stay the same or rise but never fall back: units, units, tech, upgrade
            // passes, while a unit after a tech fails because 0 is less than 1.
            EXPECT_GE(kind, phase) << a.getName();
            if (kind == 0)
            {
                // Prices are held in thousandths and gas weighs double. A Probe at 50 minerals
                // gives 50000 / 1000 = 50, and a Dragoon at 125 minerals and 50 gas gives (125000
                // + 100000) / 1000 = 225. Equal keys pass, so the order among units of the same
                // key is left open.
                const int key = (a.mineralPrice() + 2 * a.gasPrice()) / 1000;
                EXPECT_GE(key, lastKey) << a.getName();
                lastKey = key;
            }
            phase = kind;
        }
        // After the loop phase holds the kind of the last entry, so 2 means that the list closes
        // with an upgrade.
        EXPECT_EQ(phase, 2) << "the list ends with upgrades";
    }
}

TEST_F(Tables, TheProtossListStartsWithTheProbeBeforeTheZealot)
{
    // The sort keys are 50 for the Probe and 100 for the Zealot, so the cheaper worker gets the
    // lower id.
    EXPECT_LT(A("Protoss_Probe").ID(), A("Protoss_Zealot").ID());
    // The price is the host's 50 minerals times 1000, while the build time below stays in plain
    // frames. Mixing the two scales would put costs off by a factor of 1000.
    EXPECT_EQ(A("Protoss_Probe").mineralPrice(), 50000);
    EXPECT_EQ(A("Protoss_Probe").buildTime(), 300);
}

TEST_F(Tables, TypesThatAreNeverMadeOnTheirOwnHaveNoRecord)
{
    using namespace BWAPI::UnitTypes;
    // A type without a record cannot be turned into an ActionType, so code that reads units from a
    // game has to ask UnitTypeExists first or map the type to another one, as with an egg and the
    // unit inside it.
    for (BWAPI::UnitType t : {Zerg_Egg, Zerg_Lurker_Egg, Zerg_Cocoon, Zerg_Infested_Terran, Zerg_Infested_Command_Center,
                              Zerg_Broodling, Protoss_Interceptor, Protoss_Scarab, Terran_Civilian, Terran_Nuclear_Missile,
                              Terran_Vulture_Spider_Mine, Hero_Jim_Raynor_Marine, Resource_Mineral_Field})
        EXPECT_FALSE(ActionTypes::UnitTypeExists(t)) << t.getName();
    // Larvae and sieged tanks do have records, although a larva appears by itself and a sieged
    // tank is a tank in another mode. Both can therefore be looked up like any other action.
    EXPECT_TRUE(ActionTypes::UnitTypeExists(Zerg_Larva));
    EXPECT_TRUE(ActionTypes::UnitTypeExists(Terran_Siege_Tank_Siege_Mode));
    EXPECT_TRUE(ActionTypes::TechTypeExists(BWAPI::TechTypes::Lurker_Aspect));
    EXPECT_FALSE(ActionTypes::TechTypeExists(BWAPI::TechTypes::Healing));   // nobody researches it
    EXPECT_FALSE(ActionTypes::UpgradeTypeExists(BWAPI::UpgradeTypes::Unused_45));
}

// One row of the builder table: the action, the one type that whatBuilds must name for it, and
// whether that type is a building.
struct BuilderCase
{
    const char* action;
    const char* builder;
    // False where a unit does the work or is used up by it, such as a Probe, a Drone, a Larva or a
    // High Templar.
    bool builderIsBuilding;
};

TEST_F(Tables, BuilderMatrix)
{
    // The rows cover the different ways of making something: training, placing by a worker,
    // addons, whose builder is the building they attach to, research, and morphs, whose builder is
    // the stage before. A Hive therefore names the Lair and not the Hatchery.
    const BuilderCase cases[] = {
        {"Protoss_Probe", "Protoss_Nexus", true},
        {"Protoss_Zealot", "Protoss_Gateway", true},
        {"Protoss_Dragoon", "Protoss_Gateway", true},
        {"Protoss_Archon", "Protoss_High_Templar", false},
        {"Protoss_Pylon", "Protoss_Probe", false},
        {"Singularity_Charge", "Protoss_Cybernetics_Core", true},
        {"Terran_SCV", "Terran_Command_Center", true},
        {"Terran_Siege_Tank_Tank_Mode", "Terran_Factory", true},
        {"Terran_Machine_Shop", "Terran_Factory", true},
        {"Terran_Comsat_Station", "Terran_Command_Center", true},
        {"Terran_Nuclear_Silo", "Terran_Command_Center", true},
        {"Terran_Control_Tower", "Terran_Starport", true},
        {"Terran_Physics_Lab", "Terran_Science_Facility", true},
        {"Terran_Covert_Ops", "Terran_Science_Facility", true},
        {"Tank_Siege_Mode", "Terran_Machine_Shop", true},
        {"Stim_Packs", "Terran_Academy", true},
        {"Zerg_Larva", "Zerg_Hatchery", true},
        {"Zerg_Drone", "Zerg_Larva", false},
        {"Zerg_Zergling", "Zerg_Larva", false},
        {"Zerg_Overlord", "Zerg_Larva", false},
        {"Zerg_Spawning_Pool", "Zerg_Drone", false},
        {"Zerg_Lair", "Zerg_Hatchery", true},
        {"Zerg_Hive", "Zerg_Lair", true},
        {"Zerg_Greater_Spire", "Zerg_Spire", true},
        {"Zerg_Lurker", "Zerg_Hydralisk", false},
        {"Zerg_Guardian", "Zerg_Mutalisk", false},
        {"Zerg_Devourer", "Zerg_Mutalisk", false},
        {"Zerg_Sunken_Colony", "Zerg_Creep_Colony", true},
        {"Zerg_Spore_Colony", "Zerg_Creep_Colony", true},
        {"Lurker_Aspect", "Zerg_Hydralisk_Den", true},
    };
    for (const BuilderCase& c : cases)
    {
        SCOPED_TRACE(c.action);
        // whatBuilds gives a single type, so a Larva names only the Hatchery even though a Lair
        // and a Hive make larvae too. That wider question belongs to canBuild, which the CanBuild
        // test covers.
        EXPECT_EQ(A(c.action).whatBuilds(), A(c.builder));
        EXPECT_EQ(A(c.action).whatBuildsIsBuilding(), c.builderIsBuilding);
    }
}

bool holds(const PrerequisiteSet& set, ActionType a) { return set.contains(a); }

// One row for the recursive sets: includes must all be found and excludes must all be absent. An
// entry of the set that is in neither list is not reported, so a row need not spell out the whole
// set.
struct RecursiveCase
{
    const char* action;
    std::vector<const char*> includes;
    std::vector<const char*> excludes;
};

TEST_F(Tables, RecursivePrerequisites)
{
    // The excludes mark where the walk has to stop. A Zergling needs a Spawning Pool but no gas,
    // so the Extractor must not slip in, and a Larva is left out even though it is the builder.
    const RecursiveCase cases[] = {
        {"Zerg_Lurker",
         {"Zerg_Hydralisk", "Lurker_Aspect", "Zerg_Hydralisk_Den", "Zerg_Extractor", "Zerg_Spawning_Pool", "Zerg_Lair"},
         {"Zerg_Larva"}},
        {"Zerg_Zergling", {"Zerg_Spawning_Pool"}, {"Zerg_Extractor", "Zerg_Larva"}},
        {"Zerg_Mutalisk", {"Zerg_Spire", "Zerg_Extractor"}, {}},
        {"Protoss_Photon_Cannon", {"Protoss_Pylon", "Protoss_Forge", "Protoss_Probe"}, {"Protoss_Assimilator"}},
        {"Protoss_Dragoon", {"Protoss_Cybernetics_Core", "Protoss_Gateway", "Protoss_Assimilator", "Protoss_Pylon"}, {}},
        {"Terran_Siege_Tank_Tank_Mode", {"Terran_Machine_Shop", "Terran_Factory", "Terran_Refinery"}, {}},
        {"Terran_Marine", {"Terran_Barracks", "Terran_Command_Center"}, {"Terran_Refinery"}},
    };
    for (const RecursiveCase& c : cases)
    {
        SCOPED_TRACE(c.action);
        // The set is expected to hold the whole chain and not just the first step: a Photon Cannon
        // reaches the Probe through the buildings that a Probe places.
        const PrerequisiteSet& all = A(c.action).getRecursivePrerequisites();
        for (const char* name : c.includes) EXPECT_TRUE(holds(all, A(name))) << name;
        for (const char* name : c.excludes) EXPECT_FALSE(holds(all, A(name))) << name;
        // Each type may appear once only, with a count of 1, however many paths lead to it. A
        // Dragoon reaches the Gateway directly as its builder and again through the Cybernetics
        // Core, and the two must merge into one entry.
        for (std::uint32_t i = 0; i < all.size(); ++i)
        {
            EXPECT_EQ(all[i].count, 1);
            for (std::uint32_t j = i + 1; j < all.size(); ++j) EXPECT_FALSE(all[i].type == all[j].type);
        }
    }
}

TEST_F(Tables, DirectPrerequisitesFollowThePylonRuleAndTheRequiredTech)
{
    const PrerequisiteSet& cannon = A("Protoss_Photon_Cannon").getPrerequisites();
    // The assert guards the index below and asks for at least two entries, since the Pylon and the
    // Forge both have to be there.
    ASSERT_GT(cannon.size(), 1u);
    // The Pylon has to be the first entry, not merely present, so a change in the order of linking
    // shows up here.
    EXPECT_EQ(cannon[0].type, A("Protoss_Pylon"));
    EXPECT_EQ(cannon[0].count, 1);
    EXPECT_TRUE(cannon.contains(A("Protoss_Forge")));
    // These three can be placed without a Pylon's power. For the Pylon itself the rule would be
    // circular, as the first one could then never be built.
    for (const char* name : {"Protoss_Pylon", "Protoss_Assimilator", "Protoss_Nexus"})
        EXPECT_FALSE(A(name).getPrerequisites().contains(A("Protoss_Pylon"))) << name;

    const PrerequisiteSet& lurker = A("Zerg_Lurker").getPrerequisites();
    // An empty set has no last entry, so this has to hold before back() is used.
    ASSERT_FALSE(lurker.isEmpty());
    // A unit's required tech comes after its other prerequisites, which makes it the last entry.
    EXPECT_EQ(lurker.back().type, A("Lurker_Aspect"));

    EXPECT_EQ(A("Protoss_Archon").getPrerequisites()[0].count, 2);   // two High Templar

    // Research that needs a further building beside the one doing it.
    EXPECT_TRUE(A("Lurker_Aspect").getPrerequisites().contains(A("Zerg_Hydralisk_Den")));
    // The Hydralisk Den does the research and the Lair is the further building, so both have to be
    // in the direct set.
    EXPECT_TRUE(A("Lurker_Aspect").getPrerequisites().contains(A("Zerg_Lair")));
    // The Spawning Pool does this research, yet it also waits for a Hive.
    EXPECT_TRUE(A("Adrenal_Glands").getPrerequisites().contains(A("Zerg_Hive")));
    // The contrasting case: the first Zergling upgrade needs no building beyond the one that
    // researches it, so a second entry would be an error.
    EXPECT_EQ(A("Metabolic_Boost").getPrerequisites().size(), 1u);

    // No action of any race lists the Larva, though whatBuilds names it for Drones, Zerglings and
    // Overlords. Code that needs to know about larvae has to ask for the builder, because the
    // prerequisites will not tell.
    for (RaceID race = 0; race < Races::NUM_RACES; ++race)
        for (ActionType a : ActionTypes::GetAllActionTypes(race))
            EXPECT_FALSE(a.getPrerequisites().contains(A("Zerg_Larva"))) << a.getName();
}

TEST_F(Tables, RequiredAddonIsTheOneOnTheActionsOwnBuilder)
{
    // The tank is built by the Factory and the Machine Shop attaches to the Factory, so the shop
    // is the addon its builder must have.
    EXPECT_TRUE(A("Terran_Siege_Tank_Tank_Mode").requiresAddon());
    EXPECT_EQ(A("Terran_Siege_Tank_Tank_Mode").requiredAddonType(), A("Terran_Machine_Shop"));
    EXPECT_TRUE(A("Terran_Battlecruiser").requiresAddon());
    // A Battlecruiser comes from the Starport, whose addon is the Control Tower. The Physics Lab
    // attaches to the Science Facility, so it can be a prerequisite but not the required addon.
    EXPECT_EQ(A("Terran_Battlecruiser").requiredAddonType(), A("Terran_Control_Tower"));   // not the Physics Lab
    // Tank_Siege_Mode is researched in the Machine Shop itself, so its builder is the addon and
    // needs none. The Comsat Station is an addon, and the other three come from buildings that can
    // work without one.
    for (const char* name : {"Terran_Vulture", "Terran_Marine", "Tank_Siege_Mode", "Terran_Comsat_Station", "Terran_Wraith"})
        EXPECT_FALSE(A(name).requiresAddon()) << name;
}

TEST_F(Tables, Flags)
{
    // Zerglings and Scourge hatch in pairs from one egg, so a single action adds two units.
    EXPECT_EQ(A("Zerg_Zergling").numberProduced(), 2);
    EXPECT_EQ(A("Zerg_Scourge").numberProduced(), 2);
    EXPECT_EQ(A("Zerg_Hydralisk").numberProduced(), 1);
    EXPECT_EQ(A("Zerg_Zergling").gasPrice(), 0);

    // Morphed means that a standing building or a finished unit turns into the new type, as a
    // Spire does into a Greater Spire.
    for (const char* name : {"Zerg_Lair", "Zerg_Hive", "Zerg_Greater_Spire", "Zerg_Lurker", "Zerg_Guardian",
                             "Zerg_Devourer", "Zerg_Sunken_Colony", "Zerg_Spore_Colony"})
        EXPECT_TRUE(A(name).isMorphed()) << name;
    // Buildings that use up a Drone do not count as morphed, and neither does an Archon, although
    // two High Templar go into it. For buildings the flag matters to timing: the game state tests
    // expect a structure that is not morphed to finish 120 frames later than its build time.
    for (const char* name : {"Zerg_Hatchery", "Zerg_Spire", "Zerg_Creep_Colony", "Zerg_Spawning_Pool", "Protoss_Archon"})
        EXPECT_FALSE(A(name).isMorphed()) << name;

    for (const char* name : {"Protoss_Pylon", "Terran_Supply_Depot", "Zerg_Overlord"})
        EXPECT_TRUE(A(name).isSupplyProvider()) << name;
    // Depots raise the supply limit too, but the supply provider flag is kept for the type that is
    // made for supply alone. The two flags do not overlap for these types.
    for (const char* name : {"Protoss_Nexus", "Zerg_Hatchery", "Zerg_Lair", "Terran_Command_Center"})
    {
        EXPECT_FALSE(A(name).isSupplyProvider()) << name;
        EXPECT_TRUE(A(name).isResourceDepot()) << name;
    }
    // Supply is counted in halves, as the host does: a Pylon's 8 is stored as 16 and a Dragoon's 2
    // as 4.
    EXPECT_EQ(A("Protoss_Pylon").supplyProvided(), 16);
    EXPECT_EQ(A("Protoss_Dragoon").supplyRequired(), 4);
    EXPECT_TRUE(A("Terran_Machine_Shop").isAddon());
    EXPECT_TRUE(A("Terran_Machine_Shop").isBuilding());
    EXPECT_TRUE(A("Tank_Siege_Mode").isTech());
    EXPECT_TRUE(A("Singularity_Charge").isUpgrade());
}

TEST_F(Tables, SpecialTypesPerRace)
{
    // Each row is a role and each column a race id, so the columns must stay in the order Protoss,
    // Terran, Zerg. For example names[1][2] is the Zerg refinery, the Extractor.
    const char* names[4][3] = {
        {"Protoss_Probe", "Terran_SCV", "Zerg_Drone"},
        {"Protoss_Assimilator", "Terran_Refinery", "Zerg_Extractor"},
        {"Protoss_Pylon", "Terran_Supply_Depot", "Zerg_Overlord"},
        {"Protoss_Nexus", "Terran_Command_Center", "Zerg_Hatchery"},
    };
    for (RaceID race = 0; race < Races::NUM_RACES; ++race)
    {
        EXPECT_EQ(ActionTypes::WorkerOf(race), A(names[0][race]));
        EXPECT_EQ(ActionTypes::RefineryOf(race), A(names[1][race]));
        EXPECT_EQ(ActionTypes::SupplyProviderOf(race), A(names[2][race]));
        EXPECT_EQ(ActionTypes::ResourceDepotOf(race), A(names[3][race]));
        EXPECT_TRUE(A(names[0][race]).isWorker());
        EXPECT_TRUE(A(names[1][race]).isRefinery());
    }
}

// The library takes a tech's or upgrade's gas price equal to its mineral price; that is only
// right while the host's first levels cost as much gas as minerals.
TEST_F(Tables, TechAndUpgradeRecordsCostEqualMineralsAndGasAtTheFirstLevel)
{
    for (RaceID race = 0; race < Races::NUM_RACES; ++race)
    {
        for (ActionType a : ActionTypes::GetAllActionTypes(race))
        {
            // Units have separate mineral and gas prices, so the rule does not apply to them.
            if (a.isUnit()) continue;
            // Upgrade prices depend on the level and are asked for at level 1, while a tech has
            // just one price.
            const int hostGas = a.isTech() ? a.getTechType().gasPrice() : a.getUpgradeType().gasPrice(1);
            const int hostMinerals = a.isTech() ? a.getTechType().mineralPrice() : a.getUpgradeType().mineralPrice(1);
            // The first check tests the assumption against the host's data and the second tests
            // the library's record. A host price of 200 minerals and 100 gas would fail the first
            // even if the record still held two equal numbers.
            EXPECT_EQ(hostGas, hostMinerals) << a.getName();
            EXPECT_EQ(a.gasPrice(), a.mineralPrice()) << a.getName();
        }
    }
}

// Here the building comes first and the action second, the other way round from BuilderCase.
struct CanBuildCase
{
    const char* building;
    const char* action;
    bool expected;
};

TEST_F(Tables, CanBuild)
{
    // A later stage keeps the work of the earlier ones, so a Lair still makes larvae and
    // researches Burrowing. A morph is open only to the stage directly before it: Hatchery to Lair
    // and Lair to Hive pass, while Hatchery to Hive and Hive to Lair do not.
    const CanBuildCase cases[] = {
        {"Zerg_Hatchery", "Zerg_Larva", true},
        {"Zerg_Lair", "Zerg_Larva", true},
        {"Zerg_Hive", "Zerg_Larva", true},
        {"Zerg_Hatchery", "Burrowing", true},
        {"Zerg_Lair", "Burrowing", true},
        {"Zerg_Lair", "Zerg_Hive", true},
        {"Zerg_Hive", "Zerg_Hive", false},
        {"Zerg_Hatchery", "Zerg_Hive", false},
        {"Zerg_Hatchery", "Zerg_Lair", true},
        {"Zerg_Lair", "Zerg_Lair", false},
        {"Zerg_Hive", "Zerg_Lair", false},
        {"Zerg_Spire", "Zerg_Greater_Spire", true},
        {"Zerg_Greater_Spire", "Zerg_Greater_Spire", false},
        {"Zerg_Spire", "Zerg_Flyer_Attacks", true},
        {"Zerg_Greater_Spire", "Zerg_Flyer_Attacks", true},
        {"Protoss_Gateway", "Protoss_Zealot", true},
        {"Protoss_Nexus", "Protoss_Zealot", false},
        {"Protoss_Gateway", "Terran_Marine", false},
        {"Terran_Factory", "Terran_Machine_Shop", true},
    };
    for (const CanBuildCase& c : cases)
        EXPECT_EQ(A(c.building).canBuild(A(c.action)), c.expected) << c.building << " / " << c.action;
}

TEST_F(Tables, NameLookupAndConstructionFromHostTypesAgree)
{
    // A lookup by name and a construction from the host's type have to give equal values, so
    // callers can mix the two freely.
    EXPECT_EQ(A("Protoss_Probe"), ActionType(BWAPI::UnitTypes::Protoss_Probe));
    EXPECT_EQ(A("Protoss_Probe").getName(), "Protoss_Probe");
    EXPECT_EQ(A("Protoss_Probe").getUnitType(), BWAPI::UnitTypes::Protoss_Probe);
    EXPECT_EQ(A("Lurker_Aspect"), ActionType(BWAPI::TechTypes::Lurker_Aspect));
    EXPECT_EQ(A("Singularity_Charge"), ActionType(BWAPI::UpgradeTypes::Singularity_Charge));
    EXPECT_EQ(A("Singularity_Charge").getRace(), Races::Protoss);
    EXPECT_EQ(A("Zerg_Drone").getRace(), Races::Zerg);
    EXPECT_EQ(A("Terran_SCV").getRace(), Races::Terran);
}

TEST_F(Tables, FailedLookups)
{
    EXPECT_FAILS_WITH(A("Protoss_Nothing"), "ActionType name not found: Protoss_Nothing");
    // The mineral field belongs to no playable race, so it fails at the race check. The egg below
    // is Zerg, passes that check and fails later, when no record is found for it.
    EXPECT_FAILS_WITH(ActionType(BWAPI::UnitTypes::Resource_Mineral_Field), "Race ID invalid: 4 Resource_Mineral_Field");
    EXPECT_FAILS_WITH(ActionType(BWAPI::UnitTypes::Zerg_Egg),
                      "Could not find UnitType: " + std::to_string(BWAPI::UnitTypes::Zerg_Egg.getID()) + " Zerg_Egg");
    EXPECT_FALSE(SearchTest::failureOf([] { ActionType(BWAPI::UpgradeTypes::Unused_45); }).empty());
    // Ids run from 0 to size - 1, so size itself is the first id that does not exist.
    const auto size = ActionTypes::GetAllActionTypes(Races::Protoss).size();
    EXPECT_FAILS_WITH(ActionTypes::GetActionType(Races::Protoss, ActionID(size)), "Race / Action does not exist");
    // Id 0 exists for every playable race, so the refusal here comes from the race alone.
    EXPECT_FAILS_WITH(ActionTypes::GetActionType(Races::None, 0), "Race / Action does not exist");
    EXPECT_FAILS_WITH(ActionTypes::None.getName(), "Race ID invalid: 4 0");
    // An id past the list is refused instead of read.
    EXPECT_FALSE(SearchTest::failureOf([&] { ActionType(Races::Zerg, ActionID(size + 10)).mineralPrice(); }).empty());
}

// This is a plain TEST without the Tables fixture, so it has to call setUpTables itself before the
// first lookup.
TEST(TablesRebuilt, RunningTheSetUpAgainRebuildsTheSameTables)
{
    SearchTest::setUpTables();
    const auto protoss = ActionTypes::GetAllActionTypes(Races::Protoss).size();
    // The action is kept across the rebuild to show that a value taken earlier still names the
    // same entry afterwards.
    const ActionType dragoon = A("Protoss_Dragoon");
    const auto prerequisites = dragoon.getRecursivePrerequisites().size();

    // The order matters: the records come first, then the links between them, and the tables last.
    ActionTypeData::createRecords();
    ActionTypeData::linkBuilders();
    ActionTypeData::linkPrerequisites();
    ActionTypes::buildTables();

    // A rebuild that added to the old lists instead of replacing them would give a larger size
    // here.
    EXPECT_EQ(ActionTypes::GetAllActionTypes(Races::Protoss).size(), protoss);
    EXPECT_EQ(A("Protoss_Dragoon"), dragoon);
    EXPECT_EQ(ActionType(BWAPI::UnitTypes::Protoss_Dragoon), dragoon);
    // The lookup goes through the value taken before the rebuild and has to find a prerequisite
    // set of the same size.
    EXPECT_EQ(dragoon.getRecursivePrerequisites().size(), prerequisites);
}
}
