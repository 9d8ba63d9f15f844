/*
 * Checks how units share the ground when they walk, fight and mine: they queue at a choke, are
 * held out by a wall, go around or shove aside a line of others, and flyers stack where ground
 * units may not. Several tests step one frame at a time and look for overlapping boxes after each
 * step, because a brief overlap would be gone by the end of the scene. Positions are in pixels and
 * map tiles are 32 pixels wide, so the starting places are chosen to leave the boxes apart. Loops
 * have a limit of frames, and the checks after them tell whether the goal was reached in time.
 */
#include <Combat.h>
#include <Scenario.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>

namespace
{
using namespace Arena;
using namespace BWAPI;

// The edges belong to the box, so sharing one pixel column already counts: a right edge at 100
// overlaps a left edge at 100 but not one at 101.
bool overlap(const ArenaUnit& a, const ArenaUnit& b)
{
    return a.boxLeft() <= b.boxRight() && a.boxRight() >= b.boxLeft() && a.boxTop() <= b.boxBottom() &&
           a.boxBottom() >= b.boxTop();
}

// The first pair of living units of the list whose boxes overlap, as text; empty when none do.
std::string overlapping(const std::vector<ArenaUnit*>& units)
{
    // Starting j behind i compares each pair once and no unit with itself. The dead are skipped,
    // since they stay in the caller's list. The result is text so that a failed comparison with ""
    // names the two units.
    for (std::size_t i = 0; i < units.size(); ++i)
        for (std::size_t j = i + 1; j < units.size(); ++j)
            if (units[i]->state().alive && units[j]->state().alive && overlap(*units[i], *units[j]))
                return std::to_string(units[i]->getID()) + " and " + std::to_string(units[j]->getID());
    return {};
}

// Both conditions are needed: a unit may cross the point while still walking, or stop short of it.
bool idleAt(const ArenaUnit& u, Position p) { return !u.isMoving() && u.getPosition() == p; }

TEST(Collision, twelve_zerglings_attack_a_zealot_from_the_places_around_it_only)
{
    Scenario s(64, 64);
    s.setRace(0, Races::Zerg);
    s.setRace(1, Races::Protoss);
    ArenaUnit& zealot = s.placeAt(1, UnitTypes::Protoss_Zealot, {1000, 1000});
    std::vector<ArenaUnit*> units{&zealot};
    for (int i = 0; i < 12; ++i)
        units.push_back(&s.placeAt(0, UnitTypes::Zerg_Zergling, {840 + 20 * (i % 3), 950 + 20 * (i / 3)}));
    s.refresh();
    s.as(1);
    // Holding position keeps the zealot in place, so the number of places around it stays the
    // same. The command has to be given as its owner, player 1.
    ASSERT_TRUE(zealot.holdPosition());
    s.as(0);
    for (std::size_t i = 1; i < units.size(); ++i) ASSERT_TRUE(units[i]->attack(&zealot));
    int most = 0;
    for (int frame = 0; frame < 200 && zealot.state().alive; ++frame)
    {
        s.step();
        ASSERT_EQ(overlapping(units), "") << "frame " << s.world().frame();
        int reaching = 0;
        for (std::size_t i = 1; i < units.size(); ++i)
            if (units[i]->state().alive && Combat::inRange(s.world(), *units[i], zealot)) ++reaching;
        most = std::max(most, reaching);
    }
    // A zealot's box (23 x 19) has room for six to eight zerglings (16 x 16) within their claws'
    // reach of 15 pixels; the others wait behind them.
    EXPECT_GE(most, 5);
    EXPECT_LE(most, 9);
}

TEST(Collision, an_army_walking_into_a_one_tile_choke_passes_one_at_a_time)
{
    Map map(64, 64);
    // Leaves one open tile, 32 pixels high, in the cliff. A zealot is 19 pixels high, so two side
    // by side would need 38 and do not fit.
    for (int y = 0; y < 64; ++y)
        if (y != 32) map.setTileWalkable(30, y, false);
    Scenario s(map);
    std::vector<ArenaUnit*> zealots;
    for (int i = 0; i < 8; ++i)
        zealots.push_back(&s.placeAt(0, UnitTypes::Protoss_Zealot, {760 + 30 * (i % 2), 980 + 26 * (i / 2)}));
    s.refresh();
    s.as(0);
    const Position goal{40 * 32, 32 * 32 + 16};
    for (ArenaUnit* z : zealots) ASSERT_TRUE(z->move(goal));
    int mostInGap = 0;
    // Being past the cliff at x = 992 is not enough; they must also have stopped. As all of them
    // are sent to one point, this includes finding places beside each other there.
    auto through = [&] { return std::all_of(zealots.begin(), zealots.end(), [](ArenaUnit* z) { return z->getPosition().x >= 31 * 32 && !z->isMoving(); }); };
    for (int frame = 0; frame < 1500 && !through(); ++frame)
    {
        s.step();
        ASSERT_EQ(overlapping(zealots), "") << "frame " << s.world().frame();
        // Abreast in the gap would be two boxes across the middle of the cliff at once.
        const int abreast = int(std::count_if(zealots.begin(), zealots.end(), [](ArenaUnit* z) {
            return z->boxLeft() <= 30 * 32 + 16 && z->boxRight() >= 30 * 32 + 16;
        }));
        mostInGap = std::max(mostInGap, abreast);
    }
    EXPECT_TRUE(through());
    // Exactly 1 also shows that the count saw zealots crossing the line at x = 976; a count that
    // missed them would give 0.
    EXPECT_EQ(mostInGap, 1);
    for (ArenaUnit* z : zealots) EXPECT_FALSE(z->isStuck());
}

struct WallCase
{
    const char* name;
    bool gapHeldByAZealot;   // else the buildings close the gap
};

class Wall : public testing::TestWithParam<WallCase>
{
};

// A cliff along tile column 30, open from row 28 on; Terran supply depots close the opening, or all
// of it but one tile, where a zealot holds position.
TEST_P(Wall, holds_zerglings_out)
{
    const bool zealot = GetParam().gapHeldByAZealot;
    Map map(64, 64);
    // The opening is rows 28 to 32 with the zealot and 28 to 33 without. Two depots of two rows
    // each fill 28 to 31; the zealot then stands in row 32, or a third depot fills 32 and 33.
    for (int y = 0; y < 64; ++y)
        if (y < 28 || y > (zealot ? 32 : 33)) map.setTileWalkable(30, y, false);
    Scenario s(map);
    s.setRace(0, Races::Zerg);
    s.setRace(1, Races::Terran);
    std::vector<ArenaUnit*> wall;
    for (int row : {28, 30}) wall.push_back(&s.place(1, UnitTypes::Terran_Supply_Depot, {29, row}));
    // The zealot must be the last in the list, because the hold command below goes to wall.back().
    if (zealot) wall.push_back(&s.placeAt(1, UnitTypes::Protoss_Zealot, {30 * 32 + 16, 32 * 32 + 16}));
    else wall.push_back(&s.place(1, UnitTypes::Terran_Supply_Depot, {29, 32}));
    std::vector<ArenaUnit*> zerglings;
    for (int i = 0; i < 12; ++i)
        zerglings.push_back(&s.placeAt(0, UnitTypes::Zerg_Zergling, {640 + 20 * (i % 3), 920 + 20 * (i / 3)}));
    s.refresh();
    if (zealot)
    {
        s.as(1);
        ASSERT_TRUE(wall.back()->holdPosition());
    }
    s.as(0);
    for (ArenaUnit* z : zerglings) ASSERT_TRUE(z->attack(Position(45 * 32, 30 * 32)));
    int damaged = 0;
    for (int frame = 0; frame < 300; ++frame)
    {
        s.step();
        // Once a part of the wall has fallen, passing is allowed, so the loop ends before the
        // positions of that frame are judged.
        if (!std::all_of(wall.begin(), wall.end(), [](ArenaUnit* w) { return w->state().alive; })) break;
        for (ArenaUnit* z : zerglings)
            ASSERT_LT(z->state().position.x, 31 * 32) << "zergling " << z->getID() << " frame " << s.world().frame();
        ASSERT_EQ(overlapping(zerglings), "") << "frame " << s.world().frame();
    }
    for (const ArenaUnit* w : wall)
    {
        const UnitState& u = w->state();
        // Hit points and shields are added, so a zealot that has lost nothing but shields counts
        // as damaged too.
        damaged += !u.alive || u.hitPoints + u.shields < u.type.maxHitPoints() + u.type.maxShields();
    }
    // Without this the test would also pass if the zerglings never came near the wall.
    EXPECT_GT(damaged, 0) << "the zerglings fight the wall";
}

const WallCase wallCases[] = {{"of_buildings", false}, {"with_a_gap_a_zealot_holds", true}};
INSTANTIATE_TEST_SUITE_P(Cases, Wall, testing::ValuesIn(wallCases),
                         [](const testing::TestParamInfo<WallCase>& i) { return std::string(i.param.name); });

struct LineCase
{
    const char* name;
    int owner;            // of the line of workers standing in the walker's way
    bool lineGivesWay;    // idle units of the walker's side are shoved aside, others walked around
};

class StandingLine : public testing::TestWithParam<LineCase>
{
};

TEST_P(StandingLine, is_walked_around_or_pushed_aside_never_through)
{
    Scenario s(64, 64);
    std::vector<ArenaUnit*> units;
    std::vector<Position> where;
    // The workers stand 24 pixels apart and are 23 high, so one pixel is free between them and
    // nobody slips through. The third stands at y = 952 + 48 = 1000, straight in the walker's way.
    for (int i = 0; i < 5; ++i)
    {
        where.emplace_back(1000, 952 + 24 * i);
        units.push_back(&s.placeAt(GetParam().owner, UnitTypes::Terran_SCV, where.back()));
    }
    ArenaUnit& walker = s.placeAt(0, UnitTypes::Terran_SCV, {800, 1000});
    // The walker goes in last, so indices 0 to 4 of units match those of where, and the count of
    // moved workers leaves it out.
    units.push_back(&walker);
    s.refresh();
    s.as(0);
    const Position goal{1200, 1000};
    ASSERT_TRUE(walker.move(goal));
    for (int frame = 0; frame < 400 && !idleAt(walker, goal); ++frame)
    {
        s.step();
        ASSERT_EQ(overlapping(units), "") << "frame " << s.world().frame();
    }
    EXPECT_TRUE(idleAt(walker, goal)) << walker.getPosition() << " " << walker.getOrder().getName();
    int moved = 0;
    for (int i = 0; i < 5; ++i) moved += units[std::size_t(i)]->getPosition() != where[std::size_t(i)];
    if (GetParam().lineGivesWay) EXPECT_GT(moved, 0);
    else EXPECT_EQ(moved, 0);
}

const LineCase lineCases[] = {{"of_enemies", 1, false}, {"of_idle_friends", 0, true}};
INSTANTIATE_TEST_SUITE_P(Cases, StandingLine, testing::ValuesIn(lineCases),
                         [](const testing::TestParamInfo<LineCase>& i) { return std::string(i.param.name); });

TEST(Collision, flyers_stack_on_one_point_and_ground_units_stand_beside_each_other)
{
    for (const UnitType type : {UnitTypes::Zerg_Overlord, UnitTypes::Zerg_Hydralisk})
    {
        SCOPED_TRACE(type.getName());
        Scenario s(64, 64);
        ArenaUnit& a = s.placeAt(0, type, {600, 600});
        ArenaUnit& b = s.placeAt(0, type, {600, 700});
        s.refresh();
        s.as(0);
        // The goal lies at y = 650, midway between the starts at 600 and 700, so both units have
        // the same distance to go and compete for the point.
        const Position goal{900, 650};
        ASSERT_TRUE(a.move(goal));
        ASSERT_TRUE(b.move(goal));
        s.step(500);
        EXPECT_FALSE(a.isMoving() || b.isMoving());
        EXPECT_FALSE(a.isStuck() || b.isStuck());
        if (type.isFlyer()) EXPECT_TRUE(a.getPosition() == goal && b.getPosition() == goal);
        else
        {
            EXPECT_TRUE(a.getPosition() == goal || b.getPosition() == goal);
            EXPECT_FALSE(overlap(a, b));
            // The one that did not get the point must still end close to it, not give up far away.
            EXPECT_LT(a.getPosition().getDistance(b.getPosition()), 48);
        }
    }
}

// Miners pass through the units standing between their field and their depot, as in the game.
TEST(Collision, miners_earn_the_same_through_a_line_of_marines)
{
    // Indexed by the loop's bool: 0 without the marines, 1 with them.
    int gathered[2] = {0, 0};
    for (const bool marines : {false, true})
    {
        Scenario s(64, 64);
        s.place(0, UnitTypes::Terran_Command_Center, {20, 20});
        ArenaUnit& field = s.placeResource(UnitTypes::Resource_Mineral_Field, {15, 21}, 1500);
        // Nine marines from y = 630 to 774 at x = 568, between the field, which ends at 544, and
        // the depot, which begins at 640. At 18 pixels apart they leave no gap for a worker, and
        // both workers start on the depot's side.
        if (marines)
            for (int y = 630; y <= 780; y += 18) s.placeAt(0, UnitTypes::Terran_Marine, {17 * 32 + 24, y});
        ArenaUnit& scv = s.placeAt(0, UnitTypes::Terran_SCV, {600, 740});
        ArenaUnit& second = s.placeAt(0, UnitTypes::Terran_SCV, {624, 740});
        s.refresh();
        s.as(0);
        ASSERT_TRUE(scv.gather(&field));
        ASSERT_TRUE(second.gather(&field));
        s.step(1500);
        gathered[marines] = s.world().player(0).mineralsGathered;
    }
    // Rules out that the two runs are equal merely because nothing was mined in either.
    EXPECT_GT(gathered[0], 0);
    EXPECT_EQ(gathered[1], gathered[0]);
}
}
