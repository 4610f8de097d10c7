#pragma once

namespace testsupport {

class ScriptedVelkorGame;

// Plays the small island's search, which must be the game's current scene (entered, its entry fade
// may still run), to its end with real clicks: each object found in the picture and used from the
// panel in the order the chain allows (the knife and the rope first, as the tutorial asks on a first
// visit), then the completion window clicked away. Afterwards the game is on its way to the island
// (wait for it with ScriptedVelkorGame::WaitForScene), where the whistle comes into the inventory.
// Checks each step's flag and the object it brings out as it goes; wrap in ASSERT_NO_FATAL_FAILURE.
void PlaySmallIslandSearchToItsEnd(ScriptedVelkorGame& game);

} // namespace testsupport
