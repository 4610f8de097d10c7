#pragma once
#include "engine/KSound.h"
#include "framework/AppServices.h"
#include "framework/MusicSoundBase.h"
#include "framework/SoundEffectTable.h"
#include "framework/SoundManager.h"
#include "platform/FileSystem.h"
#include "platform/SoundMixer.h"
#include "tests/support/FakeSound.h"
#include "tests/support/ScopedCurrentDir.h"
#include "tests/support/TempDir.h"

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// The sound table with the given effects ("misc/use_hint_1") on stand-in sounds, so that a test
// counts how often each plays. Made in a folder of its own, which is the current one meanwhile.
class CountedSounds {
public:
    explicit CountedSounds(const std::vector<std::string>& names) {
        platform::SoundMixer::instance().setDeviceMode(false, true);
        Tide::MusicSoundBase::SetSoundFactory(&FakeSound::create);
        std::string table;
        FakeSound::existing().clear();
        for (const std::string& name : names) {
            FakeSound::existing().insert(File(name));
            table += name + "\n";
        }
        m_sounds = std::make_unique<Tide::SoundManager>();
        Tide::AppServices::SetSoundManager(m_sounds.get());
        Tide::MovieReplayActive = false;
        Tide::ClearSoundTable();
        m_dir.write("res/resdb/sounds.ini", table);
        platform::FileSystem::clearCache();
        Tide::LoadSoundTable();
    }
    ~CountedSounds() {
        Tide::ClearSoundTable();
        Tide::AppServices::SetSoundManager(nullptr);
        m_sounds.reset();
        Tide::MusicSoundBase::SetSoundFactory(nullptr);
        FakeSound::existing().clear();
        KSound::shutdownSystem();
    }
    CountedSounds(const CountedSounds&) = delete;
    CountedSounds& operator=(const CountedSounds&) = delete;

    // The stand-in file an effect of the table plays.
    static std::string File(const std::string& name) { return "Res/Sounds/Sfx/" + name + ".wav"; }

    // How often the effect `name` played.
    int plays(const std::string& name) const {
        const std::string file = File(name);
        int count = 0;
        for (FakeSound* sound : FakeSound::all())
            if (sound->loaded && !sound->tried.empty() && sound->tried.back() == file) count += sound->plays;
        return count;
    }

private:
    TempDir m_dir;
    ScopedCurrentDir m_cwd{m_dir.path()};
    std::unique_ptr<Tide::SoundManager> m_sounds;
};

} // namespace testsupport
