/*
 * Keeps the squads in a map ordered by name and moves units between them. The update passes
 * control on to each squad in turn. Membership lives only in the squads' own unit sets, so finding
 * a unit's squad means asking one squad after another. Assignment checks the priority rule first,
 * then removes and adds.
 */
#include "SquadData.h"

#include "AssertReporter.h"
#include "Config.h"

using namespace BWAPI;

namespace
{
constexpr char White = 0x04;
constexpr char Yellow = 0x03;
constexpr Color Green = 117;
constexpr Color Red = 111;
}

void SquadData::update()
{
    for (auto& [name, squad] : _squads)
    {
        squad.update();
    }
}

// Replacing assigns into the existing map entry, so a reference obtained earlier from getSquad
// stays valid but then sees the new members and order.
void SquadData::addSquad(const Squad& squad) { _squads.insert_or_assign(squad.getName(), squad); }

Squad& SquadData::getSquad(const std::string& name)
{
    if (!squadExists(name))
    {
        AssertReporter::report("squadExists(squadName)", __FILE__, __LINE__,
                               "Trying to access squad that doesn't exist: %s", name.c_str());
        // Stored under its own name, so that the squad and its key agree.
        return _squads.emplace(name, Squad(name, SquadDirective(), 0)).first->second;
    }
    return _squads.at(name);
}

Squad* SquadData::getUnitSquad(Unit unit)
{
    // The const overload does the search; the cast only takes off the const that as_const put on.
    return const_cast<Squad*>(std::as_const(*this).getUnitSquad(unit));
}

const Squad* SquadData::getUnitSquad(Unit unit) const
{
    for (const auto& [name, squad] : _squads)
    {
        if (squad.containsUnit(unit))
        {
            return &squad;
        }
    }
    return nullptr;
}

bool SquadData::canAssignUnitToSquad(Unit unit, const Squad& squad) const
{
    const Squad* current = getUnitSquad(unit);
    // Strictly lower, so a unit in a squad of priority 3 may go to one of priority 4, but not to
    // another of priority 3, nor again to its own.
    return !current || current->getPriority() < squad.getPriority();
}

void SquadData::assignUnitToSquad(Unit unit, Squad& squad)
{
    if (!canAssignUnitToSquad(unit, squad))
    {
        AssertReporter::report("canAssignUnitToSquad(unit, squad)", __FILE__, __LINE__,
                               "We shouldn't be re-assigning this unit!");
    }
    // Removing before adding keeps the unit in one squad, and leaves it a member when both squads
    // are the same.
    if (Squad* current = getUnitSquad(unit))
    {
        current->removeUnit(unit);
    }
    squad.addUnit(unit);
}

void SquadData::verifySquadUniqueMembership() const
{
    Unitset seen;
    for (const auto& [name, squad] : _squads)
    {
        for (Unit unit : squad.getUnits())
        {
            // The set spans all squads, so a unit held by three of them prints twice.
            if (!seen.insert(unit).second)
            {
                const int id = unit->getType().getID();
                Broodwar->printf("Unit is in at least two squads: %s",
                                 id >= 0 && id <= 233 ? unit->getType().getName().c_str() : "Unknown");
            }
        }
    }
}

void SquadData::drawSquads() const
{
    if (!Config::Debug::DrawSquadInfo)
    {
        return;
    }
    Broodwar->drawTextScreen(200, 30, "%cSquads", White);
    Broodwar->drawTextScreen(200, 50, "%cNAME", White);
    Broodwar->drawTextScreen(350, 50, "%cSIZE", White);
    Broodwar->drawTextScreen(380, 50, "%cLOCATION", White);

    int y = 70;
    for (const auto& [name, squad] : _squads)
    {
        const SquadDirective& order = squad.getSquadOrder();
        const Position p = order.getPosition();
        Broodwar->drawTextScreen(200, y, "%c %c %s", Yellow, order.getLetter(), name.c_str());
        Broodwar->drawTextScreen(350, y, "%c%d", Yellow, int(squad.getUnits().size()));
        Broodwar->drawTextScreen(380, y, "%c(%d,%d)", Yellow, p.x, p.y);
        y += 10;

        Broodwar->drawCircleMap(p, 10, Green, true);
        Broodwar->drawCircleMap(p, order.getRadius(), Red, false);
        Broodwar->drawTextMap(p.x, p.y + 10, "%s", name.c_str());
        for (Unit unit : squad.getUnits())
        {
            const Position u = unit->getPosition();
            Broodwar->drawTextMap(u.x, u.y + 10, "%s", name.c_str());
        }
    }
}
