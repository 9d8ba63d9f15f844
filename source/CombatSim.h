#pragma once
// The bot's road into the combat simulator for the attack-or-regroup decision: our units within
// RegroupRadius of a point and the known enemy threats around it become a simulated fight, which
// two Player_NOKDPS players play out; the LTD2 score of our side tells whether we would win.
//
// Both sides are judged alike: our units and the enemy's enter with hit points plus shields,
// flyers of both sides take part, and a Bunker of either side fights as five Marines scaled by
// its hit points (ours only while it holds someone; the units inside are not added again).
// Attackers the simulator cannot play stand in as a type it can, as many as their hit points
// need (see simulatedType), so that Wraiths, Carriers, Reavers and air-only fighters count.
// Workers, medics and units carried in a transport stay out.
//
// An object lives for one decision. With DrawCombatSimInfo the point, the radius and the
// simulated fight's inputs and outcome are drawn.
#include <BWAPI.h>
#include <simulation/GameState.h>
#include <simulation/Unit.h>

#include <optional>

class CombatSim
{
public:
    // Fills the fight with our units and the enemy's threats around the centre (pixels).
    void collectUnits(BWAPI::Position center);

    // Plays the fight: our side's LTD2 score of the end state, negative when we are predicted to
    // lose. Empty when the simulator failed; the first failure of the game is reported, later
    // ones only by the simulator's own message.
    std::optional<int> simulate() const;

    // The fight as collected, before it is played.
    const Clashmere::GameState& state() const { return _state; }

    // The type a unit of the given type fights as in the simulation: its own when the simulator
    // plays it, else a stand-in of the same layer with weapons on the same layers where one
    // exists; UnitTypes::None for a type that stays out.
    static BWAPI::UnitType simulatedType(BWAPI::UnitType type);

private:
    // Adds a unit of the type with the hit points, split over as many stand-ins as the type's
    // most hit points need; a unit the state refuses is left out.
    void addAs(Clashmere::GameState& state, BWAPI::UnitType type, BWAPI::Position position, int side, int hitPoints,
               int id) const;
    // Five Marines for a Bunker with the hit points.
    void addBunker(Clashmere::GameState& state, BWAPI::Position position, int side, int hitPoints) const;

    Clashmere::GameState _state;
};
