/*
 * Connects the sound managers to the application through replaceable hooks and a sound factory,
 * both shared by all managers. Each query falls back to a default when its hook is empty. The
 * constructor already calls CreateSound, so a factory has to be set before the first manager is
 * built.
 */
#include "framework/MusicSoundBase.h"

#include "engine/KSound.h"

namespace Tide {

namespace {

MusicSoundBase::AppHooks& hooks() {
    // Built on first use, so the hooks can be reached even during static initialisation.
    static MusicSoundBase::AppHooks instance;
    return instance;
}

MusicSoundBase::SoundFactory g_factory = nullptr;

} // namespace

void MusicSoundBase::SetAppHooks(AppHooks newHooks) {
    hooks() = std::move(newHooks);
}

bool MusicSoundBase::IsWindowActive() {
    return hooks().isWindowActive ? hooks().isWindowActive() : true;
}

bool MusicSoundBase::IsAppInactive() {
    return hooks().isAppInactive ? hooks().isAppInactive() : false;
}

void MusicSoundBase::PlayMusicHook(int id) {
    if (hooks().playMusic) hooks().playMusic(id);
}

int MusicSoundBase::GetAppMusicVolume() {
    return hooks().getMusicVolume ? hooks().getMusicVolume() : kDefaultMusicVolume;
}

void MusicSoundBase::SetSoundFactory(SoundFactory factory) {
    g_factory = factory;
}

KSound* MusicSoundBase::CreateSound() {
    return g_factory ? g_factory() : new KSound;
}

MusicSoundBase::MusicSoundBase() : m_sound(CreateSound()) {}

MusicSoundBase::~MusicSoundBase() {
    delete m_sound;
}

} // namespace Tide
