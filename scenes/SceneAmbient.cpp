/*
 * Plays the scenes' background loop and voice lines through the music manager. Each start or stop
 * asks Music() for the manager first and gives up on null; a start loads the file into its stream,
 * then plays it through the game services. One state object, created on first use, records the
 * ambient streams and the current file; voices leave no trace in it.
 */
#include "scenes/SceneAmbient.h"

#include "app/GameAppServices.h"
#include "app/TideAppBase.h"
#include "core/GameNames.h"
#include "engine/KSound.h"
#include "framework/MusicManager.h"

namespace Tide {

namespace {

constexpr float kAmbientFadeSpeed = 0.3f;

struct AmbientState {
    std::wstring current;
    std::vector<int> streams;
};

AmbientState& State() {
    static AmbientState state;
    return state;
}

// The music manager while the sound system runs, else null.
MusicManager* Music() {
    if (!KSound::isSystemInitialised()) return nullptr;
    TideAppBase* app = TideAppBase::GetApp();
    return app != nullptr ? app->GetMusicManager() : nullptr;
}

void PlayStream(int id, float fadeSpeed, bool loop) {
    if (GameAppServices* game = GameAppServices::Get()) game->PlayMusicStream(id, fadeSpeed, loop, true);
}

} // namespace

void PlayAmbientLoop(const std::wstring& file, bool loop) {
    MusicManager* music = Music();
    if (music == nullptr) return;
    music->LoadStream(kAmbientStream, file);
    PlayStream(kAmbientStream, kAmbientFadeSpeed, loop);
    // Recorded on every call without a check for duplicates, so two calls in a row leave the same
    // id twice and StopAmbient stops that stream twice.
    State().streams.push_back(kAmbientStream);
    State().current = file;
}

void StopAmbient() {
    MusicManager* music = Music();
    // Returning here keeps the remembered streams and file, so a later call can still stop them.
    if (music == nullptr) return;
    for (int id : State().streams)
        music->StopStream(id);
    State().streams.clear();
    State().current.clear();
}

std::wstring GetCurrentAmbient() {
    return State().current;
}

std::vector<int> GetAmbientStreamIds() {
    return State().streams;
}

void PlayVoice(const std::wstring& file) {
    MusicManager* music = Music();
    if (music == nullptr) return;
    music->LoadStream(kVoiceStream, file);
    PlayStream(kVoiceStream, 0.0f, false);
    if (GameAppServices* game = GameAppServices::Get())
        music->SetStreamVolume(kVoiceStream, game->GetVoiceVolume());
}

bool IsVoicePlaying() {
    MusicManager* music = Music();
    return music != nullptr && music->IsStreamPlaying(kVoiceStream);
}

} // namespace Tide
