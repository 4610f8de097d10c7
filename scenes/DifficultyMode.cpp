/*
 * Reads and writes the difficulty and the interactive mode in the profile, and answers what each
 * difficulty changes. The rule functions work on the mode passed in and do not read the profile
 * themselves, so a caller can read the mode once and put several questions to it.
 */
#include "scenes/DifficultyMode.h"

#include "core/NamedValueStore.h"
#include "engine/KLog.h"

namespace Tide {

namespace {

constexpr float kCasualRechargeRate = 0.1f;
constexpr float kHarderRechargeRate = 0.03f;

// In the order rand() picks them.
constexpr const wchar_t* kWrongItemTexts[] = {L"CLICK_HINT_WRONG_ITEM3", L"CLICK_HINT_WRONG_ITEM2",
                                              L"CLICK_HINT_WRONG_ITEM1", L"CLICK_HINT_WRONG_ITEM0"};
constexpr const wchar_t* kTakeItemTexts[] = {L"CASUAL_TAKE_ITEM1", L"CASUAL_TAKE_ITEM2",
                                             L"CASUAL_TAKE_ITEM3"};

// A negative value still picks one of the `count`.
template <size_t N> const wchar_t* Pick(const wchar_t* const (&texts)[N], int random) {
    // The remainder takes the sign of the dividend, so it is shifted up and reduced again: -5 with
    // 4 texts gives -1, then 3, then index 3; 5 gives 1, then 5, then index 1.
    const int count = int(N);
    return texts[((random % count) + count) % count];
}

} // namespace

int GetHardMode() {
    const int mode = GetProfileInt(L"HARD_MODE", kHardModeCasual);
    if (mode >= kHardModeCasual && mode <= kHardModeHardcore) return mode;
    // Read on every tick by some scenes: say it once for each bad value.
    static int reported = kHardModeCasual;
    if (mode != reported) {
        reported = mode;
        logMessage("Tide::GetHardMode : ERROR : stored difficulty %d is not 0, 1 or 2; playing casual.",
                   mode);
    }
    return kHardModeCasual;
}

void SetHardMode(int mode) {
    // Stored without a range check; GetHardMode does the checking when it reads the value back.
    SetProfileInt(L"HARD_MODE", mode);
}

bool IsInteractiveModeEnabled() {
    return GetProfileBool(L"Is_enabled_interactive_mode", true);
}

void SetInteractiveModeEnabled(bool enabled) {
    SetProfileBool(L"Is_enabled_interactive_mode", enabled);
}

// ---- What each mode changes ----

bool AreGlintsEnabled(int mode) {
    return mode == kHardModeCasual;
}

bool AreHintParticlesEnabled(int mode) {
    return mode == kHardModeCasual;
}

bool IsMisclickPenaltyEnabled(int mode) {
    return mode != kHardModeCasual;
}

float HintRechargeRate(int mode) {
    // The two harder modes share one rate, less than a third of the casual one.
    return mode == kHardModeCasual ? kCasualRechargeRate : kHarderRechargeRate;
}

bool IsHintChargeKept(int mode) {
    return mode != kHardModeHardcore;
}

bool AreGuidanceRemarksShown(int mode) {
    return mode == kHardModeCasual;
}

bool DoesModeSkipTutorial(int mode) {
    return mode == kHardModeHardcore;
}

// ---- Message-line remarks ----

std::wstring WrongItemText(int mode, const std::wstring& sceneKey, int random) {
    return mode == kHardModeCasual ? sceneKey : Pick(kWrongItemTexts, random);
}

std::wstring TakeItemText(int mode, const std::wstring& sceneKey, int random) {
    return mode == kHardModeCasual ? sceneKey : Pick(kTakeItemTexts, random);
}

} // namespace Tide
