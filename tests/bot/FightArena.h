#pragma once
// A small fight in the open west of Hollowmere, seen from side 0: our army with an order at the
// enemy's army 550 pixels east, the enemy standing on guard (it has no module; its units answer
// what comes near). Each frame the economy steps run and then the one squad that holds our army.
// The enemy army is known from the start. The fight is played either with the squad's own attack-or-regroup decision (an Attack order) or
// as a straight attack (a Defend order at the same place, which never regroups).
#include "CombatSim.h"
#include "EconomyGame.h"
#include "Squad.h"

#include <Scenario.h>

#include <string>
#include <vector>

struct Troop
{
    BWAPI::UnitType type;
    int count;
};

struct FightCase
{
    const char* name;
    BWAPI::Race ours;
    BWAPI::Race theirs;
    std::vector<Troop> our;
    std::vector<Troop> their;
    int loaded = 0;   // Marines of theirs loaded into their Bunker
};
inline void PrintTo(const FightCase& c, std::ostream* out) { *out << c.name; }

struct FightOutcome
{
    std::string firstDecision;   // the first "Attack" or "Retreat", empty when none came
    int score = 0;               // the simulated score behind it, as a fresh simulation gives it
    int ourStart = 0;
    int ourLeft = 0;
    int theirStart = 0;
    int theirLeft = 0;
    // Every change of status: frame and new text.
    std::vector<std::pair<int, std::string>> statuses;

    bool enemyWiped() const { return theirLeft == 0 && ourLeft > 0; }
};

struct FightArena : EconomyGame
{
    static constexpr int FightFrames = 1500;
    inline static const BWAPI::Position OurSpot{800, 2000};
    inline static const BWAPI::Position TheirSpot{1350, 2000};

    std::vector<Arena::ArenaUnit*> our;
    std::vector<Arena::ArenaUnit*> their;
    Squad squad;

    explicit FightArena(const FightCase& c)
        : EconomyGame(EconomyMap::Hollowmere, c.ours, EconomyMap::Home, EconomyMap::Away, c.theirs)
    {
        for (const Troop& t : c.our) place(0, t, OurSpot, our);
        for (const Troop& t : c.their) place(1, t, TheirSpot, their);
        if (c.loaded > 0) loadBunker(c.loaded);
        // A cloaked observer shows us the enemy army for the first frame, so that the squad
        // judges the whole of it from the start.
        Arena::ArenaUnit& spotter = scenario().placeAt(0, BWAPI::UnitTypes::Protoss_Observer, TheirSpot);
        start();
        scenario().kill(spotter);
    }

    // Our army's squad under the order type, played for `frames`; the outcome counts the units
    // placed for the fight (helpers such as a Pylon included).
    FightOutcome play(SquadDirectiveType type, int frames = FightFrames)
    {
        squad = Squad("Fight", SquadDirective(type, TheirSpot, 800, "fight"), 2);
        for (Arena::ArenaUnit* u : our) squad.addUnit(u);
        FightOutcome out;
        out.ourStart = int(our.size());
        out.theirStart = int(their.size());
        loop = [this, &out] {
            economySteps();
            squad.update();
            const std::string& status = squad.getRegroupStatus();
            if (out.statuses.empty() || out.statuses.back().second != status)
                out.statuses.emplace_back(world().frame(), status);
            if (out.firstDecision.empty() && (status == "Attack" || status == "Retreat"))
            {
                out.firstDecision = status;
                CombatSim sim;
                sim.collectUnits(squad.unitClosestToOrder()->getPosition());
                out.score = sim.simulate().value_or(0);
            }
        };
        run(frames);
        out.ourLeft = alive(our);
        out.theirLeft = alive(their);
        return out;
    }

    // Counted in the world: what we no longer see may still live.
    static int alive(const std::vector<Arena::ArenaUnit*>& units)
    {
        int n = 0;
        for (const Arena::ArenaUnit* u : units)
            if (u->state().alive) ++n;
        return n;
    }

private:
    void place(int side, const Troop& t, BWAPI::Position at, std::vector<Arena::ArenaUnit*>& into)
    {
        const int perRow = t.type.isBuilding() ? 2 : 4;
        const int step = t.type.isBuilding() ? 96 : 28;
        const int first = int(into.size());
        for (int i = 0; i < t.count; ++i)
        {
            const int k = first + i;
            const int dx = side == 0 ? -step * (k / perRow) : step * (k / perRow);
            into.push_back(&scenario().placeAt(side, t.type, at + BWAPI::Position(dx, step * (k % perRow))));
        }
    }

    void loadBunker(int marines)
    {
        Arena::ArenaUnit* bunker = nullptr;
        for (Arena::ArenaUnit* u : their)
            if (u->state().type == BWAPI::UnitTypes::Terran_Bunker) bunker = u;
        scenario().as(1);
        for (int i = 0; i < marines; ++i)
        {
            Arena::ArenaUnit* marine =
                &scenario().placeAt(1, BWAPI::UnitTypes::Terran_Marine, bunker->state().position + BWAPI::Position(0, 48));
            marine->rightClick(bunker);
            their.push_back(marine);
        }
        scenario().step(48);
        scenario().as(0);
    }
};
