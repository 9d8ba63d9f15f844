#pragma once
// One planned building of the building manager, from the build item that asked for it until its
// structure is finished. Also read by the builder choice and the site search.
#include "MacroAct.h"

#include <BWAPI.h>

#include <cstddef>

enum class BuildingStatus
{
    NoBuilder,         // no site or no worker yet
    BuilderAssigned,   // site reserved and worker chosen
    Constructing,      // the structure exists
};

struct Building
{
    PlacementHint placementHint = PlacementHint::Anywhere;
    BWAPI::TilePosition wantedTile;                       // where the site search starts
    // The chosen site, the top-left tile of the footprint; TilePositions::None until one is chosen
    // (a real tile such as (0, 0) would count as a base site when a depot task is removed).
    BWAPI::TilePosition siteTile = BWAPI::TilePositions::None;
    BWAPI::UnitType type = BWAPI::UnitTypes::None;
    BWAPI::Unit buildingUnit = nullptr;                   // the structure, once started
    BWAPI::Unit builderUnit = nullptr;
    BuildingStatus status = BuildingStatus::NoBuilder;
    bool gasSteal = false;                                // a refinery on the enemy's geyser
    bool orderIssued = false;                             // the build command reached this worker
    bool startSeen = false;
    // Where the next slice of the site search resumes in the visit order from wantedTile; 0 when
    // a search starts afresh.
    std::size_t siteSearchNext = 0;
    // No site search (NoBuilder) or build command (BuilderAssigned) before this frame.
    int retryFrame = 0;
    // The price is held in the building manager's reserves (from creation; let go while the task
    // waits after its site was refused, taken again with its next worker).
    bool priceReserved = false;
};
