/*
 * Bytes go from a resource file, or from a copy of it in memory, through libogg's sync layer,
 * which cuts them into pages, and on into one packet stream for Theora and one for Vorbis.
 * openVideo does all its preparation before it makes the lock and starts the decode thread, so
 * that part needs no locking. closeVideo undoes it in the order thread, sound, lock, data, and
 * also serves as the first step of each open and the way out of a failed one. A null m_lock
 * therefore means that no decode thread exists, and the setters and getters below use that test to
 * decide whether to lock.
 */
#include "engine/KVideo.h"

#include "engine/KFactories.h"
#include "engine/KGraphic.h"
#include "engine/KList.h"
#include "engine/KLog.h"
#include "engine/KResource.h"
#include "engine/KSound.h"
#include "engine/KSysLock.h"
#include "engine/KSysThread.h"
#include "engine/KVideoInternal.h"
#include "platform/Clock.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>
#include <vorbis/codec.h>

#include <algorithm>
#include <cstring>
#include <string>

// An Ogg Theora movie with Vorbis sound: opening it (the codec headers, the optional page scan,
// the frame and audio slots, its sound stream and decode thread), closing it, and its clock.
// Beside this file: the decode thread (KVideoDecoding.cpp) and showing frames, playback control
// and the sound feed (KVideoPlayback.cpp).

using KVideoInternal::clampByte;
using KVideoInternal::packRgba;

namespace {

constexpr size_t kReadSize = 4096;
// Chunk sizes count 16-bit samples over all channels together, not per channel. 16384 in stereo is
// 8192 per channel, about 0.19 s at 44100 Hz.
constexpr int kMinChunk = 512;
constexpr int kChunkWithoutVideo = 16384;
// Our own bounds on what a header may ask for, so that a damaged or hostile file cannot make the
// movie allocate gigabytes: the largest picture is 4096 pixels a side and 4096 × 2304 in all, and
// an audio slot holds at most a million samples.
constexpr int kMaxPictureSide = 4096;
// 4096 × 2304 is 9437184 pixels, so at four bytes a pixel one frame slot takes at most 36 MiB.
constexpr long kMaxPictureArea = 4096L * 2304L;
constexpr int64_t kMaxChunk = 1 << 20;

} // namespace

// ---- Opening and closing ----

KVideo::KVideo() {
    KList<KVideo>::instance().add(this);
}

// The decode thread and the sound stream both hold a pointer to this object, so they must be gone
// before any member is destroyed.
KVideo::~KVideo() {
    closeVideo();
    KList<KVideo>::instance().remove(this);
}

// Returns 0 for a name ending in .ogv or .ogg in any letter case, otherwise -1. "clip.OGV" becomes
// ".ogv" and passes; a null path or one without a dot gives -1, so openVideo may hand on its path
// untested.
int KVideo::checkExtension(const char* path) {
    if (!path) return -1;
    const char* dot = std::strrchr(path, '.');
    if (!dot) return -1;
    std::string ext(dot);
    // Only ASCII letters are lowered, by hand, so the result does not depend on the process
    // locale.
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return (ext == ".ogv" || ext == ".ogg") ? 0 : -1;
}

void KVideo::releaseCodec() {
    delete m_codec;
    m_codec = nullptr;
}

// Works on a movie that was never opened or only partly opened, since each pointer is either
// tested or deleted as null. Every failure in openVideo after the extension test relies on this to
// get back to the closed state.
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
    // The alpha movie is borrowed: it is only detached here, and stays open for whoever owns it.
    if (m_alphaVideo) {
        m_alphaVideo = nullptr;
    }
    delete m_lock;
    m_lock = nullptr;
    delete[] m_alphaTable;
    m_alphaTable = nullptr;
    // Swapping with an empty temporary gives the memory back at once; clear() would keep the
    // capacity of what may be tens of megabytes.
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
    // -1 marks a clock that has not started, and the next readClockLocked takes its own reading as
    // time zero. In m_pauseTime, -1 means not paused, because 0 and above is taken as the frozen
    // time.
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

// Moves the next 4096 bytes at most into the sync layer. A file of 10000 bytes arrives as 4096,
// 4096 and 1808, and the fourth call returns false. A failed read also returns false, so callers
// see it as the end of the data.
bool KVideo::readData() {
    const size_t left = m_dataPosition < m_dataSize ? m_dataSize - m_dataPosition : 0;
    const size_t count = std::min(left, kReadSize);
    if (count == 0) return false;
    // Room for a full block is requested even when less is left; ogg_sync_wrote then reports the
    // true count, and only that much is parsed.
    char* buffer = ogg_sync_buffer(&m_codec->sync, long(kReadSize));
    if (!buffer) return false;
    if (m_preloaded) {
        std::memcpy(buffer, m_preloaded + m_dataPosition, count);
    } else if (!m_file || m_file->read(buffer, count) != 0) {
        return false;
    }
    // The position moves only after a successful read, so it matches the number of bytes handed to
    // the sync layer.
    m_dataPosition += count;
    ogg_sync_wrote(&m_codec->sync, long(count));
    return true;
}

// Takes the complete pages out of the sync layer and returns their number, which includes pages
// that belong to neither stream.
int KVideo::queuePages() {
    ogg_page page;
    int queued = 0;
    while (ogg_sync_pageout(&m_codec->sync, &page) > 0) {
        // Each page is offered to both streams without looking at its serial number, because
        // ogg_stream_pagein refuses a page of another stream. The header counts tell whether a
        // stream state was set up at all.
        if (m_theoraHeaders > 0) ogg_stream_pagein(&m_codec->theoraStream, &page);
        if (m_vorbisHeaders > 0) ogg_stream_pagein(&m_codec->vorbisStream, &page);
        ++queued;
    }
    return queued;
}

// Finds the streams and parses their three headers each, leaving a header count at 0 for a kind
// the file lacks. It returns true even when neither kind was found, which openVideo checks for
// itself. Pages and packets read beyond the headers stay buffered in m_codec for decoding.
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
            // In Ogg all beginning-of-stream pages precede the other pages, so the first page
            // without that flag ends the search. It has already left the sync layer and must be
            // queued here, or its packets would be lost.
            if (!ogg_page_bos(&page)) {
                // The first data page: the rest of the sync's pages follow in the loop below.
                if (m_theoraHeaders > 0) ogg_stream_pagein(&c.theoraStream, &page);
                if (m_vorbisHeaders > 0) ogg_stream_pagein(&c.vorbisStream, &page);
                headersDone = true;
                break;
            }
            // The serial number decides which pages a stream accepts, so each candidate gets a
            // temporary stream made with its own page's number.
            ogg_stream_state test;
            ogg_stream_init(&test, ogg_page_serialno(&page));
            ogg_stream_pagein(&test, &page);
            const int got = ogg_stream_packetout(&test, &packet);
            if (got == 1 && m_theoraHeaders == 0 &&
                th_decode_headerin(&c.theoraInfo, &c.theoraComment, &c.theoraSetup, &packet) > 0) {
                // The copy takes over the buffers inside the stream state, so test must not be
                // cleared on this path; only a rejected stream is cleared. The first header packet
                // has already been taken out, so the next packet from the copy is the second
                // header.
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
        // Each round first uses up the packets already queued, then takes one more page, and reads
        // the file only when no whole page is buffered. Parsing stops at a count of 3, which
        // leaves the first data packets in the stream.
        int got;
        while (m_theoraHeaders > 0 && m_theoraHeaders < 3 &&
               (got = ogg_stream_packetout(&c.theoraStream, &packet)) != 0) {
            // A negative result from ogg_stream_packetout means a gap in the stream. A 0 from
            // th_decode_headerin means that video data came before all the headers, which is
            // refused as well.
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

// Walks the whole file and notes, for each video page on which a frame ends, the byte offset under
// both its time and its frame number. It uses its own sync state and puts the read position back,
// so data already buffered for playback still joins up with the next read.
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
            // ogg_sync_pageseek returns the page's size, 0 when it needs more data, or the skipped
            // bytes as a negative number. Adding up both kinds keeps pageOffset equal to the
            // page's place in the file: after a page of 4000 bytes and 20 stray ones, the next
            // starts at 4020.
            const int got = ogg_sync_pageseek(&sync, &page);
            if (got == 0) break;
            if (got < 0) {
                pageOffset += -got; // skipped bytes
                continue;
            }
            // A page on which no packet ends has the granule position -1 and gets no entry.
            const ogg_int64_t granule = ogg_page_granulepos(&page);
            if (ogg_page_serialno(&page) == m_codec->theoraSerial && granule >= 0 && m_codec->theora) {
                const double t = th_granule_time(m_codec->theora, granule);
                const long frame = long(th_granule_frame(m_codec->theora, granule));
                m_timeIndex[t] = pageOffset;
                m_frameIndex[frame] = pageOffset;
                m_scannedDuration = std::max(m_scannedDuration, t);
                // Frame numbers start at 0 while the time is that of the frame's end, so at 25
                // frames a second frame 49 gives 50 frames and 2.0 seconds.
                m_scannedFrames = std::max(m_scannedFrames, frame + 1);
            }
            pageOffset += got;
        }
    }
    ogg_sync_clear(&sync);
    m_dataPosition = start;
    if (m_file) m_file->seek(0, long(start));
}

// Opens the movie and starts decoding; on false the movie is left closed. An alpha movie has to be
// open before it is passed in, because opening it later would begin with closeVideo, which deletes
// its table and clears its alpha flag.
bool KVideo::openVideo(const char* path, KVideo* alphaVideo, bool preload, bool scan) {
    closeVideo();
    m_damageNoted = false;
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
    // With preload the resource is closed again after one read, and a non-null m_preloaded makes
    // readData and scanFile copy from memory instead.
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
        // The sides are tested before the area, so the product is at most 4096 × 4096 and fits a
        // 32-bit long. Such a picture still fails the area test, while 4096 × 2304 passes. The
        // coded frame may be 16 larger, as Theora rounds it up to multiples of 16. Both parts of
        // the frame rate are used as divisors below and must not be 0.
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
        // Whole frames per second, rounded down: 30000/1001 gives 29, while m_frameDuration keeps
        // the exact 0.0334 s. A rate below one frame a second would give 0, so it is raised to 1
        // for the division that sizes the audio chunk.
        fps = std::max(1, int(info.fps_numerator / info.fps_denominator));
        // Decoding starts at the highest post-processing level this decoder offers.
        th_decode_ctl(c.theora, TH_DECCTL_GET_PPLEVEL_MAX, &m_ppMaxLevel, sizeof(m_ppMaxLevel));
        m_ppLevel = m_ppMaxLevel;
        th_decode_ctl(c.theora, TH_DECCTL_SET_PPLEVEL, &m_ppLevel, sizeof(m_ppLevel));
    }
    if (m_vorbisHeaders > 0) {
        vorbis_synthesis_init(&c.vorbisDsp, &c.vorbisInfo);
        vorbis_block_init(&c.vorbisDsp, &c.vorbisBlock);
        c.vorbisSynthesis = true;
    }
    // The scan needs the Theora decoder to turn granule positions into times, and it moves the
    // shared read position, so it belongs after th_decode_alloc and before the thread starts.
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
            // About four video frames' worth of sound. Stereo at 44100 Hz with fps 29 gives 352800
            // / 29 = 12165, which the next step lowers to 12164, or 6082 samples per channel. The
            // 64-bit product cannot overflow before it is clamped.
            chunk = int64_t(m_channels) * int64_t(m_sampleRate) * 4 / fps;
            chunk = std::clamp<int64_t>(chunk, kMinChunk, kMaxChunk);
        }
        // A slot must hold whole groups of one sample per channel, or the channels would shift
        // from one slot to the next. Six channels at the minimum of 512 give 510.
        chunk -= chunk % m_channels;
        if (chunk < m_channels) chunk = m_channels;
        m_chunk = int(chunk);
        for (AudioSlot& slot : m_audio)
            slot.samples.assign(size_t(m_chunk), 0);
    }

    // The system clock drives a movie that has only one of the two streams. With both, the time
    // starts at 0 and is left to the sound.
    m_clockBySystem = !(m_theoraHeaders > 0 && m_vorbisHeaders > 0);
    m_clockOffset = 0;
    m_startTime = m_lastReading = -1;
    m_playTime = m_clockBySystem ? readClockLocked() : 0.0;

    // The movie owns its sound from here to closeVideo. A movie whose sound cannot be played (no
    // output device, or a format the output refuses) plays silently on the system clock rather
    // than waiting for a sound position that would never come.
    if (m_vorbisHeaders > 0) {
        m_sound = new KSound;
        // The last argument is the size of one audio slot in bytes, two for each 16-bit sample.
        m_sound->createStream(m_channels, 16, m_sampleRate, nullptr, &KVideo::audioFill, this, 2 * m_chunk);
        if (!m_sound->isLoaded()) {
            logMessage("KVideo: %s: no sound output, playing without sound, WARNING", m_path);
            delete m_sound;
            m_sound = nullptr;
            // Marking the audio as finished goes together with the change of clock: the movie no
            // longer has a sound stream to take its samples.
            m_audioExhausted = true;
            m_clockBySystem = true;
            m_playTime = readClockLocked();
        }
    }

    m_lock = new KSysLock;
    m_stop = false;
    // Started last, because from here on the slots, the codec and the read position are shared
    // with the decode thread.
    m_thread = new KSysThread(&KVideo::threadMain, this);
    m_thread->setPriority(-2);
    m_thread->setPriority(0);
    m_thread->setPriority(2);
    return true;
}

// Fills a table that turns a level from 0 to 255 into a pixel holding only an alpha value, and
// marks this movie as an alpha source that does not loop.
void KVideo::buildAlphaTable() {
    // Contrast and brightness never change, so a table once made serves every later attach; it is
    // never replaced while the decode thread may be reading it.
    uint32_t* table = m_alphaTable ? m_alphaTable : new uint32_t[256];
    for (int i = 0; i < 256; ++i) {
        // Contrast scales the distance from the middle level 128, then brightness is added. With
        // contrast 2 and brightness 10, level 100 gives -56 + 138 = 82, while level 200 gives 282
        // and needs the clamp.
        const int v = clampByte(int((i - 128) * m_contrast + 128 + m_brightness));
        table[i] = packRgba(0, 0, 0, v);
    }
    // The table and the flag change together under the lock, so a decode pass that finds the flag
    // set also finds a filled table.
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

// ---- Clock and state ----

void KVideo::setLoop(bool loop) {
    // On a closed movie the value does not last, since openVideo sets m_loop to false; call this
    // after opening.
    if (!m_lock) {
        m_loop = loop;
        return;
    }
    KSysLock::Scoped guard(m_lock);
    m_loop = loop;
}

// Gives the seconds since m_startTime, starting the clock on the first call. The caller holds
// m_lock, except in openVideo, where the decode thread does not exist yet.
double KVideo::readClockLocked() {
    int64_t now = platform::Clock::milliseconds();
    const int64_t paused = m_pauseTime;
    // While paused, the pause time stands in for the present, so repeated readings do not advance.
    if (paused >= 0) now = paused;
    if (m_startTime < 0) {
        m_startTime = now;
        m_lastReading = now;
    }
    const int64_t duration = int64_t(m_durationSeen * 1000.0);
    // m_durationSeen is 0 after opening, and nothing is skipped until it has grown.
    if (m_lastReading >= 0 && duration > 0 && now - m_lastReading > duration) {
        // The process stalled for longer than the movie: skip whole movie lengths.
        const int64_t stall = now - m_lastReading;
        // With a duration of 4000 ms, a start of 1000, a last reading of 2500 and now 12500, the
        // stall is 10000. The start moves by 8000 to 9000, and the result is 3.5 s instead of 11.5
        // s, the same place within the movie. The minimum keeps the start from passing now, which
        // would make the time negative.
        m_startTime = std::min(now, m_startTime + (stall - stall % duration));
    }
    m_lastReading = now;
    return double(now - m_startTime) * 0.001;
}

// Returns the stored play time and does not read the clock, so calling it never moves the movie
// forward.
double KVideo::getTime() {
    if (!m_lock) return m_playTime;
    KSysLock::Scoped guard(m_lock);
    return m_playTime;
}

// -1 after closeVideo, before a current frame has been set.
long KVideo::getFrame() {
    if (!m_lock) return m_currentFrame;
    KSysLock::Scoped guard(m_lock);
    return m_currentFrame;
}

// This is m_durationSeen, not the length found by scanFile, which is kept apart in
// m_scannedDuration.
double KVideo::getDuration() {
    if (!m_lock) return m_durationSeen;
    KSysLock::Scoped guard(m_lock);
    return m_durationSeen;
}

// Counts from the last open, as closeVideo sets it back to 0.
long KVideo::getDroppedFrameCount() {
    if (!m_lock) return m_droppedFrames;
    KSysLock::Scoped guard(m_lock);
    return m_droppedFrames;
}
