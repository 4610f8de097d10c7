#pragma once
#include <vector>

namespace testsupport {

class ScriptedVelkorGame;

// The arrows (2 left, 3 right, 4 up, 5 down) that lead the chip of Dolores's door from its start
// over all twelve pearls to the exit: a shortest way, found by a search over the maze's rules and
// kept as data (60 moves).
inline const std::vector<int>& DoloresDoorWinningMoves() {
    static const std::vector<int> moves{5, 5, 2, 2, 2, 2, 4, 4, 5, 5, 5, 3, 5, 5, 4, 3, 3, 3, 3, 3,
                                        3, 3, 4, 4, 3, 4, 4, 2, 2, 5, 2, 3, 5, 5, 5, 3, 5, 5, 5, 3,
                                        2, 5, 2, 4, 2, 2, 2, 2, 4, 2, 3, 3, 5, 3, 5, 2, 5, 2, 2, 2};
    return moves;
}

// The name a scripted player clicks for an arrow: its node in the sample scene.
const char* DoloresDoorArrowNode(int direction);

// Plays the lock of Dolores's door on screen to its win with real clicks: the parts still missing
// are taken from the inventory and applied (they must be there), the cover is waited for, the chip
// is steered along the kept way from wherever the game starts it (a fresh board), and the game's own
// way back to the embankment is waited for. Asserts (wrap it in ASSERT_NO_FATAL_FAILURE); the
// embankment is the current scene afterwards.
// With `stopInWinPause` it returns as soon as the game is won, the game still on screen in its win
// pause (the player let go), instead of waiting for the way back.
void PlayDoloresDoorMiniGameToItsWin(ScriptedVelkorGame& game, bool stopInWinPause = false);

} // namespace testsupport
