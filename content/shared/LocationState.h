#pragma once
#include <string>

namespace Tide {

// What every location reads of other scenes, and how it marks its hint actions. A
// location keeps nothing in memory: these go to the player's profile.

// The saved state of a mini-game scene ("<id>_GAME_STATE"): 2 not started (also before the first
// visit), 0 in play, 3 and 4 won but not complete, 1 won and complete.
int MiniGameState(const std::string& miniGameId);

// True once, on the first call after the mini-game was won and completed (state 1): the location's
// scene bool "<id>_log_GAME_WIN" is set then, so the location plays its reaction to the win once.
// States 3 and 4 leave the flag unset.
bool TakeMiniGameWinOnce(const std::string& miniGameId);

// The hidden-object scene has been completed ("<id>_complete_no_object_name" non-zero).
bool IsHidenSceneComplete(const std::string& hidenSceneId);

// Marks the hint action `id` done in the game's hint service (nothing while no game runs).
void MarkHintDone(int id);

} // namespace Tide
