#pragma once
// An arena scenario played by hand for the bot's tests: units placed through the scenario, the
// terrain analysed, and each frame the waiting unit events handed to the module (as the host does
// before onFrame) followed by the frame loop. The world's frame only advances with advance().
#include "FrameCommander.h"
#include "VellingroveModule.h"

#include <BWTA.h>
#include <MapLoader.h>
#include <MeleeStart.h>
#include <Scenario.h>

#include <string>

namespace ArenaGameDriver
{
struct Driver
{
    Arena::Scenario scenario;
    Vellingrove::VellingroveModule module;

    explicit Driver(Arena::Map map) : scenario(std::move(map)) {}
    explicit Driver(const std::string& mapPath) : scenario(Arena::MapLoader::load(mapPath)) {}

    Arena::World& world() { return scenario.world(); }

    // The map's resources and both sides' starting units on the given start tiles, then the terrain
    // analysis, as at the start of a melee game (our side is 0).
    void startAt(BWAPI::TilePosition ours, BWAPI::TilePosition theirs)
    {
        scenario.placeMapNeutrals();
        Arena::MeleeStart::placeStartingUnits(world(), 0, ours);
        Arena::MeleeStart::placeStartingUnits(world(), 1, theirs);
        world().markStartingUnits();
        analyze();
    }

    // The start steps that read the game but not the configuration: the libraries' tables and
    // the terrain analysis.
    void analyze()
    {
        scenario.as(0);
        Vellingrove::VellingroveModule::setUpLibraryTables();
        BWTA::readMap();
        BWTA::analyze();
    }

    // Visibility brought up to date and its events, with the other waiting ones, handed to the module.
    void deliverEvents()
    {
        scenario.refresh();
        scenario.as(0);
        for (const Arena::GameEvent& e : scenario.events(0))
        {
            world().setEventUnit(e.unit);
            switch (e.kind)
            {
            case Arena::EventKind::Show: module.onUnitShow(e.unit); break;
            case Arena::EventKind::Hide: module.onUnitHide(e.unit); break;
            case Arena::EventKind::Create: module.onUnitCreate(e.unit); break;
            case Arena::EventKind::Destroy: module.onUnitDestroy(e.unit); break;
            case Arena::EventKind::Morph: module.onUnitMorph(e.unit); break;
            case Arena::EventKind::Complete: module.onUnitComplete(e.unit); break;
            case Arena::EventKind::Renegade: module.onUnitRenegade(e.unit); break;
            }
            world().setEventUnit(nullptr);
        }
    }

    // The events, then the frame loop, on the current frame.
    void frame()
    {
        deliverEvents();
        FrameCommander::Instance().update();
    }

    void advance(int frames = 1) { scenario.step(frames); }

    // What the bot drew and said on the current frame.
    const Arena::FrameRecord& record() { return world().record(0).at(world().frame()); }
};
}
