// Base knowledge on the shipped maps: mains, natural, the enemy main found by sight or by
// elimination, and base ownership following the depots seen and lost.
#include "ArenaGameDriver.h"
#include "Config.h"
#include "InformationManager.h"
#include "WaitingPlan.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace BWAPI;

namespace
{
// The driver is null until a test calls start or makes one itself, so the helpers that go through
// it must come after that.
struct BaseKnowledge : ::testing::Test
{
    std::unique_ptr<ArenaGameDriver::Driver> driver;

    void start(const std::string& map, TilePosition ours, TilePosition theirs)
    {
        driver = std::make_unique<ArenaGameDriver::Driver>(map);
        driver->startAt(ours, theirs);
    }
    InformationManager& info() { return InformationManager::Instance(); }
    // Needs the base's exact tile and gives null otherwise. Tests pass the result straight on to
    // getBaseInfo, so the coordinates written in them must match the map's bases.
    BWTA::BaseLocation* baseAt(TilePosition tile)
    {
        for (BWTA::BaseLocation* b : BWTA::getBaseLocations())
            if (b->getTilePosition() == tile) return b;
        return nullptr;
    }
    // Turns a missing base into TilePositions::None, so a wrong answer fails a comparison instead
    // of dereferencing null.
    TilePosition tileOf(const BWTA::BaseLocation* base) { return base ? base->getTilePosition() : TilePositions::None; }
    // One of our marines stands at the tile's centre from now on.
    Arena::ArenaUnit& lookFrom(TilePosition tile)
    {
        // A tile is 32 pixels wide, so 16 reaches its centre: tile (118, 8) starts at pixel (3776,
        // 256) and the marine stands at (3792, 272).
        return driver->scenario.placeAt(0, UnitTypes::Terran_Marine, Position(tile) + Position(16, 16));
    }
    void frame()
    {
        driver->advance();
        driver->frame();
    }
    const Arena::Drawing* textAt(int x, int y)
    {
        // The position must match to the pixel. The pointer leads into the recorded list, so use
        // it before more is drawn.
        for (const Arena::Drawing& d : driver->record().drawings)
            if (d.shape == Arena::Drawing::Shape::Text && d.x1 == x && d.y1 == y) return &d;
        return nullptr;
    }
};

const std::string Saltmarsh = "maps/(2)Saltmarsh.txt";
const std::string Hollowmere = "maps/(4)Hollowmere.txt";
}

TEST_F(BaseKnowledge, on_a_two_player_map_our_main_and_natural_are_found_and_the_enemy_main_at_once)
{
    start(Saltmarsh, {117, 118}, {7, 7});
    EXPECT_EQ(tileOf(info().getOwnMainBase()), TilePosition(117, 118));
    EXPECT_EQ(tileOf(info().getNaturalBase()), TilePosition(90, 119));
    // Our own bases are known as soon as the game has started, but the enemy main takes a frame,
    // even with just one other start on the map.
    EXPECT_EQ(info().getEnemyMainBase(), nullptr);
    driver->frame();
    EXPECT_EQ(tileOf(info().getEnemyMainBase()), TilePosition(7, 7));
    EXPECT_EQ(info().getBaseInfo(info().getEnemyMainBase())._owner, Broodwar->enemy());
    EXPECT_TRUE(info().getOccupiedRegions(Broodwar->enemy()).contains(info().getEnemyMainBase()->getRegion()));
    EXPECT_TRUE(info().getOccupiedRegions(Broodwar->self()).contains(info().getOwnMainBase()->getRegion()));
}

TEST_F(BaseKnowledge, on_a_four_player_map_the_enemy_main_is_inferred_once_the_other_starts_are_explored)
{
    Config::Debug::DrawScoutInfo = true;
    start(Hollowmere, {7, 7}, {117, 118});
    WaitingPlan::choose(Races::Terran);   // the only message is the inference's
    EXPECT_EQ(tileOf(info().getOwnMainBase()), TilePosition(7, 7));
    EXPECT_EQ(tileOf(info().getNaturalBase()), TilePosition(34, 6));

    driver->frame();
    EXPECT_EQ(info().getEnemyMainBase(), nullptr);
    lookFrom({118, 8});
    frame();
    EXPECT_EQ(info().getEnemyMainBase(), nullptr);   // two of four explored: nothing yet
    // Our start, (118, 8) and now this one make three of four explored, which leaves (117, 118) as
    // the answer without anyone having seen it.
    lookFrom({8, 119});
    frame();
    EXPECT_EQ(tileOf(info().getEnemyMainBase()), TilePosition(117, 118));
    EXPECT_EQ(driver->record().messages, std::vector<std::string>{"Enemy base found by process of elimination"});
    const BaseInfo& enemyMain = info().getBaseInfo(info().getEnemyMainBase());
    EXPECT_EQ(enemyMain._owner, Broodwar->enemy());
    // An inferred base has an owner but no depot, so code that reads _resourceDepot must not take
    // the owner as proof that there is one.
    EXPECT_EQ(enemyMain._resourceDepot, nullptr);
    EXPECT_EQ(info().countBases(Broodwar->enemy()), 1);
}

TEST_F(BaseKnowledge, an_enemy_building_in_our_main_never_makes_it_the_enemy_main)
{
    start(Hollowmere, {7, 7}, {117, 118});
    driver->scenario.place(1, UnitTypes::Protoss_Pylon, {12, 12});
    driver->frame();
    frame();
    EXPECT_EQ(info().getEnemyMainBase(), nullptr);
    // Occupied regions and the enemy main are separate facts: the pylon does put the enemy into
    // our main's region.
    EXPECT_TRUE(info().getOccupiedRegions(Broodwar->enemy()).contains(info().getOwnMainBase()->getRegion()));
}

TEST_F(BaseKnowledge, seeing_the_enemy_main_keeps_its_depot_and_losing_the_depot_frees_the_base)
{
    start(Hollowmere, {7, 7}, {117, 118});
    driver->frame();
    // Two tiles to the side and two up from the enemy's start, close enough to see the depot
    // itself, so this time the base is found by sight.
    lookFrom({119, 116});
    frame();
    BWTA::BaseLocation* theirMain = baseAt({117, 118});
    EXPECT_EQ(info().getEnemyMainBase(), theirMain);
    const BaseInfo& seen = info().getBaseInfo(theirMain);
    ASSERT_NE(seen._resourceDepot, nullptr);
    EXPECT_EQ(seen._resourceDepot->getType(), UnitTypes::Protoss_Nexus);
    EXPECT_EQ(seen._owner, Broodwar->enemy());
    EXPECT_EQ(info().countBases(Broodwar->enemy()), 1);
    EXPECT_EQ(info().countBases(Broodwar->self()), 1);

    // The arena's own unit class stands behind BWAPI's unit pointer, so the cast gets back the
    // object that kill takes.
    driver->scenario.kill(*static_cast<Arena::ArenaUnit*>(seen._resourceDepot));
    frame();
    EXPECT_EQ(info().getBaseInfo(theirMain)._owner, Broodwar->neutral());
    EXPECT_EQ(info().getBaseInfo(theirMain)._resourceDepot, nullptr);
    EXPECT_EQ(info().countBases(Broodwar->enemy()), 0);
    EXPECT_EQ(info().getEnemyMainBase(), theirMain);   // the main stays where it was found
}

TEST_F(BaseKnowledge, a_depot_three_tiles_off_claims_the_base_and_five_off_none)
{
    start(Hollowmere, {7, 7}, {117, 118});
    // Both sites need a lookout. If the second hatchery were out of sight, its base would stay
    // neutral for that reason and the distance rule would go untested.
    lookFrom({12, 42});
    lookFrom({96, 80});
    driver->scenario.place(1, UnitTypes::Zerg_Hatchery, {10, 41});   // base (7, 41), 3 off
    driver->scenario.place(1, UnitTypes::Zerg_Hatchery, {98, 79});   // base (93, 79), 5 off
    frame();
    EXPECT_EQ(info().getBaseInfo(baseAt({7, 41}))._owner, Broodwar->enemy());
    EXPECT_EQ(info().getBaseInfo(baseAt({93, 79}))._owner, Broodwar->neutral());
    EXPECT_EQ(info().countBases(Broodwar->enemy()), 1);
    // 17 bases less ours, the one just claimed and the island in the middle (the enemy main is
    // not known yet, so it counts as free).
    EXPECT_EQ(info().countFreeGroundBases(), 14);
}

TEST_F(BaseKnowledge, a_second_depot_beside_a_base_neither_takes_it_nor_frees_it)
{
    // Built by hand instead of through start, because the race has to be set between making the
    // driver and placing the starting units.
    driver = std::make_unique<ArenaGameDriver::Driver>(Hollowmere);
    driver->scenario.setRace(0, Races::Zerg);
    driver->startAt({7, 7}, {117, 118});
    frame();
    BWTA::BaseLocation* main = info().getOwnMainBase();
    const Unit ownDepot = info().getBaseInfo(main)._resourceDepot;
    ASSERT_NE(ownDepot, nullptr);
    // A macro hatchery four tiles off the main's site, still growing.
    Arena::ArenaUnit& macro = driver->scenario.place(0, UnitTypes::Zerg_Hatchery, {11, 7}, false);
    frame();
    EXPECT_EQ(info().getBaseInfo(main)._resourceDepot, ownDepot);
    EXPECT_EQ(info().countOwnGeysers(), 1);
    // The dying hatchery is ours and near the base but is not the depot on record, so owner, depot
    // and main must all stay.
    driver->scenario.kill(macro);
    frame();
    EXPECT_EQ(info().getBaseInfo(main)._owner, Broodwar->self());
    EXPECT_EQ(info().getBaseInfo(main)._resourceDepot, ownDepot);
    EXPECT_EQ(info().getOwnMainBase(), main);
}

TEST_F(BaseKnowledge, a_depot_that_dies_in_the_fog_frees_its_base_once_we_see_the_place)
{
    start(Hollowmere, {7, 7}, {117, 118});
    Arena::ArenaUnit& eye = lookFrom({12, 42});
    Arena::ArenaUnit& hatchery = driver->scenario.place(1, UnitTypes::Zerg_Hatchery, {7, 41});
    frame();
    EXPECT_EQ(info().getBaseInfo(baseAt({7, 41}))._owner, Broodwar->enemy());
    // Pixel (500, 500) is about 860 pixels from the hatchery, far beyond a marine's sight. The
    // frame that follows lets the bot lose sight of the hatchery before it dies.
    driver->scenario.teleport(eye, {500, 500});
    frame();
    driver->scenario.kill(hatchery);
    frame();
    EXPECT_EQ(info().getBaseInfo(baseAt({7, 41}))._owner, Broodwar->enemy());   // not known yet
    driver->scenario.teleport(eye, Position(TilePosition(12, 42)));
    frame();
    EXPECT_EQ(info().getBaseInfo(baseAt({7, 41}))._owner, Broodwar->neutral());
    // The hatchery's death was never seen, just its absence, so it does not count among the
    // enemy's losses.
    EXPECT_EQ(info().getUnitData(Broodwar->enemy()).mineralsLost(), 0);
}

TEST_F(BaseKnowledge, losing_our_main_moves_it_to_our_base_farthest_by_air)
{
    start(Hollowmere, {7, 7}, {117, 118});
    driver->scenario.place(0, UnitTypes::Terran_Command_Center, {34, 6});
    // From the lost main at (7, 7) this base is 77 tiles away and (34, 6) about 27, so this one
    // must become the main. Measured from the enemy's start the farther one would be (34, 6), so
    // the expected result also fixes where the distance is taken from.
    driver->scenario.place(0, UnitTypes::Terran_Command_Center, {7, 84});
    frame();
    EXPECT_EQ(info().countBases(Broodwar->self()), 3);
    Arena::ArenaUnit* main = nullptr;
    for (Arena::ArenaUnit* u : driver->world().units())
        if (u->state().owner == 0 && u->state().type == UnitTypes::Terran_Command_Center &&
            u->getTilePosition() == TilePosition(7, 7))
            main = u;
    ASSERT_NE(main, nullptr);
    driver->scenario.kill(*main);
    frame();
    EXPECT_EQ(tileOf(info().getOwnMainBase()), TilePosition(7, 84));
    EXPECT_EQ(info().countBases(Broodwar->self()), 2);
    // The price of the one Command Center that died.
    EXPECT_EQ(info().getUnitData(Broodwar->self()).mineralsLost(), 400);
}

TEST_F(BaseKnowledge, the_base_panel_marks_owners_main_natural_and_unknown_depots)
{
    Config::Debug::DrawBaseInfo = true;
    start(Saltmarsh, {7, 7}, {117, 118});
    driver->frame();
    const Arena::Drawing* title = textAt(575, 30);
    ASSERT_NE(title, nullptr);
    // The literal is split because a hex escape swallows all hex digits after it: written in one
    // piece, the B and a of "Bases" would become part of the character code. The rows below are
    // split before their digits for the same reason.
    EXPECT_EQ(title->text, "\x04" "Bases");
    // Rows in the analysis's base order: (34, 6) first, our main (7, 7) third, theirs last but two.
    ASSERT_NE(textAt(575, 40), nullptr);
    EXPECT_EQ(textAt(575, 40)->text, "\x1e" "34, 6 N");
    EXPECT_EQ(textAt(567, 40)->text, "\x04 ");
    EXPECT_EQ(textAt(575, 60)->text, "\x07" "7, 7 M");
    // Row 14, counted from 0, lies at y = 40 + 140 = 180. The enemy main is known here by
    // inference, with no depot seen, which the question mark shows.
    EXPECT_EQ(textAt(575, 40 + 14 * 10)->text, "\x11" "117, 118? ");
    // This is the natural of the other start, as the first test shows, and it gets no N: the mark
    // is for our own natural.
    EXPECT_EQ(textAt(575, 40 + 16 * 10)->text, "\x1e" "90, 119  ");
}

TEST_F(BaseKnowledge, releasing_a_tile_without_a_base_is_reported)
{
    start(Saltmarsh, {7, 7}, {117, 118});
    testing::internal::CaptureStderr();
    info().releaseBase(60, 30);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("trying to unreserve a non-base"), std::string::npos);
    // One tile off in both directions is still taken as the base at (34, 6), so a caller need not
    // hit its tile exactly.
    info().releaseBase(35, 7);   // near (34, 6): no report
    EXPECT_FALSE(info().getBaseInfo(baseAt({34, 6}))._reserved);
}
