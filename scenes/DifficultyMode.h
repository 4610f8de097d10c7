#pragma once

namespace Tide {

// The player's difficulty (profile int "HARD_MODE": 0 casual, 1 advanced, 2 hardcore; 0 when
// unset) and the interactive mode (profile bool "Is_enabled_interactive_mode", on when unset).
enum HardModeLevel { kHardModeCasual = 0, kHardModeAdvanced = 1, kHardModeHardcore = 2 };

int GetHardMode();
void SetHardMode(int mode);
bool IsInteractiveModeEnabled();
void SetInteractiveModeEnabled(bool enabled);

} // namespace Tide
