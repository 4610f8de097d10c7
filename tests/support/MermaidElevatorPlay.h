#pragma once
#include <string_view>

namespace testsupport {

class ScriptedVelkorGame;

// A line of play that sorts the mermaid's elevator from its starting layout, one letter a button:
// "L" rides left, "R" rides right, "T" turns the claws, "X" throws. It was found by a search over the
// game's own rules (CH1_CityOutscirts_MermaidMG::Layout), a best-first search that favours boards with
// more gems in place; the board is sorted at the end of its last ride and not before.
inline constexpr std::string_view kMermaidElevatorSolution =
    "LTXRRXLLXRTXLXTXRXLXRXLXRTXTXTXTXTXTXLTXRXRXLXRXLLXRRTXTXTXTXTXTLLXRTXRXLLXRRX";

// Plays the mermaid's elevator the way a player does, with real clicks: the game's current scene must
// be the locked machine (just entered) and the inventory must hold the mermaid figure. The figure is
// taken from the panel and put on the mounting, the platform rises, the buttons play the solution to
// the win, and the scene goes back to the city outskirts; returns once the outskirts are on screen.
// Fails the test (assertions) on the way when anything is not as the game should have it.
// With `stopInWinPause` it returns as soon as the game is won, the game still on screen in its win
// pause (the player let go), instead of waiting for the way back.
void PlayMermaidElevatorToItsWin(ScriptedVelkorGame& game, bool stopInWinPause = false);

} // namespace testsupport
