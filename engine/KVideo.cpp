#include "engine/KVideo.h"

#include "engine/KFactories.h"
#include "engine/KGraphic.h"
#include "engine/KList.h"
#include "engine/KLog.h"
#include "engine/KResource.h"
#include "engine/KSound.h"
#include "engine/KSysLock.h"
#include "engine/KSysThread.h"
#include "platform/Clock.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>
#include <vorbis/codec.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

// Everything the three codec libraries keep for one open movie.
struct KVideoCodec {
    ogg_sync_state sync;
    ogg_stream_state theoraStream;
    ogg_stream_state vorbisStream;
    th_info theoraInfo;
    th_comment theoraComment;
    th_setup_info* theoraSetup = nullptr;
    th_dec_ctx* theora = nullptr;
    vorbis_info vorbisInfo;
    vorbis_comment vorbisComment;
    vorbis_dsp_state vorbisDsp;
    vorbis_block vorbisBlock;
    bool theoraStreamInit = false;
    bool vorbisStreamInit = false;
    bool vorbisSynthesis = false;
    int theoraSerial = 0;
    int vorbisSerial = 0;

    KVideoCodec() {
        ogg_sync_init(&sync);
        th_info_init(&theoraInfo);
        th_comment_init(&theoraComment);
        vorbis_info_init(&vorbisInfo);
        vorbis_comment_init(&vorbisComment);
    }
    ~KVideoCodec() {
        if (theora) th_decode_free(theora);
        if (theoraSetup) th_setup_free(theoraSetup);
        if (vorbisSynthesis) {
            vorbis_block_clear(&vorbisBlock);
            vorbis_dsp_clear(&vorbisDsp);
        }
        if (theoraStreamInit) ogg_stream_clear(&theoraStream);
        if (vorbisStreamInit) ogg_stream_clear(&vorbisStream);
        th_comment_clear(&theoraComment);
        th_info_clear(&theoraInfo);
        vorbis_comment_clear(&vorbisComment);
        vorbis_info_clear(&vorbisInfo);
        ogg_sync_clear(&sync);
    }
};

namespace {

constexpr size_t kReadSize = 4096;
constexpr int kMinChunk = 512;
constexpr int kChunkWithoutVideo = 16384;
// Our own bounds on what a header may ask for, so that a damaged or hostile file cannot make the
// movie allocate gigabytes: the largest picture is 4096 pixels a side and 4096 × 2304 in all, and
// an audio slot holds at most a million samples.
constexpr int kMaxPictureSide = 4096;
constexpr long kMaxPictureArea = 4096L * 2304L;
constexpr int64_t kMaxChunk = 1 << 20;

// Fixed-point chroma contributions (16.16, rounded) of the movie colour conversion.
struct ChromaTables {
    int redFromCr[256];
    int greenFromCr[256];
    int greenFromCb[256];
    int blueFromCb[256];
    ChromaTables() {
        for (int i = 0; i < 256; ++i) {
            // An arithmetic shift floors negative values as the conversion expects.
            redFromCr[i] = ((i - 128) * 113443 + 32768) >> 16;
            greenFromCr[i] = ((i - 128) * 45744 + 32768) >> 16;
            greenFromCb[i] = ((i - 128) * 22020 + 32768) >> 16;
            blueFromCb[i] = ((i - 128) * 113508 + 32768) >> 16;
        }
    }
};

const ChromaTables& chromaTables() {
    static const ChromaTables tables;
    return tables;
}

inline int clampByte(int v) {
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

inline uint32_t packRgba(int r, int g, int b, int a) {
    // Decoded pictures keep their bytes R, G, B, A in memory.
    uint32_t word;
    unsigned char bytes[4] = {(unsigned char)r, (unsigned char)g, (unsigned char)b, (unsigned char)a};
    std::memcpy(&word, bytes, 4);
    return word;
}

void sleepMs(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace

KVideo::KVideo() {
    KList<KVideo>::instance().add(this);
}

KVideo::~KVideo() {
    closeVideo();
    KList<KVideo>::instance().remove(this);
}

int KVideo::checkExtension(const char* path) {
    if (!path) return -1;
    const char* dot = std::strrchr(path, '.');
    if (!dot) return -1;
    std::string ext(dot);
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return (ext == ".ogv" || ext == ".ogg") ? 0 : -1;
}

void KVideo::releaseCodec() {
    delete m_codec;
    m_codec = nullptr;
}

void KVideo::closeVideo() {
    // The decode thread is told to stop and waited for with no lock held: its pass takes the
    // movie lock.
    m_stop = true;
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
    }
    // Stopping the stream takes the sound lock; after it the sound thread no longer calls
    // audioFill, so the audio slots and the lock may go.
    if (m_sound) {
        m_sound->stopStream();
        delete m_sound;
        m_sound = nullptr;
    }
    if (m_alphaVideo) {
        m_alphaVideo = nullptr;
    }
    delete m_lock;
    m_lock = nullptr;
    delete[] m_alphaTable;
    m_alphaTable = nullptr;
    for (FrameSlot& slot : m_frames)
        std::vector<uint32_t>().swap(slot.pixels);
    for (AudioSlot& slot : m_audio)
        std::vector<int16_t>().swap(slot.samples);
    m_readyFrames.clear();
    m_freeFrames.clear();
    m_readyAudio.clear();
    m_freeAudio.clear();
    delete m_graphic;
    m_graphic = nullptr;
    std::vector<uint32_t>().swap(m_shownPixels);
    releaseCodec();
    m_timeIndex.clear();
    m_frameIndex.clear();
    delete m_file;
    m_file = nullptr;
    delete[] m_preloaded;
    m_preloaded = nullptr;
    m_dataSize = 0;
    m_dataPosition = 0;

    m_isAlphaSource = false;
    m_loop = false;
    m_opened = false;
    m_videoExhausted = m_audioExhausted = m_endOfData = false;
    m_ended = false;
    m_frameShown = false;
    m_pendingSeek = -1;
    m_theoraHeaders = m_vorbisHeaders = 0;
    m_pictureWidth = m_pictureHeight = m_pictureX = m_pictureY = 0;
    m_startTime = m_lastReading = -1;
    m_pauseTime = -1;
    m_clockBySystem = true;
    m_clockOffset = 0;
    m_playTime = 0;
    m_currentFrame = -1;
    m_ppLevel = m_ppMaxLevel = m_ppChange = 0;
    m_segmentDecoded = m_segmentShown = 0;
    m_durationSeen = 0;
    m_scannedDuration = -1.0;
    m_scannedFrames = 0;
    m_decodedFrames = m_droppedFrames = 0;
    m_audioBytesDecoded = 0;
    m_samplesDecoded = 0;
    m_chunk = m_channels = m_sampleRate = 0;
    m_soundStarted = false;
    m_stop = false;
}

bool KVideo::readData() {
    const size_t left = m_dataPosition < m_dataSize ? m_dataSize - m_dataPosition : 0;
    const size_t count = std::min(left, kReadSize);
    if (count == 0) return false;
    char* buffer = ogg_sync_buffer(&m_codec->sync, long(kReadSize));
    if (!buffer) return false;
    if (m_preloaded) {
        std::memcpy(buffer, m_preloaded + m_dataPosition, count);
    } else if (!m_file || m_file->read(buffer, count) != 0) {
        return false;
    }
    m_dataPosition += count;
    ogg_sync_wrote(&m_codec->sync, long(count));
    return true;
}

int KVideo::queuePages() {
    ogg_page page;
    int queued = 0;
    while (ogg_sync_pageout(&m_codec->sync, &page) > 0) {
        if (m_theoraHeaders > 0) ogg_stream_pagein(&m_codec->theoraStream, &page);
        if (m_vorbisHeaders > 0) ogg_stream_pagein(&m_codec->vorbisStream, &page);
        ++queued;
    }
    return queued;
}

bool KVideo::readHeaders() {
    KVideoCodec& c = *m_codec;
    ogg_page page;
    ogg_packet packet;
    // Beginning-of-stream pages come first; each is tried as Theora and as Vorbis, and the first
    // stream of each kind is kept.
    bool headersDone = false;
    while (!headersDone) {
        if (!readData()) break;
        while (ogg_sync_pageout(&c.sync, &page) > 0) {
            if (!ogg_page_bos(&page)) {
                // The first data page: the rest of the sync's pages follow in the loop below.
                if (m_theoraHeaders > 0) ogg_stream_pagein(&c.theoraStream, &page);
                if (m_vorbisHeaders > 0) ogg_stream_pagein(&c.vorbisStream, &page);
                headersDone = true;
                break;
            }
            ogg_stream_state test;
            ogg_stream_init(&test, ogg_page_serialno(&page));
            ogg_stream_pagein(&test, &page);
            const int got = ogg_stream_packetout(&test, &packet);
            if (got == 1 && m_theoraHeaders == 0 &&
                th_decode_headerin(&c.theoraInfo, &c.theoraComment, &c.theoraSetup, &packet) > 0) {
                std::memcpy(&c.theoraStream, &test, sizeof(test));
                c.theoraStreamInit = true;
                c.theoraSerial = ogg_page_serialno(&page);
                m_theoraHeaders = 1;
            } else if (got == 1 && m_vorbisHeaders == 0 &&
                       vorbis_synthesis_headerin(&c.vorbisInfo, &c.vorbisComment, &packet) >= 0) {
                std::memcpy(&c.vorbisStream, &test, sizeof(test));
                c.vorbisStreamInit = true;
                c.vorbisSerial = ogg_page_serialno(&page);
                m_vorbisHeaders = 1;
            } else {
                ogg_stream_clear(&test);
            }
        }
    }
    // Then the other two headers of each stream kept.
    while ((m_theoraHeaders > 0 && m_theoraHeaders < 3) || (m_vorbisHeaders > 0 && m_vorbisHeaders < 3)) {
        int got;
        while (m_theoraHeaders > 0 && m_theoraHeaders < 3 &&
               (got = ogg_stream_packetout(&c.theoraStream, &packet)) != 0) {
            if (got < 0 ||
                th_decode_headerin(&c.theoraInfo, &c.theoraComment, &c.theoraSetup, &packet) <= 0) {
                logMessage("KVideo: %s: error parsing Theora stream headers; corrupt stream?", m_path);
                return false;
            }
            ++m_theoraHeaders;
        }
        while (m_vorbisHeaders > 0 && m_vorbisHeaders < 3 &&
               (got = ogg_stream_packetout(&c.vorbisStream, &packet)) != 0) {
            if (got < 0 || vorbis_synthesis_headerin(&c.vorbisInfo, &c.vorbisComment, &packet) != 0) {
                logMessage("KVideo: %s: error parsing Vorbis stream headers; corrupt stream?", m_path);
                return false;
            }
            ++m_vorbisHeaders;
        }
        if (ogg_sync_pageout(&c.sync, &page) > 0) {
            if (m_theoraHeaders > 0) ogg_stream_pagein(&c.theoraStream, &page);
            if (m_vorbisHeaders > 0) ogg_stream_pagein(&c.vorbisStream, &page);
        } else if (!readData()) {
            logMessage("KVideo: %s: end of file while searching for codec headers, ERROR", m_path);
            return false;
        }
    }
    return true;
}

void KVideo::scanFile() {
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    const size_t start = m_dataPosition;
    m_dataPosition = 0;
    if (m_file) m_file->seek(0, 0);
    long pageOffset = 0;
    ogg_page page;
    for (;;) {
        const size_t count = std::min(m_dataSize - std::min(m_dataSize, m_dataPosition), kReadSize);
        if (count == 0) break;
        char* buffer = ogg_sync_buffer(&sync, long(kReadSize));
        if (m_preloaded)
            std::memcpy(buffer, m_preloaded + m_dataPosition, count);
        else if (!m_file || m_file->read(buffer, count) != 0)
            break;
        m_dataPosition += count;
        ogg_sync_wrote(&sync, long(count));
        for (;;) {
            const int got = ogg_sync_pageseek(&sync, &page);
            if (got == 0) break;
            if (got < 0) {
                pageOffset += -got; // skipped bytes
                continue;
            }
            const ogg_int64_t granule = ogg_page_granulepos(&page);
            if (ogg_page_serialno(&page) == m_codec->theoraSerial && granule >= 0 && m_codec->theora) {
                const double t = th_granule_time(m_codec->theora, granule);
                const long frame = long(th_granule_frame(m_codec->theora, granule));
                m_timeIndex[t] = pageOffset;
                m_frameIndex[frame] = pageOffset;
                m_scannedDuration = std::max(m_scannedDuration, t);
                m_scannedFrames = std::max(m_scannedFrames, frame + 1);
            }
            pageOffset += got;
        }
    }
    ogg_sync_clear(&sync);
    m_dataPosition = start;
    if (m_file) m_file->seek(0, long(start));
}

bool KVideo::openVideo(const char* path, KVideo* alphaVideo, bool preload, bool scan) {
    closeVideo();
    if (checkExtension(path) != 0) return false;

    if (alphaVideo && alphaVideo != this) {
        alphaVideo->buildAlphaTable();
        // Its decode thread has been filling slots with colour frames since it was opened; from
        // the start again, every frame it hands over is an alpha frame.
        alphaVideo->rewind();
        m_alphaVideo = alphaVideo;
    }

    std::strncpy(m_path, path, kMaxPath);
    m_path[kMaxPath] = '\0';
    m_file = new KResource;
    if (m_file->open(path) != 0) {
        closeVideo();
        return false;
    }
    long size = 0;
    if (m_file->seek(2, 0) != 0 || m_file->tell(size) != 0 || size < 0 || m_file->seek(0, 0) != 0) {
        closeVideo();
        return false;
    }
    m_dataSize = size_t(size);
    if (preload) {
        m_preloaded = new unsigned char[std::max<size_t>(m_dataSize, 1)];
        if (m_dataSize > 0 && m_file->read(m_preloaded, m_dataSize) != 0) {
            closeVideo();
            return false;
        }
        delete m_file;
        m_file = nullptr;
    }

    m_codec = new KVideoCodec;
    if (!readHeaders()) {
        closeVideo();
        return false;
    }
    if (m_theoraHeaders == 0 && m_vorbisHeaders == 0) {
        logMessage("KVideo: %s: end of file while searching for codec headers, ERROR", m_path);
        closeVideo();
        return false;
    }

    for (int i = 0; i < kFrameSlots; ++i)
        m_freeFrames.push_back(i);
    for (int i = 0; i < kAudioSlots; ++i)
        m_freeAudio.push_back(i);
    m_timeIndex.clear();
    m_frameIndex.clear();

    KVideoCodec& c = *m_codec;
    int fps = 1;
    if (m_theoraHeaders == 0) {
        logMessage("KVideo: %s: no video stream found, WARNING", m_path);
    } else {
        const th_info& info = c.theoraInfo;
        if (int(info.pic_width) <= 0 || int(info.pic_height) <= 0 || info.pic_width > kMaxPictureSide ||
            info.pic_height > kMaxPictureSide ||
            long(info.pic_width) * long(info.pic_height) > kMaxPictureArea ||
            info.frame_width > kMaxPictureSide + 16 || info.frame_height > kMaxPictureSide + 16 ||
            info.fps_numerator == 0 || info.fps_denominator == 0) {
            logMessage("KVideo: %s: error parsing Theora stream headers; corrupt stream?", m_path);
            closeVideo();
            return false;
        }
        c.theora = th_decode_alloc(&info, c.theoraSetup);
        if (!c.theora) {
            logMessage("KVideo: %s: error parsing Theora stream headers; corrupt stream?", m_path);
            closeVideo();
            return false;
        }
        if (info.pixel_fmt != TH_PF_420 && info.pixel_fmt != TH_PF_422 && info.pixel_fmt != TH_PF_444)
            logMessage("KVideo: %s: chroma sampling unknown, WARNING", m_path);
        if (info.pic_width != info.frame_width || info.pic_height != info.frame_height)
            logMessage("KVideo: %s: frame content is %dx%d with offset (%d,%d).", m_path, int(info.pic_width),
                       int(info.pic_height), int(info.pic_x), int(info.pic_y));
        if (int(info.colorspace) > 2)
            logMessage("KVideo: %s: encoder specified unknown colorspace (%d), WARNING", m_path,
                       int(info.colorspace));
        m_pictureWidth = int(info.pic_width);
        m_pictureHeight = int(info.pic_height);
        m_pictureX = int(info.pic_x);
        m_pictureY = int(info.pic_y);
        m_frameDuration = double(info.fps_denominator) / double(info.fps_numerator);
        fps = std::max(1, int(info.fps_numerator / info.fps_denominator));
        th_decode_ctl(c.theora, TH_DECCTL_GET_PPLEVEL_MAX, &m_ppMaxLevel, sizeof(m_ppMaxLevel));
        m_ppLevel = m_ppMaxLevel;
        th_decode_ctl(c.theora, TH_DECCTL_SET_PPLEVEL, &m_ppLevel, sizeof(m_ppLevel));
    }
    if (m_vorbisHeaders > 0) {
        vorbis_synthesis_init(&c.vorbisDsp, &c.vorbisInfo);
        vorbis_block_init(&c.vorbisDsp, &c.vorbisBlock);
        c.vorbisSynthesis = true;
    }
    if (scan) scanFile();

    m_loop = false;
    m_opened = true;
    m_sound = nullptr;
    m_soundStarted = false;
    if (m_theoraHeaders > 0) {
        for (FrameSlot& slot : m_frames)
            slot.pixels.assign(size_t(m_pictureWidth) * size_t(m_pictureHeight), 0);
        m_graphic = createKGraphic();
        if (m_graphic) m_graphic->setTextureQuality(true);
    }
    if (m_vorbisHeaders > 0) {
        m_channels = c.vorbisInfo.channels;
        m_sampleRate = int(c.vorbisInfo.rate);
        int64_t chunk = kChunkWithoutVideo;
        if (m_theoraHeaders > 0) {
            chunk = int64_t(m_channels) * int64_t(m_sampleRate) * 4 / fps;
            chunk = std::clamp<int64_t>(chunk, kMinChunk, kMaxChunk);
        }
        chunk -= chunk % m_channels;
        if (chunk < m_channels) chunk = m_channels;
        m_chunk = int(chunk);
        for (AudioSlot& slot : m_audio)
            slot.samples.assign(size_t(m_chunk), 0);
    }

    m_clockBySystem = !(m_theoraHeaders > 0 && m_vorbisHeaders > 0);
    m_clockOffset = 0;
    m_startTime = m_lastReading = -1;
    m_playTime = m_clockBySystem ? readClockLocked() : 0.0;

    // The movie owns its sound from here to closeVideo. A movie whose sound cannot be played (no
    // output device, or a format the output refuses) plays silently on the system clock rather
    // than waiting for a sound position that would never come.
    if (m_vorbisHeaders > 0) {
        m_sound = new KSound;
        m_sound->createStream(m_channels, 16, m_sampleRate, nullptr, &KVideo::audioFill, this, 2 * m_chunk);
        if (!m_sound->isLoaded()) {
            logMessage("KVideo: %s: no sound output, playing without sound, WARNING", m_path);
            delete m_sound;
            m_sound = nullptr;
            m_audioExhausted = true;
            m_clockBySystem = true;
            m_playTime = readClockLocked();
        }
    }

    m_lock = new KSysLock;
    m_stop = false;
    m_thread = new KSysThread(&KVideo::threadMain, this);
    m_thread->setPriority(-2);
    m_thread->setPriority(0);
    m_thread->setPriority(2);
    return true;
}

void KVideo::buildAlphaTable() {
    // Contrast and brightness never change, so a table once made serves every later attach; it is
    // never replaced while the decode thread may be reading it.
    uint32_t* table = m_alphaTable ? m_alphaTable : new uint32_t[256];
    for (int i = 0; i < 256; ++i) {
        const int v = clampByte(int((i - 128) * m_contrast + 128 + m_brightness));
        table[i] = packRgba(0, 0, 0, v);
    }
    auto apply = [&] {
        m_alphaTable = table;
        m_isAlphaSource = true;
        m_loop = false;
    };
    if (m_lock) {
        KSysLock::Scoped guard(m_lock);
        apply();
    } else {
        apply();
    }
}

void KVideo::setLoop(bool loop) {
    if (!m_lock) {
        m_loop = loop;
        return;
    }
    KSysLock::Scoped guard(m_lock);
    m_loop = loop;
}

double KVideo::readClockLocked() {
    int64_t now = platform::Clock::milliseconds();
    const int64_t paused = m_pauseTime;
    if (paused >= 0) now = paused;
    if (m_startTime < 0) {
        m_startTime = now;
        m_lastReading = now;
    }
    const int64_t duration = int64_t(m_durationSeen * 1000.0);
    if (m_lastReading >= 0 && duration > 0 && now - m_lastReading > duration) {
        // The process stalled for longer than the movie: skip whole movie lengths.
        const int64_t stall = now - m_lastReading;
        m_startTime = std::min(now, m_startTime + (stall - stall % duration));
    }
    m_lastReading = now;
    return double(now - m_startTime) * 0.001;
}

double KVideo::getTime() {
    if (!m_lock) return m_playTime;
    KSysLock::Scoped guard(m_lock);
    return m_playTime;
}

long KVideo::getFrame() {
    if (!m_lock) return m_currentFrame;
    KSysLock::Scoped guard(m_lock);
    return m_currentFrame;
}

double KVideo::getDuration() {
    if (!m_lock) return m_durationSeen;
    KSysLock::Scoped guard(m_lock);
    return m_durationSeen;
}

long KVideo::getDroppedFrameCount() {
    if (!m_lock) return m_droppedFrames;
    KSysLock::Scoped guard(m_lock);
    return m_droppedFrames;
}

void KVideo::threadMain(void* movie, void*) {
    static_cast<KVideo*>(movie)->decodeLoop();
}

void KVideo::decodeLoop() {
    chromaTables();
    while (!m_stop) {
        {
            std::lock_guard<std::mutex> pass(m_passLock);
            if (!m_stop) decodePass();
        }
        sleepMs(1);
    }
}

void KVideo::decodePass() {
    int frameSlot = -1, audioSlot = -1;
    {
        KSysLock::Scoped guard(m_lock);
        if (m_endOfData) return;
        if (m_theoraHeaders > 0 && !m_videoExhausted && !m_freeFrames.empty()) {
            frameSlot = m_freeFrames.front();
            m_freeFrames.pop_front();
        }
        if (m_vorbisHeaders > 0 && !m_audioExhausted && !m_freeAudio.empty()) {
            audioSlot = m_freeAudio.front();
            m_freeAudio.pop_front();
        }
    }
    // Audio keeps flowing while every frame slot waits to be shown (and the other way round),
    // so a pass runs when either kind has a slot; the other kind's packets then wait in the
    // stream state.
    if (frameSlot < 0 && audioSlot < 0) return;
    decodeInto(frameSlot, audioSlot);
}

void KVideo::restartDecoder() {
    KVideoCodec& c = *m_codec;
    if (c.theora) {
        th_decode_free(c.theora);
        c.theora = th_decode_alloc(&c.theoraInfo, c.theoraSetup);
        if (c.theora) th_decode_ctl(c.theora, TH_DECCTL_SET_PPLEVEL, &m_ppLevel, sizeof(m_ppLevel));
    }
    if (c.vorbisSynthesis) vorbis_synthesis_restart(&c.vorbisDsp);
}

void KVideo::resetToStart(bool newSegment) {
    KVideoCodec& c = *m_codec;
    ogg_sync_reset(&c.sync);
    if (c.theoraStreamInit) ogg_stream_reset(&c.theoraStream);
    if (c.vorbisStreamInit) ogg_stream_reset(&c.vorbisStream);
    m_dataPosition = 0;
    if (m_file) m_file->seek(0, 0);
    restartDecoder();
    m_videoExhausted = m_theoraHeaders == 0;
    m_audioExhausted = m_vorbisHeaders == 0 || (m_vorbisHeaders > 0 && !m_sound);
    m_endOfData = false;
    m_samplesDecoded = 0;
    if (newSegment) ++m_segmentDecoded;
}

void KVideo::decodeInto(int frameSlot, int audioSlot) {
    KVideoCodec& c = *m_codec;
    int audioFill = 0;
    int16_t* samples = audioSlot >= 0 ? m_audio[audioSlot].samples.data() : nullptr;
    bool videoDone = frameSlot < 0;
    bool audioDone = audioSlot < 0;

    auto deliverAudio = [&] {
        KSysLock::Scoped guard(m_lock);
        AudioSlot& slot = m_audio[audioSlot];
        slot.size = slot.left = audioFill * 2;
        slot.firstSample = m_samplesDecoded - audioFill / m_channels;
        slot.segment = m_segmentDecoded;
        m_readyAudio.push_back(audioSlot);
        m_audioBytesDecoded += audioFill * 2;
        audioSlot = -1;
    };

    while (!videoDone || !audioDone) {
        bool needVideo = false, needAudio = false;
        if (!audioDone) {
            while (audioFill < m_chunk) {
                float** pcm = nullptr;
                const int ready = vorbis_synthesis_pcmout(&c.vorbisDsp, &pcm);
                if (ready > 0) {
                    const int frames = std::min(ready, (m_chunk - audioFill) / m_channels);
                    for (int i = 0; i < frames; ++i) {
                        for (int ch = 0; ch < m_channels; ++ch) {
                            int v = int(pcm[ch][i] * 32767.f + 0.5f);
                            samples[audioFill++] = int16_t(std::clamp(v, -32768, 32767));
                        }
                    }
                    vorbis_synthesis_read(&c.vorbisDsp, frames);
                    m_samplesDecoded += frames;
                    if (frames == 0) break;
                    continue;
                }
                ogg_packet packet;
                if (ogg_stream_packetout(&c.vorbisStream, &packet) > 0) {
                    if (vorbis_synthesis(&c.vorbisBlock, &packet) == 0)
                        vorbis_synthesis_blockin(&c.vorbisDsp, &c.vorbisBlock);
                    continue;
                }
                needAudio = true;
                break;
            }
            if (audioFill >= m_chunk) {
                deliverAudio();
                audioDone = true;
            }
        }
        if (!videoDone) {
            ogg_packet packet;
            const int got = ogg_stream_packetout(&c.theoraStream, &packet);
            if (got > 0) {
                if (m_ppChange != 0) {
                    m_ppLevel = std::clamp(m_ppLevel + m_ppChange, 0, m_ppMaxLevel);
                    th_decode_ctl(c.theora, TH_DECCTL_SET_PPLEVEL, &m_ppLevel, sizeof(m_ppLevel));
                    m_ppChange = 0;
                }
                if (packet.granulepos >= 0)
                    th_decode_ctl(c.theora, TH_DECCTL_SET_GRANPOS, &packet.granulepos,
                                  sizeof(packet.granulepos));
                ogg_int64_t granule = -1;
                const int result = th_decode_packetin(c.theora, &packet, &granule);
                if ((result == 0 || result == TH_DUPFRAME) && granule >= 0) {
                    const double t = th_granule_time(c.theora, granule);
                    bool keep;
                    {
                        KSysLock::Scoped guard(m_lock);
                        m_durationSeen = std::max(m_durationSeen, t);
                        keep = t >= m_playTime || m_segmentShown != m_segmentDecoded;
                    }
                    ++m_decodedFrames;
                    if (keep) {
                        FrameSlot& slot = m_frames[frameSlot];
                        convertFrame(slot);
                        KSysLock::Scoped guard(m_lock);
                        slot.time = t - m_frameDuration;
                        slot.segment = m_segmentDecoded;
                        slot.frame = long(th_granule_frame(c.theora, granule));
                        m_readyFrames.push_back(frameSlot);
                        frameSlot = -1;
                        videoDone = true;
                    } else {
                        KSysLock::Scoped guard(m_lock);
                        ++m_droppedFrames;
                        if (m_ppLevel > 0) m_ppChange = -1;
                    }
                }
            } else {
                needVideo = true;
            }
        }
        if (!needVideo && !needAudio) continue;

        {
            KSysLock::Scoped guard(m_lock);
            if (m_pendingSeek >= 0) {
                ogg_sync_reset(&c.sync);
                if (c.theoraStreamInit) ogg_stream_reset(&c.theoraStream);
                if (c.vorbisStreamInit) ogg_stream_reset(&c.vorbisStream);
                m_dataPosition = std::min(size_t(m_pendingSeek), m_dataSize);
                if (m_file) m_file->seek(0, long(m_dataPosition));
                if (c.vorbisSynthesis) vorbis_synthesis_restart(&c.vorbisDsp);
                m_pendingSeek = -1;
            }
        }
        // Pages already in the sync come before any new read.
        if (queuePages() > 0) continue;
        if (readData()) {
            queuePages();
            continue;
        }
        // End of the data: a stream that needed more is exhausted; the other goes on with the
        // packets it still holds.
        {
            KSysLock::Scoped guard(m_lock);
            if (needVideo) m_videoExhausted = true;
            if (needAudio) {
                m_audioExhausted = true;
                // Nothing more will come to move the clock from the sound.
                if (!m_clockBySystem) {
                    const double now = m_playTime;
                    m_clockBySystem = true;
                    m_clockOffset = now - readClockLocked();
                }
            }
        }
        if (needVideo) videoDone = true;
        if (needAudio) {
            if (audioFill > 0) deliverAudio();
            audioDone = true;
        }
        KSysLock::Scoped guard(m_lock);
        const bool videoOver = m_theoraHeaders == 0 || m_videoExhausted;
        const bool audioOver = m_vorbisHeaders == 0 || m_audioExhausted;
        if (videoOver && audioOver) {
            if (m_loop)
                resetToStart(true);
            else
                m_endOfData = true;
        }
    }

    // Slots taken but not filled go back.
    KSysLock::Scoped guard(m_lock);
    if (frameSlot >= 0) m_freeFrames.push_front(frameSlot);
    if (audioSlot >= 0) m_freeAudio.push_front(audioSlot);
}

void KVideo::convertFrame(FrameSlot& slot) {
    th_ycbcr_buffer planes;
    if (th_decode_ycbcr_out(m_codec->theora, planes) != 0) return;
    const th_info& info = m_codec->theoraInfo;
    // Chroma planes are read at the resolution the stream declares: halved across for 4:2:0 and
    // 4:2:2, halved down only for 4:2:0.
    const int xShift = info.pixel_fmt == TH_PF_444 ? 0 : 1;
    const int yShift = info.pixel_fmt == TH_PF_420 ? 1 : 0;
    const ChromaTables& t = chromaTables();
    uint32_t* out = slot.pixels.data();
    const int w = m_pictureWidth, h = m_pictureHeight;
    // Frames past the stream's own planes (a damaged header) are left as they were.
    if (m_pictureX + w > planes[0].width || m_pictureY + h > planes[0].height) return;
    if (((m_pictureX + w - 1) >> xShift) >= planes[1].width ||
        ((m_pictureY + h - 1) >> yShift) >= planes[1].height)
        return;
    uint32_t* table = nullptr;
    {
        KSysLock::Scoped guard(m_lock);
        if (m_isAlphaSource) table = m_alphaTable;
    }
    for (int y = 0; y < h; ++y) {
        const int fy = m_pictureY + y;
        const unsigned char* lumaRow = planes[0].data + ptrdiff_t(fy) * planes[0].stride;
        const unsigned char* cbRow = planes[1].data + ptrdiff_t(fy >> yShift) * planes[1].stride;
        const unsigned char* crRow = planes[2].data + ptrdiff_t(fy >> yShift) * planes[2].stride;
        uint32_t* row = out + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x) {
            const int fx = m_pictureX + x;
            const int luma = lumaRow[fx];
            const int cb = cbRow[fx >> xShift];
            const int cr = crRow[fx >> xShift];
            if (table) {
                const double v = (1.402 * (cr - 128) / 224.0 + (luma - 16) / 219.0) * 255.0;
                row[x] = table[clampByte(int(v))];
            } else {
                row[x] = packRgba(clampByte(luma + t.redFromCr[cr]),
                                  clampByte(luma - t.greenFromCb[cb] - t.greenFromCr[cr]),
                                  clampByte(luma + t.blueFromCb[cb]), 0);
            }
        }
    }
}

void KVideo::update() {
    if (!m_lock || m_pauseTime >= 0) return;
    bool startSound = false;
    bool ended = false;
    int show = -1;
    {
        KSysLock::Scoped guard(m_lock);
        if (m_clockBySystem) m_playTime = readClockLocked() + m_clockOffset;
        if (m_sound && !m_soundStarted &&
            (m_readyAudio.size() >= 2 || (m_audioExhausted && !m_readyAudio.empty()))) {
            m_soundStarted = true;
            startSound = true;
        }
        if (m_theoraHeaders == 0) {
            if (m_endOfData && m_readyAudio.empty()) ended = true;
        } else if (!m_readyFrames.empty()) {
            const FrameSlot& slot = m_frames[m_readyFrames.front()];
            if (slot.segment != m_segmentShown) {
                // The movie started again: the clock starts again from here.
                if (m_startTime >= 0) m_startTime += int64_t(m_durationSeen * 1000.0);
                m_segmentShown = slot.segment;
                if (m_clockBySystem) m_playTime = readClockLocked() + m_clockOffset;
            }
            if (m_playTime >= slot.time) {
                m_currentFrame = slot.frame;
                show = m_readyFrames.front();
                m_readyFrames.pop_front();
            }
        } else if (m_endOfData) {
            ended = true;
        }
    }
    if (startSound) m_sound->playStream(true);
    if (show >= 0) showSlot(show);
    if (ended) m_ended = true;
    if (!m_ended) sleepMs(1);
}

void KVideo::showSlot(int index) {
    FrameSlot& slot = m_frames[index];
    // The picture keeps the array it was made from for a reload; the slot is reused by later
    // frames, so the frame on show gets its own copy.
    m_shownPixels = slot.pixels;
    {
        KSysLock::Scoped guard(m_lock);
        m_freeFrames.push_back(index);
    }
    bool withAlpha = false;
    if (KVideo* alpha = m_alphaVideo; alpha && alpha->m_lock) {
        int alphaIndex = -1;
        {
            KSysLock::Scoped guard(alpha->m_lock);
            if (!alpha->m_readyFrames.empty()) {
                alphaIndex = alpha->m_readyFrames.front();
                const FrameSlot& a = alpha->m_frames[alphaIndex];
                if (a.segment != alpha->m_segmentShown) alpha->m_segmentShown = a.segment;
                alpha->m_currentFrame = a.frame;
                alpha->m_readyFrames.pop_front();
            }
        }
        if (alphaIndex >= 0) {
            const FrameSlot& a = alpha->m_frames[alphaIndex];
            const int w = std::min(m_pictureWidth, alpha->m_pictureWidth);
            const int h = std::min(m_pictureHeight, alpha->m_pictureHeight);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    m_shownPixels[size_t(y) * m_pictureWidth + x] |=
                        a.pixels[size_t(y) * alpha->m_pictureWidth + x];
            KSysLock::Scoped guard(alpha->m_lock);
            alpha->m_freeFrames.push_back(alphaIndex);
        }
        withAlpha = true;
    }
    m_frameShown = true;
    if (m_graphic)
        m_graphic->makePictureFromArray(m_shownPixels.data(), m_pictureWidth, m_pictureHeight, true,
                                        withAlpha, false);
}

void KVideo::rewind() {
    if (!m_opened || !m_lock) return;
    if (m_alphaVideo) m_alphaVideo->rewind();
    // The sound first, with no movie lock held: stopping takes the sound lock.
    if (m_sound) m_sound->stopStream();
    // Then wait for the decode pass in progress to end, so that no slot is in the decoder's hands
    // and the codec state is ours while it is reset.
    std::lock_guard<std::mutex> pass(m_passLock);
    KSysLock::Scoped guard(m_lock);
    resetToStart(false);
    m_segmentDecoded = m_segmentShown = 0;
    m_readyFrames.clear();
    m_freeFrames.clear();
    m_readyAudio.clear();
    m_freeAudio.clear();
    if (m_theoraHeaders > 0)
        for (int i = 0; i < kFrameSlots; ++i)
            m_freeFrames.push_back(i);
    if (m_vorbisHeaders > 0)
        for (int i = 0; i < kAudioSlots; ++i)
            m_freeAudio.push_back(i);
    m_pendingSeek = -1;
    m_ended = false;
    m_frameShown = false;
    m_currentFrame = -1;
    m_durationSeen = 0;
    m_ppChange = 0;
    m_clockBySystem = !(m_theoraHeaders > 0 && m_sound);
    m_clockOffset = 0;
    m_startTime = m_lastReading = -1;
    if (m_pauseTime >= 0) m_pauseTime = platform::Clock::milliseconds();
    m_playTime = m_clockBySystem ? readClockLocked() : 0.0;
    m_soundStarted = false;
}

void KVideo::pause() {
    for (KVideo* v = this; v; v = v->m_alphaVideo) {
        if (!v->m_lock) continue;
        bool pauseSound = false;
        {
            KSysLock::Scoped guard(v->m_lock);
            if (v->m_pauseTime < 0) {
                v->m_pauseTime = platform::Clock::milliseconds();
                pauseSound = v->m_sound && v->m_soundStarted;
            }
        }
        if (pauseSound) v->m_sound->pause(true);
    }
}

void KVideo::resume() {
    for (KVideo* v = this; v; v = v->m_alphaVideo) {
        if (!v->m_lock) continue;
        bool resumeSound = false;
        {
            KSysLock::Scoped guard(v->m_lock);
            const int64_t paused = v->m_pauseTime;
            if (paused >= 0) {
                const int64_t away = platform::Clock::milliseconds() - paused;
                if (v->m_startTime >= 0) v->m_startTime += away;
                if (v->m_lastReading >= 0) v->m_lastReading += away;
                v->m_pauseTime = -1;
                resumeSound = v->m_sound && v->m_soundStarted;
            }
        }
        if (resumeSound) v->m_sound->pause(false);
    }
}

int KVideo::audioFill(void* movie, void* destination, int bytes) {
    KVideo* v = static_cast<KVideo*>(movie);
    if (!v || !destination || bytes <= 0) return 0;
    unsigned char* out = static_cast<unsigned char*>(destination);
    int given = 0;
    if (v->m_lock) {
        KSysLock::Scoped guard(v->m_lock);
        bool first = true;
        while (given < bytes && !v->m_readyAudio.empty()) {
            const int index = v->m_readyAudio.front();
            AudioSlot& slot = v->m_audio[index];
            if (first) {
                first = false;
                if (slot.segment == v->m_segmentShown && v->m_channels > 0 && v->m_sampleRate > 0) {
                    const int64_t played = (slot.size - slot.left) / (2 * v->m_channels);
                    const double position = double(slot.firstSample + played - v->m_chunk / v->m_channels) /
                                            double(v->m_sampleRate);
                    v->m_clockBySystem = true;
                    v->m_clockOffset = position - v->readClockLocked();
                }
            }
            const int take = std::min(slot.left, bytes - given);
            std::memcpy(out + given,
                        reinterpret_cast<const unsigned char*>(slot.samples.data()) + (slot.size - slot.left),
                        size_t(take));
            slot.left -= take;
            given += take;
            if (slot.left == 0) {
                v->m_readyAudio.pop_front();
                v->m_freeAudio.push_back(index);
            }
        }
    }
    if (given == 0) {
        std::memset(out, 0, size_t(bytes));
        return bytes;
    }
    return given;
}
