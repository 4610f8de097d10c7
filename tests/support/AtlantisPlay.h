#pragma once

namespace testsupport {

class ScriptedVelkorGame;

// The Atlantis device of the bonus Aquapolis centre played on screen with real mouse events, from its
// locked state (the coats not yet set must be in the inventory) or from any level of its board to its
// win: each coat still missing is taken from the panel onto the device, then every level is lit by the
// kept placements (AtlantisModel::KeptWin), each piece dragged from its home onto its bubble. The game's
// current scene must be the device, just entered. Returns once the device has sent the player back to
// the centre (with `backToTheCentre`; otherwise as soon as it is won, as in a replay from the extras).
// Asserts; wrap the call in ASSERT_NO_FATAL_FAILURE.
void PlayAtlantisToItsWin(ScriptedVelkorGame& game, bool backToTheCentre = true);
// Only the first coat still missing taken from the panel onto the locked device (just entered);
// returns as soon as it has left the hand.
void PutACoatIntoTheAtlantisDevice(ScriptedVelkorGame& game);

} // namespace testsupport
