/*
 * Plays one side through BWAPI by following an OpponentPlan. onStart picks the plan and works out
 * the base sites; after that onFrame runs a round of gathering, supply, building, research,
 * training and army orders every ThinkFrames frames. The steps of a round share the reserved
 * minerals and gas: an early step that cannot pay yet sets its price aside, and the later ones
 * leave that alone. Enemy buildings seen are remembered between rounds and steer both the attack
 * and the choice of expansions. Places that a unit failed to reach are remembered too and are left
 * out of both.
 */
#include "ScriptedOpponent.h"
#include <BWAPI/Player.h>
#include <BWAPI/Unit.h>
#include <algorithm>
#include <climits>

namespace Arena
{
using namespace BWAPI;

namespace
{
// A tile is 32 pixels wide, so half a type's width is 16 pixels per tile. A 4x3 depot at tile (10,
// 10) has its centre at (384, 368), which is the offset of 64 and 48 used for depots further down.
Position centreOf(TilePosition tile, UnitType type)
{
    return {tile.x * 32 + type.tileWidth() * 16, tile.y * 32 + type.tileHeight() * 16};
}

// Workers and armed buildings can attack as well, so they are ruled out by name rather than by
// canAttack.
bool isArmyType(UnitType t) { return !t.isWorker() && !t.isBuilding() && t.canAttack() && t != UnitTypes::Zerg_Larva; }
}

void ScriptedOpponent::onStart()
{
    _game = BroodwarPtr;
    // A style that planFor does not know falls back to the rush, so there is a plan to follow in
    // any case.
    if (!planFor(_style, _game->self()->getRace(), _plan)) planFor("rush", _game->self()->getRace(), _plan);
    _home = _game->self()->getStartLocation();
    // The static lists hold the resources as the map began with them, so spaced() keeps clear of
    // mineral lines that are not in view.
    for (Unit m : _game->getStaticMinerals()) _resources.push_back(m->getInitialPosition());
    for (Unit g : _game->getStaticGeysers()) _resources.push_back(g->getInitialPosition());
    // Needs _home, by which the sites are sorted.
    findBases();
}

// The depot sites: the start locations, and beside every other group of mineral fields the legal
// site nearest to the group's middle. Nearest to the main first.
void ScriptedOpponent::findBases()
{
    std::vector<std::vector<Position>> groups;
    for (Unit m : _game->getStaticMinerals())
    {
        const Position p = m->getInitialPosition();
        // A field joins the first group that has a member closer than 256 pixels. A long mineral
        // line thus forms one group by chaining, even if its ends lie farther apart than that.
        auto group = std::find_if(groups.begin(), groups.end(), [&](const std::vector<Position>& g) {
            return std::any_of(g.begin(), g.end(), [&](Position q) { return q.getApproxDistance(p) < 256; });
        });
        if (group == groups.end()) groups.push_back({p});
        else group->push_back(p);
    }
    const UnitType depot = _game->self()->getRace().getResourceDepot();
    _bases = _game->getStartLocations();
    for (const auto& g : groups)
    {
        // One or two fields, as used to block a path, do not make a base.
        if (g.size() < 3) continue;
        Position middle(0, 0);
        for (Position p : g) middle += p;
        middle = Position(middle.x / int(g.size()), middle.y / int(g.size()));
        // _bases already holds the sites found for earlier groups, so a group close to one of
        // those is skipped as well, not only one at a start location.
        const bool atStart = std::any_of(_bases.begin(), _bases.end(),
                                         [&](TilePosition t) { return centreOf(t, depot).getApproxDistance(middle) < 400; });
        if (atStart) continue;
        TilePosition best = TilePositions::None;
        int bestDistance = INT_MAX;
        // Tries 21 by 21 tiles around the middle as the depot's top left corner.
        for (int y = middle.y / 32 - 10; y <= middle.y / 32 + 10; ++y)
            for (int x = middle.x / 32 - 10; x <= middle.x / 32 + 10; ++x)
            {
                const int d = centreOf({x, y}, depot).getApproxDistance(middle);
                // The distance is compared first, so that the legality of a site is asked only
                // where it would improve on the best so far.
                if (d < bestDistance && _game->canBuildHere({x, y}, depot))
                {
                    best = {x, y};
                    bestDistance = d;
                }
            }
        if (best != TilePositions::None) _bases.push_back(best);
    }
    const Position home = centreOf(_home, depot);
    // The side's own start has distance 0 and comes first. expansionSite and the hunt in
    // attackTarget both rely on this order.
    std::stable_sort(_bases.begin(), _bases.end(), [&](TilePosition a, TilePosition b) {
        return centreOf(a, depot).getApproxDistance(home) < centreOf(b, depot).getApproxDistance(home);
    });
}

void ScriptedOpponent::onUnitShow(Unit unit)
{
    // Keeps the position along with the unit, because the building may be out of sight when the
    // army needs a target.
    if (unit->getPlayer() == _game->enemy() && unit->getType().isBuilding()) _enemyBuildings[unit] = unit->getPosition();
}

void ScriptedOpponent::onUnitDestroy(Unit unit) { _enemyBuildings.erase(unit); }

void ScriptedOpponent::onFrame()
{
    if (_game->getFrameCount() % ThinkFrames != 0) return;
    // Reservations last for one round and are made anew in the next. The calls below stand in
    // order of priority, since each one sees what those before it have set aside.
    _reservedMinerals = _reservedGas = 0;
    gather();
    supply();
    buildNext();
    research();
    train();
    command();
}

// Counts the workers sent to put up this type but not there yet. The building does not exist until
// they arrive, so without this the next round would order it again.
int ScriptedOpponent::pendingOf(UnitType type) const
{
    int n = 0;
    for (Unit u : _game->self()->getUnits())
        if (u->getType().isWorker() && u->getBuildType() == type &&
            (u->getOrder() == Orders::PlaceBuilding || u->getOrder() == Orders::DroneStartBuild))
            ++n;
    return n;
}

// A Lair or Hive is still a Hatchery for the plan.
int ScriptedOpponent::countOf(UnitType type) const
{
    const Player self = _game->self();
    // With one Lair standing and a Drone on its way to place a Hatchery, the count is 2.
    int n = self->allUnitCount(type) + pendingOf(type);
    if (type == UnitTypes::Zerg_Hatchery) n += self->allUnitCount(UnitTypes::Zerg_Lair) + self->allUnitCount(UnitTypes::Zerg_Hive);
    return n;
}

// Compares the price with what is left after this round's reservations. Supply and technology are
// not looked at here.
bool ScriptedOpponent::afford(UnitType type) const
{
    const Player self = _game->self();
    return self->minerals() - _reservedMinerals >= type.mineralPrice() && self->gas() - _reservedGas >= type.gasPrice();
}

void ScriptedOpponent::gather()
{
    const Player self = _game->self();
    // Workers per order target, which lets the loops below spread them over fields and refineries.
    std::map<Unit, int> miners;
    std::vector<Unit> depots, refineries, idle;
    for (Unit u : self->getUnits())
    {
        if (!u->isCompleted()) continue;
        const UnitType t = u->getType();
        if (t.isResourceDepot()) depots.push_back(u);
        else if (t.isRefinery()) refineries.push_back(u);
        else if (t.isWorker())
        {
            if (u->isIdle()) idle.push_back(u);
            else if (u->getOrderTarget()) ++miners[u->getOrderTarget()];
        }
    }
    // Refineries are served before the idle workers go to minerals. Idle ones are used up first,
    // then workers from the mineral line whose hands are empty, so that mined minerals still get
    // home.
    for (Unit refinery : refineries)
        while (miners[refinery] < _plan.gasWorkers)
        {
            Unit worker = nullptr;
            if (!idle.empty())
            {
                worker = idle.back();
                idle.pop_back();
            }
            else
                for (Unit u : self->getUnits())
                    if (u->getType().isWorker() && u->isGatheringMinerals() && !u->isCarryingMinerals())
                    {
                        worker = u;
                        break;
                    }
            // Leaving the loop is essential: without a worker, or with an order refused, the count
            // would not rise and the loop would not end.
            if (!worker || !worker->gather(refinery)) break;
            ++miners[refinery];
        }
    for (Unit worker : idle)
    {
        Unit best = nullptr;
        int bestScore = INT_MAX;
        for (Unit field : _game->getMinerals())
        {
            int nearDepot = INT_MAX;
            for (Unit d : depots) nearDepot = std::min(nearDepot, d->getDistance(field));
            // Only fields near a finished depot count. Without a depot nearDepot stays at INT_MAX,
            // no field qualifies and the workers remain idle.
            if (nearDepot > 320) continue;
            // One miner weighs more than any distance on the map: a free field 900 pixels away
            // scores 900 and beats a field 40 pixels away with one miner, which scores 100040.
            const int score = miners[field] * 100000 + worker->getDistance(field);
            if (score < bestScore)
            {
                best = field;
                bestScore = score;
            }
        }
        // Raising the count at once sends the next idle worker of this round to another field.
        if (best && worker->gather(best)) ++miners[best];
    }
}

// Prefers a mineral worker with empty hands and falls back on the first idle one. Gas workers and
// carriers are left alone; null means that nobody can be spared.
Unit ScriptedOpponent::freeWorker() const
{
    Unit idle = nullptr;
    for (Unit u : _game->self()->getUnits())
    {
        if (!u->getType().isWorker() || !u->isCompleted()) continue;
        if (u->isGatheringMinerals() && !u->isCarryingMinerals()) return u;
        if (u->isIdle() && !idle) idle = u;
    }
    return idle;
}

void ScriptedOpponent::supply()
{
    const Player self = _game->self();
    const Race race = self->getRace();
    const UnitType provider = race.getSupplyProvider();
    const int total = self->supplyTotal(), free = total - self->supplyUsed();
    // BWAPI counts supply in halves, so 400 is the limit of 200 shown in the game.
    if (total >= 400) return;
    int producers = 0;
    for (Unit u : self->getUnits())
        if (u->isCompleted() && (u->getType().isResourceDepot() || (u->getType().canProduce() && u->getType().isBuilding())))
            ++producers;
    // Providers being made, and those a worker is on the way to place, count as coming.
    const int coming = self->allUnitCount(provider) - self->completedUnitCount(provider) + pendingOf(provider);
    // The more producers, the faster supply is used up. One depot and three Barracks ask for 4 + 6
    // * 4 = 28 halves in reserve.
    const int margin = 4 + 6 * producers;
    // A provider adds 16 halves. With a margin of 28 and 6 free, 24 are wanted: one coming gives
    // 16 and another is ordered, two give 32 and it stops. More than three are not made at once.
    if (free >= margin || coming * 16 >= margin - free + 2 || coming >= 3) return;
    if (!afford(provider))
    {
        // Setting the price aside keeps the steps after this one from spending it, so that the
        // provider can be paid in a later round.
        _reservedMinerals += provider.mineralPrice();
        return;
    }
    if (race == Races::Zerg)
    {
        // Zerg supply is morphed from a larva, without a worker or a site; the first larva that
        // takes the order is enough.
        for (Unit u : self->getUnits())
            if (u->getType() == UnitTypes::Zerg_Larva && u->morph(provider)) return;
        return;
    }
    build(provider);
}

void ScriptedOpponent::buildNext()
{
    const int workers = _game->self()->allUnitCount(_game->self()->getRace().getWorker());
    for (const BuildStep& step : _plan.build)
    {
        // Steps already met are passed over afresh each round, so a building that was lost is
        // replaced before the list goes on.
        if (countOf(step.type) >= step.count) continue;
        // Returning rather than trying the next step is what keeps the build order.
        if (workers < step.atWorkers) return;
        if (!afford(step.type))
        {
            _reservedMinerals += step.type.mineralPrice();
            _reservedGas += step.type.gasPrice();
            return;
        }
        build(step.type);
        return;
    }
}

// True means that an order was accepted, not that the building stands. After a false the caller's
// conditions are unchanged, and a later round tries again.
bool ScriptedOpponent::build(UnitType type)
{
    const Player self = _game->self();
    const UnitType from = type.whatBuilds().first;
    if (!from.isWorker())
    {
        // An addon or a building's morph: the first idle finished building that can take it.
        for (Unit u : self->getUnits())
        {
            if (u->getType() != from || !u->isCompleted() || !u->isIdle()) continue;
            if (type.isAddon() ? u->buildAddon(type) : u->morph(type)) return true;
        }
        return false;
    }
    if (!_game->canMake(type)) return false;
    const Unit worker = freeWorker();
    if (!worker) return false;
    const TilePosition site = siteFor(type, worker);
    if (site == TilePositions::None) return false;
    // The host builds only where the side has looked: a site in the fog is walked to first.
    if (!_game->isExplored(site.x, site.y))
    {
        // The previous walk is settled first: a scout that got stuck marks its goal as
        // unreachable, which makes expansionSite pass over that place from then on.
        if (_scout && _scout->exists() && _scout->isStuck()) _unreachable.push_back(_scoutSite);
        // One scout at a time; while it is still walking no second worker is sent.
        if (_scout && _scout->exists() && _scout->getOrder() == Orders::Move) return false;
        _scout = worker;
        _scoutSite = centreOf(site, type);
        return worker->move(_scoutSite);
    }
    return worker->build(type, site);
}

// Whether the footprint leaves a tile free around it and stays off the mineral lines.
bool ScriptedOpponent::spaced(TilePosition tile, UnitType type) const
{
    const Position centre = centreOf(tile, type);
    // Measured between centres, in pixels; it keeps the workers' way to the depot open.
    for (Position r : _resources)
        if (r.getApproxDistance(centre) < 150) return false;
    // Two more columns are kept for an addon. A Barracks of 4x3 tiles at (10, 10) gets right = 16
    // and bottom = 13, so the loop covers x from 9 to 16 and y from 9 to 13.
    const int right = tile.x + type.tileWidth() + (type.canBuildAddon() ? 2 : 0), bottom = tile.y + type.tileHeight();
    for (int y = tile.y - 1; y <= bottom; ++y)
        for (int x = tile.x - 1; x <= right; ++x)
        {
            const bool border = y == tile.y - 1 || y == bottom || x == tile.x - 1 || x == right ||
                                x >= tile.x + type.tileWidth();
            // Only tiles that the terrain allows but a building occupies count against the site.
            // Cliffs and map edges may touch it. The footprint itself is left to canBuildHere.
            if (border && _game->isBuildable(x, y, false) && !_game->isBuildable(x, y, true)) return false;
        }
    return true;
}

TilePosition ScriptedOpponent::siteFor(UnitType type, Unit worker) const
{
    const Player self = _game->self();
    if (type.isResourceDepot()) return expansionSite(worker);
    if (type.isRefinery())
    {
        Unit best = nullptr;
        // The starting value is also the limit: geysers 400 pixels or more from every finished
        // depot are not taken.
        int bestDistance = 400;
        for (Unit g : _game->getGeysers())
            for (Unit d : self->getUnits())
                if (d->getType().isResourceDepot() && d->isCompleted() && d->getDistance(g) < bestDistance &&
                    _game->canBuildHere(g->getTilePosition(), type, worker))
                {
                    best = g;
                    bestDistance = d->getDistance(g);
                }
        return best ? best->getTilePosition() : TilePositions::None;
    }
    // Around the main, Protoss buildings around the first pylon.
    TilePosition centre = _home;
    // Buildings that need power are sought around the first finished Pylon found; without one the
    // search stays at the main.
    if (type.requiresPsi())
        for (Unit u : self->getUnits())
            if (u->getType() == UnitTypes::Protoss_Pylon && u->isCompleted())
            {
                centre = u->getTilePosition();
                break;
            }
    // Widens square rings around the centre, so the first site that passes is on the nearest ring
    // that has one.
    for (int r = 2; r <= 24; ++r)
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
            {
                // Skips the inside of the square, which the smaller rings have covered.
                if (std::abs(dx) != r && std::abs(dy) != r) continue;
                const TilePosition tile(centre.x + dx, centre.y + dy);
                if (spaced(tile, type) && _game->canBuildHere(tile, type, worker)) return tile;
            }
    return TilePositions::None;
}

TilePosition ScriptedOpponent::expansionSite(Unit worker) const
{
    const UnitType depot = _game->self()->getRace().getResourceDepot();
    // The bases are sorted by distance from home, so the first one that passes is the nearest.
    for (TilePosition base : _bases)
    {
        const Position centre = centreOf(base, depot);
        // An enemy building within 400 pixels of the depot's centre makes the base taken, even if
        // it was last seen long ago.
        const bool taken = std::any_of(_enemyBuildings.begin(), _enemyBuildings.end(),
                                       [&](const auto& e) { return e.second.getApproxDistance(centre) < 400; });
        if (!taken && reachable(centre) && _game->canBuildHere(base, depot, worker)) return base;
    }
    return TilePositions::None;
}

void ScriptedOpponent::research()
{
    for (TechType tech : _plan.techs)
    {
        // Finished and running research is left out, so a tech is tried again only as long as it
        // has not been started.
        if (_game->self()->hasResearched(tech) || _game->self()->isResearching(tech)) continue;
        for (Unit u : _game->self()->getUnits())
            if (u->getType() == tech.whatResearches() && u->isIdle() && _game->canResearch(tech, u) &&
                _game->self()->minerals() - _reservedMinerals >= tech.mineralPrice())
                u->research(tech);
    }
    for (UpgradeType up : _plan.upgrades)
    {
        // Upgrades are taken to level 1 only, hence the price of level 1 below.
        if (_game->self()->getUpgradeLevel(up) > 0 || _game->self()->isUpgrading(up)) continue;
        for (Unit u : _game->self()->getUnits())
            if (u->getType() == up.whatUpgrades() && u->isIdle() && _game->canUpgrade(up, u) &&
                _game->self()->minerals() - _reservedMinerals >= up.mineralPrice(1))
                u->upgrade(up);
    }
}

void ScriptedOpponent::train()
{
    const Player self = _game->self();
    const UnitType worker = self->getRace().getWorker();
    // Counted on locally as orders are accepted: with 49 of 50 workers and two idle depots, only
    // the first depot trains one.
    int workers = self->allUnitCount(worker);
    for (Unit u : self->getUnits())
    {
        if (!u->isCompleted()) continue;
        const UnitType t = u->getType();
        const bool larva = t == UnitTypes::Zerg_Larva;
        // Zerg units come from larvae, so Zerg buildings are passed over. Producers at work are
        // skipped too, which keeps money out of queues.
        if (!larva && (u->isTraining() || !t.canProduce() || !t.isBuilding() || t.getRace() == Races::Zerg)) continue;
        // Workers go first until the plan's number is reached. A larva that cannot be paid for as
        // a worker falls through and may become a cheaper army unit.
        if ((larva || t.isResourceDepot()) && workers < _plan.workers && afford(worker))
        {
            if (larva ? u->morph(worker) : u->train(worker)) ++workers;
            continue;
        }
        // The army's next type this producer makes.
        for (std::size_t i = 0; i < _plan.army.size(); ++i)
        {
            // The search starts at the shared position and wraps round. With Marine, Marine, Tank,
            // Medic and position 2, a Barracks passes the Tank and tries the Medic; if that is
            // trained, the position becomes (2 + 1 + 1) % 4 = 0.
            const UnitType type = _plan.army[(_nextArmy + i) % _plan.army.size()];
            const UnitType from = type.whatBuilds().first;
            if (from != t || !afford(type) || !_game->canMake(type, u)) continue;
            if (larva ? u->morph(type) : u->train(type))
            {
                _nextArmy = (_nextArmy + i + 1) % _plan.army.size();
                break;
            }
        }
    }
}

// Everything within 96 pixels, three tiles, of a recorded place counts as out of reach. Entries
// are only added, so a place stays ruled out.
bool ScriptedOpponent::reachable(Position p) const
{
    return std::none_of(_unreachable.begin(), _unreachable.end(), [&](Position q) { return q.getApproxDistance(p) < 96; });
}

// Picks the known enemy building nearest to home, then a start location not yet explored, then the
// next base of the hunt. It also tidies the list of buildings and moves the hunt on, so calling it
// changes state.
Position ScriptedOpponent::attackTarget()
{
    for (auto it = _enemyBuildings.begin(); it != _enemyBuildings.end();)
    {
        // Gone from where it stood, or no longer the enemy's (a refinery back to its geyser).
        const TilePosition tile(it->second);
        // A building out of sight is kept as long as its tile is out of sight too. If the tile is
        // visible and the unit is not there, it has gone.
        const bool gone = it->first->exists() ? it->first->getPlayer() != _game->enemy()
                                              : _game->isVisible(tile.x, tile.y);
        if (gone) it = _enemyBuildings.erase(it);
        else ++it;
    }
    const Position home(_home.x * 32 + 64, _home.y * 32 + 48);
    Position best = Positions::None;
    for (const auto& e : _enemyBuildings)
        if (reachable(e.second) && (best == Positions::None || e.second.getApproxDistance(home) < best.getApproxDistance(home)))
            best = e.second;
    if (best != Positions::None) return best;
    for (TilePosition start : _game->getStartLocations())
    {
        const Position p(start.x * 32 + 64, start.y * 32 + 48);
        if (start != _home && !_game->isExplored(start.x + 1, start.y + 1) && reachable(p)) return p;
    }
    // Nothing known: go round the bases, moving on from each one seen empty or out of reach.
    for (std::size_t tries = 0; tries < _bases.size(); ++tries)
    {
        // _nextHunt survives between calls, so the tour goes on where it stopped. One call looks
        // at each base at most once and falls back on home if none qualifies.
        const TilePosition base = _bases[_nextHunt % _bases.size()];
        const Position p(base.x * 32 + 64, base.y * 32 + 48);
        if (!_game->isVisible(base.x + 1, base.y + 1) && reachable(p)) return p;
        ++_nextHunt;
    }
    return home;
}

void ScriptedOpponent::command()
{
    const Player self = _game->self();
    // Refreshes the positions of the buildings in view, so that a Terran building that has flown
    // elsewhere is sought where it was last seen.
    for (Unit e : _game->enemy()->getUnits())
        if (e->getType().isBuilding() && e->isVisible()) _enemyBuildings[e] = e->getPosition();
    std::vector<Unit> army, buildings;
    for (Unit u : self->getUnits())
    {
        if (!u->isCompleted()) continue;
        if (u->getType().isBuilding()) buildings.push_back(u);
        else if (isArmyType(u->getType())) army.push_back(u);
    }
    // Enemies seen among our buildings come first.
    Position threat = Positions::None;
    for (Unit e : _game->enemy()->getUnits())
    {
        // Flyers are ignored, and so are buildings that cannot attack; an armed building put up
        // next to ours does count.
        if (!e->isVisible() || e->isFlying() || (e->getType().isBuilding() && !e->getType().canAttack())) continue;
        for (Unit b : buildings)
            if (b->getDistance(e) < 320)
            {
                threat = e->getPosition();
                break;
            }
        if (threat != Positions::None) break;
    }
    const int count = int(army.size());
    // Starting and stopping use different thresholds. With 12 and 4 an attack starts at 12 units,
    // goes on at 4 and ends at 3; after that 12 are needed again.
    if (!_attacking && count >= _plan.attackAt) _attacking = true;
    if (_attacking && count < _plan.retreatBelow) _attacking = false;
    // A threat replaces the target but leaves _attacking as it is, so a running attack resumes
    // once the threat is gone.
    Position target = threat;
    // When not attacking, the army gathers 112 pixels below the centre of the main's depot.
    if (target == Positions::None)
        target = _attacking ? attackTarget() : Position(_home.x * 32 + 64, _home.y * 32 + 160);
    for (Unit u : army)
    {
        const UnitCommand last = u->getLastCommand();
        // Tells whether the unit already has this order; repeating it each round would only
        // restart its movement.
        const bool same = last.getType() == UnitCommandTypes::Attack_Move && last.getTargetPosition() == target;
        // A unit that stands idle and stuck after this very order has found no way. The target is
        // recorded and the round ends, so the next one chooses another.
        if (same && u->isIdle() && u->isStuck() && reachable(target))
        {
            _unreachable.push_back(target);   // a building on an island, or walled in
            return;
        }
        // A busy unit is left alone if it has this target. An idle one is left alone only if it
        // has also arrived, within 96 pixels; otherwise it stopped short and is sent again.
        if (u->isIdle() ? u->getPosition().getApproxDistance(target) < 96 && same : same) continue;
        u->attack(target);
    }
}
}
