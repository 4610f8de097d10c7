#pragma once

namespace testsupport {

class ScriptedVelkorGame;

// The ancestral hall's device played on screen with real mouse events from wherever its saved state
// stands to its end: while it is locked the two sea horses are taken from the panel and put in, the
// rest of the kept knight's tour (the board must stand on it) is jumped with clicks,
// and the cartridge clip is taken. Expects the device to be the game's current scene (entered; its
// entry fade may still run) and the horses it still lacks in the panel; returns once the game has led
// back to the hall (with `toTheWinPause`, as soon as the board is won and its halves have slid apart
// on the clip). Wrap it in ASSERT_NO_FATAL_FAILURE.
void PlayAncestralHallDeviceToItsEnd(ScriptedVelkorGame& game, bool toTheWinPause = false);
// Only the first sea horse still missing put into the locked device (just entered); returns as soon
// as it has left the hand.
void PutASeaHorseIntoTheHallDevice(ScriptedVelkorGame& game);

} // namespace testsupport
