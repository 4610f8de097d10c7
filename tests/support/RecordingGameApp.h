/*
 * Answers the game's service interface from plain fields and appends a line of text for each
 * request made of it. Where a request sets something that can also be asked for, it writes the
 * matching field too, so a later question returns what was last set. Questions leave no entry.
 * Being the registered game lasts from construction to destruction, so a test makes the object
 * before running code that looks the services up.
 */
#pragma once
#include "app/GameAppServices.h"

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// A stand-in for the game application: every request of GameAppServices is written into `calls` as
// "<operation> <args>" (widgets by address as "w<pointer>"), and every question is answered from
// the public fields the test sets. It registers itself while it lives and restores the game that
// was registered before.
class RecordingGameApp : public Tide::GameAppServices {
public:
    // The earlier game is read in the initialiser list, before the body registers this object; the
    // other way round m_previous would point at this object itself.
    RecordingGameApp() : m_previous(Tide::GameAppServices::Get()) { Tide::GameAppServices::Register(this); }
    ~RecordingGameApp() override {
        // Hands the registration back only while this object still holds it, so a game registered
        // later stays in place.
        if (Tide::GameAppServices::Get() == this) Tide::GameAppServices::Register(m_previous);
    }
    RecordingGameApp(const RecordingGameApp&) = delete;
    RecordingGameApp& operator=(const RecordingGameApp&) = delete;

    // The address is written in decimal, so 0x1000 becomes "w4096". Build expected text by calling
    // this with the pointer type the hook takes, because a derived pointer can convert to a
    // different address under multiple inheritance.
    static std::string Name(const void* widget) {
        return widget == nullptr ? "null" : "w" + std::to_string(reinterpret_cast<uintptr_t>(widget));
    }

    int GetScreenState() const override { return screenState; }
    bool GetFadeInNextScreen() const override { return fadeInNextScreen; }
    // The new state is visible at once, without waiting for ChangeScreen: SetNextScreen(3, true)
    // logs "SetNextScreen 3 fade" and GetScreenState then returns 3.
    void SetNextScreen(int state, bool fadeIn) override {
        Add("SetNextScreen " + std::to_string(state) + (fadeIn ? " fade" : " cut"));
        screenState = state;
        fadeInNextScreen = fadeIn;
    }
    // Only logs: screenState stays as it is and the closing widget is not touched.
    void ChangeScreen(Tide::Widget* closing) override { Add("ChangeScreen " + Name(closing)); }
    void EnterCurrentScene(Tide::Widget* loadingScreen) override {
        Add("EnterCurrentScene " + Name(loadingScreen));
    }
    Tide::MainMenuScene* GetMainMenu() const override { return mainMenu; }
    void SetMainMenu(Tide::MainMenuScene* menu) override {
        Add("SetMainMenu " + Name(menu));
        mainMenu = menu;
    }

    // std::to_string prints the speed with six decimals, and a flag that is off adds nothing: (4,
    // 0.5f, true, false) gives "PlayMusicStream 4 0.500000 loop".
    void PlayMusicStream(int id, float fadeSpeed, bool loop, bool sfxVolume) override {
        Add("PlayMusicStream " + std::to_string(id) + " " + std::to_string(fadeSpeed) +
            (loop ? " loop" : "") + (sfxVolume ? " sfx" : ""));
    }
    void PlayMusic(int id) override { Add("PlayMusic " + std::to_string(id)); }
    void DuckMusic() override { Add("DuckMusic"); }
    void RestoreMusic() override { Add("RestoreMusic"); }
    int GetVoiceVolume() override { return voiceVolume; }
    void SetVoiceVolume(int volume) override {
        Add("SetVoiceVolume " + std::to_string(volume));
        voiceVolume = volume;
    }

    bool IsCustomCursorsEnabled() override { return customCursors; }
    void SetCustomCursorsEnabled(bool enabled) override {
        Add(enabled ? "SetCustomCursorsEnabled on" : "SetCustomCursorsEnabled off");
        customCursors = enabled;
    }
    void UseSystemArrowCursor() override { Add("UseSystemArrowCursor"); }
    void UseSystemHandCursor() override { Add("UseSystemHandCursor"); }
    void UseSystemWalkCursor(int direction) override {
        Add("UseSystemWalkCursor " + std::to_string(direction));
    }
    void UseSystemZoomCursor() override { Add("UseSystemZoomCursor"); }
    void UseCustomCursor() override { Add("UseCustomCursor"); }

    bool IsWideScreen() const override { return wideScreen; }
    Tide::HintSystem* GetHintSystem() override { return hintSystem; }

    bool IsIntroPlaying() const override { return introPlaying; }
    void SetIntroPlaying(bool playing) override {
        Add(playing ? "SetIntroPlaying on" : "SetIntroPlaying off");
        introPlaying = playing;
    }
    bool NeedsUserName() const override { return needsUserName; }
    void SetNeedsUserName(bool needs) override {
        Add(needs ? "SetNeedsUserName on" : "SetNeedsUserName off");
        needsUserName = needs;
    }
    bool AreProfilesValid() const override { return profilesValid; }
    void SetProfilesValid(bool valid) override {
        Add(valid ? "SetProfilesValid on" : "SetProfilesValid off");
        profilesValid = valid;
    }

    // Entries stand in the order the requests came; a test may clear the list between steps.
    std::vector<std::string> calls;
    int screenState = 0;
    bool fadeInNextScreen = false;
    Tide::MainMenuScene* mainMenu = nullptr;
    int voiceVolume = 50;
    bool customCursors = false;
    bool wideScreen = false;
    // Borrowed from the test, which keeps it alive while it is set here; null until then.
    Tide::HintSystem* hintSystem = nullptr;
    bool introPlaying = false;
    bool needsUserName = false;
    bool profilesValid = true;

private:
    void Add(std::string call) { calls.push_back(std::move(call)); }

    Tide::GameAppServices* m_previous;
};

} // namespace testsupport
