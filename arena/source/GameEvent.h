#pragma once
// A unit event as the host delivers it to one module. Within a frame the events go out grouped by
// kind in the order of this enumeration (each group in the order the events happened), all before
// the module's onFrame.
namespace Arena
{
class ArenaUnit;

enum class EventKind
{
    Show,
    Hide,
    Create,
    Destroy,
    Morph,
    Complete,
    Renegade,
};

struct GameEvent
{
    EventKind kind;
    ArenaUnit* unit;
};
}
