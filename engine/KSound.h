#pragma once
#include "engine/KObjectBase.h"
#include "engine/KObjectListable.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform {
class SoundBuffer;
}
struct OggVorbis_File;
class KSysLock;
class KSysThread;

// Interface base of the engine's sound objects; it has no operations of its own.
class KSoundBase {
public:
    virtual ~KSoundBase() = default;
};

// The engine's only sound object. One object is either a sample (decoded whole at load, up to 16
// copies so that it can overlap itself: sound effects) or a stream (one buffer of two halves that
// the sound thread refills while it plays: music from Ogg Vorbis files, or a caller-fed stream such
// as a movie's sound). The class also owns the process-wide sound state: the output device, the
// volume and pan tables, the global volumes, the sound lock, the 20 ms sound thread and the
// suspend switch used while the application is in the background.
//
// Lock order: the sound lock is taken before any lock of a caller-fed stream's owner (a movie's
// lock), never after it. The sound thread holds the sound lock while it calls a fill function, so
// the owner of a fed stream must never call into KSound while it holds its own lock.
//
// Operations that the sound and music managers call are virtual so that their tests can observe
// them through a stand-in sound.
class KSound : public KSoundBase, public KObjectListable, public KObjectBase {
public:
    // Fed streams: rewind to the start of the data; fill up to `bytes` bytes at `destination` and
    // answer the bytes written (0 at the end of the data, negative on failure).
    typedef void (*RewindFunction)(void* userData);
    typedef int (*FillFunction)(void* userData, void* destination, int bytes);

    static constexpr int kMaxCopies = 16;
    static constexpr int kFileStreamHalfBytes = 32768;

    KSound();
    ~KSound() override;
    KSound(const KSound&) = delete;
    KSound& operator=(const KSound&) = delete;

    // A WAV (".wav") or Ogg Vorbis (".ogg") file decoded whole; one copy, no loop. Volume 0..100.
    virtual bool loadSample(const char* path, int volume);
    // An Ogg Vorbis file streamed through two halves of 32768 bytes.
    virtual bool loadStream(const char* path);
    // A stream fed by the caller. Nothing happens without a fill function or with a half size of 0
    // or less. The fill and rewind functions run on the sound thread under the sound lock, and on
    // the thread that starts the stream without it.
    virtual void createStream(int channels, int bitsPerSample, int sampleRate, RewindFunction rewind,
                              FillFunction fill, void* userData, int halfBytes);
    // Stops and releases everything the object loaded.
    void freeSound();

    virtual void playSample();
    virtual void stopSample();
    virtual void playStream(bool loop);
    virtual void stopStream();
    // true pauses, false resumes.
    virtual void pause(bool pause);
    virtual bool isPlaying();

    // 0..100; stored, then applied to every copy.
    virtual void setVolume(int volume);
    // -100 (left) .. 100 (right); applied when loaded.
    virtual void setPan(int pan);
    // -100..100: the playback frequency relative to 44100 Hz; 0 is the sound's own rate.
    virtual void setPitch(int pitch);
    void applyVolume();
    void applyPan();

    int getVolume() const { return m_volume; }
    int getPan() const { return m_pan; }
    // The stream starts again from its beginning when its data ends.
    bool isStreamLooping() const { return m_streamLoop != 0; }
    bool isLoaded() const { return m_loaded != 0; }
    bool isStream() const { return m_isStream != 0; }

    // Global stream and sample volumes in percent, re-applied to every loaded sound.
    static void setGlobalVolumes(int streamVolume, int sampleVolume);
    // Pause every playing sound (application in the background) and resume them.
    static void suspendAll();
    static void resumeAll();

    // Attenuation in hundredths of a decibel for a level, clamped to 0..99 (so full volume is the
    // entry of 99), and pan value for a pan, clamped to -100..100.
    static int volumeTableEntry(int level);
    static int panTableEntry(int pan);

    // One pass of the sound thread: refills the playing streams whose cursor left a half. The
    // thread calls it every 20 ms; tests that pull the mixer by hand call it between pulls.
    static void serviceStreams();
    // Stops and joins the sound thread and closes the output; the next KSound starts them again.
    // The game never calls it (both live until the process ends); tests and tools do.
    static void shutdownSystem();
    static bool isSystemInitialised();

    // Readers of sound bytes, also used by the fuzz targets. Each answers false on bytes it cannot
    // use, logging why, and never reads outside `bytes`.
    struct DecodedPcm;
    // The in-memory file the Ogg Vorbis decoder reads through its callbacks.
    struct MemoryReader {
        const unsigned char* bytes = nullptr;
        size_t size = 0;
        size_t position = 0;
    };
    static bool decodeWav(const unsigned char* bytes, size_t size, DecodedPcm& out);
    static bool decodeOgg(const unsigned char* bytes, size_t size, DecodedPcm& out);

private:
    bool loadSampleFromBytes(int volume);
    std::unique_ptr<platform::SoundBuffer> createSecondaryBuffer(size_t bytes);
    void createStreamBuffer();
    bool fillHalf(int half, bool& endOfData);
    int decodeStreamBytes(unsigned char* destination, int bytes);
    void rewindStreamSource();
    void serviceOneStream();
    void moveToPlayingList();
    void moveToAllList();
    static void threadMain(void* argument, void* argument2);
    static bool initialiseSystem();
    static bool openVorbis(OggVorbis_File* file, MemoryReader* reader);
    void rewindVorbis();

    int m_halfBytes = kFileStreamHalfBytes;
    OggVorbis_File* m_vorbis = nullptr;
    bool m_vorbisOpen = false;
    // The decoder stands at the beginning of the stream: nothing decoded since it was opened or
    // sought back there, so that a rewind has nothing to do.
    bool m_vorbisAtStart = false;
    int m_channels = 0;
    int m_sampleRate = 0;
    int m_bitsPerSample = 0;
    std::unique_ptr<platform::SoundBuffer> m_copies[kMaxCopies];
    bool m_duplicated[kMaxCopies] = {};
    long m_savedPositions[kMaxCopies];
    uint8_t m_loaded = 0;
    uint8_t m_paused = 0;
    uint8_t m_pausedBySuspend = 0;
    uint8_t m_sampleLoop = 0;
    int m_volume = 100;
    int m_pan = 0;
    int m_copyCount = 0;
    int m_nextIndex = 0; // next copy to play (samples) or half to refill (streams)
    uint8_t m_isStream = 0;
    uint8_t m_inPlayingList = 0;
    uint8_t m_streamLoop = 0;
    uint8_t m_keptSampleLoop = 0;
    int m_keptCopyCount = 1;
    int m_sourceFormat = -1; // 0 WAV, 1 Ogg Vorbis, -1 none
    unsigned char* m_fileBytes = nullptr;
    size_t m_fileSize = 0;
    MemoryReader m_reader;
    unsigned char* m_decodeBuffer = nullptr;
    RewindFunction m_rewind = nullptr;
    FillFunction m_fill = nullptr;
    void* m_userData = nullptr;
    bool m_hasDecoderState = false; // made while a device existed: the object takes part in sound
    bool m_listedPlaying = false;   // in the playing-streams list (else in the list of all sounds)
    int m_silentHalf = -1;          // non-looping stream whose data ended: the half left silent
};

// Sound decoded to PCM: the reader's format and the interleaved sample bytes.
struct KSound::DecodedPcm {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    unsigned char* bytes = nullptr; // new[], owned by the receiver
    size_t size = 0;

    DecodedPcm() = default;
    DecodedPcm(const DecodedPcm&) = delete;
    DecodedPcm& operator=(const DecodedPcm&) = delete;
    ~DecodedPcm() { delete[] bytes; }
};
