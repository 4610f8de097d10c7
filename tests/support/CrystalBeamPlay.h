#pragma once
#include <array>

namespace testsupport {

class ScriptedVelkorGame;

// How often each ring of the residence's crystal lock is clicked, from the start angles, to align
// all three sources: [source][ring]. The links fix each count modulo 12, so this is also the
// shortest way (59 clicks).
inline constexpr std::array<std::array<int, 3>, 3> kCrystalBeamWinningClicks{
    {{10, 8, 0}, {8, 1, 3}, {11, 11, 7}}};

// The name a scripted player clicks for a ring: its node in the sample scene.
const char* CrystalBeamRingNode(int source, int ring);

// Plays the crystal lock on screen to its win with real clicks: a locked game takes the crystal
// from the inventory first (it must be there), then every ring is clicked as the table says, each
// click waiting for the turn to end, and the game's own way back to the residence is waited for.
// Asserts (wrap it in ASSERT_NO_FATAL_FAILURE); the residence is the current scene afterwards.
// With `stopInWinPause` it returns as soon as the game is won, the game still on screen in its win
// pause (the player let go), instead of waiting for the way back.
void PlayCrystalBeamMiniGameToItsWin(ScriptedVelkorGame& game, bool stopInWinPause = false);

} // namespace testsupport
