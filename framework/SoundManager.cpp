/*
 * Keeps sound samples in a fixed range of numbered slots and plays them at once, after a delay,
 * one after another or in a loop. A slot has to be loaded before its sound can be played or
 * adjusted; a play request for an empty slot is logged and dropped. Requests that need time queue
 * an entry or set a fade speed, and Update carries them out, counting in updates rather than
 * seconds, so delays, chains and loops advance only when it is called. Methods call each other
 * while holding m_lock, so that lock has to be re-entrant.
 */
#include "framework/SoundManager.h"

#include "core/CommonHelpers.h"
#include "engine/KLog.h"
#include "engine/KSound.h"
#include "platform/GamePath.h"

#include <algorithm>

namespace Tide {

SoundManager::SoundManager() = default;

SoundManager::~SoundManager() {
    ReleaseSamples();
}

// Callers that omit needSound go on to follow the slot's sound pointer, so they test and use it
// under one lock. ReleaseSample and the first test in LoopSample pass false, because an empty slot
// is acceptable there.
bool SoundManager::Check(const char* operation, int id, bool needSound) const {
    if (id < 0 || id >= kSampleCount) {
        logMessage("Tide::SoundManager::%s: WARNING : Invalid sample ID.", operation);
        return false;
    }
    if (needSound && !m_slots[id].sound) {
        logMessage("Tide::SoundManager::%s: WARNING : No sound instance for specified sample ID.", operation);
        return false;
    }
    return true;
}

// A path that is already loaded gives back its existing id and ignores `volume`. Otherwise the
// highest free, unreserved id is tried; if its load fails the answer is -1 and no other slot is
// tried.
int SoundManager::AutoLoadSample(const std::wstring& path, int volume) {
    KSysLock::Scoped lock(m_lock);
    for (int id = 0; id < kSampleCount; ++id)
        if (!m_slots[id].path.empty() && m_slots[id].path == path) return id;
    // Id 0 is never chosen here: callers keep it for sounds they number themselves.
    for (int id = kSampleCount - 1; id >= 1; --id)
        if (!m_slots[id].sound && !m_reserved[id]) return LoadSample(id, path, volume) ? id : -1;
    return -1;
}

bool SoundManager::LoadSample(int id, const std::wstring& path, int volume) {
    if (id < 0 || id >= kSampleCount) {
        logMessage("Tide::SoundManager::LoadSample: WARNING : Invalid sample ID.");
        return false;
    }
    volume = std::clamp(volume, 0, 100);
    // The old sound goes before the new one is tried, so a failed load leaves the slot empty
    // instead of keeping the previous sample.
    ReleaseSample(id);
    KSysLock::Scoped lock(m_lock);
    KSound* sound = CreateSound();
    // A sound is only loaded while the system runs; the window's state is restored right after.
    KSound::resumeAll();
    const std::string narrow = platform::GamePath::toFileSystem(path);
    bool loaded = false;
    // The path is tried as given first, then with each extension: "sfx/bell" is looked for as
    // "sfx/bell", "sfx/bell.ogg" and "sfx/bell.wav", and the first that loads wins.
    for (const char* suffix : {"", ".ogg", ".wav"}) {
        if (sound->loadSample((narrow + suffix).c_str(), volume)) {
            loaded = true;
            break;
        }
    }
    if (!IsWindowActive()) KSound::suspendAll();
    Slot& slot = m_slots[id];
    // Marks the slot's content as changed even when the load failed, which voids chains that were
    // waiting on the earlier sound.
    ++slot.generation;
    if (!loaded) {
        delete sound;
        return false;
    }
    slot.sound = sound;
    // Stored only after a successful load, so AutoLoadSample cannot match a path whose sound is
    // missing.
    slot.path = path;
    slot.initialVolume = slot.currentVolume = volume;
    slot.fadeLevel = 0;
    return true;
}

void SoundManager::ReleaseSamples() {
    for (int id = 0; id < kSampleCount; ++id)
        ReleaseSample(id);
}

void SoundManager::ReleaseSample(int id) {
    if (!Check("ReleaseSample", id, false)) return;
    KSysLock::Scoped lock(m_lock);
    // The loop entry must go together with the sound: the mute and pause loops follow the sound
    // pointer of each id in m_looping without testing it for null.
    m_looping.erase(id);
    Slot& slot = m_slots[id];
    if (slot.sound) {
        slot.sound->stopSample();
        delete slot.sound;
        slot.sound = nullptr;
        ++slot.generation;
    }
    slot.path.clear();
    slot.initialVolume = slot.currentVolume = 0;
    slot.fadeLevel = 0;
}

// The caller holds the lock and has checked that the slot has a sound. The start is recorded for
// the interval test in PlaySample, so loop restarts, chained starts and delayed starts count there
// too.
void SoundManager::PlayLocked(int id) {
    m_slots[id].sound->playSample();
    m_lastStarts[id] = m_updateCount;
}

void SoundManager::PlaySample(int id) {
    KSysLock::Scoped lock(m_lock);
    if (!Check("PlaySample", id)) return;
    PlayLocked(id);
}

void SoundManager::PlaySample(int id, int minimumInterval) {
    KSysLock::Scoped lock(m_lock);
    if (!Check("PlaySample", id)) return;
    auto last = m_lastStarts.find(id);
    // With an interval of 3 and a last start at update 10, requests up to update 13 are dropped
    // and one at 14 plays. An interval of 0 allows one start per update.
    if (last != m_lastStarts.end() && int64_t(m_updateCount - last->second) <= int64_t(minimumInterval))
        return;
    PlayLocked(id);
}

void SoundManager::PlaySampleDelayed(int id, int delay) {
    KSysLock::Scoped lock(m_lock);
    // The id is not checked until the entry falls due, so the sample may still be loaded during
    // the wait.
    m_delayedPlays.push_back({id, delay});
}

void SoundManager::SetSampleVolume(int id, int volume) {
    KSysLock::Scoped lock(m_lock);
    if (!Check("SetSampleVolume", id)) return;
    m_slots[id].currentVolume = std::clamp(volume, 0, 100);
    m_slots[id].sound->setVolume(m_slots[id].currentVolume);
}

void SoundManager::IncSampleVolume(int id, int delta) {
    KSysLock::Scoped lock(m_lock);
    if (!Check("IncSampleVolume", id)) return;
    // The sum is clamped, so 90 raised by 20 becomes 100 and a later decrease starts from 100, not
    // 110.
    m_slots[id].currentVolume = std::clamp(m_slots[id].currentVolume + delta, 0, 100);
    m_slots[id].sound->setVolume(m_slots[id].currentVolume);
}

void SoundManager::SetSamplePanning(int id, int pan) {
    KSysLock::Scoped lock(m_lock);
    if (!Check("SetSamplePanning", id)) return;
    m_slots[id].sound->setPan(std::clamp(pan, -100, 100));
}

void SoundManager::SetSamplePitch(int id, int pitch) {
    KSysLock::Scoped lock(m_lock);
    if (!Check("SetSamplePitch", id)) return;
    m_slots[id].sound->setPitch(pitch);
}

int SoundManager::GetInitialSampleVolume(int id) {
    KSysLock::Scoped lock(m_lock);
    if (!Check("GetInitialSampleVolume", id)) return 0;
    return m_slots[id].initialVolume;
}

int SoundManager::GetCurrentSampleVolume(int id) {
    KSysLock::Scoped lock(m_lock);
    if (!Check("GetCurrentSampleVolume", id)) return 0;
    return m_slots[id].currentVolume;
}

void SoundManager::PlaySamplesChained(int first, int second, int delay) {
    KSysLock::Scoped lock(m_lock);
    if (!Check("PlaySamplesChained", first) || !Check("PlaySamplesChained", second)) return;
    PlayLocked(first);
    // A delay of 0 or less would never count down to its start: it starts on the first update after
    // the first sample stopped, as a delay of 1 does.
    m_chains.push_back({first, second, std::max(delay, 1), m_slots[first].generation});
}

void SoundManager::StopSample(int id) {
    KSysLock::Scoped lock(m_lock);
    if (!Check("StopSample", id)) return;
    m_slots[id].sound->stopSample();
}

void SoundManager::StopAllSamples() {
    for (int id = kSampleCount - 1; id >= 0; --id)
        if (m_slots[id].sound) StopSample(id);
}

void SoundManager::FadeOutAllLoopingSamples() {
    for (auto& [id, loop] : m_looping)
        loop.speed = -10.0f;
}

// The id is not claimed by this call: until the caller loads or reserves it, the next call can
// return the same one. Unlike AutoLoadSample, it may answer 0.
int SoundManager::GetFreeSampleId() {
    KSysLock::Scoped lock(m_lock);
    for (int id = kSampleCount - 1; id >= 0; --id)
        if (!m_slots[id].sound && !m_reserved[id]) return id;
    return -1;
}

void SoundManager::PauseSample(int id, bool pause) {
    KSysLock::Scoped lock(m_lock);
    if (!Check("PauseSample", id)) return;
    m_slots[id].sound->pause(pause);
}

bool SoundManager::IsSamplePlaying(int id) {
    KSysLock::Scoped lock(m_lock);
    if (!Check("IsSamplePlaying", id)) return false;
    return m_slots[id].sound->isPlaying();
}

void SoundManager::LoopSample(int id, float fadeInSpeed) {
    KSysLock::Scoped lock(m_lock);
    if (!Check("LoopSample", id, false)) return;
    // A sample that already loops is left as it is, with no restart and no change to its fade.
    if (m_looping.count(id)) return;
    if (fadeInSpeed < 0) {
        logMessage("Tide::SoundManager::LoopSample: WARNING : Fade out speed is < 0.");
        return;
    }
    if (!Check("LoopSample", id)) return;
    Slot& slot = m_slots[id];
    if (fadeInSpeed == 0) {
        // An earlier fade-out lowers the sound's own volume but not currentVolume, so the volume
        // has to be set again before the loop starts.
        slot.sound->setVolume(slot.currentVolume);
    } else {
        slot.fadeLevel = 0;
        // Silenced before it starts, so nothing is heard at the old volume until Update raises the
        // level. With speed 25 and a current volume of 60 the updates set 25, 50 and then 60,
        // where the fade ends.
        slot.sound->setVolume(0);
    }
    PlayLocked(id);
    m_looping[id] = Loop{slot.sound, fadeInSpeed};
}

// Forgets the loop without stopping the sound: the current run plays to its end and Update does
// not restart it.
void SoundManager::RemoveLoopingSample(int id) {
    KSysLock::Scoped lock(m_lock);
    m_looping.erase(id);
}

// Mutes nest: after two calls with true, the first false changes nothing and the second restores
// the volumes. A false without a matching true is ignored.
void SoundManager::MuteLoopingSamples(bool mute) {
    KSysLock::Scoped lock(m_lock);
    if (mute) {
        ++m_muteDepth;
        for (auto& [id, loop] : m_looping)
            m_slots[id].sound->setVolume(0);
        return;
    }
    if (m_muteDepth == 0) return;
    if (--m_muteDepth == 0)
        for (auto& [id, loop] : m_looping)
            m_slots[id].sound->setVolume(m_slots[id].currentVolume);
}

void SoundManager::PauseLoopingSamples(bool pause) {
    KSysLock::Scoped lock(m_lock);
    for (auto& [id, loop] : m_looping)
        m_slots[id].sound->pause(pause);
}

void SoundManager::FadeOutLoopingSample(int id, float speed) {
    KSysLock::Scoped lock(m_lock);
    auto loop = m_looping.find(id);
    if (loop == m_looping.end()) {
        logMessage(
            "Tide::SoundManager::FadeOutLoopingSample: WARNING : Trying to fade out a not looping sample.");
        return;
    }
    if (speed < 0) {
        logMessage("Tide::SoundManager::FadeOutLoopingSample: WARNING : Fade out speed is < 0.");
        return;
    }
    // The fade starts from the current volume. From 40 at speed 10 the level reaches 0 on the
    // fourth step, and the fifth, which would fall below 0, removes the loop.
    m_slots[id].fadeLevel = float(m_slots[id].currentVolume);
    loop->second.speed = -speed;
}

void SoundManager::SetSampleVolumeDelayed(int id, int delay, int volume) {
    KSysLock::Scoped lock(m_lock);
    m_delayedVolumes.push_back({id, delay, volume});
}

void SoundManager::Update() {
    KSysLock::Scoped lock(m_lock);
    ++m_updateCount;

    // A countdown of 0 is due; a delay of d plays on the (d + 1)-th update after queueing.
    for (size_t i = 0; i < m_delayedPlays.size();) {
        DelayedPlay& entry = m_delayedPlays[i];
        if (entry.countdown != 0) {
            --entry.countdown;
            ++i;
            continue;
        }
        // The id is copied because `entry` refers into the vector and is invalid after the erase.
        // The index stays put, since the next entry moves into its place.
        const int id = entry.id;
        m_delayedPlays.erase(m_delayedPlays.begin() + long(i));
        if (Check("Update", id)) PlayLocked(id);
    }

    for (size_t i = 0; i < m_delayedVolumes.size();) {
        DelayedVolume& entry = m_delayedVolumes[i];
        if (entry.countdown != 0) {
            --entry.countdown;
            ++i;
            continue;
        }
        const DelayedVolume due = entry;
        m_delayedVolumes.erase(m_delayedVolumes.begin() + long(i));
        if (Check("Update", due.id)) m_slots[due.id].sound->setVolume(due.volume);
    }

    for (size_t i = 0; i < m_chains.size();) {
        Chain& chain = m_chains[i];
        // The first sample was released or reloaded while the chain waited: the chain is void.
        if (m_slots[chain.first].generation != chain.firstGeneration || !m_slots[chain.first].sound) {
            m_chains.erase(m_chains.begin() + long(i));
            continue;
        }
        // While the first sample plays, the second test is not evaluated and the countdown stands
        // still. A delay of 3 therefore starts the second sample on the third update that finds
        // the first one stopped.
        if (m_slots[chain.first].sound->isPlaying() || --chain.countdown > 0) {
            ++i;
            continue;
        }
        const int second = chain.second;
        m_chains.erase(m_chains.begin() + long(i));
        if (Check("Update", second)) PlayLocked(second);
    }

    for (auto it = m_looping.begin(); it != m_looping.end();) {
        const int id = it->first;
        Loop& loop = it->second;
        Slot& slot = m_slots[id];
        if (loop.speed != 0 && slot.sound) {
            float level = slot.fadeLevel + loop.speed;
            bool finishedDown = false, finishedUp = false;
            if (level < 0) {
                level = 0;
                finishedDown = true;
            } else if (int(level) > slot.currentVolume) {
                level = float(slot.currentVolume);
                finishedUp = true;
            }
            slot.fadeLevel = level;
            slot.sound->setVolume(int(level));
            // A finished fade ends this update: the loops after it are served on the next one.
            if (finishedDown) {
                // Only the loop entry is removed; the sound is not stopped and runs out at volume
                // 0.
                m_looping.erase(it);
                return;
            }
            if (finishedUp) {
                loop.speed = 0;
                return;
            }
        }
        // Looping is a restart within one step of the sample's end.
        if (Check("Update", id) && !slot.sound->isPlaying()) PlayLocked(id);
        ++it;
    }
}

// A reservation keeps the id from being handed out by AutoLoadSample and GetFreeSampleId.
// LoadSample does not look at it, so the holder of the id can load into the slot as usual.
void SoundManager::ReserveSampleId(int id) {
    KSysLock::Scoped lock(m_lock);
    if (id >= 0 && id < kSampleCount) m_reserved.set(size_t(id));
}

void SoundManager::UnreserveSampleId(int id) {
    KSysLock::Scoped lock(m_lock);
    if (id >= 0 && id < kSampleCount) m_reserved.reset(size_t(id));
}

bool SoundManager::IsSampleIdReserved(int id) const {
    return id >= 0 && id < kSampleCount && m_reserved[size_t(id)];
}

} // namespace Tide
