/*
 * Keeps the units' state and everything derived from it in agreement while a game runs. The
 * methods that change a unit also maintain the spatial index where its tiles may change, and raise
 * two counters that date the caches: _version for the unit sets and _structureVersion for the
 * creep map. Events raised on the way wait in _raw until updateVisibility has refreshed the fog,
 * and are then passed to each side entitled to them, where takeEvents collects them. Commands wait
 * in _pending until takeDueCommands finds that their frame has come. step() fixes the order of a
 * frame: the counter, the dynamics, then visibility.
 */
#include "World.h"
#include "Dynamics.h"
#include <algorithm>

namespace Arena
{
namespace
{
using namespace BWAPI;

// The order of a structure or unit that is still being made.
Order incompleteOrder(UnitType type)
{
    if (!type.isBuilding()) return Orders::Nothing;
    if (type.getRace() == Races::Terran) return Orders::IncompleteBuilding;
    if (type.getRace() == Races::Protoss) return Orders::IncompleteWarping;
    return Orders::IncompleteMorphing;
}

bool isEggType(UnitType t)
{
    return t == UnitTypes::Zerg_Egg || t == UnitTypes::Zerg_Lurker_Egg || t == UnitTypes::Zerg_Cocoon;
}

// The order of the enumerators in EventKind is the order in which takeEvents delivers, so
// rearranging them changes what a module hears first.
int eventRank(EventKind k) { return int(k); }

bool isStructureType(UnitType t) { return t.isBuilding() || t.isResourceContainer(); }
}

Order World::idleOrder(UnitType type)
{
    using namespace UnitTypes::Enum;
    switch (type)
    {
    case Zerg_Larva: return Orders::Larva;
    case Terran_Medic: return Orders::Medic;
    case Protoss_Carrier: return Orders::Carrier;
    case Protoss_Reaver: return Orders::Reaver;
    default: break;
    }
    // Critters come before the neutral test because isNeutral() is true for them as well and would
    // give them Nothing.
    if (type.isCritter()) return Orders::Critter;
    if (type.isBuilding() || type.isNeutral()) return Orders::Nothing;
    return Orders::PlayerGuard;
}

bool World::blocksGround(const ArenaUnit& unit)
{
    const UnitState& s = unit.state();
    // Passengers and trainees keep a position but do not stand on the map, so they are ruled out
    // along with lifted buildings.
    return s.alive && !s.lifted && !s.transport && !s.inTraining && isStructureType(s.type);
}

void World::structureChanged(UnitType type)
{
    if (isStructureType(type)) ++_structureVersion;
}

// The index and both fogs are built from _map, not from the parameter, which has been moved from
// by then; this relies on _map being declared before them.
World::World(Map map)
    : _map(std::move(map)), _index(_map.width(), _map.height()), _fog{FogOfWar(_map), FogOfWar(_map)}
{
    for (int i = 0; i < 3; ++i) _players[std::size_t(i)] = std::make_unique<ArenaPlayer>(*this, i);
    neutral().name = "Neutral";
    _unitStore.reserve(MaxUnits);
    _dynamics = std::make_unique<Dynamics>(*this);
}

// Defined here, where Dynamics is a complete type: the header only declares it, and the unique_ptr
// needs the full type to delete it.
World::~World() = default;

Position World::centreOnTile(UnitType type, TilePosition tile)
{
    // Half a tile is 16 pixels, so a 4 by 3 footprint at tile (10, 20) has its centre at (320 +
    // 64, 640 + 48) = (384, 688).
    return {tile.x * 32 + type.tileWidth() * 16, tile.y * 32 + type.tileHeight() * 16};
}

ArenaUnit& World::createUnit(int owner, UnitType type, Position position, bool completed, bool inTraining)
{
    // Growing past the reserved block would move the units and leave the pointers in _unitList,
    // the index and other units' states dangling, so the game stops here instead. Dead units keep
    // their slots and count towards the limit.
    if (_unitStore.size() == _unitStore.capacity()) throw std::length_error("more than 10000 units in one game");
    // The id is the slot's number, and _unitList grows in step with the store, which is what lets
    // unit(id) look up by plain indexing.
    ArenaUnit& unit = _unitStore.emplace_back(*this, int(_unitStore.size()));
    _unitList.push_back(&unit);
    UnitState& s = unit.state();
    s.owner = owner;
    s.type = s.initialType = type;
    s.position = s.initialPosition = position;
    s.exactX = position.x;
    s.exactY = position.y;
    s.completed = completed;
    s.inTraining = inTraining;
    s.morphing = !completed && (isEggType(type) || (type.isBuilding() && type.getRace() == Races::Zerg));
    if (s.morphing && type.isBuilding()) s.buildType = type;   // what the growing building becomes
    s.remainingBuildTime = completed ? 0 : type.buildTime();
    // An unfinished unit starts with a tenth of its hit points, rounded down but at least 1, since
    // a type with fewer than 10 would otherwise start at 0.
    s.hitPoints = completed ? type.maxHitPoints() : std::max(1, type.maxHitPoints() / 10);
    s.shields = completed ? type.maxShields() : type.maxShields() / 10;
    s.energy = completed ? std::min(50, type.maxEnergy()) : 0;
    s.order = completed ? idleOrder(type) : incompleteOrder(type);
    s.cloaked = type.hasPermanentCloak();
    // Needs position, type and inTraining set already: they decide which tiles are entered, or
    // that none are.
    addToIndex(unit);
    emit(EventKind::Create, unit);
    structureChanged(type);
    touch();
    return unit;
}

ArenaUnit* World::unit(int id) const
{
    return id >= 0 && id < int(_unitList.size()) ? _unitList[std::size_t(id)] : nullptr;
}

void World::markStartingUnits()
{
    for (ArenaUnit* u : _unitList)
    {
        if (!u->state().alive) continue;
        u->state().presentAtStart = true;
        if (u->state().owner != ArenaPlayer::NeutralIndex) continue;
        // These sets are filled here and not pruned when a unit dies or changes type, so they go
        // on describing the start of the game.
        _staticNeutrals.insert(u);
        if (u->state().type.isMineralField()) _staticMinerals.insert(u);
        if (u->state().type == UnitTypes::Resource_Vespene_Geyser) _staticGeysers.insert(u);
    }
}

void World::addToIndex(ArenaUnit& unit)
{
    // Units inside a transport or producer are not in the index. Both index methods test the same
    // two fields, so a caller must remove a unit before setting either and add it after clearing
    // them.
    if (!unit.state().transport && !unit.state().inTraining) _index.insert(&unit, unit.tiles());
}

void World::removeFromIndex(ArenaUnit& unit)
{
    if (!unit.state().transport && !unit.state().inTraining) _index.remove(&unit, unit.tiles());
}

void World::destroyUnit(ArenaUnit& unit, bool died)
{
    UnitState& s = unit.state();
    // A second call for the same unit does nothing, so the death is counted and announced once.
    if (!s.alive) return;
    // The dynamics hears of it first, while the unit is still alive and in the index.
    _dynamics->unitLeaving(unit);
    // Counted before the refinery branch, because the morph to a geyser would replace the type
    // being counted.
    if (died && s.owner != ArenaPlayer::NeutralIndex) ++player(s.owner).deadCount[std::size_t(s.type.getID())];
    if (s.type.isRefinery() && s.initialType == UnitTypes::Resource_Vespene_Geyser)
    {
        // The handle lives on as a geyser, so alive stays true and no Destroy event is raised.
        revertToGeyser(unit);
        return;
    }
    removeFromIndex(unit);
    s.alive = false;
    if (s.hatchery)
    {
        // The hatchery's list holds plain pointers and must not keep one to a dead larva.
        auto& larva = s.hatchery->state().larva;
        larva.erase(std::remove(larva.begin(), larva.end(), &unit), larva.end());
    }
    emit(EventKind::Destroy, unit);
    structureChanged(s.type);
    touch();
}

// The geyser under a refinery comes back with what gas is left: the owner's refinery morphs into a
// neutral geyser (a morph and a renegade event).
void World::revertToGeyser(ArenaUnit& refinery)
{
    UnitState& s = refinery.state();
    s.completed = true;
    s.morphing = false;
    s.remainingBuildTime = 0;
    s.buildType = UnitTypes::None;
    s.buildUnit = nullptr;
    s.hitPoints = UnitTypes::Resource_Vespene_Geyser.maxHitPoints();
    s.shields = 0;
    // Morphed while the owner still holds it, so the Morph event is raised before the Renegade
    // event. The resources field is left alone, which is how the remaining gas carries over.
    morphUnit(refinery, UnitTypes::Resource_Vespene_Geyser);
    s.order = Orders::Nothing;
    changeOwner(refinery, ArenaPlayer::NeutralIndex);
}

void World::moveUnit(ArenaUnit& unit, Position position)
{
    UnitState& s = unit.state();
    // The exact position is reset too; otherwise a walker would carry on from the fraction of its
    // old place.
    s.exactX = position.x;
    s.exactY = position.y;
    if (s.transport || s.inTraining)
    {
        s.position = position;
        return;
    }
    // Taken before the position changes, because the index must be cleared at the tiles where the
    // unit was entered.
    const TileRect before = unit.tiles();
    s.position = position;
    const TileRect after = unit.tiles();
    // A step that stays within the same tiles, as small ones often do, leaves the index untouched.
    if (before.left == after.left && before.top == after.top && before.right == after.right && before.bottom == after.bottom)
        return;
    _index.remove(&unit, before);
    _index.insert(&unit, after);
}

void World::releaseTrainee(ArenaUnit& unit, Position position)
{
    UnitState& s = unit.state();
    // Must be cleared before addToIndex, which skips units in training.
    s.inTraining = false;
    s.position = position;
    s.exactX = position.x;
    s.exactY = position.y;
    addToIndex(unit);
    touch();
}

void World::morphUnit(ArenaUnit& unit, UnitType type)
{
    // Removed under the old type and added under the new one, as the two may cover different
    // tiles.
    removeFromIndex(unit);
    // Reported for the old type here and for the new one below, so a change into a structure
    // counts as well as a change out of one.
    structureChanged(unit.state().type);
    unit.state().type = type;
    addToIndex(unit);
    emit(EventKind::Morph, unit);
    structureChanged(type);
    touch();
}

void World::changeOwner(ArenaUnit& unit, int owner)
{
    unit.state().owner = owner;
    emit(EventKind::Renegade, unit);
    structureChanged(unit.state().type);
    touch();
}

void World::completeUnit(ArenaUnit& unit)
{
    UnitState& s = unit.state();
    s.completed = true;
    s.morphing = false;
    s.remainingBuildTime = 0;
    s.buildUnit = nullptr;
    s.order = idleOrder(s.type);
    // Only the two sides score; a neutral unit adds nothing.
    if (s.owner < 2) (s.type.isBuilding() ? player(s.owner).buildingScore : player(s.owner).unitScore) += s.type.buildScore();
    emit(EventKind::Complete, unit);
    structureChanged(s.type);
    touch();
}

void World::setLifted(ArenaUnit& unit, bool lifted)
{
    removeFromIndex(unit);
    unit.state().lifted = lifted;
    addToIndex(unit);
    // Raised directly, since lifting or landing alters both blocksGround and the creep.
    ++_structureVersion;
    touch();
}

void World::loadInto(ArenaUnit& passenger, ArenaUnit& transport)
{
    // Has to precede setting transport, or removeFromIndex would skip the unit and leave it in the
    // index.
    removeFromIndex(passenger);
    passenger.state().transport = &transport;
    transport.state().loadedUnits.push_back(&passenger);
    touch();
}

void World::unload(ArenaUnit& passenger, Position position)
{
    UnitState& s = passenger.state();
    // The passenger must be aboard something: its transport is followed without a test.
    auto& loaded = s.transport->state().loadedUnits;
    loaded.erase(std::remove(loaded.begin(), loaded.end(), &passenger), loaded.end());
    // Cleared before addToIndex, which ignores a unit that still has a transport.
    s.transport = nullptr;
    s.position = position;
    s.exactX = position.x;
    s.exactY = position.y;
    addToIndex(passenger);
    touch();
}

void World::setCompleteMapInformation(int side, bool on)
{
    _completeMap[std::size_t(side)] = on;
    touch();
}

bool World::isVisibleTo(const ArenaUnit& unit, int side) const
{
    return unit.state().owner == side || (unit.state().visibleTo >> side & 1u) != 0;
}

bool World::isDetectedBy(const ArenaUnit& unit, int side) const
{
    return unit.state().owner == side || (unit.state().detectedBy >> side & 1u) != 0;
}

bool World::isAccessible(const ArenaUnit& unit, int side) const
{
    const UnitState& s = unit.state();
    if (!s.alive) return false;
    if (s.owner == side || _completeMap[std::size_t(side)]) return true;
    // An enemy's passenger is out of reach even if its visibility bit is still set from the last
    // update, before it boarded.
    return !s.transport && (s.visibleTo >> side & 1u) != 0;
}

const World::UnitSets& World::unitSets(int side) const
{
    UnitSets& sets = _sets[std::size_t(side)];
    // Sets are rebuilt lazily, at the first request after a touch(). The rebuild happens in place,
    // so a reference kept by a caller changes its contents then. The starting version ~0u differs
    // from _version's 0, which forces the first build.
    if (sets.version == _version) return sets;
    sets = UnitSets{};
    for (ArenaUnit* u : _unitList)
    {
        if (!isAccessible(*u, side)) continue;
        const UnitState& s = u->state();
        sets.all.insert(u);
        sets.of[std::size_t(s.owner)].insert(u);
        if (s.owner == ArenaPlayer::NeutralIndex) sets.neutrals.insert(u);
        if (s.type.isMineralField()) sets.minerals.insert(u);
        if (s.type == UnitTypes::Resource_Vespene_Geyser) sets.geysers.insert(u);
    }
    sets.version = _version;
    return sets;
}

void World::rebuildCreep() const
{
    _creep.assign(std::size_t(_map.width() * _map.height()), 0);
    auto mark = [&](int x, int y) {
        if (_map.isValidTile(x, y)) _creep[std::size_t(y * _map.width() + x)] = 1;
    };
    for (const ArenaUnit* u : _unitList)
    {
        const UnitState& s = u->state();
        if (!s.alive || s.lifted) continue;
        // The footprint itself is marked whether or not the building is finished or spreads creep;
        // refineries are left out.
        const bool zergBuilding = s.type.isBuilding() && s.type.getRace() == Races::Zerg && !s.type.isRefinery();
        if (zergBuilding)
        {
            const TileRect r = u->tiles();
            for (int y = r.top; y <= r.bottom; ++y)
                for (int x = r.left; x <= r.right; ++x) mark(x, y);
        }
        // A building that morphs keeps the creep of what it was (a Hatchery becoming a Lair).
        const bool spreads = s.type.producesCreep() && (s.completed || s.previousType.producesCreep());
        if (!spreads) continue;
        // Creep covers the buildable ground in an ellipse around the building: 8 tiles beyond a
        // depot's footprint sideways and 5 up and down, half of that around the colonies.
        const int reach = s.type.isResourceDepot() ? 8 : 4;
        // In tiles from the centre: a 4 by 3 Hatchery gets rx = 2 + 8 = 10 and ry = 1.5 + 5 = 6.5,
        // a 2 by 2 colony gets 5 and 3.5.
        const double rx = s.type.tileWidth() / 2.0 + reach, ry = s.type.tileHeight() / 2.0 + reach * 5 / 8.0;
        const double cx = s.position.x / 32.0, cy = s.position.y / 32.0;
        for (int y = int(cy - ry); y <= int(cy + ry); ++y)
            for (int x = int(cx - rx); x <= int(cx + rx); ++x)
            {
                // Measured to the middle of the tile, hence the 0.5; a tile is covered when its
                // middle lies in the ellipse.
                const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
                if (dx * dx + dy * dy <= 1.0 && _map.isBuildable(x, y)) mark(x, y);
            }
    }
    _creepVersion = _structureVersion;
}

bool World::hasCreep(int tileX, int tileY) const
{
    if (!_map.isValidTile(tileX, tileY)) return false;
    // Rebuilt only when a structure has changed since the last build, so repeated queries in
    // between are plain lookups.
    if (_creepVersion != _structureVersion) rebuildCreep();
    return _creep[std::size_t(tileY * _map.width() + tileX)] != 0;
}

bool World::hasPower(int side, int x, int y, UnitType) const
{
    // A completed pylon powers the points inside an ellipse 8 tiles wide and 5 tiles high either
    // side of its centre.
    constexpr int rx = 256, ry = 160;
    // The box in tiles merely narrows the search; the ellipse test below decides. The edge is
    // excluded: a point 256 pixels straight beside a pylon gives exactly 1.0 and has no power, one
    // at 255 gives about 0.99 and has.
    const TileRect around{(x - rx) / 32, (y - ry) / 32, (x + rx) / 32, (y + ry) / 32};
    for (const ArenaUnit* u : _index.inRect(around))
    {
        const UnitState& s = u->state();
        if (s.owner != side || s.type != UnitTypes::Protoss_Pylon || !s.completed || !s.alive) continue;
        const double dx = double(x - s.position.x) / rx, dy = double(y - s.position.y) / ry;
        if (dx * dx + dy * dy < 1.0) return true;
    }
    return false;
}

void World::queueCommand(const UnitCommand& command, int side)
{
    const bool production = Dynamics::takesEffectNextFrame(command.getType());
    // With a latency of 2, a command given in frame 10 falls due in frame 12, a production command
    // in frame 11. The due frame is fixed now, so a later setLatency does not move it.
    _pending.push_back({command, side, _frame + (production ? 1 : _latency)});
    // The unit is followed without a test, so a command that is not production must carry one.
    if (!production) ++static_cast<ArenaUnit*>(command.getUnit())->state().pendingCommands;
}

void World::takeDueCommands(std::vector<PendingCommand>& due)
{
    due.clear();
    for (const PendingCommand& c : _pending)
        if (c.dueFrame <= _frame) due.push_back(c);
    // The same condition as the copy above, so nothing is lost or taken twice; the commands left
    // behind keep their order.
    std::erase_if(_pending, [this](const PendingCommand& c) { return c.dueFrame <= _frame; });
}

void World::step()
{
    // Advanced first, so that a command due in the next frame is already due when the dynamics
    // run.
    ++_frame;
    _dynamics->step();
    updateVisibility();
}

void World::updateVisibility()
{
    for (int side = 0; side < 2; ++side)
    {
        FogOfWar& fog = _fog[std::size_t(side)];
        // Both fogs are built afresh from the living units on the map; passengers and trainees
        // give no sight.
        fog.clear();
        for (const ArenaUnit* u : _unitList)
            if (u->state().alive && u->state().owner == side && !u->state().transport && !u->state().inTraining)
                fog.addSight(*u);
    }
    for (ArenaUnit* u : _unitList)
    {
        UnitState& s = u->state();
        if (!s.alive) continue;
        unsigned visible = 0, detected = 0;
        const TileRect r = u->tiles();
        for (int side = 0; side < 2; ++side)
        {
            bool seen = s.owner == side, found = s.owner == side;
            // One visible tile of the footprint is enough to see the unit, and one detected tile
            // to detect it; the scan ends after the row in which both are settled. Passengers and
            // trainees skip it, so just their owner sees them.
            for (int y = r.top; y <= r.bottom && !(seen && found) && !s.transport && !s.inTraining; ++y)
                for (int x = r.left; x <= r.right; ++x)
                {
                    seen = seen || _fog[std::size_t(side)].isVisible(x, y);
                    found = found || _fog[std::size_t(side)].isDetected(x, y);
                }
            if (seen) visible |= 1u << side;
            if (found) detected |= 1u << side;
        }
        for (int side = 0; side < 2; ++side)
        {
            // Compared with the bits of the previous update, which are overwritten only after this
            // loop. A dead unit was skipped above and keeps its old bits, which wantsEvent needs
            // for Destroy.
            const bool was = (s.visibleTo >> side & 1u) != 0, is = (visible >> side & 1u) != 0;
            if (is && !was) _events[std::size_t(side)].push_back({EventKind::Show, u});
            if (was && !is) _events[std::size_t(side)].push_back({EventKind::Hide, u});
            if (is && s.owner < 2) player(s.owner).raceSeenBy |= 1u << side;
        }
        s.visibleTo = visible;
        s.detectedBy = detected;
    }
    touch();
    // Filtered after the new bits are in place, so a unit created this frame is announced to an
    // opponent that sees it now.
    for (const GameEvent& e : _raw)
        for (int side = 0; side < 2; ++side)
            if (wantsEvent(e, side)) _events[std::size_t(side)].push_back(e);
    _raw.clear();
}

bool World::wantsEvent(const GameEvent& e, int side) const
{
    const UnitState& s = e.unit->state();
    // The unit is already dead, so isAccessible would refuse it even to its owner; the last
    // visibility decides instead.
    if (e.kind == EventKind::Destroy)
        return s.owner == side || (s.visibleTo >> side & 1u) != 0 || _completeMap[std::size_t(side)];
    return isAccessible(*e.unit, side);
}

std::vector<GameEvent> World::takeEvents(int side)
{
    std::vector<GameEvent> events = std::move(_events[std::size_t(side)]);
    _events[std::size_t(side)].clear();
    // The sort is stable, so events of one kind keep the order in which they were queued.
    std::stable_sort(events.begin(), events.end(),
                     [](const GameEvent& a, const GameEvent& b) { return eventRank(a.kind) < eventRank(b.kind); });
    return events;
}

void World::discardEvents()
{
    _raw.clear();
    for (auto& e : _events) e.clear();
}
}
