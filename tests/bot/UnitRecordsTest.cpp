// Unit records kept from the host's unit events and the per-frame refresh, on an open arena map.
#include "ArenaGameDriver.h"
#include "InformationManager.h"

#include <gtest/gtest.h>

using namespace BWAPI;

namespace
{
// Player 0 is our side and player 1 the enemy. A test changes the arena through the driver, then
// calls frame() so that the records take the change in, and reads them back through
// InformationManager. advance() moves the frame count; frame() alone does not, as the
// lastFrameSeen values below show.
struct UnitRecordsTest : ::testing::Test
{
    // Must stay declared before watcher, which is initialised from driver.scenario; members are
    // built in order of declaration.
    ArenaGameDriver::Driver driver{Arena::Map(64, 64)};
    Arena::ArenaUnit& watcher;   // our unit that looks at things

    UnitRecordsTest() : watcher(driver.scenario.placeAt(0, UnitTypes::Terran_Marine, {1000, 1000}))
    {
        driver.analyze();
    }

    InformationManager& info() { return InformationManager::Instance(); }
    Player enemy() { return Broodwar->enemy(); }
    const PlayerUnitData& enemyData() { return info().getUnitData(enemy()); }
    // Looks among the enemy's records only and gives null when the unit has none. The result
    // points into the record map, so the tests ask again after each frame instead of keeping it,
    // since a frame can erase the entry.
    const UnitInfo* record(Unit unit)
    {
        const auto& units = info().findUnitRecord(enemy());
        const auto it = units.find(unit);
        return it == units.end() ? nullptr : &it->second;
    }
    // Our watcher goes where it sees the position, or far away from it.
    void lookAt(Position p) { driver.scenario.teleport(watcher, p + Position(60, 0)); }
    // This corner is more than 1200 pixels from where the tests put their enemies, far beyond a
    // Marine's sight.
    void lookAway() { driver.scenario.teleport(watcher, {100, 100}); }
};
}

// The frame count runs 2, 5, 7, 11 through the four steps. The record follows at 2, 5 and 11, but
// not at 7, when the zergling is out of sight.
TEST_F(UnitRecordsTest, a_unit_seen_hidden_and_seen_again_keeps_one_record_with_its_last_state)
{
    Arena::ArenaUnit& ling = driver.scenario.placeAt(1, UnitTypes::Zerg_Zergling, {1050, 1000});
    // Holding its position, it stays where it is put instead of going for the watcher.
    ling.state().order = Orders::HoldPosition;
    driver.advance(2);
    driver.frame();
    ASSERT_NE(record(&ling), nullptr);
    EXPECT_EQ(record(&ling)->lastPosition, Position(1050, 1000));
    EXPECT_EQ(record(&ling)->lastFrameSeen, 2);
    EXPECT_EQ(record(&ling)->type, UnitTypes::Zerg_Zergling);
    EXPECT_EQ(record(&ling)->player, enemy());
    EXPECT_EQ(enemyData().numUnits(UnitTypes::Zerg_Zergling), 1);

    // Only the watcher moves, so the hidden zergling's last position is still the true one.
    lookAway();
    driver.advance(3);
    driver.frame();   // hidden: the hide event refreshes the record one last time
    ASSERT_NE(record(&ling), nullptr);
    EXPECT_EQ(record(&ling)->lastPosition, Position(1050, 1000));
    EXPECT_EQ(record(&ling)->lastFrameSeen, 5);
    // The real position and the recorded one now differ, which shows that the record is not read
    // from the live unit while it is hidden.
    driver.scenario.teleport(ling, {1500, 1500});
    driver.advance(2);
    driver.frame();   // in the fog: nothing changes
    EXPECT_EQ(record(&ling)->lastPosition, Position(1050, 1000));
    EXPECT_EQ(record(&ling)->lastFrameSeen, 5);

    lookAt({1500, 1500});
    driver.advance(4);
    driver.frame();
    EXPECT_EQ(record(&ling)->lastPosition, Position(1500, 1500));
    // 2 + 3 + 2 + 4 = 11: the record is current again, skipping the unseen frame 7.
    EXPECT_EQ(record(&ling)->lastFrameSeen, 11);
    EXPECT_EQ(enemyData().numUnits(UnitTypes::Zerg_Zergling), 1);
    // Being shown a second time must reuse the entry under the same unit handle, not add another
    // one or raise the type count.
    EXPECT_EQ(info().findUnitRecord(enemy()).size(), 1u);
}

// The kill happens in view of the watcher, so it counts as a loss at the Hydralisk's price of 75
// minerals and 25 gas.
TEST_F(UnitRecordsTest, a_destroyed_unit_counts_as_lost_with_its_prices_once)
{
    Arena::ArenaUnit& hydra = driver.scenario.placeAt(1, UnitTypes::Zerg_Hydralisk, {1050, 1000});
    driver.frame();
    driver.scenario.kill(hydra);
    driver.advance();
    driver.frame();
    // A second round after the death: if the loss were booked again on a later frame, the totals
    // would read 150 and 50.
    driver.advance();
    driver.frame();
    EXPECT_EQ(record(&hydra), nullptr);
    EXPECT_EQ(enemyData().mineralsLost(), 75);
    EXPECT_EQ(enemyData().gasLost(), 25);
    EXPECT_EQ(enemyData().numDeadUnits(UnitTypes::Zerg_Hydralisk), 1);
    EXPECT_EQ(enemyData().numUnits(UnitTypes::Zerg_Hydralisk), 0);
    EXPECT_EQ(info().getUnitData(Broodwar->self()).mineralsLost(), 0);
}

// Losses are booked only for deaths we witness. A building found missing later just loses its
// record, because how it went is not known.
TEST_F(UnitRecordsTest, a_building_gone_where_we_see_is_purged_without_a_loss_and_one_in_the_fog_stays)
{
    // Building places are in tiles of 32 pixels, so the pool's corner is at (1024, 960), within
    // sight of the watcher's starting place. The den's corner, at (320, 1600), has to be visited
    // first.
    Arena::ArenaUnit& pool = driver.scenario.place(1, UnitTypes::Zerg_Spawning_Pool, {32, 30});
    Arena::ArenaUnit& den = driver.scenario.place(1, UnitTypes::Zerg_Hydralisk_Den, {10, 50});
    driver.frame();
    lookAt(Position(10 * 32, 50 * 32));
    driver.advance();
    driver.frame();
    ASSERT_NE(record(&pool), nullptr);
    ASSERT_NE(record(&den), nullptr);

    // Both die out of our sight (no event reaches us); then we look at the pool's place only.
    lookAway();
    // The buildings must be hidden before they die, so a step comes between the watcher's move and
    // the kills. A death in view would be booked as a loss, as in the Hydralisk test.
    driver.advance();
    driver.frame();
    driver.scenario.kill(pool);
    driver.scenario.kill(den);
    driver.advance();
    driver.frame();
    EXPECT_NE(record(&pool), nullptr);
    EXPECT_NE(record(&den), nullptr);

    // Tile (33, 31) lies inside the pool's old footprint, so the watcher now sees that the ground
    // is empty. The den's place stays in the fog, and its record has to survive.
    lookAt(Position(33 * 32, 31 * 32));
    driver.advance();
    driver.frame();
    EXPECT_EQ(record(&pool), nullptr);
    EXPECT_NE(record(&den), nullptr);
    EXPECT_EQ(enemyData().numUnits(UnitTypes::Zerg_Spawning_Pool), 0);
    // Purging lowers the live count but must leave the dead count and the lost minerals alone.
    EXPECT_EQ(enemyData().numDeadUnits(UnitTypes::Zerg_Spawning_Pool), 0);
    EXPECT_EQ(enemyData().mineralsLost(), 0);
}

// The critter stands 40 pixels from the watcher, so it is left out for being neutral and not for
// being unseen. A null player gets an empty result, so callers can loop over it without a check.
TEST_F(UnitRecordsTest, a_neutral_unit_is_never_recorded_and_an_unknown_player_has_no_records)
{
    driver.scenario.placeAt(Arena::ArenaPlayer::NeutralIndex, UnitTypes::Critter_Rhynadon, {1040, 1000});
    driver.frame();
    EXPECT_TRUE(info().findUnitRecord(Broodwar->neutral()).empty());
    EXPECT_TRUE(info().findUnitRecord(nullptr).empty());
    EXPECT_EQ(info().findUnitRecord(Broodwar->self()).size(), 1u);   // the watcher
}

// The unit keeps its handle through the morph, so the old type's count has to fall as the new one
// rises. If the old count stayed, the later death would take away a Lurker and leave a Hydralisk
// behind for good.
TEST_F(UnitRecordsTest, a_morph_moves_the_count_to_the_new_type_and_death_takes_it_away_once)
{
    Arena::ArenaUnit& hydra = driver.scenario.placeAt(1, UnitTypes::Zerg_Hydralisk, {1050, 1000});
    driver.frame();
    driver.world().morphUnit(hydra, UnitTypes::Zerg_Lurker);
    driver.advance();
    driver.frame();
    EXPECT_EQ(enemyData().numUnits(UnitTypes::Zerg_Hydralisk), 0);
    EXPECT_EQ(enemyData().numUnits(UnitTypes::Zerg_Lurker), 1);

    driver.scenario.kill(hydra);
    driver.advance();
    driver.frame();
    EXPECT_EQ(enemyData().numUnits(UnitTypes::Zerg_Lurker), 0);
    EXPECT_EQ(enemyData().numUnits(UnitTypes::Zerg_Hydralisk), 0);
    EXPECT_EQ(enemyData().numDeadUnits(UnitTypes::Zerg_Lurker), 1);
    // The loss is the Lurker's own listed price, with nothing added for the Hydralisk it was
    // before.
    EXPECT_EQ(enemyData().mineralsLost(), UnitTypes::Zerg_Lurker.mineralPrice());
}

// The handle stays valid and only its owner changes. The record has to leave the enemy's map and
// appear in ours, with no loss booked, since nothing died.
TEST_F(UnitRecordsTest, a_unit_taken_over_leaves_its_old_owners_records)
{
    Arena::ArenaUnit& zealot = driver.scenario.placeAt(1, UnitTypes::Protoss_Zealot, {1050, 1000});
    driver.frame();
    driver.world().changeOwner(zealot, 0);
    driver.advance();
    driver.frame();
    EXPECT_EQ(record(&zealot), nullptr);
    EXPECT_EQ(enemyData().numUnits(UnitTypes::Protoss_Zealot), 0);
    EXPECT_EQ(enemyData().mineralsLost(), 0);
    EXPECT_EQ(info().findUnitRecord(Broodwar->self()).count(&zealot), 1u);
}

TEST_F(UnitRecordsTest, a_refinery_whose_handle_shows_the_geyser_again_is_dropped_without_a_loss)
{
    Arena::ArenaUnit& refinery = driver.scenario.place(1, UnitTypes::Zerg_Extractor, {33, 30});
    driver.frame();
    ASSERT_NE(record(&refinery), nullptr);
    // Both changes come before the next frame, so the records meet a neutral geyser under a handle
    // they knew as an enemy Extractor. The unit still exists, so waiting for its death would keep
    // the stale record.
    driver.world().morphUnit(refinery, UnitTypes::Resource_Vespene_Geyser);
    driver.world().changeOwner(refinery, Arena::ArenaPlayer::NeutralIndex);
    driver.advance();
    driver.frame();
    EXPECT_EQ(record(&refinery), nullptr);
    EXPECT_EQ(enemyData().numUnits(UnitTypes::Zerg_Extractor), 0);
    EXPECT_EQ(enemyData().mineralsLost(), 0);
}

TEST_F(UnitRecordsTest, remembered_units_threaten_a_point_within_their_reach)
{
    // RegroupRadius 300; a Photon Cannon reaches 224 + 40 more, a detector not yet done 250, a
    // finished Spore Colony (a detector without a ground weapon) only the radius.
    const Position cannonAt(400, 400), buildingAt(1600, 400), sporeAt(400, 1600);
    // The three sites are at least 1200 pixels apart, more than twice the longest reach, so no
    // query picks up a threat from another site.
    for (Position p : {cannonAt, buildingAt, sporeAt})
        driver.scenario.placeAt(0, UnitTypes::Terran_Marine, p + Position(40, 0));   // watchers
    driver.scenario.placeAt(1, UnitTypes::Protoss_Photon_Cannon, cannonAt);
    driver.scenario.placeAt(1, UnitTypes::Protoss_Photon_Cannon, buildingAt, false);
    driver.scenario.placeAt(1, UnitTypes::Zerg_Spore_Colony, sporeAt);
    driver.frame();
    // Cuts each threat down to its type and completion, so that whole lists can be compared with
    // ==. This also catches an extra or repeated threat.
    const auto threatsAt = [&](Position p) {
        std::vector<UnitInfo> threats;
        info().collectThreatsNear(enemy(), p, threats);
        std::vector<std::pair<UnitType, bool>> out;
        for (const UnitInfo& t : threats) out.emplace_back(t.type, t.completed);
        return out;
    };
    using Threats = std::vector<std::pair<UnitType, bool>>;
    // 300 + 224 + 40 = 564 is still inside; one pixel more is outside.
    EXPECT_EQ(threatsAt(cannonAt + Position(0, 564)), (Threats{{UnitTypes::Protoss_Photon_Cannon, true}}));
    EXPECT_EQ(threatsAt(cannonAt + Position(0, 565)), Threats{});
    // 300 + 250 = 550. The unfinished cannon is taken as a detector and does not get the 564 of a
    // finished one.
    EXPECT_EQ(threatsAt(buildingAt + Position(550, 0)), (Threats{{UnitTypes::Protoss_Photon_Cannon, false}}));
    EXPECT_EQ(threatsAt(buildingAt + Position(551, 0)), Threats{});
    EXPECT_EQ(threatsAt(sporeAt + Position(-300, 0)), (Threats{{UnitTypes::Zerg_Spore_Colony, true}}));
    EXPECT_EQ(threatsAt(sporeAt + Position(-301, 0)), Threats{});
    EXPECT_FALSE(info().enemyShowsCloakTech());
}

// The expected 5 is 2 for the Mutalisk plus 3 for the Scout, whose shields count along with its
// hit points. The supply sum uses BWAPI's doubled units: 4 + 6 = 10.
TEST_F(UnitRecordsTest, scourge_wanted_counts_flyers_by_their_hit_points_and_shields)
{
    driver.scenario.placeAt(1, UnitTypes::Zerg_Mutalisk, {1050, 1000});   // 120: 2
    driver.scenario.placeAt(1, UnitTypes::Protoss_Scout, {1000, 1050});   // 150 + 100: 3
    driver.scenario.placeAt(1, UnitTypes::Zerg_Overlord, {950, 1000});    // not counted
    driver.frame();
    EXPECT_EQ(info().scourgeWanted(), 5);
    EXPECT_TRUE(info().enemyShowsAirTech());
    EXPECT_TRUE(info().enemyShowsAntiAirFlyers());
    // Both flyers have a ground weapon.
    EXPECT_EQ(info().sumAirVersusGroundSupply(enemy()),
              UnitTypes::Zerg_Mutalisk.supplyRequired() + UnitTypes::Protoss_Scout.supplyRequired());
}
