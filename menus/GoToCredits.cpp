#include "menus/GoToCredits.h"

#include "app/AppScreenState.h"
#include "app/GameAppServices.h"
#include "app/TideAppBase.h"
#include "app/core/GameNames.h"
#include "framework/MusicManager.h"
#include "scenes/QuenScene.h"
#include "scenes/SceneManager.h"
#include "scenes/Tutorial.h"

namespace Tide {

namespace {

constexpr int kMenuThemeStream = kFirstMusicStream;
constexpr float kSlowFade = 0.3f;
constexpr int kLeavingGuiLevel = 3;

} // namespace

void GoToCredits(QuenScene* scene) {
    LeaveToScreen(kScreenCredits);
    if (scene != nullptr) scene->SetGuiLevel(kLeavingGuiLevel);
    Tutorial::ClearActiveSteps();
    TideAppBase* app = TideAppBase::GetApp();
    if (MusicManager* music = app != nullptr ? app->GetMusicManager() : nullptr)
        music->FadeOutAllStreams(kSlowFade);
    if (GameAppServices* game = GameAppServices::Get())
        game->PlayMusicStream(kMenuThemeStream, kSlowFade, true, false);
}

} // namespace Tide
