/*
 * Keeps the listeners and the set of active steps in function-local statics, and the disabled
 * flags in the profile. Starting or ending a step changes the active set first and tells the
 * listeners afterwards, so a listener that asks during the call sees the new state. Ending a step
 * does not disable it; the two are separate calls, as LetHintButtonAct shows.
 */
#include "scenes/Tutorial.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "framework/SoundEffectTable.h"

#include <algorithm>
#include <set>
#include <vector>

namespace Tide {

namespace {

constexpr const wchar_t* kSkippedIntKey = L"TUTORIAL_SKIPED";
constexpr const wchar_t* kSkippedBoolKey = L"TUTORIAL_SKIPPED";

// Built on first use, so a call made during static initialisation finds a ready list.
std::vector<Tutorial::TutorialListener*>& Listeners() {
    static std::vector<Tutorial::TutorialListener*> listeners;
    return listeners;
}

std::set<int>& ActiveSteps() {
    static std::set<int> steps;
    return steps;
}

// Step 7 gives TUTORIAL_DISABLED_7; changing the format would lose touch with flags already
// stored.
std::wstring DisabledKey(int step) {
    return StrFormatW(L"TUTORIAL_DISABLED_%d", step);
}

// Calls `call` on every listener registered now that is still registered when its turn comes: a
// listener may take itself or another one out while it is told.
template <typename Call> void TellListeners(Call call) {
    // The copy keeps the loop valid when a callback changes the list. A listener added meanwhile
    // waits for the next event, and a removed one is only compared by address, not called.
    const std::vector<Tutorial::TutorialListener*> snapshot = Listeners();
    for (Tutorial::TutorialListener* listener : snapshot)
        if (Tutorial::HasListener(listener)) call(*listener);
}

} // namespace

// ---- Listeners ----

void Tutorial::AddListener(TutorialListener* listener) {
    if (listener == nullptr || HasListener(listener)) return;
    Listeners().push_back(listener);
}

void Tutorial::RemoveListener(TutorialListener* listener) {
    auto& listeners = Listeners();
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

bool Tutorial::HasListener(const TutorialListener* listener) {
    const auto& listeners = Listeners();
    return std::find(listeners.begin(), listeners.end(), listener) != listeners.end();
}

// ---- Steps on screen ----

void Tutorial::StartStep(int step, const std::string& text) {
    PlaySound(kStartSound);
    if (IsStepDisabled(step) || IsStepActive(step)) return;
    ActiveSteps().insert(step);
    TellListeners([&](TutorialListener& l) { l.OnStepStart(step, text); });
}

void Tutorial::EndStep(int step) {
    // Erasing before telling makes a nested EndStep for the same step return here, so listeners
    // hear of one end.
    if (ActiveSteps().erase(step) == 0) return;
    TellListeners([&](TutorialListener& l) { l.OnStepEnd(step); });
}

bool Tutorial::IsStepActive(int step) {
    return ActiveSteps().count(step) != 0;
}

bool Tutorial::IsAnyStepActive() {
    return !ActiveSteps().empty();
}

void Tutorial::ClearActiveSteps() {
    ActiveSteps().clear();
}

// ---- Steps done or switched off ----

void Tutorial::DisableStep(int step) {
    SetProfileInt(DisabledKey(step), 1);
}

void Tutorial::EnableStep(int step) {
    SetProfileInt(DisabledKey(step), 0);
}

bool Tutorial::IsStepDisabled(int step) {
    return GetProfileInt(DisabledKey(step), 0) != 0;
}

void Tutorial::SkipTutorial() {
    SetProfileInt(kSkippedIntKey, 1);
    // Every step is disabled before the first one ends: a listener that answers the end of step 3
    // by starting step 4 finds it disabled, and it does not become active.
    for (int step = 0; step < kStepCount; ++step)
        DisableStep(step);
    for (int step = 0; step < kStepCount; ++step)
        EndStep(step);
    SetProfileBool(kSkippedBoolKey, true);
}

bool Tutorial::LetHintButtonAct() {
    if (!IsAnyStepActive()) return true;
    // The hint step decides even when others are active too: with 3 and 7 active the click acts,
    // and 3 stays active.
    if (!IsStepActive(kHintStep)) return false;
    EndStep(kHintStep);
    DisableStep(kHintStep);
    return true;
}

} // namespace Tide
