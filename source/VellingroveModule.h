#pragma once
// The module's face to the host: the handlers of the host's module contract. The module holds no
// state and no game logic. At start it sets up the libraries and the terrain analysis, reads the
// configuration and applies the game settings; every frame it runs the frame loop, or, while the
// configuration file is missing or broken, only draws a panel that says so; unit events go to the
// managers that listen to them, which are built on first use. The exports gameInit and
// newAIModule (declared in BWAPI/AIModule.h) are defined with it.
#include <BWAPI.h>
#include <string>

namespace Vellingrove
{
class VellingroveModule : public BWAPI::AIModule
{
public:
    void onStart() override;
    void onEnd(bool isWinner) override;
    void onFrame() override;
    void onSendText(std::string text) override;
    void onPlayerLeft(BWAPI::Player player) override;
    void onNukeDetect(BWAPI::Position target) override;
    void onUnitDiscover(BWAPI::Unit unit) override;
    void onUnitEvade(BWAPI::Unit unit) override;
    void onUnitShow(BWAPI::Unit unit) override;
    void onUnitHide(BWAPI::Unit unit) override;
    void onUnitCreate(BWAPI::Unit unit) override;
    void onUnitDestroy(BWAPI::Unit unit) override;
    void onUnitMorph(BWAPI::Unit unit) override;
    void onUnitRenegade(BWAPI::Unit unit) override;
    void onUnitComplete(BWAPI::Unit unit) override;

    // The two libraries' tables, built from the host's type data: the first steps of onStart.
    static void setUpLibraryTables();

    // The panels that stand in for the frame loop when the configuration file was not found, or
    // was found but could not be parsed. Drawn in screen coordinates.
    static void drawConfigNotFoundPanel();
    static void drawConfigParseErrorPanel();
};
}
