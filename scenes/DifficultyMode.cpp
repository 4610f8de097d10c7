#include "scenes/DifficultyMode.h"

#include "app/core/NamedValueStore.h"

namespace Tide {

int GetHardMode() {
    return GetProfileInt(L"HARD_MODE", kHardModeCasual);
}

void SetHardMode(int mode) {
    SetProfileInt(L"HARD_MODE", mode);
}

bool IsInteractiveModeEnabled() {
    return GetProfileBool(L"Is_enabled_interactive_mode", true);
}

void SetInteractiveModeEnabled(bool enabled) {
    SetProfileBool(L"Is_enabled_interactive_mode", enabled);
}

} // namespace Tide
