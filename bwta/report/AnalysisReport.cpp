/*
 * Writes a finished TerrainAnalysis to a stream, either as lines for reading or as one JSON
 * object. Both writers walk the analysis's sets in their iteration order and turn each link
 * between handles into a position in the matching set. A number printed for a base, region or
 * chokepoint therefore means the same object in every section and in both formats. The helpers
 * hold no state, and the writers only read the analysis, which must outlive the call.
 */
#include "AnalysisReport.h"
#include <algorithm>
#include <cstdio>
#include <iterator>

namespace BWTA
{
namespace
{
// Finds the item by pointer and counts the steps from the start of the set, so the fourth element
// gives 3 and an item that is not in the set gives -1.
template <class T>
int indexOf(const std::set<T*>& set, const T* item)
{
    // The set's key type is a non-const pointer, so find needs the cast; the item is only
    // compared, never changed.
    const auto it = set.find(const_cast<T*>(item));
    // Set iterators cannot jump, so the count takes time linear in the index.
    return it == set.end() ? -1 : int(std::distance(set.begin(), it));
}

// Makes a JSON string literal. Bytes from 0x80 up pass through unchanged, so a UTF-8 name stays
// UTF-8.
std::string quoted(const std::string& text)
{
    std::string q = "\"";
    for (const char c : text)
    {
        // The control character test below casts to unsigned because, where char is signed, bytes
        // from 0x80 up are negative and would pass as less than 0x20.
        if (c == '"' || c == '\\')
            q += {'\\', c};
        else if (static_cast<unsigned char>(c) < 0x20)
        {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            q += escape;
        }
        else
            q += c;
    }
    return q + '"';
}

// Counts the mineral fields of a cluster. Callers subtract this from the cluster's size to get the
// geysers, so whatever is not a mineral field is reported as a geyser.
std::size_t fields(const std::vector<TerrainInput::StaticUnit>& units)
{
    return std::size_t(std::count_if(units.begin(), units.end(), [](const auto& u) { return u.type.isMineralField(); }));
}

// A JSON array of x and y. The two overloads keep the unit of their argument: pixels here, build
// tiles below.
std::string point(BWAPI::Position p) { return "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + "]"; }
std::string point(BWAPI::TilePosition p) { return "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + "]"; }
}

void writeTextReport(std::ostream& out, const std::string& mapName, const TerrainAnalysis& a)
{
    out << "Map " << mapName << ": " << a.mapWidth() << " x " << a.mapHeight() << " tiles, "
        << a.getStartLocations().size() << " start locations, " << a.getBaseLocations().size() << " base locations, "
        << a.getRegions().size() << " regions, " << a.getChokepoints().size() << " chokepoints\n";
    out << "Start locations (depot tile):\n";
    // Start locations are listed by their index among all bases, not by a count of their own, so
    // each can be looked up in the next section.
    for (const BaseLocation* b : a.getStartLocations())
        out << "  base " << indexOf(a.getBaseLocations(), b) << " at tile " << b->getTilePosition() << '\n';
    out << "Base locations (depot tile, fields, geysers, minerals, gas, region, flags):\n";
    for (const BaseLocation* b : a.getBaseLocations())
    {
        out << "  " << indexOf(a.getBaseLocations(), b) << ": tile " << b->getTilePosition() << ", "
            << b->getStaticMinerals().size() << " fields, " << b->getGeysers().size() << " geysers, " << b->minerals()
            << " minerals, " << b->gas() << " gas, region " << indexOf(a.getRegions(), b->getRegion());
        // Flags are appended only when they hold, so a plain base's line ends after its region.
        if (b->isStartLocation()) out << ", start";
        if (b->isIsland()) out << ", island";
        if (b->isMineralOnly()) out << ", mineral only";
        if (b->getEntrance()) out << ", entrance chokepoint " << indexOf(a.getChokepoints(), b->getEntrance());
        out << '\n';
    }
    // The text leaves this section out when there is nothing to list, whereas the JSON report
    // keeps the key with an empty array.
    if (!a.getUnplacedBases().empty())
    {
        out << "Resources without a depot site on their ground level within reach (fields, geysers, first tile):\n";
        // The first tile stands for the whole cluster, so a cluster must hold at least one unit.
        for (const auto& cluster : a.getUnplacedBases())
            out << "  " << fields(cluster) << " fields, " << cluster.size() - fields(cluster) << " geysers, at tile "
                << cluster.front().tile << '\n';
    }
    out << "Regions (centre, outline points, area in tiles, chokepoints):\n";
    for (const Region* r : a.getRegions())
    {
        // The area is in square pixels and a build tile is 32 x 32 = 1024 of them, so 5632 prints
        // as 5 tiles, the fraction dropped.
        out << "  " << indexOf(a.getRegions(), r) << ": centre " << r->getCenter() << ", " << r->getPolygon().size()
            << " points, " << int(r->getPolygon().getArea() / 1024) << " tiles, chokepoints";
        for (const Chokepoint* c : r->getChokepoints()) out << ' ' << indexOf(a.getChokepoints(), c);
        out << '\n';
    }
    out << "Chokepoints (centre, width, regions):\n";
    for (const Chokepoint* c : a.getChokepoints())
        out << "  " << indexOf(a.getChokepoints(), c) << ": centre " << c->getCenter() << ", width "
            << int(c->getWidth()) << ", regions " << indexOf(a.getRegions(), c->getRegions().first) << " and "
            << indexOf(a.getRegions(), c->getRegions().second) << '\n';
}

// Objects carry no index field: an element's place in its array is the index that other arrays
// use, so the loops must keep the set order.
void writeJsonReport(std::ostream& out, const std::string& mapName, const TerrainAnalysis& a)
{
    out << "{\n  \"map\": " << quoted(mapName) << ",\n  \"width\": " << a.mapWidth() << ",\n  \"height\": "
        << a.mapHeight() << ",\n  \"startLocations\": [";
    // The separator is empty before the first element and a comma afterwards, which avoids the
    // trailing comma that JSON forbids.
    const char* sep = "";
    for (const BaseLocation* b : a.getStartLocations())
    {
        out << sep << indexOf(a.getBaseLocations(), b);
        sep = ", ";
    }
    out << "],\n  \"baseLocations\": [";
    // Starting with a bare newline puts the first object on its own line; an empty list still
    // closes as a valid array.
    sep = "\n";
    for (const BaseLocation* b : a.getBaseLocations())
    {
        out << sep << "    {\"tile\": " << point(b->getTilePosition()) << ", \"position\": " << point(b->getPosition())
            << ", \"fields\": " << b->getStaticMinerals().size() << ", \"geysers\": " << b->getGeysers().size()
            << ", \"minerals\": " << b->minerals() << ", \"gas\": " << b->gas()
            << ", \"region\": " << indexOf(a.getRegions(), b->getRegion())
            << ", \"start\": " << (b->isStartLocation() ? "true" : "false")
            << ", \"island\": " << (b->isIsland() ? "true" : "false")
            << ", \"mineralOnly\": " << (b->isMineralOnly() ? "true" : "false") << ", \"entrance\": ";
        // A base without an entrance gets null, so a reader need not treat -1 as a special index.
        if (b->getEntrance())
            out << indexOf(a.getChokepoints(), b->getEntrance());
        else
            out << "null";
        out << "}";
        sep = ",\n";
    }
    out << "\n  ],\n  \"unplacedBases\": [";
    sep = "\n";
    for (const auto& cluster : a.getUnplacedBases())
    {
        out << sep << "    {\"fields\": " << fields(cluster) << ", \"geysers\": " << cluster.size() - fields(cluster)
            << ", \"tiles\": [";
        // The nested list needs its own separator, because sep still has to track the enclosing
        // array.
        const char* inner = "";
        for (const auto& u : cluster)
        {
            out << inner << point(u.tile);
            inner = ", ";
        }
        out << "]}";
        sep = ",\n";
    }
    out << "\n  ],\n  \"regions\": [";
    sep = "\n";
    for (const Region* r : a.getRegions())
    {
        out << sep << "    {\"center\": " << point(r->getCenter()) << ", \"chokepoints\": [";
        const char* inner = "";
        for (const Chokepoint* c : r->getChokepoints())
        {
            out << inner << indexOf(a.getChokepoints(), c);
            inner = ", ";
        }
        out << "], \"polygon\": [";
        // The chokepoint loop may have left a comma here; without the reset the polygon array
        // would begin with one.
        inner = "";
        for (const BWAPI::Position& p : r->getPolygon())
        {
            out << inner << point(p);
            inner = ", ";
        }
        out << "]}";
        sep = ",\n";
    }
    out << "\n  ],\n  \"chokepoints\": [";
    sep = "\n";
    for (const Chokepoint* c : a.getChokepoints())
    {
        // The width is cut to whole pixels, as in the text report; the exact sides stand beside
        // it.
        out << sep << "    {\"center\": " << point(c->getCenter()) << ", \"sides\": [" << point(c->getSides().first)
            << ", " << point(c->getSides().second) << "], \"width\": " << int(c->getWidth()) << ", \"regions\": ["
            << indexOf(a.getRegions(), c->getRegions().first) << ", " << indexOf(a.getRegions(), c->getRegions().second)
            << "]}";
        sep = ",\n";
    }
    out << "\n  ]\n}\n";
}
}
