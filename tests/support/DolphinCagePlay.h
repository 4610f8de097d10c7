#pragma once
#include <array>

namespace testsupport {

class ScriptedVelkorGame;

// The buttons that open the dolphin cage's lock from its starting board, in order (button ids, the
// pistons' numbers). They were found by a search over the game's own push rules
// (CH1_FishingVillage_DolphinCage_MiniGame::Push) for the fewest presses: the dolphin's chip stops on
// the key cell and then on the door cell with the last press.
inline constexpr std::array<int, 7> kDolphinCageSolution{0, 1, 8, 14, 22, 12, 7};

// Plays the dolphin cage's lock the way a player does, with real clicks: the game's current scene must
// be the shut lock (just entered) and the inventory must hold the yellow stone. The stone goes in, the
// buttons play the solution, the dolphin's chip takes the key and reaches the door, and the scene goes
// back to the fishing village; returns once the village is on screen. Fails the test (assertions) on
// the way when anything is not as the game should have it.
// With `stopInWinPause` it returns as soon as the game is won, the game still on screen in its win
// pause (the player let go), instead of waiting for the way back.
void PlayDolphinCageToItsWin(ScriptedVelkorGame& game, bool stopInWinPause = false);

} // namespace testsupport
