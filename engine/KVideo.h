#pragma once
#include "engine/KObjectBase.h"
#include "engine/KObjectListable.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

class KGraphic;
class KResource;
class KSound;
class KSysLock;
class KSysThread;
struct KVideoCodec;

// A movie: an Ogg file with a Theora video stream and an optional Vorbis sound stream. A decode
// thread per movie fills a ring of eight frame slots and eight audio slots; the main thread's
// update() shows the frame whose time has come in one picture, and the movie's own sound stream
// plays the audio. The sound's position drives the clock; a movie without sound runs on the
// system clock. A second movie can be attached as the alpha source: its luminance becomes the
// alpha of this movie's frames. Every live movie is in KList<KVideo>.
//
// Threads and locks: the movie lock guards the slot lists and headers, the clock and the segment
// counters. The sound thread calls audioFill() while it holds the sound lock and then takes the
// movie lock, so the main thread never calls into the movie's sound while it holds the movie
// lock, and no lock is held while waiting for the decode thread.
class KVideo : public KObjectListable, public KObjectBase {
public:
    static constexpr int kFrameSlots = 8;
    static constexpr int kAudioSlots = 8;
    static constexpr size_t kMaxPath = 259;

    KVideo();
    ~KVideo() override;
    KVideo(const KVideo&) = delete;
    KVideo& operator=(const KVideo&) = delete;

    // 0 when the text from the last '.' is ".ogv" or ".ogg" in any case, else -1.
    static int checkExtension(const char* path);

    // Opens the movie, reads its headers and starts the decode thread (and, with sound, the
    // movie's sound stream). `alphaVideo`, when given, is an open movie whose luminance becomes
    // the alpha of this one. `preload` reads the whole file into memory first; `scan` reads every
    // page once to learn the duration and frame count. False on failure, with a log line.
    bool openVideo(const char* path, KVideo* alphaVideo = nullptr, bool preload = false, bool scan = false);
    void closeVideo();

    // Main thread, once a frame: advances the clock and shows the frame whose time has come.
    void update();
    // Back to the start (the alpha movie first); the next update shows the first frame again.
    void rewind();
    // Freeze and restart the clock and the sound, of this movie and its chain of alpha movies.
    void pause();
    void resume();

    bool isOpened() const { return m_opened; }
    bool isEnded() const { return m_ended; }
    bool isPaused() const { return m_pauseTime >= 0; }
    bool hasVideo() const { return m_theoraHeaders > 0; }
    bool hasAudio() const { return m_vorbisHeaders > 0; }
    // The picture holding the frame on show (null without a renderer or without video).
    KGraphic* getKGraphic() const { return m_graphic; }
    // The pixels of the frame on show, as the picture was made from them (picture width × height
    // words, bytes R, G, B, A); null before the first frame.
    const uint32_t* getFramePixels() const { return m_frameShown ? m_shownPixels.data() : nullptr; }
    int getFrameWidth() const { return m_pictureWidth; }
    int getFrameHeight() const { return m_pictureHeight; }
    // Seconds on the movie clock, and the number of the frame on show (-1 before the first).
    double getTime();
    long getFrame();
    // The largest frame time decoded so far, and the scanned duration (-1.0 without a scan).
    double getDuration();
    double getScannedDuration() const { return m_scannedDuration; }
    long getScannedFrameCount() const { return m_scannedFrames; }
    long getDroppedFrameCount();
    // Looping: at the end of the data the movie starts again without a gap.
    void setLoop(bool loop);

    // The fill function of the movie's sound stream: hands out decoded audio, and moves the movie
    // clock to the position of the bytes handed out. Runs on the sound thread under the sound lock.
    static int audioFill(void* movie, void* destination, int bytes);

private:
    struct FrameSlot {
        std::vector<uint32_t> pixels;
        double time = 0;
        long segment = 0;
        long frame = 0;
    };
    struct AudioSlot {
        std::vector<int16_t> samples;
        int size = 0; // bytes filled
        int left = 0; // bytes not yet played
        int64_t firstSample = 0;
        long segment = 0;
    };

    static void threadMain(void* movie, void* unused);
    void decodeLoop();
    void decodePass();
    void decodeInto(int frameSlot, int audioSlot);
    bool readData();
    int queuePages();
    bool readHeaders();
    void scanFile();
    void resetToStart(bool newSegment);
    void restartDecoder();
    // Logs, once per open, that damaged data of the stream `what` ("video", "sound") was skipped.
    void noteDamage(const char* what);
    void convertFrame(FrameSlot& slot);
    void buildAlphaTable();
    double readClockLocked();
    void releaseCodec();
    void showSlot(int slot);

    // thread and locks
    KSysThread* m_thread = nullptr;
    KSysLock* m_lock = nullptr;
    std::mutex m_passLock; // held by the decode thread through each decode pass
    std::atomic<bool> m_stop{false};

    // data source
    KResource* m_file = nullptr;
    unsigned char* m_preloaded = nullptr;
    size_t m_dataSize = 0;
    size_t m_dataPosition = 0;

    KVideo* m_alphaVideo = nullptr;
    bool m_isAlphaSource = false;
    bool m_loop = false;
    bool m_opened = false;
    bool m_videoExhausted = false;
    bool m_audioExhausted = false;
    bool m_endOfData = false;
    std::atomic<bool> m_ended{false};
    bool m_frameShown = false;
    long m_pendingSeek = -1;

    KGraphic* m_graphic = nullptr;
    std::vector<uint32_t> m_shownPixels;

    // clock (milliseconds, -1 when unset)
    int64_t m_startTime = -1;
    int64_t m_lastReading = -1;
    std::atomic<int64_t> m_pauseTime{-1};
    bool m_clockBySystem = true;
    double m_clockOffset = 0;
    double m_playTime = 0;
    long m_currentFrame = -1;

    KVideoCodec* m_codec = nullptr;
    int m_theoraHeaders = 0;
    int m_vorbisHeaders = 0;
    int m_pictureWidth = 0;
    int m_pictureHeight = 0;
    int m_pictureX = 0;
    int m_pictureY = 0;
    double m_frameDuration = 0; // seconds

    int m_ppLevel = 0;
    int m_ppMaxLevel = 0;
    int m_ppChange = 0;

    long m_segmentDecoded = 0;
    long m_segmentShown = 0;

    double m_durationSeen = 0;
    double m_scannedDuration = -1.0;
    long m_scannedFrames = 0;
    std::map<double, long> m_timeIndex;
    std::map<long, long> m_frameIndex;

    FrameSlot m_frames[kFrameSlots];
    std::deque<int> m_readyFrames;
    std::deque<int> m_freeFrames;
    long m_decodedFrames = 0;
    long m_droppedFrames = 0;
    int64_t m_audioBytesDecoded = 0;
    int64_t m_samplesDecoded = 0; // per channel, since the start of the segment

    AudioSlot m_audio[kAudioSlots];
    std::deque<int> m_readyAudio;
    std::deque<int> m_freeAudio;
    int m_chunk = 0; // 16-bit samples per audio slot, all channels
    int m_channels = 0;
    int m_sampleRate = 0;

    KSound* m_sound = nullptr;
    bool m_soundStarted = false;

    uint32_t* m_alphaTable = nullptr;
    float m_contrast = 1.0f;
    float m_brightness = 0.0f;

    char m_path[kMaxPath + 1] = {};
    // Set by the decoding thread once the damage of this open has been logged.
    bool m_damageNoted = false;
};
