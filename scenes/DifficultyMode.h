#pragma once
#include <string>

namespace Tide {

// The player's difficulty (profile int "HARD_MODE": 0 casual, 1 advanced, 2 hardcore; 0 when
// unset) and the interactive mode (profile bool "Is_enabled_interactive_mode", on when unset).
enum HardModeLevel { kHardModeCasual = 0, kHardModeAdvanced = 1, kHardModeHardcore = 2 };

// A stored value outside 0 .. 2 (a damaged or hand-edited profile) reads as casual.
int GetHardMode();
void SetHardMode(int mode);
bool IsInteractiveModeEnabled();
void SetInteractiveModeEnabled(bool enabled);

// ---- What each mode changes ----
// Readers pass the mode they read (GetHardMode); each answers for casual, advanced and hardcore.

// Sparkles over pick-up points and catchers while the player idles; casual only.
bool AreGlintsEnabled(int mode);
// The catchers' looping hint particles; casual only.
bool AreHintParticlesEnabled(int mode);
// Random clicking in hidden-object scenes is punished; advanced and hardcore.
bool IsMisclickPenaltyEnabled(int mode);
// The hint button's charge added per tick.
float HintRechargeRate(int mode);
// The hint button's charge carries over between scenes; in hardcore it starts empty in each.
bool IsHintChargeKept(int mode);
// The helpful remarks of locations and dynamic hidden-object scenes; casual only.
bool AreGuidanceRemarksShown(int mode);
// Choosing the mode with OK also skips the tutorial; hardcore only.
bool DoesModeSkipTutorial(int mode);

// ---- Message-line remarks ----
// Casual players hear the scene's own remark; the other modes a generic one picked by `random`
// (any value of the run-time library's rand()).

std::wstring WrongItemText(int mode, const std::wstring& sceneKey, int random);
std::wstring TakeItemText(int mode, const std::wstring& sceneKey, int random);

} // namespace Tide
