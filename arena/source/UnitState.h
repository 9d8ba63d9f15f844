#pragma once
// Everything the game knows about one unit, as plain data: the world and the dynamics change it,
// ArenaUnit shows it to a module through the fog. Unit links are ArenaUnit pointers (stable
// handles), players are indices (0 and 1 the two sides, 2 the neutral player).
#include <BWAPI/Order.h>
#include <BWAPI/Position.h>
#include <BWAPI/TechType.h>
#include <BWAPI/UnitCommand.h>
#include <BWAPI/UnitType.h>
#include <BWAPI/UpgradeType.h>
#include <vector>

namespace Arena
{
class ArenaUnit;

struct UnitState
{
    int id = 0;
    bool alive = true;
    int owner = 2;
    BWAPI::UnitType type;
    BWAPI::Position position;
    BWAPI::UnitType initialType;
    BWAPI::Position initialPosition;
    bool presentAtStart = false;   // placed by the map or the melee start

    int hitPoints = 0;
    int shields = 0;
    int energy = 0;
    int hitPointsLost = 0;   // the fraction (of 256) of a point lost below hitPoints
    int shieldsLost = 0;     // the same for shields
    int energyGained = 0;    // the fraction (of 256) of a point gained above energy
    int resources = 0;
    int initialResources = 0;
    double angle = 0;
    double velocityX = 0;
    double velocityY = 0;
    int killCount = 0;

    // Construction, morphing and production.
    bool completed = true;
    bool morphing = false;               // eggs, cocoons, Zerg buildings growing or morphing
    int remainingBuildTime = 0;
    BWAPI::UnitType buildType = BWAPI::UnitTypes::None;
    ArenaUnit* buildUnit = nullptr;      // the SCV on an unfinished Terran structure
    ArenaUnit* addon = nullptr;
    std::vector<BWAPI::UnitType> trainingQueue;
    int remainingTrainTime = 0;
    BWAPI::TechType tech = BWAPI::TechTypes::None;
    int remainingResearchTime = 0;
    BWAPI::UpgradeType upgrade = BWAPI::UpgradeTypes::None;
    int remainingUpgradeTime = 0;
    ArenaUnit* hatchery = nullptr;       // a larva's hatchery
    std::vector<ArenaUnit*> larva;       // a hatchery's larvae
    int interceptorCount = 0;
    int scarabCount = 0;
    int spiderMineCount = 0;

    // Movement, combat and status.
    bool cloaked = false;
    bool burrowed = false;
    bool lifted = false;
    bool carryingMinerals = false;
    bool carryingGas = false;
    bool moving = false;
    bool stuck = false;
    bool braking = false;
    bool attacking = false;
    bool attackFrame = false;
    bool startingAttack = false;
    bool repairing = false;
    bool underStorm = false;
    bool underDisruptionWeb = false;
    bool underDarkSwarm = false;
    int lastDamageFrame = -1000000;
    int lastAttackingPlayer = -1;
    int groundWeaponCooldown = 0;
    int airWeaponCooldown = 0;
    int stimTimer = 0;
    int stasisTimer = 0;
    int attackFrames = 0;                 // frames left of the attack's animation
    int releaseTimer = 0;                 // frames until the started attack releases its weapon (0: none)
    ArenaUnit* attackTarget = nullptr;    // the target of the started attack
    int acquireTimer = 0;                 // frames until the unit looks for a target again
    bool acquired = false;                // the target was found, not given: the order goes on after it
    ArenaUnit* unreachable = nullptr;     // the last found target it could not walk to, passed over since
    BWAPI::Position patrolFrom = BWAPI::Positions::None;
    BWAPI::Position walkGoal = BWAPI::Positions::None;   // where an attack-move or patrol walks (Combat::walkOn)
    int healedFrame = -1000000;           // the last frame a medic healed the unit
    int removeTimer = 0;                  // timed life (a scanner sweep): frames left, 0 for none
    int repairMinerals = 0, repairGas = 0;   // a repairing SCV's price owed, in 1/256 of a point
    int unloadTimer = 0;                  // frames until a transport drops its next unit

    // Transports.
    ArenaUnit* transport = nullptr;
    std::vector<ArenaUnit*> loadedUnits;

    // Orders and the last command the owner gave.
    BWAPI::Order order = BWAPI::Orders::PlayerGuard;
    ArenaUnit* orderTarget = nullptr;
    BWAPI::Position orderTargetPosition = BWAPI::Positions::None;
    ArenaUnit* target = nullptr;
    BWAPI::Position targetPosition = BWAPI::Positions::None;
    BWAPI::UnitCommand lastCommand;
    int lastCommandFrame = 0;

    // The dynamics. The unit orders given that still wait for their latency (the unit goes on
    // moving or fighting meanwhile, and holds any other order).
    int pendingCommands = 0;
    int orderTimer = 0;                   // frames left in the order's current timed step
    int holdFrames = 0;                   // frames the unit still pauses before it goes on
    double exactX = 0, exactY = 0;        // the position of a moving unit, to the fraction of a pixel
    std::vector<BWAPI::Position> path;    // waypoints still ahead; the last one is the goal
    std::size_t pathStep = 0;
    int goalLeft = 0, goalTop = 0, goalRight = 0, goalBottom = 0;   // the box (pixels) that ends the walk
    bool goalReachable = true;
    int blockedFrames = 0;                // frames the walker has stood blocked by other units
    int steerSide = 1;                    // the way it last turned to step aside (1 or -1)
    bool offPath = false;                 // it stepped aside from its path: look at the path again
    ArenaUnit* gatherTarget = nullptr;    // a worker's mineral field or refinery
    ArenaUnit* harvester = nullptr;       // on a mineral field or refinery: the worker mining it now
    int cargo = 0;                        // what a worker carries
    BWAPI::TilePosition buildTile = BWAPI::TilePositions::None;   // a worker's site
    BWAPI::UnitType previousType = BWAPI::UnitTypes::None;        // what a morphing building or a
                                                                   // drone's building was before
    bool inTraining = false;              // a unit being trained, still inside its producer
    ArenaUnit* trainee = nullptr;         // a producer's unit in training
    int larvaTimer = 0;
    BWAPI::Position rally = BWAPI::Positions::None;
    unsigned poweredVersion = ~0u;        // the structures' state the cached power was read at
    bool powered = false;

    // Fog: the players that saw the unit at the last visibility update (bit per player index), and
    // those whose detectors covered it.
    unsigned visibleTo = 0;
    unsigned detectedBy = 0;
};
}
