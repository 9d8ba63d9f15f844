// The analysis on recorded real maps, against the bases and chokepoints of a reference analysis.
// The recordings live outside the project; the tests skip when they are absent.
#include "AnalysedMap.h"
#include "PassageChecks.h"
#include <gtest/gtest.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

namespace
{
using BWTATest::AnalysedMap;

const std::string recordings = "../shared/reference/real-maps/";

std::vector<std::vector<int>> numberRows(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::vector<int>> rows;
    for (std::string line; std::getline(in, line);)
    {
        std::istringstream words(line);
        std::vector<int> row;
        for (int v; words >> v;) row.push_back(v);
        if (!row.empty()) rows.push_back(row);
    }
    return rows;
}

class RealMapTest : public testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        folder = recordings + GetParam();
        if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no recording at " << folder;
    }
    std::string folder;
};

TEST_P(RealMapTest, finds_every_start_location)
{
    const AnalysedMap map(folder);
    const auto starts = numberRows(folder + "/start-locations.txt");
    EXPECT_EQ(BWTA::getStartLocations().size(), starts.size());
    for (const auto& s : starts) EXPECT_NE(BWTA::getAnalysis()->getStartLocation({s[0], s[1]}), nullptr);
    for (BWTA::BaseLocation* a : BWTA::getStartLocations())
        for (BWTA::BaseLocation* b : BWTA::getStartLocations())
            EXPECT_TRUE(BWTA::isConnected(a->getTilePosition(), b->getTilePosition()));
}

// Bases: a reference base is found when one of ours has its depot on the same tile or one tile off.
TEST_P(RealMapTest, finds_every_reference_base_on_its_tile_and_no_other)
{
    const AnalysedMap map(folder);
    const auto reference = numberRows(folder + "/reference-bases.txt");
    std::set<BWTA::BaseLocation*> used;
    int exact = 0;
    for (const auto& r : reference)
    {
        BWTA::BaseLocation* nearest = nullptr;
        for (BWTA::BaseLocation* b : BWTA::getBaseLocations())
            if (!used.count(b) && (!nearest || BWTATest::tileDistance(b->getTilePosition(), {r[0], r[1]}) <
                                                   BWTATest::tileDistance(nearest->getTilePosition(), {r[0], r[1]})))
                nearest = b;
        ASSERT_NE(nearest, nullptr);
        EXPECT_LE(BWTATest::tileDistance(nearest->getTilePosition(), {r[0], r[1]}), 1)
            << "reference base at " << r[0] << " " << r[1] << ", ours at " << nearest->getTilePosition();
        exact += nearest->getTilePosition() == BWAPI::TilePosition(r[0], r[1]);
        used.insert(nearest);
    }
    std::cout << GetParam() << ": " << reference.size() << " reference bases, " << exact << " on their tile, ours "
              << BWTA::getBaseLocations().size() << "\n";
    EXPECT_EQ(BWTA::getBaseLocations().size(), reference.size());
    EXPECT_TRUE(BWTA::getAnalysis()->getUnplacedBases().empty());
    for (BWTA::BaseLocation* b : BWTA::getBaseLocations())
        EXPECT_GT(b->minerals() + b->gas(), 0) << "a base without resources at " << b->getTilePosition();
}

// The share of the points that have one of `others` within `reach` walk tiles, in percent.
int percentNear(const std::vector<BWAPI::WalkPosition>& points, const std::vector<BWAPI::WalkPosition>& others,
                double reach)
{
    int near = 0;
    for (const auto& p : points)
        near += std::any_of(others.begin(), others.end(),
                            [&](const auto& o) { return std::hypot(p.x - o.x, p.y - o.y) <= reach; });
    return points.empty() ? 100 : near * 100 / int(points.size());
}

// Chokepoints: at least 75 % of the reference's have one of ours within 6 walk tiles, and at least
// 80 % of ours have one of the reference's as near.

TEST_P(RealMapTest, has_a_chokepoint_near_nearly_every_reference_chokepoint_and_few_others)
{
    const AnalysedMap map(folder);
    std::vector<BWAPI::WalkPosition> reference, ours;
    for (const auto& r : numberRows(folder + "/reference-chokepoints.txt")) reference.push_back({r[0], r[1]});
    for (BWTA::Chokepoint* c : BWTA::getChokepoints()) ours.push_back(BWAPI::WalkPosition(c->getCenter()));
    const int referenceNearOurs = percentNear(reference, ours, 6), oursNearReference = percentNear(ours, reference, 6);
    std::cout << GetParam() << ": " << reference.size() << " reference chokepoints, " << referenceNearOurs
              << " % with one of ours within 6 walk tiles; " << ours.size() << " of ours, " << oursNearReference
              << " % with a reference one as near\n";
    RecordProperty("reference_near_ours_percent", referenceNearOurs);
    RecordProperty("ours_near_reference_percent", oursNearReference);
    EXPECT_GE(referenceNearOurs, 75);
    EXPECT_GE(oursNearReference, 80);
}

// Every chokepoint's line runs across open ground past its centre (within 3 walk tiles, or an
// eighth of a wide passage's width), and no two share their sides.
TEST_P(RealMapTest, chokepoints_run_across_their_passages)
{
    const AnalysedMap map(folder);
    for (BWTA::Chokepoint* c : BWTA::getChokepoints())
    {
        SCOPED_TRACE(testing::Message() << "chokepoint at walk tile " << BWAPI::WalkPosition(c->getCenter()));
        EXPECT_LE(BWTATest::blockedTilesAcross(BWTA::getTerrain(), *c), 2);
        EXPECT_LE(BWTATest::centreOffLine(*c), std::max(3 * 8.0, c->getWidth() / 8));
        for (BWTA::Chokepoint* other : BWTA::getChokepoints())
            EXPECT_TRUE(other == c || other->getSides() != c->getSides());
    }
}

// Each main's ramp and its natural's way out are chokepoints of ours, each near one of the reference's.
TEST_P(RealMapTest, the_mains_ramp_and_the_naturals_entrance_are_chokepoints)
{
    const AnalysedMap map(folder);
    std::vector<BWAPI::WalkPosition> reference;
    for (const auto& r : numberRows(folder + "/reference-chokepoints.txt")) reference.push_back({r[0], r[1]});
    for (BWTA::BaseLocation* main : BWTA::getStartLocations())
    {
        SCOPED_TRACE(testing::Message() << "main at " << main->getTilePosition());
        BWTA::BaseLocation* natural = BWTATest::naturalOf(main);
        ASSERT_NE(natural, nullptr);
        ASSERT_NE(main->getEntrance(), nullptr);
        ASSERT_NE(natural->getEntrance(), nullptr);
        EXPECT_NE(main->getEntrance(), natural->getEntrance());
        EXPECT_TRUE(main->getRegion()->getChokepoints().count(main->getEntrance()));
        EXPECT_TRUE(natural->getRegion()->getChokepoints().count(natural->getEntrance()));
        for (const BWTA::Chokepoint* c : {main->getEntrance(), natural->getEntrance()})
            EXPECT_EQ(percentNear({BWAPI::WalkPosition(c->getCenter())}, reference, 6), 100)
                << "no reference chokepoint near " << BWAPI::WalkPosition(c->getCenter());
    }
}

INSTANTIATE_TEST_SUITE_P(Recorded, RealMapTest, testing::Values("Destination", "Tau-Cross", "Circuit-Breaker"),
                         [](const auto& p) {
                             std::string name = p.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });
}
