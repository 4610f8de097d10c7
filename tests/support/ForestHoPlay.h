#pragma once

namespace testsupport {

class ScriptedVelkorGame;

// Plays the forest's search, which must be the game's current scene, as a player does it with real
// mouse events, from wherever its saved steps stand: the cookies carried to the parrot, the feather
// it drops to the bat, both lenses into the glasses' frame (each only while its step is not done),
// every object still to find clicked, and the completion window clicked away after its first second.
// Returns once the scene manager has left the search for the forest, where the piston then flies into
// the inventory. Meant to be wrapped in ASSERT_NO_FATAL_FAILURE.
void PlayForestHoToItsEnd(ScriptedVelkorGame& game);

} // namespace testsupport
