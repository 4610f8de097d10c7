#pragma once
#include "engine/KSysLock.h"
#include "framework/MusicSoundBase.h"

#include <bitset>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class KSound;

namespace Tide {

// The game's sound effects: 1024 numbered sample slots, each owning at most one KSound loaded as a
// sample, played at once, after a delay, one after another, or kept looping with fades. The
// application owns one, calls Update on every 10 ms step of the main loop and deletes it at
// shutdown. Main thread only; the lock makes nested calls (LoadSample releasing the slot) safe.
class SoundManager : public MusicSoundBase {
public:
    static constexpr int kSampleCount = 1024;

    SoundManager();
    ~SoundManager() override;

    void Update() override;
    virtual int AutoLoadSample(const std::wstring& path, int volume);
    virtual bool LoadSample(int id, const std::wstring& path, int volume);
    virtual void ReleaseSamples();
    virtual void ReleaseSample(int id);
    virtual void PlaySample(int id, int minimumInterval);
    virtual void PlaySample(int id);
    virtual void PlaySampleDelayed(int id, int delay);
    virtual void SetSampleVolume(int id, int volume);
    virtual void IncSampleVolume(int id, int delta);
    virtual void SetSamplePanning(int id, int pan);
    virtual void SetSamplePitch(int id, int pitch);
    virtual int GetInitialSampleVolume(int id);
    virtual int GetCurrentSampleVolume(int id);
    virtual void PlaySamplesChained(int first, int second, int delay);
    virtual void StopSample(int id);
    virtual void StopAllSamples();
    virtual void FadeOutAllLoopingSamples();
    virtual int GetFreeSampleId();
    virtual void PauseSample(int id, bool pause);
    virtual bool IsSamplePlaying(int id);
    virtual void LoopSample(int id, float fadeInSpeed);
    virtual void RemoveLoopingSample(int id);
    virtual void MuteLoopingSamples(bool mute);
    virtual void PauseLoopingSamples(bool pause);
    virtual void FadeOutLoopingSample(int id, float speed);
    virtual void SetSampleVolumeDelayed(int id, int delay, int volume);

    // Ids that AutoLoadSample and GetFreeSampleId must not hand out: the sound table numbers its
    // sounds itself and loads them on first play, so their slots stay empty until then. Ids outside
    // 0..1023 are ignored.
    void ReserveSampleId(int id);
    void UnreserveSampleId(int id);
    bool IsSampleIdReserved(int id) const;

private:
    struct Slot {
        KSound* sound = nullptr;
        std::wstring path;
        int initialVolume = 0;
        float fadeLevel = 0;
        int currentVolume = 0;
        // Rises with every load and release, so that a waiting chain notices that its first sample
        // is no longer the one it was queued with.
        uint32_t generation = 0;
    };
    struct DelayedPlay {
        int id;
        int countdown;
    };
    struct DelayedVolume {
        int id;
        int countdown;
        int volume;
    };
    struct Chain {
        int first;
        int second;
        int countdown;
        uint32_t firstGeneration;
    };
    struct Loop {
        KSound* sound;
        float speed;
    };

    // Logs the invalid-id line and, when `needSound`, the empty-slot line for `operation`; answers
    // whether the id may be used.
    bool Check(const char* operation, int id, bool needSound = true) const;
    void PlayLocked(int id);

    Slot m_slots[kSampleCount];
    std::map<int, uint32_t> m_lastStarts;
    std::vector<DelayedPlay> m_delayedPlays;
    std::vector<DelayedVolume> m_delayedVolumes;
    std::vector<Chain> m_chains;
    std::map<int, Loop> m_looping;
    uint32_t m_updateCount = 0;
    int m_muteDepth = 0;
    std::bitset<kSampleCount> m_reserved;
    KSysLock m_lock;
};

} // namespace Tide
