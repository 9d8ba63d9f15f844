#pragma once
// The module: the host calls its handlers (at game start and end, every frame, on every unit
// event and on every line the local user types). Every handler does nothing by default.
#include <BWAPI/Position.h>
#include <string>

namespace BWAPI
{
class Game;
class PlayerInterface;
class UnitInterface;
using Player = PlayerInterface*;
using Unit = UnitInterface*;

class AIModule
{
public:
    virtual ~AIModule() = default;
    virtual void onStart() {}
    virtual void onEnd(bool isWinner) { (void)isWinner; }
    virtual void onFrame() {}
    virtual void onSendText(std::string text) { (void)text; }
    virtual void onReceiveText(Player player, std::string text) { (void)player; (void)text; }
    virtual void onPlayerLeft(Player player) { (void)player; }
    virtual void onNukeDetect(Position target) { (void)target; }
    virtual void onUnitDiscover(Unit unit) { (void)unit; }
    virtual void onUnitEvade(Unit unit) { (void)unit; }
    virtual void onUnitShow(Unit unit) { (void)unit; }
    virtual void onUnitHide(Unit unit) { (void)unit; }
    virtual void onUnitCreate(Unit unit) { (void)unit; }
    virtual void onUnitDestroy(Unit unit) { (void)unit; }
    virtual void onUnitMorph(Unit unit) { (void)unit; }
    virtual void onUnitRenegade(Unit unit) { (void)unit; }
    virtual void onSaveGame(std::string gameName) { (void)gameName; }
    virtual void onUnitComplete(Unit unit) { (void)unit; }
};
}

// The module contract: a module library exports these two functions with C linkage. The host calls
// gameInit first (the module keeps the game in BWAPI::BroodwarPtr), then newAIModule, and owns and
// deletes the module object it returns. Both keep default visibility, so that a module built with
// hidden visibility still exports them.
extern "C" {
__attribute__((visibility("default"))) void gameInit(BWAPI::Game* game);
__attribute__((visibility("default"))) BWAPI::AIModule* newAIModule();
}
