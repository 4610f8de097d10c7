#pragma once

namespace testsupport {

class ScriptedVelkorGame;

// Plays the search in Dolores's house, which must be the game's current scene, as a player does it
// with real mouse events: the scissors carried onto the thread and the nippers onto the bird (each
// only while its step is not done yet), every object still to find clicked, and the completion
// window clicked away after its first second. Returns once the scene manager has left the search
// for the house, where the reward then flies into the inventory. Meant to be wrapped in
// ASSERT_NO_FATAL_FAILURE.
void PlayDoloresHouseHoToItsEnd(ScriptedVelkorGame& game);

} // namespace testsupport
