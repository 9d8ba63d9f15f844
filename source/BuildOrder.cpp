/*
 * Grows a build order; the race check only reports, so item positions never shift because of a
 * mismatch.
 */
#include "BuildOrder.h"

#include "AssertReporter.h"

void BuildOrder::add(const MacroAct& act)
{
    if (act.getRace() != _race && !act.isCommand())
    {
        AssertReporter::report("act.getRace() == getRace() || act.isCommand()", __FILE__, __LINE__,
                               "Trying to add different Race MacroAct to build order");
    }
    _buildOrder.push_back(act);
}
