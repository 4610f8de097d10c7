#pragma once
#include "game/VelkorApp.h"
#include "framework/MusicManager.h"
#include "framework/MusicSoundBase.h"
#include "framework/ResourceManager.h"
#include "framework/SoundManager.h"
#include "framework/Widget.h"
#include "framework/WidgetManager.h"
#include "menus/MainMenuScene.h"
#include "core/TideProperties.h"
#include "tests/support/FakeSound.h"
#include "tests/support/TempDir.h"

#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

namespace testsupport {

// A small game folder made by the test and made current for the test's life, with HOME and the
// XDG folders pointed at a temporary folder of their own.
class GameTree {
public:
    GameTree() {
        char buffer[PATH_MAX];
        if (getcwd(buffer, sizeof buffer) != nullptr) m_previous = buffer;
        if (chdir(m_dir.path().c_str()) != 0) m_previous.clear();
    }
    ~GameTree() {
        if (!m_previous.empty() && chdir(m_previous.c_str()) != 0) m_previous.clear();
    }
    GameTree(const GameTree&) = delete;
    GameTree& operator=(const GameTree&) = delete;

    void write(const std::string& relative, const std::string& bytes) const { m_dir.write(relative, bytes); }
    const std::string& path() const { return m_dir.path(); }
    const std::string& home() const { return m_home.path(); }

private:
    TempHome m_home;
    TempDir m_dir;
    std::string m_previous;
};

// The game application with its managers but no window: the widget manager, a music manager whose
// streams are fake sounds, the resource manager and the settings store, as Init would make them.
// Streams the test names in FakeSound::existing() load.
class GameTestApp : public Tide::VelkorApp {
public:
    GameTestApp() {
        Tide::MusicSoundBase::SetSoundFactory(&FakeSound::create);
        mWidgetManager = new Tide::WidgetManager(this);
        mMusicManager = new Tide::MusicManager();
        mSoundManager = new Tide::SoundManager();
        mResourceManager = new Tide::ResourceManager();
        mAppProperties = new Tide::TideProperties();
    }
    ~GameTestApp() override {
        // Screens still in the tree belong to the test's application: delete them with it.
        mWidgetManager->RemoveAllWidgets(true, false);
        DeleteQueuedWidgets();
        Tide::MusicSoundBase::SetSoundFactory(nullptr);
    }

    // The top-level widgets of the given type.
    template <typename T> std::vector<T*> Screens() const {
        std::vector<T*> found;
        for (Tide::Widget* w : mWidgetManager->Children())
            if (auto* t = dynamic_cast<T*>(w)) found.push_back(t);
        return found;
    }
    // The main menu as the screen widget `ChangeScreen` takes, for tests below the menus' layer.
    Tide::Widget* MainMenuScreen() const { return GetMainMenu(); }
    // Loads a fake stream under `id` and starts it at `volume`.
    FakeSound* StartStream(int id, int volume) {
        const std::string path = "music/stream" + std::to_string(id) + ".ogg";
        FakeSound::existing().insert(path);
        mMusicManager->LoadStream(id, std::wstring(path.begin(), path.end()));
        mMusicManager->SetStreamVolume(id, volume);
        mMusicManager->PlayStream(id, true, 0.0f);
        return static_cast<FakeSound*>(mMusicManager->GetSoundInstance(id));
    }
    // Runs `frames` frames of 10 ms: the fixed step (sound and music managers, widgets), one variable
    // step, then the deferred deletions, as the main loop does.
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            FixedUpdate();
            UpdateF(1.0f);
            DeleteQueuedWidgets();
        }
    }
};

} // namespace testsupport
