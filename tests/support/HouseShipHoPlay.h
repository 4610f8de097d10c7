#pragma once

namespace testsupport {

class ScriptedVelkorGame;

// Plays the house ship's search, which must be the game's current scene (entered, its entry fade may
// still run), to its end with real clicks: knife, brush, pouch, coin and water each found in the
// picture and used from the panel on the next place of the chain, then the clamp found and the
// completion window clicked away. Afterwards the game is on its way to the Aquapolis house (wait for
// it with ScriptedVelkorGame::WaitForScene), where the valve comes into the inventory. Checks each
// step's flag and the object it brings out; wrap in ASSERT_NO_FATAL_FAILURE.
void PlayHouseShipSearchToItsEnd(ScriptedVelkorGame& game);

} // namespace testsupport
