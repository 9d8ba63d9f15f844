#pragma once
// One square cell of the map grid: our units and the living enemy units standing in it this frame,
// the last frames it held one of each, the frame of the last scanner sweep aimed at it, and its
// centre.
#include <BWAPI/Position.h>
#include <BWAPI/Unitset.h>

struct MapGridCell
{
    int _lastVisitFrame = 0;
    int _lastEnemyFrame = 0;
    int _lastScanFrame = -240;   // so that a cell may be scanned on the first frame
    BWAPI::Unitset _ownUnits;
    BWAPI::Unitset _enemyUnits;
    BWAPI::Position _center;
};
