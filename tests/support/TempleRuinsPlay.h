#pragma once
#include "content/bonus/CE_TempleRuinsMG.h"

#include <string>

namespace Tide {
class BaseGameObj;
} // namespace Tide

namespace testsupport {

class ScriptedPlayer;
class ScriptedVelkorGame;

// The temple ruins' light-beam game's own click names: "apply" (the lock area), "point:<id>" (blue
// button 1 .. 6) and "circle:<id>" (target 0 .. 7); null for any other name.
Tide::BaseGameObj* FindTemplePart(Tide::CE_TempleRuinsMG& game, const std::string& name);

// Presses on blue button `id` where it stands, moves the pointer in a few steps and lets go over the
// scene point (x, y), as a player drags it; the frames after the release have run. The button need
// not be shown (a hidden one takes no drag).
void DragTempleButton(ScriptedPlayer& player, Tide::CE_TempleRuinsMG& game, int id, float x, float y);

// The light beams played with real mouse events from wherever their saved steps stand to the crown:
// the kraken note taken, the crown's parts and the blueprint applied (each only while needed), the
// six buttons dragged to the solution the game's data keeps, and the crown taken; the game then leads
// back to the temple ruins. Precondition: the game is the current scene, just entered, and the items
// it still needs are in the inventory. Returns once the ruins' scene has come. Wrap it in
// ASSERT_NO_FATAL_FAILURE. With `toTheWinPause` it returns as soon as every target is lit and the crown
// shines, before it is taken.
void PlayTempleBeamsToTheCrown(ScriptedVelkorGame& game, bool toTheWinPause = false);
// Only the first item the locked light beams still need (the crown's parts, else the blueprint) applied,
// the game just entered with its note taken; returns as soon as the item has left the hand.
void ApplyACrownItemToTheBeams(ScriptedVelkorGame& game);

} // namespace testsupport
