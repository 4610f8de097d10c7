/*
 * Keeps each counter's waiting pop-up as three separate profile values, whose keys are a fixed
 * prefix followed by the counter. Values never written read as state 0, tier 0 and an empty scene,
 * so a fresh profile has nothing pending.
 */
#include "hud/AchievementPending.h"

#include "core/NamedValueStore.h"

namespace Tide {

namespace {

std::wstring Key(const wchar_t* prefix, int counter) {
    return prefix + std::to_wstring(counter);
}

// This prefix has no closing underscore, unlike the other two: counter 4 gives "..._STATE4" but
// "..._COUNTER_4". Changing any spelling makes values already saved read as missing.
const wchar_t* const kStateKey = L"ACIEVEMENTS_NEED_SHOW_CONGRATULATION_WND_STATE";
const wchar_t* const kTierKey = L"ACIEVEMENTS_NEED_SHOW_CONGRATULATION_WND_COUNTER_";
const wchar_t* const kSceneKey = L"ACIEVEMENTS_NEED_SHOW_CONGRATULATION_WND_LOC_NAME_";

} // namespace

int GetPendingCongratulationState(int counter) {
    return GetProfileInt(Key(kStateKey, counter), 0);
}

void SetPendingCongratulationState(int counter, int state) {
    SetProfileInt(Key(kStateKey, counter), state);
}

int GetPendingCongratulationTier(int counter) {
    return GetProfileInt(Key(kTierKey, counter), 0);
}

void SetPendingCongratulationTier(int counter, int tier) {
    SetProfileInt(Key(kTierKey, counter), tier);
}

std::wstring GetPendingCongratulationScene(int counter) {
    return GetProfileString(Key(kSceneKey, counter), L"");
}

void SetPendingCongratulationScene(int counter, const std::wstring& scene) {
    SetProfileString(Key(kSceneKey, counter), scene);
}

} // namespace Tide
