#pragma once

namespace testsupport {

class ScriptedVelkorGame;

// Chapter 3's searches played on screen with real mouse events, each from wherever its saved steps
// stand to its end. Each expects its search to be the game's current scene (entered; its entry
// fade may still run) and returns once the completion window was clicked away, with the game on
// its way to the search's location, where the reward then flies into the inventory. Wrap them in
// ASSERT_NO_FATAL_FAILURE.

// The sea hall: the brush to the glass and the scissors to the paper (each only while its step is
// not done), then every object still to find. The reward is the welding torch ("CH3-WELDING").
void PlaySeaHallHoToItsEnd(ScriptedVelkorGame& game);

// The wharf: the brush onto the mask and the cake to the raven, then every object still to find.
// The reward is the muzzle ("CH3-MUZZLE").
void PlayWharfHoToItsEnd(ScriptedVelkorGame& game);

// The ancestors' table: each step object found and used on its place in the chain's order, the
// book opened by a click, the number wheels of the box's close-up turned to 6, 2, 7, 5 with the
// arrows (from the values they hold), and the tin sheet found last. The reward is the tin sheet
// ("CH3-TIN-SHEET").
void PlayAncestorsTableHoToItsEnd(ScriptedVelkorGame& game);

// Opens the table's close-up by a click on the box (the typewriter must have printed the code) and
// turns its wheels with the arrows, each the shorter way, to the solution; returns once the
// close-up has closed and the picture takes clicks again.
void SolveAncestorsTableWheels(ScriptedVelkorGame& game);

} // namespace testsupport
