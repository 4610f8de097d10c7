#include "content/shared/LocationState.h"

#include "app/GameAppServices.h"
#include "app/core/CommonHelpers.h"
#include "app/core/NamedValueStore.h"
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
    const std::wstring once = StringToWString(miniGameId) + L"_log_GAME_WIN";
    if (GetSceneBool(once, false)) return false;
    SetSceneBool(once, true);
    return true;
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
