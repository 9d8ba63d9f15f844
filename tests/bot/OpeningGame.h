#pragma once
// A whole arena game of the bot (side 0) against a built-in opponent (passive Terran unless
// chosen) on a shipped map, with a chosen strategy forced after the module's own start and with
// the opponent record left alone.
// The army is held at home (the combat commander is kept defensive every frame), so that the game
// runs to its frame limit instead of ending with the enemy's main, unless the game lets it go.
// Around every frame it watches the production queue: the opening's items still waiting are the
// bottom ones (items only leave from the top, and urgent items go on top), so each frame tells
// which opening items were taken, and leaving the book while some still wait means the opening was
// abandoned. It also counts what our units became (created or morphed into), the longest supply
// block of the queue's top item, the longest run of frames with an empty queue once the opening is
// over, the search results loaded, and the frame and search times.
#include "BuildOrderQueue.h"
#include "CombatCommander.h"
#include "Config.h"
#include "ProductionManager.h"
#include "StrategyManager.h"
#include "VellingroveModule.h"
#include "ZARNManager.h"

#include <MapLoader.h>
#include <ScriptedOpponent.h>
#include <Match.h>
#include <PerformanceCounter.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace OpeningGame
{
struct Watch
{
    std::vector<MacroAct> opening;
    std::vector<int> takenFrame;       // per opening item; -1 while waiting
    std::size_t remaining = 0;         // opening items not yet taken
    int abandonedFrame = -1;
    // The frames at which our units appeared as each type (made or morphed into), after the start.
    std::map<BWAPI::UnitType, std::vector<int>> appeared;
    int longestSupplyBlock = 0;             // over the whole game
    int longestSupplyBlockAfterOpening = 0; // once the opening's items were all taken
    int supplyBlockRun = 0;
    int longestEmptyQueueAfterOpening = 0;   // frames in a row
    int emptyQueueRun = 0;
    int plansLoaded = 0;               // queue refills with items after the opening
    double maxFrameMs = 0;
    double maxSliceMs = 0;             // the search's share of one frame
    int searchFrames = 0;

    bool openingDone() const { return remaining == 0 && abandonedFrame < 0; }
    int lastTakenFrame() const { return takenFrame.empty() ? -1 : takenFrame.back(); }
};

class Module : public Vellingrove::VellingroveModule
{
public:
    Module(std::string strategy, Watch& watch, std::function<void()> atStart, bool holdArmy)
        : _strategy(std::move(strategy)), _watch(watch), _atStart(std::move(atStart)), _holdArmy(holdArmy)
    {
    }

    void onStart() override
    {
        VellingroveModule::onStart();
        Config::Modules::UseStrategyIO = false;
        if (_atStart)
        {
            _atStart();
        }
        Config::Strategy::ChosenStrategy = _strategy;
        StrategyManager::Instance().adoptOpeningGroup();
        _watch.opening = StrategyManager::Instance().chosenBuildOrder().items();
        _watch.takenFrame.assign(_watch.opening.size(), -1);
        _watch.remaining = _watch.opening.size();
    }

    void onFrame() override
    {
        const int frame = BWAPI::Broodwar->getFrameCount();
        ZARNManager& search = ZARNManager::Instance();
        const bool searching = search.isSearching();
        const double searchBefore = search.getSearchTime();
        const bool emptyBefore = frame > 0 && ProductionManager::Instance().queue().isEmpty();

        if (_holdArmy)
        {
            CombatCommander::Instance().setAggression(false);
        }
        const std::int64_t start = PerformanceCounter::count();
        VellingroveModule::onFrame();
        const double frameMs = PerformanceCounter::elapsedMilliseconds(start, PerformanceCounter::count());
        _watch.maxFrameMs = std::max(_watch.maxFrameMs, frameMs);

        if (searching)
        {
            // The library's own measure of this frame's slice (a search started in an earlier frame).
            const double slice = search.getSearchTime() - searchBefore;
            _watch.maxSliceMs = std::max(_watch.maxSliceMs, slice);
            ++_watch.searchFrames;
        }

        ProductionManager& production = ProductionManager::Instance();
        const BuildOrderQueue& queue = production.queue();
        if (_watch.remaining > 0 && production.hasLeftBook())
        {
            // Cleared with opening items in it: the book is left only on the frame after the
            // queue ran empty by itself, so this is the jam rule or a loss.
            _watch.abandonedFrame = frame;
            _watch.remaining = 0;
        }
        else if (_watch.remaining > 0)
        {
            const std::size_t now = std::min(_watch.remaining, std::size_t(queue.size()));
            for (std::size_t i = _watch.opening.size() - _watch.remaining; i < _watch.opening.size() - now; ++i)
            {
                _watch.takenFrame[i] = frame;
            }
            _watch.remaining = now;
        }
        else if (emptyBefore && !queue.isEmpty())
        {
            ++_watch.plansLoaded;
        }

        const BWAPI::Player self = BWAPI::Broodwar->self();
        const int freeSupply = self->supplyTotal() - self->supplyUsed();
        const bool blocked = !queue.isEmpty() && queue.topItem().macroAct.isUnit() &&
                             queue.topItem().macroAct.getUnitType().supplyRequired() > freeSupply &&
                             self->supplyTotal() < 400;
        _watch.supplyBlockRun = blocked ? _watch.supplyBlockRun + 1 : 0;
        _watch.longestSupplyBlock = std::max(_watch.longestSupplyBlock, _watch.supplyBlockRun);
        if (_watch.openingDone())
        {
            _watch.longestSupplyBlockAfterOpening =
                std::max(_watch.longestSupplyBlockAfterOpening, std::min(_watch.supplyBlockRun, frame - _watch.lastTakenFrame()));
            _watch.emptyQueueRun = queue.isEmpty() ? _watch.emptyQueueRun + 1 : 0;
            _watch.longestEmptyQueueAfterOpening =
                std::max(_watch.longestEmptyQueueAfterOpening, _watch.emptyQueueRun);
        }
    }

    void onUnitCreate(BWAPI::Unit unit) override
    {
        VellingroveModule::onUnitCreate(unit);
        note(unit);
    }
    void onUnitMorph(BWAPI::Unit unit) override
    {
        VellingroveModule::onUnitMorph(unit);
        note(unit);
    }

private:
    void note(BWAPI::Unit unit)
    {
        const int frame = BWAPI::Broodwar->getFrameCount();
        if (frame > 0 && unit->getPlayer() == BWAPI::Broodwar->self())
        {
            _watch.appeared[unit->getType()].push_back(frame);
        }
    }

    std::string _strategy;
    Watch& _watch;
    std::function<void()> _atStart;
    bool _holdArmy;
};

// The side the bot plays against: "passive" or a scripted style ("rush", "timing", "macro").
struct Opponent
{
    std::string style = "passive";
    BWAPI::Race race = BWAPI::Races::Terran;
};

struct Game
{
    Watch watch;
    // False lets the bot's own rules command the army; set before play().
    bool holdArmy = true;
    std::unique_ptr<Arena::Match> match;
    Arena::MatchResult result;

    // `atStart` runs after the module's own start, before the strategy is forced (to register a
    // strategy of the test's own, for example).
    Game(const std::string& mapPath, BWAPI::Race race, const std::string& strategy, int frames,
         std::function<void()> atStart = {}, std::uint64_t seed = 1, const Opponent& opponent = {})
    {
        Arena::MatchSettings settings;
        settings.seed = seed;
        settings.frameLimit = frames;
        settings.keepRecords = false;
        settings.sides = {Arena::MeleeStart::Side{"Brackenfold", race},
                          Arena::MeleeStart::Side{opponent.style, opponent.race}};
        match = std::make_unique<Arena::Match>(Arena::MapLoader::load(mapPath), settings);
        match->attach(0, Arena::ModuleEntry{{}, [&, strategy, atStart] {
                         return new Module(strategy, watch, atStart, holdArmy);
                     }});
        const std::string style = opponent.style;
        match->attach(1, Arena::ModuleEntry{{}, [style]() -> BWAPI::AIModule* {
                          if (style == "passive")
                          {
                              return new Arena::PassiveModule;
                          }
                          return new Arena::ScriptedOpponent(style);
                      }});
    }

    // Plays until the frame limit, or (with stopWhen) until the test is content.
    void play(std::function<bool()> stopWhen = {})
    {
        if (stopWhen)
        {
            // The test looks at the game as side 0 sees it.
            match->observe([this, stopWhen](const Arena::World&) {
                match->game(0).activate();
                if (stopWhen())
                {
                    match->game(0).leaveGame();
                }
            });
        }
        result = match->run();
    }

    // How many of each unit type the opening asks for.
    std::map<BWAPI::UnitType, int> openingUnitCounts() const
    {
        std::map<BWAPI::UnitType, int> counts;
        for (const MacroAct& act : watch.opening)
        {
            if (act.isUnit())
            {
                ++counts[act.getUnitType()];
            }
        }
        return counts;
    }

    // The opening's units, techs and upgrades that the game does not show (yet): units that did
    // not appear as often as asked, techs not researched or under way, upgrades not begun.
    std::vector<std::string> missingFromGame()
    {
        std::vector<std::string> missing;
        for (const auto& [type, count] : openingUnitCounts())
        {
            const auto it = watch.appeared.find(type);
            if (it == watch.appeared.end() || int(it->second.size()) < count)
            {
                missing.push_back(type.getName());
            }
        }
        match->game(0).activate();
        const BWAPI::Player self = BWAPI::Broodwar->self();
        for (const MacroAct& act : watch.opening)
        {
            if (act.isTech() && !self->hasResearched(act.getTechType()) && !self->isResearching(act.getTechType()))
            {
                missing.push_back(act.getName());
            }
            if (act.isUpgrade() && self->getUpgradeLevel(act.getUpgradeType()) == 0 &&
                !self->isUpgrading(act.getUpgradeType()))
            {
                missing.push_back(act.getName());
            }
        }
        return missing;
    }

    // The frame by which every unit the opening asks for had appeared; -1 while some is missing.
    int allAppearedFrame() const
    {
        int last = 0;
        for (const auto& [type, count] : openingUnitCounts())
        {
            const auto it = watch.appeared.find(type);
            if (it == watch.appeared.end() || int(it->second.size()) < count)
            {
                return -1;
            }
            last = std::max(last, it->second[std::size_t(count - 1)]);
        }
        return last;
    }
};
}
