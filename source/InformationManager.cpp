/*
 * Holds what the bot knows about both players' units and about who owns which base. Unit events
 * and the per-frame sweep feed the unit records, and depots seen in events set the owner in the
 * base entries. Occupied regions and the enemy main are derived from the records, so
 * updateUnitRecords has to run before updateBaseKnowledge. The queries read records and entries as
 * they stand, including units last seen some time ago. The tech questions remember a yes, so the
 * answer does not return to no when the evidence dies.
 */
#include "InformationManager.h"

#include "AssertReporter.h"
#include "Config.h"
#include "MapTools.h"
#include "UnitUtil.h"

#include <cstdlib>

using namespace BWAPI;

namespace
{
// Allows four tiles of slack on each axis, so a depot placed a little off the site still belongs
// to the base: a site at (10, 20) matches (14, 16) but not (15, 20).
bool matches(const BWTA::BaseLocation* base, TilePosition tile)
{
    const TilePosition t = base->getTilePosition();
    return std::abs(t.x - tile.x) <= 4 && std::abs(t.y - tile.y) <= 4;
}

TilePosition tileOf(Position position) { return TilePosition(position.x / 32, position.y / 32); }

bool isOneOf(UnitType type, std::initializer_list<UnitType> types)
{
    for (UnitType t : types)
    {
        if (type == t)
        {
            return true;
        }
    }
    return false;
}
}

InformationManager& InformationManager::Instance()
{
    static InformationManager instance;
    return instance;
}

// Reads the players and the BWTA base list at once and keeps the player pointers, so the first
// Instance() call has to come after the match has started and BWTA has analysed the map.
InformationManager::InformationManager() : _self(Broodwar->self()), _enemy(Broodwar->enemy())
{
    initializeMainBases();
    chooseNaturalBase();
}

// ---- Unit records ----

void InformationManager::recordUnit(Unit unit)
{
    if (!unit)
    {
        return;
    }
    // Units of other players, neutral ones included, get no record, but the depot test below runs
    // for them too, and their depot enters the base as neutral.
    if (isOursOrEnemy(unit->getPlayer()))
    {
        _unitData[unit->getPlayer()].updateUnit(unit);
    }
    if (unit->getType().isResourceDepot())
    {
        noteDepot(unit);
    }
}

void InformationManager::onUnitDestroy(Unit unit)
{
    if (!unit || !isOursOrEnemy(unit->getPlayer()))
    {
        return;
    }
    _unitData[unit->getPlayer()].removeUnit(unit);
    if (unit->getType().isResourceDepot())
    {
        noteDepotLost(unit);
    }
}

void InformationManager::updateUnitRecords()
{
    for (Player player : {_enemy, _self})
    {
        for (Unit unit : player->getUnits())
        {
            if (isOursOrEnemy(unit->getPlayer()))
            {
                _unitData[unit->getPlayer()].updateUnit(unit);
            }
        }
    }
    _unitData[_enemy].removeBadUnits();
    _unitData[_self].removeBadUnits();
    // Has to follow the two removals above: it frees a base when the depot's record is gone, and
    // run earlier it would notice a frame late.
    forgetVanishedDepots();
}

const PlayerUnitData::UnitInfoMap& InformationManager::findUnitRecord(Player player) const
{
    return getUnitData(player).getUnits();
}

// Looks up without inserting, so asking about a player with no data changes nothing; the shared
// empty object gives the returned reference something lasting to refer to.
const PlayerUnitData& InformationManager::getUnitData(Player player) const
{
    static const PlayerUnitData none;
    const auto it = _unitData.find(player);
    return it == _unitData.end() ? none : it->second;
}

// ---- Bases: mains, natural, depots ----

void InformationManager::initializeMainBases()
{
    // BWTA gives null for a start it does not know, as for an enemy not yet located.
    // updateBaseKnowledge then searches for it frame by frame.
    _mainBaseLocations[_self] = BWTA::getStartLocation(_self);
    _mainBaseLocations[_enemy] = BWTA::getStartLocation(_enemy);
    if (BWTA::BaseLocation* main = _mainBaseLocations[_self])
    {
        if (BWTA::Region* region = BWTA::getRegion(main->getTilePosition()))
        {
            _occupiedRegions[_self].insert(region);
        }
    }
}

// Scores the bases reachable on the ground, our start aside, and keeps the best; with no candidate
// the natural is null. A base with 5000 gas and 12000 minerals at distance 30 scores 100 + 120 -
// 30 = 190, while one with 12000 minerals alone at distance 20 scores 100, so gas outweighs a
// somewhat longer walk.
void InformationManager::chooseNaturalBase()
{
    const TilePosition start = _self->getStartLocation();
    BWTA::BaseLocation* best = nullptr;
    double bestScore = 0;
    for (BWTA::BaseLocation* base : BWTA::getBaseLocations())
    {
        if (base->getTilePosition() == start)
        {
            continue;
        }
        if (!BWTA::isConnected(base->getTilePosition(), start))
        {
            continue;
        }
        const int distance =
            MapTools::Instance().groundTileDistance(Position(base->getTilePosition()), Position(start));
        if (distance < 0)
        {
            continue;
        }
        const double score = 0.02 * base->gas() + 0.01 * base->minerals() - distance;
        // The first candidate is taken whatever its score, as a far base can score below zero; a
        // tie keeps the earlier one.
        if (!best || score > bestScore)
        {
            best = base;
            bestScore = score;
        }
    }
    _natural = best;
}

BWTA::BaseLocation* InformationManager::findBase(TilePosition tile) const
{
    for (BWTA::BaseLocation* base : BWTA::getBaseLocations())
    {
        if (matches(base, tile))
        {
            return base;
        }
    }
    return nullptr;
}

// try_emplace leaves an existing entry as it is and otherwise adds one with no depot, a neutral
// owner and no reservation. Asking is therefore enough to make an entry, so this cannot be const.
BaseInfo& InformationManager::getBaseInfo(BWTA::BaseLocation* base)
{
    return _bases.try_emplace(base, BaseInfo{nullptr, Broodwar->neutral(), false}).first->second;
}

void InformationManager::noteDepot(Unit depot)
{
    if (!depot->getType().isResourceDepot())
    {
        AssertReporter::report("depot->getType().isResourceDepot()", __FILE__, __LINE__, "non-depot base");
    }
    const Player owner = isOursOrEnemy(depot->getPlayer()) ? depot->getPlayer() : Broodwar->neutral();
    if (BWTA::BaseLocation* base = findBase(depot->getTilePosition()))
    {
        // A second depot beside the base's own (a macro hatchery next to the main's) leaves the
        // base with the depot nearer its site.
        const Unit recorded = getBaseInfo(base)._resourceDepot;
        const auto offSite = [base](Unit unit) { return unit->getTilePosition().getApproxDistance(base->getTilePosition()); };
        // With the main's depot recorded at distance 0, a hatchery 4 tiles off changes nothing; in
        // the reverse order the depot on the site takes over. A tie keeps the recorded one.
        // exists() is false for a unit BWAPI gives no access to, which then gives way.
        if (recorded && recorded != depot && recorded->exists() && offSite(recorded) <= offSite(depot))
        {
            return;
        }
        // Writes the whole entry, so a reservation ends once a depot is noted here, and a depot
        // noted again gets its owner refreshed.
        getBaseInfo(base) = BaseInfo{depot, owner, false};
    }
}

// An entry without a depot is cleared too: setEnemyMain marks a base as the enemy's before a depot
// has been seen there.
void InformationManager::noteDepotLost(Unit depot)
{
    BWTA::BaseLocation* base = findBase(depot->getTilePosition());
    // Only the base's own depot frees it; a lost depot beside it does not.
    if (base && (getBaseInfo(base)._resourceDepot == depot || !getBaseInfo(base)._resourceDepot))
    {
        clearBase(base);
    }
}

void InformationManager::clearBase(BWTA::BaseLocation* base)
{
    getBaseInfo(base) = BaseInfo{nullptr, Broodwar->neutral(), false};
    // The entry must be reset before this, so that chooseNewMainBase no longer finds the lost base
    // among ours. The enemy's main location is left as it is.
    if (base == _mainBaseLocations[_self])
    {
        chooseNewMainBase();
    }
}

// Takes our base farthest by air from the lost one: with bases at distances 900 and 2500 the
// second becomes the main. When we own no other, the old location stays, so the pointer does not
// turn null.
void InformationManager::chooseNewMainBase()
{
    BWTA::BaseLocation* lost = _mainBaseLocations[_self];
    BWTA::BaseLocation* best = nullptr;
    double bestDistance = 0;
    for (BWTA::BaseLocation* base : BWTA::getBaseLocations())
    {
        if (getBaseInfo(base)._owner != _self)
        {
            continue;
        }
        const double distance = base->getAirDistance(lost);
        if (distance > bestDistance)
        {
            best = base;
            bestDistance = distance;
        }
    }
    if (best)
    {
        _mainBaseLocations[_self] = best;
    }
}

// A depot that died out of our sight sends no destroy event; once its record is dropped (we see
// where it stood and do not see it), its base is free again.
void InformationManager::forgetVanishedDepots()
{
    for (auto& [base, info] : _bases)
    {
        const Unit depot = info._resourceDepot;
        // Entries with no depot are passed over, so an enemy main assumed by elimination is not
        // cleared for lack of a record.
        if (!depot || !isOursOrEnemy(info._owner) || depot->isVisible())
        {
            continue;
        }
        const PlayerUnitData::UnitInfoMap& records = findUnitRecord(info._owner);
        if (records.find(depot) == records.end())
        {
            clearBase(base);
        }
    }
}

BWTA::BaseLocation* InformationManager::getOwnMainBase()
{
    BWTA::BaseLocation* main = _mainBaseLocations[_self];
    if (!main)
    {
        AssertReporter::report("_mainBaseLocations[_self]", __FILE__, __LINE__, "no base location");
    }
    return main;
}

BWTA::BaseLocation* InformationManager::getEnemyMainBase() { return _mainBaseLocations[_enemy]; }

void InformationManager::releaseBase(int tileX, int tileY)
{
    if (BWTA::BaseLocation* base = findBase(TilePosition(tileX, tileY)))
    {
        getBaseInfo(base)._reserved = false;
        return;
    }
    AssertReporter::report("false", __FILE__, __LINE__, "trying to unreserve a non-base");
}

// ---- Bases: the per-frame update ----

void InformationManager::setEnemyMain(BWTA::BaseLocation* base)
{
    _mainBaseLocations[_enemy] = base;
    BaseInfo& info = getBaseInfo(base);
    // A depot already seen there stays known.
    if (info._owner != _self && info._owner != _enemy)
    {
        info = BaseInfo{nullptr, _enemy, false};
    }
}

void InformationManager::updateBaseKnowledge()
{
    // Rebuilt from nothing each frame, so a region drops out once the last recorded building in it
    // is gone, the region of a known enemy main aside.
    _occupiedRegions[_self].clear();
    _occupiedRegions[_enemy].clear();

    if (BWTA::BaseLocation* enemyMain = _mainBaseLocations[_enemy])
    {
        _occupiedRegions[_enemy].insert(enemyMain->getRegion());
    }
    else
    {
        bool found = false;
        int explored = 0;
        BWTA::BaseLocation* unexplored = nullptr;
        for (BWTA::BaseLocation* start : BWTA::getStartLocations())
        {
            if (regionHasEnemyBuilding(start->getRegion()))
            {
                _occupiedRegions[_enemy].insert(start->getRegion());
                // The first start seen with enemy buildings is their main; a later one is not.
                if (start != _mainBaseLocations[_self] && !found)
                {
                    if (Config::Debug::DrawScoutInfo)
                    {
                        Broodwar->printf("Enemy base found by seeing it");
                    }
                    found = true;
                    setEnemyMain(start);
                }
            }
            if (Broodwar->isExplored(start->getTilePosition().x, start->getTilePosition().y))
            {
                ++explored;
            }
            else
            {
                unexplored = start;
            }
        }
        // With one start left unexplored and no enemy building seen at a start other than ours,
        // that one is taken as theirs. On a map with four starts this holds at three explored;
        // with two starts it holds as soon as our own is explored.
        if (!found && int(BWTA::getStartLocations().size()) == explored + 1)
        {
            if (Config::Debug::DrawScoutInfo)
            {
                Broodwar->printf("Enemy base found by process of elimination");
            }
            setEnemyMain(unexplored);
            _occupiedRegions[_enemy].insert(unexplored->getRegion());
        }
    }

    for (Player player : {_enemy, _self})
    {
        for (const auto& [unit, info] : findUnitRecord(player))
        {
            if (!info.type.isBuilding())
            {
                continue;
            }
            // The last known position is used, so buildings out of sight still hold their region.
            // Those on a tile in no region are left out.
            if (BWTA::Region* region = BWTA::getRegion(tileOf(info.lastPosition)))
            {
                _occupiedRegions[player].insert(region);
            }
        }
    }
}

// ---- Bases: queries ----

int InformationManager::countBases(Player player)
{
    int count = 0;
    for (BWTA::BaseLocation* base : BWTA::getBaseLocations())
    {
        // An enemy main assumed without a seen depot counts too, and passing the neutral player
        // gives the number of unowned bases.
        if (getBaseInfo(base)._owner == player)
        {
            ++count;
        }
    }
    return count;
}

// Reservation is not tested, so a base set aside but not yet built on still counts as free.
int InformationManager::countFreeGroundBases()
{
    int count = 0;
    for (BWTA::BaseLocation* base : BWTA::getBaseLocations())
    {
        if (getBaseInfo(base)._owner == Broodwar->neutral() && !base->isIsland())
        {
            ++count;
        }
    }
    return count;
}

// Ownership is enough here: patches count while the depot is still being built, whereas geysers
// and refineries below also look at the depot's state.
int InformationManager::countOwnMineralPatches()
{
    int count = 0;
    for (BWTA::BaseLocation* base : BWTA::getBaseLocations())
    {
        if (getBaseInfo(base)._owner == _self)
        {
            count += int(base->getMinerals().size());
        }
    }
    return count;
}

int InformationManager::countOwnGeysers()
{
    int count = 0;
    for (BWTA::BaseLocation* base : BWTA::getBaseLocations())
    {
        const BaseInfo& info = getBaseInfo(base);
        const Unit depot = info._resourceDepot;
        if (info._owner == _self && depot &&
            (depot->isCompleted() || UnitUtil::IsMorphTargetBuilding(depot->getType())))
        {
            count += int(base->getGeysers().size());
        }
    }
    return count;
}

int InformationManager::countOwnRefineries()
{
    int count = 0;
    for (BWTA::BaseLocation* base : BWTA::getBaseLocations())
    {
        const BaseInfo& info = getBaseInfo(base);
        const Unit depot = info._resourceDepot;
        if (info._owner != _self || !depot ||
            !(depot->isCompleted() || UnitUtil::IsMorphTargetBuilding(depot->getType())))
        {
            continue;
        }
        // A refinery takes over the unit of the geyser it stands on, so the base's geyser list
        // leads to it; owner, type and completion tell a finished refinery of ours from a bare
        // geyser.
        for (Unit geyser : base->getGeysers())
        {
            if (geyser->exists() && geyser->getPlayer() == _self && geyser->getType().isRefinery() &&
                geyser->isCompleted())
            {
                ++count;
            }
        }
    }
    return count;
}

// BWAPI counts supply in halves, so three Mutalisks give 3 * 4 = 12 here, not 6. Flyers without a
// ground weapon of their own type, such as Carriers, add nothing.
int InformationManager::sumAirVersusGroundSupply(Player player) const
{
    int supply = 0;
    for (const auto& [unit, info] : findUnitRecord(player))
    {
        if (info.type.isFlyer() && info.type.groundWeapon() != WeaponTypes::None)
        {
            supply += info.type.supplyRequired();
        }
    }
    return supply;
}

// Appends to the caller's list without clearing it, and works from records, so units out of sight
// count at their last position.
void InformationManager::collectThreatsNear(Player player, Position position, std::vector<UnitInfo>& threats) const
{
    const double regroup = Config::Micro::RegroupRadius;
    for (const auto& [unit, info] : findUnitRecord(player))
    {
        const UnitType type = info.type;
        const double distance = info.lastPosition.getDistance(position);
        // Medics and Bunkers have no attack of their own type and would fail canAttack, so they
        // are named to be counted.
        const bool armed = type.canAttack() || type == UnitTypes::Terran_Medic || type == UnitTypes::Terran_Bunker ||
                           type.isDetector();
        if (armed && info.completed)
        {
            // With the default radius a sieged tank of range 384 counts up to 300 + 384 + 40 = 724
            // pixels away, an armed unit without a ground weapon only up to 300.
            const int reach = type.groundWeapon() == WeaponTypes::None ? 0 : type.groundWeapon().maxRange() + 40;
            if (regroup + reach >= distance)
            {
                threats.push_back(info);
            }
        }
        else if (type.isDetector() && regroup + 250 >= distance)
        {
            threats.push_back(info);
        }
    }
}

bool InformationManager::regionHasEnemyBuilding(const BWTA::Region* region) const
{
    // Without this test a null region would equal the null that getRegion gives for a building in
    // no region, and the answer would be true.
    if (!region)
    {
        return false;
    }
    for (const auto& [unit, info] : findUnitRecord(_enemy))
    {
        if (info.type.isBuilding() && BWTA::getRegion(tileOf(info.lastPosition)) == region)
        {
            return true;
        }
    }
    return false;
}

template <class Test>
bool InformationManager::anyEnemyRecord(Test test) const
{
    for (const auto& [unit, info] : findUnitRecord(_enemy))
    {
        if (test(info))
        {
            return true;
        }
    }
    return false;
}

bool InformationManager::ownCombatUnitsExist()
{
    if (_ownCombatUnitsSeen)
    {
        return true;
    }
    for (Unit unit : _self->getUnits())
    {
        const UnitType type = unit->getType();
        if (unit->isCompleted() && !type.isWorker() && !type.isBuilding() && type != UnitTypes::Zerg_Larva &&
            type != UnitTypes::Zerg_Overlord)
        {
            _ownCombatUnitsSeen = true;
            break;
        }
    }
    return _ownCombatUnitsSeen;
}

bool InformationManager::enemyShowsAirTech()
{
    using namespace UnitTypes;
    // The || skips the search once the flag is set. Buildings are listed so that the answer can
    // turn to yes before the first flyer is seen.
    _enemyAirTech = _enemyAirTech || anyEnemyRecord([](const UnitInfo& info) {
        return (info.type.isFlyer() && info.type != Zerg_Overlord) ||
               isOneOf(info.type, {Terran_Starport, Terran_Control_Tower, Terran_Science_Facility,
                                   Terran_Covert_Ops, Terran_Physics_Lab, Protoss_Stargate,
                                   Protoss_Arbiter_Tribunal, Protoss_Fleet_Beacon, Protoss_Robotics_Facility,
                                   Protoss_Robotics_Support_Bay, Protoss_Observatory, Zerg_Spire,
                                   Zerg_Greater_Spire});
    });
    return _enemyAirTech;
}

bool InformationManager::enemyShowsCloakTech()
{
    using namespace UnitTypes;
    // The null test has to precede isBurrowed. A burrowed unit counts whatever its type, if BWAPI
    // reports it so at the moment of the call; the flag then keeps the finding.
    _enemyCloakTech = _enemyCloakTech || anyEnemyRecord([](const UnitInfo& info) {
        return info.type.hasPermanentCloak() || info.type.isCloakable() ||
               isOneOf(info.type, {Terran_Vulture_Spider_Mine, Protoss_Citadel_of_Adun, Protoss_Templar_Archives,
                                   Protoss_Observatory, Protoss_Arbiter_Tribunal, Protoss_Arbiter, Zerg_Lurker}) ||
               (info.unit && info.unit->isBurrowed());
    });
    return _enemyCloakTech;
}

bool InformationManager::enemyShowsMobileCloak()
{
    using namespace UnitTypes;
    // Narrower than enemyShowsCloakTech: Observers, Spider Mines and units that are merely
    // burrowed do not count, so an enemy can show cloak tech without mobile cloak.
    _enemyMobileCloak = _enemyMobileCloak || anyEnemyRecord([](const UnitInfo& info) {
        return info.type.isCloakable() ||
               isOneOf(info.type, {Protoss_Dark_Templar, Protoss_Citadel_of_Adun, Protoss_Templar_Archives,
                                   Protoss_Arbiter_Tribunal, Protoss_Arbiter, Zerg_Lurker});
    });
    return _enemyMobileCloak;
}

bool InformationManager::enemyShowsAntiAirFlyers()
{
    using namespace UnitTypes;
    _enemyAntiAirFlyers = _enemyAntiAirFlyers || anyEnemyRecord([](const UnitInfo& info) {
        return isOneOf(info.type, {Terran_Valkyrie, Terran_Wraith, Protoss_Corsair, Protoss_Scout, Protoss_Stargate,
                                   Zerg_Spire, Zerg_Greater_Spire, Zerg_Mutalisk, Zerg_Scourge});
    });
    return _enemyAntiAirFlyers;
}

int InformationManager::scourgeWanted() const
{
    int wanted = 0;
    for (const auto& [unit, info] : findUnitRecord(_enemy))
    {
        const UnitType type = info.type;
        if (type.isFlyer() && type != UnitTypes::Zerg_Overlord && type != UnitTypes::Zerg_Scourge &&
            type != UnitTypes::Protoss_Interceptor)
        {
            // One for each begun 110 of full hit points plus shields: a Wraith with 120 gives (120
            // + 109) / 110 = 2, a Carrier with 300 + 150 gives 559 / 110 = 5. Damage already taken
            // does not lower it.
            wanted += (type.maxHitPoints() + type.maxShields() + 109) / 110;
        }
    }
    return wanted;
}

// ---- Drawings ----

namespace
{
// The horizontal span of a unit's box at a position, and its top edge.
struct BarSpan
{
    int left, right, top;
};

BarSpan spanOf(UnitType type, Position p)
{
    return {p.x - type.dimensionLeft(), p.x + type.dimensionRight(), p.y - type.dimensionUp()};
}

// One bar four pixels high from `barTop`: a grey background, the filled part, a black outline and
// black ticks every three pixels.
void drawBar(const BarSpan& span, int barTop, double ratio, Color fill)
{
    // Later shapes cover earlier ones, so the order matters: fill over background, then outline
    // and ticks on top. At ratio 0.5 a span 38 pixels wide is filled for 19.
    const int barBottom = barTop + 4;
    Broodwar->drawBoxMap(span.left, barTop, span.right, barBottom, Colors::Grey, true);
    Broodwar->drawBoxMap(span.left, barTop, span.left + int((span.right - span.left) * ratio), barBottom, fill, true);
    Broodwar->drawBoxMap(span.left, barTop, span.right, barBottom, Colors::Black, false);
    for (int x = span.left; x < span.right - 1; x += 3)
    {
        Broodwar->drawLineMap(x, barTop, x, barBottom, Colors::Black);
    }
}

void drawHealthAndShields(UnitType type, Position p, int hitPoints, int shields)
{
    if (type.isResourceContainer())
    {
        return;
    }
    const BarSpan span = spanOf(type, p);
    // Guards the division. 30 of 120 hit points is 0.25 and drawn red, 60 of 120 is 0.5 and
    // orange.
    if (type.maxHitPoints() > 0)
    {
        const double ratio = double(hitPoints) / type.maxHitPoints();
        const Color fill = ratio < 0.33 ? Colors::Red : (ratio < 0.66 ? Colors::Orange : Colors::Green);
        drawBar(span, span.top - 10, ratio, fill);
    }
    if (type.maxShields() > 0)
    {
        drawBar(span, span.top - 13, double(shields) / type.maxShields(), Colors::Blue);
    }
}

// The detector test comes first, so a Photon Cannon, which also attacks, shows purple.
char rowColor(UnitType type)
{
    if (type.isDetector())
    {
        return Text::Purple;
    }
    if (type.canAttack())
    {
        return Text::BrightRed;
    }
    return type.isBuilding() ? Text::Yellow : Text::White;
}
}

void InformationManager::drawUnitHealthBars() const
{
    if (!Config::Debug::DrawUnitHealthBars)
    {
        return;
    }
    const PlayerUnitData::UnitInfoMap& enemyUnits = findUnitRecord(_enemy);
    for (const auto& [unit, info] : enemyUnits)
    {
        const TilePosition tile = tileOf(info.lastPosition);
        // Out of sight, the record is all there is: the grey box and the name mark where the unit
        // was last seen.
        if (!Broodwar->isVisible(tile.x, tile.y))
        {
            const BarSpan span = spanOf(info.type, info.lastPosition);
            const int bottom = info.lastPosition.y + info.type.dimensionDown();
            Broodwar->drawBoxMap(span.left, span.top, span.right, bottom, Colors::Grey, false);
            Broodwar->drawTextMap(span.left + 3, span.top + 4, "%s", info.type.getName().c_str());
        }
    }
    for (const auto& [unit, info] : enemyUnits)
    {
        drawHealthAndShields(info.type, info.lastPosition, info.lastHealth, info.lastShields);
    }
    for (Unit unit : Broodwar->getAllUnits())
    {
        if (unit->getPlayer() == _enemy)
        {
            continue;
        }
        const UnitType type = unit->getType();
        drawHealthAndShields(type, unit->getPosition(), unit->getHitPoints(), unit->getShields());
        if (type.isResourceContainer() && unit->getInitialResources() > 0)
        {
            drawBar(spanOf(type, unit->getPosition()), spanOf(type, unit->getPosition()).top - 10,
                    double(unit->getResources()) / unit->getInitialResources(), Colors::Cyan);
        }
    }
}

void InformationManager::drawEnemyUnitInfo() const
{
    if (!Config::Debug::DrawEnemyUnitInfo)
    {
        return;
    }
    const PlayerUnitData& ours = getUnitData(_self);
    const PlayerUnitData& theirs = getUnitData(_enemy);
    Broodwar->drawTextScreen(425, 20, "\x03 Self Loss:\x04 Minerals: \x1f%d \x04Gas: \x07%d", ours.mineralsLost(),
                             ours.gasLost());
    Broodwar->drawTextScreen(425, 30, "\x03 Enemy Loss:\x04 Minerals: \x1f%d \x04Gas: \x07%d", theirs.mineralsLost(),
                             theirs.gasLost());
    Broodwar->drawTextScreen(425, 40, "\x04 Enemy: %s", _enemy->getName().c_str());
    Broodwar->drawTextScreen(425, 50, "\x04 UNIT NAME");
    Broodwar->drawTextScreen(565, 50, "\x04#");
    Broodwar->drawTextScreen(585, 50, "\x04X");

    int y = 70;
    for (UnitType type : UnitTypes::allUnitTypes())
    {
        const int count = theirs.numUnits(type);
        // A type with a count of zero gets no row, so its dead are not listed either, and y moves
        // on only for drawn rows.
        if (count <= 0)
        {
            continue;
        }
        const char color = rowColor(type);
        Broodwar->drawTextScreen(425, y, " %c%s", color, type.getName().c_str());
        Broodwar->drawTextScreen(565, y, "%c%d", color, count);
        Broodwar->drawTextScreen(585, y, "%c%d", color, theirs.numDeadUnits(type));
        y += 10;
    }
}

void InformationManager::drawTerrainInfo() const
{
    for (const BWTA::BaseLocation* base : BWTA::getBaseLocations())
    {
        const TilePosition t = base->getTilePosition();
        Broodwar->drawBoxMap(t.x * 32, t.y * 32, (t.x + 4) * 32, t.y * 32 + 96, Colors::Blue);
        for (Unit mineral : base->getStaticMinerals())
        {
            Broodwar->drawCircleMap(mineral->getInitialPosition(), 30, Colors::Cyan);
        }
        for (Unit geyser : base->getGeysers())
        {
            const TilePosition g = geyser->getInitialTilePosition();
            Broodwar->drawBoxMap(g.x * 32, g.y * 32, (g.x + 4) * 32, g.y * 32 + 64, Colors::Orange);
        }
        if (base->isIsland())
        {
            Broodwar->drawCircleMap(base->getPosition(), 80, Colors::Yellow);
        }
    }
    for (const BWTA::Region* region : BWTA::getRegions())
    {
        const BWTA::Polygon& polygon = region->getPolygon();
        for (std::size_t i = 0; i < polygon.size(); ++i)
        {
            // The modulo closes the outline: with five points the last line runs from point 4 to
            // point 0.
            Broodwar->drawLineMap(polygon[i], polygon[(i + 1) % polygon.size()], Colors::Green);
        }
    }
    // A second pass over the regions, so that the red chokepoints land on top of all green
    // outlines. A chokepoint joins two regions and is drawn once from each.
    for (const BWTA::Region* region : BWTA::getRegions())
    {
        for (const BWTA::Chokepoint* choke : region->getChokepoints())
        {
            Broodwar->drawLineMap(choke->getSides().first, choke->getSides().second, Colors::Red);
        }
    }
}

void InformationManager::drawBaseInfo()
{
    if (!Config::Debug::DrawBaseInfo)
    {
        return;
    }
    Broodwar->drawTextScreen(575, 30, "%cBases", Text::White);
    int y = 40;
    for (BWTA::BaseLocation* base : BWTA::getBaseLocations())
    {
        const BaseInfo& info = getBaseInfo(base);
        char color = Text::GreyCyan;
        char depotMark = ' ';
        if (info._owner == _self)
        {
            color = Text::Green;
        }
        else if (info._owner == _enemy)
        {
            color = Text::Orange;
            depotMark = info._resourceDepot ? ' ' : '?';
        }
        char baseMark = ' ';
        // Main is tested before natural: after chooseNewMainBase the natural may have become the
        // main, and then M is shown.
        if (base == _mainBaseLocations[_self])
        {
            baseMark = 'M';
        }
        else if (base == _natural)
        {
            baseMark = 'N';
        }
        const TilePosition t = base->getTilePosition();
        Broodwar->drawTextScreen(567, y, "%c%c", Text::White, info._reserved ? '*' : ' ');
        Broodwar->drawTextScreen(575, y, "%c%d, %d%c%c", color, t.x, t.y, depotMark, baseMark);
        y += 10;
    }
}
