// The unit type table against the game's figures. The reference rows are transcribed here, one per
// type: prices, build time, supply (half units), hit points, shields, energy, top speed (to one
// decimal, truncated), footprint and sight in tiles, transport slots, builder, further requirements
// and the flags the reference lists. `any` marks a figure the reference leaves open.
#include <BWAPI.h>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace BWAPI;
using namespace BWAPI::UnitTypes;

namespace
{
constexpr int any = -1;
constexpr double anySpeed = -1;

// The flags of the reference, as bits of the test's own.
enum Flag : unsigned
{
    building = 1u << 0,
    flyer = 1u << 1,
    worker = 1u << 2,
    detector = 1u << 3,
    addon = 1u << 4,
    creep = 1u << 5,      // requires creep
    psi = 1u << 6,        // requires psi
    burrow = 1u << 7,
    lift = 1u << 8,       // a flying building
    produce = 1u << 9,
    move = 1u << 10,
    mech = 1u << 11,
    organic = 1u << 12,
    robotic = 1u << 13,
    spell = 1u << 14,
    depot = 1u << 15,
    refinery = 1u << 16,
    twoPerEgg = 1u << 17,
    cloaked = 1u << 18,   // permanently
    container = 1u << 19, // resource container
    neutral = 1u << 20,
};

struct FlagName
{
    unsigned bit;
    const char* name;
    bool (UnitType::*test)() const;
};

const FlagName flagNames[] = {
    {building, "isBuilding", &UnitType::isBuilding},
    {flyer, "isFlyer", &UnitType::isFlyer},
    {worker, "isWorker", &UnitType::isWorker},
    {detector, "isDetector", &UnitType::isDetector},
    {addon, "isAddon", &UnitType::isAddon},
    {creep, "requiresCreep", &UnitType::requiresCreep},
    {psi, "requiresPsi", &UnitType::requiresPsi},
    {burrow, "isBurrowable", &UnitType::isBurrowable},
    {lift, "isFlyingBuilding", &UnitType::isFlyingBuilding},
    {produce, "canProduce", &UnitType::canProduce},
    {move, "canMove", &UnitType::canMove},
    {mech, "isMechanical", &UnitType::isMechanical},
    {organic, "isOrganic", &UnitType::isOrganic},
    {robotic, "isRobotic", &UnitType::isRobotic},
    {spell, "isSpell", &UnitType::isSpell},
    {depot, "isResourceDepot", &UnitType::isResourceDepot},
    {refinery, "isRefinery", &UnitType::isRefinery},
    {twoPerEgg, "isTwoUnitsInOneEgg", &UnitType::isTwoUnitsInOneEgg},
    {cloaked, "hasPermanentCloak", &UnitType::hasPermanentCloak},
    {container, "isResourceContainer", &UnitType::isResourceContainer},
    {neutral, "isNeutral", &UnitType::isNeutral},
};

// The reference lists these two only for the resources, so elsewhere only their presence is checked
// (a refinery is a resource container too).
constexpr unsigned presenceOnly = container | neutral;

struct Row
{
    UnitType type;
    int minerals, gas, supplyRequired, supplyProvided, buildTime;
    UnitType builder;
    int builderCount;
    std::vector<UnitType> others;   // required besides the builder
    int hitPoints, shields, energy;
    double speed;
    int width, height, sight;       // tiles
    int space, room;                // slots it takes (255: not loadable) and slots it offers
    unsigned flags;
};

// Where the reference leaves a figure open or marks it as uncertain, the rows hold the game's own:
// the Nuclear Missile's 1500 frames, 100 hit points, speed and sight; the Broodling's supply 0 and
// speed; the Infested Terran's speed; the Infested Command Center's lifted speed and sight. The
// resources are buildings in the game. The Drone needs a Hatchery besides its larva because the
// worker and the depot of each race require each other.
const std::vector<Row>& rows()
{
    static const std::vector<Row> table = {
        // Terran
        {Terran_SCV, 50, 0, 2, 0, 300, Terran_Command_Center, 1, {}, 60, 0, 0, 4.9, 1, 1, 7, 1, 0, worker | move | mech | organic},
        {Terran_Marine, 50, 0, 2, 0, 360, Terran_Barracks, 1, {}, 40, 0, 0, 4.0, 1, 1, 7, 1, 0, move | organic},
        {Terran_Firebat, 50, 25, 2, 0, 360, Terran_Barracks, 1, {Terran_Academy}, 50, 0, 0, 4.0, 1, 1, 7, 1, 0, move | organic},
        {Terran_Medic, 50, 25, 2, 0, 450, Terran_Barracks, 1, {Terran_Academy}, 60, 0, 200, 4.0, 1, 1, 9, 1, 0, move | organic},
        {Terran_Ghost, 25, 75, 2, 0, 750, Terran_Barracks, 1, {Terran_Academy, Terran_Covert_Ops}, 45, 0, 200, 4.0, 1, 1, 9, 1,
         0, move | organic},
        {Terran_Vulture, 75, 0, 4, 0, 450, Terran_Factory, 1, {}, 80, 0, 0, 6.4, 1, 1, 8, 2, 0, move | mech},
        {Terran_Siege_Tank_Tank_Mode, 150, 100, 4, 0, 750, Terran_Factory, 1, {Terran_Machine_Shop}, 150, 0, 0, 4.0, 1, 1, 10,
         4, 0, move | mech},
        {Terran_Siege_Tank_Siege_Mode, any, any, 4, 0, any, Terran_Siege_Tank_Tank_Mode, 1, {}, 150, 0, 0, 0.0, 1, 1, 10, 255,
         0, mech},
        {Terran_Goliath, 100, 50, 4, 0, 600, Terran_Factory, 1, {Terran_Armory}, 125, 0, 0, 4.5, 1, 1, 8, 2, 0, move | mech},
        {Terran_Wraith, 150, 100, 4, 0, 900, Terran_Starport, 1, {}, 120, 0, 200, 6.6, 1, 1, 7, 255, 0, flyer | move | mech},
        {Terran_Dropship, 100, 100, 4, 0, 750, Terran_Starport, 1, {Terran_Control_Tower}, 150, 0, 0, 5.4, 2, 2, 8, 255, 8,
         flyer | move | mech},
        {Terran_Science_Vessel, 100, 225, 4, 0, 1200, Terran_Starport, 1, {Terran_Control_Tower, Terran_Science_Facility}, 200,
         0, 200, 5.0, 2, 2, 10, 255, 0, detector | flyer | move | mech},
        {Terran_Valkyrie, 250, 125, 6, 0, 750, Terran_Starport, 1, {Terran_Control_Tower, Terran_Armory}, 200, 0, 0, 6.6, 2, 2,
         8, 255, 0, flyer | move | mech},
        {Terran_Battlecruiser, 400, 300, 12, 0, 2000, Terran_Starport, 1, {Terran_Control_Tower, Terran_Physics_Lab}, 500, 0,
         200, 2.5, 2, 2, 11, 255, 0, flyer | move | mech},
        {Terran_Vulture_Spider_Mine, 1, 0, 0, 0, 1, Terran_Vulture, 1, {}, 20, 0, 0, 16.0, 1, 1, 3, 255, 0, move},
        {Terran_Nuclear_Missile, 200, 200, 16, 0, 1500, Terran_Nuclear_Silo, 1, {}, 100, 0, 0, 33.3, 1, 1, 3, 255, 0,
         flyer | move},
        {Terran_Command_Center, 400, 0, 0, 20, 1800, Terran_SCV, 1, {}, 1500, 0, 0, 1.0, 4, 3, 10, 255, 0,
         building | lift | produce | mech | depot},
        {Terran_Comsat_Station, 50, 50, 0, 0, 600, Terran_Command_Center, 1, {Terran_Academy}, 500, 0, 200, 0.0, 2, 2, 10, 255,
         0, addon | building | mech},
        {Terran_Nuclear_Silo, 100, 100, 0, 0, 1200, Terran_Command_Center, 1, {Terran_Covert_Ops}, 600, 0, 0, 0.0, 2, 2, 8,
         255, 0, addon | building | produce | mech},
        {Terran_Supply_Depot, 100, 0, 0, 16, 600, Terran_SCV, 1, {}, 500, 0, 0, 0.0, 3, 2, 8, 255, 0, building | mech},
        {Terran_Refinery, 100, 0, 0, 0, 600, Terran_SCV, 1, {}, 750, 0, 0, 0.0, 4, 2, 8, 255, 0, building | mech | refinery},
        {Terran_Barracks, 150, 0, 0, 0, 1200, Terran_SCV, 1, {Terran_Command_Center}, 1000, 0, 0, 1.0, 4, 3, 8, 255, 0,
         building | lift | produce | mech},
        {Terran_Engineering_Bay, 125, 0, 0, 0, 900, Terran_SCV, 1, {Terran_Command_Center}, 850, 0, 0, 1.0, 4, 3, 8, 255, 0,
         building | lift | mech},
        {Terran_Academy, 150, 0, 0, 0, 1200, Terran_SCV, 1, {Terran_Barracks}, 600, 0, 0, 0.0, 3, 2, 8, 255, 0,
         building | mech},
        {Terran_Bunker, 100, 0, 0, 0, 450, Terran_SCV, 1, {Terran_Barracks}, 350, 0, 0, 0.0, 3, 2, 10, 255, 4, building | mech},
        {Terran_Missile_Turret, 75, 0, 0, 0, 450, Terran_SCV, 1, {Terran_Engineering_Bay}, 200, 0, 0, 0.0, 2, 2, 11, 255, 0,
         building | detector | mech},
        {Terran_Factory, 200, 100, 0, 0, 1200, Terran_SCV, 1, {Terran_Barracks}, 1250, 0, 0, 1.0, 4, 3, 8, 255, 0,
         building | lift | produce | mech},
        {Terran_Machine_Shop, 50, 50, 0, 0, 600, Terran_Factory, 1, {}, 750, 0, 0, 0.0, 2, 2, 8, 255, 0, addon | building | mech},
        {Terran_Armory, 100, 50, 0, 0, 1200, Terran_SCV, 1, {Terran_Factory}, 750, 0, 0, 0.0, 3, 2, 8, 255, 0, building | mech},
        {Terran_Starport, 150, 100, 0, 0, 1050, Terran_SCV, 1, {Terran_Factory}, 1300, 0, 0, 1.0, 4, 3, 10, 255, 0,
         building | lift | produce | mech},
        {Terran_Control_Tower, 50, 50, 0, 0, 600, Terran_Starport, 1, {}, 500, 0, 0, 0.0, 2, 2, 8, 255, 0,
         addon | building | mech},
        {Terran_Science_Facility, 100, 150, 0, 0, 900, Terran_SCV, 1, {Terran_Starport}, 850, 0, 0, 1.0, 4, 3, 10, 255, 0,
         building | lift | mech},
        {Terran_Covert_Ops, 50, 50, 0, 0, 600, Terran_Science_Facility, 1, {}, 750, 0, 0, 0.0, 2, 2, 8, 255, 0,
         addon | building | mech},
        {Terran_Physics_Lab, 50, 50, 0, 0, 600, Terran_Science_Facility, 1, {}, 600, 0, 0, 0.0, 2, 2, 8, 255, 0,
         addon | building | mech},
        // Zerg
        {Zerg_Larva, 1, 1, 0, 0, 1, Zerg_Hatchery, 1, {}, 25, 0, 0, 0.0, 1, 1, 4, 255, 0, organic},
        {Zerg_Egg, 1, 1, 0, 0, 1, Zerg_Larva, 1, {}, 200, 0, 0, 0.0, 1, 1, 4, 255, 0, organic},
        {Zerg_Drone, 50, 0, 2, 0, 300, Zerg_Larva, 1, {Zerg_Hatchery}, 40, 0, 0, 4.9, 1, 1, 7, 1, 0,
         worker | burrow | move | organic},
        {Zerg_Zergling, 50, 0, 1, 0, 420, Zerg_Larva, 1, {Zerg_Spawning_Pool}, 35, 0, 0, 5.4, 1, 1, 5, 1, 0,
         twoPerEgg | burrow | move | organic},
        {Zerg_Overlord, 100, 0, 0, 16, 600, Zerg_Larva, 1, {}, 200, 0, 0, 0.8, 2, 2, 9, 255, 8,
         detector | flyer | move | organic},
        {Zerg_Hydralisk, 75, 25, 2, 0, 420, Zerg_Larva, 1, {Zerg_Hydralisk_Den}, 80, 0, 0, 3.6, 1, 1, 6, 2, 0,
         burrow | move | organic},
        {Zerg_Lurker_Egg, 1, 1, 0, 0, 1, Zerg_Hydralisk, 1, {}, 200, 0, 0, 0.0, 1, 1, 4, 255, 0, organic},
        {Zerg_Lurker, 50, 100, 4, 0, 600, Zerg_Hydralisk, 1, {}, 125, 0, 0, 5.8, 1, 1, 8, 4, 0, burrow | move | organic},
        {Zerg_Mutalisk, 100, 100, 4, 0, 600, Zerg_Larva, 1, {Zerg_Spire}, 120, 0, 0, 6.6, 2, 2, 7, 255, 0,
         flyer | move | organic},
        {Zerg_Cocoon, 1, 1, 0, 0, 1, Zerg_Mutalisk, 1, {Zerg_Greater_Spire}, 200, 0, 0, 0.0, 1, 1, 4, 255, 0, flyer | organic},
        {Zerg_Guardian, 50, 100, 4, 0, 600, Zerg_Mutalisk, 1, {Zerg_Greater_Spire}, 150, 0, 0, 2.5, 2, 2, 11, 255, 0,
         flyer | move | organic},
        {Zerg_Devourer, 150, 50, 4, 0, 600, Zerg_Mutalisk, 1, {Zerg_Greater_Spire}, 250, 0, 0, 5.0, 2, 2, 10, 255, 0,
         flyer | move | organic},
        {Zerg_Scourge, 25, 75, 1, 0, 450, Zerg_Larva, 1, {Zerg_Spire}, 25, 0, 0, 6.6, 1, 1, 5, 255, 0,
         twoPerEgg | flyer | move | organic},
        {Zerg_Queen, 100, 100, 4, 0, 750, Zerg_Larva, 1, {Zerg_Queens_Nest}, 120, 0, 200, 6.6, 2, 2, 10, 255, 0,
         flyer | move | organic},
        {Zerg_Ultralisk, 200, 200, 8, 0, 900, Zerg_Larva, 1, {Zerg_Ultralisk_Cavern}, 400, 0, 0, 5.1, 2, 2, 7, 4, 0,
         move | organic},
        {Zerg_Defiler, 50, 150, 4, 0, 750, Zerg_Larva, 1, {Zerg_Defiler_Mound}, 80, 0, 200, 4.0, 1, 1, 10, 2, 0,
         burrow | move | organic},
        {Zerg_Broodling, 0, 0, 0, 0, any, Zerg_Queen, 1, {}, 30, 0, 0, 6.0, 1, 1, 5, 1, 0, move | organic},
        {Zerg_Infested_Terran, 100, 50, 2, 0, 600, Zerg_Infested_Command_Center, 1, {}, 60, 0, 0, 5.8, 1, 1, 5, 1, 0,
         burrow | move | organic},
        {Zerg_Hatchery, 300, 0, 0, 2, 1800, Zerg_Drone, 1, {}, 1250, 0, 0, 0.0, 4, 3, 9, 255, 0,
         building | produce | organic | depot},
        {Zerg_Lair, 150, 100, 0, 2, 1500, Zerg_Hatchery, 1, {Zerg_Spawning_Pool}, 1800, 0, 0, 0.0, 4, 3, 10, 255, 0,
         building | produce | organic | depot},
        {Zerg_Hive, 200, 150, 0, 2, 1800, Zerg_Lair, 1, {Zerg_Queens_Nest}, 2500, 0, 0, 0.0, 4, 3, 11, 255, 0,
         building | produce | organic | depot},
        {Zerg_Creep_Colony, 75, 0, 0, 0, 300, Zerg_Drone, 1, {}, 400, 0, 0, 0.0, 2, 2, 10, 255, 0, building | organic | creep},
        {Zerg_Sunken_Colony, 50, 0, 0, 0, 300, Zerg_Creep_Colony, 1, {Zerg_Spawning_Pool}, 300, 0, 0, 0.0, 2, 2, 10, 255, 0,
         building | organic | creep},
        {Zerg_Spore_Colony, 50, 0, 0, 0, 300, Zerg_Creep_Colony, 1, {Zerg_Evolution_Chamber}, 400, 0, 0, 0.0, 2, 2, 10, 255, 0,
         building | detector | organic | creep},
        {Zerg_Extractor, 50, 0, 0, 0, 600, Zerg_Drone, 1, {}, 750, 0, 0, 0.0, 4, 2, 7, 255, 0, building | organic | refinery},
        {Zerg_Spawning_Pool, 200, 0, 0, 0, 1200, Zerg_Drone, 1, {Zerg_Hatchery}, 750, 0, 0, 0.0, 3, 2, 8, 255, 0,
         building | organic | creep},
        {Zerg_Evolution_Chamber, 75, 0, 0, 0, 600, Zerg_Drone, 1, {Zerg_Hatchery}, 750, 0, 0, 0.0, 3, 2, 8, 255, 0,
         building | organic | creep},
        {Zerg_Hydralisk_Den, 100, 50, 0, 0, 600, Zerg_Drone, 1, {Zerg_Spawning_Pool}, 850, 0, 0, 0.0, 3, 2, 8, 255, 0,
         building | organic | creep},
        {Zerg_Spire, 200, 150, 0, 0, 1800, Zerg_Drone, 1, {Zerg_Lair}, 600, 0, 0, 0.0, 2, 2, 8, 255, 0,
         building | organic | creep},
        {Zerg_Greater_Spire, 100, 150, 0, 0, 1800, Zerg_Spire, 1, {Zerg_Hive}, 1000, 0, 0, 0.0, 2, 2, 8, 255, 0,
         building | organic | creep},
        {Zerg_Queens_Nest, 150, 100, 0, 0, 900, Zerg_Drone, 1, {Zerg_Lair}, 850, 0, 0, 0.0, 3, 2, 8, 255, 0,
         building | organic | creep},
        {Zerg_Nydus_Canal, 150, 0, 0, 0, 600, Zerg_Drone, 1, {Zerg_Hive}, 250, 0, 0, 0.0, 2, 2, 8, 255, 0,
         building | organic | creep},
        {Zerg_Ultralisk_Cavern, 150, 200, 0, 0, 1200, Zerg_Drone, 1, {Zerg_Hive}, 600, 0, 0, 0.0, 3, 2, 8, 255, 0,
         building | organic | creep},
        {Zerg_Defiler_Mound, 100, 100, 0, 0, 900, Zerg_Drone, 1, {Zerg_Hive}, 850, 0, 0, 0.0, 4, 2, 8, 255, 0,
         building | organic | creep},
        {Zerg_Infested_Command_Center, any, any, 0, any, any, None, 1, {}, 1500, 0, 0, 1.0, 4, 3, 10, 255, 0,
         building | lift | produce},
        // Protoss
        {Protoss_Probe, 50, 0, 2, 0, 300, Protoss_Nexus, 1, {}, 20, 20, 0, 4.9, 1, 1, 8, 1, 0, worker | move | mech | robotic},
        {Protoss_Zealot, 100, 0, 4, 0, 600, Protoss_Gateway, 1, {}, 100, 60, 0, 4.0, 1, 1, 7, 2, 0, move | organic},
        {Protoss_Dragoon, 125, 50, 4, 0, 750, Protoss_Gateway, 1, {Protoss_Cybernetics_Core}, 100, 80, 0, 5.0, 1, 1, 8, 4, 0,
         move | mech},
        {Protoss_High_Templar, 50, 150, 4, 0, 750, Protoss_Gateway, 1, {Protoss_Templar_Archives}, 40, 40, 200, 3.2, 1, 1, 7,
         2, 0, move | organic},
        {Protoss_Dark_Templar, 125, 100, 4, 0, 750, Protoss_Gateway, 1, {Protoss_Templar_Archives}, 80, 40, 0, 4.9, 1, 1, 7, 2,
         0, move | organic | cloaked},
        {Protoss_Archon, 0, 0, 8, 0, 300, Protoss_High_Templar, 2, {}, 10, 350, 0, 4.9, 1, 1, 8, 4, 0, move},
        {Protoss_Dark_Archon, 0, 0, 8, 0, 300, Protoss_Dark_Templar, 2, {}, 25, 200, 200, 4.9, 1, 1, 10, 4, 0, move},
        {Protoss_Shuttle, 200, 0, 4, 0, 900, Protoss_Robotics_Facility, 1, {}, 80, 60, 0, 4.4, 2, 1, 8, 255, 8,
         flyer | move | mech | robotic},
        {Protoss_Reaver, 200, 100, 8, 0, 1050, Protoss_Robotics_Facility, 1, {Protoss_Robotics_Support_Bay}, 100, 80, 0, 1.7,
         1, 1, 10, 4, 0, move | produce | mech | robotic},
        {Protoss_Scarab, 15, 0, 0, 0, 105, Protoss_Reaver, 1, {}, 0, 0, 0, 16.0, 1, 1, 5, 255, 0, move | mech},
        {Protoss_Observer, 25, 75, 2, 0, 600, Protoss_Robotics_Facility, 1, {Protoss_Observatory}, 40, 20, 0, 3.3, 1, 1, 9,
         255, 0, detector | flyer | move | mech | robotic | cloaked},
        {Protoss_Scout, 275, 125, 6, 0, 1200, Protoss_Stargate, 1, {}, 150, 100, 0, 5.0, 2, 1, 8, 255, 0, flyer | move | mech},
        {Protoss_Corsair, 150, 100, 4, 0, 600, Protoss_Stargate, 1, {}, 100, 80, 200, 6.6, 1, 1, 9, 255, 0,
         flyer | move | mech},
        {Protoss_Carrier, 350, 250, 12, 0, 2100, Protoss_Stargate, 1, {Protoss_Fleet_Beacon}, 300, 150, 0, 3.3, 2, 2, 11, 255,
         0, flyer | move | produce | mech},
        {Protoss_Interceptor, 25, 0, 0, 0, 300, Protoss_Carrier, 1, {}, 40, 40, 0, 13.3, 1, 1, 6, 255, 0, flyer | move | mech},
        {Protoss_Arbiter, 100, 350, 8, 0, 2400, Protoss_Stargate, 1, {Protoss_Arbiter_Tribunal}, 200, 150, 200, 5.0, 2, 2, 9,
         255, 0, flyer | move | mech},
        {Protoss_Nexus, 400, 0, 0, 18, 1800, Protoss_Probe, 1, {}, 750, 750, 0, 0.0, 4, 3, 11, 255, 0,
         building | produce | mech | depot},
        {Protoss_Pylon, 100, 0, 0, 16, 450, Protoss_Probe, 1, {}, 300, 300, 0, 0.0, 2, 2, 8, 255, 0, building | mech},
        {Protoss_Assimilator, 100, 0, 0, 0, 600, Protoss_Probe, 1, {}, 450, 450, 0, 0.0, 4, 2, 10, 255, 0,
         building | mech | refinery},
        {Protoss_Gateway, 150, 0, 0, 0, 900, Protoss_Probe, 1, {Protoss_Nexus}, 500, 500, 0, 0.0, 4, 3, 10, 255, 0,
         building | produce | mech | psi},
        {Protoss_Forge, 150, 0, 0, 0, 600, Protoss_Probe, 1, {Protoss_Nexus}, 550, 550, 0, 0.0, 3, 2, 10, 255, 0,
         building | mech | psi},
        {Protoss_Photon_Cannon, 150, 0, 0, 0, 750, Protoss_Probe, 1, {Protoss_Forge}, 100, 100, 0, 0.0, 2, 2, 11, 255, 0,
         building | detector | mech | psi},
        {Protoss_Cybernetics_Core, 200, 0, 0, 0, 900, Protoss_Probe, 1, {Protoss_Gateway}, 500, 500, 0, 0.0, 3, 2, 10, 255, 0,
         building | mech | psi},
        {Protoss_Shield_Battery, 100, 0, 0, 0, 450, Protoss_Probe, 1, {Protoss_Gateway}, 200, 200, 200, 0.0, 3, 2, 10, 255, 0,
         building | mech | psi},
        {Protoss_Robotics_Facility, 200, 200, 0, 0, 1200, Protoss_Probe, 1, {Protoss_Cybernetics_Core}, 500, 500, 0, 0.0, 3, 2,
         10, 255, 0, building | produce | mech | psi},
        {Protoss_Stargate, 150, 150, 0, 0, 1050, Protoss_Probe, 1, {Protoss_Cybernetics_Core}, 600, 600, 0, 0.0, 4, 3, 10, 255,
         0, building | produce | mech | psi},
        {Protoss_Citadel_of_Adun, 150, 100, 0, 0, 900, Protoss_Probe, 1, {Protoss_Cybernetics_Core}, 450, 450, 0, 0.0, 3, 2,
         10, 255, 0, building | mech | psi},
        {Protoss_Robotics_Support_Bay, 150, 100, 0, 0, 450, Protoss_Probe, 1, {Protoss_Robotics_Facility}, 450, 450, 0, 0.0, 3,
         2, 10, 255, 0, building | mech | psi},
        {Protoss_Observatory, 50, 100, 0, 0, 450, Protoss_Probe, 1, {Protoss_Robotics_Facility}, 250, 250, 0, 0.0, 3, 2, 10,
         255, 0, building | mech | psi},
        {Protoss_Fleet_Beacon, 300, 200, 0, 0, 900, Protoss_Probe, 1, {Protoss_Stargate}, 500, 500, 0, 0.0, 3, 2, 10, 255, 0,
         building | mech | psi},
        {Protoss_Templar_Archives, 150, 200, 0, 0, 900, Protoss_Probe, 1, {Protoss_Citadel_of_Adun}, 500, 500, 0, 0.0, 3, 2, 10,
         255, 0, building | mech | psi},
        {Protoss_Arbiter_Tribunal, 200, 150, 0, 0, 900, Protoss_Probe, 1, {Protoss_Templar_Archives, Protoss_Stargate}, 500,
         500, 0, 0.0, 3, 2, 10, 255, 0, building | mech | psi},
        // Spell effects and resources
        {Spell_Scanner_Sweep, 0, 0, 0, 0, 1, None, 1, {}, 0, 0, 0, 0.0, 1, 1, 10, 255, 0, detector | flyer | spell},
        {Spell_Dark_Swarm, 250, 200, 0, 0, 2400, None, 1, {}, 0, 0, 0, 0.0, 5, 5, 8, 255, 0, spell},
        {Spell_Disruption_Web, 250, 250, 0, 0, 2400, None, 1, {}, 0, 0, 0, 0.0, 4, 3, 8, 255, 0, spell},
        {Resource_Mineral_Field, any, any, 0, 0, any, None, 1, {}, any, any, any, 0.0, 2, 1, any, 255, 0,
         building | container | neutral},
        {Resource_Vespene_Geyser, any, any, 0, 0, any, None, 1, {}, any, any, any, 0.0, 4, 2, any, 255, 0,
         building | container | neutral},
    };
    return table;
}

void expectFigure(int actual, int expected, const std::string& type, const char* field)
{
    if (expected != any)
    {
        EXPECT_EQ(actual, expected) << type << ": " << field;
    }
}

std::string names(const std::set<UnitType>& types)
{
    std::string out;
    for (UnitType t : types) out += (out.empty() ? "" : ", ") + t.getName();
    return "{" + out + "}";
}

bool expectSameSet(const std::set<UnitType>& actual, const std::set<UnitType>& expected, const std::string& what)
{
    EXPECT_EQ(actual, expected) << what << ": table has " << names(actual) << ", expected " << names(expected);
    return actual == expected;
}
}

TEST(UnitTypeTable, rows_have_the_reference_figures)
{
    for (const Row& r : rows())
    {
        const UnitType t = r.type;
        const std::string n = t.getName();
        expectFigure(t.mineralPrice(), r.minerals, n, "mineralPrice");
        expectFigure(t.gasPrice(), r.gas, n, "gasPrice");
        expectFigure(t.supplyRequired(), r.supplyRequired, n, "supplyRequired");
        expectFigure(t.supplyProvided(), r.supplyProvided, n, "supplyProvided");
        expectFigure(t.buildTime(), r.buildTime, n, "buildTime");
        expectFigure(t.maxHitPoints(), r.hitPoints, n, "maxHitPoints");
        expectFigure(t.maxShields(), r.shields, n, "maxShields");
        expectFigure(t.maxEnergy(), r.energy, n, "maxEnergy");
        expectFigure(t.tileWidth(), r.width, n, "tileWidth");
        expectFigure(t.tileHeight(), r.height, n, "tileHeight");
        if (r.sight != any)
        {
            EXPECT_EQ(t.sightRange(), r.sight * 32) << n << ": sightRange in pixels";
        }
        expectFigure(t.spaceRequired(), r.space, n, "spaceRequired");
        expectFigure(t.spaceProvided(), r.room, n, "spaceProvided");
        if (r.speed != anySpeed)
        {
            EXPECT_EQ(int(t.topSpeed() * 10 + 1e-9), int(r.speed * 10 + 0.5))
                << n << ": topSpeed " << t.topSpeed() << " to one decimal";
        }
    }
}

TEST(UnitTypeTable, rows_have_the_reference_builders_and_requirements)
{
    for (const Row& r : rows())
    {
        const UnitType t = r.type;
        const std::string n = t.getName();
        EXPECT_EQ(t.whatBuilds().first, r.builder) << n << ": whatBuilds is " << t.whatBuilds().first.getName();
        std::map<UnitType, int> expected;
        if (r.builder != None)
        {
            EXPECT_EQ(t.whatBuilds().second, r.builderCount) << n << ": whatBuilds count";
            expected[r.builder] = r.builderCount;
        }
        for (UnitType o : r.others) expected[o] = 1;
        std::set<UnitType> actualTypes, expectedTypes;
        for (const auto& [type, count] : t.requiredUnits()) actualTypes.insert(type);
        for (const auto& [type, count] : expected) expectedTypes.insert(type);
        if (expectSameSet(actualTypes, expectedTypes, n + " requiredUnits"))
        {
            EXPECT_EQ(t.requiredUnits(), expected) << n << ": requiredUnits counts";
        }
    }
}

TEST(UnitTypeTable, rows_have_the_reference_flags)
{
    for (const Row& r : rows())
    {
        for (const FlagName& f : flagNames)
        {
            const bool expected = (r.flags & f.bit) != 0;
            const bool actual = (r.type.*f.test)();
            if (expected || (f.bit & presenceOnly) == 0)
            {
                EXPECT_EQ(actual, expected) << r.type.getName() << ": " << f.name;
            }
        }
    }
}

TEST(UnitTypeTable, only_the_lurker_needs_a_tech_and_only_cloakable_types_name_a_cloaking_tech)
{
    for (UnitType t : allUnitTypes())
    {
        EXPECT_EQ(t.requiredTech(), t == Zerg_Lurker ? TechTypes::Lurker_Aspect : TechTypes::None)
            << t.getName() << ": requiredTech";
        EXPECT_EQ(t.isCloakable(), t.cloakingTech() != TechTypes::None) << t.getName() << ": cloakingTech";
    }
    struct Case { UnitType type; TechType tech; };
    for (const Case& c : {Case{Terran_Wraith, TechTypes::Cloaking_Field}, Case{Hero_Tom_Kazansky, TechTypes::Cloaking_Field},
                          Case{Terran_Ghost, TechTypes::Personnel_Cloaking},
                          Case{Hero_Sarah_Kerrigan, TechTypes::Personnel_Cloaking}})
        EXPECT_EQ(c.type.cloakingTech(), c.tech) << c.type.getName();
}

// Race units take the armour upgrade of their race and kind; buildings and neutral types take none.
TEST(UnitTypeTable, armour_upgrades_follow_race_and_kind)
{
    for (UnitType t : allUnitTypes())
    {
        UpgradeType expected = UpgradeTypes::None;
        if (!t.isBuilding())
        {
            switch (int(t.getRace()))
            {
            case Races::Enum::Terran:
                expected = t.isFlyer()     ? UpgradeTypes::Terran_Ship_Plating
                           : t.isOrganic() ? UpgradeTypes::Terran_Infantry_Armor
                                           : UpgradeTypes::Terran_Vehicle_Plating;
                break;
            case Races::Enum::Zerg:
                expected = t.isFlyer() ? UpgradeTypes::Zerg_Flyer_Carapace : UpgradeTypes::Zerg_Carapace;
                break;
            case Races::Enum::Protoss:
                expected = t.isFlyer() ? UpgradeTypes::Protoss_Air_Armor : UpgradeTypes::Protoss_Ground_Armor;
                break;
            default: break;
            }
        }
        EXPECT_EQ(t.armorUpgrade(), expected) << t.getName() << ": armorUpgrade is " << t.armorUpgrade().getName();
    }
}

TEST(UnitTypeTable, flag_sets_are_the_games)
{
    const auto having = [](bool (UnitType::*test)() const) {
        std::set<UnitType> out;
        for (UnitType t : allUnitTypes())
            if ((t.*test)()) out.insert(t);
        return out;
    };
    expectSameSet(having(&UnitType::isWorker), {Terran_SCV, Zerg_Drone, Protoss_Probe}, "workers");
    expectSameSet(having(&UnitType::isResourceDepot),
                  {Terran_Command_Center, Zerg_Hatchery, Zerg_Lair, Zerg_Hive, Protoss_Nexus}, "resource depots");
    expectSameSet(having(&UnitType::isRefinery), {Terran_Refinery, Zerg_Extractor, Protoss_Assimilator}, "refineries");
    expectSameSet(having(&UnitType::isMineralField),
                  {Resource_Mineral_Field, Resource_Mineral_Field_Type_2, Resource_Mineral_Field_Type_3}, "mineral fields");
    expectSameSet(having(&UnitType::isResourceContainer),
                  {Resource_Mineral_Field, Resource_Mineral_Field_Type_2, Resource_Mineral_Field_Type_3,
                   Resource_Vespene_Geyser, Terran_Refinery, Zerg_Extractor, Protoss_Assimilator},
                  "resource containers");
    expectSameSet(having(&UnitType::isTwoUnitsInOneEgg), {Zerg_Zergling, Zerg_Scourge}, "two units in one egg");
    expectSameSet(having(&UnitType::hasPermanentCloak),
                  {Protoss_Dark_Templar, Protoss_Observer, Hero_Dark_Templar, Hero_Zeratul}, "permanently cloaked");
    expectSameSet(having(&UnitType::isDetector),
                  {Terran_Science_Vessel, Hero_Magellan, Spell_Scanner_Sweep, Terran_Missile_Turret, Zerg_Overlord,
                   Hero_Yggdrasill, Zerg_Spore_Colony, Protoss_Observer, Protoss_Photon_Cannon},
                  "detectors");
    expectSameSet(having(&UnitType::isSpellcaster),
                  {Terran_Ghost, Terran_Wraith, Terran_Science_Vessel, Terran_Battlecruiser, Terran_Medic, Zerg_Queen,
                   Zerg_Defiler, Protoss_Corsair, Protoss_High_Templar, Protoss_Dark_Archon, Protoss_Arbiter,
                   Hero_Sarah_Kerrigan, Hero_Tom_Kazansky, Hero_Magellan, Hero_Arcturus_Mengsk, Hero_Hyperion,
                   Hero_Norad_II, Hero_Gerard_DuGalle, Hero_Samir_Duran, Hero_Alexei_Stukov, Hero_Matriarch,
                   Hero_Infested_Kerrigan, Hero_Unclean_One, Hero_Infested_Duran, Hero_Tassadar, Hero_Danimoth,
                   Hero_Aldaris, Hero_Raszagal},
                  "spellcasters");
    expectSameSet(having(&UnitType::canBuildAddon),
                  {Terran_Command_Center, Terran_Factory, Terran_Starport, Terran_Science_Facility}, "addon hosts");
    expectSameSet(having(&UnitType::isFlyingBuilding),
                  {Terran_Command_Center, Terran_Barracks, Terran_Engineering_Bay, Terran_Factory, Terran_Starport,
                   Terran_Science_Facility, Zerg_Infested_Command_Center},
                  "flying buildings");
    expectSameSet(having(&UnitType::producesLarva), {Zerg_Hatchery, Zerg_Lair, Zerg_Hive}, "larva producers");
}

// What holds between flags and figures across the whole table.
TEST(UnitTypeTable, flags_agree_with_figures)
{
    for (UnitType t : allUnitTypes())
    {
        const std::string n = t.getName();
        if (t.isBuilding())
        {
            EXPECT_FALSE(t.canMove()) << n << ": a building type cannot move";
        }
        if (t.isAddon())
        {
            EXPECT_TRUE(t.isBuilding()) << n << ": an addon is a building";
        }
        if (t.isFlyingBuilding())
        {
            EXPECT_TRUE(t.isBuilding()) << n;
            EXPECT_DOUBLE_EQ(t.topSpeed(), 1.0) << n << ": lifted speed";
        }
        else if (t.isBuilding())
        {
            EXPECT_EQ(t.topSpeed(), 0.0) << n << ": a building that cannot lift has no speed";
        }
        if (t.isRefinery())
        {
            EXPECT_TRUE(t.isResourceContainer()) << n;
        }
        if (t.isSpellcaster())
        {
            EXPECT_GT(t.maxEnergy(), 0) << n << ": a spellcaster has energy";
        }
        if (t.maxEnergy() > 0 && !t.isBuilding())
        {
            EXPECT_TRUE(t.isSpellcaster()) << n << ": has energy but casts nothing";
        }
        if (t.spaceProvided() > 0)
        {
            EXPECT_EQ(t.spaceRequired(), 255) << n << ": a transport cannot be loaded";
        }
        if (t.isHero() || t.isCritter() || t.isSpell() || t.isPowerup() || t.isNeutral())
        {
            EXPECT_EQ(t.whatBuilds().first, None) << n << ": nothing builds it";
        }
        if (t.isCritter() || t.isSpell() || t.isPowerup() || t.isNeutral())
        {
            EXPECT_EQ(t.getRace(), Races::None) << n << ": race";
        }
        // A building's box lies within its footprint (addons excepted: their box reaches over the host's).
        if (t.isBuilding() && !t.isAddon())
        {
            EXPECT_LE(t.width(), t.tileWidth() * 32) << n << ": width";
            EXPECT_LE(t.height(), t.tileHeight() * 32) << n << ": height";
        }
    }
    for (UnitType t : {None, AllUnits, Men, Buildings, Factories, Unknown})
    {
        EXPECT_EQ(t.getRace(), Races::None) << t.getName();
        EXPECT_EQ(t.whatBuilds().first, None) << t.getName();
        EXPECT_EQ(t.maxHitPoints(), 0) << t.getName();
    }
}

TEST(UnitTypeTable, dimensions_are_the_games)
{
    struct Case { UnitType type; int left, up, right, down; };
    for (const Case& c : {Case{Terran_Marine, 8, 9, 8, 10}, Case{Terran_SCV, 11, 11, 11, 11},
                          Case{Terran_Command_Center, 58, 41, 58, 41}, Case{Protoss_Pylon, 16, 12, 16, 20},
                          Case{Resource_Mineral_Field, 32, 16, 31, 15}, Case{Resource_Vespene_Geyser, 64, 32, 63, 31},
                          Case{Zerg_Hatchery, 49, 32, 49, 32}, Case{Protoss_Dragoon, 15, 15, 16, 16}})
    {
        const std::string n = c.type.getName();
        EXPECT_EQ(c.type.dimensionLeft(), c.left) << n << ": dimensionLeft";
        EXPECT_EQ(c.type.dimensionUp(), c.up) << n << ": dimensionUp";
        EXPECT_EQ(c.type.dimensionRight(), c.right) << n << ": dimensionRight";
        EXPECT_EQ(c.type.dimensionDown(), c.down) << n << ": dimensionDown";
    }
    EXPECT_EQ(Terran_Command_Center.width(), 117);
    EXPECT_EQ(Terran_Marine.height(), 20);
}

// Figures that the bot's own rules and examples are written against.
TEST(UnitTypeTable, figures_the_bot_relies_on)
{
    EXPECT_EQ(Terran_Marine.maxHitPoints(), 40);
    EXPECT_EQ(Terran_Bunker.maxHitPoints(), 350);
    EXPECT_EQ(Zerg_Zergling.maxHitPoints(), 35);
    EXPECT_EQ(Protoss_Scout.maxHitPoints(), 150);
    EXPECT_EQ(Protoss_Scout.maxShields(), 100);
    EXPECT_EQ(Zerg_Mutalisk.maxHitPoints(), 120);
    EXPECT_EQ(Zerg_Mutalisk.maxShields(), 0);
    EXPECT_EQ(Terran_Marine.armor(), 0);
    EXPECT_EQ(Terran_Marine.size(), UnitSizeTypes::Small);
    EXPECT_EQ(Protoss_Dragoon.size(), UnitSizeTypes::Large);
    EXPECT_EQ(Protoss_Zealot.sightRange(), 224);
    EXPECT_EQ(Protoss_Dragoon.supplyRequired(), 4);
    EXPECT_EQ(Protoss_Zealot.maxGroundHits(), 2);
    EXPECT_EQ(Terran_Firebat.maxGroundHits(), 2);
    for (UnitType worker : {Terran_SCV, Zerg_Drone, Protoss_Probe})
        EXPECT_DOUBLE_EQ(worker.topSpeed(), 4.92) << worker.getName();
    EXPECT_DOUBLE_EQ(Zerg_Zergling.topSpeed(), 5.49);
    EXPECT_DOUBLE_EQ(Zerg_Hydralisk.topSpeed(), 3.66);
    EXPECT_DOUBLE_EQ(Terran_Goliath.topSpeed(), 4.57);
    EXPECT_DOUBLE_EQ(Zerg_Overlord.topSpeed(), 0.83);
    EXPECT_DOUBLE_EQ(Terran_Wraith.topSpeed(), 6.67);
    EXPECT_DOUBLE_EQ(Zerg_Mutalisk.topSpeed(), 6.67);

    EXPECT_TRUE(Protoss_Photon_Cannon.isDetector());
    EXPECT_NE(Protoss_Photon_Cannon.groundWeapon(), WeaponTypes::None);
    EXPECT_TRUE(Zerg_Spore_Colony.isDetector());
    EXPECT_EQ(Zerg_Spore_Colony.groundWeapon(), WeaponTypes::None);
    EXPECT_TRUE(Zerg_Overlord.isFlyer());
    EXPECT_GT(Zerg_Overlord.spaceProvided(), 0);
    EXPECT_TRUE(Zerg_Overlord.isDetector());
    EXPECT_TRUE(Terran_Science_Vessel.isFlyer());
    EXPECT_EQ(Terran_Science_Vessel.spaceProvided(), 0);
    EXPECT_FALSE(Terran_Science_Vessel.canAttack());
    EXPECT_FALSE(Terran_Siege_Tank_Siege_Mode.canMove());
    for (UnitType t : {Protoss_Carrier, Protoss_Reaver}) EXPECT_TRUE(t.canAttack()) << t.getName();
    for (UnitType t : {Terran_Valkyrie, Protoss_Corsair, Zerg_Devourer})
        EXPECT_EQ(t.groundWeapon(), WeaponTypes::None) << t.getName();
}

// Weapon figures as the units carry them (the weapon table holds the figures themselves).
TEST(UnitTypeTable, unit_weapons_reach_as_the_bot_expects)
{
    EXPECT_EQ(Terran_Marine.groundWeapon(), WeaponTypes::Gauss_Rifle);
    EXPECT_EQ(Terran_Marine.groundWeapon().maxRange(), 128);
    EXPECT_EQ(Terran_Marine.groundWeapon().damageAmount(), 6);
    EXPECT_EQ(Protoss_Zealot.groundWeapon().damageAmount(), 8);
    EXPECT_EQ(Protoss_Zealot.groundWeapon().damageType(), DamageTypes::Normal);
    EXPECT_EQ(Protoss_Dragoon.groundWeapon().damageAmount(), 20);
    EXPECT_EQ(Protoss_Dragoon.groundWeapon().damageType(), DamageTypes::Explosive);
    EXPECT_EQ(Protoss_Dragoon.groundWeapon().maxRange(), 128);
    EXPECT_EQ(Zerg_Overlord.groundWeapon().damageAmount(), 0);
    EXPECT_EQ(Terran_Siege_Tank_Siege_Mode.groundWeapon().maxRange(), 384);
    EXPECT_EQ(Hero_Edmund_Duke_Siege_Mode.groundWeapon().maxRange(), 384);
    EXPECT_EQ(Zerg_Lurker.groundWeapon().maxRange(), 192);
    EXPECT_LE(Terran_Firebat.groundWeapon().maxRange(), 32);
    EXPECT_GT(Terran_Firebat.groundWeapon().maxRange(), 0);
}
