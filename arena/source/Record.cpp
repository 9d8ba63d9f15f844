/*
 * Adds to the newest entry while the frame number stays the same, and counts commands apart from
 * the entries, so the totals outlive a dropped history.
 */
#include "Record.h"

namespace Arena
{
FrameRecord& Record::at(int frame)
{
    // Opening an entry may move the others, so a returned reference holds only until the next new
    // frame.
    if (_frames.empty() || _frames.back().frame != frame)
    {
        if (!_keepHistory) _frames.clear();
        _frames.push_back(FrameRecord{});
        _frames.back().frame = frame;
    }
    return _frames.back();
}

const FrameRecord* Record::find(int frame) const
{
    for (const FrameRecord& f : _frames)
        if (f.frame == frame) return &f;
    return nullptr;
}

void Record::countCommand(bool accepted)
{
    ++_given;
    if (accepted) ++_taken;
}
}
