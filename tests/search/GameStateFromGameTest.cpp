// The search state read from an arena game of each race in full swing: workers on minerals and gas
// and away building, structures going up, units in training and in eggs, an addon being built, a
// Hatchery becoming a Lair, a research or upgrade running. The state must show what the arena
// shows, print it, and, run forward, arrive where the arena arrives.
#include "SearchTestSupport.h"
#include <search/source/GameState.h>
#include <search/source/NaiveBuildOrderSearch.h>
#include <MeleeStart.h>
#include <Scenario.h>
#include <algorithm>
#include <functional>
#include <map>
#include <sstream>
#include <tuple>

namespace
{
using namespace BWAPI;
using ZARN::ActionType;

constexpr TilePosition StartTile{20, 20};

// A 64 x 64 open map with one base at (20, 20) for side 0 (mineral fields three tiles to the left,
// a geyser three tiles above) and a far start for side 1.
Arena::Map baseMap()
{
    Arena::Map map(64, 64);
    map.addStartLocation(StartTile);
    map.addStartLocation({50, 50});
    for (int y = 17; y < 25; ++y) map.addNeutral({UnitTypes::Resource_Mineral_Field, {15, y}, 1500});
    map.addNeutral({UnitTypes::Resource_Vespene_Geyser, {20, 15}, 5000});
    return map;
}

Unit firstOf(Game& game, UnitType type)
{
    for (Unit u : game.self()->getUnits())
        if (u->getType() == type) return u;
    return nullptr;
}

struct Site
{
    UnitType type;
    TilePosition tile;
};

// What a building of the state is busy with.
struct Busy
{
    std::string type, constructing, addon;
};

// One race's game: what stands at the start beside the melee start, what the workers put up, the
// commands given to the buildings and larvae, and what the state must then count.
struct RaceGame
{
    Race race;
    std::vector<Site> placed;          // finished buildings
    std::vector<UnitType> units;       // finished units besides the four workers
    std::vector<Site> built;           // each by a worker from the minerals
    std::function<void(Game&)> orders; // training, morphs, addon, research, upgrades
    std::function<void(Game&)> then;   // once the workers' structures stand
    std::map<std::string, int> completed;
    std::vector<std::string> underWay;  // in name order
    std::vector<Busy> buildings;        // those that make something, in name order
};

const std::vector<RaceGame>& raceGames()
{
    static const std::vector<RaceGame> games{
        {Races::Terran,
         {{UnitTypes::Terran_Supply_Depot, {28, 10}},
          {UnitTypes::Terran_Barracks, {28, 13}},
          {UnitTypes::Terran_Factory, {28, 18}},
          {UnitTypes::Terran_Academy, {28, 23}}},
         {UnitTypes::Terran_SCV, UnitTypes::Terran_SCV, UnitTypes::Terran_SCV, UnitTypes::Terran_SCV,
          UnitTypes::Terran_Siege_Tank_Siege_Mode},
         {{UnitTypes::Terran_Supply_Depot, {16, 26}}, {UnitTypes::Terran_Barracks, {20, 26}}},
         [](Game& game) {
             ASSERT_TRUE(firstOf(game, UnitTypes::Terran_Command_Center)->train(UnitTypes::Terran_SCV));
             ASSERT_TRUE(firstOf(game, UnitTypes::Terran_Barracks)->train(UnitTypes::Terran_Marine));
             ASSERT_TRUE(firstOf(game, UnitTypes::Terran_Factory)->buildAddon(UnitTypes::Terran_Machine_Shop));
             ASSERT_TRUE(firstOf(game, UnitTypes::Terran_Academy)->research(TechTypes::Stim_Packs));
         },
         nullptr,
         {{"Terran_SCV", 8},
          {"Terran_Command_Center", 1},
          {"Terran_Supply_Depot", 1},
          {"Terran_Refinery", 1},
          {"Terran_Barracks", 1},
          {"Terran_Factory", 1},
          {"Terran_Academy", 1},
          {"Terran_Siege_Tank_Tank_Mode", 1},
          {"Tank_Siege_Mode", 1},
          {"Terran_Infantry_Armor", 1}},
         {"Stim_Packs", "Terran_Barracks", "Terran_Machine_Shop", "Terran_Marine", "Terran_SCV", "Terran_Supply_Depot"},
         {{"Terran_Academy", "Stim_Packs", "None"},
          {"Terran_Barracks", "Terran_Marine", "None"},
          {"Terran_Command_Center", "Terran_SCV", "None"},
          {"Terran_Factory", "Terran_Machine_Shop", "None"}}},
        {Races::Protoss,
         {{UnitTypes::Protoss_Pylon, {28, 22}},
          {UnitTypes::Protoss_Gateway, {30, 19}},
          {UnitTypes::Protoss_Cybernetics_Core, {30, 23}}},
         {UnitTypes::Protoss_Probe, UnitTypes::Protoss_Probe, UnitTypes::Protoss_Probe, UnitTypes::Protoss_Probe},
         {{UnitTypes::Protoss_Pylon, {16, 26}}, {UnitTypes::Protoss_Gateway, {24, 25}}},
         [](Game& game) {
             ASSERT_TRUE(firstOf(game, UnitTypes::Protoss_Nexus)->train(UnitTypes::Protoss_Probe));
             ASSERT_TRUE(firstOf(game, UnitTypes::Protoss_Gateway)->train(UnitTypes::Protoss_Zealot));
             ASSERT_TRUE(firstOf(game, UnitTypes::Protoss_Cybernetics_Core)->upgrade(UpgradeTypes::Singularity_Charge));
         },
         nullptr,
         {{"Protoss_Probe", 8},
          {"Protoss_Nexus", 1},
          {"Protoss_Pylon", 1},
          {"Protoss_Assimilator", 1},
          {"Protoss_Gateway", 1},
          {"Protoss_Cybernetics_Core", 1},
          {"Protoss_Ground_Armor", 1}},
         {"Protoss_Gateway", "Protoss_Probe", "Protoss_Pylon", "Protoss_Zealot", "Singularity_Charge"},
         {{"Protoss_Cybernetics_Core", "Singularity_Charge", "None"},
          {"Protoss_Gateway", "Protoss_Zealot", "None"},
          {"Protoss_Nexus", "Protoss_Probe", "None"}}},
        {Races::Zerg,
         {{UnitTypes::Zerg_Spawning_Pool, {26, 20}}, {UnitTypes::Zerg_Greater_Spire, {26, 24}}},
         {UnitTypes::Zerg_Drone, UnitTypes::Zerg_Drone, UnitTypes::Zerg_Drone, UnitTypes::Zerg_Drone,
          UnitTypes::Zerg_Drone, UnitTypes::Zerg_Overlord, UnitTypes::Zerg_Mutalisk},
         {{UnitTypes::Zerg_Evolution_Chamber, {17, 25}}},
         [](Game& game) {
             const Unitset larvae = firstOf(game, UnitTypes::Zerg_Hatchery)->getLarva();
             ASSERT_EQ(larvae.size(), 3u);
             auto larva = larvae.begin();
             for (UnitType type : {UnitTypes::Zerg_Drone, UnitTypes::Zerg_Zergling, UnitTypes::Zerg_Overlord})
                 ASSERT_TRUE((*larva++)->morph(type)) << type;
             ASSERT_TRUE(firstOf(game, UnitTypes::Zerg_Spawning_Pool)->upgrade(UpgradeTypes::Metabolic_Boost));
             ASSERT_TRUE(firstOf(game, UnitTypes::Zerg_Mutalisk)->morph(UnitTypes::Zerg_Guardian));
         },
         // Once the Evolution Chamber stands: the arena's Hatchery spreads no creep while it becomes
         // a Lair, so the drone could not start it after.
         [](Game& game) { ASSERT_TRUE(firstOf(game, UnitTypes::Zerg_Hatchery)->morph(UnitTypes::Zerg_Lair)); },
         // The Hatchery that becomes a Lair counts as neither until the Lair is done.
         {{"Zerg_Drone", 8},
          {"Zerg_Overlord", 2},
          {"Zerg_Extractor", 1},
          {"Zerg_Spawning_Pool", 1},
          {"Zerg_Greater_Spire", 1},
          {"Zerg_Carapace", 1}},
         {"Metabolic_Boost", "Zerg_Drone", "Zerg_Evolution_Chamber", "Zerg_Guardian", "Zerg_Lair", "Zerg_Overlord",
          "Zerg_Zergling"},
         {{"Zerg_Hatchery", "Zerg_Lair", "None"},
          {"Zerg_Spawning_Pool", "Metabolic_Boost", "None"}}},
    };
    return games;
}

void PrintTo(const RaceGame& g, std::ostream* out) { *out << g.race.getName(); }

// A line of the state report: a number and a name, each after a tab.
std::string reportLine(int number, const std::string& name)
{
    std::ostringstream line;
    line << '\t' << number << '\t' << name << '\n';
    return line.str();
}

std::string nameOf(ActionType action) { return action == ZARN::ActionTypes::None ? "None" : action.getName(); }

class FromGame : public testing::TestWithParam<RaceGame>
{
protected:
    static void SetUpTestSuite() { SearchTest::setUpTables(); }

    Arena::Scenario s{baseMap()};
    Game* game = nullptr;

    // Sets the game up, sends the workers to their jobs (three to the refinery, one to each site,
    // the rest to the minerals) and gives the orders.
    void begin()
    {
        const RaceGame& g = GetParam();
        s.setRace(0, g.race);
        s.setRace(1, Races::Terran);
        s.placeMapNeutrals();
        Arena::MeleeStart::placeStartingUnits(s.world(), 0, StartTile);
        for (Arena::ArenaUnit* u : s.world().units())
            if (u->state().type == UnitTypes::Resource_Vespene_Geyser)
            {
                s.world().changeOwner(*u, 0);
                s.world().morphUnit(*u, g.race.getRefinery());
            }
        for (const Site& site : g.placed) s.place(0, site.type, site.tile);
        for (std::size_t i = 0; i < g.units.size(); ++i)
            s.placeAt(0, g.units[i], {480 + 40 * int(i), 1100});
        s.setMinerals(0, 2000);
        s.setGas(0, 1000);
        // An upgrade at level 2 counts as one finished upgrade.
        s.setUpgradeLevel(0, g.race == Races::Terran    ? UpgradeTypes::Terran_Infantry_Armor
                             : g.race == Races::Protoss ? UpgradeTypes::Protoss_Ground_Armor
                                                        : UpgradeTypes::Zerg_Carapace,
                          2);
        if (g.race == Races::Terran) s.setResearched(0, TechTypes::Tank_Siege_Mode);
        s.refresh();
        game = &s.as(0);

        std::vector<Unit> workers;
        for (Unit u : game->self()->getUnits())
            if (u->getType().isWorker()) workers.push_back(u);
        ASSERT_EQ(workers.size(), g.race == Races::Zerg ? 9u : 8u);
        auto worker = workers.begin();
        for (int i = 0; i < 3; ++i) ASSERT_TRUE((*worker++)->gather(firstOf(*game, g.race.getRefinery())));
        for (const Site& site : g.built) ASSERT_TRUE((*worker++)->build(site.type, site.tile)) << site.type;
        std::vector<Unit> fields(game->getMinerals().begin(), game->getMinerals().end());
        for (std::size_t i = 0; worker != workers.end(); ++i) ASSERT_TRUE((*worker++)->gather(fields[i % fields.size()]));
        g.orders(*game);
    }

    // From the beginning, plays until every structure the workers were sent to put up stands; the
    // workers that come free go back to the minerals.
    void play()
    {
        const RaceGame& g = GetParam();
        ASSERT_NO_FATAL_FAILURE(begin());
        for (int frame = 0; frame < 1000 && !allBuiltStand(); ++frame) stepAndRegather();
        ASSERT_TRUE(allBuiltStand());
        if (g.then) { ASSERT_NO_FATAL_FAILURE(g.then(*game)); }
        // Long enough for a freed worker to be back on its way to the minerals.
        for (int frame = 0; frame < 10; ++frame) stepAndRegather();
    }

    bool allBuiltStand()
    {
        for (const Site& site : GetParam().built)
        {
            bool stands = false;
            for (Unit u : game->self()->getUnits())
                stands = stands || (u->getType() == site.type && u->getTilePosition() == site.tile);
            if (!stands) return false;
        }
        return true;
    }

    void stepAndRegather()
    {
        s.step();
        game = &s.as(0);
        for (Unit u : game->self()->getUnits())
            if (u->getType().isWorker() && u->isIdle()) u->gather(*game->getMinerals().begin());
    }

    ZARN::GameState readState() { return ZARN::GameState(game, game->self(), {}); }

    int workersWhere(const std::function<bool(Unit)>& job)
    {
        int n = 0;
        for (Unit u : game->self()->getUnits())
            if (u->getType().isWorker() && u->isCompleted() && job(u)) ++n;
        return n;
    }

    // Everything under way as the arena shows it, with the frame the state is to finish it at: a
    // unit or structure (an egg or cocoon what it hatches) at the end of its build time, a structure that is
    // not a morph of another 120 frames later still, research and upgrades at their end.
    std::vector<std::pair<std::string, int>> underWayInArena()
    {
        const int now = game->getFrameCount();
        std::vector<std::pair<std::string, int>> entries;
        for (Unit u : game->self()->getUnits())
        {
            if (!u->isCompleted() && u->getRemainingBuildTime() > 0)
            {
                const bool egg = u->getType() == UnitTypes::Zerg_Egg || u->getType() == UnitTypes::Zerg_Cocoon ||
                                 u->getType() == UnitTypes::Zerg_Lurker_Egg;
                const UnitType type = egg ? u->getBuildType() : u->getType();
                const bool delayed = type.isBuilding() && !ActionType(type).isMorphed();
                entries.emplace_back(type.getName(), now + u->getRemainingBuildTime() + (delayed ? 120 : 0));
            }
            if (u->getRemainingResearchTime() > 0)
                entries.emplace_back(u->getTech().getName(), now + u->getRemainingResearchTime());
            if (u->getRemainingUpgradeTime() > 0)
                entries.emplace_back(u->getUpgrade().getName(), now + u->getRemainingUpgradeTime());
        }
        std::sort(entries.begin(), entries.end());
        return entries;
    }

    // What the arena counts finished of an action: units of its type (a sieged tank as a tank),
    // a tech once researched, an upgrade once at any level.
    int finishedInArena(ActionType action)
    {
        Player self = game->self();
        if (action.isTech()) return self->hasResearched(action.getTechType()) ? 1 : 0;
        if (action.isUpgrade()) return self->getUpgradeLevel(action.getUpgradeType()) > 0 ? 1 : 0;
        const UnitType type = action.getUnitType();
        // A sieged tank counts as a tank; larvae count through their hatcheries.
        if (type == UnitTypes::Terran_Siege_Tank_Siege_Mode || type == UnitTypes::Zerg_Larva) return 0;
        int n = self->completedUnitCount(type);
        if (type == UnitTypes::Terran_Siege_Tank_Tank_Mode) n += self->completedUnitCount(UnitTypes::Terran_Siege_Tank_Siege_Mode);
        return n;
    }

    // Run forward to the end of everything under way, the state must count what the arena has then:
    // nothing lost, nothing twice, every worker back, the addon on its Factory, the Lair in place of
    // its Hatchery.
    void expectRunForwardArrivesWhereTheArenaArrives(ZARN::GameState state)
    {
        const int end = state.getUnitData().getActionsInProgress().lastFinishTime();
        state.advanceTo(end);
        while (game->getFrameCount() < end) stepAndRegather();
        Player self = game->self();

        EXPECT_TRUE(state.getUnitData().getActionsInProgress().isEmpty());
        for (ActionType action : ZARN::ActionTypes::GetAllActionTypes(state.getRace()))
            EXPECT_EQ(state.getUnitData().getNumCompleted(action), finishedInArena(action)) << action.getName();
        EXPECT_EQ(state.getUnitData().getMaxSupply(), self->supplyTotal());
        EXPECT_EQ(state.getUnitData().getCurrentSupply(), self->supplyUsed());

        const int workers = workersWhere([](Unit) { return true; });
        EXPECT_EQ(state.getNumBuildingWorkers(), 0);
        EXPECT_EQ(state.getNumGasWorkers(), 3);
        EXPECT_EQ(state.getNumMineralWorkers() + state.getNumGasWorkers(), workers);

        // Every building that makes something, finished now, with its addon and nothing to do.
        std::vector<std::pair<std::string, std::string>> modelled, standing;
        const ZARN::BuildingData& buildings = state.getUnitData().getBuildingData();
        for (std::uint32_t i = 0; i < buildings.size(); ++i)
        {
            const ZARN::BuildingStatus& b = buildings.getBuilding(i);
            modelled.emplace_back(b.getType().getName(), nameOf(b.getAddon()));
            EXPECT_LE(b.getTimeRemaining(), 0) << b.getType().getName();
            EXPECT_EQ(b.getConstructing(), ZARN::ActionTypes::None) << b.getType().getName();
        }
        for (Unit u : self->getUnits())
        {
            const UnitType type = u->getType();
            if (!type.isBuilding() || ActionType(type).isSupplyProvider() || !ActionType(type).buildsSomething()) continue;
            EXPECT_TRUE(u->isCompleted()) << type;
            standing.emplace_back(type.getName(), u->getAddon() ? u->getAddon()->getType().getName() : "None");
        }
        std::sort(modelled.begin(), modelled.end());
        std::sort(standing.begin(), standing.end());
        EXPECT_EQ(modelled, standing);

        // Read again from the arena now, with the finished addon, Lair and refinery.
        EXPECT_EQ(summary(readState()), summary(state));
    }

    // Finished counts, supply, workers by job, hatcheries and the buildings with their addons.
    static std::string summary(const ZARN::GameState& state)
    {
        const ZARN::UnitData& units = state.getUnitData();
        std::ostringstream out;
        for (ActionType action : ZARN::ActionTypes::GetAllActionTypes(state.getRace()))
            if (units.getNumCompleted(action) > 0) out << action.getName() << " " << units.getNumCompleted(action) << "\n";
        out << "supply " << units.getCurrentSupply() << " / " << units.getMaxSupply() << "\nworkers "
            << state.getNumMineralWorkers() << " " << state.getNumGasWorkers() << " " << state.getNumBuildingWorkers()
            << "\nhatcheries " << state.getHatcheryData().numHatcheries() << "\n";
        std::vector<std::string> buildings;
        for (std::uint32_t i = 0; i < units.getBuildingData().size(); ++i)
        {
            const ZARN::BuildingStatus& b = units.getBuildingData().getBuilding(i);
            buildings.push_back(b.getType().getName() + " " + nameOf(b.getAddon()));
        }
        std::sort(buildings.begin(), buildings.end());
        for (const std::string& b : buildings) out << b << "\n";
        return out.str();
    }
};

TEST_P(FromGame, counts_what_the_arena_shows)
{
    const RaceGame& g = GetParam();
    ASSERT_NO_FATAL_FAILURE(play());
    const ZARN::GameState state = readState();
    Player self = game->self();

    EXPECT_EQ(state.getRace(), ZARN::Races::GetRaceID(g.race));
    EXPECT_EQ(state.getCurrentFrame(), game->getFrameCount());
    EXPECT_EQ(state.getMinerals(), self->minerals() * 1000);
    EXPECT_EQ(state.getGas(), self->gas() * 1000);
    EXPECT_LT(self->minerals(), 2000);   // the orders were paid for
    EXPECT_EQ(state.getUnitData().getCurrentSupply(), self->supplyUsed());
    EXPECT_EQ(state.getUnitData().getMaxSupply(), self->supplyTotal());

    // Workers by job: on the minerals, in the refinery, and (Terran) away constructing.
    const bool terran = g.race == Races::Terran;
    EXPECT_EQ(state.getNumGasWorkers(), 3);
    EXPECT_EQ(state.getNumGasWorkers(), workersWhere([](Unit u) { return u->isGatheringGas(); }));
    EXPECT_EQ(state.getNumMineralWorkers(), workersWhere([](Unit u) { return u->isGatheringMinerals(); }));
    EXPECT_EQ(state.getNumBuildingWorkers(), terran ? int(g.built.size()) : 0);
    EXPECT_EQ(state.getNumBuildingWorkers(), terran ? workersWhere([](Unit u) { return u->isConstructing(); }) : 0);

    for (ActionType action : ZARN::ActionTypes::GetAllActionTypes(state.getRace()))
    {
        const auto expected = g.completed.find(action.getName());
        EXPECT_EQ(state.getUnitData().getNumCompleted(action), expected == g.completed.end() ? 0 : expected->second)
            << action.getName();
    }

    // Under way: each item once, finishing when the arena finishes it; the list runs from the
    // latest finish to the earliest.
    const ZARN::ActionInProgress& progress = state.getUnitData().getActionsInProgress();
    std::vector<std::pair<std::string, int>> entries;
    std::vector<std::string> names;
    for (std::uint32_t i = 0; i < progress.size(); ++i)
    {
        entries.emplace_back(progress.getAction(i).getName(), progress.getTime(i));
        names.push_back(progress.getAction(i).getName());
        if (i > 0) { EXPECT_GE(progress.getTime(i - 1), progress.getTime(i)); }
    }
    std::sort(entries.begin(), entries.end());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, g.underWay);
    EXPECT_EQ(entries, underWayInArena());

    // The buildings, each busy with its item until the arena finishes it (an addon without the
    // 120 frames its entry waits more).
    const ZARN::BuildingData& buildings = state.getUnitData().getBuildingData();
    std::vector<std::tuple<std::string, std::string, std::string, int>> busy, expected;
    for (std::uint32_t i = 0; i < buildings.size(); ++i)
    {
        const ZARN::BuildingStatus& b = buildings.getBuilding(i);
        busy.emplace_back(nameOf(b.getType()), nameOf(b.getConstructing()), nameOf(b.getAddon()), b.getTimeRemaining());
    }
    for (const Busy& b : g.buildings)
    {
        int until = 0;
        if (b.constructing != "None")
        {
            const ActionType item = SearchTest::A(b.constructing);
            until = progress.nextFinishTime(item) - state.getCurrentFrame() - (item.isAddon() ? 120 : 0);
            EXPECT_GT(until, 0) << b.type;
        }
        expected.emplace_back(b.type, b.constructing, b.addon, until);
    }
    std::sort(busy.begin(), busy.end());
    EXPECT_EQ(busy, expected);

    // Larva per hatchery, the morphing one included.
    const ZARN::HatcheryData& hatcheries = state.getHatcheryData();
    std::vector<int> larvae, arenaLarvae;
    for (std::uint32_t i = 0; i < hatcheries.numHatcheries(); ++i) larvae.push_back(hatcheries.numLarva(i));
    for (Unit u : self->getUnits())
        if (u->getType().producesLarva()) arenaLarvae.push_back(int(u->getLarva().size()));
    EXPECT_EQ(larvae, arenaLarvae);
    EXPECT_EQ(larvae.size(), g.race == Races::Zerg ? 1u : 0u);
}

TEST_P(FromGame, prints_the_state_read)
{
    const RaceGame& g = GetParam();
    ASSERT_NO_FATAL_FAILURE(play());
    const ZARN::GameState state = readState();
    const std::string text = state.toString();
    const int frame = game->getFrameCount();

    std::ostringstream head;
    head << "\n-----------------------------------------------------------\nCurrent Frame: " << frame << " ("
         << frame / 1440 << "m " << frame / 24 % 60 << "s)\n\nUnits Completed:\n";
    EXPECT_EQ(text.substr(0, head.str().size()), head.str());
    const std::size_t completedAt = text.find("Units Completed:\n"), progressAt = text.find("\nUnits In Progress:\n");
    ASSERT_NE(progressAt, std::string::npos);
    const std::string completed = text.substr(completedAt, progressAt - completedAt);
    for (const auto& [name, count] : g.completed)
        EXPECT_NE(completed.find(reportLine(count, name)), std::string::npos) << name;
    EXPECT_EQ(std::count(completed.begin(), completed.end(), '\n'), 1 + std::ptrdiff_t(g.completed.size()));

    // The items under way, latest first.
    const ZARN::ActionInProgress& progress = state.getUnitData().getActionsInProgress();
    std::string lines = "\nUnits In Progress:\n";
    for (std::uint32_t i = 0; i < progress.size(); ++i) lines += reportLine(progress.getTime(i), progress.getAction(i).getName());
    if (g.race == Races::Zerg)
        lines += "\nHatcheries:\n\t1 Hatcheries\n\t" + std::to_string(state.getHatcheryData().numLarva()) + " Larva\n";
    EXPECT_NE(text.find(lines + "\nLegal Actions:\n"), std::string::npos) << text;

    Player self = game->self();
    std::ostringstream tail;
    tail << "\nResources:\n"
         << reportLine(self->minerals(), "Minerals") << reportLine(self->gas(), "Gas")
         << reportLine(state.getNumMineralWorkers(), "Mineral Workers") << reportLine(3, "Gas Workers")
         << reportLine(g.race == Races::Terran ? 2 : 0, "Building Workers") << "\n\t" << self->supplyUsed() / 2 << " / "
         << self->supplyTotal() / 2 << "\tSupply\n-----------------------------------------------------------\n";
    ASSERT_GE(text.size(), tail.str().size());
    EXPECT_EQ(text.substr(text.size() - tail.str().size()), tail.str());
}


TEST_P(FromGame, run_forward_arrives_where_the_arena_arrives)
{
    ASSERT_NO_FATAL_FAILURE(play());
    expectRunForwardArrivesWhereTheArenaArrives(readState());
}

// The workers are on their way to the sites and the bot passes the buildings it has planned: they
// are under way from now; an SCV on its way is away building, a drone on its way is as good as used
// up, a probe goes back to the minerals once it has placed its building.
TEST_P(FromGame, planned_buildings_are_under_way_from_now)
{
    const RaceGame& g = GetParam();
    ASSERT_NO_FATAL_FAILURE(begin());
    for (int frame = 0; frame < 3; ++frame) stepAndRegather();
    ASSERT_FALSE(allBuiltStand());
    std::vector<UnitType> planned;
    for (const Site& site : g.built) planned.push_back(site.type);
    const ZARN::GameState state(game, game->self(), planned);

    const int now = game->getFrameCount();
    const ZARN::ActionInProgress& progress = state.getUnitData().getActionsInProgress();
    for (UnitType type : planned)
    {
        EXPECT_EQ(progress.numInProgress(ActionType(type)), 1) << type;
        EXPECT_EQ(progress.nextFinishTime(ActionType(type)), now + type.buildTime() + 120) << type;
    }
    const int walkers = int(planned.size());
    const int workers = g.race == Races::Zerg ? 9 : 8;
    EXPECT_EQ(state.getUnitData().getNumCompleted(ActionType(g.race.getWorker())),
              g.race == Races::Zerg ? workers - walkers : workers);
    EXPECT_EQ(state.getNumBuildingWorkers(), g.race == Races::Terran ? walkers : 0);
    EXPECT_EQ(state.getNumMineralWorkers(), workers - 3 - (g.race == Races::Protoss ? 0 : walkers));
    EXPECT_EQ(state.getUnitData().getCurrentSupply(),
              game->self()->supplyUsed() - (g.race == Races::Zerg ? walkers * g.race.getWorker().supplyRequired() : 0));

    expectRunForwardArrivesWhereTheArenaArrives(state);
}

INSTANTIATE_TEST_SUITE_P(EachRace, FromGame, testing::ValuesIn(raceGames()),
                         [](const testing::TestParamInfo<RaceGame>& p) { return p.param.race.getName(); });
}

namespace
{
// A Machine Shop left standing after its Factory died serves no other Factory: the state does not
// count it, a Siege Tank is not possible until a Factory gets a shop of its own, and the naive
// order gives the Factory one before its tanks.
TEST(FromGameAddons, an_addon_without_its_host_is_not_counted_and_the_naive_order_builds_one)
{
    SearchTest::setUpTables();
    Arena::Scenario s{baseMap()};
    s.setRace(0, Races::Terran);
    s.setRace(1, Races::Terran);
    s.placeMapNeutrals();
    Arena::MeleeStart::placeStartingUnits(s.world(), 0, StartTile);
    for (Arena::ArenaUnit* u : s.world().units())
        if (u->state().type == UnitTypes::Resource_Vespene_Geyser)
        {
            s.world().changeOwner(*u, 0);
            s.world().morphUnit(*u, UnitTypes::Terran_Refinery);
        }
    s.place(0, UnitTypes::Terran_Barracks, {30, 24});
    s.place(0, UnitTypes::Terran_Factory, {30, 30});
    s.place(0, UnitTypes::Terran_Machine_Shop, {44, 40});   // no host beside it
    s.setMinerals(0, 2000);
    s.setGas(0, 1000);
    Game* game = &s.as(0);
    const ZARN::GameState state(game, game->self(), {});

    const ActionType shop = SearchTest::A("Terran_Machine_Shop");
    const ActionType tank = SearchTest::A("Terran_Siege_Tank_Tank_Mode");
    EXPECT_EQ(state.getUnitData().getNumTotal(shop), 0);
    EXPECT_FALSE(state.isLegal(tank));

    ZARN::BuildOrderSearchGoal goal(state.getRace());
    goal.setGoal(tank, 2);
    ZARN::NaiveBuildOrderSearch naive(state, goal);
    ZARN::BuildOrder order;
    EXPECT_EQ(SearchTest::failureOf([&] { order = naive.solve(); }), "");
    std::vector<ActionType> actions;
    for (std::size_t i = 0; i < order.size(); ++i) actions.push_back(order[i]);
    const auto firstShop = std::find(actions.begin(), actions.end(), shop);
    const auto firstTank = std::find(actions.begin(), actions.end(), tank);
    ASSERT_NE(firstShop, actions.end());
    EXPECT_LT(firstShop - actions.begin(), firstTank - actions.begin());
    EXPECT_EQ(std::count(actions.begin(), actions.end(), tank), 2);
}
}
