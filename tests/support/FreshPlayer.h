#pragma once
#include "tests/support/ScriptedVelkorGame.h"

#include <gtest/gtest.h>

namespace testsupport {

// Lets one started game serve a whole table of a location's saved steps: before the next row, the
// game gets a new player's state, as a new start would give it.
//
// The scene on screen (if any) is left first, the way the main menu's "continue" enters a saved
// game: its teardown is over, and anything it writes on the way out is gone, before the player's
// state is emptied (what a replay from the main menu does to the profile) and the tutorial's steps
// on screen are forgotten (what leaving a game for the menu does). Afterwards no scene is on
// screen and the game holds a change to the scene just left: the caller writes the next player's
// state and enters the location (EnterCurrentScene) before it runs another frame, and then waits
// for the new scene (WaitForScene(nullptr)).
::testing::AssertionResult StartFreshPlayer(ScriptedVelkorGame& game);

} // namespace testsupport
