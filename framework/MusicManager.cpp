/*
 * Runs a table of stream slots, each going from loaded to started to released. LoadStream fills a
 * slot, PlayStream starts it and makes it current, and Update, called once per step, moves the
 * fades, restores a lowered volume and reports streams that ended by themselves. A slot's
 * `started` flag tells such an end from a requested stop. Public calls take m_lock and call one
 * another while holding it, so the lock must let its owner enter again.
 */
#include "framework/MusicManager.h"

#include "core/CommonHelpers.h"
#include "engine/KLog.h"
#include "engine/KSound.h"
#include "platform/GamePath.h"

#include <algorithm>

namespace Tide {

namespace {

constexpr int kLoadedVolume = 85;

} // namespace

MusicManager::MusicManager() = default;

MusicManager::~MusicManager() {
    KSysLock::Scoped lock(m_lock);
    m_reserved.clear();
    for (int id = 0; id < kStreamCount; ++id)
        ReleaseStream(id);
    m_fades.clear();
}

bool MusicManager::Check(const char* operation, int id, bool needSound) const {
    if (id < 0 || id >= kStreamCount) {
        logMessage("Tide::MusicManager::%s: WARNING : Invalid stream ID.", operation);
        return false;
    }
    if (needSound && !m_slots[id].sound) {
        logMessage("Tide::MusicManager::%s: WARNING : No sound instance for specified stream ID.", operation);
        return false;
    }
    return true;
}

// The old stream goes first, so a failed load leaves the slot empty. Sound is resumed for the load
// and suspended again if the window is not active. The recorded volume of 85 is the level a later
// fade-in climbs to.
bool MusicManager::LoadStream(int id, const std::wstring& path) {
    if (!Check("LoadStream", id, false)) return false;
    ReleaseStream(id);
    KSysLock::Scoped lock(m_lock);
    KSound* sound = CreateSound();
    KSound::resumeAll();
    const bool loaded = sound->loadStream(platform::GamePath::toFileSystem(path).c_str());
    if (!IsWindowActive()) KSound::suspendAll();
    if (!loaded) {
        delete sound;
        return false;
    }
    Slot& slot = m_slots[id];
    slot.sound = sound;
    slot.path = path;
    slot.initialVolume = slot.currentVolume = kLoadedVolume;
    slot.fadeLevel = 0;
    slot.started = false;
    return true;
}

// Unless `forceNew` is set, a path that is already loaded gives back its existing id without a
// reload. The answer is -1 when no id is free or the load fails.
int MusicManager::AutoLoadStream(const std::wstring& path, bool forceNew) {
    KSysLock::Scoped lock(m_lock);
    if (!forceNew)
        for (int id = 0; id < kStreamCount; ++id)
            if (!m_slots[id].path.empty() && m_slots[id].path == path) return id;
    const int id = GetFreeStreamId();
    if (id >= kStreamCount) {
        logMessage("Tide::MusicManager::AutoLoadStream: WARNING : No valid stream ID left.");
        return -1;
    }
    return LoadStream(id, path) ? id : -1;
}

void MusicManager::ReleaseStream(int id) {
    if (id < 0 || id >= kStreamCount) return;
    KSysLock::Scoped lock(m_lock);
    // A fade entry keeps the sound: it must go with the sound, or the next update would use a
    // deleted one.
    m_fades.erase(id);
    Slot& slot = m_slots[id];
    if (slot.sound) {
        slot.sound->stopStream();
        delete slot.sound;
        slot.sound = nullptr;
    }
    slot.started = false;
    slot.path.clear();
    slot.initialVolume = slot.currentVolume = 0;
    slot.fadeLevel = 0;
}

// A `fadeInSpeed` of 0 means no fade; otherwise it is the volume added per update. A stream that
// is not playing fades in from 0, while one caught in a fade-out at level 40 climbs again from 40.
// A stream already playing is not started again, so `loop` has no effect on it.
void MusicManager::PlayStream(int id, bool loop, float fadeInSpeed) {
    KSysLock::Scoped lock(m_lock);
    if (!Check("PlayStream", id, false)) return;
    if (fadeInSpeed < 0) {
        logMessage("Tide::MusicManager::PlayStream: WARNING : Invalid fade speed (must be > 0).");
        return;
    }
    if (!Check("PlayStream", id)) return;
    Slot& slot = m_slots[id];
    const bool playing = slot.sound->isPlaying();
    if (fadeInSpeed != 0) {
        if (!playing) slot.fadeLevel = 0;
        // The volume is set before playStream, so a faded-in stream does not begin with a burst at
        // its earlier volume.
        slot.sound->setVolume(int(slot.fadeLevel));
        m_fades[id] = Fade{slot.sound, fadeInSpeed};
    }
    if (!playing) slot.sound->playStream(loop);
    slot.started = true;
    m_currentStream = id;
}

void MusicManager::PlayStreamNoLoop(int id, int, float fadeInSpeed, bool noLoop) {
    PlayStream(id, !noLoop, fadeInSpeed);
}

void MusicManager::StopStream(int id) {
    KSysLock::Scoped lock(m_lock);
    if (!Check("StopStream", id)) return;
    // Clearing the flag keeps Update from taking this stop for a natural end and calling the
    // application's hook.
    m_slots[id].started = false;
    m_slots[id].sound->stopStream();
}

void MusicManager::PauseStream(int id, bool pause) {
    KSysLock::Scoped lock(m_lock);
    if (!Check("PauseStream", id)) return;
    m_slots[id].sound->pause(pause);
}

void MusicManager::SetStreamPitch(int id, int pitch) {
    KSysLock::Scoped lock(m_lock);
    if (!Check("SetStreamPitch", id)) return;
    m_slots[id].sound->setPitch(pitch);
}

// Expects the caller to hold m_lock. While a fade runs, the new volume is heard only until the
// next update sets the fade level again, but a fade-in then heads for the new value.
void MusicManager::SetStreamVolumeLocked(int id, int volume) {
    if (!Check("SetStreamVolume", id)) return;
    m_slots[id].currentVolume = std::clamp(volume, 0, 100);
    m_slots[id].sound->setVolume(m_slots[id].currentVolume);
}

void MusicManager::SetStreamVolume(int id, int volume) {
    KSysLock::Scoped lock(m_lock);
    SetStreamVolumeLocked(id, volume);
}

void MusicManager::IncStreamVolume(int id, int delta) {
    KSysLock::Scoped lock(m_lock);
    if (!Check("IncStreamVolume", id)) return;
    m_slots[id].currentVolume = std::clamp(m_slots[id].currentVolume + delta, 0, 100);
    m_slots[id].sound->setVolume(m_slots[id].currentVolume);
}

void MusicManager::SetPlayingStreamsVolume(int volume) {
    KSysLock::Scoped lock(m_lock);
    for (int id = 0; id < kStreamCount; ++id)
        if (m_slots[id].sound && m_slots[id].sound->isPlaying()) SetStreamVolumeLocked(id, volume);
}

int MusicManager::GetCurrentStreamVolume(int id) {
    KSysLock::Scoped lock(m_lock);
    if (!Check("GetCurrentStreamVolume", id)) return 0;
    // During a fade the level heard is the fade level, cut to a whole number; currentVolume is the
    // level the stream had or is heading for.
    if (m_fades.count(id)) return int(m_slots[id].fadeLevel);
    return m_slots[id].currentVolume;
}

bool MusicManager::IsStreamPlaying(int id) {
    if (id < 0 || id >= kStreamCount) {
        logMessage("Tide::MusicManager::IsStreamPlaying: WARNING : Invalid stream ID.");
        return false;
    }
    KSysLock::Scoped lock(m_lock);
    // A fade-out in progress is still heard.
    if (id != 0 && m_fades.count(id) && m_slots[id].fadeLevel > 0) return true;
    if (!Check("IsStreamPlaying", id)) return false;
    return m_slots[id].sound->isPlaying();
}

// Lowers the level by `speed` on each update: from 85 at 0.5 the stream stops on the 170th. A fade
// already under way is turned round from its present level. currentVolume stays as it was, so a
// later fade-in can return to it.
void MusicManager::FadeOutStream(int id, float speed) {
    KSysLock::Scoped lock(m_lock);
    if (!Check("FadeOutStream", id)) return;
    if (!IsStreamPlaying(id)) {
        logMessage("Tide::MusicManager::FadeOutStream: WARNING : Trying to fade out a not playing stream.");
        return;
    }
    if (speed < 0) {
        logMessage("Tide::MusicManager::FadeOutStream: WARNING : Fade out speed is < 0.");
        return;
    }
    Slot& slot = m_slots[id];
    if (!m_fades.count(id)) slot.fadeLevel = float(slot.currentVolume);
    // A faded-out stream counts as stopped on request, so its end does not reach the hook.
    slot.started = false;
    m_fades[id] = Fade{slot.sound, -speed};
}

void MusicManager::FadeOutAllStreams(float speed) {
    KSysLock::Scoped lock(m_lock);
    for (int id = 0; id < kStreamCount; ++id)
        if (m_slots[id].sound && m_slots[id].sound->isPlaying()) FadeOutStream(id, speed);
}

// Searches from 255 down to 1. Slot 0 is never handed out and has to be loaded by its number. The
// failure value 257 lies outside the table, so Check rejects it as well.
int MusicManager::GetFreeStreamId() {
    KSysLock::Scoped lock(m_lock);
    for (int id = kStreamCount - 1; id >= 1; --id)
        if (!m_slots[id].sound && !m_reserved.count(id)) return id;
    return kNoFreeStream;
}

// The slot keeps ownership: the pointer is valid only until the id is released or loaded anew.
KSound* MusicManager::GetSoundInstance(int id) {
    KSysLock::Scoped lock(m_lock);
    if (!Check("GetSoundInstance", id, false)) return nullptr;
    return m_slots[id].sound;
}

// Only GetFreeStreamId heeds a reservation; LoadStream with the same id still works.
void MusicManager::ReserveStreamId(int id) {
    KSysLock::Scoped lock(m_lock);
    m_reserved.insert(id);
}

void MusicManager::UnreserveStreamId(int id) {
    KSysLock::Scoped lock(m_lock);
    m_reserved.erase(id);
}

// A second call replaces a pending restore, and a count of 0 or less restores nothing. The volume
// goes to whichever stream is current when the countdown ends.
void MusicManager::SetRestore(int volume, int updates) {
    KSysLock::Scoped lock(m_lock);
    m_restoreVolume = volume;
    m_restoreCountdown = updates;
}

void MusicManager::Update() {
    KSysLock::Scoped lock(m_lock);
    // A countdown set to N restores on the N-th update.
    if (m_restoreCountdown > 0 && --m_restoreCountdown == 0) {
        SetStreamVolumeLocked(m_currentStream, m_restoreVolume);
        m_restoreCountdown = -1;
    }

    // While the application is inactive the engine has suspended all sound: nothing has ended.
    if (!IsAppInactive()) {
        for (int id = 0; id < kStreamCount; ++id) {
            Slot& slot = m_slots[id];
            if (!slot.started || !slot.sound || slot.sound->isPlaying()) continue;
            // Cleared before the hook runs, so the hook may start the same stream again without
            // the flag being lost afterwards.
            slot.started = false;
            PlayMusicHook(id);
        }
    }

    for (auto it = m_fades.begin(); it != m_fades.end(); ++it) {
        if (it->second.speed == 0) continue;
        const int id = it->first;
        Slot& slot = m_slots[id];
        float level = slot.fadeLevel + it->second.speed;
        bool ended = false;
        if (it->second.speed < 0) {
            if (level <= 0) {
                level = 0;
                ended = true;
            }
        } else if (int(level) >= slot.currentVolume) {
            level = float(slot.currentVolume);
            ended = true;
        }
        slot.fadeLevel = level;
        slot.sound->setVolume(int(level));
        if (!ended) continue;
        if (it->second.speed < 0) slot.sound->stopStream();
        // Erasing invalidates `it`, so the loop must not advance it after this.
        m_fades.erase(it);
        // A fade that ended ends this update: the fades after it go on with the next one.
        return;
    }
}

} // namespace Tide
