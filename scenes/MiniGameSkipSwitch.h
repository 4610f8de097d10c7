#pragma once

namespace Tide {

// Whether the mini-game hint button may skip a mini-game: true at load, cleared by the game
// application's constructor.
extern bool g_miniGameSkipSwitch;

} // namespace Tide
