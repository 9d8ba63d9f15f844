/*
 * Decides whether a building may stand on a given spot. canBuildHere() first settles who builds
 * and which tiles the footprint covers, then goes through map bounds, exploration, terrain, creep,
 * psi, units in the way and distance to resources; the first test that fails ends it. The tests
 * only read the world, so Production::buildAddon() can ask before it pays.
 */
#include "Placement.h"
#include "World.h"

namespace Arena::Placement
{
using namespace BWAPI;

namespace
{
bool boxesOverlap(const ArenaUnit& u, int left, int top, int right, int bottom)
{
    return u.boxLeft() <= right && u.boxRight() >= left && u.boxTop() <= bottom && u.boxBottom() >= top;
}

bool tilesOverlap(TileRect a, TileRect b)
{
    return a.left <= b.right && a.right >= b.left && a.top <= b.bottom && a.bottom >= b.top;
}

// Whether any ground unit other than the builder stands on the footprint.
bool blocked(const World& world, TileRect foot, UnitType type, const ArenaUnit* builder)
{
    // The last pixel belongs to the footprint: tiles 10 to 12 give pixels 320 to 415, so a unit
    // box that begins at 416 does not overlap.
    const int left = foot.left * 32, top = foot.top * 32, right = foot.right * 32 + 31, bottom = foot.bottom * 32 + 31;
    for (const ArenaUnit* u : world.index().inRect(foot))
    {
        const UnitState& s = u->state();
        if (u == builder || !s.alive || u->trueFlying() || s.transport) continue;
        if (type.isAddon() && s.type.canMove()) continue;   // pushed out of the way
        // Buildings are compared by whole tiles, so the gap between a building's pixel box and its
        // tile edges still counts as taken.
        const bool hit = s.type.isBuilding() ? tilesOverlap(u->tiles(), foot) : boxesOverlap(*u, left, top, right, bottom);
        if (hit) return true;
    }
    return false;
}

// A depot may not stand within 3 tiles of a mineral field or geyser.
bool tooCloseToResources(const World& world, TilePosition o)
{
    const TileRect around{o.x - 8, o.y - 6, o.x + 8, o.y + 7};
    for (const ArenaUnit* u : world.index().inRect(around))
    {
        const UnitState& s = u->state();
        if (!s.alive) continue;
        const TilePosition t = u->trueTilePosition();
        // The limits apply to top-left tiles and so include the resource's own size. A two-tile
        // mineral field at o.x - 5 leaves three free tiles and is allowed; at o.x - 4 it leaves
        // two and is not.
        if (s.type.isMineralField() && t.x > o.x - 5 && t.y > o.y - 4 && t.x < o.x + 7 && t.y < o.y + 6) return true;
        const bool geyser = s.type == UnitTypes::Resource_Vespene_Geyser || s.type.isRefinery();
        if (geyser && t.x > o.x - 7 && t.y > o.y - 5 && t.x < o.x + 7 && t.y < o.y + 6) return true;
    }
    return false;
}

// No builder means the spot alone is judged. An addon's host must be landed, completed and without
// an addon.
bool builderFits(const ArenaUnit* builder, int side, UnitType type)
{
    if (!builder) return true;
    const UnitState& b = builder->state();
    if (!b.alive || b.owner != side) return false;
    if (type.isAddon()) return b.type == type.whatBuilds().first && !b.lifted && b.completed && !b.addon;
    if (b.type == type) return b.lifted;   // a lifted building landing
    return b.type == type.whatBuilds().first;
}
}

TilePosition footprintOrigin(TilePosition tile, UnitType type)
{
    return type.isAddon() ? TilePosition{tile.x + 4, tile.y + 1} : tile;
}

bool canBuildHere(const World& world, int side, TilePosition tile, UnitType type, const ArenaUnit* builder,
                  bool checkExplored)
{
    if (!type.isBuilding() || !builderFits(builder, side, type)) return false;
    if (type.isAddon() && builder && builder->trueTilePosition() != tile) return false;
    const Map& map = world.map();
    const TilePosition o = footprintOrigin(tile, type);
    const TileRect foot{o.x, o.y, o.x + type.tileWidth() - 1, o.y + type.tileHeight() - 1};
    // Two opposite corners on the map put the whole rectangle on it, so the loops below stay
    // within the map.
    if (!map.isValidTile(foot.left, foot.top) || !map.isValidTile(foot.right, foot.bottom)) return false;
    const FogOfWar& fog = world.fog(side);
    for (int y = foot.top; y <= foot.bottom; ++y)
        for (int x = foot.left; x <= foot.right; ++x)
            if (checkExplored && !fog.isExplored(x, y)) return false;

    // A refinery is settled here, before the terrain, creep and unit tests; the geyser's top-left
    // tile must match exactly.
    if (type.isRefinery())
    {
        for (const ArenaUnit* u : world.index().onTile(o.x, o.y))
            if (u->state().alive && u->state().type == UnitTypes::Resource_Vespene_Geyser && u->trueTilePosition() == o)
                return true;
        return false;
    }

    const bool zerg = type.getRace() == Races::Zerg;
    for (int y = foot.top; y <= foot.bottom; ++y)
        for (int x = foot.left; x <= foot.right; ++x)
        {
            if (!map.isBuildable(x, y)) return false;
            const bool creep = world.hasCreep(x, y);
            if (type.requiresCreep() && !creep) return false;
            if (!zerg && creep) return false;
        }
    // Power is asked for at the footprint's centre in pixels: 16 per tile is half its size.
    if (type.requiresPsi() &&
        !world.hasPower(side, o.x * 32 + type.tileWidth() * 16, o.y * 32 + type.tileHeight() * 16, type))
        return false;
    if (blocked(world, foot, type, builder)) return false;
    if (type.isResourceDepot() && tooCloseToResources(world, o)) return false;
    return true;
}
}
