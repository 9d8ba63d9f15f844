// The state report and the action history of hand-made states.
#include "SearchTestSupport.h"
#include <search/source/GameState.h>

namespace
{
using namespace ZARN;
using SearchTest::A;
using Text = SearchTest::Tables;

// Builds states by hand and compares the text they print with literal strings. The report's fixed
// beginning and end are compared character for character; the legal actions between them are
// rebuilt from getLegalActions, so that part follows the action tables. The history case issues
// actions and reads back the lines they leave.
TEST_F(Text, ReportOfAProtossState)
{
    GameState s = GameStateBuilder(Races::Protoss, 2000)
                      .resources(75, 10)
                      .building(A("Protoss_Nexus"))
                      .unit(A("Protoss_Probe"), 4)
                      .underWay(A("Protoss_Probe"), 2100)
                      .underWay(A("Protoss_Pylon"), 2300)
                      .build();
    // Frame 2000 at 24 frames a second is 83 seconds, so 1m 23s. The Pylon entered with 2300 is
    // listed at 2420, 120 frames later, while the Probe keeps its 2100.
    const std::string expected = "\n-----------------------------------------------------------\n"
                                 "Current Frame: 2000 (1m 23s)\n\n"
                                 "Units Completed:\n"
                                 "\t4\tProtoss_Probe\n"
                                 "\t1\tProtoss_Nexus\n"
                                 "\nUnits In Progress:\n"
                                 "\t2420\tProtoss_Pylon\n"
                                 "\t2100\tProtoss_Probe\n"
                                 "\nLegal Actions:\n";
    const std::string text = s.toString();
    EXPECT_EQ(text.substr(0, expected.size()), expected);
    // Supply used is 4 Probes plus the one under way; the unfinished Pylon adds nothing to the
    // Nexus's 9.
    const std::string tail = "\nResources:\n"
                             "\t75\tMinerals\n"
                             "\t10\tGas\n"
                             "\t4\tMineral Workers\n"
                             "\t0\tGas Workers\n"
                             "\t0\tBuilding Workers\n"
                             "\n\t5 / 9\tSupply\n"
                             "-----------------------------------------------------------\n";
    // Stops here on a short text, since the unsigned subtraction below would wrap around.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);

    ActionSet legal;
    s.getLegalActions(legal);
    std::string legalLines = "\nLegal Actions:\n";
    for (ActionType a : legal) legalLines += "\t" + a.getName() + "\n";
    // Joining the list to both headings also rules out extra or missing lines.
    EXPECT_NE(text.find(legalLines + "\nResources:\n"), std::string::npos);
}

TEST_F(Text, ZergReportListsHatcheriesAndLarva)
{
    GameState s = GameStateBuilder(Races::Zerg)
                      .building(A("Zerg_Hatchery"), 0, ActionTypes::None, ActionTypes::None, 2)
                      .building(A("Zerg_Hatchery"), 0, ActionTypes::None, ActionTypes::None, 3)
                      .build();
    EXPECT_NE(s.toString().find("\nHatcheries:\n\t2 Hatcheries\n\t5 Larva\n\nLegal Actions:\n"), std::string::npos);
    EXPECT_EQ(GameStateBuilder(Races::Protoss).build().toString().find("Hatcheries"), std::string::npos);
    EXPECT_FAILS_WITH(GameState().toString(), "Race is not valid: 4");
}

TEST_F(Text, HistoryListsFrameResourcesAndName)
{
    GameState s = GameStateBuilder(Races::Protoss).resources(50, 0).building(A("Protoss_Nexus")).unit(A("Protoss_Probe"), 4).build();
    EXPECT_EQ(s.performedActionsString(), "\n");
    s.issueAction(A("Protoss_Probe"));
    s.issueAction(A("Protoss_Probe"));
    // Minerals are in thousandths, as they stood before paying. The second Probe waits for the
    // Nexus until 300, when 4 workers have brought 54000, or 45 per worker and frame.
    EXPECT_EQ(s.performedActionsString(), "\n0 50000 0 Protoss_Probe\n300 54000 0 Protoss_Probe\n");
}
}
