#pragma once
// A configured strategy, chosen for the game, whose opening is one research that none of our units
// can start: production keeps it at the top of its queue and so neither replans, searches, builds
// nor says anything until the jam rule gives the plan up (ProductionJamFrameLimit frames). It
// needs no supply, so no supply provider is pushed in front of it while we have room. For
// scenarios that run the whole frame loop to check something other than production; chosen once
// the game is set up and before its first frame, which builds the production manager.
#include "Config.h"
#include "StrategyManager.h"

namespace WaitingPlan
{
inline void choose(BWAPI::Race race)
{
    using namespace BWAPI;
    const TechType research = race == Races::Terran    ? TechTypes::Stim_Packs
                              : race == Races::Protoss ? TechTypes::Psionic_Storm
                                                       : TechTypes::Lurker_Aspect;
    BuildOrder opening(race);
    opening.add(research);
    StrategyManager::Instance().registerStrategy("Waiting", StrategyRecord("Waiting", race, "", opening));
    Config::Strategy::ChosenStrategy = "Waiting";
}
}
