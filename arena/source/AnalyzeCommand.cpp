/*
 * Builds a world from the map, puts a game view over it so that BWTA can read it through the BWAPI
 * interface, and writes the resulting analysis out. Exceptions from any step end in the one
 * handler below.
 */
#include "AnalyzeCommand.h"
#include "AnalysisReport.h"
#include "ArenaGame.h"
#include "MapLoader.h"
#include "MeleeStart.h"
#include "TerrainPicture.h"
#include <BWTA.h>
#include <fstream>
#include <iostream>

namespace Arena
{
int runAnalyzeCommand(const std::string& mapPath, const std::string& reportPath, const std::string& picturePath)
{
    try
    {
        World world(MapLoader::load(mapPath));
        // Neutrals go in before the marking, so that they are among the starting units.
        MeleeStart::placeNeutrals(world);
        world.markStartingUnits();
        world.setCompleteMapInformation(0, true);   // every field and geyser readable
        ArenaGame game(world, 0);
        // BWTA finds the game through BroodwarPtr, which this sets; it must come before readMap.
        game.activate();
        BWTA::readMap();
        BWTA::analyze();
        const BWTA::TerrainAnalysis& analysis = *BWTA::getAnalysis();
        const std::string name = world.map().title();

        BWTA::writeTextReport(std::cout, name, analysis);
        if (!reportPath.empty())
        {
            std::ofstream report(reportPath);
            BWTA::writeJsonReport(report, name, analysis);
            // Testing after the write catches both a file that did not open and a failed write.
            if (!report) throw std::runtime_error("cannot write the report " + reportPath);
        }
        if (!picturePath.empty() &&
            !BWTA::writePng(BWTA::drawTerrain(BWTA::getTerrain(), analysis), picturePath))
            throw std::runtime_error("cannot write the picture " + picturePath);
        return 0;
    }
    catch (const std::exception& e)
    {
        std::cerr << "arena --analyze: " << e.what() << '\n';
        return 1;
    }
}
}
