// The expansion choice on the shipped 4-player map: the natural first, then a base near us, a
// hidden base far from both mains, and bases blocked by buildings or already taken left out.
#include "BuildingManager.h"
#include "EconomyGame.h"
#include "InformationManager.h"
#include "MapTools.h"

#include <gtest/gtest.h>

using namespace BWAPI;

namespace
{
using namespace EconomyMap;

// A null base becomes TilePositions::None, so a base that is not known fails a comparison with a
// real tile instead of being dereferenced.
TilePosition tileOf(const BWTA::BaseLocation* base) { return base ? base->getTilePosition() : TilePositions::None; }

int groundTiles(TilePosition a, TilePosition b) { return MapTools::Instance().groundTileDistance(Position(a), Position(b)); }

// Members are built in declaration order, so the game, with its map and both starts, exists before
// the fixture asks for MapTools. The managers have not run yet: a test calls game.start() itself,
// after placing whatever must be there on the first frame.
struct ExpansionChoice : ::testing::Test
{
    EconomyGame game{Hollowmere, Races::Terran, Home, Away};
    MapTools& tools = MapTools::Instance();

    TilePosition natural() { return tileOf(InformationManager::Instance().getNaturalBase()); }
    // The one frame lets the managers see the new depot before the next choice is asked for.
    void take(TilePosition tile)
    {
        game.scenario().place(0, UnitTypes::Terran_Command_Center, tile);
        game.run(1);
    }
};
}

TEST_F(ExpansionChoice, the_natural_first_then_the_nearest_base_by_ground_that_is_left)
{
    game.start();
    ASSERT_EQ(natural(), TilePosition(34, 6));
    EXPECT_EQ(tools.pickExpansionTile(false, false), natural());
    take(natural());
    const TilePosition third = tools.pickExpansionTile(false, false);
    EXPECT_EQ(third, TilePosition(7, 41));
    // No free base reachable on the ground is nearer to our main.
    for (BWTA::BaseLocation* base : BWTA::getBaseLocations())
    {
        const int d = groundTiles(base->getTilePosition(), Home);
        // A negative distance means no way on the ground; without this check such a base would
        // count as nearer than the third and fail the test.
        if (tools.isFreeBase(base) && !base->isMineralOnly() && d >= 0)
        {
            // Equality must pass, because the loop also meets the chosen base itself.
            EXPECT_GE(d, groundTiles(third, Home)) << base->getTilePosition();
        }
    }
}

TEST_F(ExpansionChoice, the_hidden_choice_is_far_from_our_main_and_from_the_enemy_main)
{
    // Two tiles right of and five below the corner of the enemy depot, which is three tiles high,
    // so the marine stands clear of it.
    game.start();
    // A marine at the enemy main finds it.
    game.scenario().placeAt(0, UnitTypes::Terran_Marine, Position(Away) + Position(64, 160));
    game.run(2);
    ASSERT_EQ(tileOf(InformationManager::Instance().getEnemyMainBase()), Away);
    const TilePosition normal = tools.pickExpansionTile(false, false);
    const TilePosition hidden = tools.pickExpansionTile(true, false);
    EXPECT_EQ(normal, natural());
    EXPECT_NE(hidden, normal);
    // The natural is 27 columns from Home (34 - 7), so the hidden base must be more than about 81
    // tiles away. A negative distance, for an unreachable base, would fail here too.
    EXPECT_GT(groundTiles(hidden, Home), 3 * groundTiles(normal, Home));
    EXPECT_GT(groundTiles(hidden, Away), groundTiles(normal, Home));
    EXPECT_GT(groundTiles(hidden, Away), 60);
}

TEST_F(ExpansionChoice, a_landed_building_on_the_depot_site_hides_the_base_and_a_lifted_one_does_not)
{
    // Placed before the first frame, so the very first choice already has to take it into account.
    Arena::ArenaUnit& barracks = game.scenario().place(0, UnitTypes::Terran_Barracks, natural());
    game.start();
    EXPECT_NE(tools.pickExpansionTile(false, false), natural());
    game.world().setLifted(barracks, true);
    game.run(1);
    EXPECT_EQ(tools.pickExpansionTile(false, false), natural());
}

TEST_F(ExpansionChoice, a_second_depot_for_a_taken_natural_goes_to_the_next_free_base)
{
    game.start();
    BuildingManager& buildings = BuildingManager::Instance();
    buildings.addTask(MacroAct(UnitTypes::Terran_Command_Center, PlacementHint::Natural), false, Home);
    Building& second = buildings.addTask(MacroAct(UnitTypes::Terran_Command_Center, PlacementHint::Natural), false, Home);
    // Enough for both Command Centers at 400 each, so money does not hold back the second task in
    // the single frame played.
    game.scenario().setMinerals(0, 1000);
    game.run(1);
    EXPECT_EQ(buildings.getTasks().front().siteTile, natural());
    EXPECT_EQ(second.status, BuildingStatus::BuilderAssigned);
    EXPECT_EQ(second.siteTile, TilePosition(7, 41));
}
