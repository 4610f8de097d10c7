/*
 * Takes filled slots from the ready lists, uses them up and returns them to the free lists for the
 * decode thread. The game's side picks at most one frame per update under the movie lock and does
 * the copying and the sound calls after releasing it. The sound thread's feed also sets the clock
 * offset that the next update adds to the system clock, which is how pictures follow the sound. A
 * movie's lock and its alpha movie's lock are taken in turn, not nested.
 */
#include "engine/KVideo.h"

#include "engine/KGraphic.h"
#include "engine/KSound.h"
#include "engine/KSysLock.h"
#include "engine/KVideoInternal.h"
#include "platform/Clock.h"

#include <algorithm>
#include <cstring>
#include <mutex>

// A movie's playback on the game's side: frames shown when the clock reaches them (with the
// alpha movie's frame folded in), rewind, pause and resume, and the sound thread's feed.

using KVideoInternal::sleepMs;

void KVideo::update() {
    if (!m_lock || m_pauseTime >= 0) return;
    bool startSound = false;
    bool ended = false;
    int show = -1;
    // A frame waits for its alpha frame: the two movies decode on threads of their own, and a
    // colour frame shown before its mask is decoded would take the next frame's mask instead.
    bool alphaReady = true;
    if (KVideo* alpha = m_alphaVideo; alpha && alpha->m_lock) {
        KSysLock::Scoped guard(alpha->m_lock);
        // An alpha movie that has reached its end counts as ready, otherwise a shorter mask would
        // hold up the colour frames for good.
        alphaReady = !alpha->m_readyFrames.empty() || alpha->m_endOfData;
    }
    {
        KSysLock::Scoped guard(m_lock);
        // While the flag is off the play time stands still until audioFill turns it on, so the
        // pictures do not run ahead of sound that has not started.
        if (m_clockBySystem) m_playTime = readClockLocked() + m_clockOffset;
        // Two filled slots are wanted before the sound starts; a sound so short that it is
        // exhausted starts with one.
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
                // From here the decoder's lateness test and audioFill's clock setting apply to the
                // new segment.
                m_segmentShown = slot.segment;
                if (m_clockBySystem) m_playTime = readClockLocked() + m_clockOffset;
            }
            if (m_playTime >= slot.time && alphaReady) {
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
            // The mask is not scaled: only the shared top left area gets alpha, and the rest keeps
            // 0. Each picture has its own row width, so with colour 640 wide and alpha 320 wide,
            // pixel (10, 2) is word 1290 in one and 650 in the other.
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
    // The pass lock comes first here as in the decode thread; the opposite order could deadlock
    // the two.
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
    // A paused movie stays paused, but its pause now counts from the rewind, so resume adds only
    // the time since then.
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
            // A movie already paused keeps its first pause time; a second call would otherwise
            // hide part of the pause from resume.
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
                // Moves the start on by the length of the pause. Started at 1000, paused at 4000
                // and resumed at 9000, it becomes 6000, so 3000 ms have passed before and after.
                // An unset -1 must stay -1, or it would look like a real time.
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
                // Sound of the next loop may be handed out while frames of the last one are still
                // on show; it must not set the clock back before update has changed segments.
                if (slot.segment == v->m_segmentShown && v->m_channels > 0 && v->m_sampleRate > 0) {
                    const int64_t played = (slot.size - slot.left) / (2 * v->m_channels);
                    // The clock is set one chunk behind the bytes handed out. In stereo at 44100
                    // Hz with a chunk of 4096, a slot starting at 44100 with 1024 frames played
                    // gives (44100 + 1024 - 2048) / 44100, about 0.977 s.
                    const double position = double(slot.firstSample + played - v->m_chunk / v->m_channels) /
                                            double(v->m_sampleRate);
                    v->m_clockBySystem = true;
                    v->m_clockOffset = position - v->readClockLocked();
                }
            }
            // Requests and slots need not match: 6000 bytes may take the last 4096 of one slot and
            // 1904 of the next.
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
    // With nothing decoded the whole buffer becomes silence and counts as filled, and the clock is
    // left alone; a partial fill returns its true size.
    if (given == 0) {
        std::memset(out, 0, size_t(bytes));
        return bytes;
    }
    return given;
}
