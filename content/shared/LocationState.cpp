/*
 * Reads the results of other scenes from profile ints keyed by scene id, and keeps once-only
 * guards as scene bools, so each location reacts for itself. The two Take functions change what
 * they test: a positive answer sets the guard, so the caller must act on it at once, as asking
 * again gives no second chance.
 */
#include "content/shared/LocationState.h"

#include "app/GameAppServices.h"
#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "hints/HintSystem.h"

namespace Tide {

namespace {

constexpr int kNotStarted = 2;
constexpr int kWonAndComplete = 1;

} // namespace

int MiniGameState(const std::string& miniGameId) {
    return GetProfileInt(StringToWString(miniGameId) + L"_GAME_STATE", kNotStarted);
}

bool TakeMiniGameWinOnce(const std::string& miniGameId) {
    if (MiniGameState(miniGameId) != kWonAndComplete) return false;
    // The same key guards state 1 in TakeMiniGameStateOnce, so within one scene whichever function
    // is called first takes the win from the other.
    const std::wstring once = StringToWString(miniGameId) + L"_log_GAME_WIN";
    if (GetSceneBool(once, false)) return false;
    SetSceneBool(once, true);
    return true;
}

// Example: state 3 passes two rows, finds its guard unset, sets it and returns 3; the next call
// returns -1. State 5 matches no row and gives -1. Since 0 is a real state, callers must compare
// with -1 and not test for zero.
int TakeMiniGameStateOnce(const std::string& miniGameId) {
    // The states in the order the reactions are looked up, each with the suffix of its guard.
    struct Guard {
        int state;
        const wchar_t* suffix;
    };
    static constexpr Guard kGuards[] = {
        {2, L"_log_GAME_NOT_STARTED"},
        {0, L"_log_GAME_IN_PROCESS"},
        {3, L"_log_GAME_WIN_NOT_COMPLETE_WITHOUT_INVENTORY"},
        {4, L"_log_GAME_WIN_NOT_COMPLETE_WITH_INVENTORY"},
        {1, L"_log_GAME_WIN"},
    };
    const int state = MiniGameState(miniGameId);
    for (const Guard& guard : kGuards) {
        if (guard.state != state) continue;
        const std::wstring key = StringToWString(miniGameId) + guard.suffix;
        if (GetSceneBool(key, false)) return -1;
        SetSceneBool(key, true);
        return state;
    }
    return -1;
}

bool IsHidenSceneComplete(const std::string& hidenSceneId) {
    return GetProfileInt(StringToWString(hidenSceneId) + L"_complete_no_object_name", 0) != 0;
}

void MarkHintDone(int id) {
    GameAppServices* game = GameAppServices::Get();
    if (game == nullptr) return;
    if (HintSystem* hints = game->GetHintSystem()) hints->SetDone(id);
}

} // namespace Tide
