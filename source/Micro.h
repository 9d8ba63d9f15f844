#pragma once
// The unit-command helpers through which the bot gives nearly all of its unit orders. Each skips
// the commonest wasted command: a unit already commanded this frame (its last command frame is the
// current frame or later), a unit in the middle of its attack animation, and a repeat of the
// command the unit is already carrying out. They keep no state; the repeat tests read the host's
// record of the unit's last command. With Config::Debug::DrawUnitTargetInfo each command issued
// is drawn as a line from the unit to its target with a dot at each end.
//
// A bad argument (a missing or foreign unit, a missing target, an invalid position) is reported
// and nothing is commanded; Micro::move stays silent about it. A refused command is not retried.
// Micro::rightClick does not skip a repeated right-click on the same target: the worker code
// gives a new job with it, and the host treats a repeated right-click on a resource as harmless.
#include <BWAPI.h>

namespace Micro
{
void attackUnit(BWAPI::Unit unit, BWAPI::Unit target);
void attackMove(BWAPI::Unit unit, BWAPI::Position target);
void move(BWAPI::Unit unit, BWAPI::Position target);
void rightClick(BWAPI::Unit unit, BWAPI::Unit target);
void repair(BWAPI::Unit unit, BWAPI::Unit target);
void returnCargo(BWAPI::Unit worker);
// True when the host took the command.
bool stim(BWAPI::Unit unit);
bool mergeArchon(BWAPI::Unit templar1, BWAPI::Unit templar2);
// A scanner sweep from the Comsat Station with the most energy (above 49), at most one per map
// grid cell every 240 frames; the cell counts as scanned only when the host took the sweep.
bool scan(BWAPI::Position target);
// A ranged unit attacks when its weapon will be ready by the time it is in range, and otherwise
// steps back as far again from the target.
void kite(BWAPI::Unit unit, BWAPI::Unit target);
// Mutalisks and Vultures: attack when the weapon is (nearly) ready, otherwise flee 64 pixels.
void hitAndRun(BWAPI::Unit unit, BWAPI::Unit target);
// A vector of length 64 pointing from `from` to `to`.
BWAPI::Position fleeVector(BWAPI::Unit from, BWAPI::Unit to);
}
