#pragma once
#include "content/bonus/CE_TempleRuinsMG.h"

#include <string>

namespace Tide {
class BaseGameObj;
} // namespace Tide

namespace testsupport {

class ScriptedPlayer;

// The temple ruins' light-beam game's own click names: "apply" (the lock area), "point:<id>" (blue
// button 1 .. 6) and "circle:<id>" (target 0 .. 7); null for any other name.
Tide::BaseGameObj* FindTemplePart(Tide::CE_TempleRuinsMG& game, const std::string& name);

// Presses on blue button `id` where it stands, moves the pointer in a few steps and lets go over the
// scene point (x, y), as a player drags it; the frames after the release have run. The button need
// not be shown (a hidden one takes no drag).
void DragTempleButton(ScriptedPlayer& player, Tide::CE_TempleRuinsMG& game, int id, float x, float y);

} // namespace testsupport
