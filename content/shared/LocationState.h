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

// The once-per-state reaction of a location to its mini-game's result: each of the states 2, 0, 3, 4
// and 1 has its own scene bool of the location ("<id>_log_GAME_NOT_STARTED", "_IN_PROCESS",
// "_WIN_NOT_COMPLETE_WITHOUT_INVENTORY", "_WIN_NOT_COMPLETE_WITH_INVENTORY", "_WIN"). The state found
// is returned, and its bool set, only while that bool is unset; otherwise -1 (nothing to react to).
// A state the game never stores (any other value) is -1 as well.
int TakeMiniGameStateOnce(const std::string& miniGameId);

// The hidden-object scene has been completed ("<id>_complete_no_object_name" non-zero).
bool IsHidenSceneComplete(const std::string& hidenSceneId);

// Marks the hint action `id` done in the game's hint service (nothing while no game runs).
void MarkHintDone(int id);

} // namespace Tide
