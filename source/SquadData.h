#pragma once
// All squads, by name. Loops over the squads run in name order (plain byte order), so "Flying"
// comes before "MainAttack". Squads are added by the combat commander and never removed during a
// game: a squad no longer needed is only cleared.
//
// Membership rule: a unit moves to another squad only when that squad's priority is strictly
// higher than that of the squad it is in (a unit in no squad may go anywhere).
#include "Squad.h"

#include <BWAPI.h>

#include <map>
#include <string>

class SquadData
{
public:
    // Every squad's own update, in name order.
    void update();

    bool squadExists(const std::string& name) const { return _squads.contains(name); }
    // Stores a copy of the squad under its name (replacing one of the same name).
    void addSquad(const Squad& squad);
    // The squad of that name. A missing name is reported and gets a new empty squad of that name
    // (priority 0, the default order), which is stored and returned.
    Squad& getSquad(const std::string& name);
    std::map<std::string, Squad>& getSquads() { return _squads; }
    const std::map<std::string, Squad>& getSquads() const { return _squads; }

    // The first squad in name order that holds the unit; null when none does.
    Squad* getUnitSquad(BWAPI::Unit unit);
    const Squad* getUnitSquad(BWAPI::Unit unit) const;
    // False when the unit is in a squad whose priority is at least the target squad's.
    bool canAssignUnitToSquad(BWAPI::Unit unit, const Squad& squad) const;
    // Takes the unit out of its squad and into the target squad. Breaking the membership rule is
    // reported, and the unit is moved all the same.
    void assignUnitToSquad(BWAPI::Unit unit, Squad& squad);

    // A unit met in two squads prints "Unit is in at least two squads: <type>"; nothing is
    // repaired.
    void verifySquadUniqueMembership() const;

    // With DrawSquadInfo: the table of squads (order letter, name, size, order position) on the
    // screen, and each squad's order position, radius and name on the map, its name under each
    // member.
    void drawSquads() const;

private:
    std::map<std::string, Squad> _squads;
};
