#pragma once
#include "engine/KSysLock.h"
#include "framework/MusicSoundBase.h"

#include <map>
#include <set>
#include <string>

class KSound;

namespace Tide {

// The game's long sounds, played as streams: music tracks, a scene's ambient loop and voice lines.
// 256 numbered stream slots, each owning at most one KSound opened as a stream; fades in and out,
// the current stream and the restore of its volume after a temporary lowering, and the
// application's hook when a started stream ends. The application owns one and calls Update on
// every 10 ms step. Main thread only; the engine's sound thread never calls it.
class MusicManager : public MusicSoundBase {
public:
    static constexpr int kStreamCount = 256;
    // What GetFreeStreamId answers when every id is taken.
    static constexpr int kNoFreeStream = 257;

    MusicManager();
    ~MusicManager() override;

    void Update() override;
    virtual void SetPlayingStreamsVolume(int volume);
    virtual void SetStreamVolume(int id, int volume);
    virtual void IncStreamVolume(int id, int delta);
    virtual int GetCurrentStreamVolume(int id);
    virtual void StopStream(int id);
    virtual void PauseStream(int id, bool pause);
    virtual bool IsStreamPlaying(int id);
    virtual void FadeOutStream(int id, float speed);
    virtual void PlayStreamNoLoop(int id, int ignored, float fadeInSpeed, bool noLoop);
    virtual void FadeOutAllStreams(float speed);
    virtual void SetStreamPitch(int id, int pitch);
    virtual int GetFreeStreamId();
    virtual KSound* GetSoundInstance(int id);
    virtual void ReserveStreamId(int id);
    virtual void UnreserveStreamId(int id);

    bool LoadStream(int id, const std::wstring& path);
    int AutoLoadStream(const std::wstring& path, bool forceNew);
    void PlayStream(int id, bool loop, float fadeInSpeed);
    void ReleaseStream(int id);

    // The stream last started by PlayStream, and the lowering of its volume for a while: after
    // `updates` updates it gets `volume` back (the sound table's music duck).
    int GetCurrentStream() const { return m_currentStream; }
    void SetRestore(int volume, int updates);

private:
    struct Slot {
        KSound* sound = nullptr;
        std::wstring path;
        int initialVolume = 0;
        float fadeLevel = 0;
        int currentVolume = 0;
        bool started = false;
    };
    struct Fade {
        KSound* sound;
        float speed;
    };

    bool Check(const char* operation, int id, bool needSound = true) const;
    void SetStreamVolumeLocked(int id, int volume);

    int m_currentStream = 0;
    int m_restoreVolume = 0;
    int m_restoreCountdown = -1;
    Slot m_slots[kStreamCount];
    std::map<int, Fade> m_fades;
    std::set<int> m_reserved;
    KSysLock m_lock;
};

} // namespace Tide
