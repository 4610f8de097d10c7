#pragma once
#include <functional>

class KSound;

namespace Tide {

// Common base of the sound-effect and music managers. It keeps one KSound of its own from
// construction on: creating the first sound starts the engine's sound device and sound thread.
// Owners delete the concrete manager, never through this base (hence the protected destructor); the
// destructor is virtual all the same, so that a manager derived further is deleted whole.
class MusicSoundBase {
public:
    virtual void Update() = 0;

    // What the managers ask of the application: whether its window is active (sounds loaded while it
    // is not are suspended again at once), whether it is marked inactive (the engine has suspended
    // all sound, so no stream counts as ended), and the hook told when a started stream ended. The
    // application installs them at start-up; without them the window counts as active.
    // The sounds played by name also need the application's music volume (0..100), which a sound's
    // music duck lowers and restores; without the hook it is 85, the default setting.
    struct AppHooks {
        std::function<bool()> isWindowActive;
        std::function<bool()> isAppInactive;
        std::function<void(int)> playMusic;
        std::function<int()> getMusicVolume;
    };
    static constexpr int kDefaultMusicVolume = 85;
    static void SetAppHooks(AppHooks hooks);
    static bool IsWindowActive();
    static bool IsAppInactive();
    static void PlayMusicHook(int id);
    static int GetAppMusicVolume();

    // Makes every KSound of the managers; tests put a stand-in sound here. Null restores `new KSound`.
    using SoundFactory = KSound* (*)();
    static void SetSoundFactory(SoundFactory factory);
    static KSound* CreateSound();

protected:
    MusicSoundBase();
    virtual ~MusicSoundBase();
    MusicSoundBase(const MusicSoundBase&) = delete;
    MusicSoundBase& operator=(const MusicSoundBase&) = delete;

private:
    KSound* m_sound;
};

} // namespace Tide
