// A module for the arena's tests: it writes every call it receives, one line each, to the file
// named by ARENA_TEST_MODULE_LOG, and on frame 0 gives one command the host takes (a worker moves)
// and one it refuses (the depot moves).
#include <BWAPI.h>
#include <cstdio>
#include <cstdlib>

namespace
{
using namespace BWAPI;

class RecordingModule : public AIModule
{
public:
    // The variable must be set before the module is created. If the file cannot be opened, _log is
    // null and write() does nothing.
    RecordingModule() : _log(std::fopen(std::getenv("ARENA_TEST_MODULE_LOG"), "w")) {}
    ~RecordingModule() override
    {
        if (_log) std::fclose(_log);
    }

    void onStart() override { write("start %d", Broodwar->getFrameCount()); }
    void onEnd(bool isWinner) override { write("end %d", isWinner ? 1 : 0); }
    void onFrame() override
    {
        write("frame %d", Broodwar->getFrameCount());
        // Commands and the printed unit count belong to frame 0 alone; later frames only log their
        // number.
        if (Broodwar->getFrameCount() != 0) return;
        for (Unit u : Broodwar->self()->getUnits())
        {
            // _moved keeps the result of the order, so a refused worker lets the next one try, and
            // after one success no other is sent. The target is 64 pixels, two tiles, further
            // down.
            if (u->getType().isWorker() && !_moved)
                _moved = u->move(u->getPosition() + Position(0, 64));
            if (u->getType().isResourceDepot()) u->move(u->getPosition());
        }
        Broodwar->printf("%d units", int(Broodwar->self()->getUnits().size()));
    }
    void onSendText(std::string text) override { write("text %s", text.c_str()); }
    void onUnitShow(Unit u) override { unit("show", u); }
    void onUnitHide(Unit u) override { unit("hide", u); }
    void onUnitCreate(Unit u) override { unit("create", u); }
    void onUnitDestroy(Unit u) override { unit("destroy", u); }
    void onUnitMorph(Unit u) override { unit("morph", u); }
    void onUnitComplete(Unit u) override { unit("complete", u); }
    void onUnitRenegade(Unit u) override { unit("renegade", u); }

private:
    // Shared by all unit events: the event, then the unit's id, type and whether it belongs to
    // this player.
    void unit(const char* event, Unit u)
    {
        write("%s %d %s %s", event, u->getID(), u->getType().getName().c_str(),
              u->getPlayer() == Broodwar->self() ? "own" : "other");
    }
    // The arguments go straight to fprintf, so strings must be passed as c_str().
    template <class... Args>
    void write(const char* format, Args... args)
    {
        if (!_log) return;
        std::fprintf(_log, format, args...);
        std::fputc('\n', _log);
        // Flushing each line keeps the log complete up to the last call even if the process dies.
        std::fflush(_log);
    }

    std::FILE* _log;
    bool _moved = false;
};
}

extern "C" {
// Broodwar works through this pointer, so the host must call gameInit before any callback of the
// module.
void gameInit(BWAPI::Game* game) { BWAPI::BroodwarPtr = game; }
BWAPI::AIModule* newAIModule() { return new RecordingModule; }
}
