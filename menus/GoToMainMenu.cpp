#include "menus/GoToMainMenu.h"

#include "app/AppScreenState.h"
#include "app/GameAppServices.h"
#include "app/TideAppBase.h"
#include "core/GameNames.h"
#include "engine/KSound.h"
#include "framework/MusicManager.h"
#include "framework/SoundEffectTable.h"
#include "framework/SoundManager.h"
#include "scenes/QuenScene.h"
#include "scenes/SceneManager.h"
#include "scenes/Tutorial.h"

#include <set>
#include <string>

namespace Tide {

namespace {

// The menu theme, the first track of the music table.
constexpr int kToMenuThemeStream = kFirstMusicStream;
constexpr float kToMenuQuickFade = 5.0f;
constexpr float kToMenuSlowFade = 0.3f;
// The level that takes the leaving scene's input, so that nothing below it reacts any more.
constexpr int kToMenuLeavingGuiLevel = 3;

} // namespace

void GoToMainMenu(QuenScene* scene) {
    LeaveToScreen(kScreenMainMenu);
    if (scene != nullptr) scene->SetGuiLevel(kToMenuLeavingGuiLevel);
    Tutorial::ClearActiveSteps();

    TideAppBase* app = TideAppBase::GetApp();
    MusicManager* music = app != nullptr ? app->GetMusicManager() : nullptr;
    GameAppServices* game = GameAppServices::Get();
    if (music != nullptr) music->FadeOutAllStreams(kToMenuQuickFade);
    if (game != nullptr) game->PlayMusicStream(kToMenuThemeStream, kToMenuQuickFade, true, false);

    // The sounds of the game end as at a scene change; a mini-game's win jingle plays on.
    if (app != nullptr && app->GetSoundManager() != nullptr && KSound::isSystemInitialised() &&
        !MovieReplayActive)
        app->GetSoundManager()->FadeOutAllLoopingSamples();
    const std::set<std::string> keep{"MISC/MINIGAME_WIN"};
    StopAllSoundsExcept(&keep);
    ReleaseFinishedSounds();

    // The theme did not start (its track was still fading out, say): every track goes slowly and
    // the theme starts again.
    if (music != nullptr && !music->IsStreamPlaying(kToMenuThemeStream)) {
        for (int stream = kFirstMusicStream; stream <= kLastMusicStream; ++stream)
            if (music->IsStreamPlaying(stream)) music->FadeOutStream(stream, kToMenuSlowFade);
        if (game != nullptr) game->PlayMusicStream(kToMenuThemeStream, kToMenuSlowFade, true, false);
    }
}

} // namespace Tide
