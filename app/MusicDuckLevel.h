#pragma once

namespace Tide {

// The level the game's music is ducked to under voice-overs: 0 (silent) at start; a scene raises it
// to 20 (quiet) before a monologue that should keep the music faintly audible, and sets it back.
void SetMusicDuckLevelQuiet();
void SetMusicDuckLevelSilent();
int GetMusicDuckLevel();

} // namespace Tide
