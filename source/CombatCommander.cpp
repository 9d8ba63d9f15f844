/*
 * Sorts our fighting units into squads and gives each squad its order. Every eighth frame update
 * refills the squads in a fixed sequence, while bunkers, the squads' own update and doomed
 * buildings are handled on each call. Squads compete by priority: the attack and defence fillers
 * take a unit only if it has no squad or one ranked below theirs. The steps share the unit set of
 * the last update and the squad data, in which the standard squads must exist before a filler asks
 * for them by name.
 */
#include "CombatCommander.h"

#include "AssertReporter.h"
#include "Config.h"
#include "InformationManager.h"
#include "MapGrid.h"
#include "Micro.h"
#include "StrategyManager.h"
#include "UnitUtil.h"
#include "WorkerManager.h"

#include <algorithm>
#include <vector>

using namespace BWAPI;

namespace
{
// A higher number wins. A base defence (3) may take units from the attack squads (2) and the idle
// squad (0), but not from the scout defence (4) or a drop (5).
constexpr int IdlePriority = 0;
constexpr int AttackPriority = 2;
constexpr int BaseDefensePriority = 3;
constexpr int ScoutDefensePriority = 4;
constexpr int DropPriority = 5;
constexpr int SurveyPriority = 10;

constexpr int SmallRadius = 100;
constexpr int AttackRadius = 800;
constexpr int DefenseRadius = 800;
constexpr int DropFlightRadius = 300;

// In pixels, 32 to a tile: 12 tiles as a rule, 18 for the fast Mutalisks and Vultures, so that
// Marines have time to get in.
constexpr int BunkerRange = 384;
constexpr int BunkerFastEnemyRange = 576;
constexpr int DefendersPerEnemy = 2;
constexpr int StaticAirDefenders = 3;
constexpr int StaticGroundDefenders = 4;
constexpr int WorkerPullRange = 1000;
constexpr int ZerglingAlarmRadius = 300;
constexpr int ProxyRadius = 1200;
constexpr int CarryingMineralsMalus = 96;
constexpr int ChaserReachBeyondRadius = 128;
constexpr int DoomedHitPoints = 30;
constexpr int SurveyFrames = 10;
// The room in one Shuttle or Dropship. Two Vultures (2 each) and a tank (4) use it up exactly.
constexpr int DropBudget = 8;
// Beyond the farthest enemy that made a defence squad, so that its order still reaches it.
constexpr int DefenseReachMargin = 64;

const std::string IdleName = "Idle";
const std::string MainAttackName = "MainAttack";
const std::string FlyingName = "Flying";
const std::string ScoutDefenseName = "ScoutDefense";
const std::string DropName = "Drop";
const std::string SurveyName = "Survey";

Position ownStartCorner() { return Position(Broodwar->self()->getStartLocation()); }

bool isAirFighter(UnitType type)
{
    return type == UnitTypes::Zerg_Mutalisk || type == UnitTypes::Terran_Wraith || type == UnitTypes::Terran_Valkyrie ||
           type == UnitTypes::Terran_Battlecruiser || type == UnitTypes::Protoss_Corsair ||
           type == UnitTypes::Protoss_Scout;
}

// A Terran building that has lifted off can be hit only by weapons that reach air, so it counts as
// flying although its type does not.
bool airborne(Unit unit) { return unit->getType().isFlyer() || unit->isLifted(); }

// The kinds a drop carries. Besides Dark Templar and Vultures, the loads the drop openings build:
// two Reavers fill a Shuttle, two Vultures and a tank a Dropship.
bool dropPassenger(UnitType type)
{
    return type == UnitTypes::Protoss_Dark_Templar || type == UnitTypes::Terran_Vulture ||
           type == UnitTypes::Protoss_Reaver || type == UnitTypes::Terran_Siege_Tank_Tank_Mode;
}

// Buildings that need no power report themselves as powered, so the second test matters for
// Protoss alone.
bool completedAndPowered(Unit unit) { return unit->isCompleted() && unit->isPowered(); }

bool inRegion(Unit unit, const BWTA::Region* region) { return BWTA::getRegion(unit->getTilePosition()) == region; }

// This name is the key under which a region's squad is found again on later passes, so the same
// centre must give the same text.
std::string baseDefenseName(Position center)
{
    return "Base Defense " + std::to_string(center.x) + " " + std::to_string(center.y);
}

// The order radius that reaches every unit from the position, and at least `standard`.
int radiusReaching(Position position, const std::vector<Unit>& units, int standard)
{
    int radius = standard;
    for (Unit unit : units)
    {
        // With a standard of 800, an enemy 900 pixels away raises the radius to 964; one at 700
        // would give 764 and leaves it at 800.
        radius = std::max(radius, int(position.getDistance(unit->getPosition())) + DefenseReachMargin);
    }
    return radius;
}

// Starts from the standard radius each time, so the order shrinks again once the far enemies have
// left. The order is replaced only when the radius changes; its type, position and status carry
// over.
void keepReaching(Squad& squad, const std::vector<Unit>& enemies, int standard)
{
    SquadDirective order = squad.getSquadOrder();
    const int radius = radiusReaching(order.getPosition(), enemies, standard);
    if (radius != order.getRadius())
    {
        squad.setSquadOrder(SquadDirective(order.getType(), order.getPosition(), radius, order.getStatus()));
    }
}

Position mainBasePosition()
{
    BWTA::BaseLocation* main = InformationManager::Instance().getOwnMainBase();
    return main ? main->getPosition() : Positions::None;
}
}

CombatCommander& CombatCommander::Instance()
{
    static CombatCommander instance;
    return instance;
}

// The sequence matters: the idle squad comes first because fillSurveySquad draws from it, and the
// attack squads come after the defence, so that units just claimed there are passed over by rank.
// Refilling falls on frames 1, 9, 17 and scanning on 2, 6, 10, so the two never share a frame.
void CombatCommander::update(const Unitset& combatUnits)
{
    if (!_initialized)
    {
        createStandardSquads();
        _initialized = true;
    }
    // The caller may hand in our own set, in which case there is nothing to copy.
    if (&combatUnits != &_combatUnits)
    {
        _combatUnits = combatUnits;
    }

    const int frame = Broodwar->getFrameCount();
    if (frame % 8 == 1)
    {
        fillIdleSquad();
        manageDropSquad();
        manageScoutDefense();
        manageBaseDefense();
        fillAttackSquads();
        fillSurveySquad();
    }
    else if (frame % 4 == 2)
    {
        scanHiddenEnemies();
    }

    manageBunkers();
    _squadData.update();
    _squadData.verifySquadUniqueMembership();
    cancelDoomedBuildings();
}

// Runs once, on the first update, so the opening group, the races and the scout radius are read
// only then. The drop and survey squads may be absent, which is why their managers ask squadExists
// first.
void CombatCommander::createStandardSquads()
{
    const Position home = ownStartCorner();
    _squadData.addSquad(Squad(IdleName, SquadDirective(SquadDirectiveType::Idle, home, SmallRadius, "Chill out"), IdlePriority));
    // No squad exists yet to ask about its weapons, so the target is chosen as if both air and
    // ground could be hit.
    _squadData.addSquad(Squad(MainAttackName,
                              SquadDirective(SquadDirectiveType::Attack, mainAttackTarget(nullptr), AttackRadius, "Attack enemy base"),
                              AttackPriority));
    _squadData.addSquad(Squad(FlyingName,
                              SquadDirective(SquadDirectiveType::Attack, mainAttackTarget(nullptr), AttackRadius, "Attack enemy base"),
                              AttackPriority));
    if (Config::Micro::ScoutDefenseRadius > 0)
    {
        _squadData.addSquad(Squad(ScoutDefenseName,
                                  SquadDirective(SquadDirectiveType::Defend, home, Config::Micro::ScoutDefenseRadius, "Get the scout"),
                                  ScoutDefensePriority));
    }
    if (StrategyManager::Instance().currentOpeningGroup() == "drop")
    {
        _squadData.addSquad(Squad(DropName, SquadDirective(SquadDirectiveType::Hold, home, AttackRadius, "Wait for transport"),
                                  DropPriority));
    }
    // An opponent whose race is not yet known also counts as not Terran here.
    if (Broodwar->self()->getRace() == Races::Zerg && Broodwar->enemy()->getRace() != Races::Terran)
    {
        _squadData.addSquad(Squad(SurveyName, SquadDirective(SquadDirectiveType::Survey, surveyTarget(), SmallRadius, "Get the surveyors"),
                                  SurveyPriority));
    }
}

// After this each combat unit belongs to some squad. Those left here have the lowest priority and
// remain open to the attack and defence fillers.
void CombatCommander::fillIdleSquad()
{
    Squad& idle = _squadData.getSquad(IdleName);
    for (Unit unit : _combatUnits)
    {
        if (!_squadData.getUnitSquad(unit))
        {
            idle.addUnit(unit);
        }
    }
}

// Moves units up into the two attack squads and adds at most one detector to each. If both have
// fighters but no detector, the first of three idle Observers joins the flying squad, the second
// the main attack, and the third stays idle.
void CombatCommander::fillAttackSquads()
{
    Squad& mainAttack = _squadData.getSquad(MainAttackName);
    Squad& flying = _squadData.getSquad(FlyingName);

    auto hasUnit = [](const Squad& squad, auto test) {
        return std::any_of(squad.getUnits().begin(), squad.getUnits().end(), test);
    };
    // What the squads hold is read before the loop, and only the detector flags change during it.
    // A detector therefore waits at least until the pass after the one in which a squad got its
    // first fighter.
    bool mainHasDetector = hasUnit(mainAttack, [](Unit u) { return u->getType().isDetector(); });
    const bool mainHasFighter = hasUnit(mainAttack, [](Unit u) { return !u->getType().isDetector(); });
    bool flyingHasDetector = hasUnit(flying, [](Unit u) { return u->getType().isDetector(); });
    const bool flyingHasAirFighter =
        hasUnit(flying, [](Unit u) { return !u->getType().isDetector() && isAirFighter(u->getType()); });

    for (Unit unit : _combatUnits)
    {
        const Squad* current = _squadData.getUnitSquad(unit);
        // Both attack squads have the same priority, so a unit in either stays there. A Scourge
        // that joined the main attack is not moved over when Mutalisks appear later.
        if (current && current->getPriority() >= flying.getPriority())
        {
            continue;
        }
        const UnitType type = unit->getType();
        // Scourge and Carriers join only a flying squad that already has an air fighter; otherwise
        // they fall through to the main attack.
        const bool flyingTakesIt =
            isAirFighter(type) ||
            ((type == UnitTypes::Zerg_Scourge || type == UnitTypes::Protoss_Carrier) && flyingHasAirFighter) ||
            (type.isDetector() && !flyingHasDetector && flyingHasAirFighter);
        if (flyingTakesIt)
        {
            _squadData.assignUnitToSquad(unit, flying);
            flyingHasDetector = flyingHasDetector || type.isDetector();
            continue;
        }
        const bool mainRefuses = type.isWorker() || (type.isDetector() && (mainHasDetector || !mainHasFighter)) ||
                                 (current && current->getPriority() >= mainAttack.getPriority());
        if (!mainRefuses)
        {
            _squadData.assignUnitToSquad(unit, mainAttack);
            mainHasDetector = mainHasDetector || type.isDetector();
        }
    }

    // Orders are renewed on each pass, since the target shifts as enemies are found or lost and
    // when _goAggressive changes. Each squad gets its own, because the two may differ in what they
    // can hit.
    mainAttack.setSquadOrder(
        SquadDirective(SquadDirectiveType::Attack, mainAttackTarget(&mainAttack), AttackRadius, "Attack enemy base"));
    flying.setSquadOrder(SquadDirective(SquadDirectiveType::Attack, mainAttackTarget(&flying), AttackRadius, "Attack enemy base"));
}

// Until _goAggressive is set, squads gather at our natural if we own it, else at our main. After
// that the first match wins: the enemy main while it is unexplored or has something near it that
// the squad can hit, then a remembered enemy building, then a visible enemy, then the map cell
// unvisited for longest.
Position CombatCommander::mainAttackTarget(const Squad* squad)
{
    InformationManager& info = InformationManager::Instance();
    if (!_goAggressive)
    {
        BWTA::BaseLocation* natural = info.getNaturalBase();
        if (natural && info.getBaseInfo(natural)._owner == Broodwar->self())
        {
            return natural->getPosition();
        }
        return mainBasePosition();
    }

    const bool canAir = !squad || squad->canAttackAir();
    const bool canGround = !squad || squad->canAttackGround();
    auto canHit = [&](Unit enemy) { return airborne(enemy) ? canAir : canGround; };

    if (BWTA::BaseLocation* enemyMain = info.getEnemyMainBase())
    {
        const Position position = enemyMain->getPosition();
        if (!Broodwar->isExplored(TilePosition(position)))
        {
            return position;
        }
        Unitset near;
        MapGrid::Instance().collectUnitsNear(near, position, AttackRadius, false, true);
        for (Unit enemy : near)
        {
            // Larvae do not count, or they alone could hold the squad at an otherwise empty base.
            if (enemy->getType() != UnitTypes::Zerg_Larva && canHit(enemy))
            {
                return position;
            }
        }
    }

    // Terran buildings can lift off, so against Terran even a squad that hits only air is sent to
    // them. The first suitable record is taken, not the nearest.
    if (canGround || Broodwar->enemy()->getRace() == Races::Terran)
    {
        for (const auto& [unit, record] : info.getUnitData(Broodwar->enemy()).getUnits())
        {
            if (record.type.isBuilding() && record.lastPosition != Positions::None)
            {
                return record.lastPosition;
            }
        }
    }

    for (Unit enemy : Broodwar->enemy()->getUnits())
    {
        if (enemy->getType() != UnitTypes::Zerg_Larva && UnitUtil::IsUsableUnit(enemy) && enemy->isVisible() &&
            canHit(enemy))
        {
            return enemy->getPosition();
        }
    }

    return MapGrid::Instance().oldestVisitedCell();
}

// Takes the squad from Hold through Load to Drop. It recruits while there is no transport or room
// is left; with a transport and a budget of exactly 0 it orders loading, and once nobody is
// outside, the flight. After that the order is Drop and this method leaves the squad alone.
void CombatCommander::manageDropSquad()
{
    if (!_squadData.squadExists(DropName))
    {
        return;
    }
    Squad& drop = _squadData.getSquad(DropName);
    const SquadDirectiveType type = drop.getSquadOrder().getType();
    if (type != SquadDirectiveType::Hold && type != SquadDirectiveType::Load)
    {
        return;
    }

    Unit transport = nullptr;
    int budget = DropBudget;
    bool unitsOutside = false;
    for (Unit unit : drop.getUnits())
    {
        if (!unit->exists())
        {
            continue;
        }
        if (airborne(unit) && unit->getType().spaceProvided() > 0)
        {
            transport = unit;
        }
        else
        {
            // The budget is rebuilt from the living members on each pass, so a lost passenger
            // frees its room: 8 less a tank (4) and a Vulture (2) leaves 2 for another Vulture or
            // a Dark Templar.
            budget -= unit->getType().spaceRequired();
            unitsOutside = unitsOutside || !unit->getTransport();
        }
    }

    if (transport && budget == 0)
    {
        if (unitsOutside)
        {
            // Given again on each pass with the transport's present position, until the last
            // passenger is aboard.
            drop.setSquadOrder(SquadDirective(SquadDirectiveType::Load, transport->getPosition(), AttackRadius, "Load up"));
        }
        else
        {
            BWTA::BaseLocation* enemyMain = InformationManager::Instance().getEnemyMainBase();
            const Position target = enemyMain ? enemyMain->getPosition() : mainAttackTarget(&drop);
            drop.setSquadOrder(SquadDirective(SquadDirectiveType::Drop, target, DropFlightRadius, "Go drop!"));
        }
        return;
    }

    for (Unit unit : _combatUnits)
    {
        if (!_squadData.canAssignUnitToSquad(unit, drop))
        {
            continue;
        }
        const UnitType unitType = unit->getType();
        // The airborne test keeps out a Bunker, which also provides space.
        if (!transport && unitType.spaceProvided() >= 1 && airborne(unit))
        {
            _squadData.assignUnitToSquad(unit, drop);
            transport = unit;
        }
        else if (budget >= unitType.spaceRequired() && dropPassenger(unitType))
        {
            _squadData.assignUnitToSquad(unit, drop);
            budget -= unitType.spaceRequired();
        }
    }
}

// Acts only while the sole enemy in our main's region is a worker. An empty squad then gets a
// single chaser; once the region holds more, something else or nobody, the squad is cleared and
// the matter is left to the base defence.
void CombatCommander::manageScoutDefense()
{
    if (Config::Micro::ScoutDefenseRadius == 0 || _combatUnits.empty())
    {
        return;
    }
    Squad& squad = _squadData.getSquad(ScoutDefenseName);
    BWTA::Region* home = BWTA::getRegion(TilePosition(mainBasePosition()));
    if (!home || !home->getCenter().isValid())
    {
        return;
    }

    std::vector<Unit> intruders;
    for (Unit enemy : Broodwar->enemy()->getUnits())
    {
        if (inRegion(enemy, home))
        {
            intruders.push_back(enemy);
        }
    }
    const bool scoutCase = intruders.size() == 1 && intruders.front()->getType().isWorker();

    if (squad.getUnits().empty())
    {
        if (!scoutCase)
        {
            return;
        }
        const Unit chaser = pickScoutChaser(_combatUnits, intruders.front());
        if (chaser && _squadData.canAssignUnitToSquad(chaser, squad))
        {
            WorkerManager::Instance().markAsFighter(chaser);
            _squadData.assignUnitToSquad(chaser, squad);
        }
    }
    else if (!scoutCase)
    {
        squad.clear();
        return;
    }
    keepReaching(squad, intruders, Config::Micro::ScoutDefenseRadius);
}

Unit CombatCommander::pickScoutChaser(const Unitset& units, Unit target) const
{
    if (!target)
    {
        AssertReporter::report("target != nullptr", __FILE__, __LINE__, "target was null");
        return nullptr;
    }
    Unit chaser = nullptr;
    for (Unit unit : units)
    {
        if (!unit->getType().isWorker() || !WorkerManager::Instance().isAvailable(unit))
        {
            continue;
        }
        // The malus shortens the reach of a worker that carries minerals: it must be nearer than
        // the defence radius plus 32 pixels, where others may be up to 128 beyond the radius.
        const int distance = unit->getDistance(target) + (unit->isCarryingMinerals() ? CarryingMineralsMalus : 0);
        if (distance < Config::Micro::ScoutDefenseRadius + ChaserReachBeyondRadius)
        {
            chaser = unit;
        }
    }
    return chaser;
}

// Each enemy in a region we hold asks for two defenders, less what static defence there covers,
// and one squad per region is staffed to that number. The enemy main's region is left out, and
// Overlords, Observers and lifted buildings raise no alarm. A squad whose region is quiet is
// cleared but kept for the next time.
void CombatCommander::manageBaseDefense()
{
    if (_combatUnits.empty())
    {
        return;
    }
    InformationManager& info = InformationManager::Instance();
    BWTA::BaseLocation* enemyMain = info.getEnemyMainBase();
    const BWTA::Region* enemyRegion = enemyMain ? BWTA::getRegion(enemyMain->getPosition()) : nullptr;

    for (BWTA::Region* region : info.getOccupiedRegions(Broodwar->self()))
    {
        const Position center = region->getCenter();
        if (region == enemyRegion || !center.isValid())
        {
            continue;
        }

        std::vector<Unit> enemies;
        for (Unit enemy : Broodwar->enemy()->getUnits())
        {
            const UnitType type = enemy->getType();
            if (type != UnitTypes::Zerg_Overlord && type != UnitTypes::Protoss_Observer && !enemy->isLifted() &&
                inRegion(enemy, region))
            {
                enemies.push_back(enemy);
            }
        }
        // A lone worker is the scout chaser's business; one worker less among many changes little.
        const auto worker = std::find_if(enemies.begin(), enemies.end(), [](Unit e) { return e->getType().isWorker(); });
        if (worker != enemies.end())
        {
            enemies.erase(worker);
        }

        const std::string name = baseDefenseName(center);
        if (enemies.empty())
        {
            if (_squadData.squadExists(name))
            {
                _squadData.getSquad(name).clear();
            }
            continue;
        }
        if (!_squadData.squadExists(name))
        {
            _squadData.addSquad(
                Squad(name, SquadDirective(SquadDirectiveType::Defend, center, DefenseRadius, "Defend region"), BaseDefensePriority));
        }
        Squad& squad = _squadData.getSquad(name);

        // Three Zerglings and a Mutalisk ask for 6 defenders against ground and 2 against air. One
        // Photon Cannon takes off 4 and 3, leaving 2 and -1; the negative count is raised to 0
        // before staffing.
        const int flyers = int(std::count_if(enemies.begin(), enemies.end(), airborne));
        const int groundUnits = int(enemies.size()) - flyers;
        int airNeeded = DefendersPerEnemy * flyers;
        int groundNeeded = DefendersPerEnemy * groundUnits;
        bool staticGroundDefense = false;
        for (Unit own : Broodwar->self()->getUnits())
        {
            const UnitType type = own->getType();
            // An unfinished or unpowered Photon Cannon cannot shoot, so it must not lower the
            // demand.
            if (!completedAndPowered(own) || !inRegion(own, region))
            {
                continue;
            }
            if (type == UnitTypes::Terran_Missile_Turret || type == UnitTypes::Protoss_Photon_Cannon ||
                type == UnitTypes::Zerg_Spore_Colony)
            {
                airNeeded -= StaticAirDefenders;
            }
            if (type == UnitTypes::Protoss_Photon_Cannon || type == UnitTypes::Zerg_Sunken_Colony)
            {
                groundNeeded -= StaticGroundDefenders;
                staticGroundDefense = true;
            }
        }
        // If the configuration allows it, workers help against Zerglings near the main when this
        // region has no static ground defence, or against an enemy building near the main while we
        // have no combat units. Both distance tests look at the main, whichever region is being
        // defended.
        const bool pullWorkers = Config::Micro::WorkersDefendRush &&
                                 ((!staticGroundDefense && countZerglingsNearMain() > 0) || enemyBuildingNearMain());

        staffDefenseSquad(squad, std::max(airNeeded, 0), std::max(groundNeeded, 0), pullWorkers);
        keepReaching(squad, enemies, DefenseRadius);
    }

    clearDefenseSquadsWithoutEnemies();
}

// Reaches squads that the region loop does not visit, such as that of a region we no longer hold,
// and the scout defence too, as its order is also Defend. The strict comparison relies on
// keepReaching having set the radius beyond the farthest enemy.
void CombatCommander::clearDefenseSquadsWithoutEnemies()
{
    for (auto& [name, squad] : _squadData.getSquads())
    {
        const SquadDirective& order = squad.getSquadOrder();
        if (order.getType() != SquadDirectiveType::Defend || squad.isEmpty())
        {
            continue;
        }
        const Unitset& enemies = Broodwar->enemy()->getUnits();
        const bool enemyNear = std::any_of(enemies.begin(), enemies.end(), [&](Unit enemy) {
            return enemy->getPosition().getDistance(order.getPosition()) < order.getRadius();
        });
        if (!enemyNear)
        {
            squad.clear();
        }
    }
}

// Adds defenders until the counts are met and sends none away while any are needed; the squad is
// emptied only when both demands are 0. A member that can hit both air and ground counts for both.
void CombatCommander::staffDefenseSquad(Squad& squad, int airNeeded, int groundNeeded, bool pullWorkers)
{
    if (airNeeded == 0 && groundNeeded == 0)
    {
        squad.clear();
        return;
    }
    int airPresent = 0;
    int groundPresent = 0;
    for (Unit unit : squad.getUnits())
    {
        airPresent += UnitUtil::CanAttackAir(unit->getType()) ? 1 : 0;
        groundPresent += UnitUtil::CanAttackGround(unit->getType()) ? 1 : 0;
    }

    const Position position = squad.getSquadOrder().getPosition();
    // A newcomer raises only the air count here, even if it also hits ground; the next pass counts
    // it for both. When no candidate is left the loop ends and the squad stays short.
    for (; airPresent < airNeeded; ++airPresent)
    {
        const Unit defender = pickDefender(squad, position, true, false);
        if (!defender)
        {
            break;
        }
        _squadData.assignUnitToSquad(defender, squad);
    }
    for (; groundPresent < groundNeeded; ++groundPresent)
    {
        const Unit defender = pickDefender(squad, position, false, pullWorkers);
        if (!defender)
        {
            break;
        }
        if (defender->getType().isWorker())
        {
            WorkerManager::Instance().markAsFighter(defender);
        }
        _squadData.assignUnitToSquad(defender, squad);
    }
}

// Returns the nearest unit that can hit the wanted kind, or null. The priority test also rules out
// members of this very squad, so a unit just assigned is not picked twice. A worker must also be
// wanted, available and within 1000 pixels.
Unit CombatCommander::pickDefender(const Squad& squad, Position position, bool air, bool pullWorkers) const
{
    Unit best = nullptr;
    double bestDistance = 99999;
    for (Unit unit : _combatUnits)
    {
        const UnitType type = unit->getType();
        if (air ? !UnitUtil::CanAttackAir(type) : !UnitUtil::CanAttackGround(type))
        {
            continue;
        }
        const Squad* current = _squadData.getUnitSquad(unit);
        if (current && current->getPriority() >= squad.getPriority())
        {
            continue;
        }
        const double distance = unit->getDistance(position);
        if (type.isWorker() &&
            (!pullWorkers || distance > WorkerPullRange || !WorkerManager::Instance().isAvailable(unit)))
        {
            continue;
        }
        if (distance < bestDistance)
        {
            best = unit;
            bestDistance = distance;
        }
    }
    return best;
}

int CombatCommander::countZerglingsNearMain() const
{
    const Position main = mainBasePosition();
    const Unitset& enemies = Broodwar->enemy()->getUnits();
    return int(std::count_if(enemies.begin(), enemies.end(), [&](Unit enemy) {
        return enemy->getType() == UnitTypes::Zerg_Zergling && enemy->getDistance(main) < ZerglingAlarmRadius;
    }));
}

// Any combat unit of our own makes the answer no, so workers are not pulled off for a building
// that fighters could deal with.
bool CombatCommander::enemyBuildingNearMain() const
{
    if (InformationManager::Instance().ownCombatUnitsExist())
    {
        return false;
    }
    const Position main = mainBasePosition();
    const Unitset& enemies = Broodwar->enemy()->getUnits();
    return std::any_of(enemies.begin(), enemies.end(), [&](Unit enemy) {
        return enemy->getType().isBuilding() && enemy->getDistance(main) < ProxyRadius;
    });
}

// Refills fall on frames 1, 9, 17 and the limit is 10, so only frames 1 and 9 can fill this squad.
// It takes one Overlord and nothing more while it has a member.
void CombatCommander::fillSurveySquad()
{
    if (!_squadData.squadExists(SurveyName) || Broodwar->getFrameCount() >= SurveyFrames ||
        !_squadData.squadExists(IdleName))
    {
        return;
    }
    Squad& survey = _squadData.getSquad(SurveyName);
    if (!survey.getUnits().empty())
    {
        return;
    }
    // A copy, so that moving a unit out of the idle squad does not alter the set being walked.
    const Unitset idle = _squadData.getSquad(IdleName).getUnits();
    for (Unit unit : idle)
    {
        if (unit->getType() == UnitTypes::Zerg_Overlord && _squadData.canAssignUnitToSquad(unit, survey))
        {
            _squadData.assignUnitToSquad(unit, survey);
            return;
        }
    }
}

// Without a known enemy main, the first start location other than ours is taken. If there is none,
// the case is reported and our own main or, failing that, the map's top-left corner serves, so the
// survey order has a position in any case.
Position CombatCommander::surveyTarget()
{
    InformationManager& info = InformationManager::Instance();
    if (BWTA::BaseLocation* enemyMain = info.getEnemyMainBase())
    {
        return enemyMain->getPosition();
    }
    BWTA::BaseLocation* ownMain = info.getOwnMainBase();
    for (BWTA::BaseLocation* start : BWTA::getStartLocations())
    {
        if (start != ownMain && start->getPosition().isValid())
        {
            return start->getPosition();
        }
    }
    if (ownMain && ownMain->getPosition().isValid())
    {
        AssertReporter::report("false", __FILE__, __LINE__, "map seems to have only 1 base");
        return ownMain->getPosition();
    }
    AssertReporter::report("false", __FILE__, __LINE__, "map seems to have no bases");
    return Position(0, 0);
}

// Fills finished Bunkers while enemies are near and empties them when none are. Each Bunker calls
// at most one Marine per frame; the next call can then count that one as boarding and look for
// another.
void CombatCommander::manageBunkers()
{
    if (Broodwar->self()->getRace() != Races::Terran)
    {
        return;
    }
    for (Unit bunker : Broodwar->self()->getUnits())
    {
        if (bunker->getType() != UnitTypes::Terran_Bunker || !bunker->isCompleted())
        {
            continue;
        }
        const Position at = bunker->getPosition();
        Unitset enemies = Broodwar->getUnitsInRadius(at, BunkerRange, Filter::IsEnemy);
        if (enemies.empty())
        {
            enemies = Broodwar->getUnitsInRadius(at, BunkerFastEnemyRange,
                                                 Filter::IsEnemy && (Filter::GetType == UnitTypes::Zerg_Mutalisk ||
                                                                     Filter::GetType == UnitTypes::Terran_Vulture));
        }

        if (enemies.empty())
        {
            // The order test keeps the command from being given afresh on each frame while the
            // Bunker is still unloading.
            if (!bunker->getLoadedUnits().empty() && bunker->getOrder() != Orders::Unload)
            {
                bunker->unloadAll();
            }
            continue;
        }

        // Marines already on their way in take up room they do not yet fill.
        const auto boardingThis = [bunker](Unit u) { return UnitUtil::BoardingTarget(u) == bunker; };
        const Unitset boarding = Broodwar->getUnitsInRadius(at, BunkerRange, Filter::IsOwned && boardingThis);
        // With 2 places left and 2 units already on their way, a third would find the Bunker full.
        if (bunker->getSpaceRemaining() <= int(boarding.size()))
        {
            continue;
        }
        // A Marine heading for a different Bunker may still be picked; loaded ones and those
        // already coming to this one may not.
        const Unit marine = Broodwar->getClosestUnit(
            at,
            Filter::IsOwned && Filter::GetType == UnitTypes::Terran_Marine &&
                [boardingThis](Unit u) { return !u->isLoaded() && !boardingThis(u); },
            BunkerRange);
        if (marine)
        {
            marine->load(bunker);
        }
    }
}

// Spends at most one scan per call, on the first hidden enemy for which Micro::scan succeeds. One
// that is still burrowing counts already, since it is about to vanish from sight.
void CombatCommander::scanHiddenEnemies()
{
    if (Broodwar->self()->getRace() != Races::Terran || UnitUtil::CountCompletedOwn(UnitTypes::Terran_Comsat_Station) == 0)
    {
        return;
    }
    for (Unit enemy : Broodwar->enemy()->getUnits())
    {
        const bool hidden = !enemy->isDetected() || enemy->getOrder() == Orders::Burrowing;
        // A cell scanned lately is passed over for the next hidden enemy.
        if (enemy->isVisible() && hidden && enemy->getPosition().isValid() && Micro::scan(enemy->getPosition()))
        {
            return;
        }
    }
}

// Cancels unfinished buildings that are about to be destroyed, because cancelling returns part of
// the price and destruction nothing. The attack test spares a structure that has few hit points
// merely because it was just begun.
void CombatCommander::cancelDoomedBuildings()
{
    for (Unit unit : Broodwar->self()->getUnits())
    {
        if (!unit->getType().isBuilding() || unit->isCompleted() || !unit->isUnderAttack() ||
            unit->getHitPoints() >= DoomedHitPoints)
        {
            continue;
        }
        // Morphs are ended by a different command than ordinary construction, so they are told
        // apart first.
        if (unit->isMorphing() && unit->canCancelMorph())
        {
            unit->cancelMorph();
        }
        else if (unit->isBeingConstructed() && unit->canCancelConstruction())
        {
            unit->cancelConstruction();
        }
    }
}
