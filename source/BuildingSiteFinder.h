#pragma once
// Where buildings go. An ordinary building's site is the first tile, in order of ground distance
// from the wanted tile, where it fits with its spacing; a refinery goes on the free geyser beside
// one of our depots that is nearest our main base. The finder also keeps the grid of build tiles
// claimed by planned buildings, and a box around our main base's mineral fields into which no
// building but a Photon Cannon may reach, so that the mining paths stay open.
//
// The search is bounded: all searches of one frame together look at no more than
// SiteCandidatesPerFrame candidate tiles. A search that runs out of them stops where it was (the
// task keeps the place) and resumes on a later frame, so a map-wide search that finds nothing is
// spread over several frames instead of stalling one.
//
// Built on first use (after the terrain analysis and our first depot are known), never reset.
// A claimed footprint of a Command Center, Factory, Starport or Science Facility includes the two
// tile columns of its addon, so that no other planned building takes them before it stands.
#include "Building.h"

#include <BWAPI.h>

#include <climits>
#include <vector>

class BuildingSiteFinder
{
public:
    static constexpr int SiteCandidatesPerFrame = 600;

    static BuildingSiteFinder& Instance();

    // The first site with room from task.siteSearchNext on, within this frame's candidates. Without
    // one: None, and task.siteSearchNext is where the search stopped, or 0 when it went through
    // every candidate.
    BWAPI::TilePosition findSiteNear(Building& task, int spacing, bool horizontalOnly);
    // Whether this frame's site searches have candidates left to look at.
    bool hasCandidatesLeft();
    BWAPI::TilePosition refineryTile();

    // Tiles outside the map are skipped.
    void claimTiles(int width, int height, int x, int y);
    void releaseTiles(int width, int height, int x, int y);
    // The footprint a planned building of the type holds in the grid, addon columns included.
    void claimFootprint(BWAPI::UnitType type, BWAPI::TilePosition tile);
    void releaseFootprint(BWAPI::UnitType type, BWAPI::TilePosition tile);
    bool isReserved(int x, int y) const;

    bool siteIsLegal(const Building& task, int x, int y) const;
    bool siteHasRoom(const Building& task, int spacing, bool horizontalOnly, int x, int y) const;
    bool tileIsFree(const Building& task, int x, int y) const;
    bool addonSpaceTaken(int x, int y) const;
    bool touchesBaseSite(BWAPI::UnitType type, int x, int y) const;
    bool inMineralArea(int x, int y) const;

    // The types that keep two tile columns on their right free for an addon.
    static bool hasAddonRoom(BWAPI::UnitType type);

    void drawReservation() const;

private:
    BuildingSiteFinder();
    void computeMineralArea();

    int _width;
    int _height;
    std::vector<std::vector<bool>> _reservedTiles;   // [x][y]
    int _mineralAreaTop = INT_MAX;
    int _mineralAreaBottom = INT_MIN;
    int _mineralAreaLeft = INT_MAX;
    int _mineralAreaRight = INT_MIN;
    int _candidatesFrame = -1;   // the frame _candidatesLeft counts for
    int _candidatesLeft = 0;
};
