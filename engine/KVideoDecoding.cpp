/*
 * Turns Ogg pages into queued pictures and sound, one pass at a time. A pass takes slot indices
 * from the free lists under the movie lock, decodes without holding it, since an index in neither
 * list belongs to the pass alone, and then locks again to append it to a ready list. The pass lock
 * surrounds the whole pass and comes before the movie lock, so that rewind can wait for the codec
 * state to be idle. Segment numbers on the slots tell one run of a looping movie from the next.
 */
#include "engine/KVideo.h"

#include "engine/KLog.h"
#include "engine/KResource.h"
#include "engine/KSysLock.h"
#include "engine/KVideoInternal.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>
#include <vorbis/codec.h>

#include <algorithm>
#include <mutex>

// A movie's decode thread: each pass takes free frame and audio slots, reads pages, decodes
// Theora frames (converted to RGBA, or to alpha for an alpha movie) and Vorbis samples into them,
// drops frames that are already late, and loops or ends at the end of the data.

using KVideoInternal::clampByte;
using KVideoInternal::packRgba;
using KVideoInternal::sleepMs;

namespace {

// Fixed-point chroma contributions (16.16, rounded) of the movie colour conversion.
struct ChromaTables {
    // Entries are (i - 128) times a factor scaled by 65536, plus half of 65536 to round to
    // nearest. For i = 255 red is (127 * 113443 + 32768) >> 16 = 220; for i = 0 the sum is
    // -14487936, which floors to -222 where truncation would give -221.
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

} // namespace

void KVideo::threadMain(void* movie, void*) {
    static_cast<KVideo*>(movie)->decodeLoop();
}

void KVideo::decodeLoop() {
    chromaTables();
    while (!m_stop) {
        {
            // The stop flag is read again under the lock, as it may have been set while this
            // thread waited for it. The sleep comes after the release, which leaves rewind a gap
            // in which to take the lock.
            std::lock_guard<std::mutex> pass(m_passLock);
            if (!m_stop) decodePass();
        }
        sleepMs(1);
    }
}

// Claims at most one slot of each kind; decodeInto queues it or puts it back. After the end of the
// data nothing is claimed until resetToStart clears the flag.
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

// The Theora decoder is made anew from the kept setup, so no reference frame survives from the old
// position, and the new one must be told the post-processing level again. Vorbis keeps its setup
// and drops its buffered output.
void KVideo::restartDecoder() {
    KVideoCodec& c = *m_codec;
    if (c.theora) {
        th_decode_free(c.theora);
        c.theora = th_decode_alloc(&c.theoraInfo, c.theoraSetup);
        if (c.theora) th_decode_ctl(c.theora, TH_DECCTL_SET_PPLEVEL, &m_ppLevel, sizeof(m_ppLevel));
    }
    if (c.vorbisSynthesis) vorbis_synthesis_restart(&c.vorbisDsp);
}

// The caller must hold the movie lock and own the codec state: decodeInto calls this within its
// pass, rewind after taking the pass lock. A new segment number separates what is decoded from
// here on from slots of the last loop that are still queued.
void KVideo::resetToStart(bool newSegment) {
    KVideoCodec& c = *m_codec;
    ogg_sync_reset(&c.sync);
    if (c.theoraStreamInit) ogg_stream_reset(&c.theoraStream);
    if (c.vorbisStreamInit) ogg_stream_reset(&c.vorbisStream);
    m_dataPosition = 0;
    if (m_file) m_file->seek(0, 0);
    restartDecoder();
    m_videoExhausted = m_theoraHeaders == 0;
    // Sound headers without a sound stream count as exhausted audio, so the end of the data then
    // depends on the video alone.
    m_audioExhausted = m_vorbisHeaders == 0 || (m_vorbisHeaders > 0 && !m_sound);
    m_endOfData = false;
    m_samplesDecoded = 0;
    if (newSegment) ++m_segmentDecoded;
}

// Loops until each claimed slot is filled or its stream has run out. Packets already held are
// tried first; more pages are fetched only when a stream runs dry.
void KVideo::decodeInto(int frameSlot, int audioSlot) {
    KVideoCodec& c = *m_codec;
    int audioFill = 0;
    int16_t* samples = audioSlot >= 0 ? m_audio[audioSlot].samples.data() : nullptr;
    bool videoDone = frameSlot < 0;
    bool audioDone = audioSlot < 0;

    auto deliverAudio = [&] {
        KSysLock::Scoped guard(m_lock);
        AudioSlot& slot = m_audio[audioSlot];
        // audioFill counts 16-bit samples over all channels, so bytes are twice that. In stereo,
        // with 4096 samples in the slot and 6144 decoded per channel so far, the slot starts at
        // 6144 - 2048 = 4096.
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
                    // What does not fit stays in the Vorbis state for the next slot. In stereo,
                    // with a chunk of 4096, 3000 samples filled and 1024 frames ready, 548 frames
                    // are taken and 476 remain.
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
                const int gotSound = ogg_stream_packetout(&c.vorbisStream, &packet);
                if (gotSound > 0) {
                    if (vorbis_synthesis(&c.vorbisBlock, &packet) == 0)
                        vorbis_synthesis_blockin(&c.vorbisDsp, &c.vorbisBlock);
                    else
                        noteDamage("sound");
                    continue;
                }
                // A hole: pages of the stream were lost (damaged, so the page check dropped them).
                if (gotSound < 0) {
                    noteDamage("sound");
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
                // Ogg gives a granule position only to the last packet that ends on a page; for
                // the others, which carry -1, the decoder counts on by itself.
                if (packet.granulepos >= 0)
                    th_decode_ctl(c.theora, TH_DECCTL_SET_GRANPOS, &packet.granulepos,
                                  sizeof(packet.granulepos));
                ogg_int64_t granule = -1;
                const int result = th_decode_packetin(c.theora, &packet, &granule);
                if (result < 0) noteDamage("video");
                if ((result == 0 || result == TH_DUPFRAME) && granule >= 0) {
                    // This is when the frame ends; the slot stores its start, one frame duration
                    // earlier. At 25 frames a second, t = 0.44 means the frame is due at 0.40.
                    const double t = th_granule_time(c.theora, granule);
                    bool keep;
                    {
                        KSysLock::Scoped guard(m_lock);
                        m_durationSeen = std::max(m_durationSeen, t);
                        // A frame is late once its end has passed, but only within the segment on
                        // show. After a loop the clock may still read 9.8 s when the new first
                        // frame ends at 0.04 s, and that frame must be kept.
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
                        // The packet had to be decoded even so, because later frames are predicted
                        // from it. The slot stays claimed for the next packet.
                        KSysLock::Scoped guard(m_lock);
                        ++m_droppedFrames;
                        if (m_ppLevel > 0) m_ppChange = -1;
                    }
                }
            } else if (got < 0) {
                // A hole: pages of the stream were lost (damaged, so the page check dropped them).
                noteDamage("video");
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
                    // The offset keeps the play time from jumping at the change of clock. With a
                    // play time of 12.0 s and a reading of 15.5 s it becomes -3.5, so a later
                    // reading of 15.6 gives 12.1.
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
    // Tests the last chroma sample to be read, hence the - 1: a picture 640 wide at offset 0 in
    // 4:2:0 needs column 639 >> 1 = 319, which a plane 320 wide has.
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
                // Scales video-range red to a table index. With neutral chroma (cr = 128), luma 16
                // gives 0, 126 gives 128 and 235 gives 255.
                const double v = (1.402 * (cr - 128) / 224.0 + (luma - 16) / 219.0) * 255.0;
                row[x] = table[clampByte(int(v))];
            } else {
                // Alpha stays 0 so that showSlot can OR a mask into it. Luma 100 with cb 128 and
                // cr 255 gives red 320, clamped to 255, green 100 - 0 - 89 = 11 and blue 100.
                row[x] = packRgba(clampByte(luma + t.redFromCr[cr]),
                                  clampByte(luma - t.greenFromCb[cb] - t.greenFromCr[cr]),
                                  clampByte(luma + t.blueFromCb[cb]), 0);
            }
        }
    }
}

// One flag serves both streams, so once damaged video has been logged, damaged sound is skipped
// silently.
void KVideo::noteDamage(const char* what) {
    if (m_damageNoted) return;
    m_damageNoted = true;
    logMessage("KVideo: %s: damaged %s data skipped, WARNING", m_path, what);
}
