// The analysis on recorded real maps, against the bases and chokepoints of a reference analysis.
// The recordings live outside the project; the tests skip when they are absent.
#include "AnalysedMap.h"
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

// Bases: a reference base is matched by one of ours whose depot lies within 2 tiles of its depot.
// Chokepoints: a reference chokepoint is matched when one of ours has its centre within 4 walk tiles.
TEST_P(RealMapTest, finds_nearly_every_reference_base_and_reports_the_match)
{
    const AnalysedMap map(folder);
    const auto reference = numberRows(folder + "/reference-bases.txt");
    std::set<BWTA::BaseLocation*> used;
    int matched = 0;
    for (const auto& r : reference)
        for (BWTA::BaseLocation* b : BWTA::getBaseLocations())
            if (!used.count(b) && BWTATest::tileDistance(b->getTilePosition(), {r[0], r[1]}) <= 2)
            {
                used.insert(b);
                ++matched;
                break;
            }
    const int missed = int(reference.size()) - matched;
    const int extra = int(BWTA::getBaseLocations().size()) - matched;

    const auto chokes = numberRows(folder + "/reference-chokepoints.txt");
    int chokesMatched = 0;
    for (const auto& r : chokes)
        for (BWTA::Chokepoint* c : BWTA::getChokepoints())
            if (std::hypot(c->getCenter().x / 8 - r[0], c->getCenter().y / 8 - r[1]) <= 4)
            {
                ++chokesMatched;
                break;
            }
    std::cout << GetParam() << ": bases matched " << matched << ", missed " << missed << ", extra " << extra
              << "; reference chokepoints matched " << chokesMatched << " of " << chokes.size() << " (ours "
              << BWTA::getChokepoints().size() << ")\n";
    RecordProperty("bases_matched", matched);
    RecordProperty("bases_missed", missed);
    RecordProperty("bases_extra", extra);
    RecordProperty("chokepoints_matched", chokesMatched);

    EXPECT_GE(matched * 10, int(reference.size()) * 9);
    for (BWTA::BaseLocation* b : BWTA::getBaseLocations())
        EXPECT_GT(b->minerals() + b->gas(), 0) << "a base without resources at " << b->getTilePosition();
}

INSTANTIATE_TEST_SUITE_P(Recorded, RealMapTest, testing::Values("Destination", "Tau-Cross", "Circuit-Breaker"),
                         [](const auto& p) {
                             std::string name = p.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });
}
