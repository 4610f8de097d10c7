/*
 * Switches from a running scene to the credits screen and moves the music over to the theme. A
 * null scene, music manager or game service skips only its own step.
 */
#include "menus/GoToCredits.h"

#include "app/AppScreenState.h"
#include "app/GameAppServices.h"
#include "app/TideAppBase.h"
#include "core/GameNames.h"
#include "framework/MusicManager.h"
#include "scenes/QuenScene.h"
#include "scenes/SceneManager.h"
#include "scenes/Tutorial.h"

namespace Tide {

namespace {

constexpr int kToCreditsThemeStream = kFirstMusicStream;
constexpr float kToCreditsSlowFade = 0.3f;
constexpr int kToCreditsLeavingGuiLevel = 3;

} // namespace

void GoToCredits(QuenScene* scene) {
    LeaveToScreen(kScreenCredits);
    if (scene != nullptr) scene->SetGuiLevel(kToCreditsLeavingGuiLevel);
    Tutorial::ClearActiveSteps();
    TideAppBase* app = TideAppBase::GetApp();
    // The fade of all streams comes before the theme starts; the other way round it would fade the
    // theme too.
    if (MusicManager* music = app != nullptr ? app->GetMusicManager() : nullptr)
        music->FadeOutAllStreams(kToCreditsSlowFade);
    if (GameAppServices* game = GameAppServices::Get())
        game->PlayMusicStream(kToCreditsThemeStream, kToCreditsSlowFade, true, false);
}

} // namespace Tide
